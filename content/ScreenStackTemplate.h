#pragma once
#include <functional>

class Engine;
class Scene;
class SceneObject;
class Transform;

/// The screen stack as the game loader instantiates it: the event system with the radius
/// raycast handler, and the UIHandler with every page as a direct child.
namespace ScreenStackTemplate {
/// Resource path under which Register puts the builder, for the game loader to instantiate.
inline constexpr const char* kResourcePath = "Prefabs/UIHandler";
/// The builder's type, as it is stored in the resources.
using Builder = std::function<SceneObject*(Scene&)>;
/// Adds pages under the stack (each a direct child of `stack`).
using PageBuilder = std::function<void(Scene& scene, Transform* stack)>;

/// Builds the event system (when none exists) and the screen stack (when no UIHandler exists)
/// in one creation batch; answers the UIHandler's object. Both survive scene loads.
/// `morePages` adds pages after the game's own (tools and tests).
SceneObject* Build(Scene& scene, const PageBuilder& morePages = nullptr);
/// Makes the event system with the radius raycast handler, kept across scene loads, unless one
/// exists (before or after the pages: it handles the pointer in the engine's input phase).
void EnsureEventSystem(Scene& scene);
/// Builds the floating-text set: a world-space canvas with a ZevTextPopupHandler and `count`
/// reusable texts. Scene content: the in-game scene adds it.
SceneObject* BuildTextPopups(Scene& scene, int count = 8);
/// Stores Build in the engine's resources under kResourcePath.
void Register(Engine& engine);
}  // namespace ScreenStackTemplate
