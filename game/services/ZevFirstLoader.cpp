#include "game/services/ZevFirstLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/services/ZevMusicSave.h"

namespace Zev {

void ZevFirstLoader::OnCreate() {
    ZevMusicSave::Init();
}

void ZevFirstLoader::OnStart() {
    StartRoutine(LoadSequence());
}

Routine ZevFirstLoader::LoadSequence() {
    // Two whole frames first, so the first scene is on screen before the load begins.
    co_await EndOfFrame();
    co_await EndOfFrame();
    m_async = engine().scenes().LoadSceneAsync(LOADING_SCENE, LoadSceneMode::Additive);
    if (!m_async) co_return;  // not registered: the start-up stops here, as logged
    m_async->allowSceneActivation = false;
    while (m_async) {
        if (ReadyToActivate(m_async->progress())) {
            m_async->allowSceneActivation = true;
            m_async.reset();
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace Zev
