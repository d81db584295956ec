#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The few ciphers the game's stored records need, over plain byte strings: DES in CBC mode,
/// PBKDF2-HMAC-SHA1 and Base64. Nettle does the work; nothing outside engine/crypto sees it.
/// Padding and record layout are the caller's.
class Cipher {
public:
    /// DES block, key and CBC IV size in bytes.
    static constexpr size_t kDesBlockSize = 8;

    /// CBC over whole blocks with an 8-byte key (parity bits ignored, weak keys allowed) and
    /// IV. Throws std::invalid_argument for a key or IV of another size, or data that is not
    /// whole blocks.
    static std::vector<uint8_t> DesCbcEncrypt(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> data);
    /// The inverse of DesCbcEncrypt, under the same rules.
    static std::vector<uint8_t> DesCbcDecrypt(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> data);
    /// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes of key from a password and a salt.
    static std::vector<uint8_t> Pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt,
                                           unsigned iterations, size_t length);
    /// Standard Base64 with '=' padding.
    static std::string Base64Encode(std::span<const uint8_t> bytes);
    /// Reads Base64; false (bytes unspecified) for text that is not Base64.
    static bool Base64Decode(std::string_view text, std::vector<uint8_t>& bytes);
};
