#include "content/ShopPages.h"

#include "content/ScreenStackWidgets.h"

using namespace ScreenStackWidgets;

void BuildShopPages(Scene& scene, Transform* stack) {
    (void)scene;
    (void)stack;
}
