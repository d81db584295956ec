#pragma once
#include "engine/net/NetworkStatus.h"

/// For tests: answers what it is told and counts the questions, so a test sees that a caller
/// asks each time rather than remembering an old answer.
class FakeNetworkStatus final : public NetworkStatus {
public:
    explicit FakeNetworkStatus(bool online) : online(online) {}
    bool IsOnline() const override {
        ++asked;
        return online;
    }

    bool online;
    mutable int asked = 0;
};
