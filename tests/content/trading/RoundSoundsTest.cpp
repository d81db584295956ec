#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/trading/IngameUiFixture.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/MoneyCounter.h"
#include "game/ui/CombineEffect.h"
#include "support/HeardAudioOutput.h"

namespace {

using Button = CharacterEntity::Button;
using Zev::ZevAudioManager;

// The sounds of a round as they are heard: each cue's plays, by the unscaled time they started.
class RoundSounds : public IngameUiFixture {
protected:
    void Start() {
        SoundLibrary::RegisterBuiltIn(engine().resources());
        engine().SetAudio(std::make_unique<HeardAudioOutput>());
        UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400)});
        Own({0, 1});
        LoadUiRound();
        lm->OnGameStart();
        ASSERT_TRUE(ZevAudioManager::instance());
        Listen();
    }
    // Notes every cue that started since the last look.
    void Listen() {
        for (const auto& [name, at] : ZevAudioManager::instance()->m_lastCue) {
            auto [seen, first] = m_seen.try_emplace(name, at);
            if (!first && seen->second == at) continue;
            seen->second = at;
            heard[name].push_back(at);
        }
    }
    // Steps a frame at a time, listening, until `done` (false when it never comes).
    bool ListenUntil(const std::function<bool()>& done, int frames) {
        return StepUntil(
            [&] {
                Listen();
                return done();
            },
            frames);
    }
    size_t Plays(const char* cue) const {
        const auto it = heard.find(cue);
        return it == heard.end() ? 0 : it->second.size();
    }
    // How many pool sources are playing the cue's clip now.
    static int Sounding(const char* cue) {
        int n = 0;
        for (const auto& s : ZevAudioManager::instance()->m_audioSources)
            if (s->isPlaying() && s->clip && s->clip->name == cue) ++n;
        return n;
    }

    // Runs a closed round until both counters are done, checking the bins' one whoosh; notes
    // when the counters were counting, in unscaled seconds.
    void RunClosing(float& countStart, float& countEnd) {
        ASSERT_TRUE(lm->IsGameFinished());
        SceneObject* bin = player->m_finishBin->m_holder->gameObject();
        EXPECT_EQ(Plays(ZevAudioManager::BIN_SOUND), 0u);
        ASSERT_TRUE(ListenUntil([&] { return bin->activeSelf(); }, 600));
        EXPECT_EQ(Plays(ZevAudioManager::BIN_SOUND), 1u) << "one whoosh as both bins set off";
        MoneyCounter* counters[] = {lm->m_playerMoneyCounter, lm->m_oppMoneyCounter};
        ASSERT_TRUE(ListenUntil(
            [&] {
                const bool counted =
                    player->m_finishBin->GetMoney() > 0 && opp->m_finishBin->GetMoney() > 0;
                const bool counting = !counters[0]->IsFinished() || !counters[1]->IsFinished();
                if (counting && countStart < 0.0f) countStart = Time::unscaledTime();
                if (counted && !counting) countEnd = Time::unscaledTime();
                return counted && !counting;
            },
            60 * 20));
        StepFrames(30);
        Listen();
        EXPECT_EQ(Plays(ZevAudioManager::BIN_SOUND), 1u);
    }

    std::map<std::string, std::vector<float>> heard;

private:
    std::map<std::string, float> m_seen;
};

// A press of any trade button sounds when the hand's press lands, for the player and the
// opponent alike, and a press that comes after the round has closed is silent.
TEST_F(RoundSounds, EveryTradeButtonPressSoundsOnEitherSide) {
    Start();
    Put({0}, {2});
    StepFrames(6);
    struct Row {
        const char* name;
        bool players;
        Button button;
    };
    // All within one frame, before either hand moves; only the last press closes the round.
    for (const Row& r :
         {Row{"player asks for more", true, Button::PLUS},
          Row{"opponent asks for more", false, Button::PLUS},
          Row{"player accepts", true, Button::V}, Row{"opponent cancels", false, Button::X}}) {
        SCOPED_TRACE(r.name);
        const int before = Sounding(ZevAudioManager::PRESS_SOUND);
        ButtonHandler* handler = (r.players ? player : opp)->m_buttonHandler;
        handler->OnButtonClicked(handler->GetButton(r.button));
        EXPECT_EQ(Sounding(ZevAudioManager::PRESS_SOUND), before + 1);
    }
    ASSERT_TRUE(lm->IsGameFinished());
    const int closed = Sounding(ZevAudioManager::PRESS_SOUND);
    player->m_buttonHandler->OnButtonClicked(player->m_buttonHandler->GetButton(Button::PLUS));
    EXPECT_EQ(Sounding(ZevAudioManager::PRESS_SOUND), closed);
}

// An accepted trade's closing: the two bins slide in under one whoosh as they appear, and the
// desk's money counters tick while they count, never faster than their gap, and stop with the
// count.
TEST_F(RoundSounds, TheBinsWhooshInAndTheCountTicksWhileCounting) {
    Start();
    Put({0}, {2});
    TakeButtons(Button::V, Button::V);
    float countStart = -1.0f, countEnd = -1.0f;
    RunClosing(countStart, countEnd);
    const std::vector<float>& ticks = heard[ZevAudioManager::COUNT_TICK_SOUND];
    // A three-second count at one tick per gap at most: a steady patter.
    EXPECT_GT(ticks.size(), static_cast<size_t>(MoneyCounter::COUNT_TIME / 0.1f));
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i] - ticks[i - 1], MoneyCounter::TICK_GAP - 1e-4f);
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.front(), countStart - 1e-4f);
    EXPECT_LE(ticks.back(), countEnd + 1e-4f) << "silent once both counts are done";
}

// A cancelled trade's bins still whoosh in, but their amounts show at once: nothing ticks.
// Its verdict is the cancel sting, never the win's or the loss's.
TEST_F(RoundSounds, ACancelledTradeWhooshesWithoutTickingAndEndsOnTheCancelSting) {
    Start();
    Put({0}, {2});
    TakeButtons(Button::PLUS, Button::X);
    float countStart = -1.0f, countEnd = -1.0f;
    RunClosing(countStart, countEnd);
    EXPECT_EQ(Plays(ZevAudioManager::COUNT_TICK_SOUND), 0u);
    ASSERT_TRUE(ListenUntil([&] { return Plays(ZevAudioManager::CANCEL_SOUND) > 0; }, 120));
    StepFrames(30);
    Listen();
    EXPECT_EQ(Plays(ZevAudioManager::CANCEL_SOUND), 1u);
    EXPECT_EQ(Plays(ZevAudioManager::WIN_SOUND) + Plays(ZevAudioManager::LOSE_SOUND), 0u);
}

// Each toy that lands in a bin knocks softly, a run of them no faster than the landing gap,
// and a won trade ends on the win sting alone.
TEST_F(RoundSounds, ToysLandingInTheBinsKnockAndAWinEndsOnTheWinSting) {
    Start();
    Put({0, 1}, {2});
    TakeButtons(Button::V, Button::V);
    float countStart = -1.0f, countEnd = -1.0f;
    RunClosing(countStart, countEnd);
    const std::vector<float>& lands = heard[ZevAudioManager::LAND_SOUND];
    EXPECT_GE(lands.size(), 2u) << "the opponent's toys a second after the player's";
    EXPECT_LE(lands.size(), 3u);
    for (size_t i = 1; i < lands.size(); ++i)
        EXPECT_GE(lands[i] - lands[i - 1], LiveFidget::LAND_GAP - 1e-4f);
    ASSERT_TRUE(ListenUntil([&] { return Plays(ZevAudioManager::WIN_SOUND) > 0; }, 120));
    EXPECT_EQ(Plays(ZevAudioManager::CANCEL_SOUND) + Plays(ZevAudioManager::LOSE_SOUND), 0u);
}

// A win worth all three stars ends on the fanfare in place of the win sting, with the big burst
// over the usual one; a two-star win keeps the sting and the usual burst alone.
TEST_F(RoundSounds, OnlyAThreeStarWinEndsOnTheFanfareAndTheBigBurst) {
    const struct {
        const char* name;
        std::initializer_list<int> mine, theirs;
        int stars;
    } rows[] = {
        {"give 100 for 400: three stars", {0}, {2}, 3},
        {"give 350 for 400: two stars", {0, 1}, {2}, 2},
    };
    bool first = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!first) {
            TearDown();
            SetUp();
            heard.clear();
        }
        first = false;
        Start();
        Put(row.mine, row.theirs);
        TakeButtons(Button::V, Button::V);
        ASSERT_EQ(lm->StarsPaid(), row.stars);
        ASSERT_TRUE(ListenUntil([&] { return lm->m_winEffect->IsPlaying(); }, 60 * 20));
        Listen();
        const bool fanfare = row.stars == 3;
        EXPECT_EQ(Plays(ZevAudioManager::FANFARE_SOUND), fanfare ? 1u : 0u);
        EXPECT_EQ(Plays(ZevAudioManager::WIN_SOUND), fanfare ? 0u : 1u);
        ASSERT_TRUE(lm->m_bigWinEffect);
        EXPECT_EQ(lm->m_bigWinEffect->IsPlaying(), fanfare);
        EXPECT_EQ(Sounding(ZevAudioManager::FANFARE_SOUND), fanfare ? 1 : 0);
    }
}

// An emote is heard as it pops up.
TEST_F(RoundSounds, AnEmoteSoundsAsItShows) {
    Start();
    EmojiHandler* emotes = opp->m_emojiHandler;
    ASSERT_TRUE(emotes);
    emotes->CryEffect();
    EXPECT_EQ(Sounding(ZevAudioManager::EMOTE_SOUND), 1);
}

}  // namespace
