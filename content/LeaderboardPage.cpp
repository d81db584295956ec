#include "content/LeaderboardPage.h"

#include <string>

#include "content/ScreenStackWidgets.h"
#include "content/look/CountryFlags.h"
#include "content/look/PixelPainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "game/pages/FakeLBMovOnEnable.h"
#include "game/pages/FakeLeaderboardNode.h"
#include "game/pages/FakeRSManager.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/TradeResultImageText.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/ui/ZevText.h"

using namespace ScreenStackWidgets;

namespace {
// Reference-canvas layout, from the centre: the title and verdict at the top, the list in the
// middle, the score bar, the star bars and the Next button below. Everything stays inside the
// 1080 x 1920 reference area, so it fits a phone and a landscape window alike.
const Color kBackdrop(0.20f, 0.22f, 0.40f, 1.0f);
const Color kListPanel(0.13f, 0.14f, 0.27f, 1.0f);
const Color kRow(0.97f, 0.96f, 0.93f, 1.0f);
const Color kRowInk(0.16f, 0.15f, 0.22f, 1.0f);
const Color kScoreGreen(0.18f, 0.58f, 0.27f, 1.0f);
const Color kFairBlue(0.28f, 0.58f, 0.86f, 1.0f);
// Rows: nine on screen and two more out of sight, under the list's ends, to recycle.
constexpr int kRows = 11;
constexpr float kRowSpacing = 100.0f;
// The overlay grows to 1.2 times its size while it climbs: it stays inside the reference width.
const Vector2 kRowSize(860.0f, 90.0f);  // half its height is the 45 below
constexpr float kListWidth = 920.0f;
// The rows hang from the top of the list's view: the first one's centre kFirstRowY below it, as
// the page places its holder. The panel behind them ends a small margin past the first and the
// ninth row, so the next row in either direction waits just out of sight.
constexpr float kViewTopY = 570.0f;
constexpr float kFirstRowY = -90.0f;
constexpr float kListTopY = kViewTopY + kFirstRowY + 45.0f + 7.0f;
constexpr float kListBottomY = kViewTopY + kFirstRowY - 8 * kRowSpacing - 45.0f - 7.0f;

std::shared_ptr<Sprite> FlagSprite(Engine& engine, int country) {
    return CachedSprite(engine, "Sprites/Flags/" + std::to_string(country), [country] {
        return Sprite::Create(
            Texture2D::Deferred(CountryFlags::WIDTH, CountryFlags::HEIGHT,
                                [country] { return CountryFlags::Draw(country); }));
    });
}

// A white disc with the verdict's mark cut in its colour: a tick, a cross, a bar, or an equals
// sign for an even swap.
std::shared_ptr<Sprite> VerdictIcon(Engine& engine, int kind, Color ink) {
    return CachedSprite(engine, "Sprites/Leaderboard/Verdict" + std::to_string(kind), [kind, ink] {
        return Sprite::Create(PixelPainter::Later(96, [kind, ink](PixelPainter& p) {
            p.Circle(Vector2(0.5f), 0.47f, Color::White());
            if (kind == 0) {
                p.Line(Vector2(0.28f, 0.52f), Vector2(0.44f, 0.34f), 0.11f, ink);
                p.Line(Vector2(0.44f, 0.34f), Vector2(0.74f, 0.68f), 0.11f, ink);
            } else if (kind == 1) {
                p.Line(Vector2(0.32f, 0.32f), Vector2(0.68f, 0.68f), 0.11f, ink);
                p.Line(Vector2(0.32f, 0.68f), Vector2(0.68f, 0.32f), 0.11f, ink);
            } else if (kind == 2) {
                p.Line(Vector2(0.28f, 0.5f), Vector2(0.72f, 0.5f), 0.11f, ink);
            } else {
                p.Line(Vector2(0.3f, 0.4f), Vector2(0.7f, 0.4f), 0.1f, ink);
                p.Line(Vector2(0.3f, 0.6f), Vector2(0.7f, 0.6f), 0.1f, ink);
            }
        }));
    });
}

SceneObject* AddVerdict(Scene& scene, Transform* parent, const std::string& name,
                        const std::string& caption, Color color, int kind) {
    Image* pill = AddPicture(scene, parent, name, Vector2(0.0f), Vector2(640.0f, 116.0f), color,
                             RoundedSprite(scene.engine()));
    AddPicture(scene, pill->transform(), "Icon", Vector2(-250.0f, 0.0f), Vector2(84.0f),
               Color::White(), VerdictIcon(scene.engine(), kind, color));
    AddLabel(scene, pill->transform(), "Caption", caption, Vector2(44.0f, 0.0f),
             Vector2(500.0f, 100.0f), 56.0f, Color::White());
    return pill->gameObject();
}

ZevText* AddRowLabel(Scene& scene, Transform* row, const std::string& name, float x, float width,
                     float fontSize, Color color, TextAnchor align) {
    ZevText* label = AddLabel(scene, row, name, "", Vector2(x, 0.0f), Vector2(width, kRowSize.y),
                              fontSize, color);
    label->m_tmpText->alignment = align;
    return label;
}

// One row: "#number" at the left, the flag, the name, the score at the right.
FakeLeaderboardNode* AddRow(Scene& scene, Transform* parent, const std::string& name, Color panel) {
    Image* bg = AddPicture(scene, parent, name, Vector2(0.0f), kRowSize, panel,
                           RoundedSprite(scene.engine()));
    RectOf(bg)->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    Transform* r = bg->transform();
    auto* node = bg->gameObject()->AddComponent<FakeLeaderboardNode>();
    node->m_numberText =
        AddRowLabel(scene, r, "Number", -300.0f, 220.0f, 44.0f, kRowInk, TextAnchor::MiddleLeft);
    node->m_flagImage = AddPicture(scene, r, "Flag", Vector2(-140.0f, 0.0f), Vector2(84.0f, 56.0f),
                                   Color::White(), FlagSprite(scene.engine(), 0));
    node->m_nameText =
        AddRowLabel(scene, r, "Name", 60.0f, 300.0f, 46.0f, kRowInk, TextAnchor::MiddleLeft);
    node->m_scoreText =
        AddRowLabel(scene, r, "Score", 300.0f, 220.0f, 44.0f, kScoreGreen, TextAnchor::MiddleRight);
    return node;
}

// A star bar: a dim star with the golden one filling it from the bottom.
Image* AddStarBar(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                  float size) {
    Image* back = AddPicture(scene, parent, name, pos, Vector2(size),
                             Color(0.0f, 0.0f, 0.0f, 0.35f), StarSprite(scene.engine()));
    Image* fill = AddPicture(scene, back->transform(), "Fill", Vector2(0.0f), Vector2(size),
                             Color::White(), StarSprite(scene.engine()));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = Image::Origin0;
    fill->fillAmount = 0.0f;
    return fill;
}

}  // namespace

void BuildLeaderboardPage(Scene& scene, Transform* stack) {
    Engine& engine = scene.engine();
    auto* page = AddPage<UIFakeLeaderboard>(scene, stack, "UIFakeLeaderboard");
    Transform* p = page->transform();
    // The whole screen, opaque: the page hides the desk and takes every touch.
    AddDarkPanel(scene, p, false)->color = kBackdrop;

    auto* countries = scene.CreateObject("FakeRSManager", p)->AddComponent<FakeRSManager>();
    FakeRSManager::User* entries[] = {
        &countries->m_us,     &countries->m_france,  &countries->m_japan,      &countries->m_german,
        &countries->m_sweden, &countries->m_vietnam, &countries->m_switzerland};
    for (int id = 0; id < FakeRSManager::COUNTRY_COUNT; ++id) {
        entries[id]->m_id = id;
        entries[id]->m_icon = FlagSprite(engine, id);
    }
    page->m_rsManager = countries;

    // The list: a dark panel holding the rows, the recycling limits and the player's overlay.
    // Rows that scroll past the panel's ends are cut there; across the whole width, so that the
    // overlay may grow past its sides.
    const float listHeight = kListTopY - kListBottomY;
    const float listY = (kListTopY + kListBottomY) / 2.0f;
    RectTransform* window = AddRect(scene, p, "ListWindow", Vector2(0.0f), Vector2(0.0f));
    window->SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    window->SetSizeDelta(Vector2(0.0f, listHeight));
    window->SetAnchoredPosition(Vector2(0.0f, listY));
    window->gameObject()->AddComponent<RectMask>();
    Image* list = AddPicture(scene, window, "List", Vector2(0.0f), Vector2(kListWidth, listHeight),
                             kListPanel, RoundedSprite(engine));
    constexpr float kViewHeight = 1000.0f;
    RectTransform* view = AddRect(scene, list->transform(), "View",
                                  Vector2(0.0f, kViewTopY - kViewHeight / 2.0f - listY),
                                  Vector2(kListWidth, kViewHeight));
    RectTransform* holder = AddRect(scene, view, "ListHolder", Vector2(0.0f, -45.0f),
                                    Vector2(kListWidth, 0.0f), Vector2(0.5f, 1.0f));
    page->m_listHolder = holder;
    for (int k = 0; k < kRows; ++k) {
        FakeLeaderboardNode* row = AddRow(scene, holder, "Row" + std::to_string(k), kRow);
        RectOf(row)->SetAnchoredPosition(Vector2(0.0f, -45.0f - k * kRowSpacing));
        page->m_nodes.emplace_back(row);
    }
    // A hair inside the end rows, so each row distance scrolled recycles exactly one row.
    page->m_listMarker = AddRect(scene, view, "ListMarker", Vector2(0.0f, kFirstRowY - 1.0f),
                                 Vector2(0.0f), Vector2(0.5f, 1.0f));
    page->m_listEndMarker = AddRect(scene, view, "ListEndMarker",
                                    Vector2(0.0f, kFirstRowY + 1.0f - (kRows - 1) * kRowSpacing),
                                    Vector2(0.0f), Vector2(0.5f, 1.0f));
    // The player's row, golden and a little wider, over the list.
    FakeLeaderboardNode* you = AddRow(scene, view, "PlayerNode", kGold);
    RectOf(you)->SetSizeDelta(kRowSize + Vector2(20.0f, 6.0f));
    RectOf(you)->SetAnchoredPosition(Vector2(0.0f, kFirstRowY));
    page->m_playerNode = you;

    page->m_lvlCompletedText =
        AddLabel(scene, p, "LevelCompleted", "TRADE 1 COMPLETE!", Vector2(0.0f, 770.0f),
                 Vector2(980.0f, 120.0f), 76.0f, Color::White());
    auto* verdict = AddRect(scene, p, "TradeResult", Vector2(0.0f, 630.0f), Vector2(640.0f, 116.0f))
                        ->gameObject()
                        ->AddComponent<TradeResultImageText>();
    verdict->m_tradeGood =
        AddVerdict(scene, verdict->transform(), "TradeGood", "GOOD TRADE!", kGreen, 0);
    verdict->m_tradeBad =
        AddVerdict(scene, verdict->transform(), "TradeBad", "BAD TRADE", kBadgeRed, 1);
    verdict->m_tradeCanceled =
        AddVerdict(scene, verdict->transform(), "TradeCanceled", "TRADE CANCELLED", kGrey, 2);
    verdict->m_tradeFair =
        AddVerdict(scene, verdict->transform(), "TradeFair", "FAIR TRADE", kFairBlue, 3);
    verdict->m_tradeBad->SetActive(false);
    verdict->m_tradeFair->SetActive(false);
    verdict->m_tradeCanceled->SetActive(false);
    page->m_tradeResult = verdict;

    // The score bar slides in from the left each time the page opens.
    Image* bar = AddPicture(scene, p, "ScoreBar", Vector2(0.0f, -470.0f), Vector2(900.0f, 124.0f),
                            kPanel, RoundedSprite(engine));
    page->m_scoreTitleText =
        AddLabel(scene, bar->transform(), "ScoreTitle", "YOU EARNED:", Vector2(-170.0f, 0.0f),
                 Vector2(500.0f, 110.0f), 58.0f, kInk);
    page->m_scoreNumberText = AddLabel(scene, bar->transform(), "ScoreNumber", "",
                                       Vector2(250.0f, 0.0f), Vector2(340.0f, 110.0f), 66.0f, kInk);
    auto* slide = bar->gameObject()->AddComponent<FakeLBMovOnEnable>();
    slide->m_offsetOut = Vector3(-2400.0f, 0.0f, 0.0f);
    slide->m_speedFactor = 0.3f;
    page->m_barMoveHelper = slide;

    RectTransform* stars =
        AddRect(scene, p, "StarBars", Vector2(0.0f, -640.0f), Vector2(560.0f, 160.0f));
    auto* fill = stars->gameObject()->AddComponent<StarFillHandler>();
    fill->m_starFill01 = AddStarBar(scene, stars, "StarBar1", Vector2(-180.0f, -6.0f), 130.0f);
    fill->m_starFill02 = AddStarBar(scene, stars, "StarBar2", Vector2(0.0f, 6.0f), 150.0f);
    fill->m_starFill03 = AddStarBar(scene, stars, "StarBar3", Vector2(180.0f, -6.0f), 130.0f);
    page->m_starFillHandler = fill;

    page->m_nextButton = AddButton(scene, p, "NextButton", "NEXT", Vector2(0.0f, -835.0f),
                                   Vector2(520.0f, 140.0f), kGreen)
                             ->gameObject();
}
