/*
 * Checks LocalAnalytics through the files it shares with its caller: events read back from a
 * JSON-lines file, and remote settings read from a JSON file. The fixture gives each test an empty
 * folder beside a headless engine, and the tests plant a configuration before Initialize, then
 * compare the answers or parse what was written. The last test reaches the service through the
 * engine instead of building one.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "sdk/analytics/LocalAnalytics.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

class AnalyticsLocal : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder;
        // clearing it first drops leftovers from a run that never reached TearDown.
        dir = fs::temp_directory_path() / ("dw_analytics_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineHarness::TearDown();
    }
    void WriteConfig(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // service reads it. Opening truncates, so each call replaces the previous configuration.
        std::ofstream(dir / "remote_config.json") << text;
    }
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // A missing file yields an empty list, while a malformed line makes parse throw and fails
        // the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
};

TEST_F(AnalyticsLocal, EventsAreJsonLinesInTheDataDirectory) {
    LocalAnalytics a(dir.string());
    a.Initialize();
    a.AddProgressionEvent(ProgressionStatus::Start, "Level-001");
    a.AddProgressionEvent(ProgressionStatus::Undefined, "Level-001");
    a.AddDesignEvent("unlocked_all_Rare");
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "progression");
    EXPECT_EQ(events[0]["status"], "Start");
    EXPECT_EQ(events[0]["level"], "Level-001");
    EXPECT_EQ(events[1]["status"], "Undefined");
    EXPECT_EQ(events[2]["event"], "design");
    EXPECT_EQ(events[2]["name"], "unlocked_all_Rare");
    // A second service on the same directory appends.
    LocalAnalytics(dir.string()).AddDesignEvent("x");
    // Three earlier events plus this one; truncating on open would leave 1.
    EXPECT_EQ(Events().size(), 4u);
}

TEST_F(AnalyticsLocal, RemoteConfigurationAsText) {
    WriteConfig(R"({"freq_vip": 3, "ad_on": "0", "first_ad": 12.5})");
    LocalAnalytics a(dir.string());
    EXPECT_FALSE(a.IsRemoteConfigsReady());
    a.Initialize();
    EXPECT_TRUE(a.IsRemoteConfigsReady());
    // The JSON number 3 comes back as text, and the string "0" below comes back without its
    // quotes.
    EXPECT_EQ(a.GetRemoteConfigsValueAsString("freq_vip", "4"), "3");
    EXPECT_EQ(a.GetRemoteConfigsValueAsString("ad_on", "1"), "0");
    EXPECT_EQ(a.GetRemoteConfigsValueAsString("first_ad", "30"), "12.5");
    EXPECT_EQ(a.GetRemoteConfigsValueAsString("freq_ad", "20"), "20");
}

TEST_F(AnalyticsLocal, ABrokenOrHugeConfigurationGivesTheDefaultsWithOneLine) {
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"not JSON", "{not json", "remote_config.json is not a JSON object"},
        // Read whole, a 200 MB file took a gigabyte of memory; it is refused unread.
        {"larger than any settings file",
         R"({"freq_vip": 3, "pad": ")" + std::string(200 * 1024, 'x') + R"("})",
         "remote_config.json is larger than 64 KiB; using the defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteConfig(c.text);
        LocalAnalytics a(dir.string());
        a.Initialize();
        EXPECT_TRUE(a.IsRemoteConfigsReady());
        // The oversized text holds freq_vip 3, so getting "4" shows the file was refused whole.
        EXPECT_EQ(a.GetRemoteConfigsValueAsString("freq_vip", "4"), "4");
        EXPECT_TRUE(Logged(c.said));
    }
    // Without a data directory nothing is written anywhere.
    LocalAnalytics none("");
    none.AddDesignEvent("x");
    EXPECT_EQ(none.EventsPath(), "");
}

TEST_F(AnalyticsLocal, TheDefaultServiceWritesToTheEnginesDataDirectory) {
    EngineOptions o;
    o.dataDir = dir.string();
    Restart(o);
    Analytics::Get().AddDesignEvent("hello");
    ASSERT_EQ(Events().size(), 1u);
    // A new engine starts with a fresh service.
    Analytics* first = &Analytics::Get();
    Restart(o);
    EXPECT_NE(first, &Analytics::Get());
}

}  // namespace
