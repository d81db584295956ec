#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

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

namespace {

// The Debian package of this build, made into a folder of its own.
class AppPackage : public AppInstall {
protected:
    // The build tree holding the game: <build>/app/dealwick.
    static fs::path Build() { return fs::path(DW_DEALWICK_EXE).parent_path().parent_path(); }
    static bool Installed(const std::string& tool) {
        return RunProgram("command -v " + tool).code == 0;
    }
};

TEST_F(AppPackage, ThePackageHoldsTheDesktopFilesAndEveryCheckerPassesThem) {
    if (!Installed("dpkg-deb") || !Installed("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-dev is missing";
    const ProgramRun pack =
        RunProgram("cpack --config " + (Build() / "CPackConfig.cmake").string() + " -B " +
                   (m_dir / "pkg").string());
    ASSERT_EQ(pack.code, 0) << pack.out << pack.err;
    std::string deb;
    for (const auto& e : fs::directory_iterator(m_dir / "pkg"))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << pack.out;

    const ProgramRun list = RunProgram("dpkg-deb --contents " + deb + " | awk '{print $6}'");
    const std::string id = "org.dealwick3d.Dealwick3D";
    std::vector<std::string> expected = {
        "./usr/games/dealwick",
        "./usr/share/applications/" + id + ".desktop",
        "./usr/share/metainfo/" + id + ".metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg",
        "./usr/share/man/man6/dealwick.6.gz",
        "./usr/share/bash-completion/completions/dealwick",
        "./usr/share/zsh/vendor-completions/_dealwick",
        "./usr/share/fish/vendor_completions.d/dealwick.fish",
        "./usr/share/doc/dealwick3d/copyright",
        "./usr/share/doc/dealwick3d/changelog.gz",
        "./usr/share/dealwick3d/Catalogue/Toys.txt",
    };
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        expected.push_back("./usr/share/icons/hicolor/" + std::string(size) + "/apps/" + id +
                           ".png");
    const std::vector<std::string> files = SplitLines(list.out);
    for (const std::string& file : expected)
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
    EXPECT_EQ(list.out.find("./usr/bin/"), std::string::npos)
        << "a game's program is in /usr/games";

    // The libraries the program links or opens, with the versions it needs, and the fonts it reads.
    const ProgramRun depends = RunProgram("dpkg-deb --field " + deb + " Depends");
    EXPECT_NE(depends.out.find("libsdl2-2.0-0 (>= "), std::string::npos) << depends.out;
    // Opened on first use rather than linked, so only named by hand.
    EXPECT_NE(depends.out.find("libcurl4"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libavformat"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libc6 (>= "), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("fonts-dejavu-core"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("fonts-comfortaa"), std::string::npos) << depends.out;

    const std::string root = (m_dir / "root").string();
    ASSERT_EQ(RunProgram("dpkg-deb --extract " + deb + " " + root).code, 0);
    fs::create_directories(m_dir / "tmp");
    const struct {
        const char* tool;
        std::string command;
    } checks[] = {
        // Lintian leaves a cache file in its temporary folder: give it one that goes.
        {"lintian",
         "TMPDIR=" + (m_dir / "tmp").string() + " lintian --fail-on error,warning " + deb},
        {"desktop-file-validate",
         "desktop-file-validate " + root + "/usr/share/applications/" + id + ".desktop"},
        {"appstreamcli",
         "appstreamcli validate --no-net " + root + "/usr/share/metainfo/" + id + ".metainfo.xml"},
        {"bash", "bash -n " + root + "/usr/share/bash-completion/completions/dealwick"},
        {"zsh", "zsh -n " + root + "/usr/share/zsh/vendor-completions/_dealwick"},
        {"fish",
         "fish --no-execute " + root + "/usr/share/fish/vendor_completions.d/dealwick.fish"},
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.tool);
        if (!Installed(check.tool)) continue;  // scripts/install-deps installs every one
        const ProgramRun r = RunProgram(check.command);
        EXPECT_EQ(r.code, 0) << r.out << r.err;
    }
}

// The man page and every shell's completion come from the option table, so each names every
// option --help lists.
TEST_F(AppPackage, TheManPageAndTheCompletionsNameEveryOptionOfTheHelp) {
    const ProgramRun help = RunDealwick("--help");
    std::vector<std::string> options;
    static const std::regex option(R"(^  (--[a-z-]+))");
    for (const std::string& line : SplitLines(help.out)) {
        std::smatch m;
        if (std::regex_search(line, m, option)) options.push_back(m[1]);
    }
    ASSERT_GT(options.size(), 20u) << help.out;
    const fs::path desk = Build() / "desktop";
    for (const char* file : {"dealwick.6", "dealwick.bash", "_dealwick", "dealwick.fish"}) {
        SCOPED_TRACE(file);
        std::ifstream in(desk / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // roff writes a hyphen as \-, fish an option without its dashes.
        const std::string plain = std::regex_replace(text, std::regex(R"(\\-)"), "-");
        for (const std::string& o : options) {
            const bool named = std::string(file) == "dealwick.fish"
                                   ? plain.find("-l " + o.substr(2) + " ") != std::string::npos
                                   : plain.find(o) != std::string::npos;
            EXPECT_TRUE(named) << o;
        }
    }
    // And bash offers what an option takes.
    const std::string bash = "bash -c 'source " + (desk / "dealwick.bash").string() +
                             "; COMP_WORDS=(dealwick $0 $1); COMP_CWORD=2; _dealwick; "
                             "echo \"${COMPREPLY[*]}\"' ";
    EXPECT_EQ(RunProgram(bash + "--strategy g").out, "greedy generous\n");
    EXPECT_EQ(RunProgram(bash + "--ads ''").out, "none local\n");
    EXPECT_EQ(RunProgram(bash + "--headless --fr").out, "--frames\n")
        << "a flag takes no value: the next word is an option again";
}

}  // namespace
