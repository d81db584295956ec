/*
 * Plays a trade to its end on a real preferences file and reads that file again and again while
 * the closing runs. Each reading opens the file anew, so it shows what is already committed and
 * not what the running game holds in memory. The readings are then compared with the state after
 * the closing, for a win, a loss and a cancelled trade.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/trading/RoundFixture.h"
#include "engine/prefs/PrefStore.h"
#include "game/meta/UserData.h"
#include "game/services/ZevSaver.h"

namespace fs = std::filesystem;

namespace {

using Button = CharacterEntity::Button;

// What a process killed at this instant leaves for the next start: the committed values of a
// trade, as a second connection to the file reads them.
struct Stored {
    int trade = 0, level = 0, firstTrade = 0;
    std::string collection;  // the record's deciphered JSON
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stored& s) {
    return os << "trade " << s.trade << ", level " << s.level << ", first trade " << s.firstTrade
              << ", " << s.collection;
}

Stored ReadStored(const std::string& file) {
    const PrefStore store(file);
    Stored s;
    // The defaults stand for a file in which nothing has been saved yet: trade 1, level 1, first
    // trade not done.
    s.trade = store.GetInt(UserData::TRADE_COUNTER, 1);
    s.level = store.GetInt(UserData::LAST_LEVEL, 1);
    s.firstTrade = store.GetInt(UserData::FIRST_TRADE, 0);
    const std::string cipher = store.GetString(ZevSaver::Key(CharacterEntity::SaveData::TAG));
    // Text that cannot be deciphered is kept with a prefix, so a half-written record shows up in
    // the comparison and is not taken for an empty one.
    if (!ZevSaver::TryDecrypt(cipher, ZevSaver::PASSWORD(), s.collection))
        s.collection = "unreadable: " + cipher;
    return s;
}

class TradeCommit : public RoundFixture {
protected:
    // The base class is torn down before the directory is removed. The error code keeps a failed
    // removal from throwing.
    void TearDown() override {
        RoundFixture::TearDown();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // A fresh engine on a store file of its own, with the desk's physics and a fake analytics.
    std::string RestartOnFile(const std::string& name) {
        fs::create_directories(m_dir);
        EngineOptions options;
        options.prefsPath = (m_dir / name).string();
        Restart(options);
        InstallBulletPhysics(engine());
        auto fake = std::make_unique<FakeAnalytics>();
        // The plain pointer is taken before the move, after which the unique_ptr is empty.
        analytics = fake.get();
        Analytics::Set(std::move(fake));
        return options.prefsPath;
    }
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path m_dir =
        fs::temp_directory_path() / ("dw-trade-commit-" + std::to_string(::getpid()));
};

TEST_F(TradeCommit, AStopAtAnyFrameOfTheClosingLeavesTheWholeTradeOrNoneOfIt) {
    // By the prices below, the win gives 100 for 750 and the loss 650 for 100. The level moves on
    // after the loss and the cancel, but not after the win.
    const struct {
        const char* name;
        std::initializer_list<int> mine, theirs;
        Button playerButton, oppButton;
        int levelStep;
    } cases[] = {
        {"win", {0}, {4, 5}, Button::V, Button::V, 0},
        {"loss", {1, 2}, {3}, Button::V, Button::V, 1},
        {"cancel", {0}, {4}, Button::PLUS, Button::X, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = RestartOnFile(std::string(c.name) + ".sqlite");
        UseCatalogue(
            {Toy(0, 100), Toy(1, 250), Toy(2, 400), Toy(3, 100), Toy(4, 600), Toy(5, 150)});
        Own({0, 1, 2});
        LoadRound();
        lm->OnGameStart();
        Put(c.mine, c.theirs);
        // Read with the toys already on the desk, so a difference later comes from the closing of
        // the trade.
        const Stored before = ReadStored(file);
        TakeButtons(c.playerButton, c.oppButton);
        ASSERT_TRUE(lm->IsGameFinished());

        std::vector<Stored> seen;
        for (int frame = 0; !lm->IsClosingDone(); ++frame) {
            // 1800 frames, 30 seconds at 60 a second, so a closing that hangs fails the test.
            ASSERT_LT(frame, 60 * 30) << "the closing did not end";
            // Frame 0 is included, so the first reading comes before the closing has moved at all.
            if (frame % 10 == 0) seen.push_back(ReadStored(file));
            StepFrames(1);
        }
        const Stored after = ReadStored(file);
        EXPECT_EQ(after.trade, before.trade + 1);
        EXPECT_EQ(after.level, before.level + c.levelStep);
        EXPECT_EQ(after.firstTrade, 1);
        // The collection must differ exactly when the opponent did not cancel.
        EXPECT_EQ(after.collection == before.collection, c.oppButton == Button::X);
        // The outcome is stored as it is fixed, so every stop during the closing finds it.
        ASSERT_GT(seen.size(), 10u);
        // All readings equal the final state, so none shows the new trade number with the old
        // collection, or the reverse.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], after) << "at frame " << i * 10 << " of the closing";
    }
}

}  // namespace
