/*
 * Pins down the display text for grouped and abbreviated numbers, including signs, unit limits and
 * rounding.
 */
#include "core/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using Quillon::Core::StringUtils;

TEST(QuillonStringUtilsTest, GroupSeparators) {
  EXPECT_EQ(StringUtils::FormatGroupSeparator(1234567, "."), "1.234.567");
  EXPECT_EQ(StringUtils::FormatGroupSeparator(999), "999");
  EXPECT_EQ(StringUtils::FormatGroupSeparator(-1234567), "-1,234,567");
  // The smallest value has no positive counterpart in 32 bits, so plain negation would overflow.
  EXPECT_EQ(StringUtils::FormatGroupSeparator(INT32_MIN), "-2,147,483,648");
}

TEST(QuillonStringUtilsTest, Abbreviations) {
  struct Case {
    int32_t number;
    const char* format;
    const char* text;
  };
  // Covers both sides of the 1000 limit, a midpoint that rounds up (1250) and optional digits that
  // vanish (2000000).
  const Case cases[] = {
      {999, "", "999"},         {1000, "", "1K"},        {500000, "", "500K"}, {1000000, "", "1M"},
      {1500000, "", "1,5M"},    {2000000, "", "2M"},     {-5000, "", "-5000"}, {1250, "0.0", "1,3K"},
      {1200000, "0.##", "1,2M"}, {2000000, "0.##", "2M"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::FormatGroupSeparatorMK(c.number, c.format), c.text) << c.number;
}

}  // namespace
