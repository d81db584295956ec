#include "content/LoadingScene.h"

#include <set>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/IngameUi.h"
#include "content/ScreenStackWidgets.h"
#include "content/look/LoadingArt.h"
#include "content/look/ToyIconMaker.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/services/LoadingGame.h"
#include "game/trading/GameLoader.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace LoadingScene {

namespace {
constexpr Vector2 kBarSize(780.0f, 64.0f);
constexpr float kBarInset = 10.0f;
constexpr float kBarY = -560.0f;
constexpr int kToys = 4;
constexpr float kToySpacing = 230.0f;
const Color kShadow(0.10f, 0.04f, 0.22f, 0.45f);

// Soft lights drifting behind everything: round on every screen shape, as they are pictures of
// their own and not part of the stretched backdrop.
void AddLights(Scene& scene, Transform* root) {
    struct Light {
        Vector2 pos;
        float size;
        float alpha;
    };
    const Light lights[] = {{{-380.0f, 720.0f}, 520.0f, 0.10f},
                            {{420.0f, 380.0f}, 380.0f, 0.08f},
                            {{-300.0f, -260.0f}, 300.0f, 0.07f},
                            {{360.0f, -780.0f}, 560.0f, 0.09f},
                            {{-460.0f, -900.0f}, 260.0f, 0.06f}};
    for (const Light& l : lights)
        AddPicture(scene, root, "Light", l.pos, Vector2(l.size), Color(1.0f, 0.9f, 1.0f, l.alpha),
                   LoadingArt::Glow(scene.engine()));
}

// A few of the game's toys in a row on soft discs, their icons from the toy painter.
void AddToys(Scene& scene, Transform* root) {
    Engine& engine = scene.engine();
    std::vector<std::string> errors;
    const auto entries = CatalogueBuilder::Read(engine.resources(), "Catalogue/Toys", errors);
    std::set<ToyKind> kinds;
    std::vector<const CatalogueBuilder::Entry*> shown;
    for (const auto& e : entries)
        if (!e.special && shown.size() < kToys && kinds.insert(e.shape.kind).second)
            shown.push_back(&e);
    RectTransform* row =
        AddRect(scene, root, "Toys", Vector2(0.0f, -250.0f), Vector2(kToySpacing * kToys, 220.0f));
    for (size_t i = 0; i < shown.size(); ++i) {
        const Vector2 at((static_cast<float>(i) - 0.5f * (shown.size() - 1)) * kToySpacing, 0.0f);
        Image* disc = AddPicture(scene, row, "ToyDisc", at, Vector2(200.0f),
                                 Color(1.0f, 1.0f, 1.0f, 0.16f), LoadingArt::Glow(engine));
        auto icon = Sprite::Create(
            ToyIconMaker::MakeTexture(engine, shown[i]->shape, ToyIconMaker::ICON_SIZE));
        Image* toy = AddPicture(scene, disc->transform(), "Toy", Vector2(0.0f), Vector2(170.0f),
                                Color::White(), icon);
        auto* pop = toy->gameObject()->AddComponent<ZevScaleOnEnable>();
        pop->m_delayTimer = 0.15f + 0.1f * static_cast<float>(i);
    }
}
}  // namespace

void Build(Scene& scene) {
    CreationBatch batch(scene.engine());
    Engine& engine = scene.engine();
    Transform* root = AddLoadingBackdrop(scene, "LoadingCanvas");
    AddLights(scene, root);

    Image* emblem = AddPicture(scene, root, "Emblem", Vector2(0.0f, 470.0f), Vector2(380.0f),
                               Color::White(), LoadingArt::Emblem(engine));
    emblem->gameObject()->AddComponent<ZevScaleOnEnable>()->m_delayTimer = 0.05f;
    // The name as a title: a soft shadow under it, "3D" in gold.
    const std::string title = "DEALWICK <color=#FFD94D>3D</color>";
    AddLabel(scene, root, "TitleShadow", title, Vector2(6.0f, 142.0f), Vector2(1000.0f, 200.0f),
             140.0f, kShadow);
    AddLabel(scene, root, "Title", title, Vector2(0.0f, 150.0f), Vector2(1000.0f, 200.0f), 140.0f,
             Color::White());
    AddLabel(scene, root, "Tagline", "Trade toys across the desk", Vector2(0.0f, 20.0f),
             Vector2(900.0f, 70.0f), 46.0f, Color(1.0f, 0.92f, 1.0f, 0.85f));
    AddToys(scene, root);

    // The bar: a dark track, a rounded green fill inset in it, and the share loaded under it.
    AddImage(scene, root, "BarBack", Vector2(0.0f, kBarY), kBarSize,
             Color(0.08f, 0.03f, 0.18f, 0.55f), RoundedSprite(engine));
    Image* fill = AddPicture(scene, root, "BarFill", Vector2(0.0f, kBarY),
                             kBarSize - Vector2(2.0f * kBarInset), Color::White(),
                             LoadingArt::BarFill(engine));
    fill->type = ImageType::Filled;
    fill->fillMethod = ImageFillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    ZevText* percent = AddLabel(scene, root, "BarLabel", "LOADING 0%", Vector2(0.0f, kBarY - 90.0f),
                                Vector2(600.0f, 80.0f), 48.0f, Color::White());
    percent->m_tmpText->font = Font::Display();

    auto* loader = scene.CreateObject("GameLoader")->AddComponent<GameLoader>();
    // On a desktop standard error is where players and scripts read the game's warnings.
    loader->m_keepDebugLog = true;
    loader->m_uiHandlerTemplate = [](Scene& s) -> SceneObject* {
        if (!UIHandler::I()) UseScreenStack(s);
        return UIHandler::I() ? UIHandler::I()->gameObject() : nullptr;
    };
    auto* loading = scene.CreateObject("LoadingGame")->AddComponent<LoadingGame>();
    loading->m_bar = fill;
    loading->m_percent = percent->m_tmpText.get();
    loading->m_fadeToNext = true;
}

Transform* AddLoadingBackdrop(Scene& scene, const std::string& name) {
    Transform* root = AddBackdropCanvas(scene, name);
    // Over every overlay the screen stack builds beneath it (the star counter sorts at 1000):
    // nothing of the game shows through while it loads. The fade overlay still covers it.
    root->gameObject()->GetComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
    Image* bg = root->Find("Background")->gameObject()->GetComponent<Image>();
    bg->color = Color::White();
    bg->sprite = LoadingArt::Backdrop(scene.engine());
    return root;
}

}  // namespace LoadingScene
