// Writes the files the desktop and the shells read about the game, at build time: the man page,
// the bash, zsh and fish completions (from the option table) and the icon at every size the
// package installs (from the game's own painter).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/OptionDocs.h"
#include "content/look/AppIcon.h"
#include "engine/render/ImageConversion.h"

namespace fs = std::filesystem;

namespace {
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path dir(argv[1]);
    std::error_code ec;
    fs::create_directories(dir / "icons", ec);
    bool ok = !ec;
    ok = ok && WriteText(dir / "dealwick.6", OptionDocs::ManPage());
    ok = ok && WriteText(dir / "dealwick.bash", OptionDocs::BashCompletion());
    ok = ok && WriteText(dir / "_dealwick", OptionDocs::ZshCompletion());
    ok = ok && WriteText(dir / "dealwick.fish", OptionDocs::FishCompletion());
    ok = ok && WriteText(dir / "icons" / "dealwick.svg", AppIcon::Svg());
    for (int size : {48, 64, 128, 256}) {
        const std::string name = "dealwick-" + std::to_string(size) + ".png";
        ok = ok && ImageConversion::WriteFile(
                       (dir / "icons" / name).string(),
                       ImageConversion::EncodePng(size, size, 4, AppIcon::Rgba(size)));
    }
    if (!ok) std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
    return ok ? 0 : 1;
}
