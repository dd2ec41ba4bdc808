/*
 * Wraps OpenSSL's digest, HMAC, key derivation, AES and random calls so that callers pass spans
 * and get back vectors of the exact result size. Md5 and Sha1 share Digest, and both AES
 * directions share Aes128Cbc, which does the size checks. OpenSSL takes many lengths as int, so
 * sizes are checked or split before a cast. A failed OpenSSL call becomes a CryptoError, whereas
 * malformed hex is an expected input and gives an empty optional.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace platform::Crypto {

namespace {

Bytes Digest(const EVP_MD* md, std::span<const uint8_t> data)
{
    // Room for the largest digest OpenSSL has; the call reports the real length, 16 bytes for MD5
    // and 20 for SHA-1, and the buffer is cut to it.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1)
        throw CryptoError("digest failed");
    out.resize(length);
    return out;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

Bytes Aes128Cbc(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> input, bool encrypt)
{
    if (key.size() != 16)
        throw CryptoError("AES-128 needs a 16-byte key");
    if (iv.size() != AesBlockSize)
        throw CryptoError("AES-CBC needs a 16-byte IV");
    // The margin of one block keeps the padded output length within int as well.
    if (input.size() > static_cast<size_t>(INT_MAX) - AesBlockSize)
        throw CryptoError("AES input too large");
    // The unique_ptr frees the context on each of the throws below too.
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("AES initialisation failed");
    // Padding adds between 1 and 16 bytes, so one extra block is enough. For 20 bytes of plain
    // text, the update writes 16 and the final step another 16, 32 in all.
    Bytes out(input.size() + AesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError("AES failed");
    int last = 0;
    // On decryption this step checks the padding, so a wrong key usually shows up here and not in
    // the update.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CryptoError(encrypt ? "AES failed" : "AES decryption failed: bad key or damaged data");
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The span points into the text and owns nothing, so the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

Bytes Md5(std::span<const uint8_t> data) { return Digest(EVP_md5(), data); }

Bytes Sha1(std::span<const uint8_t> data) { return Digest(EVP_sha1(), data); }

Bytes HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data)
{
    if (key.size() > static_cast<size_t>(INT_MAX))
        throw CryptoError("HMAC key too large");
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // An empty span may carry a null pointer, and OpenSSL's HMAC setup can take a null key to mean
    // "keep the previous one". A real address with length 0 states an empty key; the byte itself
    // is not read.
    static const uint8_t empty = 0;
    if (HMAC(EVP_sha1(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
             out.data(), &length) == nullptr)
        throw CryptoError("HMAC-SHA1 failed");
    out.resize(length);
    return out;
}

Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt, int32_t iterations,
                     size_t length)
{
    if (iterations < 1)
        throw CryptoError("PBKDF2 needs at least one iteration");
    // All three sizes are cast to int below; a larger value would change in the cast.
    if (password.size() > static_cast<size_t>(INT_MAX) || salt.size() > static_cast<size_t>(INT_MAX) ||
        length > static_cast<size_t>(INT_MAX))
        throw CryptoError("PBKDF2 argument too large");
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                               salt.data(), static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               out.data()) != 1)
        throw CryptoError("PBKDF2 failed");
    return out;
}

Bytes Aes128CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain)
{
    return Aes128Cbc(key, iv, plain, true);
}

Bytes Aes128CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher)
{
    return Aes128Cbc(key, iv, cipher, false);
}

Bytes RandomBytes(size_t count)
{
    Bytes out(count);
    size_t done = 0;
    while (done < count) {
        // RAND_bytes takes an int count, so a large request is filled in pieces. A count of 0
        // skips the loop and returns an empty vector.
        const size_t chunk = std::min<size_t>(count - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1)
            throw CryptoError("no cryptographic random bytes available");
        done += chunk;
    }
    return out;
}

std::string ToHex(std::span<const uint8_t> data, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        // High half first: 0xAB gives index 10 and then 11, "ab".
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::optional<Bytes> FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    Bytes out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        // Two digits make a byte: "2f" gives 2 << 4 | 15 = 47. HexValue's -1 is tested before the
        // shift, so it cannot reach the result.
        const int hi = HexValue(hex[i]);
        const int lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}

} // namespace platform::Crypto
