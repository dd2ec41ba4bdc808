/*
 * Checks the configuration keys, where the back button hides the page's name, and how many draws
 * each percentage wins.
 */
#include <string>

#include <gtest/gtest.h>

#include "ads/ui/InterstitialsUtils.h"

namespace interstitials_utils_test {

TEST(InterstitialsUtilsTest, TheBackButtonHasOneKeyAndTheDrawRunsFrom0To100) {
  EXPECT_EQ(InterstitialsUtils::TriggerKey("MainPage", false), "triggerPercentMainPage");
  EXPECT_EQ(InterstitialsUtils::TriggerKey("Career3DPage", true), "triggerPercentBackButton");
  EXPECT_EQ(InterstitialsUtils::TriggerKey("MainPage", true), "triggerPercentBackButton");
  struct Case {
    int32_t percent;
    int32_t offers;
  };
  // 100 offers one in 100 of the 101 draws: kept as the game has it.
  for (const Case c : {Case{0, 0}, Case{100, 100}, Case{101, 101}, Case{50, 50}}) {
    int32_t offers = 0;
    // Goes through all 101 draws instead of sampling, so the counts are exact: 50 wins with draws
    // 0 to 49, and 101 is the first percentage that wins every time.
    for (int32_t draw = 0; draw < InterstitialsUtils::kDrawValues; ++draw) {
      offers += InterstitialsUtils::DrawOffers(draw, c.percent) ? 1 : 0;
    }
    EXPECT_EQ(offers, c.offers) << c.percent;
  }
}

}  // namespace interstitials_utils_test
