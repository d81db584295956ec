/*
 * Checks the rules for web addresses, the escaping of text for them, and the life of a request.
 * Send returns a ticket straight away, a worker thread runs the transport, and the test polls Take
 * until the answer arrives. An answer is handed out once, and destroying the WebRequest cancels a
 * running fetch and joins the worker.
 */
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"

namespace {

TEST(NetWebRequest, OnlyHttpsLeavesThisMachineAndEverythingElseIsRefusedWithAReason) {
    const struct {
        const char* name;
        const char* url;
        bool allowed;
    } rows[] = {
        {"https anywhere", "https://example.org/folder/list.txt", true},
        {"http to 127.0.0.1 with a port", "http://127.0.0.1:8080/a", true},
        {"http to localhost", "http://localhost/a", true},
        {"http to ::1", "http://[::1]:99/a", true},
        {"http to another machine", "http://example.org/a", false},
        {"a loopback-looking host name", "http://127.0.0.1.example.org/a", false},
        {"user info hiding the host", "http://127.0.0.1@example.org/a", false},
        {"a local file", "file:///etc/passwd", false},
        {"another scheme", "ftp://example.org/a", false},
        {"a space in the address", "https://example.org/a b", false},
        {"a line break in the address", "https://example.org/a\r\nHost: x", false},
        {"nothing after the scheme", "https://", false},
        {"a port past 65535", "http://127.0.0.1:99999/", false},
        {"port 0", "https://example.org:0/a", false},
        {"an empty port", "http://127.0.0.1:/a", false},
        {"a port that is a word", "https://example.org:http/a", false},
        {"the last port", "https://example.org:65535/a", true},
    };
    for (const auto& row : rows) {
        // An empty string means the address is accepted; otherwise it holds the reason.
        const std::string error = WebRequest::CheckAddress(row.url);
        EXPECT_EQ(error.empty(), row.allowed) << row.name << ": " << error;
    }
    EXPECT_NE(WebRequest::CheckAddress("http://example.org/a").find("https://"), std::string::npos)
        << "the refusal says what would be fetched";
}

TEST(NetWebRequest, EscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(WebRequest::Escape("Ab-9._~"), "Ab-9._~");
    EXPECT_EQ(WebRequest::Escape("../a b?c&d=1#"), "..%2Fa%20b%3Fc%26d%3D1%23");
    // Escaping goes byte by byte, so the two UTF-8 bytes of one accented letter become two
    // escapes.
    EXPECT_EQ(WebRequest::Escape("\xC3\xA9"), "%C3%A9");
}

// Counts what reaches the transport and answers after a short wait, as a network would.
class SlowEcho : public WebTransport {
public:
    explicit SlowEcho(int* calls) : m_calls(calls) {}
    WebResponse Fetch(const std::string& url, const WebLimits&,
                      const std::atomic<bool>& cancel) override {
        ++*m_calls;
        // Waits for 200 sleeps of 5 ms, about a second, but stops within one sleep once cancel is
        // set.
        for (int i = 0; i < 200 && !cancel; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        WebResponse r;
        r.bytes.assign(url.begin(), url.end());
        return r;
    }

private:
    int* m_calls;
};

TEST(NetWebRequest, ResultsArePickedUpOnceAndARefusedAddressNeverReachesTheTransport) {
    int calls = 0;
    {
        WebRequest web(std::make_unique<SlowEcho>(&calls));
        // A refused request still gets a ticket, and its failed answer can be taken without
        // waiting.
        const uint64_t refused = web.Send("http://example.org/x");
        const std::optional<WebResponse> no = web.Take(refused);
        ASSERT_TRUE(no);
        EXPECT_FALSE(no->ok());
        const uint64_t ticket = web.Send("https://example.org/x");
        EXPECT_FALSE(web.Take(ticket)) << "the answer is not in yet";
        std::optional<WebResponse> r;
        for (int i = 0; i < 1000 && !r; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r = web.Take(ticket);
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(), "https://example.org/x");
        EXPECT_FALSE(web.Take(ticket)) << "handed out once";
        web.Send("https://example.org/still-running");
        // Gives the worker time to enter Fetch, so that this request is counted before the cancel.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }  // the worker is told to stop and joined here, with a request in flight
    // Read only after the worker is joined, since the count is a plain int written on that thread.
    // The refused address added nothing to it.
    EXPECT_EQ(calls, 2);
}

TEST(NetWebRequest, TheNullTransportFailsEveryRequest) {
    WebRequest web(std::make_unique<NullWebTransport>());
    // The address itself is acceptable, so the failure must come from the transport.
    const uint64_t ticket = web.Send("https://example.org/x");
    std::optional<WebResponse> r;
    for (int i = 0; i < 1000 && !r; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r = web.Take(ticket);
    }
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    EXPECT_TRUE(r->bytes.empty());
}

}  // namespace
