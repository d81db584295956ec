#pragma once

class Scene;
class Transform;

/// Adds the home, settings and VIP pages and the unused UIResult, UIWin and UIHud under the screen
/// stack.
void BuildHomePages(Scene& scene, Transform* stack);
