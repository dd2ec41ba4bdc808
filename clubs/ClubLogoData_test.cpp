// The packed logo value in both layouts: the fields round-trip, the layouts
// stay apart, and values too wide for their field keep their leading digits.

#include <gtest/gtest.h>

#include "clubs/ClubLogoData.h"
#include "clubs/CorvellClubsLogoData.h"

namespace club_logo_value_test {

using RYClubs::ClubLogoData;

// Listed in packing order from the lowest bits up, while the logo constructor takes the pattern
// before the frame.
struct Fields {
  int32_t frame, frameColor, pattern, patternColor1, patternColor2, icon, iconColor;
};

void ExpectFields(const ClubLogoData& logo, const Fields& f) {
  EXPECT_EQ(logo.frameId, f.frame);
  EXPECT_EQ(logo.frameColorIds, std::vector<int32_t>{f.frameColor});
  EXPECT_EQ(logo.patternId, f.pattern);
  EXPECT_EQ(logo.patternColorIds, (std::vector<int32_t>{f.patternColor1, f.patternColor2}));
  EXPECT_EQ(logo.iconId, f.icon);
  EXPECT_EQ(logo.iconColorIds, std::vector<int32_t>{f.iconColor});
}

TEST(ClubLogoValue, DefaultLogoPacksBothWaysInEachLayout) {
  const ClubLogoData library(1, {1, 2}, 1, {2}, 1, {2});
  // The sum of the shifted fields: 1 + (2 << 4) + (1 << 7) + (1 << 12) + (2 << 17) + (1 << 22) +
  // (2 << 28).
  EXPECT_EQ(library.CreateServerId(), 541331617);
  ExpectFields(ClubLogoData(541331617), {1, 2, 1, 1, 2, 1, 2});
  EXPECT_EQ(library.ToString(), "frame =>1:2 pattern =>1:1,2 icon =>1:2");

  const CorvellClubsLogoData game(1, {1, 2}, 1, {2}, 1, {2});
  // The frame colour takes 2 bits here instead of 3, so each later field starts one bit lower and
  // the icon colour adds 2 << 27.
  EXPECT_EQ(game.CreateServerId(), 270665825);
  ExpectFields(CorvellClubsLogoData(270665825), {1, 2, 1, 1, 2, 1, 2});
}

TEST(ClubLogoValue, GameLayoutKeepsTheTopBitClearAtItsWidest) {
  const CorvellClubsLogoData widest(31, {31, 31}, 15, {3}, 63, {15});
  const int32_t packed = widest.CreateServerId();
  EXPECT_GE(packed, 0);
  // All 31 bits in use are set, which shows that the fields leave no gap between them.
  EXPECT_EQ(packed, 0x7FFFFFFF);
  ExpectFields(CorvellClubsLogoData(packed), {15, 3, 31, 31, 31, 63, 15});
}

TEST(ClubLogoValue, ALibraryValueReadInTheGameLayoutGivesOtherFields) {
  // Frame and frame colour 2 still fit, but the later fields are read one bit too low and come out
  // doubled: pattern 1 as 2, second pattern colour 2 as 4.
  ExpectFields(CorvellClubsLogoData(541331617), {1, 2, 2, 2, 4, 2, 4});
}

TEST(ClubLogoValue, AHighIconColourMakesTheLibraryValueNegativeAndRoundTrips) {
  const ClubLogoData logo(1, {1, 2}, 1, {2}, 1, {15});
  // Icon colour 15 sets bits 28 to 31, and the top one is the sign bit.
  EXPECT_EQ(logo.CreateServerId(), -263974751);
  ExpectFields(ClubLogoData(-263974751), {1, 2, 1, 1, 2, 1, 15});
}

TEST(ClubLogoValue, AFrameWiderThanItsFieldKeepsItsLeadingDigits) {
  const struct {
    int32_t frame;
    int32_t packedFrame;
  } cases[] = {{16, 8}, {20, 10}, {-1, 15}, {15, 15}, {0, 0}};
  // 16 is "10000", whose first four digits "1000" give 8; -1 is 32 ones and gives 15.
  for (const auto& c : cases) {
    const ClubLogoData logo(0, {0, 0}, c.frame, {0}, 0, {0});
    EXPECT_EQ(logo.CreateServerId(), c.packedFrame) << "frame " << c.frame;
  }
}

TEST(ClubLogoValue, MissingColourEntriesPackAsZeroInsteadOfReadingPastTheList) {
  const ClubLogoData logo(1, {}, 1, {}, 1, {});
  EXPECT_EQ(logo.CreateServerId(), ClubLogoData(1, {0, 0}, 1, {0}, 1, {0}).CreateServerId());
}

}  // namespace club_logo_value_test
