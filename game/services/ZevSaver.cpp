/*
 * Turns a record's JSON into enciphered text in the preference store and back. Saving runs from
 * SaveText through Encrypt, which draws a salt, to EncryptWithSalt, and the dirty flag is cleared
 * only once the value has been handed to the store. Loading runs from LoadJson through Decrypt and
 * the JSON parser to the caller's check, and a value that fails on the way is copied by KeepAside.
 * The password and the engine's store are looked up on each save and load, so a changed password
 * makes older records unreadable.
 */
#include "game/services/ZevSaver.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Cipher.h"
#include "engine/prefs/PrefStore.h"

#ifndef DW_SAVE_PASSWORD_DEFAULT
#error "DW_SAVE_PASSWORD_DEFAULT must be defined by the build"
#endif

namespace {

using Salt = std::array<uint8_t, ZevSaver::SALT_SIZE>;

// The dirty flag belongs to the engine: each one starts dirty.
struct DirtyFlag {
    bool value = true;
};

// getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
// continues from what it already has. Any other error throws, and no partly filled salt gets out.
Salt RandomSalt() {
    Salt salt{};
    size_t got = 0;
    while (got < salt.size()) {
        const ssize_t n = getrandom(salt.data() + got, salt.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(
                fmt::format("no random bytes from the system (errno {})", errno));
        }
        got += static_cast<size_t>(n);
    }
    return salt;
}

// The record's DES key: the first 8 bytes of PBKDF2-HMAC-SHA1 over the password and the salt.
std::vector<uint8_t> KeyFor(const std::string& password, std::span<const uint8_t> salt) {
    // The salt goes into the key, so Decrypt has to take it from the stored bytes before it can
    // derive the same key.
    return Cipher::Pbkdf2Sha1(password, salt, ZevSaver::Iterations, Cipher::kDesBlockSize);
}

std::string Stamp() {
    // The backup's name is read by a person looking for their old record: local wall time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

void ZevSaver::SetDirty(bool bB) {
    Engine::Get().Service<DirtyFlag>().value = bB;
}
bool ZevSaver::IsDirty() {
    return Engine::Get().Service<DirtyFlag>().value;
}

std::string ZevSaver::PASSWORD() {
    if (const char* env = std::getenv("DW_SAVE_PASSWORD"); env && *env) return env;
    return DW_SAVE_PASSWORD_DEFAULT;
}

std::string ZevSaver::Key(const std::string& extend) {
    return SAVE_FILE_NAME + extend;
}

std::string ZevSaver::Encrypt(const std::string& plainText, const std::string& password) {
    if (password.empty()) throw std::invalid_argument("password NULL");
    return EncryptWithSalt(plainText, password, RandomSalt());
}

// The same text, password and salt give the same result. For 13 bytes of text, 3 bytes of padding
// make 16, the salt in front makes 24, and Base64 turns those into 32 characters.
std::string ZevSaver::EncryptWithSalt(const std::string& plainText, const std::string& password,
                                      const std::array<uint8_t, SALT_SIZE>& salt) {
    if (password.empty()) throw std::invalid_argument("password NULL");

    // PKCS#7: always 1 to 8 bytes of padding, each holding the count.
    const size_t pad = Cipher::kDesBlockSize - plainText.size() % Cipher::kDesBlockSize;
    std::vector<uint8_t> plain(plainText.begin(), plainText.end());
    plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));

    // The salt doubles as the IV and leads the stored bytes.
    std::vector<uint8_t> out(salt.begin(), salt.end());
    const std::vector<uint8_t> sealed = Cipher::DesCbcEncrypt(KeyFor(password, salt), salt, plain);
    out.insert(out.end(), sealed.begin(), sealed.end());
    return Cipher::Base64Encode(out);
}

// Checks run from the cheapest to the padding, and each failure leaves plainText empty and a
// reason in why. On success why is not touched. The password itself is not part of any reason, so
// the text can be logged.
bool ZevSaver::Decrypt(const std::string& cipherText, const std::string& password,
                       std::string& plainText, std::string& why) {
    plainText.clear();
    if (cipherText.empty() || password.empty()) {
        why = "nothing to decipher";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!Cipher::Base64Decode(cipherText, bytes)) {
        why = "bad Base64";
        return false;
    }
    // The shortest valid value is 16 bytes: the salt and one block, which is what an empty text
    // gives. 24 bytes pass as well; 20 fail, because 12 bytes after the salt are not whole blocks.
    if (bytes.size() < SALT_SIZE + Cipher::kDesBlockSize ||
        (bytes.size() - SALT_SIZE) % Cipher::kDesBlockSize) {
        why = "bad length";
        return false;
    }
    const std::span<const uint8_t> salt(bytes.data(), SALT_SIZE);
    std::vector<uint8_t> plain = Cipher::DesCbcDecrypt(
        KeyFor(password, salt), salt, std::span<const uint8_t>(bytes).subspan(SALT_SIZE));

    // A wrong key or a changed byte shows as padding that does not check out.
    const uint8_t pad = plain.back();
    bool padOk = pad >= 1 && pad <= Cipher::kDesBlockSize;
    // The range check comes first and stops the loop for a bad count, so the index stays inside
    // the last block. A wrong key can still produce valid padding by chance, such as a single
    // final 1, which is why LoadJson also checks the content.
    for (size_t i = 0; padOk && i < pad; ++i) padOk = plain[plain.size() - 1 - i] == pad;
    if (!padOk) {
        why = "wrong key or bad padding";
        return false;
    }
    plain.resize(plain.size() - pad);
    size_t start = 0;
    // A leading UTF-8 byte order mark is dropped, so it does not become part of the text.
    if (plain.size() >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) start = 3;
    plainText.assign(plain.begin() + static_cast<std::ptrdiff_t>(start), plain.end());
    return true;
}

bool ZevSaver::TryDecrypt(const std::string& cipherText, const std::string& password,
                          std::string& plainText) {
    std::string why;
    if (Decrypt(cipherText, password, plainText, why)) return true;
    Debug::LogWarning("ZevSaver: cannot decipher the text: " + why);
    return false;
}

void ZevSaver::SaveText(const std::string& json, const std::string& extend) {
    std::string value;
    try {
        value = Encrypt(json, PASSWORD());
    } catch (const std::exception& e) {
        // The old value stays; a record half-written or enciphered with a weak salt is worse.
        Debug::LogError(fmt::format("ZevSaver: \"{}\" was not saved: {}", Key(extend), e.what()));
        // The early return also leaves the dirty flag as it was, so the record still counts as
        // unsaved.
        return;
    }
    Engine::Get().prefs().SetString(Key(extend), value);
    SetDirty(false);
}

// The stored text is copied as it stands, still enciphered, and the original key is left alone.
// Without a value under that key the backup holds an empty text.
std::string ZevSaver::KeepAside(const std::string& extend, const std::string& why) {
    PrefStore& prefs = Engine::Get().prefs();
    const std::string key = Key(extend);
    const std::string base = key + "." + why + "-" + Stamp();
    std::string backup = base;
    // Two backups within the same second share a stamp; the second gets "-2", the third "-3", so
    // no earlier backup is overwritten.
    for (int n = 2; prefs.HasKey(backup); ++n) backup = base + "-" + std::to_string(n);
    prefs.SetString(backup, prefs.GetString(key, ""));
    return backup;
}

void ZevSaver::LoadJson(const std::string& extend,
                        const std::function<bool(const nlohmann::ordered_json&)>& take) {
    PrefStore& prefs = Engine::Get().prefs();
    const std::string key = Key(extend);
    const std::string stored = prefs.GetString(key, "");
    // An absent or empty value counts as a first start: take is not called and no backup is made.
    if (stored.empty()) {
        Debug::Log("First load game m_data!");
        return;
    }
    std::string plain, why;
    if (Decrypt(stored, PASSWORD(), plain, why)) {
        // The false argument turns off parse exceptions; bad JSON comes back as a discarded value.
        // take runs only on parsed JSON, and its refusal leads to the same backup as a failed
        // decryption.
        const auto j = nlohmann::ordered_json::parse(plain, nullptr, false);
        if (!j.is_discarded() && take(j)) return;
        why = "not the record's JSON";
    }
    // The caller starts a fresh record that overwrites this value: keep the old text first.
    const std::string backup = KeepAside(extend, "unreadable");
    Debug::LogWarning(fmt::format(
        "ZevSaver: the record under \"{}\" cannot be read ({}); its stored text was kept under "
        "\"{}\" and a fresh record starts",
        key, why, backup));
}
