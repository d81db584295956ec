#pragma once
#include "game/ui/ZevMovOnEnable.h"

/// The leaderboard's score bar slide: in from m_offsetOut each time the page opens, after the
/// start delay; the page waits for IsFinished before it scrolls. The slide is the shared one,
/// always heading in.
class FakeLBMovOnEnable : public ZevMovOnEnable {
    DW_COMPONENT(FakeLBMovOnEnable, ZevMovOnEnable)
};
