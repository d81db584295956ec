#pragma once

class Scene;
class Transform;

/// Adds the star counter in the top corner with the flying stars' handler, drawn above the pages.
void BuildStarBar(Scene& scene, Transform* stack);
