#include "game/trading/RoundScreens.h"

#include "engine/core/Engine.h"

namespace {
std::unique_ptr<RoundScreens>& Current() {
    static std::unique_ptr<RoundScreens> current;
    return current;
}
void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddStaticReset([] { Current().reset(); });
}
}  // namespace

RoundScreens& RoundScreens::Get() {
    RegisterReset();
    static RoundScreens none;
    auto& current = Current();
    return current ? *current : none;
}

void RoundScreens::Set(std::unique_ptr<RoundScreens> screens) {
    RegisterReset();
    Current() = std::move(screens);
}
