#pragma once

/// Whether this machine may reach the internet, as the engine answers it: the engine owns one
/// (`Engine::Get().Service<NetworkStatus>()`). Nothing is probed to find out, so asking makes no
/// request; the answer is online unless the run's setting says offline. Tests install
/// FakeNetworkStatus (tests/support) in its place.
class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual bool IsOnline() const { return !offline; }

    /// The run's setting: callers behave as without a network.
    bool offline = false;
};
