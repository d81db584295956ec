#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RadiusRaycaster.h"

class Button;
class Canvas;
class Component;
class Text;
class Image;
class Sprite;
class ZevText;

/// Building blocks of the screen pages, laid out on the 1080 x 1920 reference canvas. Positions
/// are anchored positions from the parent's centre unless an anchor is given.
namespace ScreenStackWidgets {

/// Palette shared by the pages.
inline constexpr Color kPanel = Color(0.97f, 0.96f, 0.93f, 1.0f);
inline constexpr Color kInk = Color(0.16f, 0.15f, 0.22f, 1.0f);
inline constexpr Color kGreen = Color(0.30f, 0.76f, 0.38f, 1.0f);
inline constexpr Color kBlue = Color(0.27f, 0.55f, 0.93f, 1.0f);
inline constexpr Color kGrey = Color(0.62f, 0.64f, 0.70f, 1.0f);
inline constexpr Color kDim = Color(0.0f, 0.0f, 0.0f, 0.65f);
inline constexpr Color kGold = Color(1.0f, 0.86f, 0.30f, 1.0f);
inline constexpr Color kBadgeRed = Color(0.93f, 0.26f, 0.30f, 1.0f);

/// The sprite kept in the engine's resources under `path`, made by `make` and stored there the
/// first time: generated pictures are made once per engine.
std::shared_ptr<Sprite> CachedSprite(Engine& engine, const std::string& path,
                                     const std::function<std::shared_ptr<Sprite>()>& make);

/// A sprite of a w x h picture kept like CachedSprite, whose pixels `paint` makes when it is
/// first drawn: a run without a window never paints it.
std::shared_ptr<Sprite> PaintedSprite(Engine& engine, const std::string& path, int w, int h,
                                      Texture2D::Painter paint, Vector4 border = Vector4(0.0f));

/// A white rounded rectangle, nine-sliced (panels and buttons tint it).
std::shared_ptr<Sprite> RoundedSprite(Engine& engine);
/// A golden crown picture.
std::shared_ptr<Sprite> CrownSprite(Engine& engine);

/// A golden five-pointed star (the star counter, the star bars and "<sprite=0>").
std::shared_ptr<Sprite> StarSprite(Engine& engine);

/// Labels this size and up are headings (and button captions): they take the display font.
inline constexpr float kHeadingSize = 56.0f;
/// Whether a label of that text and size is a heading or a number, which the display font draws
/// (body text keeps the user-interface font, which reads better small). A label that starts as a
/// number ("0", "$0", "+5") shows numbers all its life.
bool TakesDisplayFont(const std::string& text, float fontSize);

/// The rect transform of a component on a UI object.
RectTransform* RectOf(Component* c);
/// A plain label child, not wrapped, not taking touches; headings and numbers take the display
/// font (TakesDisplayFont).
Text* AddText(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
              Vector2 pos, Vector2 size, float fontSize, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter);
/// An image child that lets touches through.
Image* AddPicture(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                  Vector2 size, Color color, std::shared_ptr<Sprite> sprite);
/// A screen-overlay canvas of its own, fitted to the reference resolution, at a sorting order.
Canvas* AddOverlay(Scene& scene, const std::string& name, int order);

/// A canvas of its own filled with the panel colour: the start-up scenes' backdrop (the first
/// scene shows the loading scene's, so the switch does not flash). Answers the canvas root.
Transform* AddBackdropCanvas(Scene& scene, const std::string& name);

/// A rectangle child.
RectTransform* AddRect(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                       Vector2 size, Vector2 anchor = Vector2(0.5f));
/// An image child (a plain rectangle without a sprite; sliced when the sprite has borders).
Image* AddImage(Scene& scene, Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                Color color, std::shared_ptr<Sprite> sprite = nullptr);
/// A rich-text label child driven through a ZevText; headings and numbers take the display font
/// (TakesDisplayFont).
ZevText* AddLabel(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
                  Vector2 pos, Vector2 size, float fontSize, Color color);
/// A rounded button child with the default touch radius; `label` (may be null) gets its caption,
/// in the display font.
Button* AddButton(Scene& scene, Transform* parent, const std::string& name,
                  const std::string& caption, Vector2 pos, Vector2 size, Color color,
                  ZevText** label = nullptr);
/// The page's dimming background "DarkPanel", filling the page; clickable makes taps on it a
/// button click of the page.
Image* AddDarkPanel(Scene& scene, Transform* page, bool clickable);

/// A page object under the stack: screen-overlay canvas fitted to the reference resolution,
/// canvas group, radius raycaster, then the page component T (added last, so the parts it
/// gathers exist when it is created).
template <class T>
T* AddPage(Scene& scene, Transform* stack, const std::string& name) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name, stack);
    obj->AddComponent<Canvas>();
    obj->AddComponent<CanvasScaler>();
    obj->AddComponent<CanvasGroup>();
    obj->AddComponent<RadiusRaycaster>();
    return obj->AddComponent<T>();
}

}  // namespace ScreenStackWidgets
