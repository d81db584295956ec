#include "content/ShopPages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/CatalogueBuilder.h"
#include "content/ScreenStackWidgets.h"
#include "content/StarBar.h"
#include "content/ToyCardWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/UIObjBlock.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {

// The reference canvas is 1080 x 1920. The header and the detail panel hold to the top and
// bottom edges (the canvas grows taller on long phones), the scroll view takes what is between,
// and everything else stays in the centred 1080-wide column, which is also what a landscape
// window shows with empty margins left and right.
constexpr float kHeaderHeight = 230.0f;
constexpr float kDetailHeight = 720.0f;
constexpr float kColumnWidth = 1080.0f;
// Seconds the bands take to slide in (their smoothing time).
constexpr float kSlideTime = 0.2f;

const Color kPageBack(0.93f, 0.92f, 0.97f, 1.0f);
const Color kHeader(0.13f, 0.12f, 0.21f, 1.0f);
const Color kOrange(0.98f, 0.58f, 0.20f, 1.0f);
const Color kPurple(0.58f, 0.40f, 0.88f, 1.0f);
const Color kHighlight(1.0f, 0.55f, 0.10f, 1.0f);
// The rim the star counter's dark pill sits in on the dark header.
const Color kStarRim(0.40f, 0.37f, 0.60f, 1.0f);
constexpr float kStarRimWidth = 10.0f;

// The width of each of `columns` cells that share a grid `width` wide with `spacing` between.
constexpr float CellWidth(float width, int columns, float spacing) {
    return (width - static_cast<float>(columns - 1) * spacing) / static_cast<float>(columns);
}

// Blocks of the main shop are laid out small and shown twice as large. The grid spans the block
// less its margins, its cells share that width, and a card is shown at the largest size that
// fits its cell (the card's own scale is the node's to animate, so a holder carries this one).
constexpr float kBlockScale = 2.0f;
constexpr float kBlockWidth = 440.0f;
constexpr float kBlockGridWidth = kBlockWidth - 50.0f;
const Vector2 kBlockCell(CellWidth(kBlockGridWidth, UIObjBlock::NODES_PER_ROW,
                                   UIObjBlock::CELL_SPACING),
                         UIObjBlock::CELL_HEIGHT);
// Top of the grid below the top of its block: the title, and for Legendary its banner too.
constexpr float kBlockListTop = 100.0f;

// The second shop's flat list: cards at their own size, five to a row.
constexpr int kFlatColumns = 5;
constexpr float kFlatSpacing = 25.0f;

void Pin(RectTransform* rt, Vector2 anchor, Vector2 pivot, Vector2 pos) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
}

// A band across the whole page width, `height` tall, against its top (1) or bottom (0) edge.
// Its picture fills it and slides in from beyond that edge: filling its band, the picture's
// resting place stays right whatever size the window takes later.
Image* AddBand(Scene& scene, Transform* page, const std::string& name, float edge, float height,
               Color color) {
    RectTransform* rt = AddRect(scene, page, name, Vector2(0.0f), Vector2(0.0f, height));
    rt->SetAnchors(Vector2(0.0f, edge), Vector2(1.0f, edge));
    rt->SetPivot(Vector2(0.5f, edge));
    rt->SetSizeDelta(Vector2(0.0f, height));
    rt->SetAnchoredPosition(Vector2(0.0f));
    Image* back = AddImage(scene, rt, "Back", Vector2(0.0f), Vector2(0.0f), color);
    RectOf(back)->StretchToParent();
    auto* slide = back->gameObject()->AddComponent<ZevMovOnEnable>();
    slide->m_offsetOut = Vector3(0.0f, (edge > 0.5f ? 1.0f : -1.0f) * height, 0.0f);
    slide->m_speedFactor = kSlideTime;
    return back;
}

// A rounded outline: the highlight around the selected card.
std::shared_ptr<Sprite> RingSprite(Engine& engine) {
    return PaintedSprite(
        engine, "Sprites/UI/ShopRing", 96, 96,
        [] {
            const int n = 96;
            const float radius = 28.0f, thickness = 10.0f;
            auto tex = std::make_shared<Texture2D>(n, n, Color(1.0f, 1.0f, 1.0f, 0.0f));
            // Distance outside a rounded square of the texture's size, negative inside.
            auto outside = [&](float px, float py) {
                const float h = n * 0.5f - radius;
                const float qx = std::fabs(px - n * 0.5f) - h, qy = std::fabs(py - n * 0.5f) - h;
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                       std::min(std::max(qx, qy), 0.0f) - radius;
            };
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const float d = outside(x + 0.5f, y + 0.5f);
                    if (d <= 0.0f && d >= -thickness) tex->SetPixel(x, y, Color::White());
                }
            return tex;
        },
        Vector4(34.0f));
}

// A video camera: a rounded body with a lens cone on its right.
std::shared_ptr<Sprite> VideoSprite(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/ShopVideo", 96, 64, [] {
        const int w = 96, h = 64;
        auto tex = std::make_shared<Texture2D>(w, h, Color(1.0f, 1.0f, 1.0f, 0.0f));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float cx = std::clamp(px, 14.0f, 52.0f), cy = std::clamp(py, 18.0f, 46.0f);
                const bool body = std::hypot(px - cx, py - cy) <= 10.0f;
                const float spread = (px - 66.0f) * 0.75f;  // the cone widens to the right
                const bool cone =
                    px >= 66.0f && px <= 92.0f && std::fabs(py - 32.0f) <= 8.0f + spread;
                if (body || cone) tex->SetPixel(x, y, Color::White());
            }
        return tex;
    });
}

// A rich-text label whose "<sprite=0>" draws the star.
ZevText* AddStarLabel(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                      Vector2 size, float fontSize, Color color) {
    ZevText* label = AddLabel(scene, parent, name, "", pos, size, fontSize, color);
    label->m_tmpText->spriteAsset = {StarSprite(scene.engine())};
    return label;
}

ZevText* AddDetailLine(Scene& scene, Transform* band, const std::string& name, float y) {
    ZevText* label =
        AddLabel(scene, band, name, "", Vector2(170.0f, y), Vector2(620.0f, 70.0f), 50.0f, kInk);
    label->m_tmpText->alignment = TextAnchor::MiddleLeft;
    return label;
}

// A button with a caption over a star price; `price` gets the price label.
Button* AddPriceButton(Scene& scene, Transform* parent, const std::string& name,
                       const std::string& caption, Vector2 pos, Color color, ZevText** price) {
    ZevText* label = nullptr;
    Button* b =
        AddButton(scene, parent, name, caption, pos, Vector2(470.0f, 170.0f), color, &label);
    RectOf(label)->SetAnchoredPosition(Vector2(0.0f, 36.0f));
    RectOf(label)->SetSizeDelta(Vector2(440.0f, 70.0f));
    label->m_tmpText->fontSize = 46.0f;
    *price = AddStarLabel(scene, b->transform(), "Price", Vector2(0.0f, -34.0f),
                          Vector2(440.0f, 70.0f), 54.0f, Color::White());
    return b;
}

// A video button: the camera on the left, the caption beside it; it wobbles when no video is
// ready.
BuyButtonBehavior* AddVideoButton(Scene& scene, Transform* parent, const std::string& name,
                                  const std::string& caption, Vector2 pos, Color color) {
    ZevText* label = nullptr;
    Button* b =
        AddButton(scene, parent, name, caption, pos, Vector2(470.0f, 140.0f), color, &label);
    label->m_tmpText->spriteAsset = {StarSprite(scene.engine())};
    label->m_tmpText->fontSize = 44.0f;
    RectOf(label)->SetAnchoredPosition(Vector2(45.0f, 0.0f));
    RectOf(label)->SetSizeDelta(Vector2(360.0f, 120.0f));
    AddPicture(scene, b->transform(), "Video", Vector2(-170.0f, 0.0f), Vector2(84.0f, 56.0f),
               Color::White(), VideoSprite(scene.engine()));
    auto* wobble = b->gameObject()->AddComponent<BuyButtonBehavior>();
    wobble->SetEnabled(false);
    // Dimmed while no video is loaded; a tap then says so and wobbles.
    ReadyGate::NeedsVideo(*b->gameObject())->m_onRefused = wobble->Starter();
    return wobble;
}

// The top band, one row across the screen however wide: back at its left edge, the title
// beside it, and on the right a lighter rim round the place of the star counter, whose dark
// pill would vanish into the band.
void BuildHeader(Scene& scene, Transform* page, const std::string& title) {
    Image* header = AddBand(scene, page, "Header", 1.0f, kHeaderHeight, kHeader);
    Transform* h = header->transform();
    Button* back =
        AddButton(scene, h, "BackButton", "BACK", Vector2(0.0f), Vector2(220.0f, 110.0f), kGrey);
    Pin(RectOf(back), Vector2(0.0f, 0.5f), Vector2(0.5f), Vector2(140.0f, -10.0f));
    ZevText* label = AddLabel(scene, h, "Title", title, Vector2(0.0f), Vector2(420.0f, 120.0f),
                              62.0f, Color::White());
    Pin(RectOf(label), Vector2(0.0f, 0.5f), Vector2(0.5f), Vector2(480.0f, -10.0f));
    Image* rim = AddPicture(scene, h, "StarRim", Vector2(0.0f),
                            kStarPillSize + Vector2(2.0f * kStarRimWidth), kStarRim,
                            RoundedSprite(scene.engine()));
    Pin(RectOf(rim), Vector2(1.0f), Vector2(0.5f), kStarPillOffset);
}

// The bottom band: the selected toy, buy and sell, the two video offers.
void BuildDetail(Scene& scene, Transform* page, UIShopPage& shop, bool withRarity) {
    Engine& engine = scene.engine();
    Image* band = AddBand(scene, page, "Detail", 0.0f, kDetailHeight, kPanel);
    Transform* d = band->transform();
    RectTransform* rule = RectOf(AddImage(
        scene, d, "Rule", Vector2(0.0f, kDetailHeight * 0.5f - 3.0f), Vector2(0.0f, 6.0f), kGrey));
    rule->SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    rule->SetSizeDelta(Vector2(0.0f, 6.0f));

    AddPicture(scene, d, "IconBack", Vector2(-330.0f, 200.0f), Vector2(250.0f), Color::White(),
               RoundedSprite(engine));
    shop.m_fidgetIcon = AddPicture(scene, d, "Icon", Vector2(-330.0f, 200.0f), Vector2(210.0f),
                                   Color::White(), ToyCardWidgets::IconPlaceholder(engine));
    shop.m_fidgetIcon->preserveAspect = true;
    const float top = withRarity ? 270.0f : 245.0f, step = withRarity ? 70.0f : 90.0f;
    shop.m_fidgetNumberText = AddDetailLine(scene, d, "Quantity", top);
    shop.m_fidgetPriceText = AddDetailLine(scene, d, "Price", top - step);
    if (withRarity)
        static_cast<UIShop2&>(shop).m_fidgetRarityText =
            AddDetailLine(scene, d, "Rarity", top - 2.0f * step);

    ZevText* buyPrice = nullptr;
    ZevText* sellPrice = nullptr;
    shop.m_buyButon =
        AddPriceButton(scene, d, "BuyButton", "BUY", Vector2(-255.0f, -20.0f), kGreen, &buyPrice);
    shop.m_sellButon =
        AddPriceButton(scene, d, "SellButton", "SELL", Vector2(255.0f, -20.0f), kBlue, &sellPrice);
    shop.m_priceText = buyPrice;
    shop.m_sellPriceText = sellPrice;
    shop.m_freeStarVideoAdBehavior = AddVideoButton(
        scene, d, "MoreStarButton", "+5 <sprite=0> FREE", Vector2(-255.0f, -220.0f), kOrange);
    shop.m_unlockVideoAdBehavior = AddVideoButton(scene, d, "UnlockRandomButton", "RANDOM TOY",
                                                  Vector2(255.0f, -220.0f), kPurple);

    // The highlight rests hidden on the page until a toy is selected.
    Image* frame =
        AddPicture(scene, page, "SelectedFrame", Vector2(0.0f),
                   ToyCardWidgets::kCell + Vector2(24.0f), kHighlight, RingSprite(engine));
    frame->gameObject()->SetActive(false);
    shop.m_selectedFrame = RectOf(frame);
}

// The scroll view between the bands, clipping its list to itself; its content is made by the
// caller.
ScrollRect* AddScrollView(Scene& scene, Transform* page) {
    Image* view = AddImage(scene, page, "ScrollView", Vector2(0.0f), Vector2(kColumnWidth, 0.0f),
                           Color(1.0f, 1.0f, 1.0f, 0.0f));
    RectTransform* rt = RectOf(view);
    rt->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f));
    rt->SetOffsetMin(Vector2(-kColumnWidth * 0.5f, kDetailHeight + 10.0f));
    rt->SetOffsetMax(Vector2(kColumnWidth * 0.5f, -kHeaderHeight - 10.0f));
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->viewport = rt;
    return scroll;
}

// The page background, opaque: nothing of the trade shows through.
void AddBackground(Scene& scene, Transform* page) {
    Image* back = AddDarkPanel(scene, page, false);
    back->color = kPageBack;
}

// One cell of a block's grid: a card as large as fits the cell, in the middle of it.
SceneObject* MakeBlockCell(Transform* parent) {
    Scene& scene = *parent->gameObject()->scene();
    RectTransform* cell = AddRect(scene, parent, "Cell", Vector2(0.0f), kBlockCell);
    const Vector2 fit = kBlockCell / ToyCardWidgets::kCell;
    const float scale = std::min(fit.x, fit.y);
    RectTransform* holder = AddRect(scene, cell, "Fit", Vector2(0.0f), ToyCardWidgets::kCell);
    holder->SetLocalScale(Vector3(scale, scale, 1.0f));
    ToyCardWidgets::BuildToyCard<FidgetNode>(scene, holder, "FidgetButton", false);
    return cell->gameObject();
}

UIObjBlock* BuildBlock(Scene& scene, Transform* column, FidgetObj::Rarity rarity) {
    const auto r = static_cast<size_t>(rarity);
    const Color frame = ToyCardWidgets::kRarityColors[r];
    const Color tint(0.55f + 0.45f * frame.r, 0.55f + 0.45f * frame.g, 0.55f + 0.45f * frame.b,
                     1.0f);
    Image* bar = AddImage(scene, column, std::string("Block") + FidgetObj::RarityName(rarity),
                          Vector2(0.0f), Vector2(kBlockWidth, 0.0f), tint,
                          ToyCardWidgets::FrameSprite(scene.engine(), "Block", Color::White()));
    bar->raycastTarget = false;
    Pin(RectOf(bar), Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f));
    Transform* b = bar->transform();
    ZevText* title = AddLabel(scene, b, "Title", "", Vector2(0.0f, -50.0f),
                              Vector2(kBlockWidth - 40.0f, 70.0f), 36.0f, kInk);
    Pin(RectOf(title), Vector2(0.5f, 1.0f), Vector2(0.5f), Vector2(0.0f, -50.0f));
    float listTop = kBlockListTop;
    if (rarity == FidgetObj::Rarity::Legendary) {
        Image* crown = AddPicture(scene, b, "Crown", Vector2(0.0f), Vector2(160.0f, 120.0f),
                                  Color::White(), CrownSprite(scene.engine()));
        Pin(RectOf(crown), Vector2(0.5f, 1.0f), Vector2(0.5f), Vector2(0.0f, -170.0f));
        ZevText* caption = AddLabel(scene, b, "Caption", "THE RAREST TOYS OF ALL", Vector2(0.0f),
                                    Vector2(kBlockWidth - 40.0f, 50.0f), 24.0f, kInk);
        Pin(RectOf(caption), Vector2(0.5f, 1.0f), Vector2(0.5f), Vector2(0.0f, -285.0f));
        listTop += UIObjBlock::LEGENDARY_EXTRA;
    }
    RectTransform* list = AddRect(scene, b, "List", Vector2(0.0f), Vector2(kBlockGridWidth, 0.0f));
    Pin(list, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, -listTop));
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kBlockCell;
    grid->spacing = Vector2(UIObjBlock::CELL_SPACING);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = UIObjBlock::NODES_PER_ROW;

    auto* block = bar->gameObject()->AddComponent<UIObjBlock>();
    block->m_rarity = rarity;
    block->m_bar = RectOf(bar);
    block->m_list = list;
    block->m_titleText = title;
    block->m_prefab = ObjectTemplate("FidgetButton", &MakeBlockCell);
    return block;
}

void BuildMainShop(Scene& scene, Transform* stack, DPResourcesManager* catalogue) {
    auto* shop = AddPage<UIShop2>(scene, stack, "UIShop2");
    Transform* page = shop->transform();
    shop->m_rsManager = catalogue;
    AddBackground(scene, page);
    ScrollRect* scroll = AddScrollView(scene, page);
    RectTransform* column =
        AddRect(scene, scroll->transform(), "Blocks", Vector2(0.0f), Vector2(kBlockWidth, 0.0f));
    Pin(column, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f));
    column->SetLocalScale(Vector3(kBlockScale, kBlockScale, 1.0f));
    scroll->content = column;
    for (int r = 0; r < static_cast<int>(FidgetObj::Rarity::Count); ++r)
        shop->m_blocks.emplace_back(BuildBlock(scene, column, static_cast<FidgetObj::Rarity>(r)));
    shop->m_blockColumn = column;
    BuildHeader(scene, page, "TOY SHOP");
    BuildDetail(scene, page, *shop, true);
    shop->m_unlockRandomButton = shop->m_unlockVideoAdBehavior->GetComponent<Button>();
}

SceneObject* MakeFlatCard(Transform* parent) {
    Scene& scene = *parent->gameObject()->scene();
    return ToyCardWidgets::BuildToyCard<FidgetNode>(scene, parent, "FidgetButton", false)
        ->gameObject();
}

void BuildSecondShop(Scene& scene, Transform* stack, DPResourcesManager* catalogue) {
    auto* shop = AddPage<UIShop>(scene, stack, "UIShop");
    Transform* page = shop->transform();
    shop->m_rsManager = catalogue;
    AddBackground(scene, page);
    ScrollRect* scroll = AddScrollView(scene, page);
    const Vector2 cell = ToyCardWidgets::kCell;
    const float width = kFlatColumns * cell.x + (kFlatColumns - 1) * kFlatSpacing;
    RectTransform* holder =
        AddRect(scene, scroll->transform(), "List", Vector2(0.0f), Vector2(width, 0.0f));
    Pin(holder, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f));
    auto* grid = holder->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = Vector2(kFlatSpacing);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kFlatColumns;
    // A gap above the first row as between rows, so the list opens with its top row whole.
    grid->padding.top = static_cast<int>(kFlatSpacing);
    grid->padding.bottom = static_cast<int>(kFlatSpacing);
    auto* fit = holder->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = holder;
    shop->m_scrollRect = scroll;
    shop->m_listHolder = holder;
    shop->m_fidgetPrefab = ObjectTemplate("FidgetButton", &MakeFlatCard);
    BuildHeader(scene, page, "MORE TOYS");
    BuildDetail(scene, page, *shop, false);
}

}  // namespace

void BuildShopPages(Scene& scene, Transform* stack) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(scene.engine());
    BuildMainShop(scene, stack, catalogue);
    BuildSecondShop(scene, stack, catalogue);
}
