#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiGeometry.h"

class Camera;

/// A label as the renderer lays it out: its spans and box. Layout waits for drawing because a
/// font's atlas grows in the order labels are drawn.
struct UiTextDraw {
    std::vector<TextRun> runs;
    /// The label's typeface (none: the renderer's default).
    std::shared_ptr<Font> font;
    /// The box in the label's local units, and local to world.
    Rect rect;
    Matrix4 toWorld{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;
    /// Multiplies the spans' colours; alpha also fades the inline sprites.
    Color tint = Color::White();
    float alpha = 1.0f;
    /// The inline sprites the spans point at by index.
    std::vector<std::shared_ptr<Sprite>> sprites;
};

/// One graphic of a canvas: triangles in world space over one texture, or a label.
struct UiDrawItem {
    std::vector<UiVertex> vertices;
    /// The texture the triangles sample: a shared one, else one known only by address; neither
    /// means plain white.
    std::shared_ptr<const Texture2D> texture;
    const Texture2D* untrackedTexture = nullptr;
    /// Set for a label (then the fields above are unused).
    std::optional<UiTextDraw> text;
    /// Screen pixels (from the bottom-left corner) outside which nothing of the item shows;
    /// none: unclipped.
    std::optional<Rect> clip;
};

/// One canvas's share of a frame, its graphics bottom-most first.
struct UiCanvasDraw {
    /// The camera it is drawn through (hidden behind nearer meshes); nullptr: a screen overlay,
    /// in pixels over everything.
    const Camera* camera = nullptr;
    std::vector<UiDrawItem> items;
};

/// What the renderer draws of the user interface in a frame, in drawing order. The ui fills it
/// (BuildUiDrawList in engine/ui/UiDrawList.h); the renderer only reads it.
struct UiDrawList {
    std::vector<UiCanvasDraw> canvases;
};
