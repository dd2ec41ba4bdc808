#include "core/qrt/EnumParser.h"

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"

namespace {
enum class TierKind { None = 0, Bronze = 3, Silver = 5, Gold = 9 };
}  // namespace

ENGINE_REGISTER_ENUM(TierKind, None, Bronze, Silver, Gold);

namespace {

using QRT::Core::EnumParser;

TEST(EnumParserTest, ParsesNamesInAnyCase) {
  EXPECT_EQ(EnumParser<TierKind>::Parse("silver"), TierKind::Silver);
  EXPECT_EQ(EnumParser<TierKind>::Parse("GOLD"), TierKind::Gold);
  EXPECT_EQ(EnumParser<TierKind>::Parse("bRoNzE"), TierKind::Bronze);
  EXPECT_EQ(EnumParser<TierKind>::Parse("platinum"), TierKind::None);
  EXPECT_EQ(EnumParser<TierKind>::Parse(""), TierKind::None);
}

TEST(EnumParserTest, ParsesAPrefixOfGivenLength) {
  EXPECT_EQ(EnumParser<TierKind>::Parse("SILVERWARE", 6), TierKind::Silver);
  EXPECT_EQ(EnumParser<TierKind>::Parse("Go", 2), TierKind::Gold);
  EXPECT_EQ(EnumParser<TierKind>::Parse("Bro", 5), TierKind::None);  // text shorter than the length
}

}  // namespace
