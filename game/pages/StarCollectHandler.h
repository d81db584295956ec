#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/ObjectTemplate.h"

class RectTransform;

/// Flies stars from anywhere on the screen into the star counter. The stars are in the
/// player's balance already (credited where they were earned, so a stop before they land
/// loses none); each landing lets the counter show one more (UserData::StarsToShow).
/// One lives in the screen stack; I() is the current engine's.
class StarCollectHandler : public Component {
    DW_COMPONENT(StarCollectHandler, Component)
public:
    /// The destination: flying stars are made as its children and fall into its origin.
    Ref<RectTransform> m_marker;
    /// The star picture at the destination; it pops again each time a star lands.
    Ref<RectTransform> m_star;
    /// Builds a copy of m_star's object (with its ZevScaleOnEnable) under a parent.
    ObjectTemplate m_starTemplate;
    /// Stars in flight.
    int m_count = 0;

    /// The live handler of the current engine, or null.
    static StarCollectHandler* I();

    void OnCreate() override;
    void OnDestroy() override;

    /// Starts a star at the world point `screenPos`, popping after 0.75 x delayTimer seconds at
    /// scaleFactor and flying after delayTimer; returns the flying copy (null without template).
    RectTransform* AddStar(Vector3 screenPos, float delayTimer, float scaleFactor);
    /// Starts a star at `ui`, at that element's size.
    RectTransform* AddStar(RectTransform* ui, float delayTimer);
    /// Whether any star is still in flight.
    bool IsCollecting() const { return m_count > 0; }

private:
    Routine Fly(Ref<RectTransform> star, float delayTimer);
    // One star is done flying (landed or destroyed on the way).
    void Shown();
};
