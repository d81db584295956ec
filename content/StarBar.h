#pragma once
#include "engine/core/Math.h"

class Scene;
class Transform;

/// The star counter's pill: its centre from the screen's top-right corner and its size, in
/// canvas units. A page header that passes under it leaves it room.
inline const Vector2 kStarPillOffset(-190.0f, -80.0f);
inline const Vector2 kStarPillSize(300.0f, 104.0f);

/// Adds the star counter in the top corner with the flying stars' handler, drawn above the pages.
void BuildStarBar(Scene& scene, Transform* stack);
