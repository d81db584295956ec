/*
 * Builds the lucky-spin page: a reel of toys and a result panel for the one that is won, both run
 * by one UIShowUnlockObj. BuildUnlockPage adds the page and its dark panel, then BuildReelPanel
 * and BuildResultPanel create their parts and store them in that component's fields; the titles
 * and corner buttons come last. The order of creation is the drawing order and the page relies on
 * it: covers hide the strip, and what must show above them is added later. The small pictures are
 * painted in code and cached by name, so cells and effects share them.
 */
#include "content/UnlockPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ScreenStackWidgets.h"
#include "content/ToyCardWidgets.h"
#include "content/look/ParticleSprites.h"
#include "content/look/PixelPainter.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UnlockItemGlow.h"
#include "game/pages/UnlockSpinItem.h"
#include "game/pages/UnlockSpinSlot.h"
#include "game/trading/UIRarityHelper.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/RotateEffect.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {

// The page's backdrop; the reel's covers share it, so the strip seems to show only through
// its window (the canvas has no clipping).
constexpr Color kBackdrop(0.22f, 0.17f, 0.40f, 1.0f);
constexpr Color kWindow(0.10f, 0.08f, 0.20f, 1.0f);
// The strip's own cells; with the two wrap cells added in BuildReelPanel, ten are built.
constexpr int kCells = 8;
// The window shows three cells: the one that is won and its two neighbours.
const Vector2 kWindowSize(460.0f, 3.0f * UnlockSpinSlot::CELL_SPACING);
// Leaves 20 units of the window free on either side of a cell.
const Vector2 kCellSize(420.0f, 190.0f);

// Caches a square picture drawn by a PixelPainter callback, whose coordinates run from 0 to 1
// whatever the pixel size. The key prefix is the same as in FromTexture, so a name must stand for
// one picture across both functions. A border above zero is meant for pictures drawn sliced.
std::shared_ptr<Sprite> Painted(Engine& engine, const std::string& name, int size,
                                const std::function<void(PixelPainter&)>& paint,
                                float border = 0.0f) {
    // Everything is captured by value: the callback is often a temporary of the caller, and the
    // painting may come after the caller has returned.
    return CachedSprite(engine, "Sprites/UI/Unlock" + name, [=] {
        return Sprite::Create(PixelPainter::Later(size, paint, "Unlock" + name), Rect(),
                              Vector4(border));
    });
}

// A particle picture as a sprite (particle pictures are ParticleSprites::SIZE square).
std::shared_ptr<Sprite> FromTexture(Engine& engine, const std::string& name,
                                    const std::function<std::shared_ptr<Texture2D>()>& make) {
    // The maker is passed on uncalled together with the size, so the two must agree.
    return CachedSprite(engine, "Sprites/UI/Unlock" + name, [=] {
        return Sprite::Create(
            Texture2D::Deferred(ParticleSprites::SIZE, ParticleSprites::SIZE, make));
    });
}

// Distance to a rounded square of half-size h and corner radius r, centred in the picture.
float RoundBox(Vector2 q, float h, float r) {
    // The result is negative inside, zero on the edge and positive outside. With h = 0.46 and r =
    // 0.2, the point (0.96, 0.5) gives d = (0.2, -0.26), so 0.2 + 0 - 0.2 = 0, on the edge; the
    // centre gives 0 - 0.26 - 0.2 = -0.46. r must not exceed h.
    const Vector2 d = glm::abs(q - Vector2(0.5f)) - Vector2(h - r);
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

// A hollow rounded frame, nine-sliced, for the window's rim and the middle cell's marker.
std::shared_ptr<Sprite> RingSprite(Engine& engine) {
    return Painted(
        engine, "Ring", 96,
        [](PixelPainter& p) {
            // The corners curve within the first 0.04 + 0.2 = 0.24 of each side, about 23 of the
            // 96 pixels, so the 34 pixel border holds them whole and only straight rim is
            // stretched.
            p.Stroke([](Vector2 q) { return RoundBox(q, 0.46f, 0.2f); }, 0.09f, Color::White());
        },
        34.0f);
}

// Rays fanning out from the middle, fading toward their tips.
std::shared_ptr<Sprite> RaysSprite(Engine& engine) {
    return Painted(engine, "Rays", 256, [](PixelPainter& p) {
        const int rays = 12;
        const float pi = 3.14159265f;
        for (int i = 0; i < rays; ++i) {
            // Rays start 30 degrees apart and w is half a ray's width: 15 * 0.55 = 8.25 degrees.
            // Each ray is thus 16.5 degrees wide with a gap of 13.5 to the next.
            const float a = 2.0f * pi * static_cast<float>(i) / rays, w = pi / rays * 0.55f;
            const std::vector<Vector2> wedge = {
                Vector2(0.5f), Vector2(0.5f) + 0.5f * Vector2(std::cos(a - w), std::sin(a - w)),
                Vector2(0.5f) + 0.5f * Vector2(std::cos(a + w), std::sin(a + w))};
            p.Fill([wedge](Vector2 q) { return PixelPainter::PolygonDistance(q, wedge); },
                   [](Vector2 q) {
                       // Alpha falls from 0.8 in the middle through 0.4 at radius 0.25 to 0 at
                       // radius 0.5, so the rays end without a hard edge.
                       const float d = Mathf::Clamp01(glm::length(q - Vector2(0.5f)) / 0.5f);
                       return Color(1.0f, 1.0f, 1.0f, 0.8f * (1.0f - d));
                   });
        }
    });
}

// Points right as painted; BuildReelPanel mirrors it for the arrow on the right side of the
// window.
std::shared_ptr<Sprite> TriangleSprite(Engine& engine) {
    return Painted(engine, "Marker", 64, [](PixelPainter& p) {
        p.Polygon({Vector2(0.15f, 0.1f), Vector2(0.15f, 0.9f), Vector2(0.9f, 0.5f)},
                  Color::White());
    });
}

// Eight thick lines make the teeth, 45 degrees apart. They start at radius 0.2, inside the disc of
// radius 0.29 painted over them, so no gap shows at their roots, and they reach out to 0.38.
std::shared_ptr<Sprite> GearSprite(Engine& engine) {
    return Painted(engine, "Gear", 96, [](PixelPainter& p) {
        const float pi = 3.14159265f;
        for (int i = 0; i < 8; ++i) {
            const float a = 2.0f * pi * static_cast<float>(i) / 8.0f;
            const Vector2 dir(std::cos(a), std::sin(a));
            p.Line(Vector2(0.5f) + 0.2f * dir, Vector2(0.5f) + 0.38f * dir, 0.14f, Color::White());
        }
        p.Circle(Vector2(0.5f), 0.29f, Color::White());
        p.Circle(Vector2(0.5f), 0.12f, Color(1.0f, 1.0f, 1.0f, 0.0f));
    });
}

std::shared_ptr<Sprite> VibrateSprite(Engine& engine) {
    return Painted(engine, "Vibrate", 96, [](PixelPainter& p) {
        const Color w = Color::White();
        p.Stroke(
            [](Vector2 q) {
                // Stretching x by 1.7 before measuring narrows the shape: it stays 0.3 high either
                // side of the middle but only 0.3 / 1.7, about 0.18, wide. The stroke on the
                // upright sides gets thinner by the same factor.
                return RoundBox(Vector2(0.5f + (q.x - 0.5f) * 1.7f, q.y), 0.3f, 0.06f);
            },
            0.05f, w);
        // Two arcs on each side of the phone. The left ones are the right ones mirrored: -30 to 30
        // degrees becomes 150 to 210, and -25 to 25 becomes 155 to 205.
        for (float s : {-1.0f, 1.0f}) {
            p.Arc(Vector2(0.5f + s * 0.02f, 0.5f), 0.3f, s > 0 ? -30.0f : 150.0f,
                  s > 0 ? 30.0f : 210.0f, 0.05f, w);
            p.Arc(Vector2(0.5f + s * 0.02f, 0.5f), 0.42f, s > 0 ? -25.0f : 155.0f,
                  s > 0 ? 25.0f : 205.0f, 0.05f, w);
        }
    });
}

std::shared_ptr<Sprite> BagSprite(Engine& engine) {
    return Painted(engine, "Bag", 96, [](PixelPainter& p) {
        // Adding 0.1 to y before measuring moves the box the other way, so it is centred on y =
        // 0.4 and its edge lies at 0.7. The handle starts at 0.62, inside the body, and reaches
        // 0.76, so only its upper part stands out.
        p.Fill([](Vector2 q) { return RoundBox(Vector2(q.x, q.y + 0.1f), 0.3f, 0.06f); },
               Color::White());
        p.Arc(Vector2(0.5f, 0.62f), 0.14f, 0.0f, 180.0f, 0.06f, Color::White());
    });
}

// The rewarded-video mark: a play triangle in a ring.
std::shared_ptr<Sprite> VideoSprite(Engine& engine) {
    return Painted(engine, "Video", 96, [](PixelPainter& p) {
        p.Arc(Vector2(0.5f), 0.4f, 0.0f, 360.0f, 0.08f, Color::White());
        // The corners average to x = 0.507, so the triangle looks centred in the ring although its
        // box reaches further right than left.
        p.Polygon({Vector2(0.4f, 0.3f), Vector2(0.4f, 0.7f), Vector2(0.72f, 0.5f)}, Color::White());
    });
}

// Laid over the vibration icon as the "off" mark, so all but the stroke has to stay clear.
std::shared_ptr<Sprite> SlashSprite(Engine& engine) {
    return Painted(engine, "Slash", 96, [](PixelPainter& p) {
        p.Line(Vector2(0.18f, 0.82f), Vector2(0.82f, 0.18f), 0.1f, kBadgeRed);
    });
}

// A square button without a caption, its picture laid on top, placed from the top left corner of
// its parent: x counts to the right and a negative y goes down. The page sets these 140 units
// apart, which leaves 20 between buttons 120 wide.
Button* IconButton(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                   Color color, std::shared_ptr<Sprite> icon) {
    Button* b = AddButton(scene, parent, name, "", pos, Vector2(120.0f), color);
    RectOf(b)->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    // Set again after the anchors, since the same numbers now count from the corner and no longer
    // from the middle.
    RectOf(b)->SetAnchoredPosition(pos);
    AddPicture(scene, b->transform(), "Icon", Vector2(0.0f), Vector2(84.0f), Color::White(),
               std::move(icon));
    return b;
}

// Builds one cell of the reel and returns it through out. The pieces are stacked as frame, light,
// glow and icon, so the toy is drawn over its own burst. The cell is placed at the holder's middle
// and starts with the cheapest frame and the placeholder icon; the toy is filled in later through
// the fields set at the end.
void BuildCell(Scene& scene, Transform* holder, const std::string& name, UnlockSpinItem*& out) {
    Engine& engine = scene.engine();
    RectTransform* rt = AddRect(scene, holder, name, Vector2(0.0f), kCellSize);
    Image* back = AddPicture(scene, rt, "Back", Vector2(0.0f), kCellSize, Color::White(),
                             ToyCardWidgets::RaritySprites(engine).front());
    // Sliced, so the corners of the small square frame keep their shape at 420 by 190.
    back->type = Image::Type::Sliced;
    auto* rarity = back->gameObject()->AddComponent<UIRarityHelper>();
    rarity->m_image = back;
    rarity->m_raritySprs = ToyCardWidgets::RaritySprites(engine);
    // A soft light behind the toy, so dark icons stand out from any rarity colour.
    AddPicture(scene, rt, "Light", Vector2(0.0f), Vector2(200.0f), Color(1.0f, 1.0f, 1.0f, 0.7f),
               FromTexture(engine, "Light", ParticleSprites::Glow));
    // Behind the toy, 140 across: at four and a half times its size the burst is as tall as the
    // window, so the covers never cut it.
    Image* glowImg = AddPicture(scene, rt, "Glow", Vector2(0.0f), Vector2(140.0f), Color::White(),
                                ToyCardWidgets::IconPlaceholder(engine));
    glowImg->preserveAspect = true;
    auto* glow = glowImg->gameObject()->AddComponent<UnlockItemGlow>();
    glow->m_image = glowImg;
    Image* icon = AddPicture(scene, rt, "Icon", Vector2(0.0f), Vector2(170.0f), Color::White(),
                             ToyCardWidgets::IconPlaceholder(engine));
    icon->preserveAspect = true;
    glowImg->gameObject()->SetActive(false);

    auto* cell = rt->gameObject()->AddComponent<UnlockSpinItem>();
    cell->m_icon = icon;
    cell->m_glow = glow;
    cell->m_rarityFrame = rarity;
    out = cell;
}

// The reel panel: the window with the strip behind covers, its rim and markers, the spin
// button and the way out.
void BuildReelPanel(Scene& scene, Transform* page, UIShowUnlockObj* unlock) {
    Engine& engine = scene.engine();
    RectTransform* panel =
        AddRect(scene, page, "ReelPanel", Vector2(0.0f, 60.0f), Vector2(1080.0f, 1400.0f));
    // The covers, rim and buttons are children of this panel too, so they move along with the reel
    // and the strip stays masked during the slide.
    auto* slide = panel->gameObject()->AddComponent<ZevMovOnEnable>();
    slide->m_offsetOut = Vector3(0.0f, -2000.0f, 0.0f);
    slide->m_speedFactor = 0.3f;
    unlock->m_spinHolder = panel->gameObject();
    unlock->m_spinMovHelper = slide;
    unlock->m_spinGroup = panel->gameObject()->AddComponent<CanvasGroup>();

    const Vector2 windowAt(0.0f, 120.0f);
    AddPicture(scene, panel, "Window", windowAt, kWindowSize, kWindow, nullptr);
    RectTransform* reelRt = AddRect(scene, panel, "Reel", windowAt, kCellSize);
    auto* reel = reelRt->gameObject()->AddComponent<UnlockSpinSlot>();
    RectTransform* holder = AddRect(scene, reelRt, "Holder", Vector2(0.0f), kCellSize);
    reel->m_holder = holder;
    // All cells are created on the same spot, the holder's middle; spacing them out is left to the
    // reel. Their order in m_spinHolderItems is the order of creation.
    for (int i = 0; i < kCells; ++i) {
        UnlockSpinItem* cell = nullptr;
        BuildCell(scene, holder, "Cell" + std::to_string(i), cell);
        reel->m_spinHolderItems.emplace_back(cell);
    }
    UnlockSpinItem* below = nullptr;
    UnlockSpinItem* above = nullptr;
    // Built like the other cells but kept out of m_spinHolderItems: the reel holds these two in
    // fields of their own, so code that walks the list does not meet them.
    BuildCell(scene, holder, "WrapBelow", below);
    BuildCell(scene, holder, "WrapAbove", above);
    reel->m_wrapBelow = below;
    reel->m_wrapAbove = above;
    unlock->m_spinHandler = reel;

    // Covers above and below the window hide the rest of the strip.
    const float half = kWindowSize.y * 0.5f;
    // A cover is 4000 high and its middle lies half + 2000 from the window's middle, so its near
    // edge falls exactly on the window's edge. If the height changes, the 2000 must stay half of
    // it. The parts that follow are added after the covers, which would otherwise hide the spin
    // button and the rim.
    for (float side : {1.0f, -1.0f}) {
        Image* cover = AddPicture(scene, panel, side > 0 ? "CoverTop" : "CoverBottom",
                                  windowAt + Vector2(0.0f, side * (half + 2000.0f)),
                                  Vector2(8000.0f, 4000.0f), kBackdrop, nullptr);
        cover->raycastTarget = false;
    }
    // 56 larger in all, so the rim's picture reaches 28 units past the window on each side and
    // lies over the seam with the covers.
    AddPicture(scene, panel, "Rim", windowAt, kWindowSize + Vector2(56.0f), kGold,
               RingSprite(engine))
        ->type = Image::Type::Sliced;
    // The same ring, 8 units larger than a cell on each side, fixed over the middle of the window
    // while the cells move under it.
    AddPicture(scene, panel, "Marker", windowAt, kCellSize + Vector2(16.0f),
               Color(1.0f, 1.0f, 1.0f, 0.85f), RingSprite(engine))
        ->type = Image::Type::Sliced;
    // The arrows stand at x = -300 and 300, that is 460 / 2 + 70 from the middle, and both point
    // inwards.
    for (float side : {-1.0f, 1.0f}) {
        Image* arrow = AddPicture(scene, panel, side < 0 ? "ArrowLeft" : "ArrowRight",
                                  windowAt + Vector2(side * (kWindowSize.x * 0.5f + 70.0f), 0.0f),
                                  Vector2(70.0f), kGold, TriangleSprite(engine));
        if (side > 0) RectOf(arrow)->SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
    }

    // Sits in the middle of the window, over the cells, and stays hidden until the page turns it
    // on through m_emptyNote.
    Text* note = AddText(scene, panel, "AllUnlocked", "Every toy unlocked!\nNothing left to win.",
                         windowAt, Vector2(400.0f, 190.0f), 40.0f, Color::White());
    unlock->m_emptyNote = note->gameObject();
    note->gameObject()->SetActive(false);

    Button* spin = AddButton(scene, panel, "SpinButton", "SPIN!", Vector2(0.0f, -380.0f),
                             Vector2(600.0f, 170.0f), kGreen);
    unlock->m_spinButton = spin->gameObject();
    AddButton(scene, panel, "NoThanksButton", "NO, THANKS", Vector2(0.0f, -560.0f),
              Vector2(380.0f, 110.0f), Color(1.0f, 1.0f, 1.0f, 0.18f));
}

// One rarity's celebration: pictures around the won toy popping in one after another, for
// as long as the effect plays.
CombineEffect* BuildEffect(Scene& scene, Transform* parent, const std::string& name, int rarity) {
    Engine& engine = scene.engine();
    RectTransform* rt = AddRect(scene, parent, name, Vector2(0.0f), Vector2(10.0f));
    // rarity is used as an index without a check, so it must be 0 to 3. It also scales the rest of
    // the effect: size, number of stars and duration.
    const Color tint = ToyCardWidgets::kRarityColors[static_cast<size_t>(rarity)];
    // Each picture gets its own delay, which is what makes them appear one after another. Touches
    // are let through, as the effects reach well beyond the toy.
    const auto pop = [&](Image* img, float delay) {
        auto* s = img->gameObject()->AddComponent<ZevScaleOnEnable>();
        s->m_delayTimer = delay;
        img->raycastTarget = false;
    };
    pop(AddPicture(scene, rt, "Halo", Vector2(0.0f), Vector2(520.0f + 80.0f * rarity), tint,
                   FromTexture(engine, "Light", ParticleSprites::Glow)),
        0.0f);
    if (rarity >= 2)
        pop(AddPicture(scene, rt, "Rays", Vector2(0.0f), Vector2(560.0f + 80.0f * rarity), tint,
                       RaysSprite(engine)),
            0.05f);
    // 4, 6, 8 or 10 stars. The number has to stay even: large gold and small white stars take
    // turns, and an odd count would put two large ones side by side where the circle closes.
    const int stars = 4 + 2 * rarity;
    const float pi = 3.14159265f;
    for (int i = 0; i < stars; ++i) {
        // The half step keeps the first star off the horizontal axis: four stars stand at 45, 135,
        // 225 and 315 degrees. The large ones are at radius 215, the small ones at 240.
        const float a = 2.0f * pi * (static_cast<float>(i) + 0.5f) / stars;
        const float r = 215.0f + 25.0f * static_cast<float>(i % 2);
        pop(AddPicture(scene, rt, "Star" + std::to_string(i), r * Vector2(std::cos(a), std::sin(a)),
                       Vector2(i % 2 ? 54.0f : 74.0f), i % 2 ? Color::White() : kGold,
                       rarity == 0 ? FromTexture(engine, "Sparkle", ParticleSprites::Sparkle)
                                   : StarSprite(engine)),
            0.1f + 0.04f * static_cast<float>(i));
    }
    if (rarity == 3) {
        // The legendary toy gets a crown and a shower of confetti.
        pop(AddPicture(scene, rt, "Crown", Vector2(0.0f, 195.0f), Vector2(180.0f, 135.0f),
                       Color::White(), CrownSprite(engine)),
            0.35f);
        const Color confetti[] = {kBadgeRed, kBlue, kGreen, kGold, ToyCardWidgets::kSpecialColor};
        for (int i = 0; i < 14; ++i) {
            const float a = 2.0f * pi * static_cast<float>(i) / 14.0f + 0.2f;
            const float r = 300.0f + 35.0f * static_cast<float>(i % 3);
            // Drops the directions between 210 and 330 degrees. The pieces are about 25.7 degrees
            // apart starting from 11.5, so numbers 8 to 12 fall out and nine of the 14 remain,
            // with gaps in their names.
            if (std::sin(a) < -0.5f) continue;  // the price and rarity lines stay clear
            Image* bit = AddPicture(scene, rt, "Confetti" + std::to_string(i),
                                    r * Vector2(std::cos(a), std::sin(a)), Vector2(34.0f, 20.0f),
                                    confetti[i % 5], nullptr);
            // Turns each piece by a further 37 degrees, so neighbours do not lie parallel.
            RectOf(bit)->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 37.0f * static_cast<float>(i)));
            pop(bit, 0.2f + 0.03f * static_cast<float>(i));
        }
    }
    auto* effect = rt->gameObject()->AddComponent<CombineEffect>();
    // 2.5 for the cheapest up to 4 for the legendary. The last delay, 0.2 + 0.03 * 13 = 0.59 for
    // the final piece of confetti, is far shorter, so the whole picture is up well before the end.
    effect->m_duration = 2.5f + 0.5f * static_cast<float>(rarity);
    // Left inactive, so nothing pops in until the effect is switched on.
    rt->gameObject()->SetActive(false);
    return effect;
}

// The result fills the page: the won toy large in the middle on swaying rays and its rarity's
// celebration, a burst as it appears, then its name, a rarity badge, its price, OK and another
// spin.
void BuildResultPanel(Scene& scene, Transform* page, UIShowUnlockObj* unlock) {
    Engine& engine = scene.engine();
    RectTransform* panel = AddRect(scene, page, "ResultPanel", Vector2(0.0f), Vector2(1080.0f));
    panel->StretchToParent();
    Transform* p = panel;
    unlock->m_showObjHolder = panel->gameObject();
    // Over the reel as it slides away, and over its buttons: the win has the page to itself.
    Image* cover =
        AddPicture(scene, p, "Backdrop", Vector2(0.0f), Vector2(100.0f), kBackdrop, nullptr);
    RectOf(cover)->StretchToParent();
    // Takes the touches, so none reach the spin and exit buttons that lie under the result.
    cover->raycastTarget = true;

    const Vector2 iconAt(0.0f, 160.0f);
    constexpr float kIcon = 460.0f;
    // The rays, light, celebrations, burst and icon all hang from this one object, so they share
    // its middle and its entrance. Being added last, the icon is drawn over the others.
    RectTransform* stage = AddRect(scene, p, "Stage", iconAt, Vector2(kIcon));
    stage->gameObject()->AddComponent<ZevScaleOnEnable>()->m_scaleAmp = 0.25f;
    Image* rays = AddPicture(scene, stage, "Rays", Vector2(0.0f), Vector2(1040.0f),
                             Color(1.0f, 0.95f, 0.75f, 0.45f), RaysSprite(engine));
    rays->gameObject()->AddComponent<RotateEffect>()->m_speedFactor = 0.12f;
    AddPicture(scene, stage, "Light", Vector2(0.0f), Vector2(760.0f),
               Color(1.0f, 1.0f, 1.0f, 0.55f), FromTexture(engine, "Light", ParticleSprites::Glow));
    // The celebrations were drawn round a smaller toy: they grow with it.
    RectTransform* effects = AddRect(scene, stage, "Effects", Vector2(0.0f), Vector2(10.0f));
    // With this scale the inner stars circle at 215 * 1.15, about 247, just outside the icon's
    // half width of 230.
    effects->SetLocalScale(Vector3(1.15f, 1.15f, 1.0f));
    unlock->m_cheapEffect = BuildEffect(scene, effects, "CheapEffect", 0);
    unlock->m_normalEffect = BuildEffect(scene, effects, "NormalEffect", 1);
    unlock->m_rareEffect = BuildEffect(scene, effects, "RareEffect", 2);
    unlock->m_legendEffect = BuildEffect(scene, effects, "LegendEffect", 3);
    // Starts at 276 units, smaller than the icon in front of it, so it shows only once it grows
    // past the toy's outline.
    Image* burst = AddPicture(scene, stage, "Burst", Vector2(0.0f), Vector2(kIcon * 0.6f),
                              Color::White(), ToyCardWidgets::IconPlaceholder(engine));
    burst->preserveAspect = true;
    burst->gameObject()->AddComponent<UnlockItemGlow>()->m_image = burst;
    unlock->m_wonGlow = burst;
    Image* icon = AddPicture(scene, stage, "Icon", Vector2(0.0f), Vector2(kIcon), Color::White(),
                             ToyCardWidgets::IconPlaceholder(engine));
    icon->preserveAspect = true;
    unlock->m_fidgetIcon = icon;
    // After the celebrations, so none of them covers it.
    AddLabel(scene, p, "Title", "NEW TOY!", Vector2(0.0f, 530.0f), Vector2(800.0f, 110.0f), 96.0f,
             Color::White());

    // Empty until a toy is won; the page writes the name, rarity and price through the fields set
    // here. The lines and buttons step down from y = -175 to -585, so a taller one needs those
    // below it moved.
    unlock->m_fidgetNameText = AddLabel(scene, p, "Name", "", Vector2(0.0f, -175.0f),
                                        Vector2(960.0f, 100.0f), 72.0f, Color::White());
    Image* badge =
        AddPicture(scene, p, "RarityBadge", Vector2(0.0f, -258.0f), Vector2(330.0f, 72.0f),
                   Color::White(), ToyCardWidgets::RaritySprites(engine).front());
    badge->type = Image::Type::Sliced;
    auto* rarity = badge->gameObject()->AddComponent<UIRarityHelper>();
    rarity->m_image = badge;
    rarity->m_raritySprs = ToyCardWidgets::RaritySprites(engine);
    unlock->m_rarityBadge = rarity;
    unlock->m_fidgetRarityText = AddLabel(scene, badge->transform(), "Rarity", "", Vector2(0.0f),
                                          Vector2(310.0f, 64.0f), 42.0f, kInk);
    unlock->m_fidgetPriceText = AddLabel(scene, p, "Price", "Price:", Vector2(0.0f, -332.0f),
                                         Vector2(800.0f, 70.0f), 50.0f, kGold);
    AddButton(scene, p, "OkButton", "OK", Vector2(0.0f, -445.0f), Vector2(560.0f, 120.0f), kGreen);
    ZevText* againLabel = nullptr;
    Button* again = AddButton(scene, p, "SpinAgainButton", "SPIN AGAIN", Vector2(0.0f, -585.0f),
                              Vector2(560.0f, 120.0f), kBlue, &againLabel);
    // Moves the caption right to make room for the video mark, which spans -245 to -165 inside a
    // button that starts at -280.
    RectOf(againLabel)->SetAnchoredPosition(Vector2(40.0f, 0.0f));
    AddPicture(scene, again->transform(), "Video", Vector2(-205.0f, 0.0f), Vector2(80.0f),
               Color::White(), VideoSprite(engine));
    auto* wobble = again->gameObject()->AddComponent<BuyButtonBehavior>();
    // Off from the start; the page holds the component and can switch it on when the button should
    // draw attention.
    wobble->SetEnabled(false);
    unlock->m_spinAgainVideoAdBehavior = wobble;
    // Hidden once it is fully wired, so the page opens on the reel.
    panel->gameObject()->SetActive(false);
}

}  // namespace

void BuildUnlockPage(Scene& scene, Transform* stack) {
    Engine& engine = scene.engine();
    auto* unlock = AddPage<UIShowUnlockObj>(scene, stack, "UIShowUnlockObj");
    Transform* page = unlock->transform();
    // The page's dark panel, opaque: the game below takes no touches through the page, and the
    // trade's strip hides under it as under any modal page.
    AddDarkPanel(scene, page, false)->color = kBackdrop;

    // The reel goes first because the result's backdrop has to be drawn over it.
    BuildReelPanel(scene, page, unlock);
    BuildResultPanel(scene, page, unlock);

    // Added after the reel panel: its upper cover reaches far past the top of the page and would
    // hide the titles and the corner buttons.
    AddLabel(scene, page, "Title", "LUCKY SPIN", Vector2(0.0f, 720.0f), Vector2(900.0f, 140.0f),
             110.0f, kGold);
    AddLabel(scene, page, "Subtitle", "Win one of your locked toys", Vector2(0.0f, 620.0f),
             Vector2(900.0f, 80.0f), 50.0f, Color::White());
    IconButton(scene, page, "SettingsButton", Vector2(90.0f, -80.0f), kBlue, GearSprite(engine));
    Button* taptic = IconButton(scene, page, "TapticButton", Vector2(230.0f, -80.0f), kBlue,
                                VibrateSprite(engine));
    // A child of the button added after its icon, so the slash is drawn across it; at 100 units it
    // overlaps the 84 unit picture on all sides. It stays hidden until the page shows it through
    // m_vibrateOffMark.
    Image* off = AddPicture(scene, taptic->transform(), "Off", Vector2(0.0f), Vector2(100.0f),
                            Color::White(), SlashSprite(engine));
    unlock->m_vibrateOffMark = off->gameObject();
    off->gameObject()->SetActive(false);
    IconButton(scene, page, "ShopButton", Vector2(370.0f, -80.0f), kGreen, BagSprite(engine));
}
