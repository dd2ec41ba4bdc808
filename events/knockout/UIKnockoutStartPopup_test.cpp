/*
 * Checks LayoutFor on both sides of its level boundary, 5 and 6, each with and without the pass.
 * The function is static and pure, so no popup, event or player has to be built.
 */
#include "events/knockout/UIKnockoutStartPopup.h"

#include <gtest/gtest.h>

namespace knockout_start_test {

// Level 6 opens the full popup whatever level the event asks.
TEST(KnockoutStartPopupTest, TheLayoutGoesByTheFixedLevelAndThePass) {
  struct Case {
    int32_t level;
    bool vip, vipDescription, joinVip, bottomSide, requireSide;
    float height;
  };
  // At level 5 the pass changes nothing; at level 6 it swaps joinVip for vipDescription and takes
  // 115 off the height, 885 to 770.
  for (const Case& c : {Case{5, true, false, false, false, true, 485}, Case{5, false, false, false, false, true, 485},
                        Case{6, true, true, false, true, false, 770}, Case{6, false, false, true, true, false, 885}}) {
    const auto layout = UIKnockoutStartPopup::LayoutFor(c.level, c.vip);
    EXPECT_EQ(layout.vipDescription, c.vipDescription) << c.level << (c.vip ? " vip" : "");
    EXPECT_EQ(layout.joinVip, c.joinVip) << c.level << (c.vip ? " vip" : "");
    EXPECT_EQ(layout.bottomSide, c.bottomSide) << c.level << (c.vip ? " vip" : "");
    EXPECT_EQ(layout.requireSide, c.requireSide) << c.level << (c.vip ? " vip" : "");
    EXPECT_FLOAT_EQ(layout.size.x, 535.0f);
    EXPECT_FLOAT_EQ(layout.size.y, c.height) << c.level << (c.vip ? " vip" : "");
  }
}

}  // namespace knockout_start_test
