/*
 * Ends a debug run at the failed condition, or logs it once per call site when NDEBUG is defined.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace dw {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line,
                  bool& reported) {
#ifndef NDEBUG
    (void)reported;
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
#else
    // The flag is the call site's own static.
    if (reported) return;
    reported = true;
    Debug::LogError(std::string(message) + " (" + condition + " failed at " + file + ":" +
                    std::to_string(line) + ")");
#endif
}

}  // namespace dw
