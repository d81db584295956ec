#include "content/HomePages.h"

#include <memory>
#include <string>

#include "content/ScreenStackWidgets.h"
#include "content/look/HomeIcons.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIHud.h"
#include "game/pages/UIPause.h"
#include "game/pages/UIResult.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIVipAccess.h"
#include "game/pages/UIWin.h"
#include "game/trading/MCounter.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {

// Reference-canvas layout (1080 x 1920). The home page's buttons sit in two columns along the
// screen's sides, clear of the strip along the bottom, so a toy can be dragged out of the strip
// onto the desk while the page is up. The columns hang from the middle of the screen, between
// the two rows of trade buttons: the camera keeps those rows at the same canvas height from the
// middle on every phone shape, and beside the desk on wider screens.
constexpr float kRound = 150.0f;      // home button diameter
constexpr float kColumnX = 140.0f;    // from the side
constexpr float kFirstRowY = 170.0f;  // above the middle of the screen
constexpr float kRowGap = 250.0f;
const Vector2 kTitleSize(640.0f, 140.0f);
constexpr float kTitleGap = kHomeTitleReach - 305.0f;  // under the title, kept by the framing
constexpr float kSwitch = 220.0f;                      // settings switch diameter

constexpr Color kShadow(0.0f, 0.0f, 0.0f, 0.28f);
constexpr Color kOrange(1.0f, 0.60f, 0.22f, 1.0f);
constexpr Color kPurple(0.55f, 0.38f, 0.90f, 1.0f);
constexpr Color kVipPanel(0.17f, 0.13f, 0.30f, 1.0f);
constexpr Color kTitleBack(0.13f, 0.12f, 0.21f, 0.85f);

// A round button with its icon, a soft shadow under it and, when given, a caption on a small
// pill below. Anchored at `anchor` of the parent, `pos` from there.
Button* AddRoundButton(Scene& scene, Transform* parent, const std::string& name,
                       const std::string& caption, std::shared_ptr<Sprite> icon, Vector2 anchor,
                       Vector2 pos, float size, Color color) {
    Engine& engine = scene.engine();
    RectTransform* slot = AddRect(scene, parent, name + "Slot", pos, Vector2(size), anchor);
    slot->gameObject()->AddComponent<ZevScaleOnEnable>();
    AddPicture(scene, slot, "Shadow", Vector2(0.0f, -10.0f), Vector2(size), kShadow,
               HomeIcons::Disc(engine));
    Button* button = AddButton(scene, slot, name, "", Vector2(0.0f), Vector2(size), color);
    auto* face = button->GetComponent<Image>();
    face->type = Image::Type::Simple;
    face->sprite = HomeIcons::Disc(engine);
    AddPicture(scene, button->transform(), "Icon", Vector2(0.0f), Vector2(size * 0.62f),
               Color::White(), std::move(icon));
    if (!caption.empty()) {
        // Large enough to read on the smallest phone, where the canvas draws at half size.
        const Vector2 pillSize(264.0f, 70.0f);
        Image* pill = AddPicture(scene, slot, "Caption", Vector2(0.0f, -size * 0.5f - 48.0f),
                                 pillSize, kTitleBack, RoundedSprite(engine));
        AddText(scene, pill->transform(), "Text", caption, Vector2(0.0f), pillSize, 40.0f,
                Color::White());
    }
    return button;
}

// The red slash laid over a switch's icon while the switch is off.
SceneObject* AddOffMark(Scene& scene, Button* button, float size) {
    return AddPicture(scene, button->transform(), "OffIcon", Vector2(0.0f), Vector2(size * 0.8f),
                      Color::White(), HomeIcons::OffMark(scene.engine()))
        ->gameObject();
}

// A panel in the middle that pops in when its page opens.
Image* AddPopPanel(Scene& scene, Transform* page, Vector2 size, Color color) {
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), size, color,
                            RoundedSprite(scene.engine()));
    auto* pop = panel->gameObject()->AddComponent<ZevScaleOnEnable>();
    pop->m_scaleAmp = 0.2f;
    return panel;
}

void BuildHome(Scene& scene, Transform* stack) {
    auto* home = AddPage<UIHome>(scene, stack, "UIHome");
    Transform* page = home->transform();
    Engine& engine = scene.engine();
    // The title hangs from the top, below the star counter, and pops in where it rests when the
    // page opens: a slide from above the screen would pass over the counter.
    const Vector2 titleAt(0.0f, -(kHomeTitleReach - kTitleGap - 0.5f * kTitleSize.y));
    Image* title =
        AddPicture(scene, page, "Title", titleAt, kTitleSize, kTitleBack, RoundedSprite(engine));
    RectOf(title)->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    RectOf(title)->SetAnchoredPosition(titleAt);
    title->gameObject()->AddComponent<ZevScaleOnEnable>()->m_scaleAmp = 0.2f;
    AddLabel(scene, title->transform(), "Text", "DEALWICK <color=#FFD94D>3D</color>", Vector2(0.0f),
             Vector2(620.0f, 130.0f), 88.0f, Color::White());

    const Vector2 left(0.0f, 0.5f), right(1.0f, 0.5f);
    AddRoundButton(scene, page, "SettingsButton", "SETTINGS", HomeIcons::Gear(engine), left,
                   Vector2(kColumnX, kFirstRowY), kRound, kBlue);
    Button* taptic =
        AddRoundButton(scene, page, "TapticButton", "VIBRATION", HomeIcons::Vibration(engine), left,
                       Vector2(kColumnX, kFirstRowY - kRowGap), kRound, kPurple);
    home->m_tapticOff = AddOffMark(scene, taptic, kRound);
    AddRoundButton(scene, page, "ShopButton", "SHOP", HomeIcons::Bag(engine), right,
                   Vector2(-kColumnX, kFirstRowY), kRound, kGreen);
    Button* rate = AddRoundButton(scene, page, "RateButton", "RATE US", HomeIcons::RateStar(engine),
                                  right, Vector2(-kColumnX, kFirstRowY - kRowGap), kRound, kOrange);
    ReadyGate::NeedsStoreLink(*rate->gameObject());
}

// The settings switches in a row across a panel, their labels under them, the row's middle `y`
// above the panel's. The settings page and the pause panel share them.
void AddSwitches(Scene& scene, Transform* p, UISettings& page, float y) {
    Engine& engine = scene.engine();
    // Three switches in a row: vibration, sound and, beside sound, music.
    Button* vibrate = AddRoundButton(scene, p, "VibrateButton", "", HomeIcons::Vibration(engine),
                                     Vector2(0.5f), Vector2(-260.0f, y), kSwitch, kPurple);
    page.m_vibrateOffIcon = AddOffMark(scene, vibrate, kSwitch);
    Button* sound = AddRoundButton(scene, p, "SoundButton", "", HomeIcons::Speaker(engine),
                                   Vector2(0.5f), Vector2(0.0f, y), kSwitch, kBlue);
    page.m_soundOffIcon = AddOffMark(scene, sound, kSwitch);
    Button* music = AddRoundButton(scene, p, "MusicButton", "", HomeIcons::MusicNote(engine),
                                   Vector2(0.5f), Vector2(260.0f, y), kSwitch, kOrange);
    page.m_musicOffIcon = AddOffMark(scene, music, kSwitch);
    AddText(scene, p, "VibrateLabel", "VIBRATION", Vector2(-260.0f, y - 160.0f),
            Vector2(250.0f, 70.0f), 40.0f, kInk);
    AddText(scene, p, "SoundLabel", "SOUND", Vector2(0.0f, y - 160.0f), Vector2(250.0f, 70.0f),
            40.0f, kInk);
    AddText(scene, p, "MusicLabel", "MUSIC", Vector2(260.0f, y - 160.0f), Vector2(250.0f, 70.0f),
            40.0f, kInk);
}

void BuildSettings(Scene& scene, Transform* stack) {
    auto* settings = AddPage<UISettings>(scene, stack, "UISettings");
    Transform* page = settings->transform();
    Engine& engine = scene.engine();
    // Tapping the dimmed background closes the page.
    AddDarkPanel(scene, page, true);
    Image* panel = AddPopPanel(scene, page, Vector2(860.0f, 960.0f), kPanel);
    Transform* p = panel->transform();
    AddLabel(scene, p, "Title", "SETTINGS", Vector2(0.0f, 360.0f), Vector2(760.0f, 130.0f), 80.0f,
             kInk);
    AddSwitches(scene, p, *settings, 120.0f);
    ZevText* restartLabel = nullptr;
    Button* restart = AddButton(scene, p, "PlayButton", "RESTART", Vector2(0.0f, -300.0f),
                                Vector2(560.0f, 150.0f), kGreen, &restartLabel);
    RectOf(restartLabel)->SetAnchoredPosition(Vector2(40.0f, 0.0f));
    AddPicture(scene, restart->transform(), "Icon", Vector2(-160.0f, 0.0f), Vector2(96.0f),
               Color::White(), HomeIcons::Restart(engine));
    AddText(scene, page, "Hint", "TAP OUTSIDE TO CLOSE", Vector2(0.0f, -550.0f),
            Vector2(800.0f, 70.0f), 40.0f, Color(1.0f, 1.0f, 1.0f, 0.8f));
}

void BuildVipAccess(Scene& scene, Transform* stack) {
    auto* vip = AddPage<UIVipAccess>(scene, stack, "UIVipAccess");
    Transform* page = vip->transform();
    Engine& engine = scene.engine();
    AddDarkPanel(scene, page, false);
    Image* panel = AddPopPanel(scene, page, Vector2(880.0f, 1100.0f), kVipPanel);
    Transform* p = panel->transform();
    Image* crown = AddPicture(scene, p, "Crown", Vector2(0.0f, 330.0f), Vector2(360.0f, 270.0f),
                              Color::White(), CrownSprite(engine));
    crown->gameObject()->AddComponent<ZevScaleOnEnable>()->m_delayTimer = 0.2f;
    AddLabel(scene, p, "Title", "VIP TRADER", Vector2(0.0f, 120.0f), Vector2(800.0f, 140.0f),
             100.0f, kGold);
    AddLabel(scene, p, "Message", "A VIP trader brings\nrare toys to this trade!",
             Vector2(0.0f, -40.0f), Vector2(800.0f, 160.0f), 50.0f, Color::White());
    ZevText* watchLabel = nullptr;
    Button* watch = AddButton(scene, p, "VipAdsButton", "GET VIP", Vector2(0.0f, -250.0f),
                              Vector2(600.0f, 160.0f), kGreen, &watchLabel);
    RectOf(watchLabel)->SetAnchoredPosition(Vector2(50.0f, 0.0f));
    AddPicture(scene, watch->transform(), "Icon", Vector2(-180.0f, 0.0f), Vector2(110.0f),
               Color::White(), HomeIcons::Video(engine));
    auto* wobble = watch->gameObject()->AddComponent<BuyButtonBehavior>();
    wobble->SetEnabled(false);
    vip->m_videoAdBehavior = wobble;
    ReadyGate::NeedsVideo(*watch->gameObject())->m_onRefused = wobble->Starter();
    AddButton(scene, p, "SkipVipPlayerButton", "NO, THANKS", Vector2(0.0f, -440.0f),
              Vector2(420.0f, 110.0f), kGrey);
}

// The pages nothing opens: built so the screen set is whole, plain and harmless.
void BuildResult(Scene& scene, Transform* stack) {
    auto* result = AddPage<UIResult>(scene, stack, "UIResult");
    Transform* page = result->transform();
    Engine& engine = scene.engine();
    AddDarkPanel(scene, page, false);
    Image* panel = AddPopPanel(scene, page, Vector2(880.0f, 900.0f), kPanel);
    Transform* p = panel->transform();
    result->m_titleText = AddLabel(scene, p, "Title", UIResult::TitleFor(false),
                                   Vector2(0.0f, 280.0f), Vector2(800.0f, 260.0f), 70.0f, kInk);
    auto* stars = panel->gameObject()->AddComponent<StarFillHandler>();
    Ref<Image>* bars[] = {&stars->m_starFill01, &stars->m_starFill02, &stars->m_starFill03};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at((i - 1) * 200.0f, 40.0f);
        AddPicture(scene, p, "StarBack" + std::to_string(i + 1), at, Vector2(170.0f), kGrey,
                   StarSprite(engine));
        Image* fill = AddPicture(scene, p, "StarFill" + std::to_string(i + 1), at, Vector2(170.0f),
                                 Color::White(), StarSprite(engine));
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillAmount = 0.0f;
        *bars[i] = fill;
    }
    result->m_starFill = stars;
    Text* value = AddText(scene, p, "Value", "$0", Vector2(0.0f, -150.0f), Vector2(600.0f, 110.0f),
                          80.0f, kGreen);
    auto* counter = value->gameObject()->AddComponent<MCounter>();
    counter->m_moneyText = value;
    result->m_moneyCounter = counter;
    AddButton(scene, p, "NextButton", "NEXT", Vector2(0.0f, -330.0f), Vector2(480.0f, 130.0f),
              kGreen);
}

void BuildWin(Scene& scene, Transform* stack) {
    auto* win = AddPage<UIWin>(scene, stack, "UIWin");
    Transform* page = win->transform();
    AddDarkPanel(scene, page, false);
    Image* panel = AddPopPanel(scene, page, Vector2(860.0f, 700.0f), kPanel);
    AddLabel(scene, panel->transform(), "Title", "YOU WIN!", Vector2(0.0f, 150.0f),
             Vector2(760.0f, 160.0f), 100.0f, kInk);
    AddButton(scene, panel->transform(), "NextButton", "NEXT", Vector2(0.0f, -150.0f),
              Vector2(480.0f, 140.0f), kGreen);
}

void BuildHud(Scene& scene, Transform* stack) {
    auto* hud = AddPage<UIHud>(scene, stack, "UIHud");
    Transform* page = hud->transform();
    Button* info =
        AddButton(scene, page, "InfoButton", "i", Vector2(90.0f, -250.0f), Vector2(110.0f), kBlue);
    RectOf(info)->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    RectOf(info)->SetAnchoredPosition(Vector2(90.0f, -250.0f));
}

// The back key's pause panel mid-trade. Its switches are the settings page's own row and answer
// through it, so a switch added to that row (music) comes to both.
void BuildPause(Scene& scene, Transform* stack) {
    auto* pause = AddPage<UIPause>(scene, stack, "UIPause");
    Transform* page = pause->transform();
    // Tapping the dimmed background resumes.
    AddDarkPanel(scene, page, true);
    Image* panel = AddPopPanel(scene, page, Vector2(860.0f, 1100.0f), kPanel);
    Transform* p = panel->transform();
    AddLabel(scene, p, "Title", "PAUSED", Vector2(0.0f, 420.0f), Vector2(760.0f, 130.0f), 84.0f,
             kInk);
    AddSwitches(scene, p, *pause, 200.0f);
    AddButton(scene, p, "ResumeButton", "RESUME", Vector2(0.0f, -170.0f), Vector2(560.0f, 150.0f),
              kGreen);
    AddButton(scene, p, "HomeButton", "HOME", Vector2(0.0f, -360.0f), Vector2(420.0f, 120.0f),
              kBlue);
    AddText(scene, p, "HomeNote", "Home cancels this trade", Vector2(0.0f, -470.0f),
            Vector2(760.0f, 60.0f), 38.0f, kInk);
}

}  // namespace

void BuildHomePages(Scene& scene, Transform* stack) {
    BuildHome(scene, stack);
    BuildSettings(scene, stack);
    BuildVipAccess(scene, stack);
    BuildResult(scene, stack);
    BuildWin(scene, stack);
    BuildHud(scene, stack);
    BuildPause(scene, stack);
}
