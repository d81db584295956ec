#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class Button;
class Canvas;
class Engine;
class Image;
class RectTransform;
class Text;
class Transform;

/// Building blocks of the local SDK pages (ad cards, the review dialog): a canvas that lies
/// over everything the game draws, and boxes, labels and buttons on it, laid out on the
/// 1080 x 1920 reference canvas by anchors. The pages take touches through the event system
/// like any interface, so a click reaches them as the same pointer events a finger makes.
namespace LocalOverlay {

/// Above every canvas of the game.
inline constexpr int kTopOrder = 32767;

/// A screen overlay canvas at the top order in the engine's persistent scene, covering the
/// whole screen (the bottom inset included), with its own raycaster. Starts inactive.
Canvas* MakeCanvas(Engine& engine, const std::string& name);
/// A rectangle child spanning its parent between two anchors, pulled in by `inset` units.
RectTransform* AddRect(Transform* parent, const std::string& name, Vector2 anchorMin,
                       Vector2 anchorMax, float inset = 0.0f);
/// A plain coloured box between two anchors; it takes touches (so nothing below gets them).
Image* AddBox(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
              Color color);
/// A centred label between two anchors.
Text* AddText(Transform* parent, const std::string& name, const std::string& text,
              Vector2 anchorMin, Vector2 anchorMax, float fontSize, Color color);
/// A button between two anchors with a caption; `onClick` runs on every click.
Button* AddButton(Transform* parent, const std::string& name, const std::string& caption,
                  Vector2 anchorMin, Vector2 anchorMax, Color color, std::function<void()> onClick);

}  // namespace LocalOverlay
