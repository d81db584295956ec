#include "content/ResultPage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/ScreenStackWidgets.h"
#include "content/ToyCardWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/TradeResultImageText.h"
#include "game/pages/TradeValueBars.h"
#include "game/pages/UIRankList.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UIStaticsNode.h"
#include "game/trading/MCounter.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {

// Reference-canvas layout, top to bottom: the verdict, the two lists side by side over the two
// value bars, the buttons.
constexpr float kVerdictY = 720.0f;
const Vector2 kVerdictSize(900.0f, 300.0f);
constexpr float kListsY = 30.0f;
const Vector2 kListsSize(1020.0f, 1000.0f);
// Inside the lists' panel: the columns above, the bars below.
constexpr float kColumnY = 95.0f;
const Vector2 kColumnSize(480.0f, 790.0f);
constexpr float kCaptionY = 345.0f;
constexpr float kRowsY = -45.0f;
const Vector2 kRowsSize(470.0f, 660.0f);
const Vector2 kRow(460.0f, 150.0f);
constexpr float kRowGap = 14.0f;
constexpr float kBarsTopY = -355.0f;
constexpr float kBarGap = 96.0f;
const Vector2 kBarTrack(680.0f, 76.0f);
constexpr float kBarX = 135.0f;
const Color kBarTrackColor(0.30f, 0.31f, 0.40f, 1.0f);
constexpr float kMainButtonY = -610.0f;
constexpr float kNoThanksY = -790.0f;
const Vector2 kMainButton(660.0f, 170.0f);

const Color kRowColor(0.90f, 0.88f, 0.84f, 1.0f);
const Color kMoneyGreen(0.16f, 0.58f, 0.27f, 1.0f);
const Color kOrange(0.96f, 0.55f, 0.20f, 1.0f);
const Color kGoodGreen(0.30f, 0.76f, 0.38f, 1.0f);
const Color kBadRed(0.90f, 0.27f, 0.28f, 1.0f);
const Color kCancelGrey(0.52f, 0.55f, 0.62f, 1.0f);
const Color kFairBlue(0.28f, 0.58f, 0.86f, 1.0f);

// ---- pictures painted in code -------------------------------------------------------------

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return Color(src.r, src.g, src.b, 0.0f);
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
    return Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a);
}

// A w x h picture whose colour at a point (y up) comes from `shade`, four samples a pixel so
// the edges come out smooth; painted when first drawn.
std::shared_ptr<Sprite> Paint(int w, int h, std::function<Color(Vector2)> shade) {
    return Sprite::Create(Texture2D::Deferred(w, h, [w, h, shade = std::move(shade)] {
        auto tex = std::make_shared<Texture2D>(w, h, Color(1.0f, 1.0f, 1.0f, 0.0f));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int s = 0; s < 4; ++s) {
                    const Color c = shade(Vector2(static_cast<float>(x) + (s % 2 ? 0.75f : 0.25f),
                                                  static_cast<float>(y) + (s < 2 ? 0.25f : 0.75f)));
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
                if (a > 0.0f) tex->SetPixel(x, y, Color(r / a, g / a, b / a, a / 4.0f));
            }
        return tex;
    }));
}

Color Darker(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Whether p lies in the rounded box of that centre, half size and corner radius.
bool InRoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 d = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) <= radius;
}

enum class Verdict { Good, Bad, Canceled, Fair };

Color VerdictPixel(Vector2 p, Color main, Verdict v);

// A ribbon with folded tails and a round badge on its left carrying the verdict's symbol
// (a tick, a cross, a no-entry sign, or an equals sign for an even swap). Drawn at 600 x 200; the
// label goes on top.
std::shared_ptr<Sprite> VerdictSprite(Engine& engine, Verdict v) {
    static const char* const kNames[] = {"Good", "Bad", "Canceled", "Fair"};
    const Color colors[] = {kGoodGreen, kBadRed, kCancelGrey, kFairBlue};
    const Color main = colors[static_cast<int>(v)];
    return CachedSprite(
        engine, std::string("Sprites/UI/Verdict") + kNames[static_cast<int>(v)], [main, v] {
            return Paint(600, 200, [main, v](Vector2 p) { return VerdictPixel(p, main, v); });
        });
}

Color VerdictPixel(Vector2 p, Color main, Verdict v) {
    Color c(1.0f, 1.0f, 1.0f, 0.0f);
    // Tails: strips behind the ribbon's ends with a notch cut into their outer edge.
    const float ty = std::fabs(p.y - 96.0f);
    const bool leftTail =
        p.x > 8.0f && p.x < 120.0f && ty < 50.0f && (p.x - 8.0f) > (50.0f - ty) * 0.8f;
    const bool rightTail =
        p.x < 592.0f && p.x > 480.0f && ty < 50.0f && (592.0f - p.x) > (50.0f - ty) * 0.8f;
    if (leftTail || rightTail) c = Over(c, Darker(main, 0.62f));
    // The ribbon: a rounded band, lighter along its top edge.
    if (InRoundedBox(p, Vector2(300.0f, 112.0f), Vector2(236.0f, 58.0f), 24.0f)) {
        const Color light(std::min(1.0f, main.r * 1.15f + 0.05f),
                          std::min(1.0f, main.g * 1.15f + 0.05f),
                          std::min(1.0f, main.b * 1.15f + 0.05f), 1.0f);
        c = Over(c, p.y > 146.0f ? light : main);
    }
    // The badge: a white ring round a darker disc, with the symbol in white.
    const Vector2 q = p - Vector2(112.0f, 106.0f);
    const float r = glm::length(q);
    if (r <= 90.0f) c = Over(c, Color::White());
    if (r <= 78.0f) c = Over(c, Darker(main, 0.82f));
    bool mark = false;
    switch (v) {
        case Verdict::Good:
            mark = SegmentDistance(q, Vector2(-38.0f, 2.0f), Vector2(-10.0f, -28.0f)) < 11.0f ||
                   SegmentDistance(q, Vector2(-10.0f, -28.0f), Vector2(40.0f, 32.0f)) < 11.0f;
            break;
        case Verdict::Bad:
            mark = SegmentDistance(q, Vector2(-30.0f, -30.0f), Vector2(30.0f, 30.0f)) < 11.0f ||
                   SegmentDistance(q, Vector2(-30.0f, 30.0f), Vector2(30.0f, -30.0f)) < 11.0f;
            break;
        case Verdict::Canceled:
            mark = std::fabs(r - 40.0f) < 9.0f ||
                   SegmentDistance(q, Vector2(-28.0f, 28.0f), Vector2(28.0f, -28.0f)) < 9.0f;
            break;
        case Verdict::Fair:
            mark = SegmentDistance(q, Vector2(-32.0f, 16.0f), Vector2(32.0f, 16.0f)) < 10.0f ||
                   SegmentDistance(q, Vector2(-32.0f, -16.0f), Vector2(32.0f, -16.0f)) < 10.0f;
            break;
    }
    if (mark) c = Over(c, Color::White());
    return c;
}

// A video camera with a play triangle cut out of its body: the mark of a rewarded video.
std::shared_ptr<Sprite> VideoSprite(Engine& engine) {
    return CachedSprite(engine, "Sprites/UI/VideoIcon", [] {
        return Paint(96, 72, [](Vector2 p) {
            const bool body = InRoundedBox(p, Vector2(38.0f, 36.0f), Vector2(34.0f, 26.0f), 10.0f);
            // The lens: a wedge on the right side.
            const bool lens =
                p.x >= 74.0f && p.x < 94.0f && std::fabs(p.y - 36.0f) < 8.0f + (p.x - 74.0f) * 0.7f;
            // The play triangle, pointing right, in the middle of the body.
            const float tx = p.x - 28.0f;
            const bool play =
                tx >= 0.0f && tx <= 24.0f && std::fabs(p.y - 36.0f) <= 14.0f - tx * 14.0f / 24.0f;
            return (body && !play) || lens ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.0f);
        });
    });
}

// ---- parts --------------------------------------------------------------------------------

// Makes an object pop in each time it is shown.
void PopOnShow(SceneObject* obj) {
    obj->AddComponent<ZevScaleOnEnable>();
}

void BuildVerdict(Scene& scene, Transform* page, UIResult2& result) {
    RectTransform* root = AddRect(scene, page, "Verdict", Vector2(0.0f, kVerdictY), kVerdictSize);
    auto* verdict = root->gameObject()->AddComponent<TradeResultImageText>();
    const struct {
        const char* name;
        Verdict kind;
        const char* caption;
        float fontSize;
        Ref<SceneObject> TradeResultImageText::*slot;
    } pictures[] = {
        {"TradeGood", Verdict::Good, "GOOD TRADE!", 72.0f, &TradeResultImageText::m_tradeGood},
        {"TradeBad", Verdict::Bad, "BAD TRADE", 72.0f, &TradeResultImageText::m_tradeBad},
        {"TradeFair", Verdict::Fair, "FAIR TRADE", 72.0f, &TradeResultImageText::m_tradeFair},
        {"TradeCanceled", Verdict::Canceled, "TRADE CANCELLED", 54.0f,
         &TradeResultImageText::m_tradeCanceled},
    };
    for (const auto& pic : pictures) {
        Image* img = AddPicture(scene, root, pic.name, Vector2(0.0f), kVerdictSize, Color::White(),
                                VerdictSprite(scene.engine(), pic.kind));
        // On the band, right of the badge.
        AddText(scene, img->transform(), "Label", pic.caption, Vector2(105.0f, 14.0f),
                Vector2(490.0f, 150.0f), pic.fontSize, Color::White());
        PopOnShow(img->gameObject());
        verdict->*pic.slot = img->gameObject();
    }
    result.m_tradeResultImage = verdict;
}

// One row: the rarity frame with the icon and the NEW badge, "x3", and the money counting up
// (or the FREE mark of a video's special toy). The slot is placed by the list's grid; its body
// slides a little and fades in.
SceneObject* BuildRow(Scene& scene, Transform* parent) {
    Engine& engine = scene.engine();
    CreationBatch batch(engine);
    RectTransform* slot = AddRect(scene, parent, "Row", Vector2(0.0f), kRow);
    slot->gameObject()->SetActive(false);
    auto* node = slot->gameObject()->AddComponent<UIStaticsNode>();
    RectTransform* body = AddRect(scene, slot, "Body", Vector2(0.0f), kRow);
    body->StretchToParent();
    auto* slide = body->gameObject()->AddComponent<ZevMovOnEnable>();
    // It fades in over a slide no longer than the room beside it in its masked column, so no
    // frame shows it cut at the column's edge, nor out of its place in the list.
    slide->m_offsetOut = Vector3((kColumnSize.x - kRow.x) * 0.5f, 0.0f, 0.0f);
    slide->m_speedFactor = 0.3f;
    slide->m_fade = body->gameObject()->AddComponent<CanvasGroup>();
    node->m_movHelper = slide;

    Image* bg = AddPicture(scene, body, "Background", Vector2(0.0f), kRow, kRowColor,
                           RoundedSprite(engine));
    RectOf(bg)->StretchToParent();
    node->m_raritySprs = ToyCardWidgets::RaritySprites(engine);
    node->m_frameImage = AddPicture(scene, body, "Frame", Vector2(-152.0f, 0.0f), Vector2(136.0f),
                                    Color::White(), node->m_raritySprs.front());
    Image* icon = AddPicture(scene, body, "Icon", Vector2(-152.0f, 0.0f), Vector2(116.0f),
                             Color::White(), ToyCardWidgets::IconPlaceholder(engine));
    icon->preserveAspect = true;
    node->m_icon = icon;
    Image* badge = AddPicture(scene, body, "New", Vector2(-120.0f, 54.0f), Vector2(84.0f, 38.0f),
                              kBadgeRed, RoundedSprite(engine));
    AddText(scene, badge->transform(), "Label", "NEW", Vector2(0.0f), Vector2(84.0f, 38.0f), 26.0f,
            Color::White());
    badge->gameObject()->SetActive(false);
    node->m_newIdicator = badge->gameObject();
    node->m_qtyText = AddText(scene, body, "Quantity", "x1", Vector2(-12.0f, 0.0f),
                              Vector2(100.0f, 90.0f), 56.0f, kInk, TextAnchor::MiddleLeft);
    Text* money = AddText(scene, body, "Money", "$0", Vector2(130.0f, 0.0f), Vector2(170.0f, 90.0f),
                          50.0f, kMoneyGreen, TextAnchor::MiddleRight);
    auto* counter = money->gameObject()->AddComponent<MCounter>();
    counter->m_moneyText = money;
    counter->m_animHolder = money->transform();
    node->m_moneyCounter = counter;
    Image* free = AddPicture(scene, body, "Free", Vector2(140.0f, 0.0f), Vector2(140.0f, 64.0f),
                             ToyCardWidgets::kSpecialColor, RoundedSprite(engine));
    AddText(scene, free->transform(), "Label", "FREE", Vector2(0.0f), Vector2(140.0f, 64.0f), 40.0f,
            Color::White());
    free->gameObject()->SetActive(false);
    node->m_freeIndicator = free->gameObject();
    return slot->gameObject();
}

// One list: caption and the rows, in a column of the lists' panel, with its total on a value
// bar. The rows fade in and show only inside it.
UIRankList* BuildList(Scene& scene, Transform* panel, const std::string& name, float x,
                      MCounter* total, Text* barLabel) {
    RectTransform* column = AddRect(scene, panel, name, Vector2(x, kColumnY), kColumnSize);
    column->gameObject()->AddComponent<RectMask>();
    auto* list = column->gameObject()->AddComponent<UIRankList>();
    list->m_totalText = AddText(scene, column, "Caption", "", Vector2(0.0f, kCaptionY),
                                Vector2(460.0f, 80.0f), 58.0f, kInk);
    list->m_moneyCounter = total;
    list->m_barLabel = barLabel;
    RectTransform* rows = AddRect(scene, column, "Rows", Vector2(0.0f, kRowsY), kRowsSize);
    auto* grid = rows->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kRow;
    grid->spacing = Vector2(0.0f, kRowGap);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::UpperCenter;
    list->m_holder = rows;
    list->m_rowHeight = kRow.y;
    list->m_rowGap = kRowGap;
    // Rows are made in the holder's scene: the stack outlives the scene it was built in.
    list->m_rankPrefab =
        ObjectTemplate("Row", [](Transform* p) { return BuildRow(*p->gameObject()->scene(), p); });
    return list;
}

// One value bar: its side's label (the list sets it), then a dark track with the coloured fill
// and the side's total written on it. Answers the total's counter; the fill goes to `fill`, the
// label to `label`.
MCounter* BuildBar(Scene& scene, Transform* panel, const std::string& name, float y, Color color,
                   Ref<Image>& fill, Text*& label) {
    Engine& engine = scene.engine();
    label =
        AddText(scene, panel, name + "Label", "", Vector2(kBarX - kBarTrack.x / 2.0f - 115.0f, y),
                Vector2(200.0f, kBarTrack.y), 40.0f, color, TextAnchor::MiddleRight);
    Image* track = AddPicture(scene, panel, name, Vector2(kBarX, y), kBarTrack, kBarTrackColor,
                              RoundedSprite(engine));
    Image* bar = AddPicture(scene, track->transform(), "Fill", Vector2(0.0f), kBarTrack, color,
                            RoundedSprite(engine));
    RectOf(bar)->SetAnchors(Vector2(0.0f), Vector2(0.0f, 1.0f));
    RectOf(bar)->SetSizeDelta(Vector2(0.0f));
    fill = bar;
    Text* money = AddText(scene, track->transform(), "Total", "$0", Vector2(0.0f),
                          Vector2(kBarTrack.x - 40.0f, kBarTrack.y), 52.0f, Color::White());
    auto* counter = money->gameObject()->AddComponent<MCounter>();
    counter->m_moneyText = money;
    counter->m_animHolder = money->transform();
    return counter;
}

void BuildLists(Scene& scene, Transform* page, UIResult2& result) {
    Image* panel = AddImage(scene, page, "Lists", Vector2(0.0f, kListsY), kListsSize, kPanel,
                            RoundedSprite(scene.engine()));
    panel->raycastTarget = false;
    Transform* p = panel->transform();
    // The player's side on the left, the opponent's on the right, a rule between them; the bars
    // under both, the player's on top.
    AddPicture(scene, p, "Rule", Vector2(0.0f, kColumnY - 10.0f),
               Vector2(6.0f, kColumnSize.y - 40.0f), Color(0.84f, 0.82f, 0.78f, 1.0f), nullptr);
    auto* bars = panel->gameObject()->AddComponent<TradeValueBars>();
    Text *getLabel = nullptr, *giveLabel = nullptr;
    bars->m_getTotal =
        BuildBar(scene, p, "GetBar", kBarsTopY, kMoneyGreen, bars->m_getFill, getLabel);
    bars->m_giveTotal =
        BuildBar(scene, p, "GiveBar", kBarsTopY - kBarGap, kBadRed, bars->m_giveFill, giveLabel);
    result.m_playerList = BuildList(scene, p, "PlayerList", -252.0f, bars->m_getTotal, getLabel);
    result.m_oppList = BuildList(scene, p, "OppList", 252.0f, bars->m_giveTotal, giveLabel);
}

// A wide button with the video mark left of its caption.
Button* AddVideoButton(Scene& scene, Transform* parent, const std::string& name,
                       const std::string& caption, Color color) {
    ZevText* label = nullptr;
    Button* b = AddButton(scene, parent, name, caption, Vector2(0.0f, kMainButtonY), kMainButton,
                          color, &label);
    RectOf(label)->SetAnchoredPosition(Vector2(55.0f, 0.0f));
    RectOf(label)->SetSizeDelta(Vector2(480.0f, kMainButton.y));
    AddPicture(scene, b->transform(), "VideoIcon", Vector2(-235.0f, 0.0f), Vector2(112.0f, 84.0f),
               Color::White(), VideoSprite(scene.engine()));
    PopOnShow(b->gameObject());
    // Refuses with a wobble when no video is loaded; rests until then.
    auto* wobble = b->gameObject()->AddComponent<BuyButtonBehavior>();
    wobble->SetEnabled(false);
    ReadyGate::NeedsVideo(*b->gameObject())->m_onRefused = wobble->Starter();
    return b;
}

SceneObject* AddHolder(Scene& scene, Transform* page, const std::string& name) {
    return AddRect(scene, page, name, Vector2(0.0f), Vector2(1080.0f, 1920.0f))->gameObject();
}

void AddNoThanks(Scene& scene, Transform* holder) {
    PopOnShow(AddButton(scene, holder, "NoThanksButton", "NO, THANKS", Vector2(0.0f, kNoThanksY),
                        Vector2(440.0f, 110.0f), kGrey)
                  ->gameObject());
}

void BuildHolders(Scene& scene, Transform* page, UIResult2& result) {
    SceneObject* win = AddHolder(scene, page, "WinHolder");
    Button* twice = AddVideoButton(scene, win->transform(), "DoubleButton", "x2 TOYS", kGreen);
    AddNoThanks(scene, win->transform());
    SceneObject* lose = AddHolder(scene, page, "LoseHolder");
    Button* undo =
        AddVideoButton(scene, lose->transform(), "CancelButton", "CANCEL TRADE", kOrange);
    AddNoThanks(scene, lose->transform());
    SceneObject* canceled = AddHolder(scene, page, "CanceledHolder");
    PopOnShow(AddButton(scene, canceled->transform(), "NextButton", "NEXT",
                        Vector2(0.0f, kMainButtonY), Vector2(560.0f, 170.0f), kGreen)
                  ->gameObject());
    result.m_winHolder = win;
    result.m_loseHolder = lose;
    result.m_canceledHolder = canceled;
    result.m_doubleButtonBehavior = twice->gameObject()->GetComponent<BuyButtonBehavior>();
    result.m_cancelButtonBehavior = undo->gameObject()->GetComponent<BuyButtonBehavior>();
}

}  // namespace

void BuildResultPage(Scene& scene, Transform* stack) {
    CreationBatch batch(scene.engine());
    auto* page = AddPage<UIResult2>(scene, stack, "UIResult2");
    Transform* p = page->transform();
    // Dims the desk behind, so the lists read; not the modal "DarkPanel", touches go nowhere.
    Image* shade = AddPicture(scene, p, "Shade", Vector2(0.0f), Vector2(0.0f),
                              Color(0.05f, 0.05f, 0.10f, 0.55f), nullptr);
    RectOf(shade)->StretchToParent();
    BuildVerdict(scene, p, *page);
    BuildLists(scene, p, *page);
    BuildHolders(scene, p, *page);
}
