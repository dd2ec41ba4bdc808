/*
 * Pins the exact text StringUtils produces for grouped numbers, the K and M forms and fixed
 * decimals, largely from small tables of input and expected text. Extreme values of the integer
 * types are included, as are numbers next to the points where the unit changes.
 */
#include "core/qrt/StringUtils.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using QRT::Core::StringUtils;

TEST(StringUtilsTest, GroupSeparator) {
  struct Case {
    int32_t number;
    std::string text;
  };
  // 999 and -999 need no separator and 1000 is the first that does; INT32_MIN has no positive
  // int32 counterpart.
  const std::vector<Case> cases{{0, "0"},           {999, "999"},        {1000, "1,000"},
                                {1234567, "1,234,567"}, {-1234, "-1,234"}, {INT32_MIN, "-2,147,483,648"},
                                {-999, "-999"}};
  for (const Case& c : cases) EXPECT_EQ(StringUtils::FormatGroupSeparator(c.number), c.text) << c.number;
  EXPECT_EQ(StringUtils::FormatGroupSeparator(static_cast<uint64_t>(18446744073709551615ull)),
            "18,446,744,073,709,551,615");
  EXPECT_EQ(StringUtils::FormatGroupSeparator(1234567, "."), "1.234.567");
  EXPECT_EQ(StringUtils::FormatGroupSeparator(static_cast<uint64_t>(1000), " "), "1 000");
  for (const auto& [wide, text] : std::vector<std::pair<int64_t, std::string>>{
           {int64_t{INT32_MAX} + 1, "2,147,483,648"}, {INT64_MIN, "-9,223,372,036,854,775,808"}, {INT64_MAX, "9,223,372,036,854,775,807"}})
    EXPECT_EQ(StringUtils::FormatGroupSeparator(wide), text) << wide;
}

TEST(StringUtilsTest, ThousandsAndMillions) {
  struct Case {
    int32_t number;
    std::string format;
    std::string text;
  };
  // 999999 rounds up but keeps its unit, and in 1,234K the comma is the decimal mark, not a group
  // separator.
  const std::vector<Case> cases{
      {999, "F2", "999"},       {1000, "F2", "1,00K"},     {1500, "F2", "1,50K"},      {2500000, "", "2,5M"},
      {1000000, "", "1M"},      {-5000, "F2", "-5000"},    {999999, "F2", "1000,00K"}, {123456, "F3", "123,456K"},
      {1234, "", "1,234K"},     {2147483647, "F2", "2147,48M"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::FormatGroupSeparatorMK(c.number, c.format), c.text) << c.number << " " << c.format;
    // A negative count has no unsigned form; the cast would wrap it to a huge number.
    if (c.number >= 0) {
      EXPECT_EQ(StringUtils::FormatGroupSeparatorMK(static_cast<uint64_t>(c.number), c.format), c.text) << c.number;
    }
  }
  EXPECT_EQ(StringUtils::FormatGroupSeparatorMK(static_cast<uint64_t>(5000000000ull), "F2"), "5000,00M");
}

TEST(StringUtilsTest, FixedRoundsExactTiesAwayFromZero) {
  EXPECT_EQ(StringUtils::FormatFloat(0.125f, "F2"), "0.13");
  EXPECT_EQ(StringUtils::FormatFloat(-0.125f, "F2"), "-0.13");
  EXPECT_EQ(StringUtils::FormatFloat(9.999f, "F2"), "10.00");
  EXPECT_EQ(StringUtils::FormatFloat(-0.001f, "F2"), "0.00");
  EXPECT_EQ(StringUtils::FormatFloat(2.5f, ""), "2.5");
}

}  // namespace
