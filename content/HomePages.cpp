/*
 * An empty hook: calling it leaves scene and stack unchanged.
 */
#include "content/HomePages.h"

#include "content/ScreenStackWidgets.h"

using namespace ScreenStackWidgets;

void BuildHomePages(Scene& scene, Transform* stack) {
    (void)scene;
    (void)stack;
}
