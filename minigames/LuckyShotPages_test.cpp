#include <gtest/gtest.h>

#include <string>

#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/UILuckyShotIngame.h"

namespace {

using Band = UILuckyShotIngame::SpeedBand;

TEST(LuckyShotGaugeTest, TheShortfallPicksTheBandAndTheBarNeverVanishes) {
  struct Case {
    float speedPercent;
    float slider;
    Band band;
  };
  const Case cases[] = {
      {95, 15, Band::Slow},     // d = 5: the bar's floor
      {100, 15, Band::Slow},    // full speed
      {130, 15, Band::Slow},    // above full speed counts as none short
      {91, 15, Band::Slow},     // d = 9 stays at the floor
      {90, 19, Band::Slow},     // d = 10 is lifted to 19
      {88, 19, Band::Slow},     // d = 12: the sliver reads as 19
      {81, 19, Band::Slow},     // d = 19
      {80, 20, Band::Slow},     // d = 20 keeps its own length
      {52.5f, 47.5f, Band::Slow},
      {52, 48, Band::Medium},   // d = 48
      {21, 79, Band::Medium},
      {20, 80, Band::Fast},     // d = 80
      {0, 100, Band::Fast},
  };
  for (const Case& c : cases) {
    const UILuckyShotIngame::GaugeReading reading = UILuckyShotIngame::ReadGauge(c.speedPercent);
    EXPECT_FLOAT_EQ(reading.sliderValue, c.slider) << c.speedPercent;
    EXPECT_EQ(reading.band, c.band) << c.speedPercent;
  }
}

TEST(LuckyShotEnterPanelTest, PrizeLabelsGroupTheirDigits) {
  struct Case {
    int32_t amount;
    std::string name, label;
  };
  const Case cases[] = {
      {0, "Coins", "0 Coins"},
      {999, "Cash", "999 Cash"},
      {1000, "Coins", "1,000 Coins"},
      {1234567, "Coins", "1,234,567 Coins"},
      {-2500, "Coins", "-2,500 Coins"},
      {50, "", "50 "},  // a kind with no name still leaves the amount
  };
  for (const Case& c : cases) EXPECT_EQ(UILuckyShotEnterPanel::PrizeLabel(c.amount, c.name), c.label) << c.amount;
}

}  // namespace
