#include "game/trading/RoundScreens.h"

#include "engine/core/PerEngine.h"

namespace {
std::unique_ptr<RoundScreens>& Current() {
    static PerEngine<RoundScreens> current;
    return current.Get();
}
}  // namespace

RoundScreens& RoundScreens::Get() {
    static RoundScreens none;
    auto& current = Current();
    return current ? *current : none;
}

void RoundScreens::Set(std::unique_ptr<RoundScreens> screens) {
    Current() = std::move(screens);
}
