#pragma once

class Scene;
class Transform;

/// Adds the leaderboard page (UIFakeLeaderboard) under the screen stack.
void BuildLeaderboardPage(Scene& scene, Transform* stack);
