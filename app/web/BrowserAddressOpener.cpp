#include "app/web/BrowserAddressOpener.h"

#include <emscripten.h>

bool BrowserAddressOpener::Open(const std::string& address) {
    // noopener: the opened page gets no handle back to the game's page.
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; },
                      address.c_str()) != 0;
}
