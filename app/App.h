#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/sim/ValueLedger.h"

class AutoPlayer;
class Engine;
class Recorder;

/// One run of the game: finds the resources, builds the engine for the options, loads the first
/// scene, gives a new player the starting collection, loads the in-game scene and runs frames
/// until a stop condition (frames, trades, quit) is met. Headless frames last exactly 1/60 s;
/// window frames last the real time between them. With --autoplay the built-in player plays
/// the trades and each finished trade prints one line; the run ends with a summary line. Only
/// those lines (and with --stats a line of what the frames cost) go to standard output; everything
/// else is a log line on standard error. With --sim-lines each trade line ends with the stored
/// collection's value and where its value changed since the trade before (ValueLedger), and the
/// summary is followed by a line of the player's standing (value, star balance, rank, toys
/// unlocked), for the balancing runner; a stuck run says so there.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    /// Runs to the end; returns the process exit code (2: a bad option value, 1: a failed run).
    /// The same as Start, Frame until it answers false, then Finish.
    int Run();
    /// Boots the run; a non-zero answer is the exit code of a run that cannot start.
    int Start();
    /// Runs one frame; false once a stop condition is met (then call Finish). A browser calls
    /// it from its frame callback, the desktop from a loop.
    bool Frame();
    /// Ends the run: the summary and stats lines; returns the process exit code.
    int Finish();
    /// The engine of this run (tests look inside).
    Engine& engine() { return *m_engine; }

private:
    int Boot();
    void PrintSummary() const;
    /// The stored collection's value.
    int64_t StoredValue() const;

    AppOptions m_options;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<AutoPlayer> m_player;
    std::unique_ptr<Recorder> m_recorder;  // --record
    FrameStats m_stats;
    ValueLedger m_ledger;  // --sim-lines only
    std::optional<FramePacer> m_pacer;
    int m_frame = 0;
    int m_code = 0;
    bool m_windowed = false;
    enum class Shot { None, Pending, Written, Failed } m_shot = Shot::None;
    int m_trades = 0, m_wins = 0, m_draws = 0, m_losses = 0, m_cancels = 0;
};
