/*
 * Spoils copies of an installed TrueType font, one fault at a time, and checks that loading
 * refuses each with the fitting reason. The helpers find a table through the font's directory and
 * overwrite big-endian numbers in place, so a case can break one field and leave the rest intact.
 * The untouched bytes are loaded last from the same path, to show that the refusals came from the
 * damage.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Where the table directory entry of a tag starts (0 when there is none).
size_t Entry(const Bytes& f, const char* tag) {
    // Two bytes, high byte first. Entries of 16 bytes follow a 12-byte header, so the third starts
    // at 12 + 32 = 44.
    const size_t count = f[4] << 8 | f[5];
    for (size_t i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, f.begin() + 12 + 16 * i)) return 12 + 16 * i;
    // 0 cannot be a real result, since the first entry starts at 12.
    return 0;
}

uint32_t Get32(const Bytes& f, size_t at) {
    // Widened before shifting: a byte of 0x80 or more moved up 24 bits would not fit a signed int.
    return uint32_t{f[at]} << 24 | uint32_t{f[at + 1]} << 16 | uint32_t{f[at + 2]} << 8 | f[at + 3];
}

void Put32(Bytes& f, size_t at, uint32_t v) {
    // Shifts by 24, 16, 8 and 0 store the high byte first, so Get32 reads back the same number.
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

struct BadFont {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reason;
};

class RenderFontFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(Font::kDefaultPath, std::ios::binary);
        // Skipping also returns from SetUp, so the test body does not run without a font.
        if (!in) GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        path = (std::filesystem::temp_directory_path() /
                ("dw-font-" + std::to_string(::getpid()) + ".ttf"))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(path); }
    Bytes good;
    std::string path;
};

}  // namespace

TEST_F(RenderFontFile, ABrokenFontIsRefusedBeforeTheRasteriserReadsIt) {
    // Within a directory entry the tag comes first, the table's offset is at +8 and its length at
    // +12. Changing a letter of the tag makes a table missing without moving a byte.
    const std::vector<BadFont> cases = {
        {"empty", [](Bytes& f) { f.clear(); }, "the file is empty"},
        {"five bytes", [](Bytes& f) { f.resize(5); }, "the file is too short"},
        {"directory cut off", [](Bytes& f) { f.resize(40); }, "the table directory runs past"},
        {"cut after the directory", [](Bytes& f) { f.resize(1000); }, "lies past the end"},
        {"a table offset past the end",
         [](Bytes& f) { Put32(f, Entry(f, "glyf") + 8, static_cast<uint32_t>(f.size()) + 16); },
         "table glyf lies past the end of the file"},
        {"a table length past the end",
         [](Bytes& f) { Put32(f, Entry(f, "hmtx") + 12, 0xFFFFFFF0u); },
         "table hmtx lies past the end of the file"},
        {"a garbage tag past the end",
         [](Bytes& f) {
             // Looked up before the tag is changed, since Entry could not find it afterwards.
             const size_t at = Entry(f, "glyf");
             f[at] = 0x01;
             f[at + 1] = 0xff;
             Put32(f, at + 8, static_cast<uint32_t>(f.size()) + 16);
         },
         "table \\x01\\xffyf lies past the end of the file"},
        {"no character map", [](Bytes& f) { f[Entry(f, "cmap")] = 'x'; }, "table cmap is missing"},
        {"a cut head", [](Bytes& f) { Put32(f, Entry(f, "head") + 12, 20); },
         "table head is cut short"},
        {"more glyphs than metrics",
         [](Bytes& f) {
             const size_t maxp = Get32(f, Entry(f, "maxp") + 8);
             // Sets the glyph count to 65535, more than the metrics table has room for.
             f[maxp + 4] = f[maxp + 5] = 0xFF;
         },
         "table hmtx is shorter than its glyph count"},
        {"a character map past its table",
         [](Bytes& f) { Put32(f, Get32(f, Entry(f, "cmap") + 8) + 8, 0x7FFFFFFF); },
         "table cmap points past its end"},
        {"no outlines", [](Bytes& f) { f[Entry(f, "glyf")] = 'x'; }, "the font has no outlines"},
    };
    for (const BadFont& c : cases) {
        // A new copy for each case, so damage does not add up.
        Bytes bytes = good;
        c.damage(bytes);
        // The temporary stream empties the file first and closes at the end of the statement, so
        // the loader sees exactly these bytes.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::string error;
        EXPECT_EQ(Font::LoadUiFont(path, error), nullptr) << c.what;
        EXPECT_NE(error.find("not a usable TrueType font: " + path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The same fallback as a missing font: the line names the package, text is not drawn.
        EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << c.what;
    }
    std::string error;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    const auto font = Font::Load(path, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_TRUE(font->GetGlyph(U'A').visible);
}
