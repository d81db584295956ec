#include "content/UnlockPage.h"

#include "content/ScreenStackWidgets.h"

using namespace ScreenStackWidgets;

void BuildUnlockPage(Scene& scene, Transform* stack) {
    (void)scene;
    (void)stack;
}
