#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Digests, MACs and ciphers over OpenSSL's libcrypto. Text arguments are
// taken as their UTF-8 bytes.
namespace Crypto {

std::span<const uint8_t> AsBytes(std::string_view text);

Bytes Md5(std::span<const uint8_t> data);
Bytes Sha1(std::span<const uint8_t> data);
Bytes HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data);
// RFC 2898 key derivation; throws CryptoError for iterations < 1.
Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt, int32_t iterations,
                     size_t length);

constexpr size_t AesBlockSize = 16;
// AES-128 in CBC mode with PKCS#7 padding. Keys and IVs are 16 bytes;
// anything else throws CryptoError, as does a wrong padding on decryption
// (a wrong key or damaged data).
Bytes Aes128CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain);
Bytes Aes128CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher);

// From the operating system's cryptographic source; throws CryptoError if it fails.
Bytes RandomBytes(size_t count);

std::string ToHex(std::span<const uint8_t> data, bool upperCase = false);
// Either case; an odd length or a non-hex character gives nothing.
std::optional<Bytes> FromHex(std::string_view hex);

} // namespace Crypto
} // namespace platform
