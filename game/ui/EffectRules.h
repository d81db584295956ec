#pragma once

/// The rule kinds of an effect piece, shared by the piece (EffectHelper derives from it, so
/// they read EffectHelper::TRIGGER and so on) and by its trigger records.
struct EffectRules {
    /// When a trigger fires: the piece's timer reaches the value, the piece ends, or its flight
    /// progress reaches the value.
    enum class TRIGGER { Time = 0, End = 1, Move = 2 };
    /// When a piece starts: at a time into the effect, or when another piece triggers it.
    enum class START { Time = 0, Trigger = 1 };
    /// When a piece ends: after its end time, when another piece ends it, or when its flight
    /// completes.
    enum class END { Time = 0, Trigger = 1, Move = 2 };
    /// Which stored position an end of a flight uses.
    enum class loc { Invalid = -1, FromPos = 0, ToPos = 1 };
};
