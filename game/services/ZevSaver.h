#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

/// Enciphered records in the preference store. A record is a type with
/// `nlohmann::ordered_json ToJson() const` and
/// `static std::optional<T> FromJson(const nlohmann::ordered_json&)`; its compact JSON is
/// enciphered with DES-CBC (PKCS#7) under a key derived from the password by PBKDF2-HMAC-SHA1,
/// and stored as Base64 of salt (= IV, 8 random bytes per save) followed by the cipher text.
class ZevSaver {
public:
    /// Prefix of every key the saver writes.
    static constexpr const char* SAVE_FILE_NAME = "zev_savedata";
    /// Iteration count of the key derivation.
    static constexpr unsigned Iterations = 5;
    /// Salt, IV and key length in bytes.
    static constexpr size_t SALT_SIZE = 8;

    /// The password records are enciphered with: DW_SAVE_PASSWORD from the environment when
    /// set and not empty, else the build's default. Never logged.
    static std::string PASSWORD();
    /// The preference key of an extension ("zev_savedata" + extend).
    static std::string Key(const std::string& extend);

    /// Stores a record under the key of `extend` and clears the dirty flag.
    template <class T>
    static void Save(const T& obj, const std::string& extend) {
        SaveText(obj.ToJson().dump(), extend);
    }
    /// The record stored under the key of `extend`, or nothing. A stored value that cannot be
    /// read is first copied aside under a time-stamped backup key, so a fresh record that
    /// overwrites it destroys nothing.
    template <class T>
    static std::optional<T> Load(const std::string& extend) {
        std::optional<T> record;
        LoadJson(extend, [&record](const nlohmann::ordered_json& j) {
            record = T::FromJson(j);
            return record.has_value();
        });
        return record;
    }
    /// The stored value of a record, without storing it.
    template <class T>
    static std::string GetStringData(const T& obj) {
        return Encrypt(obj.ToJson().dump(), PASSWORD());
    }

    /// Copies the stored value under the key of `extend` to a new backup key named after it,
    /// `why` ("unreadable", "repaired") and the local time, before the value is replaced.
    /// Answers the backup key.
    static std::string KeepAside(const std::string& extend, const std::string& why);

    /// The stored value of a plain text (a fresh random salt each time). Throws
    /// std::invalid_argument("password NULL") for an empty password.
    static std::string Encrypt(const std::string& plainText, const std::string& password);
    /// Encrypt with a given salt (known-answer checks).
    static std::string EncryptWithSalt(const std::string& plainText, const std::string& password,
                                       const std::array<uint8_t, SALT_SIZE>& salt);
    /// The plain text of a stored value; false (and an empty text) on any failure: bad
    /// Base64, wrong key, bad padding.
    static bool TryDecrypt(const std::string& cipherText, const std::string& password,
                           std::string& plainText);

    /// Sets the current engine's dirty flag.
    static void SetDirty(bool bB);
    /// The dirty flag (true when an engine starts, cleared by every save).
    static bool IsDirty();

private:
    static void SaveText(const std::string& json, const std::string& extend);
    // Deciphers and parses the value under the key and hands it to `take`, which answers
    // whether it is the record; an unreadable value is kept aside under a backup key.
    static void LoadJson(const std::string& extend,
                         const std::function<bool(const nlohmann::ordered_json&)>& take);
    static bool Decrypt(const std::string& cipherText, const std::string& password,
                        std::string& plainText, std::string& why);
};
