// The tag format and the catalogue read from it: any text loads or is refused, never crashes,
// and every value reader answers for every value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "content/CatalogueBuilder.h"
#include "engine/core/Debug.h"
#include "game/services/TagFile.h"

namespace {

// Visits a directory's own lines first, then recurses into its subdirectories, so values at any
// depth of a loaded tree are read.
void ReadEveryValue(const Zev::TagDir& dir) {
    for (const Zev::TagLine* line : dir.m_lines) {
        // The index runs one step outside 0 to Count() - 1 on both sides; a line with Count() 2 is
        // read at -1, 0, 1 and 2.
        for (int i = -1; i <= line->Count(); ++i) {
            std::string s;
            int32_t n = 0;
            uint32_t u = 0;
            int64_t l = 0;
            float f = 0;
            bool b = false;
            Vector2 v2;
            Vector3 v3;
            Color c;
            Quaternion q;
            line->GetArgString(i, s);
            line->GetArgInt(i, n);
            line->GetArgDword(i, u);
            line->GetArgInt64(i, l);
            line->GetArgFloat(i, f);
            line->GetArgBool(i, b);
            line->GetArgVector2(i, v2);
            line->GetArgVector3(i, v3);
            line->GetArgColor(i, c, false);
            line->GetArgQuaternion(i, q, true);
        }
        std::string text;
        line->ToString(text);
    }
    for (const Zev::TagDir* sub : dir.m_dirs) ReadEveryValue(*sub);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    Zev::TagFile file;
    if (file.LoadFromData(text) == 0) {
        ReadEveryValue(*file.m_root);
        // The lookup result is ignored, as with the readers above: the call only has to return for
        // whatever tree was loaded.
        file.GetDir("a/b");
    } else if (file.m_error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    // The builder gets the same raw text even when the tag load refused it. Its error list is not
    // checked; only the range of each entry's id and price is.
    std::vector<std::string> errors;
    for (const auto& e : CatalogueBuilder::Parse(text, errors))
        if (e.id < 0 || e.price < 0 || e.price > CatalogueBuilder::MAX_PRICE) __builtin_trap();
    return 0;
}
