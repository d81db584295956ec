#pragma once
#include <optional>

#include <nlohmann/json.hpp>

/// The storage component's general record; it has no stored fields yet.
class SaveData {
public:
    /// The current engine's record must be written.
    static bool& IsDirty();

    SaveData() { IsDirty() = false; }
    /// Clears the dirty flag.
    void ResetMe() { IsDirty() = false; }

    /// The stored fields: none.
    nlohmann::ordered_json ToJson() const { return nlohmann::ordered_json::object(); }
    /// A record from its stored form, which must be a JSON object.
    static std::optional<SaveData> FromJson(const nlohmann::ordered_json& j) {
        if (!j.is_object()) return std::nullopt;
        return SaveData();
    }
};
