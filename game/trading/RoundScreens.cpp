#include "game/trading/RoundScreens.h"

#include "engine/core/Engine.h"

// The current engine owns the screens; until some are plugged in it makes the do-nothing set.
RoundScreens& RoundScreens::Get() {
    return Engine::Get().Service<RoundScreens>();
}

void RoundScreens::Set(std::unique_ptr<RoundScreens> screens) {
    Engine::Get().SetService<RoundScreens>(std::move(screens));
}
