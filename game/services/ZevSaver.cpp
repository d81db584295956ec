#include "game/services/ZevSaver.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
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

// Nettle's cipher callback shape, so the mode functions call DES through the right type.
void DesEncrypt(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecrypt(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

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
des_ctx KeyFor(const std::string& password, const uint8_t* salt) {
    uint8_t key[DES_KEY_SIZE];
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const uint8_t*>(password.data()),
                     ZevSaver::Iterations, ZevSaver::SALT_SIZE, salt, sizeof key, key);
    des_ctx ctx;
    // A derived key has arbitrary parity bits and may be one of the weak keys; the schedule is
    // built for every key, and every key must work, so the answer is not a failure.
    (void)des_set_key(&ctx, key);
    return ctx;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

bool FromBase64(const std::string& text, std::vector<uint8_t>& bytes) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    bytes.resize(BASE64_DECODE_LENGTH(text.size()));
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data())) return false;
    if (!base64_decode_final(&ctx)) return false;
    bytes.resize(length);
    return true;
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

std::vector<uint8_t> ZevSaver::Pbkdf2HmacSha1(std::string_view password,
                                              const std::vector<uint8_t>& salt, unsigned iterations,
                                              size_t length) {
    std::vector<uint8_t> out(length);
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const uint8_t*>(password.data()), iterations,
                     salt.size(), salt.data(), length, out.data());
    return out;
}

std::string ZevSaver::Encrypt(const std::string& plainText, const std::string& password) {
    if (password.empty()) throw std::invalid_argument("password NULL");
    return EncryptWithSalt(plainText, password, RandomSalt());
}

std::string ZevSaver::EncryptWithSalt(const std::string& plainText, const std::string& password,
                                      const std::array<uint8_t, SALT_SIZE>& salt) {
    if (password.empty()) throw std::invalid_argument("password NULL");
    const des_ctx ctx = KeyFor(password, salt.data());

    // PKCS#7: always 1 to 8 bytes of padding, each holding the count.
    const size_t pad = DES_BLOCK_SIZE - plainText.size() % DES_BLOCK_SIZE;
    std::vector<uint8_t> plain(plainText.begin(), plainText.end());
    plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));

    std::vector<uint8_t> out(SALT_SIZE + plain.size());
    std::copy(salt.begin(), salt.end(), out.begin());
    uint8_t iv[DES_BLOCK_SIZE];
    std::copy(salt.begin(), salt.end(), iv);
    cbc_encrypt(&ctx, DesEncrypt, DES_BLOCK_SIZE, iv, plain.size(), out.data() + SALT_SIZE,
                plain.data());
    return Base64(out);
}

bool ZevSaver::Decrypt(const std::string& cipherText, const std::string& password,
                       std::string& plainText, std::string& why) {
    plainText.clear();
    if (cipherText.empty() || password.empty()) {
        why = "nothing to decipher";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FromBase64(cipherText, bytes)) {
        why = "bad Base64";
        return false;
    }
    if (bytes.size() < SALT_SIZE + DES_BLOCK_SIZE || (bytes.size() - SALT_SIZE) % DES_BLOCK_SIZE) {
        why = "bad length";
        return false;
    }
    const des_ctx ctx = KeyFor(password, bytes.data());
    uint8_t iv[DES_BLOCK_SIZE];
    std::copy(bytes.begin(), bytes.begin() + SALT_SIZE, iv);
    std::vector<uint8_t> plain(bytes.size() - SALT_SIZE);
    cbc_decrypt(&ctx, DesDecrypt, DES_BLOCK_SIZE, iv, plain.size(), plain.data(),
                bytes.data() + SALT_SIZE);

    // A wrong key or a changed byte shows as padding that does not check out.
    const uint8_t pad = plain.back();
    bool padOk = pad >= 1 && pad <= DES_BLOCK_SIZE;
    for (size_t i = 0; padOk && i < pad; ++i) padOk = plain[plain.size() - 1 - i] == pad;
    if (!padOk) {
        why = "wrong key or bad padding";
        return false;
    }
    plain.resize(plain.size() - pad);
    size_t start = 0;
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
        return;
    }
    Engine::Get().prefs().SetString(Key(extend), value);
    SetDirty(false);
}

void ZevSaver::LoadJson(const std::string& extend,
                        const std::function<bool(const nlohmann::ordered_json&)>& take) {
    PrefStore& prefs = Engine::Get().prefs();
    const std::string key = Key(extend);
    const std::string stored = prefs.GetString(key, "");
    if (stored.empty()) {
        Debug::Log("First load game m_data!");
        return;
    }
    std::string plain, why;
    if (Decrypt(stored, PASSWORD(), plain, why)) {
        const auto j = nlohmann::ordered_json::parse(plain, nullptr, false);
        if (!j.is_discarded() && take(j)) return;
        why = "not the record's JSON";
    }
    // The caller starts a fresh record that overwrites this value: keep the old text first.
    const std::string base = key + ".unreadable-" + Stamp();
    std::string backup = base;
    for (int n = 2; prefs.HasKey(backup); ++n) backup = base + "-" + std::to_string(n);
    prefs.SetString(backup, stored);
    Debug::LogWarning(fmt::format(
        "ZevSaver: the record under \"{}\" cannot be read ({}); its stored text was kept under "
        "\"{}\" and a fresh record starts",
        key, why, backup));
}
