#include "engine/animation/AnimatorHash.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimatorHash, IsTheCrc32OfTheUtf8Bytes) {
    // Standard CRC-32 check values.
    EXPECT_EQ(StringToHash(""), 0);
    EXPECT_EQ(static_cast<uint32_t>(StringToHash("123456789")), 0xCBF43926u);
    EXPECT_EQ(static_cast<uint32_t>(StringToHash("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    // Bytes, not characters: "é" is two bytes in UTF-8.
    EXPECT_NE(StringToHash("\xC3\xA9"), StringToHash("\xE9"));
    EXPECT_NE(StringToHash("Base Layer.PopupStart"), StringToHash("PopupStart"));
}

}  // namespace
}  // namespace engine
