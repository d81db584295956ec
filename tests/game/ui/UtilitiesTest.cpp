/*
 * Tests the small UI helpers: value conversions, the camera's field of view by screen shape, store
 * and web links, screenshots and the search for a child by name and component. Link tests run
 * ZevHelper against an opener that records addresses instead of opening them, which the fixture
 * installs before each test. The desktop opener is tried for real, with a shell script standing in
 * for the program it starts.
 */
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/AddressOpener.h"
#include "engine/render/Camera.h"
#include "game/ui/CameraSizeHelper.h"
#include "game/ui/ZevHelper.h"
#include "game/ui/ZevScreenShotHelper.h"
#include "support/EngineHarness.h"

namespace {

class UiUtilities : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto o = std::make_unique<LoggingAddressOpener>();
        // Take the raw pointer before the move, since o is null afterwards; the object itself
        // stays where it is on the heap.
        opener = o.get();
        AddressOpener::Set(std::move(o));
    }
    LoggingAddressOpener* opener = nullptr;
};

TEST_F(UiUtilities, ColoursBytesAndAnglesConvertAsTheTableSays) {
    struct ByteRow {
        const char* name;
        float f;
        int byte;
    };
    // The value is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, which is also
    // the 7F in the orange row below.
    for (const ByteRow& r :
         {ByteRow{"above one clamps", 1.5f, 255}, ByteRow{"below zero clamps", -1.0f, 0},
          ByteRow{"a half truncates", 0.5f, 127}, ByteRow{"one", 1.0f, 255}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ZevHelper::ToByte(r.f), r.byte);
    }
    struct HexRow {
        const char* name;
        Color c;
        const char* hex;
    };
    for (const HexRow& r : {HexRow{"opaque orange", Color(1, 0.5f, 0, 1), "#FF7F00FF"},
                            HexRow{"clear black", Color(0, 0, 0, 0), "#00000000"},
                            HexRow{"out of range clamps", Color(2, -1, 1, 1), "#FF00FFFF"}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ZevHelper::HexConverter(r.c), r.hex);
    }
    EXPECT_EQ(ZevHelper::ColorText("abc", Color(1, 0, 0, 1)), "<color=#FF0000FF>abc</color>");

    struct AngleRow {
        const char* name;
        float in, positive, negative;
    };
    // The positive form adds a turn to negative angles (-90 + 360 = 270) and the negative form
    // takes one off above 180 (270 - 360 = -90). 180 itself is the edge that both leave alone.
    for (const AngleRow& r : {AngleRow{"270", 270, 270, -90}, AngleRow{"-90", -90, 270, -90},
                              AngleRow{"180 stays", 180, 180, 180}, AngleRow{"0", 0, 0, 0}}) {
        SCOPED_TRACE(r.name);
        EXPECT_FLOAT_EQ(ZevHelper::GetPositiveAngle(r.in), r.positive);
        EXPECT_FLOAT_EQ(ZevHelper::GetNegativeAngle(r.in), r.negative);
    }
    struct DirRow {
        const char* name;
        Vector3 to;
        float angle;
    };
    const Vector3 up(0, 1, 0);
    // Angles are measured from up towards the target, counter-clockwise positive, and the distance
    // plays no part.
    for (const DirRow& r : {DirRow{"straight ahead", Vector3(0, 5, 0), 0.0f},
                            DirRow{"to the right is negative", Vector3(3, 0, 0), -90.0f},
                            DirRow{"to the left is positive", Vector3(-3, 0, 0), 90.0f},
                            DirRow{"behind", Vector3(0, -2, 0), 180.0f}}) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(ZevHelper::GetAngle(Vector3(0), r.to, up), r.angle, 1e-3f);
    }
}

TEST_F(UiUtilities, TheCameraWidensOnTallerScreensOnly) {
    struct Row {
        const char* name;
        int w, h;
        float fov;
    };
    // The extra angle grows from nothing at 9:16 (0.5625) to the full 10 at 0.462, and is clamped
    // at both ends. For the halfway row, 1000 / 1955 = 0.5115, which is 0.051 of the 0.1005
    // between them: about 65.07, hence the tolerance of 0.1.
    for (const Row& r : {Row{"9:16 keeps the base", 1080, 1920, 60.0f},
                         Row{"wider keeps the base", 1080, 1080, 60.0f},
                         Row{"0.462 adds the whole factor", 462, 1000, 70.0f},
                         Row{"narrower still adds no more", 400, 1000, 70.0f},
                         Row{"halfway", 1000, 1955, 65.0f}}) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(CameraSizeHelper::FieldOfView(static_cast<float>(r.w) / r.h, 60.0f, 10.0f),
                    r.fov, 0.1f);
    }
    SceneObject* obj = engine().CreateObject("Camera");
    Camera* cam = obj->AddComponent<Camera>();
    CameraSizeHelper* helper = obj->AddComponent<CameraSizeHelper>();
    // Only the camera is assigned, so the 70 and 60 expected below also rest on the default angles
    // of the two components.
    helper->m_camera = cam;
    engine().SetScreenSize(462, 1000);
    StepFrames(1);
    EXPECT_NEAR(cam->fieldOfView, 70.0f, 0.01f);
    // Returning to 9:16 must give 60 again: the helper works from the base angle, not from the one
    // it widened last.
    engine().SetScreenSize(1080, 1920);
    StepFrames(1);
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 0.01f) << "a size change is noticed on the next pass";
}

TEST_F(UiUtilities, TheGamesStorePageComesFromTheSettingsFileOrItsDefaults) {
    const struct {
        const char* what;
        // The second row sets both the package and the link format. The third sets only the
        // package, so the default format stays and the id is percent-escaped into it: & becomes
        // %26 and the space %20.
        std::optional<std::string> file;  // Settings/Store, when there is one
        const char* opens;
    } rows[] = {
        {"no settings file", std::nullopt,
         "https://play.google.com/store/apps/details?id=com.dealwick.trading3d"},
        {"a settings file",
         "Store\n{\n package \"org.example.toys\"\n appLink \"https://s.example/a/{0}\"\n}\n",
         "https://s.example/a/org.example.toys"},
        {"a package id that is no plain word", "Store\n{\n package \"a&b c\"\n}\n",
         "https://play.google.com/store/apps/details?id=a%26b%20c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh engine and an opener of its own, so the address list compared
        // below holds that row's address alone. The settings text has to be registered before
        // RateUs asks for the links.
        Restart({});
        auto o = std::make_unique<LoggingAddressOpener>();
        LoggingAddressOpener* opened = o.get();
        AddressOpener::Set(std::move(o));
        if (row.file) engine().resources().RegisterText("Settings/Store", *row.file);
        EXPECT_TRUE(ZevHelper::RateUs(true));
        EXPECT_EQ(opened->opened, std::vector<std::string>{row.opens});
    }
}

TEST_F(UiUtilities, StoreLinksOpenOnlyWhenSetAndAsked) {
    EXPECT_FALSE(ZevHelper::RateUs(false));
    // The links can be changed in place; the empty format overrides whatever the defaults
    // supplied.
    ZevHelper::links().appLinkFormat = "";
    EXPECT_FALSE(ZevHelper::RateUs(true)) << "no store page format: nothing to open";
    EXPECT_FALSE(ZevHelper::MoreGames(""));
    EXPECT_TRUE(opener->opened.empty());

    ZevHelper::links().packageId = "com.example.game";
    ZevHelper::links().appLinkFormat = "https://store.example/details?id={0}";
    ZevHelper::links().developerPage = "https://store.example/dev";
    EXPECT_FALSE(ZevHelper::RateUs(false));
    EXPECT_TRUE(opener->opened.empty()) << "not forced: nothing opens";
    EXPECT_TRUE(ZevHelper::RateUs(true));
    // An empty address falls back to the developer page, while the next call's own address takes
    // precedence over it.
    EXPECT_TRUE(ZevHelper::MoreGames(""));
    EXPECT_TRUE(ZevHelper::MoreGames("https://other.example/app"));
    ASSERT_EQ(opener->opened.size(), 3u);
    EXPECT_EQ(opener->opened[0], "https://store.example/details?id=com.example.game");
    EXPECT_EQ(opener->opened[1], "https://store.example/dev");
    EXPECT_EQ(opener->opened[2], "https://other.example/app");
    EXPECT_TRUE(Logged("Open address: https://store.example/dev"));
}

TEST_F(UiUtilities, OnlyPlainWebAddressesAreHandedToTheOpener) {
    struct Row {
        const char* name;
        std::string address;
        bool opens;
    };
    // The opener may hand its text to another program, so anything but an http or https address
    // without white space is turned down, and MoreGames reports that by returning false.
    for (const Row& r :
         {Row{"https", "https://a.example/x?y=1", true}, Row{"http", "http://a.example", true},
          Row{"an option, not an address", "--help", false},
          Row{"a local file", "file:///etc/passwd", false},
          Row{"a space", "https://a.example/ x", false},
          Row{"a new line", "https://a.example/\nx", false}, Row{"empty", "", false}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ZevHelper::MoreGames(r.address), r.opens);
    }
    // Just the https and http rows got through; the refused ones left no trace in the opener.
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(UiUtilities, TheDesktopOpenerPassesTheAddressAsOneArgument) {
    // A stand-in opener that records its arguments: a shell would split or run the address.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dw_opener_" + std::to_string(::getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "args").string();
    const std::string script = (dir / "opener").string();
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The script writes its argument count and then each argument, all followed by a bar, as
        // the shell's printf repeats its format. The doubled percent sign is for fprintf, which
        // leaves a single one in the script.
        std::fprintf(f, "#!/bin/sh\nprintf '%%s|' \"$#\" \"$@\" > '%s'\n", out.c_str());
        // Close before running it: the text must be flushed, and Linux refuses to execute a file
        // that is still open for writing.
        std::fclose(f);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    {
        DesktopAddressOpener opener(script);
        ASSERT_TRUE(opener.Open("https://a.example/x?a=1&b=$(touch%20pwned);c"));
        // Open does not wait for the script to finish, so poll for its output, for up to 200 steps
        // of 10 ms, or about two seconds.
        for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) usleep(10000);
        // The shell creates the output file before printf fills it, so seeing the file is not
        // enough; this pause leaves time for the write.
        usleep(20000);
    }
    FILE* f = std::fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[256] = {};
    std::fgets(buf, sizeof buf, f);
    std::fclose(f);
    // A count of 1 and the address unchanged: the &, the $(...) and the semicolon were never
    // interpreted by a shell.
    EXPECT_STREQ(buf, "1|https://a.example/x?a=1&b=$(touch%20pwned);c|");
    std::filesystem::remove_all(dir);
}

TEST_F(UiUtilities, ScreenshotsNeedADrawnFrameAndGoToTheDataDirectory) {
    EXPECT_EQ(ZevScreenShotHelper::GetScreenShotPath(), "") << "no data directory";
    EXPECT_EQ(ZevScreenShotHelper::TakeScreenshotStatic(nullptr, nullptr, nullptr, nullptr), "");
    EngineOptions eo;
    eo.dataDir = std::filesystem::temp_directory_path().string();
    Restart(eo);
    // The expected file name is spelled exactly as the helper spells it.
    EXPECT_EQ(ZevScreenShotHelper::GetScreenShotPath(),
              (std::filesystem::temp_directory_path() / "sceenshot.png").string());
    EXPECT_TRUE(ZevScreenShotHelper::ReadPng(Rect(0, 0, 10, 10)).empty())
        << "headless draws nothing";
}

class UiFindChild : public EngineHarness {};

TEST_F(UiFindChild, TheSearchGoesDepthFirstAndNeedsBothNameAndComponent) {
    Scene* scene = LoadScene("Tree", [](Scene&) {});
    SceneObject* root = scene->CreateObject("Root");
    SceneObject* a = scene->CreateObject("A", root->transform());
    // Two objects share the name and both get a camera, so only the search order decides which is
    // found. The deeper one sits under A, which was created before its shallow namesake.
    SceneObject* deep = scene->CreateObject("Target", a->transform());
    SceneObject* shallow = scene->CreateObject("Target", root->transform());
    SceneObject* named = scene->CreateObject("Plain", root->transform());
    Camera* deepCam = deep->AddComponent<Camera>();
    shallow->AddComponent<Camera>();
    (void)named;
    EXPECT_EQ(ZevHelper::FindChildRecursive<Camera>(root, "Target"), deepCam)
        << "a child's children come before its next sibling";
    EXPECT_EQ(ZevHelper::FindChildRecursive<Camera>(root, "Plain"), nullptr)
        << "named, but without one";
    EXPECT_EQ(ZevHelper::FindChildRecursive<Camera>(root, "Root"), nullptr)
        << "the object itself is not a child";
    EXPECT_EQ(ZevHelper::FindChildRecursive<Camera>(nullptr, "Target"), nullptr);
}

}  // namespace
