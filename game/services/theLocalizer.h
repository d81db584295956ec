#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// One entry collected by theLocalizer::Add instead of being stored.
struct LocalizerTemp {
    /// The key.
    std::string m_tag;
    /// The text.
    std::string m_text;
};

/// The process-wide table of display texts by key, filled at start from the tag-format
/// resource "Text/Eng/Menu" (one line per entry: the key, then the text).
class theLocalizer : public Component {
    DW_COMPONENT(theLocalizer, Component)
public:
    /// The current engine's live instance.
    static Ref<theLocalizer>& I();
    /// Which of the two tables the current engine uses (true, the default: m_dTags).
    static bool& m_bUseDictionary();

    /// The table used while m_bUseDictionary is true.
    std::map<std::string, std::string> m_dTags;
    /// The table used while it is false.
    std::unordered_map<std::string, std::string> m_hTags;
    /// Entries collected instead of stored.
    std::vector<LocalizerTemp> m_tempList;

    /// Which table is used.
    static bool UseDictionary() { return m_bUseDictionary(); }
    static void SetUseDictionary(bool on) { m_bUseDictionary() = on; }

    /// Creates the object "theLocalizer" with the localizer when there is none.
    static void Initialize();
    /// The text stored for a key, or "" when there is none.
    std::string GetText(const std::string& sTag) const;
    /// Reads a table resource: every line directly under its root is stored (or collected
    /// into m_tempList when `collect`); false when it can't be read or has no lines.
    bool Add(const std::string& sFileName, bool collect);
    /// Stores one entry ("\n" written as backslash-n becomes a line break); a later text
    /// replaces an earlier one.
    void AddText(const std::string& sTag, std::string sText);

    /// The first localizer registers, loads the English table and survives scene loads; any
    /// other destroys its own object.
    void OnCreate() override;
};
