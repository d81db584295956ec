#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Scene;
class SceneObject;
class Texture2D;

namespace Zev {

/// The loading scene's loader: starts the services every scene after it relies on, each only
/// when it is missing, so a second loader in a later scene adds nothing: the in-app review,
/// the localizer, the analytics service with its remote settings (once per engine), the
/// cross-promotion handler, the ad scheduler and the screen stack (from its template, when the
/// scene sets one).
class ZevGameLoader : public Component {
    DW_COMPONENT(ZevGameLoader, Component)
public:
    /// Builds the screen stack in a scene unless one exists, and answers its object (a scene
    /// value). The stack lives in a layer above the services, so the template makes the check.
    using StackTemplate = std::function<SceneObject*(Scene&)>;

    /// The screen-stack template; without one no stack is made.
    StackTemplate m_uiHandlerTemplate;
    /// Keeps the engine's log on after start (a scene value; off, a run logs nothing after the
    /// loader, as on the phone).
    bool m_keepDebugLog = false;
    /// The game's icon picture.
    std::shared_ptr<Texture2D> m_gameIcon;

    /// The live loader, or null.
    static Ref<ZevGameLoader>& _i();
    /// Whether this engine has initialised the analytics service.
    static bool& GA_hasInitializeBeenCalled();
    /// The live loader's icon, or null when no loader exists.
    static std::shared_ptr<Texture2D> GameIcon();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Zev
