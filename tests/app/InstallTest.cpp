#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

// The game installed into a prefix of its own, away from the build tree.
class AppInstall : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("dw_install_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "nothing");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // One headless autoplay trade of the installed game at `exe`, with no resource folder
    // reachable but the ones the run is meant to find: no override, and only the given data
    // directories.
    ProgramRun PlayOneTrade(const fs::path& exe, const std::string& dataDirs) {
        return RunProgram("env -u DEALWICK_RESOURCES XDG_DATA_DIRS=" + dataDirs + " " +
                          exe.string() + " --headless --autoplay --seed 3 --trades 1 --data-dir " +
                          (m_dir / "data").string());
    }

    fs::path m_dir;
};

TEST_F(AppInstall, TheInstalledGamePlaysFromWhereverItsFilesAre) {
    // The build tree holding the game: <build>/app/dealwick.
    const fs::path build = fs::path(DW_DEALWICK_EXE).parent_path().parent_path();
    const ProgramRun install = RunProgram("cmake --install " + build.string() + " --prefix " +
                                          (m_dir / "prefix").string());
    ASSERT_EQ(install.code, 0) << install.out << install.err;
    ASSERT_TRUE(fs::is_regular_file(m_dir / "prefix/bin/dealwick"));
    ASSERT_TRUE(fs::is_regular_file(m_dir / "prefix/share/dealwick3d/Catalogue/Toys.txt"));
    ASSERT_FALSE(fs::is_symlink(m_dir / "prefix/share/dealwick3d"))
        << "the install links back to the source";

    static const std::regex oneTrade(R"(^trade=1 outcome=\w+ .*\nsummary: trades=1 .*\n$)");
    const std::string nothing = (m_dir / "nothing").string();
    // Beside the program, where it was installed.
    ProgramRun r = PlayOneTrade(m_dir / "prefix/bin/dealwick", nothing);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, oneTrade)) << r.out;

    // Beside the program, after the whole install was moved.
    fs::rename(m_dir / "prefix", m_dir / "moved");
    fs::remove_all(m_dir / "data");
    r = PlayOneTrade(m_dir / "moved/bin/dealwick", nothing);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, oneTrade)) << r.out;

    // In one of the data directories, when nothing is beside the program.
    fs::create_directories(m_dir / "xdg");
    fs::rename(m_dir / "moved/share/dealwick3d", m_dir / "xdg/dealwick3d");
    fs::remove_all(m_dir / "data");
    r = PlayOneTrade(m_dir / "moved/bin/dealwick", nothing + ":" + (m_dir / "xdg").string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, oneTrade)) << r.out;

    // Nowhere: one line naming every place looked in, and no fallback to the build tree.
    r = PlayOneTrade(m_dir / "moved/bin/dealwick", nothing);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dealwick: the game's resources were not found; looked in " +
                         (m_dir / "moved/share/dealwick3d").string() + ", " + nothing +
                         "/dealwick3d\n");
}

}  // namespace
