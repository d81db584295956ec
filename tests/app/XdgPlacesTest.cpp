/*
 * Checks which folders are chosen for data, state and pictures, first by asking the resolver
 * directly and then by running the built program. Both tests work inside a scratch home that the
 * fixture creates before each test and deletes after it. The table test feeds the resolver a
 * made-up environment and a user-dirs.dirs file written for the row, then compares three paths.
 * The other test plays one trade headless and looks for the files it left on disk.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "app/XdgPlaces.h"

namespace fs = std::filesystem;

namespace {

class AppXdgPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        m_home = fs::temp_directory_path() /
                 ("dw_xdg_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a run that was cut short is cleared first.
        fs::remove_all(m_home);
        fs::create_directories(m_home / "Pictures");
        // Rows below rely on Pictures and Bilder existing while Photos does not: $HOME/Bilder is
        // taken as the pictures folder, but $HOME/Photos falls back to the data folder.
        fs::create_directories(m_home / "Bilder");
    }
    void TearDown() override { fs::remove_all(m_home); }

    fs::path m_home;
};

TEST_F(AppXdgPlaces, EachKindOfFileGoesWhereTheDesktopKeepsThatKind) {
    const std::string h = m_home.string();
    const struct {
        const char* name;
        std::string option;
        std::map<std::string, std::string> env;
        std::string userDirs;  // the text of $XDG_CONFIG_HOME/user-dirs.dirs ("" = no file)
        std::string data, state, pictures;
    } rows[] = {
        {"only a home",
         "",
         {{"HOME", h}},
         "",
         h + "/.local/share/dealwick3d",
         h + "/.local/state/dealwick3d",
         h + "/.local/share/dealwick3d"},
        {"the base directories set",
         "",
         {{"HOME", h}, {"XDG_DATA_HOME", h + "/d"}, {"XDG_STATE_HOME", h + "/s"}},
         "",
         h + "/d/dealwick3d",
         h + "/s/dealwick3d",
         h + "/d/dealwick3d"},
        {"a Pictures folder in user-dirs.dirs",
         "",
         {{"HOME", h}},
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         h + "/.local/share/dealwick3d",
         h + "/.local/state/dealwick3d",
         h + "/Bilder"},
        {"user-dirs.dirs saying none (the home itself)",
         "",
         {{"HOME", h}},
         "XDG_PICTURES_DIR=\"$HOME/\"\n",
         h + "/.local/share/dealwick3d",
         h + "/.local/state/dealwick3d",
         h + "/.local/share/dealwick3d"},
        {"a Pictures folder that does not exist",
         "",
         {{"HOME", h}},
         "XDG_PICTURES_DIR=\"$HOME/Photos\"\n",
         h + "/.local/share/dealwick3d",
         h + "/.local/state/dealwick3d",
         h + "/.local/share/dealwick3d"},
        {"the environment naming the Pictures folder",
         "",
         {{"HOME", h}, {"XDG_PICTURES_DIR", h + "/Pictures"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         h + "/.local/share/dealwick3d",
         h + "/.local/state/dealwick3d",
         h + "/Pictures"},
        {"--data-dir takes everything",
         h + "/one",
         {{"HOME", h}, {"XDG_STATE_HOME", h + "/s"}, {"XDG_PICTURES_DIR", h + "/Pictures"}},
         "",
         h + "/one",
         h + "/one",
         h + "/one"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::map<std::string, std::string> env = row.env;
        env["XDG_CONFIG_HOME"] = h + "/config";
        // Without this, the user-dirs.dirs of one row would still be there for the next row that
        // expects no file.
        fs::remove_all(m_home / "config");
        if (!row.userDirs.empty()) {
            fs::create_directories(m_home / "config");
            std::ofstream(m_home / "config" / "user-dirs.dirs") << row.userDirs;
        }
        // A variable the row does not name reads as empty, so the tester's own settings do not
        // come through this lookup.
        const XdgPlaces p = XdgPlaces::Resolve(row.option, [&env](const std::string& name) {
            auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        });
        EXPECT_EQ(p.data, row.data);
        EXPECT_EQ(p.state, row.state);
        EXPECT_EQ(p.pictures, row.pictures);
    }
}

TEST_F(AppXdgPlaces, APlayedTradeLeavesTheStoreInDataAndTheAnalyticsInState) {
    // HOME is replaced and both base directories are unset, so the program must fall back to
    // .local/share and .local/state under the scratch home.
    const std::string env = "env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME=" + m_home.string() + " ";
    const ProgramRun r =
        RunProgram(env + DW_DEALWICK_EXE " --headless --autoplay --seed 2 --trades 1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(m_home / ".local/share/dealwick3d/prefs.sqlite"));
    EXPECT_TRUE(fs::exists(m_home / ".local/state/dealwick3d/analytics.jsonl"));
    EXPECT_FALSE(fs::exists(m_home / ".local/share/dealwick3d/analytics.jsonl"));
    // With --data-dir the same trade puts both files in one folder, matching the table's last row.
    const ProgramRun one =
        RunProgram(env + DW_DEALWICK_EXE " --headless --autoplay --seed 2 --trades 1 --data-dir " +
                   (m_home / "one").string());
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_TRUE(fs::exists(m_home / "one/prefs.sqlite"));
    EXPECT_TRUE(fs::exists(m_home / "one/analytics.jsonl"));
}

}  // namespace
