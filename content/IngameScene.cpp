#include "content/IngameScene.h"

#include <algorithm>
#include <string>

#include "content/CatalogueBuilder.h"
#include "content/DeskModels.h"
#include "content/HomePages.h"
#include "content/IngameUi.h"
#include "content/ScreenStackTemplate.h"
#include "content/look/Backgrounds.h"
#include "content/look/DeskSurface.h"
#include "content/look/EffectPresets.h"
#include "content/look/EmoteSprites.h"
#include "content/look/ToyIconMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGraphic.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterAnim.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FinishBin.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelBackground.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/TradeHints.h"
#include "game/trading/TradeMeter.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/ZevTextPopup.h"
#include "game/ui/ZevTextPopupHandler.h"

// The layout: the camera looks along +z down onto the desk, whose surface faces the camera just
// behind the drag plane z = -6.15; gravity pulls along +z, so a released toy drops onto it. The
// player sits at the bottom of the screen, the opponent across the desk at the top (its objects
// are turned half round, so "its" -y points up the screen); the desk's centre line is world
// y = 0. At the in-game view the drag plane shows about +-3.2 units across and +-5.7 up and down.
namespace {

constexpr float Z = LiveFidget::DRAG_Z;
// The desk surface lies this far behind the drag plane: every toy fits between.
constexpr float kDeskSurface = 0.45f;
using Button = CharacterEntity::Button;
// The player's row of buttons is centred here beside the desk (the opponent's mirrored through
// the centre), its buttons this far apart, each with its ring this wide. The rims stand nearer the
// camera than the caps, so in perspective they draw farther out than they reach: the rows keep
// far enough out that no cap or ring ever shows under a rim.
const Vector2 kButtonRow(1.9f, 3.9f);
constexpr float kButtonGap = 0.8f;
constexpr float kRingRadius = 0.45f;
// The desk's rims' outer edges, across and along.
constexpr float kRimX = 2.8f;

const Color kWood = Color::FromBytes(176, 122, 78);
const Color kWoodDark = Color::FromBytes(128, 84, 52);
const Color kSkin = Color::FromBytes(242, 196, 160);

std::shared_ptr<Mesh> SharedMesh(Mesh m) {
    return std::make_shared<Mesh>(std::move(m));
}

// A static solid block seen by the toys (and by touches), with its look.
SceneObject* Block(Scene& scene, const std::string& name, Transform* parent, Vector3 localPos,
                   Vector3 size, Color colour, const char* tag = "Block") {
    SceneObject* o =
        DeskModels::Part(scene, name, parent, SharedMesh(MeshBuilder::Box(size)), colour, localPos);
    o->AddComponent<BoxCollider>()->size = size;
    o->SetTag(tag);
    return o;
}

SceneObject* Make(Scene& scene, const std::string& name, Transform* parent,
                  Vector3 localPos = Vector3(0.0f)) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(localPos);
    return o;
}

Transform* Marker(Scene& scene, const std::string& name, Transform* parent, Vector3 localPos) {
    return Make(scene, name, parent, localPos)->transform();
}

// A box whose edges lie at the given world distances from its origin.
BoxEntity* MakeBox(Scene& scene, const std::string& name, Transform* parent, Vector3 origin,
                   float halfW, float up, float down) {
    SceneObject* o = Make(scene, name, parent, origin);
    auto* box = o->AddComponent<BoxEntity>();
    box->m_topMarker = Marker(scene, "Top", o->transform(), Vector3(0.0f, up, 0.0f));
    box->m_bottomMarker = Marker(scene, "Bottom", o->transform(), Vector3(0.0f, -down, 0.0f));
    box->m_leftMarker = Marker(scene, "Left", o->transform(), Vector3(-halfW, 0.0f, 0.0f));
    box->m_rightMarker = Marker(scene, "Right", o->transform(), Vector3(halfW, 0.0f, 0.0f));
    box->m_centerMarker =
        Marker(scene, "Center", o->transform(), Vector3(0.0f, (up - down) * 0.5f, 0.0f));
    return box;
}

// A trader's half of the desk: a felt mat in its colour where it lies on the desk.
BoxEntity* MakeHalf(Scene& scene, const std::string& name, Transform* desk, Vector3 origin,
                    float halfW, float up, float down, Color tint) {
    BoxEntity* box = MakeBox(scene, name, desk, origin, halfW, up, down);
    const float top = std::min(up, 2.7f - origin.y), bottom = std::min(down, 2.7f + origin.y);
    const Vector2 size(2.0f * halfW, top + bottom);
    SceneObject* mat = DeskModels::Part(scene, "Tint", box->transform(),
                                        SharedMesh(MeshBuilder::Quad(size.x, size.y)), tint,
                                        Vector3(0.0f, (top - bottom) * 0.5f, kDeskSurface - 0.01f));
    mat->GetComponent<MeshRenderer>()->sharedMaterial =
        DeskSurface::HalfMaterial(scene.engine(), size, tint);
    return box;
}

CombineEffect* MakeEffect(Scene& scene, const std::string& name, Transform* parent,
                          float duration) {
    SceneObject* o = Make(scene, name, parent);
    auto* e = o->AddComponent<CombineEffect>();
    e->m_duration = duration;
    o->SetActive(false);
    return e;
}

// An emote: the emoji face and its bits over the trader, played each time its effect starts.
CombineEffect* MakeEmote(Scene& scene, const std::string& name, Transform* parent,
                         EmoteSprites& sprites) {
    CombineEffect* e = MakeEffect(scene, name, parent, EmoteSprites::DURATION);
    sprites.AddTo(*e->gameObject(), EmoteSprites::FromName(name));
    return e;
}

// A bar of a button's mark, laid on the cap's top. The mark is drawn as the camera sees it (x to
// the right, y up the screen); both button markers turn the cap's top toward the camera but
// mirror one axis (the player's x, the opponent's y), so the bar is mirrored back to read upright.
void MarkBar(Scene& scene, Transform* holder, bool player, Vector2 centre, float length,
             float angle) {
    constexpr float kTop = 0.125f + 0.012f;
    const Vector2 at = player ? Vector2(-centre.x, centre.y) : Vector2(centre.x, -centre.y);
    DeskModels::Part(scene, "Mark", holder,
                     SharedMesh(MeshBuilder::Box(Vector3(length, 0.075f, 0.02f))), Color::White(),
                     Vector3(at, kTop), Vector3(0.0f, 0.0f, -angle));
}

// The button's mark: a tick on accept, a plus on ask-for-more, a cross on cancel.
void MakeMark(Scene& scene, Transform* holder, bool player, Button type) {
    if (type == Button::V) {
        MarkBar(scene, holder, player, Vector2(-0.1f, -0.06f), 0.19f, -45.0f);
        MarkBar(scene, holder, player, Vector2(0.05f, 0.01f), 0.36f, 50.0f);
    } else {
        const float tilt = type == Button::X ? 45.0f : 0.0f;
        MarkBar(scene, holder, player, Vector2(0.0f), 0.38f, tilt);
        MarkBar(scene, holder, player, Vector2(0.0f), 0.38f, tilt + 90.0f);
    }
}

ButtonHandler* MakeButtons(Scene& scene, const std::string& name, Transform* parent, bool player) {
    SceneObject* o = Make(scene, name, parent);
    auto* handler = o->AddComponent<ButtonHandler>();
    const std::shared_ptr<Mesh> capMesh = SharedMesh(MeshBuilder::Cylinder(0.3f, 0.25f));
    const std::shared_ptr<Mesh> ringMesh =
        SharedMesh(MeshBuilder::Torus(kRingRadius - 0.05f, 0.05f));
    // Left to right from the player's seat: accept, ask for more, cancel. The player's marker is
    // turned half round about y, so its local x runs right to left on the screen.
    const std::pair<Button, float> layout[] = {
        {Button::V, kButtonGap}, {Button::PLUS, 0.0f}, {Button::X, -kButtonGap}};
    for (auto [type, x] : layout) {
        const char* label = type == Button::V   ? "ButtonV"
                            : type == Button::X ? "ButtonX"
                                                : "ButtonPlus";
        SceneObject* b = Make(scene, label, o->transform(), Vector3(x, 0.0f, 0.0f));
        auto* button = b->AddComponent<ButtonEntity>();
        button->m_buttonType = type;
        button->m_holder = Marker(scene, "Holder", b->transform(), Vector3(0.0f));
        // No collider of its own: a touch reaches a button only through the player's hit test,
        // so the checks (something offered, not the selected one) always apply.
        const Color colour = type == Button::V   ? Color::FromBytes(80, 200, 90)
                             : type == Button::X ? Color::FromBytes(225, 70, 60)
                                                 : Color::FromBytes(240, 190, 50);
        button->m_capColour = colour;
        button->m_cap = DeskModels::Part(scene, "Cap", button->m_holder, capMesh, colour,
                                         Vector3(0.0f), Vector3(90.0f, 0.0f, 0.0f))
                            ->GetComponent<MeshRenderer>();
        MakeMark(scene, button->m_holder, player, type);
        // The ring stays at the resting height, so it rims the pushed-in cap.
        SceneObject* ring =
            DeskModels::Part(scene, "Ring", b->transform(), ringMesh, button->LitColour(),
                             Vector3(0.0f, 0.0f, 0.1f), Vector3(90.0f, 0.0f, 0.0f));
        ring->SetActive(false);
        button->m_ring = ring->transform();
        handler->m_buttons.emplace_back(button);
    }
    return handler;
}

EmojiHandler* MakeEmotes(Scene& scene, Transform* parent, EmoteSprites& sprites) {
    SceneObject* o = Make(scene, "Emotes", parent);
    auto* h = o->AddComponent<EmojiHandler>();
    Ref<CombineEffect>* slots[] = {
        &h->m_angryEffect,     &h->m_coolEffect,      &h->m_cryEffect,     &h->m_happyEffect,
        &h->m_kissEffect,      &h->m_laughCryEffect,  &h->m_likeEffect,    &h->m_nervousEffect,
        &h->m_quietEasyEffect, &h->m_tearyEyesEffect, &h->m_thinkingEffect};
    const char* names[] = {"Angry", "Cool",    "Cry",       "Happy",     "Kiss",    "LaughCry",
                           "Like",  "Nervous", "QuietEasy", "TearyEyes", "Thinking"};
    for (size_t i = 0; i < std::size(slots); ++i)
        *slots[i] = MakeEmote(scene, names[i], o->transform(), sprites);
    return h;
}

FinishBin* MakeBin(Scene& scene, const std::string& name, Vector3 pos, bool player) {
    SceneObject* o = Make(scene, name, nullptr, pos);
    auto* bin = o->AddComponent<FinishBin>();
    Transform* holder = Marker(scene, "Holder", o->transform(), Vector3(0.0f));
    bin->m_holder = holder;
    bin->m_centerMarker =
        Marker(scene, "Center", holder, Vector3(0.0f, player ? 0.2f : -0.2f, 0.0f));
    // The money plate stands beside the tray on the desk's middle side, level with the tray's
    // outer half: there it clears the tray, the desk and the button row above it on every
    // screen shape. The opponent's bin mirrors the height by its set-up.
    bin->m_moneyCountMarker =
        Marker(scene, "MoneyCount", holder, Vector3(player ? 2.65f : -2.65f, -0.45f, 0.0f));
    // A tray the toys drop into: a floor behind the drag plane and low walls round the spread
    // of drop points, so a settling toy stays in.
    const Color tray = player ? Color::FromBytes(90, 140, 220) : Color::FromBytes(220, 110, 90);
    // The toys are laid out inside the walls' inner faces (x +-0.95, y +-0.85), a little in.
    bin->m_traySize = Vector2(1.8f, 1.6f);
    Block(scene, "Floor", holder, Vector3(0.0f, 0.0f, 0.6f), Vector3(2.1f, 1.9f, 0.2f), tray,
          "Untagged");
    for (float sx : {-1.0f, 1.0f})
        Block(scene, "WallX", holder, Vector3(1.0f * sx, 0.0f, 0.15f), Vector3(0.1f, 1.9f, 0.7f),
              tray, "Untagged");
    for (float sy : {-1.0f, 1.0f})
        Block(scene, "WallY", holder, Vector3(0.0f, 0.9f * sy, 0.15f), Vector3(2.1f, 0.1f, 0.7f),
              tray, "Untagged");
    // The character stands on the outer side, turned to walk in with the bin.
    SceneObject* chars =
        Make(scene, "Character", holder, Vector3(player ? -1.45f : 1.45f, 0.0f, 0.5f));
    chars->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, player ? 90.0f : -90.0f));
    bin->m_innerReach = 1.1f;  // the tray's inner wall
    auto* anim = chars->AddComponent<CharacterAnimHandler>();
    const Color shirts[2][2] = {{Color::FromBytes(60, 110, 200), Color::FromBytes(240, 150, 40)},
                                {Color::FromBytes(200, 60, 70), Color::FromBytes(70, 170, 90)}};
    for (int i = 0; i < 2; ++i) {
        SceneObject* c = Make(scene, "Figure" + std::to_string(i), chars->transform());
        auto* figure = c->AddComponent<CharacterAnim>();
        figure->m_isPlayer = player;
        figure->m_animator = DeskModels::BuildCharacter(scene, c, shirts[player ? 0 : 1][i], kSkin);
    }
    bin->m_animHandler = anim;
    return bin;
}

CharacterEntity* MakeTrader(Scene& scene, bool player, Transform* desk, EmoteSprites& sprites) {
    const float side = player ? -1.0f : 1.0f;
    SceneObject* o = Make(scene, player ? "Player" : "Opponent", nullptr, Vector3(0.0f, 0.0f, Z));
    // The opponent sits across the desk: its emotes (placed by its set-up at local y -3) show
    // on its own side.
    if (!player) o->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f));
    auto* c = o->AddComponent<CharacterEntity>();
    c->m_isPlayer = player;
    // The halves stay unturned (their markers are read in world x and y). The opponent's toys
    // appear at the far end of its half, beyond the desk, and travel to the middle.
    c->m_desk = player ? MakeHalf(scene, "PlayerDeskHalf", desk, Vector3(0.0f, -1.5f, 0.0f), 2.3f,
                                  1.5f, 1.2f, Color(0.55f, 0.75f, 1.0f, 1.0f))
                       : MakeHalf(scene, "OppDeskHalf", desk, Vector3(0.0f, 3.4f, 0.0f), 2.3f, 0.7f,
                                  3.4f, Color(1.0f, 0.7f, 0.6f, 1.0f));
    c->m_fidgetHolder = Make(scene, player ? "PlayerToys" : "OpponentToys", nullptr)->transform();
    c->m_buttonHandler = MakeButtons(scene, "Buttons", o->transform(), player);
    // The hand reaches in from its trader's edge of the screen; it rests hidden 2.5 below.
    SceneObject* hand = Make(scene, player ? "PlayerHand" : "OppHand", nullptr,
                             Vector3(0.0f, side * 4.2f, Z - 0.4f));
    if (!player) hand->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f));
    auto* hh = hand->AddComponent<HandHandler>();
    hh->m_holder = Marker(scene, "Holder", hand->transform(), Vector3(0.0f));
    hh->m_animator = DeskModels::BuildHand(scene, hh->m_holder, kSkin);
    c->m_handHandler = hh;
    c->m_emojiHandler = MakeEmotes(scene, o->transform(), sprites);
    // The bin stands where its tray comes to rest beside the buttons, so effects played at the
    // bin show at the tray.
    c->m_finishBin = MakeBin(scene, player ? "PlayerBin" : "OpponentBin",
                             Vector3(player ? -1.9f : 1.9f, player ? -4.35f : 4.35f, Z), player);
    c->m_finishBin->m_desk = c->m_desk;
    c->m_newUnlockEffect = MakeEffect(scene, "NewUnlock", o->transform(), 30.0f);
    c->m_newUnlockEffect->m_duration =
        EffectPresets::NewUnlock(*c->m_newUnlockEffect->gameObject());
    c->m_newUnlockDropEffect = MakeEffect(scene, "NewUnlockDrop", o->transform(), 1.0f);
    c->m_newUnlockDropEffect->m_duration =
        EffectPresets::NewUnlockDrop(*c->m_newUnlockDropEffect->gameObject());
    return c;
}

PBCameraView::CameraView View(const char* name, Vector3 pos, Vector3 angle, float speed = 1.0f) {
    PBCameraView::CameraView v;
    v.Name = name;
    v.LocalPos = pos;
    v.LocalAngle = angle;
    v.SpeedFactor = speed;
    return v;
}

}  // namespace

void IngameScene::Build(Scene& scene) {
    Engine& engine = scene.engine();
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine);
    // Each icon is made the first time a card shows it and kept on its template, so the first
    // frame pays only for the cards it shows.
    if (catalogue) ToyIconMaker::Install(engine);
    // The emote pictures are painted by the first build and shared by every later one.
    EmoteSprites& sprites = engine.Service<EmoteSprites>();
    // The game manager runs the scene's rewarded videos and counts the catalogue's locked toys
    // as it is created.
    {
        CreationBatch batch(engine);
        SceneObject* gm = Make(scene, "GameManager", nullptr);
        gm->AddComponent<PBGameManager>()->m_rsManager = catalogue;
    }
    // Toys put on this desk get a body and a model of their own.
    if (catalogue) catalogue->m_toyFactory = &DeskModels::MakeDeskToy;
    // The desk's sounds play through the process's sound player; the first game scene makes it.
    if (!Zev::ZevAudioManager::instance()) {
        SceneObject* audio = Make(scene, "AudioManager", nullptr);
        audio->AddComponent<Zev::ZevAudioManager>();
        engine.scenes().DontDestroyOnLoad(audio);
    }

    SceneObject* camObj = Make(scene, "Main Camera", nullptr, Vector3(0.0f, 0.5f, -17.0f));
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    SceneObject* rig = Make(scene, "CameraView", nullptr);
    auto* view = rig->AddComponent<PBCameraView>();
    view->m_camera = camObj->transform();
    // The views as they look on a 9:16 phone; the in-game and collect views are fitted to every
    // other screen shape (the others follow them). While trading, the desk and both rows of
    // buttons show, the buttons above the strip and the desk left of the meter; at the closing,
    // both bins with their characters, slid in beside the button rows.
    const float ringEdge = kButtonRow.x + kButtonGap + kRingRadius;
    view->m_playStage.depth = Z;
    view->m_playStage.min = Vector2(-ringEdge, -kButtonRow.y - kRingRadius);
    view->m_playStage.max = Vector2(ringEdge, kButtonRow.y + kRingRadius);
    view->m_playStage.besideMeter = kRimX;
    view->m_playStage.aboveStrip = true;
    view->m_closingStage.depth = Z;
    // The bins' trays (beside the button rows) reach 5.7 up and down; the extra room keeps the
    // opponent's character clear of the counters along the top of the screen.
    view->m_closingStage.min = Vector2(-3.9f, -5.8f);
    view->m_closingStage.max = Vector2(3.9f, 5.8f);
    view->m_homeView = View("Home", Vector3(0.0f, 0.5f, -18.5f), Vector3(0.0f));
    view->m_homeVipView = View("HomeVip", Vector3(0.0f, 0.9f, -19.5f), Vector3(0.0f), 0.75f);
    view->m_ingameView = View("Ingame", Vector3(0.0f, 0.0f, -17.8f), Vector3(0.0f));
    view->m_getObjView = View("GetObj", Vector3(0.0f, 0.0f, -18.4f), Vector3(0.0f));
    view->m_winView = View("Win", Vector3(0.0f, 0.3f, -19.3f), Vector3(0.0f), 0.8f);

    SceneObject* lightObj = Make(scene, "Light", nullptr, Vector3(0.0f, 0.0f, -20.0f));
    lightObj->transform()->SetLocalEulerAngles(Vector3(35.0f, -20.0f, 0.0f));
    lightObj->AddComponent<Light>();

    SceneObject* deskObj = Make(scene, "TradingDesk", nullptr, Vector3(0.0f, 0.0f, Z));
    auto* desk = deskObj->AddComponent<TradingDesk>();
    desk->m_boxHandler =
        MakeBox(scene, "DeskArea", deskObj->transform(), Vector3(0.0f), 2.3f, 2.7f, 2.7f);
    desk->m_centerMarker = Marker(scene, "CenterMarker", deskObj->transform(), Vector3(0.0f));
    // The table: released toys drop onto its top (a "Block": a released toy touching it lands)
    // and pushed ones stop at its rims.
    Block(scene, "DeskTop", deskObj->transform(), Vector3(0.0f, 0.0f, kDeskSurface + 0.2f),
          Vector3(5.6f, 6.6f, 0.4f), kWood);
    for (float sx : {-1.0f, 1.0f})
        Block(scene, "RimX", deskObj->transform(),
              Vector3((kRimX - 0.1f) * sx, 0.0f, kDeskSurface - 0.3f), Vector3(0.2f, 6.6f, 0.6f),
              kWoodDark);
    for (float sy : {-1.0f, 1.0f})
        Block(scene, "RimY", deskObj->transform(), Vector3(0.0f, 3.2f * sy, kDeskSurface - 0.3f),
              Vector3(5.6f, 0.2f, 0.6f), kWoodDark);
    // Buttons sit on the desk beside each trader's edge; their markers are turned so that a
    // selected button's push (-0.4 in its own z) goes into the desk, away from the camera.
    desk->m_playerButtonMarker = Marker(scene, "PlayerButtonMarker", deskObj->transform(),
                                        Vector3(kButtonRow.x, -kButtonRow.y, 0.0f));
    desk->m_playerButtonMarker->SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    desk->m_oppPlayerButtonMarker = Marker(scene, "OppButtonMarker", deskObj->transform(),
                                           Vector3(-kButtonRow.x, kButtonRow.y, 0.0f));
    desk->m_oppPlayerButtonMarker->SetLocalEulerAngles(Vector3(180.0f, 0.0f, 0.0f));
    desk->m_normalModeHolder = Make(scene, "NormalLook", deskObj->transform());
    desk->m_vipModeHolder = Make(scene, "VipLook", deskObj->transform());
    DeskModels::Part(scene, "Trim", desk->m_vipModeHolder->transform(),
                     SharedMesh(MeshBuilder::Quad(5.8f, 6.8f)), Color::FromBytes(212, 175, 55),
                     Vector3(0.0f, 0.0f, kDeskSurface + 0.05f));

    SceneObject* bgObj = Make(scene, "Background", nullptr, Vector3(0.0f, 0.0f, 4.0f));
    auto* background = bgObj->AddComponent<LevelBackground>();
    background->m_normalHolder = Make(scene, "Normal", bgObj->transform());
    background->m_vipHolder = Make(scene, "Vip", bgObj->transform());
    Backgrounds::BuildNormal(*background->m_normalHolder);
    Backgrounds::BuildVip(*background->m_vipHolder);

    CharacterEntity* player = MakeTrader(scene, true, deskObj->transform(), sprites);
    CharacterEntity* opp = MakeTrader(scene, false, deskObj->transform(), sprites);

    SceneObject* levelObj = Make(scene, "FidgetLevel", nullptr);
    auto* level = levelObj->AddComponent<FidgetLevel>();
    level->m_tradingDesk = desk;
    level->m_player = player;
    level->m_oppPlayer = opp;
    level->m_levelBackground = background;

    // Floating texts for the buttons' hints; a hint never takes a touch meant for the desk.
    auto* popups =
        ScreenStackTemplate::BuildTextPopups(scene, 3)->GetComponent<ZevTextPopupHandler>();
    for (const Ref<ZevTextPopup>& t : popups->m_texts)
        if (t->m_text) t->m_text->raycastTarget = false;

    // Gravity pulls toys onto the desk, away from the camera.
    Transform* gravityTop = Marker(scene, "GravityTop", nullptr, Vector3(0.0f, 0.0f, Z - 1.0f));
    Transform* gravityBottom =
        Marker(scene, "GravityBottom", nullptr, Vector3(0.0f, 0.0f, Z + 1.0f));

    // The director comes last so every part it sets up on creation is already in place.
    SceneObject* lmObj = Make(scene, "LevelManager", nullptr);
    auto* lm = lmObj->AddComponent<LevelManager>();
    lm->m_fidgetRSManager = catalogue;
    lm->m_gravityTopMarker = gravityTop;
    lm->m_gravityBottomMarker = gravityBottom;
    lm->m_lvlEntity = level;
    lm->m_winEffect = MakeEffect(scene, "WinEffect", nullptr, 2.0f);
    lm->m_winEffect->m_duration = EffectPresets::Win(*lm->m_winEffect->gameObject());
    lm->m_bigWinEffect = MakeEffect(scene, "BigWinEffect", nullptr, 2.0f);
    lm->m_bigWinEffect->m_duration = EffectPresets::BigWin(*lm->m_bigWinEffect->gameObject());
    // In front of the desk top, or the desk would hide it.
    lm->m_vipTraderActivateEffect = MakeEffect(scene, "VipTraderActivateEffect", nullptr, 2.0f);
    lm->m_vipTraderActivateEffect->transform()->SetPosition(Vector3(0.0f, 1.5f, Z - 1.0f));
    lm->m_vipTraderActivateEffect->m_duration =
        EffectPresets::VipArrival(*lm->m_vipTraderActivateEffect->gameObject());
    lm->m_cameraView = view;
    // The tutorial hand starts over the strip, where the first toy is taken from.
    SceneObject* tutHand = Make(scene, "TutHand", nullptr, Vector3(0.0f, -2.5f, Z - 1.0f));
    Backgrounds::BuildTutorialHand(*tutHand);
    lm->m_tutHand = tutHand;
    // The canvas (strip, meter, money and desk counters) binds itself to the director.
    BuildIngameUi(scene, *lm, kDeskSurface);
    // The framing keeps clear of the strip, the hint bar over it and the meter with a gap, and
    // the home framings of the home page's title.
    if (lm->m_inventoryList && lm->m_inventoryList->m_barRectTM && lm->m_tradeMeter) {
        constexpr float kMeterGap = 12.0f;
        view->m_hudScaler = lm->m_inventoryList->m_canvas->GetComponent<CanvasScaler>();
        view->m_stripHeight = lm->m_inventoryList->m_barRectTM->sizeDelta().y;
        view->m_titleHeight = kHomeTitleReach;
        const SceneObject* hud = scene.Find("IngameHud");
        const Transform* at = hud ? hud->transform()->Find("TradeHints") : nullptr;
        if (const auto* hints = at ? at->GetComponent<TradeHints>() : nullptr;
            hints && hints->m_hintHolder) {
            const auto* hint = hints->m_hintHolder->GetComponent<RectTransform>();
            if (hint)
                view->m_hintTop = static_cast<const RectTransform*>(at)->anchoredPosition().y +
                                  0.5f * hint->sizeDelta().y;
        }
        auto* meter = lm->m_tradeMeter->GetComponent<RectTransform>();
        view->m_meterWidth = (meter ? -meter->offsetMin().x : 0.0f) + kMeterGap;
        // On a wide screen the meter stands beside the desk's right rim (its top, nearest the
        // camera) rather than out at the screen's edge.
        lm->m_tradeMeter->m_deskEdge = Marker(scene, "MeterMarker", deskObj->transform(),
                                              Vector3(kRimX, 0.0f, kDeskSurface - 0.6f));
    }
}
