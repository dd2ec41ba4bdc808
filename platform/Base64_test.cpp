/*
 * Checks Base64 against published vectors, a round trip of all 256 byte values, and texts that
 * must be refused.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<uint8_t> Of(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, Rfc4648Vectors)
{
    // The lengths 0 to 6 cover each remainder modulo 3, hence no, one and two padding characters.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Of(plain)) << encoded;
    }
}

TEST(Base64Test, BinaryRoundTripAndWhiteSpace)
{
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy \t"), Of("foobar"));
}

TEST(Base64Test, RejectsMalformedText)
{
    // In turn: two wrong lengths, a stray '!', too much padding, padding in the middle, padding in
    // front, and the URL alphabet's '-' and '_'.
    for (const char* bad : {"Zg=", "Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "=Zg=", "Zm-_"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

} // namespace
} // namespace platform
