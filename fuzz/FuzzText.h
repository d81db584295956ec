#pragma once
// What every fuzz target starts from: the input as text, with the log silenced once so the
// parsers' refusals don't flood the fuzzer's output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"

inline std::string FuzzText(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Debug::Get().SetEnabled(false);
        return true;
    }();
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}
