#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Hash of a state, tag, layer or parameter name: the CRC-32 (IEEE 802.3, the
// zlib/PNG polynomial) of the UTF-8 bytes, read as a signed 32-bit value. The
// same function serves full paths ("Base Layer.Idle") and short names ("Idle"),
// so hashes stored in data stay comparable with hashes computed at run time.
int32_t StringToHash(std::string_view name);

}  // namespace engine
