#include "content/LeaderboardPage.h"

#include "content/ScreenStackWidgets.h"

using namespace ScreenStackWidgets;

void BuildLeaderboardPage(Scene& scene, Transform* stack) {
    (void)scene;
    (void)stack;
}
