#include "content/StarBar.h"

#include "content/ScreenStackWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/StarText.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {
// Above every page, so stars fly over the leaderboard and the shop; below the ad and message
// overlays, which pin the top orders.
constexpr int kStarBarOrder = 1000;
const Vector2 kStarSize(84.0f);

Image* AddStar(Scene& scene, Transform* parent, const std::string& name) {
    Image* star = AddPicture(scene, parent, name, Vector2(0.0f), kStarSize, Color::White(),
                             StarSprite(scene.engine()));
    star->gameObject()->AddComponent<ZevScaleOnEnable>();
    return star;
}
}  // namespace

void BuildStarBar(Scene& scene, Transform* /*stack*/) {
    CreationBatch batch(scene.engine());
    Canvas* canvas = AddOverlay(scene, "StarBar", kStarBarOrder);
    Transform* root = canvas->transform();
    // A pill in the top right corner: the star, then the balance.
    Image* pill = AddPicture(scene, root, "Pill", kStarPillOffset, kStarPillSize,
                             Color(0.13f, 0.12f, 0.21f, 0.85f), RoundedSprite(scene.engine()));
    RectOf(pill)->SetAnchors(Vector2(1.0f), Vector2(1.0f));
    RectOf(pill)->SetAnchoredPosition(kStarPillOffset);
    RectTransform* marker =
        AddRect(scene, pill->transform(), "Marker", Vector2(-100.0f, 0.0f), kStarSize);
    Image* star = AddStar(scene, marker, "Star");
    RectTransform* holder =
        AddRect(scene, pill->transform(), "Holder", Vector2(40.0f, 0.0f), Vector2(190.0f, 90.0f));
    ZevText* label = AddLabel(scene, holder, "Count", "0", Vector2(0.0f), Vector2(190.0f, 90.0f),
                              60.0f, Color::White());
    auto* counter = pill->gameObject()->AddComponent<StarText>();
    counter->m_text = label;
    counter->m_holder = holder;

    auto* collect = canvas->gameObject()->AddComponent<StarCollectHandler>();
    collect->m_marker = marker;
    collect->m_star = RectOf(star);
    // Stars are made in the marker's scene: the scene that built the bar is gone by then.
    collect->m_starTemplate = ObjectTemplate("FlyingStar", [](Transform* parent) {
        Scene& home = *parent->gameObject()->scene();
        CreationBatch copy(home.engine());
        return AddStar(home, parent, "FlyingStar")->gameObject();
    });
    scene.engine().scenes().DontDestroyOnLoad(canvas->gameObject());
}
