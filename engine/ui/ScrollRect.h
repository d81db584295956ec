#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventInterfaces.h"

class RectTransform;

/// A scroll view: dragging moves its content inside the viewport, with a rubber band at the
/// ends and inertia after release. Its begin / drag / end entry points are public so another
/// handler (a draggable item inside the content) can hand a gesture over to it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    DW_COMPONENT(ScrollRect, Component)
public:
    /// What happens past the ends of the content.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The moving rectangle.
    Ref<RectTransform> content;
    /// The visible window (none: this object's rectangle).
    Ref<RectTransform> viewport;
    /// Scrolls sideways.
    bool horizontal = true;
    /// Scrolls up and down.
    bool vertical = true;
    /// What happens past the ends.
    MovementType movementType = MovementType::Elastic;
    /// Seconds the rubber band takes to pull the content back.
    float elasticity = 0.1f;
    /// Keeps moving after release.
    bool inertia = true;
    /// Share of the speed left after one second of coasting.
    float decelerationRate = 0.135f;

    /// Units per second the content moves at.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    /// Stops coasting.
    void StopMovement() { m_velocity = Vector2(0.0f); }
    /// Whether a drag is running.
    bool isDragging() const { return m_dragging; }
    /// Scroll position, 0 at the left / bottom end and 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnLateFrame() override;
    void OnDisable() override;

    /// How far past an end a drag of `overStretching` shows, for a view of `viewSize`.
    static float RubberDelta(float overStretching, float viewSize);

private:
    RectTransform* ViewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);

    mutable Rect m_viewBounds, m_contentBounds;
    // What the bounds were last worked out from: a settled view skips the corner walk.
    struct BoundsInputs {
        const RectTransform *view = nullptr, *content = nullptr;
        Rect viewRect, contentRect;
        Vector2 pivot{0.0f};
        Matrix4 viewWorld{0.0f}, contentWorld{0.0f};
        bool operator==(const BoundsInputs&) const = default;
    };
    mutable BoundsInputs m_boundsInputs;
    Vector2 m_velocity{0.0f};
    Vector2 m_pointerStartLocalCursor{0.0f};
    Vector2 m_contentStartPosition{0.0f};
    Vector2 m_prevPosition{0.0f};
    bool m_dragging = false;
};
