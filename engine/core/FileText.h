#pragma once
#include <cstddef>
#include <optional>
#include <string>

/// Reads whole files the game takes from the disk at start, never more than a limit: a file
/// grown huge by damage or by mistake is refused with a reason instead of filling memory.
class FileText {
public:
    FileText() = delete;

    /// The limit of a text resource (a catalogue, a menu, a table of texts).
    static constexpr size_t RESOURCE_LIMIT = 8u << 20;

    /// The file's bytes; nothing when it cannot be read or holds more than `limit` bytes, with
    /// the reason in `why` ("no such file" when it is missing).
    static std::optional<std::string> Read(const std::string& path, size_t limit, std::string& why);
};
