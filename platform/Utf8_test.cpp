#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8Test, CodePointLength)
{
    EXPECT_EQ(Utf8::CodePointLength(""), 0u);
    EXPECT_EQ(Utf8::CodePointLength("abc"), 3u);
    EXPECT_EQ(Utf8::CodePointLength("Größe"), 5u);
    EXPECT_EQ(Utf8::CodePointLength("日本語"), 3u);
    EXPECT_EQ(Utf8::CodePointLength("⚽🥅"), 2u);
    // Invalid bytes count one each: a lone continuation, a truncated sequence, an overlong '/'.
    EXPECT_EQ(Utf8::CodePointLength("a\x80z"), 3u);
    EXPECT_EQ(Utf8::CodePointLength("\xE6\x97"), 2u);
    EXPECT_EQ(Utf8::CodePointLength("\xC0\xAF"), 2u);
    EXPECT_TRUE(Utf8::IsValid("Größe ⚽"));
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(Utf8::IsValid("\xF4\x90\x80\x80")); // beyond U+10FFFF
}

TEST(Utf8Test, CaseMapping)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"Hello, World 1", "HELLO, WORLD 1", "hello, world 1"},
        {"größe", "GRÖßE", "größe"}, // simple mapping: ß has no single upper form
        {"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},
        {"Привет", "ПРИВЕТ", "привет"},
        {"çÀÉ", "ÇÀÉ", "çàé"},
        {"日本 ⚽", "日本 ⚽", "日本 ⚽"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::ToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(Utf8::ToLower(c.text), c.lower) << c.text;
    }
    EXPECT_EQ(Utf8::ToUpper("a\xFF"), "A\xEF\xBF\xBD");
}

} // namespace
} // namespace platform
