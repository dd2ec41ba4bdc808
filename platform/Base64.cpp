/*
 * Converts between bytes and Base64 text through OpenSSL's block functions, which take int lengths
 * and know nothing of white space. Encode therefore works in chunks, while Decode strips and
 * checks the text before handing it over in one call.
 */
#include "platform/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace platform::Base64 {

std::string Encode(std::span<const uint8_t> data)
{
    // The chunk is a multiple of 3, so '=' can appear in the last block alone and the joined
    // blocks equal one long encoding.
    std::string out;
    // EVP_EncodeBlock takes an int length: encode in whole 3-byte groups.
    constexpr size_t chunk = 3 * (1u << 20);
    for (size_t pos = 0; pos < data.size(); pos += chunk) {
        const size_t n = std::min(chunk, data.size() - pos);
        // Four characters for each started group of 3, plus the NUL that EVP_EncodeBlock adds: n =
        // 4 gives 4 * 2 + 1 = 9, and resize then drops the NUL.
        std::string block(4 * ((n + 2) / 3) + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()), data.data() + pos,
                                            static_cast<int>(n));
        block.resize(static_cast<size_t>(written));
        out += block;
    }
    return out;
}

std::string Encode(std::string_view text)
{
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    if (clean.size() % 4 != 0 || clean.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    // '=' only as the last one or two characters.
    size_t padding = 0;
    // The count stops at two, so in "Z===" the first '=' is at 1, before 4 - 2 = 2, and the text
    // is refused below.
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
        ++padding;
    if (clean.find('=') < clean.size() - padding)
        return std::nullopt;
    if (clean.empty())
        return std::vector<uint8_t>{};
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "Zg==" yields n = 3, and 3 - 2 leaves the
    // single byte "f".
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

} // namespace platform::Base64
