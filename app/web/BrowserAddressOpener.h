#pragma once
#include "engine/platform/AddressOpener.h"

/// Opens store and web pages in a new browser tab, the page's way of leaving the game.
class BrowserAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
};
