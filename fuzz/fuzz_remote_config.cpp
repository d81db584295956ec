// The remote settings file: any text gives a key-value map or a refusal with a reason, and
// every setting read from it is accepted in range or refused with a reason.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "engine/core/Debug.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "sdk/analytics/LocalAnalytics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    std::string why;
    const auto values = LocalAnalytics::ParseRemoteConfig(text, why);
    if (!values) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, value] : *values)
        for (const int min : {INT_MIN, 0, 1}) {
            std::string reason;
            const auto v = ZevGARemoteCfgs::ParseSetting(value, min, reason);
            if ((v && *v < min) || (!v && reason.empty())) __builtin_trap();
        }
    return 0;
}
