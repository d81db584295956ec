/*
 * Checks how object pools fill, hand out, take back and resize their copies, and how a category
 * pool picks a pool by template name. A pool works in one of two modes: with m_autoReturn set,
 * copies stay in m_list and an inactive one counts as free; without it, Get removes a copy from
 * the list and Return puts it back. Most tests build a pool from a counting template and then
 * compare the list's names and size with what is expected. Destroyed copies are looked at through
 * Ref, after a frame has been stepped.
 */
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ZevCategoryPool.h"
#include "game/ui/ZevObjectPool.h"
#include "support/EngineHarness.h"

namespace {

class UiObjectPool : public EngineHarness {
protected:
    // A template that counts the copies it makes; every copy is named after it.
    ObjectTemplate Template(const std::string& name) {
        // The name is captured by value because the template is stored and called long after this
        // function returns. The parent argument is ignored, so placing the copy below the pool is
        // left to the pool.
        return ObjectTemplate(name, [this, name](Transform*) {
            ++made;
            return engine().CreateObject(name);
        });
    }
    static std::vector<std::string> Names(const ZevObjectPool& pool) {
        std::vector<std::string> out;
        // A destroyed copy that is still listed shows up as an entry of its own and is not
        // skipped, so a comparison of names would catch it.
        for (const auto& o : pool.m_list) out.push_back(o ? o->name() : "<gone>");
        return out;
    }
    int made = 0;
};

TEST_F(UiObjectPool, ARunTimePoolLivesOnItsOwnObjectWithNumberedInactiveCopies) {
    SceneObject* holder = engine().CreateObject("Holder");
    ZevObjectPool* pool =
        ZevObjectPool::CreatePool(Template("Coin"), 3, holder->transform(), false);
    EXPECT_EQ(pool->gameObject()->name(), "CoinPool");
    EXPECT_EQ(pool->gameObject()->Parent(), holder);
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Coin-1", "Coin-2", "Coin-3"}));
    for (const auto& copy : pool->m_list) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->Parent(), pool->gameObject());
    }
}

TEST_F(UiObjectPool, AnAutoReturnPoolHandsOutFreeCopiesAndGrowsOnlyWhenNoneIsFree) {
    struct Row {
        const char* name;
        bool visual;
        size_t wantSize;
        const char* wantName;  // the copy handed out once both are in use
    };
    // Growing adds the default step of 5 to the 2 copies present, giving 7; copies made by growth
    // carry the plain template name without a number. A visual pool hands out its first copy again
    // even though it is in use, and stays at 2.
    const Row rows[] = {
        {"growing by a step", false, 7, "Coin"},
        {"reusing the first copy when visual", true, 2, "Coin-1"},
    };
    for (const Row& row : rows) {
        ZevObjectPool* pool = ZevObjectPool::CreatePool(Template("Coin"), 2, nullptr, false);
        pool->m_visual = row.visual;
        SceneObject* first = pool->Get();
        EXPECT_EQ(first->name(), "Coin-1") << row.name;
        // Get does not mark the copy in any way; the caller's SetActive(true) is what takes it, so
        // two calls in a row give the same object.
        EXPECT_EQ(pool->Get(), first) << row.name << ": still free until the caller activates it";
        first->SetActive(true);
        pool->Get()->SetActive(true);
        SceneObject* third = pool->Get();
        EXPECT_EQ(third->name(), row.wantName) << row.name;
        EXPECT_EQ(pool->m_list.size(), row.wantSize) << row.name;
        EXPECT_EQ(pool->m_count, static_cast<int>(row.wantSize)) << row.name;
        if (!row.visual) {
            EXPECT_EQ(third, pool->m_list[2].get()) << "the first new copy";
        }
        // Done with a copy: deactivated, it is free again and no growth follows.
        first->SetActive(false);
        EXPECT_EQ(pool->Get(), first) << row.name;
        // Whether a copy is free is read from its active state, so there is nothing for Return to
        // record.
        pool->Return(first);  // ignored in this mode
        EXPECT_EQ(pool->m_list.size(), row.wantSize) << row.name;
    }
}

TEST_F(UiObjectPool, AManualPoolHandsCopiesOutOfItsListAndTakesBackWhatItHasRoomFor) {
    ZevObjectPool* pool = ZevObjectPool::CreatePool(Template("Coin"), 3, nullptr, false);
    pool->m_autoReturn = false;
    SceneObject* a = pool->Get();
    EXPECT_EQ(a->name(), "Coin-1");
    EXPECT_EQ(pool->m_list.size(), 2u);
    EXPECT_EQ(a->Parent(), pool->gameObject()) << "still below the pool";
    a->SetActive(true);
    pool->Return(a);
    // Get takes from the front and Return appends at the back, so the copy used last is the last
    // to be handed out again.
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Coin-2", "Coin-3", "Coin-1"}));
    EXPECT_FALSE(a->activeSelf());

    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> stranger(engine().CreateObject("Stranger"));
    pool->Return(stranger.get());
    EXPECT_EQ(pool->m_list.size(), 3u) << "the list is full";
    StepFrames(1);
    EXPECT_FALSE(stranger) << "destroyed";

    // Drained, it grows by its step; with no step it has none to hand out.
    for (int i = 0; i < 3; ++i) pool->Get();
    made = 0;
    EXPECT_NE(pool->Get(), nullptr);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(pool->m_count, 8);
    ZevObjectPool* fixed = ZevObjectPool::CreatePool(Template("Gem"), 1, nullptr, false);
    fixed->m_autoReturn = false;
    // With a step of zero the single copy is all there is; the second Get returns null and logs a
    // message.
    fixed->m_step = 0;
    EXPECT_NE(fixed->Get(), nullptr);
    EXPECT_EQ(fixed->Get(), nullptr);
    EXPECT_TRUE(Logged("none to hand out"));
}

// The count given to ResetPool is the final size, not a number to add. From 3 copies, a count of 1
// destroys two and keeps the third, and 5 keeps all three and makes two more; with clear set, all
// three go and 4 new ones are made.
TEST_F(UiObjectPool, ResettingAPoolDestroysFromTheFrontAndMakesUpTheRest) {
    struct Row {
        const char* name;
        int count;
        bool clear;
        size_t survivors;  // of the 3 first copies
        size_t wantSize;
    };
    const Row rows[] = {
        {"to nothing", 0, false, 0, 0},
        {"smaller", 1, false, 1, 1},
        {"cleared and refilled", 4, true, 0, 4},
        {"larger", 5, false, 3, 5},
    };
    for (const Row& row : rows) {
        ZevObjectPool* pool = ZevObjectPool::CreatePool(Template("Coin"), 3, nullptr, false);
        // A copy of the list, because ResetPool changes the pool's own and the first three must
        // still be checked afterwards.
        std::vector<Ref<SceneObject>> firsts = pool->m_list;
        pool->ResetPool(row.count, row.clear);
        StepFrames(1);
        size_t alive = 0;
        for (const auto& o : firsts) alive += o ? 1 : 0;
        EXPECT_EQ(alive, row.survivors) << row.name;
        EXPECT_EQ(pool->m_list.size(), row.wantSize) << row.name;
        // The child count is compared as well, to show that no removed copy stays behind below the
        // pool.
        EXPECT_EQ(pool->gameObject()->ChildCount(), row.wantSize) << row.name;
        if (row.survivors == 1) {
            EXPECT_EQ(pool->m_list[0], firsts[2]) << "the front went first";
        }
    }
}

TEST_F(UiObjectPool, APoolSavedWithItsCopiesFindsThemAndIsBroughtToSize) {
    SceneObject* obj = nullptr;
    ZevObjectPool* pool = nullptr;
    {
        // Closing the batch completes the pool's creation with its four children already in place,
        // so it can adopt them into its list.
        CreationBatch batch(engine());
        obj = engine().CreateObject("Saved");
        for (int i = 0; i < 4; ++i)
            engine()
                .CreateObject("Old" + std::to_string(i))
                ->transform()
                ->SetParent(obj->transform());
        pool = obj->AddComponent<ZevObjectPool>();
    }
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Old0", "Old1", "Old2", "Old3"}));
    pool->m_prefab = Template("Coin");
    pool->m_count = 2;
    // Four copies against a count of 2: the two at the front are removed, and they leave the
    // pool's object at once, without a frame being stepped.
    pool->SetUpPool(false);
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Old2", "Old3"})) << "the front goes";
    EXPECT_EQ(obj->ChildCount(), 2u);
    pool->m_count = 3;
    pool->CreatePool();  // the editor's rebuild
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Coin-1", "Coin-2", "Coin-3"}));
    pool->DisableAll();
    // This overload sets m_count to the number given but adds that many copies to the list, so 3 +
    // 2 = 5 are listed while m_count is 2.
    pool->SetUpPool(Template("Gem"), 2);
    EXPECT_EQ(pool->m_count, 2);
    EXPECT_EQ(pool->m_list.size(), 5u) << "added to the copies already there";
    EXPECT_EQ(pool->m_list.back()->name(), "Gem");
}

TEST_F(UiObjectPool, ACategoryPoolBuildsAPoolPerTemplateAndFindsThemByName) {
    SceneObject* obj = engine().CreateObject("Pools");
    auto* category = obj->AddComponent<ZevCategoryPool>();
    // Coin appears twice on purpose: three pools are built, but the map is keyed by name and can
    // hold only two. The first Coin pool keeps the entry and the clash is logged.
    category->m_prefabs = {Template("Coin"), Template("Gem"), Template("Coin")};
    // Two copies per pool and a step of 3, with automatic return off, so the Gem list below drops
    // to 1 on Get and is back at 2 after Return.
    category->m_poolSettings = ObjectPoolSettings{2, 3, false, false};
    category->CreatePools();
    ASSERT_EQ(obj->ChildCount(), 3u);
    auto* second = obj->Child(1)->GetComponent<ZevObjectPool>();
    EXPECT_EQ(second->m_step, 3);
    EXPECT_FALSE(second->m_autoReturn);
    EXPECT_TRUE(category->m_pools.empty()) << "mapped by the next set-up";

    category->SetUp(false);
    EXPECT_EQ(category->m_pools.size(), 2u);
    EXPECT_TRUE(Logged("two pools copy a template named 'Coin'"));
    EXPECT_EQ(category->m_pools["Coin"].get(), obj->Child(0)->GetComponent<ZevObjectPool>());
    SceneObject* gem = category->Get("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name(), "Gem-1");
    EXPECT_EQ(second->m_list.size(), 1u);
    category->Return("Gem", gem);
    EXPECT_EQ(second->m_list.size(), 2u);

    EXPECT_EQ(category->Get("Star"), nullptr);
    EXPECT_TRUE(Logged("no pool for category 'Star'"));
}

}  // namespace
