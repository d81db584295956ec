/*
 * Checks an address and hands it to the current engine's opener, which either records it or starts
 * a program with it. The check sits in OpenURL, not in the openers' Open, so a direct caller of
 * Open must check first. Started programs run alongside the game, and their pids are kept until a
 * later reap finds them finished.
 */
#include "engine/platform/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

extern char** environ;

namespace {
struct OpenerSlot {
    std::unique_ptr<AddressOpener> opener = std::make_unique<LoggingAddressOpener>();
};
}  // namespace

bool AddressOpener::IsOpenable(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!scheme || address.size() > 2048) return false;
    // Unsigned matters: as a signed char the byte 0xC3 would be -61, below 0x20, and UTF-8 text
    // would be refused.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool AddressOpener::OpenURL(const std::string& address) {
    if (!IsOpenable(address)) {
        Debug::LogWarning("Not opening '" + address +
                          "': only http and https addresses are opened");
        return false;
    }
    return Engine::Get().Service<OpenerSlot>().opener->Open(address);
}

void AddressOpener::Set(std::unique_ptr<AddressOpener> opener) {
    Engine::Get().Service<OpenerSlot>().opener =
        opener ? std::move(opener) : std::make_unique<LoggingAddressOpener>();
}

bool LoggingAddressOpener::Open(const std::string& address) {
    Debug::Log("Open address: " + address);
    opened.push_back(address);
    return true;
}

DesktopAddressOpener::DesktopAddressOpener(std::string program) : m_program(std::move(program)) {}

DesktopAddressOpener::~DesktopAddressOpener() {
    Reap();
}

void DesktopAddressOpener::Reap() {
    // With WNOHANG the call never blocks and answers 0 while the child still runs; its pid or -1
    // drops the entry.
    std::erase_if(m_children, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopAddressOpener::Open(const std::string& address) {
    Reap();
    // argv needs writable char pointers, hence the local copies.
    std::string program = m_program;
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not read.
    if (err != 0) {
        Debug::LogWarning("Could not start " + m_program +
                          " to open an address: " + std::strerror(err));
        return false;
    }
    m_children.push_back(pid);
    return true;
}
