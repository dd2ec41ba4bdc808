/*
 * Checks UTF-8 counting, validation, decoding and case mapping against fixed strings, with the
 * malformed forms next to well-formed text of one to four bytes. The decoding and case tests walk
 * tables and put the failing text in the message, so a new case is one more row.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    // E6 announces three bytes but only two are there: decoding fails and moves one byte, then 97
    // fails as a lone continuation, giving 2.
    EXPECT_EQ(Utf8::CodePointLength("\xE6\x97"), 2u);
    EXPECT_EQ(Utf8::CodePointLength("\xC0\xAF"), 2u);
    EXPECT_TRUE(Utf8::IsValid("Größe ⚽"));
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(Utf8::IsValid("\xF4\x90\x80\x80")); // beyond U+10FFFF
}

TEST(Utf8Test, DecodeCodePointReadsOneAndMovesPastIt)
{
    struct Case {
        std::string_view text;
        size_t from;
        char32_t cp;
        size_t next;
    };
    // The third row starts at 1, past the x: E6 97 A5 gives 0x6000 + 0x5C0 + 0x25 = 0x65E5 and
    // leaves the position at 1 + 3 = 4.
    const Case cases[] = {
        {"az", 1, U'z', 2},
        {"\xC3\xB6", 0, 0xF6, 2},
        {"x\xE6\x97\xA5", 1, 0x65E5, 4},
        {"\xF0\x9F\xA5\x85", 0, 0x1F945, 4},
        {"\x80z", 0, 0xFFFD, 1},             // a lone continuation
        {"\xE6\x97", 0, 0xFFFD, 1},         // truncated at the end
        {"\xE6\x41\x41", 0, 0xFFFD, 1},    // a continuation missing
        {"\xC0\xAF", 0, 0xFFFD, 1},         // overlong '/'
        {"\xED\xA0\x80", 0, 0xFFFD, 1},    // a surrogate
        {"\xF4\x90\x80\x80", 0, 0xFFFD, 1}, // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        size_t pos = c.from;
        EXPECT_EQ(Utf8::DecodeCodePoint(c.text, pos), c.cp) << testing::PrintToString(std::string(c.text));
        // A malformed sequence must still move one byte, or a loop over the text would never end.
        EXPECT_EQ(pos, c.next) << testing::PrintToString(std::string(c.text));
    }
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
    // The one bad byte grows to the three bytes of U+FFFD, so the output can be longer than the
    // input.
    EXPECT_EQ(Utf8::ToUpper("a\xFF"), "A\xEF\xBF\xBD");
}

} // namespace
} // namespace platform
