#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Base64 {

// Standard alphabet with '=' padding (RFC 4648 section 4), over OpenSSL.
std::string Encode(std::span<const uint8_t> data);
std::string Encode(std::string_view text);
// White space is ignored, as the class library does; anything else that is not
// canonical Base64 (wrong length, stray characters, misplaced padding) gives nothing.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

} // namespace platform::Base64
