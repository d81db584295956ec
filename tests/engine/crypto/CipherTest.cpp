/*
 * Compares key derivation, DES in CBC mode and Base64 with published test vectors, and checks
 * which inputs are refused. The helpers turn text and hexadecimal strings into bytes and back, so
 * expected values can stay readable. Bad sizes for DES raise an exception, while bad Base64 text
 * is reported through the return value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crypto/Cipher.h"

namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // The high four bits come first, so the byte 0xe5 becomes "e5".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    // Takes two digits at a time. A last single digit is dropped, and a pair that starts with no
    // hex digit makes std::stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

}  // namespace

TEST(EngineCipher, Pbkdf2MatchesTheRfc6070Vectors) {
    struct Case {
        unsigned iterations;
        const char* key;
    };
    // The last argument asks for 20 bytes, which is why the expected keys have 40 hex digits.
    for (const Case& c : {Case{1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                          Case{2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                          Case{4096, "4b007901b765489abead49d926f721d065a429c1"}})
        EXPECT_EQ(Hex(Cipher::Pbkdf2Sha1("password", Bytes("salt"), c.iterations, 20)), c.key)
            << c.iterations;
}

TEST(EngineCipher, DesCbcMatchesTheFips81ExampleBothWays) {
    const std::vector<uint8_t> key = FromHex("0123456789abcdef"), iv = FromHex("1234567890abcdef");
    // 24 characters fill three blocks of 8 bytes exactly, so the output is 24 bytes too, with no
    // padding added.
    const std::vector<uint8_t> plain = Bytes("Now is the time for all ");
    const std::vector<uint8_t> sealed = Cipher::DesCbcEncrypt(key, iv, plain);
    EXPECT_EQ(Hex(sealed), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(Cipher::DesCbcDecrypt(key, iv, sealed), plain);
}

TEST(EngineCipher, DesCbcRefusesPartBlocksAndOddKeySizes) {
    const std::vector<uint8_t> eight(8, 1), seven(7, 1);
    // The arguments are key, initialization vector and data; each refusal below has just one of
    // them a byte short.
    EXPECT_THROW(Cipher::DesCbcEncrypt(eight, eight, seven), std::invalid_argument);
    EXPECT_THROW(Cipher::DesCbcDecrypt(eight, eight, seven), std::invalid_argument);
    EXPECT_THROW(Cipher::DesCbcEncrypt(seven, eight, eight), std::invalid_argument);
    EXPECT_THROW(Cipher::DesCbcEncrypt(eight, seven, eight), std::invalid_argument);
    // Empty data is zero whole blocks and therefore accepted.
    EXPECT_TRUE(Cipher::DesCbcEncrypt(eight, eight, {}).empty());
}

TEST(EngineCipher, Base64MatchesTheRfc4648VectorsAndRefusesOtherText) {
    // Lengths 0 to 6 meet each remainder of a division by three: one byte left over ends in "==",
    // two in "=", none without padding.
    const char* vectors[][2] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(Cipher::Base64Encode(Bytes(v[0])), v[1]);
        std::vector<uint8_t> back;
        EXPECT_TRUE(Cipher::Base64Decode(v[1], back)) << v[1];
        EXPECT_EQ(back, Bytes(v[0])) << v[1];
    }
    std::vector<uint8_t> bytes;
    // In turn: characters outside the alphabet, padding left out, and one padding sign where two
    // are due.
    for (const char* bad : {"###", "Zm9", "Zg="})
        EXPECT_FALSE(Cipher::Base64Decode(bad, bytes)) << bad;
}
