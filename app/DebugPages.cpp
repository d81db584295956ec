#include "app/DebugPages.h"

#include <functional>
#include <stdexcept>

#include "app/GameStart.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIPause.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UIVipAccess.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBCameraView.h"
#include "game/ui/UIHandler.h"

namespace {

// One step of opening a page, run after every frame until it answers true (done).
using Step = std::function<bool(Engine&, UIHandler&)>;

struct Entry {
    const char* name;
    Step step;
};

template <class Page>
bool Goto(Engine&, UIHandler& ui) {
    ui.GotoMenu<Page>();
    return true;
}

// Presses a shown button of the current page once the page takes clicks, as a tap would.
bool PressOnCurrent(UIHandler& ui, const std::string& button) {
    UIPage* page = ui.GetCurrMenu();
    if (!page || !page->TakesClicks()) return false;
    for (Button* b : page->GetComponentsInChildren<Button>())
        if (b->gameObject()->name() == button) {
            b->Press();
            return true;
        }
    throw std::logic_error("--open-page: the page has no shown button " + button);
}

const Entry kEntries[] = {
    {"settings",
     [](Engine&, UIHandler& ui) {
         ui.GetMenu<UISettings>()->Enable(true);
         return true;
     }},
    {"shop", Goto<UIShop2>},
    {"more-toys", Goto<UIShop>},
    {"unlock", Goto<UIShowUnlockObj>},
    {"vip", Goto<UIVipAccess>},
    // The offer with its video button tapped: what a tap shows when no video is ready.
    {"vip-tap",
     [opened = false](Engine& e, UIHandler& ui) mutable {
         if (!opened) opened = Goto<UIVipAccess>(e, ui);
         return PressOnCurrent(ui, "VipAdsButton");
     }},
    // A trade begun, its camera settled on the desk, then the back key.
    {"pause",
     [](Engine& e, UIHandler&) {
         LevelManager* lm = LevelManager::I();
         if (!lm) return false;
         if (!lm->IsGameStarted()) lm->OnGameStart();
         if (lm->m_cameraView && !lm->m_cameraView->IsFinished()) return false;
         e.input().InjectBackKey();
         return true;
     }},
};

const Entry* Find(const std::string& name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

namespace DebugPages {

std::string Names() {
    std::string out;
    for (const Entry& e : kEntries) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

bool Known(const std::string& name) {
    return Find(name) != nullptr;
}

void OpenAfterHome(Engine& engine, const std::string& name) {
    const Entry* entry = Find(name);
    if (!entry)
        throw std::invalid_argument("DebugPages: no page '" + name + "'; known: " + Names());
    engine.AddFrameEndHook(
        [&engine, name, step = entry->step, home = false, done = false]() mutable {
            if (done || !GameStart::InGame(engine)) return;
            UIHandler* ui = UIHandler::I();
            if (!ui) return;
            // The first home page, faded in: what the player would tap from.
            if (!home) {
                auto* page = ui->GetMenu<UIHome>();
                home = page && ui->IsCurrMenu<UIHome>() && page->TakesClicks();
                if (!home) return;
            }
            done = step(engine, *ui);
            if (done) Debug::Log("--open-page: " + name + " opened");
        });
}

}  // namespace DebugPages
