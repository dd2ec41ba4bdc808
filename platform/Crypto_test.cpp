/*
 * Pins the Crypto functions to published test vectors, then checks the edges those vectors leave
 * out: padding at block borders, wrong key and IV sizes, damaged input, empty input and malformed
 * hex. Expected values are written as hex, so most tests compare through ToHex and build their
 * input with FromHex. A fault in the hex helpers would therefore show up in many tests at once;
 * RandomBytesAndHex tests them directly.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Crypto::AsBytes;
using Crypto::ToHex;

// value() throws on malformed hex, so a mistyped vector fails its test instead of passing as empty
// input.
Bytes Hex(std::string_view hex) { return Crypto::FromHex(hex).value(); }
Bytes Repeat(uint8_t b, size_t n) { return Bytes(n, b); }

TEST(CryptoTest, Md5Rfc1321)
{
    // The inputs run from empty to 80 characters, which takes the digest past its 64-byte block.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : vectors)
        EXPECT_EQ(ToHex(Crypto::Md5(AsBytes(input))), digest) << input;
}

TEST(CryptoTest, Sha1Fips180)
{
    EXPECT_EQ(ToHex(Crypto::Sha1(AsBytes(""))), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ToHex(Crypto::Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 characters still fit one 64-byte block, but the marker byte and the 8-byte length do not,
    // so the padding spills into a second block.
    EXPECT_EQ(ToHex(Crypto::Sha1(AsBytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST(CryptoTest, HmacSha1Rfc2202)
{
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    };
    const std::string big1 = "Test Using Larger Than Block-Size Key - Hash Key First";
    const std::string big2 = "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data";
    // The last two keys are 80 bytes, longer than SHA-1's 64-byte block, so HMAC hashes them down
    // first. The other keys are used as they are.
    const Case cases[] = {
        {Repeat(0x0b, 20), Bytes{'H', 'i', ' ', 'T', 'h', 'e', 'r', 'e'}, "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Hex("4a656665"), Hex("7768617420646f2079612077616e7420666f72206e6f7468696e673f"),
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {Repeat(0x0c, 20), Bytes(AsBytes("Test With Truncation").begin(), AsBytes("Test With Truncation").end()),
         "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {Repeat(0xaa, 80), Bytes(big1.begin(), big1.end()), "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Repeat(0xaa, 80), Bytes(big2.begin(), big2.end()), "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(Crypto::HmacSha1(c.key, c.data)), c.mac);
    // An empty key is valid.
    EXPECT_EQ(ToHex(Crypto::HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(CryptoTest, Pbkdf2HmacSha1Rfc6070)
{
    struct Case {
        std::string password;
        std::string salt;
        int32_t iterations;
        const char* key;
    };
    // The last case has NUL bytes inside the password and the salt. Their lengths, 9 and 5, are
    // given explicitly because a plain literal would end at the first NUL.
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        // The length asked for follows from the expected key: 50 hex digits ask for 25 bytes, more
        // than one 20-byte SHA-1 output, and 32 digits for 16, a shortened one.
        const size_t length = std::string_view(c.key).size() / 2;
        EXPECT_EQ(ToHex(Crypto::Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, length)), c.key);
    }
    // Zero iterations must be refused and not yield an underived key.
    EXPECT_THROW(Crypto::Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 20), CryptoError);
}

TEST(CryptoTest, Aes128CbcSp800_38A)
{
    // F.2.1 / F.2.2; PKCS#7 adds one whole block after the four vector blocks.
    const Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string expected = "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                 "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";
    const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, plain);
    // A fatal check, because first(64) below is undefined on a shorter span.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(ToHex(std::span(cipher).first(64)), expected);
    EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, cipher), plain);
}

TEST(CryptoTest, Aes128CbcPaddingAndErrors)
{
    const Bytes key = Repeat(1, 16);
    const Bytes iv = Repeat(2, 16);
    // Lengths on both sides of the 16-byte border. A full block still gains a whole block of
    // padding: 15 gives 16 bytes, 16 gives 32 and 17 gives 32.
    for (size_t n : {0u, 1u, 15u, 16u, 17u}) {
        const Bytes plain(n, 0x5a);
        const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, plain);
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, cipher), plain);
    }
    // 20 bytes encrypt to 32, so first(31) below cuts into the last block and leaves a length that
    // is not a multiple of 16.
    const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, Bytes(20, 7));
    // CBC carries no integrity check: a wrong key is noticed through the padding, which could be
    // right by chance. The fixed keys and data make the outcome here the same on each run.
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(Repeat(9, 16), iv, cipher), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(key, iv, std::span(cipher).first(31)), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(Repeat(1, 15), iv, cipher), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(key, Repeat(1, 8), cipher), CryptoError);
}

TEST(CryptoTest, RandomBytesAndHex)
{
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    const Bytes a = Crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal 32-byte draws are too unlikely to matter, so equality would mean that the buffer
    // is not being filled.
    EXPECT_NE(a, Crypto::RandomBytes(32));
    EXPECT_EQ(ToHex(Bytes{0x00, 0xab, 0xff}), "00abff");
    EXPECT_EQ(ToHex(Bytes{0x00, 0xab, 0xff}, true), "00ABFF");
    EXPECT_EQ(Crypto::FromHex("00AbfF"), (Bytes{0x00, 0xab, 0xff}));
    EXPECT_FALSE(Crypto::FromHex("abc").has_value());
    EXPECT_FALSE(Crypto::FromHex("zz").has_value());
    // Empty text is valid hex for no bytes, unlike the two malformed texts above, which give no
    // value.
    EXPECT_EQ(Crypto::FromHex(""), Bytes{});
}

} // namespace
} // namespace platform
