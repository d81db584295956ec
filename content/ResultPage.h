#pragma once

class Scene;
class Transform;

/// Adds the trade result page (UIResult2) under the screen stack.
void BuildResultPage(Scene& scene, Transform* stack);
