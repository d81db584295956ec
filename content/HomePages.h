#pragma once

/// How far down from the top of the screen the home page's title reaches, with a little room
/// under it, in reference-canvas units: the home framings keep the desk's buttons below it.
constexpr float kHomeTitleReach = 320.0f;

class Scene;
class Transform;

/// Adds the home, settings and VIP pages and the unused UIResult, UIWin and UIHud under the screen
/// stack.
void BuildHomePages(Scene& scene, Transform* stack);
