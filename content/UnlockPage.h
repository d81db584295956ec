#pragma once

class Scene;
class Transform;

/// Adds the unlock spin page (UIShowUnlockObj) under the screen stack.
void BuildUnlockPage(Scene& scene, Transform* stack);
