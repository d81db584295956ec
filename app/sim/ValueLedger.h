#pragma once
#include <cstdint>
#include <string>

/// Where the collection's value went between two trade lines of a balancing worker (--sim-lines):
/// after every frame it looks at the live collection's value and books any change by the page in
/// charge when it happened: the shop's buys and sells, the unlock spins, the double-collect
/// video. A trade's own change is the line's `earned`; whatever none of these explains the
/// runner reads as `other`. Only the worker's --sim-lines output uses it, so plain autoplay
/// prints what it always has.
class ValueLedger {
public:
    /// Books the change since the last look; the first look sets the starting value.
    void Sample();
    /// The words added to a trade line ("value_before=… shop_buys=… …"), then starts the next
    /// trade's books from `value`, the stored value the line reports.
    std::string Close(int64_t value);

private:
    bool m_started = false;
    int64_t m_last = 0;    // the live value at the last look
    int64_t m_before = 0;  // the value the trade's books started from
    int64_t m_shopBuys = 0, m_shopSells = 0, m_unlocks = 0, m_doubles = 0;
};
