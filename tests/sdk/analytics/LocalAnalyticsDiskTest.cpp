/*
 * Checks that the analytics file stays readable when the disk fills up. A lowered file size limit
 * stands in for the full disk: one event is written before it, three under it and one after it is
 * lifted. The file must then hold the first and last events as whole lines, and the log a single
 * complaint.
 */
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/LocalAnalytics.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

// Caps the size any file of this process may grow to, as a nearly full disk would, and lets
// a write past it fail instead of ending the process.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the code under test can handle, so it is set before
        // the limit drops.
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered; with the hard limit kept, the destructor can raise it
        // again without privileges.
        const rlimit cap{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the old limit and handler a second time, perhaps while another cap is
    // in force.
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
};

class AnalyticsOnAFullDisk : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("dw_analytics_disk_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineHarness::TearDown();
    }
    fs::path dir;
};

TEST_F(AnalyticsOnAFullDisk, AnEventThatDoesNotFitIsLeftOutWholeAndSaidOnce) {
    const struct {
        const char* name;
        rlim_t room;  // bytes the file may still grow by
    } cases[] = {{"no room at all", 0}, {"room for part of a line", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "analytics.jsonl");
        engine().log().ClearCaptured();
        LocalAnalytics analytics(dir.string());
        analytics.AddDesignEvent("before");
        {
            // The cap is relative to what "before" already took. With 12 bytes of room a line can
            // start but not finish, so its beginning must not stay in the file.
            const FileSizeCap cap(fs::file_size(dir / "analytics.jsonl") + c.room);
            for (int i = 0; i < 3; ++i) analytics.AddDesignEvent("an_event_with_a_long_name");
        }
        analytics.AddDesignEvent("after");

        std::vector<std::string> names;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions off, a cut line parses to a discarded value instead of throwing.
            const auto e = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(e.is_discarded()) << "a cut line: " << line;
            names.push_back(e.value("name", ""));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"before", "after"}));
        // Three events are lost in each case but reported once; the capture was cleared above so
        // that each case counts its own line.
        int said = 0;
        for (const LogLine& line : engine().log().Captured())
            said += line.text.find("analytics events cannot be saved") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

}  // namespace
