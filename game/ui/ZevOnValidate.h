#pragma once
#include "engine/core/Component.h"

/// Base of components that gather their references once, in a validation step.
class ZevOnValidate : public Component {
    DW_COMPONENT(ZevOnValidate, Component)
public:
    /// Whether the next validation step should gather references.
    bool m_validate = true;
    /// Answers true once when m_validate is set (and clears it); otherwise false.
    virtual bool OnValidate();
};
