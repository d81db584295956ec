/*
 * Wraps Nettle's DES, PBKDF2 and Base64 calls so that callers pass spans and get buffers of their
 * own back. Both DES entry points go through one helper, which checks the sizes, sets up the key
 * and picks the direction. No state is kept between calls. Wrong DES sizes throw, while bad Base64
 * text is reported by the return value.
 */
#include "engine/crypto/Cipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include <algorithm>
#include <stdexcept>

// One constant stands for the block, key and IV size, so the build stops if Nettle's sizes differ
// from it.
static_assert(Cipher::kDesBlockSize == DES_BLOCK_SIZE && DES_BLOCK_SIZE == DES_KEY_SIZE);

namespace {

// Nettle's cipher callback shape, so the mode functions call DES through the right type.
void DesEncrypt(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecrypt(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

std::vector<uint8_t> DesCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> data, bool encrypt) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE)
        throw std::invalid_argument("DES-CBC needs an 8-byte key and an 8-byte IV");
    // 20 bytes leave 4 over and throw, 24 make three blocks, and empty data passes and gives an
    // empty result.
    if (data.size() % DES_BLOCK_SIZE)
        throw std::invalid_argument("DES-CBC works on whole 8-byte blocks: pad the data first");
    des_ctx ctx;
    // A derived key has arbitrary parity bits and may be one of the weak keys; the schedule is
    // built for every key, and every key must work, so the answer is not a failure.
    (void)des_set_key(&ctx, key.data());
    uint8_t chain[DES_BLOCK_SIZE];
    // Nettle overwrites the chaining block as it goes, so it gets a copy and the caller's IV stays
    // unchanged.
    std::copy(iv.begin(), iv.end(), chain);
    std::vector<uint8_t> out(data.size());
    if (encrypt)
        cbc_encrypt(&ctx, DesEncrypt, DES_BLOCK_SIZE, chain, data.size(), out.data(), data.data());
    else
        cbc_decrypt(&ctx, DesDecrypt, DES_BLOCK_SIZE, chain, data.size(), out.data(), data.data());
    return out;
}

}  // namespace

std::vector<uint8_t> Cipher::DesCbcEncrypt(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> data) {
    return DesCbc(key, iv, data, true);
}

std::vector<uint8_t> Cipher::DesCbcDecrypt(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> data) {
    return DesCbc(key, iv, data, false);
}

std::vector<uint8_t> Cipher::Pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt,
                                        unsigned iterations, size_t length) {
    std::vector<uint8_t> out(length);
    // SHA-1 yields 20 bytes a block, so 24 bytes at 1000 iterations cost two blocks, or 2000
    // rounds. The iteration count must be at least 1.
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const uint8_t*>(password.data()), iterations,
                     salt.size(), salt.data(), length, out.data());
    return out;
}

std::string Cipher::Base64Encode(std::span<const uint8_t> bytes) {
    // Each started group of 3 bytes takes 4 characters, so 4 bytes need 8.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

bool Cipher::Base64Decode(std::string_view text, std::vector<uint8_t>& bytes) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // Room for the largest result: 4 characters can give 3 bytes, but "QQ==" gives 1, so the
    // vector is cut to the real length at the end.
    bytes.resize(BASE64_DECODE_LENGTH(text.size()));
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data())) return false;
    // The update step accepts text that breaks off inside a group, such as "QQ"; this step turns
    // it down.
    if (!base64_decode_final(&ctx)) return false;
    bytes.resize(length);
    return true;
}
