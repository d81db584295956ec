#include "content/IngameScene.h"

#include <string>

#include "content/CatalogueBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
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
#include "game/trading/TradeMeter.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/CombineEffect.h"

// The layout: the camera looks along +z at the desk, which lies in the drag plane z = -6.15.
// The player sits at the bottom of the screen, the opponent across the desk at the top; the
// desk's centre line is world y = 0. At the in-game view the drag plane shows about ±3.2 units
// across and ±5.7 up and down.
namespace {

constexpr float Z = LiveFidget::DRAG_Z;
using Button = CharacterEntity::Button;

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

CombineEffect* MakeEffect(Scene& scene, const std::string& name, Transform* parent,
                          float duration) {
    SceneObject* o = Make(scene, name, parent);
    auto* e = o->AddComponent<CombineEffect>();
    e->m_duration = duration;
    o->SetActive(false);
    return e;
}

ButtonHandler* MakeButtons(Scene& scene, const std::string& name, Transform* parent) {
    SceneObject* o = Make(scene, name, parent);
    auto* handler = o->AddComponent<ButtonHandler>();
    // Left to right from the player's seat: accept, ask for more, cancel.
    const std::pair<Button, float> layout[] = {
        {Button::V, -0.8f}, {Button::PLUS, 0.0f}, {Button::X, 0.8f}};
    for (auto [type, x] : layout) {
        const char* label = type == Button::V   ? "ButtonV"
                            : type == Button::X ? "ButtonX"
                                                : "ButtonPlus";
        SceneObject* b = Make(scene, label, o->transform(), Vector3(x, 0.0f, 0.0f));
        auto* button = b->AddComponent<ButtonEntity>();
        button->m_buttonType = type;
        button->m_holder = Marker(scene, "Holder", b->transform(), Vector3(0.0f));
        handler->m_buttons.emplace_back(button);
    }
    return handler;
}

EmojiHandler* MakeEmotes(Scene& scene, Transform* parent) {
    SceneObject* o = Make(scene, "Emotes", parent);
    auto* h = o->AddComponent<EmojiHandler>();
    Ref<CombineEffect>* slots[] = {
        &h->m_angryEffect,     &h->m_coolEffect,      &h->m_cryEffect,     &h->m_happyEffect,
        &h->m_kissEffect,      &h->m_laughCryEffect,  &h->m_likeEffect,    &h->m_nervousEffect,
        &h->m_quietEasyEffect, &h->m_tearyEyesEffect, &h->m_thinkingEffect};
    const char* names[] = {"Angry", "Cool",    "Cry",       "Happy",     "Kiss",    "LaughCry",
                           "Like",  "Nervous", "QuietEasy", "TearyEyes", "Thinking"};
    for (size_t i = 0; i < std::size(slots); ++i)
        *slots[i] = MakeEffect(scene, names[i], o->transform(), 1.5f);
    return h;
}

FinishBin* MakeBin(Scene& scene, const std::string& name, Vector3 pos, bool player) {
    SceneObject* o = Make(scene, name, nullptr, pos);
    auto* bin = o->AddComponent<FinishBin>();
    Transform* holder = Marker(scene, "Holder", o->transform(), Vector3(0.0f));
    bin->m_holder = holder;
    bin->m_centerMarker =
        Marker(scene, "Center", holder, Vector3(0.0f, player ? 0.2f : -0.2f, 0.0f));
    // Mirrored for the opponent's bin by its set-up.
    bin->m_moneyCountMarker = Marker(scene, "MoneyCount", holder, Vector3(0.0f, 0.9f, 0.0f));
    SceneObject* chars = Make(scene, "Character", holder);
    auto* anim = chars->AddComponent<CharacterAnimHandler>();
    for (int i = 0; i < 2; ++i) {
        SceneObject* c = Make(scene, "Figure" + std::to_string(i), chars->transform());
        c->AddComponent<CharacterAnim>()->m_isPlayer = player;
    }
    bin->m_animHandler = anim;
    return bin;
}

CharacterEntity* MakeTrader(Scene& scene, bool player) {
    const float side = player ? -1.0f : 1.0f;
    SceneObject* o = Make(scene, player ? "Player" : "Opponent", nullptr, Vector3(0.0f, 0.0f, Z));
    auto* c = o->AddComponent<CharacterEntity>();
    c->m_isPlayer = player;
    // The opponent's toys appear at the far end of its half and travel to the middle.
    c->m_desk = MakeBox(scene, "DeskHalf", o->transform(),
                        Vector3(0.0f, side * (player ? 1.5f : 3.4f), 0.0f), 2.3f,
                        player ? 1.5f : 0.7f, player ? 1.2f : 3.4f);
    c->m_fidgetHolder = Make(scene, player ? "PlayerToys" : "OpponentToys", nullptr)->transform();
    c->m_buttonHandler = MakeButtons(scene, "Buttons", o->transform());
    SceneObject* hand = Make(scene, "Hand", nullptr, Vector3(0.0f, side * 4.2f, Z - 0.4f));
    auto* hh = hand->AddComponent<HandHandler>();
    hh->m_holder = Marker(scene, "Holder", hand->transform(), Vector3(0.0f));
    c->m_handHandler = hh;
    c->m_emojiHandler = MakeEmotes(scene, o->transform());
    c->m_finishBin = MakeBin(scene, player ? "PlayerBin" : "OpponentBin",
                             Vector3(player ? -1.9f : 1.9f, 0.0f, Z), player);
    c->m_finishBin->m_desk = c->m_desk;
    c->m_newUnlockEffect = MakeEffect(scene, "NewUnlock", o->transform(), 30.0f);
    c->m_newUnlockDropEffect = MakeEffect(scene, "NewUnlockDrop", o->transform(), 1.0f);
    return c;
}

MoneyCounter* MakeCounter(Scene& scene, const std::string& name) {
    SceneObject* o = Make(scene, name, nullptr);
    auto* counter = o->AddComponent<MoneyCounter>();
    SceneObject* holder = Make(scene, "Holder", o->transform());
    SceneObject* anim = Make(scene, "Anim", holder->transform());
    counter->m_holder = holder->transform();
    counter->m_animHolder = anim->transform();
    counter->m_moneyText = anim->AddComponent<Text>();
    return counter;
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
    // The game manager counts the locked toys when the scene starts; until it exists the scene
    // does it itself.
    if (catalogue) catalogue->Initialized();
    // The desk's sounds play through the process's sound player; the first game scene makes it.
    if (!Zev::ZevAudioManager::instance) {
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
    view->m_homeView = View("Home", Vector3(0.0f, 0.5f, -17.0f), Vector3(0.0f));
    view->m_homeVipView = View("HomeVip", Vector3(0.0f, 0.9f, -18.0f), Vector3(0.0f), 0.75f);
    view->m_ingameView = View("Ingame", Vector3(0.0f, 0.0f, -16.0f), Vector3(0.0f));
    view->m_getObjView = View("GetObj", Vector3(0.0f, 0.0f, -16.6f), Vector3(0.0f));
    view->m_winView = View("Win", Vector3(0.0f, 0.3f, -17.5f), Vector3(0.0f), 0.8f);

    SceneObject* deskObj = Make(scene, "TradingDesk", nullptr, Vector3(0.0f, 0.0f, Z));
    auto* desk = deskObj->AddComponent<TradingDesk>();
    desk->m_boxHandler =
        MakeBox(scene, "DeskArea", deskObj->transform(), Vector3(0.0f), 2.3f, 2.7f, 2.7f);
    desk->m_centerMarker = Marker(scene, "CenterMarker", deskObj->transform(), Vector3(0.0f));
    desk->m_playerButtonMarker =
        Marker(scene, "PlayerButtonMarker", deskObj->transform(), Vector3(1.9f, -3.5f, 0.0f));
    desk->m_oppPlayerButtonMarker =
        Marker(scene, "OppButtonMarker", deskObj->transform(), Vector3(-1.9f, 3.5f, 0.0f));
    desk->m_normalModeHolder = Make(scene, "NormalLook", deskObj->transform());
    desk->m_vipModeHolder = Make(scene, "VipLook", deskObj->transform());
    desk->m_playFidgetNubmerText =
        Make(scene, "PlayerCount", deskObj->transform(), Vector3(2.0f, -1.0f, 0.0f))
            ->AddComponent<Text>();
    desk->m_oppFidgetNubmerText =
        Make(scene, "OppCount", deskObj->transform(), Vector3(-2.0f, 1.0f, 0.0f))
            ->AddComponent<Text>();

    SceneObject* bgObj = Make(scene, "Background", nullptr, Vector3(0.0f, 0.0f, 4.0f));
    auto* background = bgObj->AddComponent<LevelBackground>();
    background->m_normalHolder = Make(scene, "Normal", bgObj->transform());
    background->m_vipHolder = Make(scene, "Vip", bgObj->transform());

    CharacterEntity* player = MakeTrader(scene, true);
    CharacterEntity* opp = MakeTrader(scene, false);

    SceneObject* levelObj = Make(scene, "FidgetLevel", nullptr);
    auto* level = levelObj->AddComponent<FidgetLevel>();
    level->m_tradingDesk = desk;
    level->m_player = player;
    level->m_oppPlayer = opp;
    level->m_levelBackground = background;

    MoneyCounter* oppCounter = MakeCounter(scene, "OppMoneyCounter");
    MoneyCounter* playerCounter = MakeCounter(scene, "PlayerMoneyCounter");

    SceneObject* stripObj = Make(scene, "InventoryList", nullptr);
    auto* strip = stripObj->AddComponent<UIInventoryList>();
    strip->m_rsManager = catalogue;
    strip->m_listHolder = Make(scene, "List", stripObj->transform())->transform();
    strip->m_specialObj =
        Make(scene, "SpecialNode", stripObj->transform())->AddComponent<FidgetNode>();

    SceneObject* meterObj = Make(scene, "TradeMeter", nullptr);
    auto* meter = meterObj->AddComponent<TradeMeter>();
    meter->m_movHolder = Make(scene, "MovHolder", meterObj->transform());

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
    lm->m_vipTraderActivateEffect = MakeEffect(scene, "VipTraderActivateEffect", nullptr, 2.0f);
    lm->m_cameraView = view;
    lm->m_oppMoneyCounter = oppCounter;
    lm->m_playerMoneyCounter = playerCounter;
    lm->m_inventoryList = strip;
    SceneObject* tutHand = Make(scene, "TutHand", nullptr);
    lm->m_tutHand = tutHand;
    lm->m_tradeMeter = meter;
}
