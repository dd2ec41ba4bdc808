/*
 * Exercises the regex wrapper against short literal texts and checks matches, byte positions,
 * replacements and errors. Each test builds its own patterns, so no state passes between them and
 * their order is free. Bad patterns throw from the constructor, while bad text, starts,
 * replacements and exceeded limits throw from the call itself.
 */
#include "platform/Regex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RegexTest, SearchWithGroups)
{
    const Regex re(R"((?<key>\w+)=(\d+))");
    const auto m = re.Search("x: level=42; y");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->value, "level=42");
    EXPECT_EQ(m->index, 3u);
    EXPECT_EQ(m->length, 8u);
    // Two capture groups plus the whole match at index 0.
    ASSERT_EQ(m->groups.size(), 3u);
    EXPECT_EQ(m->groups[1].value, "level");
    EXPECT_EQ(m->groups[2].value, "42");
    EXPECT_EQ(re.GroupNumber("key"), 1);
    EXPECT_FALSE(re.GroupNumber("nope").has_value());
    EXPECT_EQ(re.GroupCount(), 2u);
    EXPECT_FALSE(re.Search("no pairs here").has_value());
    // Byte 3 is the space, so the search skips "a=1" and finds the pair at byte 4.
    EXPECT_EQ(re.Search("a=1 b=2", 3)->value, "b=2");
    EXPECT_THROW(re.Search("abc", 4), RegexError);

    const auto optional = Regex("(a)|(b)").Search("b");
    // A group that took no part keeps its slot, so later groups keep their numbers.
    EXPECT_FALSE(optional->groups[1].success);
    EXPECT_TRUE(optional->groups[2].success);
}

TEST(RegexTest, UnicodeProperties)
{
    // Byte positions in UTF-8: "Größe" is 7 bytes.
    const auto letters = Regex(R"(\p{L}+)").Matches("Größe 12 ∑ Ωmega");
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].value, "Größe");
    EXPECT_EQ(letters[0].length, 7u);
    EXPECT_EQ(letters[1].value, "Ωmega");
    // 7 bytes for "Größe", 1 space, 2 digits, 1 space, 3 for the sum sign (a symbol, not a
    // letter), 1 space: 15.
    EXPECT_EQ(letters[1].index, 15u);
    // \p{Nd} covers other scripts' digits; \d does too in Unicode mode.
    EXPECT_TRUE(Regex(R"(^\p{Nd}+$)").IsMatch("٣٤٥"));
    EXPECT_TRUE(Regex(R"(^\d+$)").IsMatch("٣٤٥"));
    EXPECT_TRUE(Regex(R"(^\w+$)").IsMatch("Ünïcødé"));
    EXPECT_TRUE(Regex("straße", RegexOptions::IgnoreCase).IsMatch("STRAßE"));
    EXPECT_EQ(Regex(".").Search("é")->length, 2u); // one character, not one byte
    EXPECT_THROW(Regex("a").IsMatch("\xff\xfe"), RegexError);
}

TEST(RegexTest, AllMatchesIncludingEmptyOnes)
{
    const auto digits = Regex(R"(\d+)").Matches("a1b22c333");
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[2].value, "333");
    // Empty matches advance by a whole character: between and around "éa".
    const auto empty = Regex("x*").Matches("éa");
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[1].index, 2u);
    EXPECT_EQ(empty[2].index, 3u);
    EXPECT_EQ(Regex("a*").Matches("baa").size(), 3u); // "", "aa", ""
    EXPECT_TRUE(Regex("z").Matches("abc").empty());
}

TEST(RegexTest, ReplaceAll)
{
    const Regex re(R"((?<word>\p{L}+)-(\d))");
    EXPECT_EQ(re.Replace("ab-1 cd-2 x", "$2${word}"), "1ab 2cd x");
    EXPECT_EQ(re.Replace("ab-1", "$$"), "$");
    EXPECT_EQ(re.Replace("nothing", "z"), "nothing");
    // Inserted text is not searched again, or this would never end.
    EXPECT_EQ(Regex("o").Replace(std::string(1000, 'o'), "oo"), std::string(2000, 'o'));
    EXPECT_THROW(re.Replace("ab-1", "$9"), RegexError);
}

TEST(RegexTest, OptionsAndBadPatterns)
{
    // Matches at bytes 2 and 4; without Multiline, ^ would hold only at byte 0, before the "a".
    EXPECT_EQ(Regex("^b", RegexOptions::Multiline).Matches("a\nb\nb").size(), 2u);
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline).IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a b # comment", RegexOptions::IgnorePatternWhitespace).IsMatch("ab"));
    // Recursion, which the game's patterns use for balanced brackets.
    const Regex balanced(R"(^(\((?:[^()]|(?1))*\))$)");
    EXPECT_TRUE(balanced.IsMatch("(a(b)(c(d)))"));
    // The anchors matter: without them the inner "(b)" would match by itself.
    EXPECT_FALSE(balanced.IsMatch("(a(b)"));
    EXPECT_THROW(Regex("(unclosed"), RegexError);
    EXPECT_THROW(Regex("\\p{NoSuchProperty}"), RegexError);
}

TEST(RegexTest, CatastrophicPatternHitsTheLimit)
{
    // The nested + can split a run of 40 letters in 2^39 ways, and the "!" makes each of them fail
    // at $.
    const Regex re("(a+)+$");
    const std::string text = std::string(40, 'a') + "!";
    EXPECT_THROW(re.IsMatch(text), RegexMatchLimitError);
    EXPECT_THROW(re.Replace(text, "x"), RegexMatchLimitError);
    // An ordinary text still matches under the same limit.
    EXPECT_TRUE(re.IsMatch("aaaa"));
}

} // namespace
} // namespace platform
