#pragma once
#include "engine/core/Component.h"

class SceneObject;

/// Base of components that gather their references in one set-up step: at creation, and again
/// on request.
class PreSet : public Component {
    DW_COMPONENT(PreSet, Component)
public:
    /// The creation step: gathers the references that are not set yet.
    void OnCreate() override { SetUp(false); }
    /// Gathers references; with editor true every reference is fetched again.
    virtual void SetUp(bool /*editor*/) {}
    /// Runs SetUp(true) on every PreSet under obj (inactive ones too), or with obj none on every
    /// active PreSet of the loaded scenes. An editor tool; no game code calls it.
    static void SetUpS(SceneObject* obj);
};
