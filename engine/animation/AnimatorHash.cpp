/*
 * Hashes a name byte by byte through a 256-entry table that the compiler fills in ahead of time,
 * so each byte costs one look-up.
 */
#include "engine/animation/AnimatorHash.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

int32_t StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) {
        crc = kCrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    }
    // With no bytes the two inversions cancel out, so an empty name gives 0.
    return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
