#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/WebTransport.h"

/// The engine's web requests: one worker thread, made on the first request and joined when the
/// engine (which owns this as a service) goes, runs them one after another through the transport;
/// the main thread sends and picks results up by ticket, once a frame. Addresses are checked
/// here, before anything goes out: https:// anywhere, http:// only to this machine.
class WebRequest {
public:
    /// The libcurl transport.
    WebRequest();
    /// Another transport (tests install the null twin or a fake).
    explicit WebRequest(std::unique_ptr<WebTransport> transport);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Queues a request and answers its ticket. A refused address gets its error as its result.
    uint64_t Send(const std::string& url, const WebLimits& limits = {});
    /// The result of a ticket once it is in (handed out once), or nothing while it runs.
    std::optional<WebResponse> Take(uint64_t ticket);
    /// How many requests went out through the transport (refused addresses do not count).
    int sentCount() const { return m_sent.load(); }

    /// "" when the address may be requested, else why not.
    static std::string CheckAddress(const std::string& url);
    /// Percent-escapes everything but letters, digits and "-._~", for one address component.
    static std::string Escape(const std::string& component);

private:
    struct Job {
        uint64_t ticket;
        std::string url;
        WebLimits limits;
    };
    void Run();

    std::unique_ptr<WebTransport> m_transport;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::map<uint64_t, WebResponse> m_done;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_sent{0};
    uint64_t m_lastTicket = 0;
    std::thread m_worker;
};
