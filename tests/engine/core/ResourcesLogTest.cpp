/*
 * Exercises resource lookup against a real temporary folder and the log switch against the
 * harness's engine. Text paths are given relative to the root and without the .txt ending,
 * registered entries sit beside the files, and a failed lookup shows as an empty optional or a
 * null pointer. The folder name carries the process id, so parallel runs don't share a root.
 */
#include <filesystem>
#include <fstream>

#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

TEST(CoreResources, TextsByPathStayInsideTheRoot) {
    const fs::path root = fs::temp_directory_path() / ("dw_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "Text/Eng");
    std::ofstream(root / "Text/Eng/Menu.txt") << "hello";
    // This file must exist, or the two refusals below would also pass for a merely missing file.
    std::ofstream(root.parent_path() / "outside.txt") << "secret";
    Resources res(root.string());
    EXPECT_EQ(res.LoadText("Text/Eng/Menu").value_or(""), "hello");
    EXPECT_FALSE(res.LoadText("Text/Eng/Nope").has_value());
    EXPECT_FALSE(res.LoadText("../outside").has_value());
    EXPECT_FALSE(res.LoadText((root.parent_path() / "outside").string()).has_value());
    res.RegisterText("Text/Eng/Menu", "generated");
    EXPECT_EQ(res.LoadText("Text/Eng/Menu").value_or(""), "generated");
    res.Register<int>("Numbers/one", std::make_shared<int>(1));
    EXPECT_EQ(*res.Load<int>("Numbers/one"), 1);
    EXPECT_EQ(res.Load<float>("Numbers/one"), nullptr) << "another type is not a match";
    fs::remove_all(root);
    fs::remove(root.parent_path() / "outside.txt");
}

class CoreLog : public EngineHarness {};

TEST_F(CoreLog, TheSwitchSilencesEveryLevel) {
    Debug::Log("one");
    engine().log().SetEnabled(false);
    Debug::LogWarning("two");
    Debug::LogError("three");
    engine().log().SetEnabled(true);
    ASSERT_EQ(engine().log().Captured().size(), 1u);
    EXPECT_EQ(engine().log().Captured()[0].text, "one");
}

}  // namespace
