#pragma once
#include <string>
#include <vector>

#include "engine/render/Rect.h"

class Engine;
class Transform;

/// Checks a settled screen from its laid-out rectangles, as a player would see it: what can be
/// pressed, what can be read, and the trade buttons of the desk. It looks only at what shows:
/// objects active in the hierarchy, under canvas groups that are not see-through, inside the
/// scroll view that holds them; the ad network's own canvases (which cover the inset) are not
/// the game's layout and are left out.
namespace LayoutAudit {

/// The kinds of fault, one row each in kKinds.
enum class Kind {
    PressablesOverlap,    // two things a finger can press share screen area
    TextsOverlap,         // two labels' letters cross
    OffScreen,            // something pressable or readable reaches past the screen's edge
    UnderBanner,          // ... or into the strip the banner covers
    TextOverflows,        // a label's letters run out of its rectangle at its font size
    CoversTradeButton,    // pressable or readable UI over a trade button's projection
    TradeButtonOffScreen  // a trade button's projection leaves the screen or lies under the banner
};

/// The name a failure message uses for a kind.
const char* KindName(Kind kind);

/// One fault: a kind and the objects it is between (b is empty for a fault of one object).
struct Finding {
    Kind kind;
    std::string a, b;    // hierarchy paths (PathOf)
    std::string detail;  // the rectangles, for the developer who fixes it
    int count = 1;       // how many concrete pairs fold into this one
};

/// What to look at besides the canvases.
struct Options {
    /// The desk is meant to be seen and played: its trade buttons are checked too.
    bool tradeButtons = false;
};

/// What a screen showed and what was wrong with it.
struct Report {
    std::vector<Finding> findings;
    int pressables = 0, texts = 0, tradeButtons = 0;  // how much was looked at
};

/// The faults of the current frame, sorted; pairs that differ only by the numbers of numbered
/// twins (the cells of a grid) count as one finding.
Report Run(Engine& engine, const Options& options);

/// Where every shown graphic is and how opaque, to tell when a screen has stopped moving.
std::vector<float> Snapshot(Engine& engine);

/// The object's path from its root, "UIHandler/UIShop2/Header/BackButton"; from an object with a
/// sibling named the same but for its numbers down, numbers show as '#' ("List/Cell/Card#").
std::string PathOf(const Transform* t);
/// A name with every run of digits replaced by '#'.
std::string Folded(const std::string& name);

}  // namespace LayoutAudit
