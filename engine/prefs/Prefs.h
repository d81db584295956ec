/*
 * Gives code access to preferences without holding a store; Engine::Get() must be usable before a
 * call.
 */
#pragma once
#include <string>

/// Static shortcuts to the current engine's preference store.
class Prefs {
public:
    // A stored value equal to the default reads the same as a missing key; HasKey tells them
    // apart.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};
