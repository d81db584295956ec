#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineHarness.h"

// A headless engine with the Bullet world installed and an empty scene loaded.
class PhysicsFixture : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        InstallBulletPhysics(engine());
        LoadScene("Physics", [](Scene&) {});
    }

    // A box of a size at a position; with a Rigidbody when dynamic.
    SceneObject* MakeBox(const std::string& name, Vector3 pos, Vector3 size, bool withBody) {
        SceneObject* o = engine().CreateObject(name);
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
        if (withBody) o->AddComponent<Rigidbody>();
        return o;
    }
    // The desk: a static 10 x 1 x 10 box whose top is at y = 0.5.
    SceneObject* MakeDesk() {
        return MakeBox("Desk", Vector3(0.0f), Vector3(10.0f, 1.0f, 10.0f), false);
    }
};
