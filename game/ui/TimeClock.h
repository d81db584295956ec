#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;
class Transform;

/// A countdown dial: a filled meter and an arrow that turns with it, shown only while time is
/// left.
class TimeClock : public Component {
    DW_COMPONENT(TimeClock, Component)
public:
    Ref<Image> m_meter;
    Ref<Transform> m_arrow;

    /// The share of the time still left (0..1): hides the clock at 0 and below.
    void SetAmount(float f);
};
