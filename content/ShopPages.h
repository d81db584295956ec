#pragma once

class Scene;
class Transform;

/// Adds the two shop pages (UIShop2, UIShop) under the screen stack.
void BuildShopPages(Scene& scene, Transform* stack);
