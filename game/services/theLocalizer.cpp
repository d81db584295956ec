/*
 * Keeps one live instance per engine that maps tags to texts. Initialize creates its object,
 * OnCreate registers it and loads the menu table, and GetText answers from the table that the
 * engine's switch selects.
 */
#include "game/services/theLocalizer.h"

#include "engine/core/Engine.h"
#include "game/services/TagFile.h"

namespace {
// The table switch belongs to the engine; each one starts at the default.
struct TableSwitch {
    bool useDictionary = true;
};
// So does the live instance.
struct Live {
    Ref<theLocalizer> localizer;
};
}  // namespace

Ref<theLocalizer>& theLocalizer::I() {
    return Engine::Get().Service<Live>().localizer;
}
bool& theLocalizer::m_bUseDictionary() {
    return Engine::Get().Service<TableSwitch>().useDictionary;
}

void theLocalizer::Initialize() {
    if (I()) return;
    SceneObject* obj = Engine::Get().CreateObject("theLocalizer");
    obj->AddComponent<theLocalizer>();
}

void theLocalizer::OnCreate() {
    // A second instance destroys its own object and leaves before loading, so the registered one
    // stays in place.
    if (I() && I().get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    I() = this;
    Add("Text/Eng/Menu", false);
    if (!gameObject()->Parent()) engine().scenes().DontDestroyOnLoad(gameObject());
}

// An unknown tag gives the empty text, the same as a tag stored without a value. Texts added under
// one switch setting are not found under the other.
std::string theLocalizer::GetText(const std::string& sTag) const {
    if (m_bUseDictionary()) {
        auto it = m_dTags.find(sTag);
        return it == m_dTags.end() ? std::string() : it->second;
    }
    auto it = m_hTags.find(sTag);
    return it == m_hTags.end() ? std::string() : it->second;
}

bool theLocalizer::Add(const std::string& sFileName, bool collect) {
    Zev::TagFile file;
    if (file.LoadResource(sFileName) != 0) return false;
    bool any = false;
    for (const Zev::TagLine* line : file.m_root->m_lines) {
        std::string text;
        line->GetArgString(0, text);  // a line without a value stores the empty text
        // Collected lines keep their raw text; only AddText converts line breaks.
        if (collect)
            m_tempList.push_back({line->m_name, text});
        else
            AddText(line->m_name, text);
        any = true;
    }
    return any;
}

// A tag added again replaces its earlier text.
void theLocalizer::AddText(const std::string& sTag, std::string sText) {
    // Backslash-n as typed in the table becomes a real line break.
    std::string text;
    text.reserve(sText.size());
    for (size_t i = 0; i < sText.size(); ++i) {
        // The characters A, backslash, n, B become A, a line break, B. The length check keeps a
        // backslash at the very end as it is.
        if (sText[i] == '\\' && i + 1 < sText.size() && sText[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += sText[i];
        }
    }
    sText = std::move(text);
    if (m_bUseDictionary())
        m_dTags[sTag] = std::move(sText);
    else
        m_hTags[sTag] = std::move(sText);
}
