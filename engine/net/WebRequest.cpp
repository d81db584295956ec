/*
 * Hands requests from callers to one worker thread and keeps the results until they are collected.
 * Send checks the address and queues a job, Run fetches it, and Take removes the finished
 * response. m_mutex guards the queue, the results and the ticket counter; m_stop both ends the
 * worker's loop and cancels the fetch in progress.
 */
#include "engine/net/WebRequest.h"

#include <cctype>
#include <charconv>

WebRequest::WebRequest() : WebRequest(MakeDefaultWebTransport()) {}

WebRequest::WebRequest(std::unique_ptr<WebTransport> transport)
    : m_transport(std::move(transport)) {}

WebRequest::~WebRequest() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    // The worker uses the other members, so it must end before they are destroyed. It is not
    // joinable if no request was ever queued.
    if (m_worker.joinable()) m_worker.join();
}

uint64_t WebRequest::Send(const std::string& url, const WebLimits& limits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tickets start at 1, and a refused address uses one up too.
    const uint64_t ticket = ++m_lastTicket;
    if (std::string error = CheckAddress(url); !error.empty()) {
        m_done[ticket].error = error;
        return ticket;
    }
    m_queue.push_back({ticket, url, limits});
    // The new thread waits for the lock held here. A notify sent before it sleeps is not lost,
    // since Run tests the queue before waiting.
    if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
    m_wake.notify_one();
    return ticket;
}

std::optional<WebResponse> WebRequest::Take(uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_done.find(ticket);
    // A ticket still running, already taken or never issued gives the same empty answer.
    if (it == m_done.end()) return std::nullopt;
    WebResponse r = std::move(it->second);
    m_done.erase(it);
    return r;
}

void WebRequest::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Stopping wins over jobs still queued.
            if (m_stop) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        ++m_sent;
        // Fetched without the lock, so Send and Take do not wait for the network.
        WebResponse r = m_transport->Fetch(job.url, job.limits, m_stop);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done[job.ticket] = std::move(r);
    }
}

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string WebRequest::CheckAddress(const std::string& url) {
    // Unsigned, so bytes above 0x7f are not taken for negative values and refused as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return "refused address with a space or control character: use escaped components";
    const std::string lower = Lower(url);
    const bool secure = lower.rfind("https://", 0) == 0;
    if (secure && lower.size() == 8) return "refused empty address";
    if (!secure && lower.rfind("http://", 0) != 0)
        return "refused address '" + url + "': only https:// or http://127.0.0.1 is fetched";
    // The host ends at the first '/', '?' or '#'; user info ("a@b") would hide the real host.
    const std::string rest = lower.substr(secure ? 8 : 7);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string host = authority;
    if (host.find('@') != std::string::npos)
        host.clear();
    else if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    // A port, when given, is one a connection can use.
    if (authority.size() > host.size() && authority[host.size()] == ':') {
        const std::string port = authority.substr(host.size() + 1);
        uint64_t n = 0;
        const auto [stop, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
        // Parsing must use up the whole text: "80x" stops early, and "65536" is out of range.
        if (port.empty() || ec != std::errc() || stop != port.data() + port.size() || n < 1 ||
            n > 65535)
            return "refused address '" + authority + "': the port is not a number from 1 to 65535";
    }
    if (secure) return "";
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return "";
    return "refused plain http:// to '" + authority + "': only https:// leaves 127.0.0.1";
}

std::string WebRequest::Escape(const std::string& component) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : component) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20". An existing
            // '%' is escaped again, so pass only raw text.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
