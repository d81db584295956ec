#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "GameWindowHarness.h"
#include "app/App.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/pages/UIHome.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBCameraView.h"
#include "game/ui/UIHandler.h"
#include "support/FakeAdMediation.h"
#include "support/TempDir.h"

namespace {

void PushWindowEvent(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
}

// The game in a window, told of focus and size changes as the desktop tells it: through SDL's
// queue, read by the window's own event loop.
class AppWindowEvents : public GameWindowHarness {
protected:
    AppWindowEvents() : GameWindowHarness("dw_window_events") {}

    bool Boot() {
        return BootGame(3, [this] { ads = FakeAdMediation::Install(); });
    }

    FakeAdMediation* ads = nullptr;
};

TEST_F(AppWindowEvents, LosingFocusPausesTheGameOnceAndRegainingItResumes) {
    if (!Boot()) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    ASSERT_TRUE(GameStart::InGame(engine()));
    Frames(2);
    ASSERT_EQ(ads->Count("OnApplicationPause"), 0);

    // A desktop may say the focus went more than once (switching, then minimising).
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame1();
    EXPECT_EQ(ads->Count("OnApplicationPause true"), 1);
    EXPECT_EQ(ads->Count("OnApplicationPause false"), 0);
    Frames(3);  // a paused game hears nothing more while it stays away
    EXPECT_EQ(ads->Count("OnApplicationPause"), 1);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame1();
    EXPECT_EQ(ads->Count("OnApplicationPause true"), 1);
    EXPECT_EQ(ads->Count("OnApplicationPause false"), 1);

    // And the next time round the same again.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame1();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame1();
    EXPECT_EQ(ads->Count("OnApplicationPause true"), 2);
    EXPECT_EQ(ads->Count("OnApplicationPause false"), 2);
}

// A resize: the window takes its new size, the queue is left with the row's event alone, and the
// game reads it in its next frames.
struct ResizeRow {
    const char* name;
    int width, height;
    Uint8 event;
};

TEST_F(AppWindowEvents, AResizedWindowLaysTheHomePageAndTheCameraOutForItsNewShape) {
    if (!Boot()) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    const ResizeRow rows[] = {
        {"narrower, as SDL says of its own change", 420, 960, SDL_WINDOWEVENT_SIZE_CHANGED},
        {"a tall phone's shape, dragged by the user", 450, 1000, SDL_WINDOWEVENT_RESIZED},
        {"wider than tall", 900, 600, SDL_WINDOWEVENT_RESIZED},
        {"back to the start", 540, 960, SDL_WINDOWEVENT_SIZE_CHANGED},
    };
    ASSERT_TRUE(
        FramesUntil([] { return UIHandler::I() && UIHandler::I()->IsCurrMenu<UIHome>(); }, 600));
    for (const ResizeRow& row : rows) {
        SCOPED_TRACE(row.name);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), row.width, row.height);
        SDL_FlushEvent(SDL_WINDOWEVENT);
        PushWindowEvent(row.event, row.width, row.height);
        Frame1();
        ASSERT_EQ(engine().screenWidth(), row.width);
        ASSERT_EQ(engine().screenHeight(), row.height);
        Frames(90);  // the camera glides into its new framing

        const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
        UIPage* home = UIHandler::I()->GetCurrMenu();
        ASSERT_TRUE(home);
        const Canvas* canvas = home->GetComponentInParent<Canvas>()->rootCanvas();
        const Rect area = canvas->rectTransform()->rect();
        EXPECT_NEAR(area.width * canvas->scaleFactor(), w, 1.0f);
        EXPECT_NEAR(area.height * canvas->scaleFactor(), h, 1.0f);
        int buttons = 0;
        for (Button* b : home->GetComponentsInChildren<Button>()) {
            const auto* face = b->GetComponent<Image>();
            if (!face || !b->gameObject()->activeInHierarchy()) continue;
            ++buttons;
            const Rect r = face->screenRect();
            EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f &&
                        r.yMax() <= h + 0.5f)
                << b->gameObject()->name() << " lies at " << r.xMin() << "," << r.yMin() << " to "
                << r.xMax() << "," << r.yMax();
        }
        EXPECT_GT(buttons, 0);

        // The round's stage shows whole through the main camera.
        const PBCameraView* view = LevelManager::I()->m_cameraView.get();
        ASSERT_TRUE(view && Camera::main());
        const PBCameraView::Stage& stage = view->m_playStage;
        for (const Vector3 corner : {Vector3(stage.min.x, stage.min.y, stage.depth),
                                     Vector3(stage.max.x, stage.min.y, stage.depth),
                                     Vector3(stage.min.x, stage.max.y, stage.depth),
                                     Vector3(stage.max.x, stage.max.y, stage.depth)}) {
            const Vector3 p = Camera::main()->WorldToScreenPoint(corner);
            EXPECT_TRUE(p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= h)
                << "a corner of the stage is seen at " << p.x << "," << p.y;
        }

        const Frame f = Shot(std::to_string(row.width) + "x" + std::to_string(row.height));
        EXPECT_EQ(f.width, row.width);
        EXPECT_EQ(f.height, row.height);
    }
}

// The desktop program's own loop asked to stop by the window the moment a trade is decided (its
// closing sequence has just begun): the loop returns, the run says 0, and the store, let go of,
// holds that trade as the game held it.
struct QuitRow {
    const char* name;
    bool closeWindow;  // the window's close button, else SDL's quit (also a Ctrl-C)
};

// ctest lists the row by its name.
[[maybe_unused]] void PrintTo(const QuitRow& row, std::ostream* os) {
    *os << row.name;
}

class AppWindowQuit : public ::testing::TestWithParam<QuitRow> {};

TEST_P(AppWindowQuit, QuittingAsATradeIsDecidedEndsTheLoopWithZeroAndKeepsThatTrade) {
    WindowSupport::UseOffscreenDrivers();
    const TempDir temp("dw_window_quit");
    // The run's state folder goes with the test too.
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::optional<std::string> savedState =
        oldState ? std::optional<std::string>(oldState) : std::nullopt;
    setenv("XDG_STATE_HOME", (temp / "state").c_str(), 1);
    struct Restore {
        const std::optional<std::string>& value;
        ~Restore() {
            if (value)
                setenv("XDG_STATE_HOME", value->c_str(), 1);
            else
                unsetenv("XDG_STATE_HOME");
        }
    } restore{savedState};

    AppOptions o;
    o.autoplay = true;
    o.fixedStep = true;
    o.seed = 4;
    o.seedGiven = true;
    o.dataDir = (temp / "data").string();
    o.windowWidth = 270;
    o.windowHeight = 480;
    const std::string prefs = (temp / "data" / "prefs.sqlite").string();
    const std::string record = ZevSaver::Key(CharacterEntitySaveData::TAG);

    int trade = 0;
    std::string held;
    {
        App app(o);
        ASSERT_EQ(app.Start(), 0);
        if (!SDL_GL_GetCurrentWindow()) GTEST_SKIP() << "no OpenGL context can be had here";
        app.engine().SetDrawing(false);
        int first = 0, frames = 0;
        while (frames < 60 * 240 && app.Frame()) {
            ++frames;
            if (!GameStart::InGame(app.engine())) continue;
            if (first == 0) first = UserData::GetCurrentTrade();
            if (UserData::GetCurrentTrade() > first) break;
        }
        ASSERT_GT(first, 0) << "the game was never reached";
        ASSERT_GT(UserData::GetCurrentTrade(), first) << "no trade was decided in four minutes";
        trade = UserData::GetCurrentTrade();
        held = app.engine().prefs().GetString(record, "");
        ASSERT_FALSE(held.empty());

        if (GetParam().closeWindow) {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        EXPECT_FALSE(app.Frame()) << "the loop goes on after the window asked it to stop";
        EXPECT_EQ(app.Finish(), 0);
    }

    const PrefStore store(prefs);
    ASSERT_TRUE(store.SaveFault().empty()) << store.SaveFault();
    EXPECT_FALSE(store.Locked()) << "the finished run still holds its store";
    EXPECT_EQ(store.GetInt(UserData::TRADE_COUNTER, 0), trade);
    EXPECT_EQ(store.GetString(record, ""), held);
}

INSTANTIATE_TEST_SUITE_P(Ways, AppWindowQuit,
                         ::testing::Values(QuitRow{"SdlQuit", false},
                                           QuitRow{"WindowClosed", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
