#pragma once
#include <string_view>

/// DW_ASSERT(cond, message): a precondition the caller broke. Debug builds print the message
/// with the failing condition and its place, then abort, so the mistake is found where it is
/// made. Release builds log it as an error once per call site and carry on with the caller's
/// own refusal (the code after the assert returns or skips), so a player's run keeps going.
#define DW_ASSERT(cond, message)                                                        \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            static bool dwAssertReported = false;                                       \
            ::dw::AssertFailed(#cond, (message), __FILE__, __LINE__, dwAssertReported); \
        }                                                                               \
    } while (0)

namespace dw {
/// Reports a failed DW_ASSERT (aborts in debug builds; logs once per `reported` flag otherwise).
void AssertFailed(const char* condition, std::string_view message, const char* file, int line,
                  bool& reported);
}  // namespace dw
