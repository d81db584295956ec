#pragma once
#include <optional>

#include <nlohmann/json.hpp>

/// The storage component's record of line links; it has no stored fields yet.
class LineLinksData {
public:
    /// The current engine's record must be written.
    static bool& IsDirty();

    LineLinksData() { IsDirty() = false; }
    /// Clears the dirty flag.
    void ResetMe() { IsDirty() = false; }

    /// The stored fields: none.
    nlohmann::ordered_json ToJson() const { return nlohmann::ordered_json::object(); }
    /// A record from its stored form, which must be a JSON object.
    static std::optional<LineLinksData> FromJson(const nlohmann::ordered_json& j) {
        if (!j.is_object()) return std::nullopt;
        return LineLinksData();
    }
};
