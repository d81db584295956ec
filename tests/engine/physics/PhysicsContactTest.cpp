#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// Records the contacts it hears of, with what the scene looked like at that moment.
class ContactRecorder : public Component {
    DW_COMPONENT(ContactRecorder, Component)
public:
    struct Heard {
        bool enter;
        std::string other;
        Vector3 normal;
        float selfY;  // this object's height when told
        int frame;
    };
    std::vector<Heard> heard;
    bool disableOwnColliderOnEnter = false;

    void OnCollisionEnter(const Collision& c) override {
        heard.push_back(
            {true, c.gameObject->name(), c.normal, transform()->position().y, Time::frameCount()});
        // Changing the world from a handler must be safe: it runs after the step, not inside it.
        if (disableOwnColliderOnEnter) GetComponent<BoxCollider>()->SetEnabled(false);
    }
    void OnCollisionExit(const Collision& c) override {
        heard.push_back(
            {false, c.gameObject->name(), c.normal, transform()->position().y, Time::frameCount()});
    }
    int Count(bool enter) const {
        int n = 0;
        for (const Heard& h : heard) n += h.enter == enter;
        return n;
    }
};

class PhysicsContacts : public PhysicsFixture {};

TEST_F(PhysicsContacts, EnterReachesBothObjectsOnceAfterTheStep) {
    SceneObject* desk = MakeDesk();
    desk->SetTag("Block");
    SceneObject* toy = MakeBox("Toy", Vector3(0, 2.0f, 0), Vector3(1.0f), true);
    auto* deskRec = desk->AddComponent<ContactRecorder>();
    auto* toyRec = toy->AddComponent<ContactRecorder>();
    StepFrames(180);  // falls, lands, rests

    ASSERT_EQ(toyRec->Count(true), 1);
    ASSERT_EQ(deskRec->Count(true), 1);
    EXPECT_EQ(toyRec->Count(false), 0);
    const auto& t = toyRec->heard[0];
    const auto& d = deskRec->heard[0];
    EXPECT_EQ(t.other, "Desk");
    EXPECT_EQ(d.other, "Toy");
    EXPECT_EQ(t.frame, d.frame);
    // Told after the step: the toy's transform already shows it at the desk.
    EXPECT_LT(t.selfY, 1.05f);
    // Normals point toward the one told.
    EXPECT_NEAR(t.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(d.normal.y, -1.0f, 1e-3f);

    // Lifting the toy off ends the contact, told once to both.
    toy->transform()->SetPosition(Vector3(0, 4, 0));
    toy->GetComponent<Rigidbody>()->useGravity = false;
    StepFrames(2);
    EXPECT_EQ(toyRec->Count(false), 1);
    EXPECT_EQ(deskRec->Count(false), 1);
    EXPECT_EQ(toyRec->heard.back().other, "Desk");
}

TEST_F(PhysicsContacts, AChildCollidersContactReachesItsObjectAndItsBody) {
    MakeDesk();
    SceneObject* toy = engine().CreateObject("Toy");
    toy->transform()->SetPosition(Vector3(0, 2, 0));
    SceneObject* model =
        engine().scenes().GetActiveScene()->CreateObject("Model", toy->transform());
    model->transform()->SetLocalPosition(Vector3(1, 0, 0));
    model->AddComponent<BoxCollider>();
    toy->AddComponent<Rigidbody>();
    auto* onBody = toy->AddComponent<ContactRecorder>();
    auto* onModel = model->AddComponent<ContactRecorder>();
    StepFrames(90);
    ASSERT_EQ(onBody->Count(true), 1);
    ASSERT_EQ(onModel->Count(true), 1);
    EXPECT_EQ(onModel->heard[0].other, "Desk");
}

TEST_F(PhysicsContacts, HandlersMayChangeTheWorld) {
    MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 1.5f, 0), Vector3(1.0f), true);
    auto* rec = toy->AddComponent<ContactRecorder>();
    rec->disableOwnColliderOnEnter = true;
    StepFrames(60);
    // The toy's collider went off on landing: the contact ended and it fell through the desk.
    ASSERT_EQ(rec->Count(true), 1);
    EXPECT_EQ(rec->Count(false), 1);
    EXPECT_LT(toy->transform()->position().y, 0.0f);
}

TEST_F(PhysicsContacts, CarriedToyWithItsColliderOffFollowsItsVelocityAndLandsAgain) {
    MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 1.0f, 0), Vector3(1.0f), true);
    auto* rec = toy->AddComponent<ContactRecorder>();
    auto* rb = toy->GetComponent<Rigidbody>();
    auto* col = toy->GetComponent<BoxCollider>();
    StepFrames(30);
    ASSERT_EQ(rec->Count(true), 1);

    // Picked: collider off, no gravity, steered toward a point by velocity each frame, straight
    // through where the desk is.
    col->SetEnabled(false);
    rb->useGravity = false;
    const Vector3 target(3.0f, -1.0f, 0.0f);
    for (int i = 0; i < 60; ++i) {
        rb->velocity = (target - toy->transform()->position()) * 10.0f;
        StepFrames(1);
    }
    EXPECT_LT(glm::length(toy->transform()->position() - target), 0.01f);
    for (const RaycastHit& h :
         Physics::RaycastAll(Ray{Vector3(3, 5, 0), Vector3(0, -1, 0)}, 100.0f))
        EXPECT_NE(h.gameObject, toy);
    EXPECT_EQ(rec->Count(false), 1);  // leaving the desk was a contact ending

    // Carried back above the desk and released: it falls and lands once more.
    for (int i = 0; i < 60; ++i) {
        rb->velocity = (Vector3(3, 2, 0) - toy->transform()->position()) * 10.0f;
        StepFrames(1);
    }
    col->SetEnabled(true);
    rb->useGravity = true;
    rb->velocity = rb->angularVelocity = Vector3(0.0f);
    StepFrames(90);
    EXPECT_EQ(rec->Count(true), 2);
    EXPECT_NEAR(toy->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsContacts, ManyPairsEnteringAndLeavingTogetherLoseNoEnterOrExit) {
    // 64 columns of two boxes resting on the desk: 128 pairs begin in one step and, when every
    // box is lifted apart, all end in one step. Each side must hear each pair begin once and
    // end once.
    MakeDesk();
    std::vector<SceneObject*> boxes;
    std::vector<ContactRecorder*> recs;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            for (int level = 0; level < 2; ++level) {
                const Vector3 at(-4.2f + 1.2f * static_cast<float>(column), 0.75f + 0.5f * level,
                                 -4.2f + 1.2f * static_cast<float>(row));
                SceneObject* b =
                    MakeBox("Box" + std::to_string(boxes.size()), at, Vector3(0.5f), true);
                boxes.push_back(b);
                recs.push_back(b->AddComponent<ContactRecorder>());
            }
    // Per recorder and other object: enters minus exits, and how many were heard at all.
    auto balance = [&](size_t r) {
        std::map<std::string, std::pair<int, int>> out;
        for (const auto& h : recs[r]->heard) ++(h.enter ? out[h.other].first : out[h.other].second);
        return out;
    };
    StepFrames(30);
    for (size_t r = 0; r < recs.size(); ++r) {
        SCOPED_TRACE(boxes[r]->name());
        const auto b = balance(r);
        ASSERT_EQ(b.size(), r % 2 == 0 ? 2u : 1u);  // the bottom box meets the desk and its top
        for (const auto& [other, n] : b) EXPECT_EQ(n.first - n.second, 1) << other;
    }
    for (size_t r = 0; r < boxes.size(); ++r) {
        boxes[r]->GetComponent<Rigidbody>()->useGravity = false;
        boxes[r]->transform()->SetPosition(Vector3(3.0f * static_cast<float>(r), 20.0f, 0.0f));
    }
    StepFrames(2);
    for (size_t r = 0; r < recs.size(); ++r) {
        SCOPED_TRACE(boxes[r]->name());
        for (const auto& [other, n] : balance(r)) {
            EXPECT_GE(n.first, 1) << other;
            EXPECT_EQ(n.first, n.second) << other;
        }
    }
}

TEST_F(PhysicsContacts, ACollidersLeavingEndsOnlyItsOwnContacts) {
    // Five toys rest on the desk; the colliders of the first and the fourth are turned off in
    // turn. Each time only that toy's pair with the desk ends; the others go on touching,
    // with no exit and no second enter.
    SceneObject* desk = MakeDesk();
    auto* deskRec = desk->AddComponent<ContactRecorder>();
    std::vector<SceneObject*> toys;
    std::vector<ContactRecorder*> recs;
    for (int i = 0; i < 5; ++i) {
        toys.push_back(MakeBox("Toy" + std::to_string(i),
                               Vector3(-3.0f + 1.5f * static_cast<float>(i), 1.0f, 0.0f),
                               Vector3(1.0f), true));
        recs.push_back(toys.back()->AddComponent<ContactRecorder>());
    }
    StepFrames(20);
    ASSERT_EQ(deskRec->Count(true), 5);
    for (size_t off : {size_t{0}, size_t{3}}) {
        SCOPED_TRACE(toys[off]->name());
        toys[off]->GetComponent<BoxCollider>()->SetEnabled(false);
        StepFrames(10);
        for (size_t i = 0; i < toys.size(); ++i) {
            const bool gone = i == 0 || (off == 3 && i == 3);
            EXPECT_EQ(recs[i]->Count(true), 1) << i;
            EXPECT_EQ(recs[i]->Count(false), gone ? 1 : 0) << i;
        }
        EXPECT_EQ(deskRec->Count(true), 5);
        EXPECT_EQ(deskRec->Count(false), off == 0 ? 1 : 2);
    }
}

TEST_F(PhysicsContacts, DestroyingAnObjectInContactIsSafe) {
    SceneObject* desk = MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 1.0f, 0), Vector3(1.0f), true);
    auto* deskRec = desk->AddComponent<ContactRecorder>();
    StepFrames(10);
    ASSERT_EQ(deskRec->Count(true), 1);
    engine().Destroy(toy);
    StepFrames(5);
    // The toy is gone with its side of the contact; the desk is told nothing about a dead object.
    EXPECT_EQ(deskRec->Count(false), 0);
    EXPECT_EQ(engine().FindObject("Toy"), nullptr);
}

}  // namespace

namespace {

// Hears of contacts beginning only; still a listener.
class EnterCounter : public Component {
    DW_COMPONENT(EnterCounter, Component)
public:
    int entered = 0;
    void OnCollisionEnter(const Collision&) override { ++entered; }
};
// Moves every frame but takes no interest in contacts.
class Idler : public Component {
    DW_COMPONENT(Idler, Component)
public:
    void OnFrame() override {}
};

// A contact is told only where a component listens: either hook of its own makes a class a
// listener, a disabled listener hears nothing, and one enabled later hears what comes after.
TEST_F(PhysicsContacts, AContactIsToldOnlyToThoseThatListen) {
    SceneObject* desk = MakeDesk();  // nobody listens on the desk's side
    SceneObject* toy = MakeBox("Toy", Vector3(0, 2.0f, 0), Vector3(1.0f), true);
    auto* counter = toy->AddComponent<EnterCounter>();
    auto* recorder = toy->AddComponent<ContactRecorder>();
    auto* idler = toy->AddComponent<Idler>();
    struct Row {
        const char* name;
        const Component* component;
        bool listens;
    };
    for (const Row& row : {Row{"enter only", counter, true}, Row{"both hooks", recorder, true},
                           Row{"a frame hook only", idler, false},
                           Row{"a collider", desk->GetComponent<BoxCollider>(), false},
                           Row{"a body", toy->GetComponent<Rigidbody>(), false}})
        EXPECT_EQ(row.component->ListensToContacts(), row.listens) << row.name;

    recorder->SetEnabled(false);
    StepFrames(180);  // lands
    EXPECT_EQ(counter->entered, 1);
    EXPECT_TRUE(recorder->heard.empty()) << "a disabled listener heard the landing";

    recorder->SetEnabled(true);
    toy->transform()->SetPosition(Vector3(0, 4, 0));
    toy->GetComponent<Rigidbody>()->useGravity = false;
    StepFrames(2);
    ASSERT_EQ(recorder->heard.size(), 1u);
    EXPECT_FALSE(recorder->heard[0].enter);
    EXPECT_EQ(recorder->heard[0].other, "Desk");
}

}  // namespace
