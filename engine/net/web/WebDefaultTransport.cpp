#include "engine/net/WebTransport.h"

// The browser build fetches nothing: cross-promotion stays empty, as with no network.
std::unique_ptr<WebTransport> MakeDefaultWebTransport() {
    return std::make_unique<NullWebTransport>();
}
