// C library calls the game makes that emscripten 3.1's libc lacks, in the browser's terms.
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

extern "C" {

// The save's salt: the browser's secure random source (crypto.getRandomValues), which
// getentropy reads 256 bytes at a time.
ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const size_t chunk = std::min<size_t>(256, length - done);
        if (getentropy(out + done, chunk) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += chunk;
    }
    return static_cast<ssize_t>(done);
}

// A page starts no programs: addresses open in a browser tab (BrowserAddressOpener) instead.
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                 char* const[], char* const[]) {
    return ENOSYS;
}
}
