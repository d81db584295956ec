/*
 * Builds the popup and game screens in code as one object tree instead of loading a layout. Build
 * makes the root that carries UIHandler and PauseKey, then passes its transform down a chain of
 * builder functions, each adding its pages beneath it. Each popup builder stores in its page the
 * labels, bars and button rects that page needs to reach later. The handler's shared instance
 * guards against a second stack. The floating text popups are apart from this: they get a
 * world-space canvas of their own, made on request. Register publishes Build as a resource, so the
 * stack can be made by path.
 */
#include "content/ScreenStackTemplate.h"

#include <memory>
#include <string>

#include "content/HomePages.h"
#include "content/LeaderboardPage.h"
#include "content/ResultPage.h"
#include "content/ScreenStackWidgets.h"
#include "content/ShopPages.h"
#include "content/StarBar.h"
#include "content/Toast.h"
#include "content/UnlockPage.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/pages/PauseKey.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UITextPopupMenu.h"
#include "game/ui/UIVideoTUTMenu.h"
#include "game/ui/UIZevMessageBox.h"
#include "game/ui/UIZevRateMenu.h"
#include "game/ui/UIZevRatePopup.h"
#include "game/ui/ZevText.h"
#include "game/ui/ZevTextPopup.h"
#include "game/ui/ZevTextPopupHandler.h"

using namespace ScreenStackWidgets;

namespace {

// Reference-canvas layout of the popups: a centred panel over a dimmed screen.
constexpr Vector2 kPanelSize(920.0f, 1000.0f);

// Title and message start empty because the page holds pointers to both labels and the text comes
// later. The two lower buttons share a row: centred at -210 and 210 and 380 wide, they span -400
// to -20 and 20 to 400, which leaves a gap of 40 and a margin of 60 inside the 920-wide panel.
// Change a width and its centre together.
void BuildMessageBox(Scene& scene, Transform* stack) {
    auto* box = AddPage<UIZevMessageBox>(scene, stack, "UIZevMessageBox");
    Transform* page = box->transform();
    AddDarkPanel(scene, page, true);
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), kPanelSize, kPanel,
                            RoundedSprite(scene.engine()));
    Transform* p = panel->transform();
    box->m_titleText = AddLabel(scene, p, "Title", "", Vector2(0.0f, 380.0f),
                                Vector2(820.0f, 140.0f), 68.0f, kInk);
    box->m_messageText = AddLabel(scene, p, "Message", "", Vector2(0.0f, 110.0f),
                                  Vector2(820.0f, 380.0f), 46.0f, kInk);
    // The first button's caption is fixed here; the lower two take theirs from the localizer.
    Button* primary = AddButton(scene, p, "PrimaryButton", "OK", Vector2(0.0f, -180.0f),
                                Vector2(600.0f, 150.0f), kGreen);
    // AddButton fills these through its last argument, so they may be stored in the box only after
    // both calls below.
    ZevText* secondaryLabel = nullptr;
    ZevText* tertiaryLabel = nullptr;
    Button* secondary = AddButton(scene, p, "SecondaryButton", "", Vector2(-210.0f, -370.0f),
                                  Vector2(380.0f, 130.0f), kBlue, &secondaryLabel);
    Button* tertiary = AddButton(scene, p, "TertiaryButton", "", Vector2(210.0f, -370.0f),
                                 Vector2(380.0f, 130.0f), kGrey, &tertiaryLabel);
    // The page keeps the rects, not the Button components. The casts are unchecked, so they rely
    // on AddButton making its objects with a RectTransform.
    box->m_primaryButton = static_cast<RectTransform*>(primary->transform());
    box->m_secondaryButton = static_cast<RectTransform*>(secondary->transform());
    box->m_tertiaryButton = static_cast<RectTransform*>(tertiary->transform());
    box->m_secondaryText = secondaryLabel;
    box->m_tertiaryText = tertiaryLabel;
}

void BuildTextPopup(Scene& scene, Transform* stack) {
    auto* popup = AddPage<UITextPopupMenu>(scene, stack, "UITextPopupMenu");
    Transform* page = popup->transform();
    AddDarkPanel(scene, page, false);
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), Vector2(920.0f, 820.0f),
                            kPanel, RoundedSprite(scene.engine()));
    Transform* p = panel->transform();
    popup->m_bar = AddImage(scene, p, "Bar", Vector2(0.0f, 330.0f), Vector2(760.0f, 16.0f), kBlue,
                            RoundedSprite(scene.engine()));
    popup->m_popupText = AddLabel(scene, p, "PopupText", "", Vector2(0.0f, 110.0f),
                                  Vector2(820.0f, 360.0f), 54.0f, kInk);
    // The crown has the same centre as the text and lies within its box: it covers y -25 to 245,
    // the text box -70 to 290. Shown together they would overlap, so the page gets the crown as an
    // object it can switch on and off by itself.
    Image* crown = AddImage(scene, p, "CrownRule", Vector2(0.0f, 110.0f), Vector2(360.0f, 270.0f),
                            Color::White(), CrownSprite(scene.engine()));
    // A picture only: touches on it are not meant to stop here.
    crown->raycastTarget = false;
    popup->m_crownRule = crown->gameObject();
    ZevText* buttonLabel = nullptr;
    AddButton(scene, p, "GotItButton", "OK", Vector2(0.0f, -270.0f), Vector2(560.0f, 150.0f),
              kGreen, &buttonLabel);
    popup->m_buttonText = buttonLabel;
}

// The screen area ends at y -340 (110 less half of 900) and the button starts at -445, so the two
// stay 105 units apart. Making the screen taller uses up that gap first.
void BuildVideoTutorial(Scene& scene, Transform* stack) {
    auto* tut = AddPage<UIVideoTUTMenu>(scene, stack, "UIVideoTUTMenu");
    Transform* page = tut->transform();
    AddDarkPanel(scene, page, false);
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), Vector2(920.0f, 1320.0f),
                            kPanel, RoundedSprite(scene.engine()));
    Transform* p = panel->transform();
    // Where the tutorial video plays; the player component goes here with cross-promotion.
    Image* screen =
        AddImage(scene, p, "VideoScreen", Vector2(0.0f, 110.0f), Vector2(800.0f, 900.0f), kInk);
    screen->raycastTarget = false;
    AddButton(scene, p, "GotItButton", "GOT IT", Vector2(0.0f, -520.0f), Vector2(560.0f, 150.0f),
              kGreen);
}

// The rating screens: nothing opens them yet; they work when a caller enables them.
void BuildRatePopup(Scene& scene, Transform* stack) {
    auto* popup = AddPage<UIZevRatePopup>(scene, stack, "UIZevRatePopup");
    Transform* page = popup->transform();
    AddDarkPanel(scene, page, false);
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), Vector2(920.0f, 900.0f),
                            kPanel, RoundedSprite(scene.engine()));
    Transform* p = panel->transform();
    AddLabel(scene, p, "Title", "ENJOYING THE GAME?", Vector2(0.0f, 300.0f),
             Vector2(820.0f, 140.0f), 64.0f, kInk);
    popup->m_rateBar = AddImage(scene, p, "RateBar", Vector2(0.0f, 160.0f), Vector2(600.0f, 110.0f),
                                Color(1.0f, 0.78f, 0.15f, 1.0f), RoundedSprite(scene.engine()))
                           ->gameObject();
    // The gate goes on the button's own object, so only this button depends on a store link; the
    // two below it do not.
    ReadyGate::NeedsStoreLink(*AddButton(scene, p, "RateButton", "RATE US", Vector2(0.0f, -40.0f),
                                         Vector2(560.0f, 150.0f), kGreen)
                                   ->gameObject());
    // Object name and caption differ here: the object YesButton reads LATER. Search by object
    // name, not by the words on screen.
    AddButton(scene, p, "YesButton", "LATER", Vector2(-150.0f, -250.0f), Vector2(260.0f, 120.0f),
              kBlue);
    AddButton(scene, p, "ExitButton", "NO, THANKS", Vector2(150.0f, -250.0f),
              Vector2(260.0f, 120.0f), kGrey);
}

void BuildRateMenu(Scene& scene, Transform* stack) {
    auto* menu = AddPage<UIZevRateMenu>(scene, stack, "UIZevRateMenu");
    Transform* page = menu->transform();
    AddDarkPanel(scene, page, true);
    Image* panel = AddImage(scene, page, "Panel", Vector2(0.0f, 40.0f), Vector2(920.0f, 760.0f),
                            kPanel, RoundedSprite(scene.engine()));
    Transform* p = panel->transform();
    AddLabel(scene, p, "Title", "RATE DEALWICK 3D", Vector2(0.0f, 230.0f), Vector2(820.0f, 140.0f),
             64.0f, kInk);
    ReadyGate::NeedsStoreLink(
        *AddButton(scene, p, "RateButton", "RATE", Vector2(0.0f), Vector2(560.0f, 150.0f), kGreen)
             ->gameObject());
    AddButton(scene, p, "BackButton", "BACK", Vector2(0.0f, -220.0f), Vector2(400.0f, 130.0f),
              kGrey);
}

// The game's own pages, each a direct child of the stack built with AddPage<T>.
void BuildGamePages(Scene& scene, Transform* stack) {
    BuildRatePopup(scene, stack);
    BuildRateMenu(scene, stack);
    BuildHomePages(scene, stack);
    BuildResultPage(scene, stack);
    BuildLeaderboardPage(scene, stack);
    BuildShopPages(scene, stack);
    BuildUnlockPage(scene, stack);
}

}  // namespace

namespace ScreenStackTemplate {

// Does nothing if either an event system or the raycast handler already exists, so repeated calls
// add no second input object.
void EnsureEventSystem(Scene& scene) {
    if (EventSystem::current() || RadiusRaycastHandler::I()) return;
    SceneObject* es = scene.CreateObject("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<RadiusRaycastHandler>();
    // The object must survive scene changes, because the check above relies on finding it again in
    // later scenes.
    scene.engine().scenes().DontDestroyOnLoad(es);
}

// Answers the root of the one stack. If a handler already exists its object comes back at once:
// nothing is built and morePages is not run, so extra pages must come with the first call.
SceneObject* Build(Scene& scene, const PageBuilder& morePages) {
    Engine& engine = scene.engine();
    if (UIHandler* existing = UIHandler::I()) return existing->gameObject();
    // Held in a local, so the batch spans all the creation below and ends when the function
    // returns.
    CreationBatch batch(engine);
    EnsureEventSystem(scene);
    SceneObject* root = scene.CreateObject("UIHandler");
    root->AddComponent<UIHandler>();
    root->AddComponent<PauseKey>();
    Transform* stack = root->transform();
    BuildMessageBox(scene, stack);
    BuildTextPopup(scene, stack);
    BuildVideoTutorial(scene, stack);
    BuildGamePages(scene, stack);
    BuildStarBar(scene, stack);
    BuildToast(scene);
    // Runs last, so the extra builder finds the standard pages already under the stack. An empty
    // builder is skipped.
    if (morePages) morePages(scene, stack);
    return root;
}

// Makes a fixed pool of count popups; zero gives a canvas and handler with no slots. Unlike Build
// it has no check for an earlier call, so each call makes another root. At the scale of 0.01 a
// slot of 400 by 100 units measures 4 by 1 in the world.
SceneObject* BuildTextPopups(Scene& scene, int count) {
    CreationBatch batch(scene.engine());
    // Created with a RectTransform from the start, which the cast of its transform below depends
    // on.
    SceneObject* root = scene.CreateObject<RectTransform>("TextPopups");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = static_cast<RectTransform*>(root->transform());
    rt->SetSizeDelta(Vector2(1000.0f));
    rt->SetLocalScale(Vector3(0.01f));  // 100 canvas units per world unit
    auto* handler = root->AddComponent<ZevTextPopupHandler>();
    for (int i = 0; i < count; ++i) {
        RectTransform* slot = AddRect(scene, rt, "TextPopup" + std::to_string(i), Vector2(0.0f),
                                      Vector2(400.0f, 100.0f));
        auto* popup = slot->gameObject()->AddComponent<ZevTextPopup>();
        // White on a dark pill: it reads over the light desk halves and any toy.
        Image* pill = AddPicture(scene, slot, "Backing", Vector2(0.0f), Vector2(400.0f, 80.0f),
                                 kInk, RoundedSprite(scene.engine()));
        pill->raycastTarget = false;
        popup->m_backing = pill;
        RectTransform* labelRt =
            AddRect(scene, slot, "Text", Vector2(0.0f), Vector2(400.0f, 100.0f));
        auto* label = labelRt->gameObject()->AddComponent<RichText>();
        label->fontSize = 32.0f;
        // Text stays on one line, to suit a pill only 80 units high; a long string runs past the
        // 400-unit box instead of breaking.
        label->wrap = false;
        popup->m_text = label;
        // Slots enter the handler's list in index order, so entry i is the object named TextPopup
        // followed by i.
        handler->m_texts.emplace_back(popup);
    }
    return root;
}

// Only stores the builder; no object is made until someone calls it. Calling it again while a
// stack exists answers that same root, not a fresh copy as with an ordinary template.
void Register(Engine& engine) {
    engine.resources().Register<Builder>(
        kResourcePath, std::make_shared<Builder>([](Scene& s) { return Build(s); }));
}

}  // namespace ScreenStackTemplate
