// Rich text: any label text cuts into spans with a finite, non-negative size each, and no
// character of the plain text is invented.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t chars = 0;
    for (const TextRun& run : RichText::Parse(text, Color::White(), 32.0f)) {
        if (run.size < 0 || !std::isfinite(run.size)) __builtin_trap();
        chars += run.text.size();
    }
    if (chars > text.size()) __builtin_trap();
    Color c;
    RichText::ParseColor(text, c);
    return 0;
}
