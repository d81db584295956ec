/*
 * Checks the opponent's decision rules against a table in which a row gives a situation, the
 * random draws and the expected answer. Decide takes its random numbers from a callback, so the
 * test can feed it exact values and needs no engine. The answer is turned into short text and
 * compared with the row's. The number of draws used is compared too, so a rule that draws once too
 * often or too seldom fails even when its answer is right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/trading/OpponentBrain.h"

namespace {

using OpponentBrain::Answer;
using OpponentBrain::Button;
using Act = Answer::Act;
using Emote = Answer::Emote;

// Any value without a case of its own, NONE included, prints as NONE.
std::string ButtonName(Button b) {
    switch (b) {
        case Button::V:
            return "V";
        case Button::X:
            return "X";
        case Button::PLUS:
            return "PLUS";
        default:
            return "NONE";
    }
}

// Puts the act and the emote into one string, so a single comparison covers both: a press of PLUS
// with Emote::More becomes "PLUS + More". The button is named only for a press; for the other acts
// its value is not looked at.
std::string Describe(const Answer& a) {
    std::string s = a.act == Act::Give    ? "give"
                    : a.act == Act::Press ? ButtonName(a.button)
                                          : "nothing";
    switch (a.emote) {
        case Emote::More:
            return s + " + More";
        case Emote::Angry:
            return s + " + Angry";
        case Emote::Cry:
            return s + " + Cry";
        case Emote::None:
            break;
    }
    return s;
}

TEST(OpponentBrain, ThresholdsFollowTheBrainFactor) {
    struct Row {
        float bf, no, can;
    };
    // The expected values lie on two straight lines, 0.05 + 0.15 bf and 0.25 + 0.25 bf. At bf 0.5
    // that is 0.05 + 0.075 = 0.125 and 0.25 + 0.125 = 0.375.
    for (const Row& r :
         {Row{0.1f, 0.065f, 0.275f}, Row{0.5f, 0.125f, 0.375f}, Row{1.0f, 0.2f, 0.5f}}) {
        const auto t = OpponentBrain::ForBrainFactor(r.bf);
        EXPECT_FLOAT_EQ(t.NoAcceptFactor, r.no) << r.bf;
        EXPECT_FLOAT_EQ(t.CanAcceptFactor, r.can) << r.bf;
    }
    EXPECT_FLOAT_EQ(OpponentBrain::kVip.NoAcceptFactor, 0.001f);
    EXPECT_FLOAT_EQ(OpponentBrain::kVip.CanAcceptFactor, 0.01f);
}

// Where the opponent stands: its stock, its desk and the buttons.
enum class Stock { Empty, NothingOnDesk, OnDesk };

// The table fills the fields by position. A new field belongs at the end with a default, as
// canEmote has; placed earlier, it would shift the values of the existing rows.
struct Row {
    const char* name;
    float bf;  // brain factor: 0.1 at level 1, 1 from level 30
    bool vip;
    Stock stock;
    // Selects the zone once something is on the desk: below refuse, between, or from accept
    // upwards. A value equal to a threshold belongs to the zone above it, so at level 1 0.065 no
    // longer refuses and 0.275 already accepts. With an empty stock, a value equal to accept still
    // allows the first draw.
    float mf;  // money factor
    // The button the player is on, while own is the opponent's. The pair matters: in the accept
    // zone PLUS against PLUS brings an emote, but PLUS against an own V is treated as if no button
    // were pressed.
    Button requested;
    Button own;
    std::vector<float> draws;  // exactly the draws the rules read, in order
    // Must match the text from Describe exactly, including the " + " before an emote.
    std::string answer;
    // Turning emotes off also removes the draw that chooses between Angry and Cry, so such a row
    // lists no draws.
    bool canEmote = true;
};

// Level 1 (bf 0.1): refuse below 0.065, accept from 0.275; level 30 (bf 1): 0.2 and 0.5; the VIP
// trader: 0.001 and 0.01. Each threshold has a row just below and one just above (or at) it.
// clang-format off
const Row kRows[] = {
    // An empty stock: ask for more with More on r < 0.65 bf (only when mf <= accept), else take an
    // accept, else X on r' < 0.5 and PLUS otherwise.
    {"empty, mf at accept, r just below 0.65 bf: PLUS + More", 0.1f, false, Stock::Empty, 0.275f, Button::NONE, Button::NONE, {0.064f}, "PLUS + More"},
    {"empty, mf at accept, r just above 0.65 bf, player on V: V", 0.1f, false, Stock::Empty, 0.275f, Button::V, Button::NONE, {0.066f}, "V"},
    {"empty, mf just above accept: no first draw, player on V: V", 0.1f, false, Stock::Empty, 0.276f, Button::V, Button::NONE, {}, "V"},
    {"empty, mf above accept, r' just below 0.5: X", 0.1f, false, Stock::Empty, 0.276f, Button::NONE, Button::NONE, {0.499f}, "X"},
    {"empty, mf above accept, r' at 0.5: PLUS", 0.1f, false, Stock::Empty, 0.276f, Button::PLUS, Button::NONE, {0.5f}, "PLUS"},
    {"empty, r above 0.65 bf, r' low: X", 0.1f, false, Stock::Empty, 0.1f, Button::NONE, Button::NONE, {0.9f, 0.2f}, "X"},
    {"level 30, empty, mf at accept 0.5, r just below 0.65: PLUS + More", 1.0f, false, Stock::Empty, 0.5f, Button::NONE, Button::NONE, {0.649f}, "PLUS + More"},
    {"level 30, empty, r just above 0.65, r' high: PLUS", 1.0f, false, Stock::Empty, 0.5f, Button::NONE, Button::NONE, {0.651f, 0.7f}, "PLUS"},
    {"level 30, empty, mf just above accept 0.5: no first draw", 1.0f, false, Stock::Empty, 0.501f, Button::NONE, Button::NONE, {0.2f}, "X"},
    // Nothing of its own on the desk yet: it gives, whatever else holds.
    {"nothing on the desk, player on V: give", 0.1f, false, Stock::NothingOnDesk, 100.0f, Button::V, Button::NONE, {}, "give"},
    {"nothing on the desk, refuse zone: give", 0.1f, false, Stock::NothingOnDesk, 0.0f, Button::PLUS, Button::NONE, {}, "give"},
    // The accept zone, mf >= accept.
    {"at accept, player on V: V", 0.1f, false, Stock::OnDesk, 0.275f, Button::V, Button::NONE, {}, "V"},
    {"just below accept, player on V: PLUS", 0.1f, false, Stock::OnDesk, 0.274f, Button::V, Button::NONE, {}, "PLUS"},
    {"accept zone, player on X: nothing", 0.1f, false, Stock::OnDesk, 1.0f, Button::X, Button::NONE, {}, "nothing"},
    {"PLUS on PLUS, r just below 0.5: PLUS + Angry", 0.1f, false, Stock::OnDesk, 1.0f, Button::PLUS, Button::PLUS, {0.499f}, "PLUS + Angry"},
    {"PLUS on PLUS, r at 0.5: PLUS + Cry", 0.1f, false, Stock::OnDesk, 1.0f, Button::PLUS, Button::PLUS, {0.5f}, "PLUS + Cry"},
    {"PLUS on PLUS with no emotes: PLUS without a draw", 0.1f, false, Stock::OnDesk, 1.0f, Button::PLUS, Button::PLUS, {}, "PLUS", false},
    // p = 0.35 (1 - bf) + 0.45 mf: 0.54 at bf 0.1 and mf 0.5.
    {"accept zone, r just below p: give", 0.1f, false, Stock::OnDesk, 0.5f, Button::NONE, Button::NONE, {0.539f}, "give"},
    {"accept zone, r just above p, r' just below 0.35: PLUS", 0.1f, false, Stock::OnDesk, 0.5f, Button::NONE, Button::NONE, {0.541f, 0.349f}, "PLUS"},
    {"accept zone, r just above p, r' at 0.35: V", 0.1f, false, Stock::OnDesk, 0.5f, Button::NONE, Button::NONE, {0.541f, 0.35f}, "V"},
    {"accept zone, PLUS while its own is V: as with no button", 0.1f, false, Stock::OnDesk, 0.5f, Button::PLUS, Button::V, {0.541f, 0.9f}, "V"},
    {"level 30, p = 0.45 mf = 0.225: r just below gives", 1.0f, false, Stock::OnDesk, 0.5f, Button::NONE, Button::NONE, {0.224f}, "give"},
    {"level 30, r just above p: PLUS on a low r'", 1.0f, false, Stock::OnDesk, 0.5f, Button::NONE, Button::NONE, {0.226f, 0.1f}, "PLUS"},
    // The VIP trader doubles p: (0.315 + 0.45 x 0.02) x 2 = 0.648.
    {"VIP, r just below the doubled p: give", 0.1f, true, Stock::OnDesk, 0.02f, Button::NONE, Button::NONE, {0.647f}, "give"},
    {"VIP, r just above the doubled p, r' high: V", 0.1f, true, Stock::OnDesk, 0.02f, Button::NONE, Button::NONE, {0.649f, 0.9f}, "V"},
    {"VIP, at its accept 0.01, player on V: V", 0.1f, true, Stock::OnDesk, 0.01f, Button::V, Button::NONE, {}, "V"},
    {"VIP, just below its accept, player on V: PLUS", 0.1f, true, Stock::OnDesk, 0.0099f, Button::V, Button::NONE, {}, "PLUS"},
    {"VIP, just below its refuse 0.001: PLUS + Cry", 0.1f, true, Stock::OnDesk, 0.0009f, Button::NONE, Button::NONE, {}, "PLUS + Cry"},
    // The refuse zone, mf < refuse.
    {"just below refuse, player on PLUS: PLUS + Angry", 0.1f, false, Stock::OnDesk, 0.064f, Button::PLUS, Button::NONE, {}, "PLUS + Angry"},
    {"just below refuse, no button: PLUS + Cry", 0.1f, false, Stock::OnDesk, 0.064f, Button::NONE, Button::NONE, {}, "PLUS + Cry"},
    {"just below refuse, player on V: PLUS + Cry", 0.1f, false, Stock::OnDesk, 0.064f, Button::V, Button::NONE, {}, "PLUS + Cry"},
    {"at refuse: between, mf <= 0.1 asks for more without a draw", 0.1f, false, Stock::OnDesk, 0.065f, Button::NONE, Button::NONE, {}, "PLUS"},
    {"level 30, just below refuse 0.2: PLUS + Cry", 1.0f, false, Stock::OnDesk, 0.199f, Button::NONE, Button::NONE, {}, "PLUS + Cry"},
    {"level 30, at refuse 0.2, r below 0.35 + 0.07: give", 1.0f, false, Stock::OnDesk, 0.2f, Button::NONE, Button::NONE, {0.419f}, "give"},
    // Between the thresholds: give on r < 0.35 bf + 0.35 mf once mf is above 0.1.
    {"between, mf at 0.1: PLUS without a draw", 0.1f, false, Stock::OnDesk, 0.1f, Button::PLUS, Button::NONE, {}, "PLUS"},
    {"between, mf just above 0.1, r just below 0.0704: give", 0.1f, false, Stock::OnDesk, 0.101f, Button::NONE, Button::NONE, {0.070f}, "give"},
    {"between, mf just above 0.1, r just above 0.0704: PLUS", 0.1f, false, Stock::OnDesk, 0.101f, Button::PLUS, Button::NONE, {0.071f}, "PLUS"},
    {"between, player on V: PLUS", 0.1f, false, Stock::OnDesk, 0.2f, Button::V, Button::NONE, {}, "PLUS"},
    {"between, player on X: nothing", 0.1f, false, Stock::OnDesk, 0.2f, Button::X, Button::NONE, {}, "nothing"},
};
// clang-format on

TEST(OpponentBrain, AnswersEachSituationAsTheRulesSay) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OpponentBrain::Situation s;
        s.brainFactor = row.bf;
        s.vip = row.vip;
        // The VIP thresholds replace those of the brain factor, but the factor still counts in the
        // chance to give: at bf 0.1 it supplies the 0.35 x 0.9 = 0.315 that is then doubled.
        s.thresholds = row.vip ? OpponentBrain::kVip : OpponentBrain::ForBrainFactor(row.bf);
        // The three stock states become two flags that are never both true here; OnDesk leaves
        // both false.
        s.stockEmpty = row.stock == Stock::Empty;
        s.nothingOnDesk = row.stock == Stock::NothingOnDesk;
        s.moneyFactor = row.mf;
        s.requested = row.requested;
        s.own = row.own;
        s.canEmote = row.canEmote;
        size_t used = 0;
        // Hands out the row's draws in order. The counter is captured by reference, so it can be
        // checked after Decide returns.
        const Answer a = OpponentBrain::Decide(s, [&] {
            if (used >= row.draws.size()) {
                // Records the failure without leaving the lambda. A fatal assertion would not
                // compile here, because it returns no value; the 0.5 lets Decide finish instead of
                // reading past the end of the draws.
                ADD_FAILURE() << "a draw the row does not expect";
                return 0.5f;
            }
            return row.draws[used++];
        });
        // For example, the VIP row with draws 0.649 and 0.9: the first is not below 0.648, so
        // nothing is given, and the second is not below 0.35, so the answer is V with two draws
        // used.
        EXPECT_EQ(Describe(a), row.answer);
        // Catches the opposite of the check in the callback: a rule that decided without reading a
        // draw the row expects.
        EXPECT_EQ(used, row.draws.size()) << "draws left unread";
    }
}

}  // namespace
