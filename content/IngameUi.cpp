#include "content/IngameUi.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/ScreenStackTemplate.h"
#include "content/ScreenStackWidgets.h"
#include "content/ToyCardWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UIVipAccess.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNodeDrag.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/RoundScreens.h"
#include "game/trading/TradeHints.h"
#include "game/trading/TradeMeter.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/trading/UIRarityHelper.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/RadiusRaycaster.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevScaleOnEnable.h"

using namespace ScreenStackWidgets;
using namespace ToyCardWidgets;

namespace {

// Layout on the 1080 x 1920 reference canvas.
constexpr float kBarHeight = 300.0f;
constexpr float kBarInset = 20.0f;  // above and below the nodes
constexpr float kCellGap = 20.0f;
constexpr int kListPadding = 24;  // at both ends when no special node is offered
const Vector2 kMeterSize(90.0f, 640.0f);
constexpr float kMeterBarHeight = 600.0f;
// Desk readouts, in world units: in from the left rail, and off the centre line for each side's
// value and, further out, its count of toys.
constexpr float kReadoutInset = 0.25f;
constexpr float kValueOffset = 0.56f;
constexpr float kCountOffset = 1.06f;
const Vector2 kReadoutSize(300.0f, 70.0f);  // desk canvas units: 100 a world unit
// The backing behind a side's value and count: its middle off the centre line, in world units,
// and its size in canvas units.
constexpr float kBackingMiddle = 0.83f;
// How far in front of the drag plane the readouts float: nearer than any toy on the desk.
constexpr float kReadoutLift = 1.0f;
const Vector2 kBackingSize(250.0f, 100.0f);
constexpr Color kReadoutBacking(1.0f, 1.0f, 1.0f, 0.6f);
// The opponent's "wants more" bubble: in from the left rail and down from the top one, under
// the opponent's buttons; it floats this far in front of the drag plane, over the toys.
const Vector2 kBubbleInset(1.45f, 0.5f);
constexpr float kBubbleLift = 0.3f;
const Vector2 kBubbleSize(250.0f, 84.0f);
constexpr Color kDeskValueInk(0.10f, 0.42f, 0.20f, 1.0f);

// The in-game canvases sit below every page of the screen stack (pages take orders from 1 up).
constexpr int kHudOrder = -20;
// Higher than the HUD's order, so the strip is drawn over the HUD where the two overlap.
constexpr int kStripOrder = -10;

// Opaque: the room under the strip (a plant stands there) must not show through it.
constexpr Color kBarColor(0.13f, 0.12f, 0.21f, 1.0f);
constexpr Color kPlayerGlow(0.35f, 0.90f, 1.00f, 0.55f);
constexpr Color kOppGlow(1.00f, 0.62f, 0.28f, 0.55f);

// The meter's bar: red at the bottom through yellow to green at the top, with round ends.
std::shared_ptr<Sprite> MeterSprite(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/TradeMeterBar", 32, 320, [] {
        const int w = 32, h = 320;
        const Color lo(0.92f, 0.30f, 0.30f, 1.0f), mid(1.0f, 0.84f, 0.28f, 1.0f),
            hi(0.34f, 0.84f, 0.42f, 1.0f);
        auto tex = std::make_shared<Texture2D>(w, h, Color::Clear());
        const float radius = w * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float cy = Mathf::Clamp(py, radius, h - radius);
                if (std::hypot(px - radius, py - cy) > radius) continue;
                const float t = py / h;
                Color c = t < 0.5f ? Color::Lerp(lo, mid, t * 2.0f)
                                   : Color::Lerp(mid, hi, (t - 0.5f) * 2.0f);
                tex->SetPixel(x, y, c);
            }
        return tex;
    });
}

// ---- the strip ----------------------------------------------------------------------------

UIInventoryList* BuildStrip(Scene& scene, DPResourcesManager* catalogue) {
    Canvas* canvas = AddOverlay(scene, "InventoryList", kStripOrder);
    SceneObject* root = canvas->gameObject();
    auto* group = root->AddComponent<CanvasGroup>();
    root->AddComponent<RadiusRaycaster>();

    RectTransform* bar = AddRect(scene, root->transform(), "Bar", Vector2(0.0f),
                                 Vector2(0.0f, kBarHeight), Vector2(0.5f, 0.0f));
    // Anchored to both bottom corners, the bar follows the canvas width. Its size is then counted
    // relative to the anchors, so the zero width below means exactly as wide as the canvas. Size
    // and position are set after the anchors because their meaning depends on them.
    bar->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f));
    bar->SetPivot(Vector2(0.5f, 0.0f));
    bar->SetSizeDelta(Vector2(0.0f, kBarHeight));
    bar->SetAnchoredPosition(Vector2(0.0f));
    // The bar's own picture takes the touches between the nodes: they scroll the strip.
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->color = kBarColor;
    auto* scroll = bar->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;

    RectTransform* viewport = AddRect(scene, bar, "Viewport", Vector2(0.0f), Vector2(0.0f));
    viewport->StretchToParent(0.0f, kBarInset, 0.0f, kBarInset);

    RectTransform* list = AddRect(scene, viewport, "List", Vector2(0.0f), Vector2(0.0f));
    // Pinned to the viewport's left edge and stretched over its height. With the pivot on the left
    // as well, the list grows to the right as nodes are added and its start stays in place.
    list->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f));
    list->SetPivot(Vector2(0.0f, 0.5f));
    list->SetSizeDelta(Vector2(0.0f));
    list->SetAnchoredPosition(Vector2(0.0f));
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = Vector2(kCellGap, 0.0f);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->padding.left = grid->padding.right = kListPadding;
    // Shares the height left over by one row equally above and below it: 300 less two insets of 20
    // gives 260, less the cell's height, halved. Padding is a whole number, so a fraction is
    // dropped.
    const int vertical = static_cast<int>((kBarHeight - 2.0f * kBarInset - kCell.y) * 0.5f);
    grid->padding.top = grid->padding.bottom = vertical;
    // Only the width is fitted, from the grid's cells, gaps and padding; the height comes from the
    // anchors. The scroll range depends on this width.
    list->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = viewport;
    scroll->content = list;

    // Beside the list, not in it: the strip keeps it at a fixed place along the list.
    auto* special = BuildToyCard<FidgetSpecialNode>(scene, viewport, "SpecialNode", true);
    RectTransform* specialRect = RectOf(special);
    specialRect->SetAnchors(Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f));
    // The pivot is on the card's right edge, so SPECIAL_NODE_OFFSET is the distance from the
    // viewport's left edge to the card's right edge, not to its centre.
    specialRect->SetPivot(Vector2(1.0f, 0.5f));
    specialRect->SetSizeDelta(kCell);
    specialRect->SetAnchoredPosition(Vector2(UIInventoryList::SPECIAL_NODE_OFFSET, 0.0f));
    // The card is outside the scrolled content, so it is handed the scroll rect directly.
    special->m_scrollRect = scroll;

    auto* strip = root->AddComponent<UIInventoryList>();
    strip->m_canvas = canvas;
    strip->m_canvasGroup = group;
    strip->m_barRectTM = bar;
    strip->m_scrollRect = scroll;
    strip->m_listHolder = list;
    strip->m_rsManager = catalogue;
    strip->m_specialObj = special;
    strip->m_specialObjRect = specialRect;
    strip->m_gridLayoutGroup = grid;
    // The link runs both ways: the strip holds the special card and the card holds the strip, so
    // this has to wait until the strip component exists.
    special->m_list = strip;
    Scene* owner = &scene;
    // A factory rather than a ready object: each call builds a new draggable card under the given
    // parent. It keeps a plain pointer to the scene, so it must not be called after the scene is
    // gone. No cards are made here, and the list starts empty.
    strip->m_fidgetNodePrefab = [owner](Transform* parent) -> FidgetNode* {
        return BuildToyCard<FidgetNodeDrag>(*owner, parent, "FidgetNode", false);
    };
    return strip;
}

// ---- the heads-up display -----------------------------------------------------------------

TradeMeter* BuildMeter(Scene& scene, Transform* hud) {
    RectTransform* rt =
        AddRect(scene, hud, "TradeMeter", Vector2(-36.0f, 120.0f), kMeterSize, Vector2(1.0f, 0.5f));
    // Makes the -36 above a gap between the meter's right edge and the screen's. With a centred
    // pivot, half of the 90 width would reach 45 to the right and stick out by 9.
    rt->SetPivot(Vector2(1.0f, 0.5f));
    auto* meter = rt->gameObject()->AddComponent<TradeMeter>();
    // The slide moves this inner holder, so the meter's own rect keeps its resting place.
    RectTransform* holder = AddRect(scene, rt, "MovHolder", Vector2(0.0f), kMeterSize);
    auto* mov = holder->gameObject()->AddComponent<ZevMovOnEnable>();
    // The offset is 170. At rest the holder's left edge is 126 in from the screen edge (36 + 90),
    // so the shifted holder starts 44 beyond it, fully out of sight.
    mov->m_offsetOut = Vector3(kMeterSize.x + 80.0f, 0.0f, 0.0f);  // in from the right edge
    mov->m_speedFactor = 0.3f;
    Image* bar = AddPicture(scene, holder, "Bar", Vector2(0.0f), Vector2(34.0f, kMeterBarHeight),
                            Color::White(), MeterSprite(scene.engine()));
    // A child of the bar, so its position is measured along the bar itself.
    Image* indicator = AddPicture(scene, bar->transform(), "Indicator", Vector2(0.0f),
                                  Vector2(84.0f, 34.0f), kInk, RoundedSprite(scene.engine()));
    // Smaller than the indicator by 14 in both directions, which leaves an ink border 7 wide all
    // round.
    AddPicture(scene, indicator->transform(), "Face", Vector2(0.0f), Vector2(70.0f, 20.0f),
               Color::White(), RoundedSprite(scene.engine()));
    meter->m_bar = RectOf(bar);
    meter->m_indicator = RectOf(indicator);
    meter->m_movHelper = mov;
    return meter;
}

MoneyCounter* BuildMoneyCounter(Scene& scene, Transform* hud, const std::string& name) {
    // A point without size: wherever it is placed becomes the centre of the pill. The holder and
    // the animated rect are nested inside it, so each can be moved or scaled without disturbing
    // the other.
    RectTransform* rt = AddRect(scene, hud, name, Vector2(0.0f), Vector2(0.0f));
    auto* counter = rt->gameObject()->AddComponent<MoneyCounter>();
    RectTransform* holder = AddRect(scene, rt, "Holder", Vector2(0.0f), Vector2(380.0f, 110.0f));
    RectTransform* anim = AddRect(scene, holder, "Anim", Vector2(0.0f), Vector2(380.0f, 110.0f));
    AddPicture(scene, anim, "Back", Vector2(0.0f), Vector2(360.0f, 104.0f),
               Color(0.08f, 0.07f, 0.13f, 0.82f), RoundedSprite(scene.engine()));
    counter->m_moneyText =
        AddText(scene, anim, "Money", "$0", Vector2(0.0f), Vector2(360.0f, 104.0f), 70.0f, kGold);
    counter->m_holder = holder;
    counter->m_animHolder = anim;
    return counter;
}

// The first trades' hint: a dark pill in the gap between the strip and the player's buttons.
TradeHints* BuildTradeHints(Scene& scene, Transform* hud) {
    RectTransform* rt = AddRect(scene, hud, "TradeHints", Vector2(0.0f, kBarHeight + 44.0f),
                                Vector2(0.0f), Vector2(0.5f, 0.0f));
    auto* hints = rt->gameObject()->AddComponent<TradeHints>();
    RectTransform* holder = AddRect(scene, rt, "Hint", Vector2(0.0f), Vector2(820.0f, 76.0f));
    AddPicture(scene, holder, "Back", Vector2(0.0f), Vector2(820.0f, 76.0f),
               Color(0.08f, 0.07f, 0.13f, 0.78f), RoundedSprite(scene.engine()));
    // Sized for the longest hint, the opponent's "They want more: ..." line.
    hints->m_hintText = AddText(scene, holder, "Text", "", Vector2(0.0f), Vector2(780.0f, 70.0f),
                                38.0f, Color::White());
    hints->m_hintHolder = holder->gameObject();
    holder->gameObject()->SetActive(false);
    return hints;
}

// ---- the desk -----------------------------------------------------------------------------

MeshRenderer* BuildGlow(Scene& scene, Transform* desk, const std::string& name, float x0, float x1,
                        float y0, float y1, float z, Color tint) {
    SceneObject* obj = scene.CreateObject(name, desk);
    obj->transform()->SetLocalPosition(Vector3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z));
    auto* r = obj->AddComponent<MeshRenderer>();
    // The absolute values let the two edges of a pair come in either order; the midpoint above
    // does not depend on the order either.
    r->mesh = std::make_shared<Mesh>(MeshBuilder::Quad(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    // Each glow gets a material of its own, so changing the tint of one half leaves the other
    // alone. Unlit and without fog, the added light keeps its tint whatever the room's lighting.
    auto material = std::make_shared<Material>(Color::White(), BlendMode::Additive);
    material->name = name;
    material->lit = false;
    material->receivesFog = false;
    material->renderQueue = 10;
    material->SetColor("_TintColor", tint);
    r->sharedMaterial = material;
    return r;
}

// A readout lying on the desk, its left edge kReadoutInset in from the rail, popping in when
// it changes.
Text* BuildDeskReadout(Scene& scene, Transform* canvas, const std::string& name, float left,
                       float y, float fontSize, Color color) {
    const Vector2 pos(left + kReadoutInset + kReadoutSize.x / 200.0f, y);
    Text* text = AddText(scene, canvas, name, "", pos * 100.0f, kReadoutSize, fontSize, color,
                         TextAnchor::MiddleLeft);
    text->gameObject()->AddComponent<ZevScaleOnEnable>();
    return text;
}

// A soft rounded card behind one side's value and count.
void BuildReadoutBacking(Scene& scene, Transform* canvas, const std::string& name, float left,
                         float y) {
    const Vector2 pos(left + kReadoutInset * 0.5f + kBackingSize.x / 200.0f, y);
    Image* back = AddPicture(scene, canvas, name, pos * 100.0f, kBackingSize, kReadoutBacking,
                             RoundedSprite(scene.engine()));
    back->raycastTarget = false;
}

// The opponent's "I want more!" bubble on the top left of its half, its tail pointing up at
// the opponent's buttons, in front of the toys the opponent lays on top of its half. Its own
// canvas: it shows while the choice stands, toys on the desk or not.
SceneObject* BuildWantMoreBubble(Scene& scene, Transform* desk, float left, float top) {
    SceneObject* canvasObj = scene.CreateObject<RectTransform>("WantMore", desk);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = RectOf(canvas);
    rt->SetSizeDelta(kBubbleSize + Vector2(0.0f, 40.0f));
    rt->SetLocalPosition(Vector3(left + kBubbleInset.x, top - kBubbleInset.y,
                                 LiveFidget::DRAG_Z - kBubbleLift - desk->position().z));
    rt->SetLocalScale(Vector3(0.01f));
    Image* tail = AddPicture(scene, rt, "Tail", Vector2(-60.0f, kBubbleSize.y * 0.5f - 4.0f),
                             Vector2(34.0f), Color::White(), RoundedSprite(scene.engine()));
    tail->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
    AddPicture(scene, rt, "Back", Vector2(0.0f), kBubbleSize, Color::White(),
               RoundedSprite(scene.engine()));
    AddText(scene, rt, "Text", "I want more!", Vector2(0.0f), kBubbleSize - Vector2(20.0f, 10.0f),
            40.0f, kInk);
    canvasObj->AddComponent<ZevScaleOnEnable>();
    canvasObj->SetActive(false);
    return canvasObj;
}

SceneObject* BuildDeskFeedback(Scene& scene, TradingDesk& desk, float surfaceZ) {
    Transform* t = desk.transform();
    if (!desk.m_glowMeshRenderer && desk.m_boxHandler) {
        // The two halves of the desk area, split at its centre line.
        const BoxEntity& box = *desk.m_boxHandler;
        const Vector3 origin = t->position();
        const float left = box.GetLeftMarker() - origin.x, right = box.GetRightMarker() - origin.x;
        const float top = box.GetTopMarker() - origin.y, bottom = box.GetBottomMarker() - origin.y;
        const float centre = desk.m_centerMarker ? desk.m_centerMarker->localPosition().y : 0.0f;
        // Lying on the desk, just over its painted halves: toys on the desk stand in the light.
        const float z = surfaceZ - 0.02f;
        desk.m_glowMeshRenderer =
            BuildGlow(scene, t, "PlayerGlow", left, right, bottom, centre, z, kPlayerGlow);
        desk.m_oppGlowMeshRenderer =
            BuildGlow(scene, t, "OppGlow", left, right, centre, top, z, kOppGlow);
    }
    SceneObject* canvasObj = scene.CreateObject<RectTransform>("DeskCounters", t);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = RectOf(canvas);
    rt->SetSizeDelta(Vector2(600.0f, 1000.0f));
    // In front of every toy on the desk, so a toy laid on a readout never hides it; scaled by
    // its nearness to the camera so it still looks painted on the desk where it was.
    const float onDesk = t->position().z + surfaceZ - 0.03f;
    const float lifted = LiveFidget::DRAG_Z - kReadoutLift;
    float nearer = 1.0f;
    if (const Camera* cam = Camera::main()) {
        const float camZ = cam->transform()->position().z;
        if (onDesk > camZ && lifted > camZ) nearer = (lifted - camZ) / (onDesk - camZ);
    }
    rt->SetLocalPosition(Vector3(0.0f, 0.0f, lifted - t->position().z));
    rt->SetLocalScale(Vector3(0.01f * nearer));
    // Each side's value and count lie by the left rail, just off the centre line on its own
    // half: away from the hands and bins, and left of the hints on the centre line.
    float left = -2.3f;
    if (desk.m_boxHandler) left = desk.m_boxHandler->GetLeftMarker() - t->position().x;
    const float centre = desk.m_centerMarker ? desk.m_centerMarker->localPosition().y : 0.0f;
    const Color countInk(kInk.r, kInk.g, kInk.b, 0.7f);
    // A light backing behind each side's pair, so they read over a toy under them.
    for (const float side : {-1.0f, 1.0f})
        BuildReadoutBacking(scene, rt, side > 0 ? "OppBacking" : "PlayerBacking", left,
                            centre + side * kBackingMiddle);
    desk.m_playMoneyText = BuildDeskReadout(scene, rt, "PlayerValue", left, centre - kValueOffset,
                                            60.0f, kDeskValueInk);
    desk.m_oppMoneyText =
        BuildDeskReadout(scene, rt, "OppValue", left, centre + kValueOffset, 60.0f, kDeskValueInk);
    desk.m_playFidgetNubmerText =
        BuildDeskReadout(scene, rt, "PlayerCount", left, centre - kCountOffset, 38.0f, countInk);
    desk.m_oppFidgetNubmerText =
        BuildDeskReadout(scene, rt, "OppCount", left, centre + kCountOffset, 38.0f, countInk);
    return canvasObj;
}

// ---- the round's screens ------------------------------------------------------------------

// The round's way to the screen stack: pages that do not exist yet are skipped.
class StackScreens : public RoundScreens {
public:
    // The stack is looked up anew on every call and never stored, so this object holds no pointer
    // that a scene change could leave dangling. Without a stack the request does nothing.
    void HideAllMenus() override {
        if (UIHandler* ui = UIHandler::I()) ui->HideAllMenus();
    }
    void OpenHome() override {
        if (UIHandler* ui = UIHandler::I()) ui->GotoMenu<UIHome>();
    }
    // Prepares the result page without opening it; OpenResult does that as a separate step.
    void SetUpResult() override {
        if (UIHandler* ui = UIHandler::I())
            if (auto* result = ui->GetMenu<UIResult2>()) result->SetUp();
    }
    void OpenVipAccess() override {
        if (UIHandler* ui = UIHandler::I()) ui->GotoMenu<UIVipAccess>();
    }
    bool OpenResult() override {
        UIHandler* ui = UIHandler::I();
        // Checked before opening, so that false tells the caller no result page came up and it has
        // to finish the round another way.
        if (!ui || !ui->GetMenu(UIHandler::MenuType(typeid(UIResult2)))) return false;
        ui->GotoMenu<UIResult2>();
        return true;
    }
    bool HaveModalNode() const override {
        const UIHandler* ui = UIHandler::I();
        return ui && ui->HaveModalNode();
    }
    // Casts a ray through the whole interface at the current mouse position. One hit on anything
    // is enough, whichever canvas it belongs to; without an event system the answer is no.
    bool IsPointerOverUIObject() const override {
        EventSystem* es = EventSystem::current();
        if (!es) return false;
        PointerEventData pointer;
        pointer.position = Input::mousePosition();
        std::vector<RaycastResult> hits;
        es->RaycastAll(pointer, hits);
        return !hits.empty();
    }
};

}  // namespace

void BuildIngameUi(Scene& scene, LevelManager& lm, float deskSurfaceZ) {
    ScreenStackTemplate::EnsureEventSystem(scene);
    lm.m_inventoryList = BuildStrip(scene, lm.m_fidgetRSManager);
    Canvas* hud = AddOverlay(scene, "IngameHud", kHudOrder);
    lm.m_tradeMeter = BuildMeter(scene, hud->transform());
    lm.m_oppMoneyCounter = BuildMoneyCounter(scene, hud->transform(), "OppMoneyCounter");
    lm.m_playerMoneyCounter = BuildMoneyCounter(scene, hud->transform(), "PlayerMoneyCounter");
    TradeHints* hints = BuildTradeHints(scene, hud->transform());
    if (lm.m_lvlEntity && lm.m_lvlEntity->m_tradingDesk) {
        TradingDesk& desk = *lm.m_lvlEntity->m_tradingDesk;
        hints->m_deskCounters = BuildDeskFeedback(scene, desk, deskSurfaceZ);
        float left = -2.3f, top = 2.6f;
        if (desk.m_boxHandler) {
            left = desk.m_boxHandler->GetLeftMarker() - desk.transform()->position().x;
            top = desk.m_boxHandler->GetTopMarker() - desk.transform()->position().y;
        }
        hints->m_wantMoreBubble = BuildWantMoreBubble(scene, desk.transform(), left, top);
    }
}

void UseScreenStack(Scene& scene) {
    ScreenStackTemplate::Build(scene);
    // Set takes over ownership of the adapter. It has no state of its own and keeps no reference
    // to this scene, so it stays usable after the scene is replaced.
    RoundScreens::Set(std::make_unique<StackScreens>());
}
