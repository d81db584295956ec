#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager;
class SceneObject;
class Text;

/// The round's readouts that only mean something while the trade is open. On the first trades
/// (the ones that show the tutorial hand) a one-line hint says what to do next: drag a toy onto
/// your side, then press ✓ once your toys lie on the desk. The desk counters show once a toy
/// lies on the desk and hide when the round closes, as the toys leave for the bins.
class TradeHints : public Component {
public:
    static constexpr const char* DRAG_HINT = "Drag a toy onto your side";
    static constexpr const char* ACCEPT_HINT = "Press \u2713 when you like the deal";

    /// The hint's panel, shown while a hint applies, and its label.
    Ref<SceneObject> m_hintHolder;
    Ref<Text> m_hintText;
    /// The parent of the desk's two counters.
    Ref<SceneObject> m_deskCounters;

    /// The hint the round's state calls for, or empty when none applies.
    static std::string HintFor(const LevelManager& lm);
    /// Whether the desk counters mean something: toys lie on the desk of an open round.
    static bool CountersMeanSomething(const LevelManager& lm);

    void OnFrame() override;
};
