/*
 * Paints the pictures of a toy card and assembles the card from them. The sprite functions give
 * PaintedSprite a name and a painter, so cards ask for a picture by name and share it.
 * BuildToyCard lays the pieces down from back to front, puts a Button and the Node component on
 * the root object and fills the node's fields with the parts. The badge and the two overlays start
 * hidden.
 */
#include "content/ToyCardWidgets.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetNodeDrag.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/UIRarityHelper.h"
#include "game/ui/ReadyGate.h"

using namespace ScreenStackWidgets;

namespace ToyCardWidgets {

// The colour is not part of the name, so a frame of another colour needs a name of its own. The 30
// pixel border is wider than the 26 pixel corner radius, which keeps the curve inside the corner
// slices when the frame is stretched.
std::shared_ptr<Sprite> FrameSprite(Engine& engine, const std::string& name, Color c) {
    return PaintedSprite(
        engine, "Sprites/UI/Frame" + name, 96, 96,
        [c] { return Texture2D::RoundedRect(96, 96, 26.0f, c); }, Vector4(30.0f));
}

// The place in the list stands for the rarity: colour 0 is kept as "Rarity0" and comes first.
// UIRarityHelper is given this list, so its order must stay that of kRarityColors.
std::vector<std::shared_ptr<Sprite>> RaritySprites(Engine& engine) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (size_t i = 0; i < kRarityColors.size(); ++i)
        out.push_back(FrameSprite(engine, "Rarity" + std::to_string(i), kRarityColors[i]));
    return out;
}

std::shared_ptr<Sprite> IconPlaceholder(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/IconPlaceholder", 128, 128,
                         [] { return Texture2D::Circle(128, Color(0.55f, 0.57f, 0.66f, 1.0f)); });
}

std::shared_ptr<Sprite> PadlockSprite(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/Padlock", 64, 80, [] {
        const int w = 64, h = 80;
        const Color ink(0.95f, 0.95f, 0.97f, 1.0f);
        // The clear pixels carry the ink's colour with zero alpha, so smoothing at the edges
        // blends in no dark fringe.
        auto tex = std::make_shared<Texture2D>(w, h, Color(ink.r, ink.g, ink.b, 0.0f));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const bool body = py < 44.0f && px > 6.0f && px < 58.0f && py > 4.0f;
                const float r = std::hypot(px - 32.0f, py - 48.0f);
                // A ring 8 pixels thick round (32, 48), cut off below y = 40. The body ends at 44,
                // so the two overlap by four rows and leave no gap. Pixel (32, 63) lies about 15.5
                // from the centre and gets ink; pixel (32, 50), about 2.5 away, stays clear.
                const bool shackle = py >= 40.0f && r >= 12.0f && r <= 20.0f;
                if (body || shackle) tex->SetPixel(x, y, ink);
            }
        return tex;
    });
}

template <class Node>
Node* BuildToyCard(Scene& scene, Transform* parent, const std::string& name, bool special) {
    Engine& engine = scene.engine();
    // Its own batch: nodes are also made while the strip is enabled, after the scene's batch.
    CreationBatch batch(engine);
    RectTransform* root = AddRect(scene, parent, name, Vector2(0.0f), kCell);
    Transform* t = root;
    Image* frame = AddPicture(
        scene, t, "Frame", Vector2(0.0f), kCell, Color::White(),
        special ? FrameSprite(engine, "Special", kSpecialColor) : RaritySprites(engine).front());
    RectOf(frame)->StretchToParent();
    // Stays null on a special card, which keeps its one frame; the node is given that null below.
    UIRarityHelper* rarity = nullptr;
    if (!special) {
        rarity = frame->gameObject()->AddComponent<UIRarityHelper>();
        rarity->m_image = frame;
        rarity->m_raritySprs = RaritySprites(engine);
    }
    Image* icon = AddImage(scene, t, "Icon", Vector2(0.0f, 22.0f), Vector2(150.0f), Color::White(),
                           IconPlaceholder(engine));
    icon->preserveAspect = true;
    icon->raycastTarget = true;
    Text* price =
        AddText(scene, t, "Price", "", Vector2(0.0f, -90.0f), Vector2(176.0f, 50.0f), 38.0f, kInk);
    Text* number = AddText(scene, t, "Number", "", Vector2(40.0f, 98.0f), Vector2(90.0f, 40.0f),
                           32.0f, kInk, TextAnchor::MiddleRight);
    // Numbers from the start though they start empty: the price and the count.
    price->font = number->font = Font::Display();
    if (special)
        AddText(scene, t, "Video", "\u25B6 FREE", Vector2(0.0f, -90.0f), Vector2(176.0f, 50.0f),
                34.0f, Color::White());
    Image* badge = AddPicture(scene, t, "New", Vector2(-48.0f, 98.0f), Vector2(76.0f, 36.0f),
                              kBadgeRed, RoundedSprite(engine));
    AddText(scene, badge->transform(), "Label", "NEW", Vector2(0.0f), Vector2(76.0f, 36.0f), 24.0f,
            Color::White());
    // The shade is painted white and tinted by each picture, half-clear black here and faint white
    // for the sold-out wash, so both overlays share one sprite. They come after the icon and texts
    // to be drawn over them.
    Image* lock =
        AddPicture(scene, t, "Locked", Vector2(0.0f), kCell, Color(0.0f, 0.0f, 0.0f, 0.5f),
                   FrameSprite(engine, "Shade", Color::White()));
    RectOf(lock)->StretchToParent();
    AddPicture(scene, lock->transform(), "Padlock", Vector2(0.0f, 22.0f), Vector2(56.0f, 70.0f),
               Color::White(), PadlockSprite(engine));

    // A used-up toy: washed over, with a band across the icon instead of the padlock.
    Image* soldOut =
        AddPicture(scene, t, "SoldOut", Vector2(0.0f), kCell, Color(1.0f, 1.0f, 1.0f, 0.35f),
                   FrameSprite(engine, "Shade", Color::White()));
    RectOf(soldOut)->StretchToParent();
    Image* band = AddPicture(scene, soldOut->transform(), "Band", Vector2(0.0f, 22.0f),
                             Vector2(kCell.x, 46.0f), Color(kInk.r, kInk.g, kInk.b, 0.85f),
                             RoundedSprite(engine));
    Text* bandLabel = AddText(scene, band->transform(), "Label", "SOLD OUT", Vector2(0.0f),
                              Vector2(kCell.x, 46.0f), 30.0f, Color::White());

    SceneObject* obj = root->gameObject();
    auto* button = obj->AddComponent<Button>();
    button->targetGraphic = icon;
    // The special toy comes with a video: dimmed, and saying so, while none is loaded.
    if (special) ReadyGate::NeedsVideo(*obj);
    // The fields are filled while the batch is still open; it closes when the function returns.
    auto* node = obj->AddComponent<Node>();
    node->m_button = button;
    node->m_icon = icon;
    node->m_priceText = price;
    node->m_numberText = number;
    node->m_newIndicator = badge->gameObject();
    node->m_locked = lock->gameObject();
    node->m_soldOut = soldOut->gameObject();
    node->m_soldOutBand = band;
    node->m_soldOutLabel = bandLabel;
    node->m_rarityHelper = rarity;
    badge->gameObject()->SetActive(false);
    lock->gameObject()->SetActive(false);
    soldOut->gameObject()->SetActive(false);
    return node;
}

// The template's body is in this source file, so a further kind of node needs its own line here or
// its callers will not link.
template FidgetNode* BuildToyCard<FidgetNode>(Scene&, Transform*, const std::string&, bool);
template FidgetNodeDrag* BuildToyCard<FidgetNodeDrag>(Scene&, Transform*, const std::string&, bool);
template FidgetSpecialNode* BuildToyCard<FidgetSpecialNode>(Scene&, Transform*, const std::string&,
                                                            bool);

}  // namespace ToyCardWidgets
