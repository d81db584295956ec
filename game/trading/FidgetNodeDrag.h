#pragma once
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "game/trading/FidgetNode.h"

/// A strip node the player drags a toy out of. A gesture that starts on it is decided once the
/// finger has moved far enough: upward takes the toy out (the player's trader places it under
/// the finger), anything else scrolls the strip.
class FidgetNodeDrag : public FidgetNode,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    DW_COMPONENT(FidgetNodeDrag, FidgetNode)
public:
    /// What a gesture turned out to be.
    enum class Gesture { Undecided, TakeOut, Scroll };

    /// Size of the screen the gesture rule is measured on.
    static constexpr float REF_WIDTH = 768.0f, REF_HEIGHT = 1024.0f;
    /// Reference units the finger moves before the gesture is decided.
    static constexpr float DECIDE_DISTANCE = 25.0f;

    /// This gesture belongs to the scroll view.
    bool m_isSentToParent = false;

    /// The rule: a finger offset (screen pixels from the press point) on a screen of a size.
    static Gesture DecideGesture(Vector2 offset, Vector2 screenSize);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void SendToParent(PointerEventData& e);
};
