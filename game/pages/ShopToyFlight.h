#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class FidgetNode;
class Image;
class Transform;

/// A bought toy's picture flying from the shop's detail panel into its card: it lifts in an
/// arc, swells and shrinks to the card's icon, and lands with the card's pop, which shows the
/// new count. The purchase is stored before it leaves; the flight only shows it. It lives on
/// the flying picture and goes with it; closed mid-flight, it puts the card right at once.
class ShopToyFlight : public Component {
    DW_COMPONENT(ShopToyFlight, Component)
public:
    /// Seconds from the panel to the card.
    static constexpr float FLIGHT_TIME = 0.55f;

    /// The card it flies into.
    Ref<FidgetNode> m_card;
    /// Where it leaves and lands (world points), and its scale on landing (it leaves at 1).
    Vector3 m_from{0.0f}, m_to{0.0f};
    float m_endScale = 1.0f;
    /// Seconds flown.
    float m_time = 0.0f;

    /// Starts a copy of `from`'s picture flying from it into `card`'s icon, drawn under
    /// `parent` over what is there. Answers the flight, or none when either picture is missing.
    static ShopToyFlight* Launch(Transform* parent, const Image& from, FidgetNode& card);
    /// The point and the scale at a share k (0..1) of the flight.
    Vector3 PointAt(float k) const;
    float ScaleAt(float k) const;

    void OnFrame() override;
    void OnDisable() override;

private:
    void Land(bool pop);
    bool m_landed = false;
};
