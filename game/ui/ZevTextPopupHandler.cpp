/*
 * Hands out floating texts from a fixed list, so showing one creates nothing; a text counts as
 * free while its object is inactive. OnCreate registers the handler with the current engine,
 * OnStart frees the whole set, and empty entries are skipped throughout.
 */
#include "game/ui/ZevTextPopupHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ZevTextPopup.h"

namespace {
// The registered handler belongs to the engine: another engine has its own.
struct Registered {
    Ref<ZevTextPopupHandler> handler;
};
}  // namespace

Ref<ZevTextPopupHandler>& ZevTextPopupHandler::I() {
    return Engine::Get().Service<Registered>().handler;
}

void ZevTextPopupHandler::OnCreate() {
    I() = this;
}

void ZevTextPopupHandler::OnDestroy() {
    // Clears only its own registration, so a handler that registered later stays current.
    if (I().get() == this) I().reset();
}

void ZevTextPopupHandler::OnStart() {
    for (const Ref<ZevTextPopup>& t : m_texts)
        if (t) t->gameObject()->SetActive(false);
}

ZevTextPopup* ZevTextPopupHandler::GetText() {
    for (const Ref<ZevTextPopup>& t : m_texts)
        if (t && !t->gameObject()->activeSelf()) return t.get();
    for (const Ref<ZevTextPopup>& t : m_texts)
        if (t) return t.get();
    return nullptr;
}

ZevTextPopup* ZevTextPopupHandler::ShowText(const Vector3& pos, const std::string& text,
                                            const Color& c, float speed) {
    ZevTextPopup* t = GetText();
    if (t) t->ShowText(pos, text, c, speed, -1.0f);
    return t;
}
