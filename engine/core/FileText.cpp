#include "engine/core/FileText.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

std::optional<std::string> FileText::Read(const std::string& path, size_t limit, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        why = std::filesystem::exists(path, ec) ? "cannot be read" : "no such file";
        return std::nullopt;
    }
    // Read in pieces, so a file that is too large (or grows meanwhile) costs no more memory
    // than the limit.
    std::string text;
    std::array<char, size_t{64} << 10> piece{};
    while (in) {
        in.read(piece.data(), piece.size());
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > limit) {
            why = fmt::format("is larger than {} KiB", limit >> 10);
            return std::nullopt;
        }
    }
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return text;
}
