#include "content/ScreenStackTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/pages/UIRankList.h"
#include "game/pages/UIResult2.h"
#include "game/ui/UIHandler.h"
#include "support/EngineHarness.h"

namespace {

class PagesStackOutlivesItsScene : public EngineHarness {};

// The game builds the stack in its loading scene, which goes when the game scene loads: result
// rows made later must not reach back into the scene that is gone (the address sanitizer build
// catches a row maker that does; the autoplay runs crash on it).
TEST_F(PagesStackOutlivesItsScene, ResultRowsAreMadeAfterTheBuildingSceneIsGone) {
    LoadScene("Loading", [](Scene& s) { ScreenStackTemplate::Build(s); });
    LoadScene("Game", [](Scene&) {});
    UIRankList* list = UIHandler::I()->GetMenu<UIResult2>()->m_playerList;
    SceneObject* row = list->m_rankPrefab.make(list->m_holder);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->scene(), list->gameObject()->scene());
}

}  // namespace
