/*
 * Checks the lucky shot pages in two ways: static helpers against tables of inputs and expected
 * results, and a loaded enter panel against its own colour sets. The table tests call ReadGauge,
 * PrizeLabel and GetBagUiData directly. The bag lookup also needs a ConfigurationManager, which
 * the fixture creates and each test fills. The look test instantiates the panel template on a
 * canvas, switches it between free and premium, and compares the live graphics with the colours
 * stored on the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/UILuckyShotIngame.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/Gradient.h"

namespace {

using Band = UILuckyShotIngame::SpeedBand;

// The shortfall d is 100 minus the speed percentage, and both results follow from it. The band
// therefore runs against the speed: 100 percent reads Slow and 0 reads Fast. The rows sit in pairs
// around each switch, such as d = 47.5 and 48 for Medium, and d = 79 and 80 for Fast.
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

// The rows 999 and 1000 sit on either side of the first separator, and -2500 shows that the sign
// stays outside the grouping.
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

// GetBagUiData takes nothing but an id, so the bags it should find have to be in this
// configuration before the call.
class LuckyShotEnterPanelLookTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    config_ = CreateWith<ConfigurationManager>("configuration");
  }
  void AddBag(int32_t id, BagData::BagCategory category) {
    auto bag = std::make_shared<BagData>();
    bag->id = id;
    bag->category = category;
    config_->bagsDictionary.Add(id, bag);
  }
  // The id is stored as the dictionary key alone; unlike AddBag, nothing writes it into the
  // record.
  void AddTimedBag(int32_t id, BagData::BagCategory category) {
    auto bag = std::make_shared<TimedBagData>();
    bag->Category = category;
    config_->timedBagsDictionary.Add(id, bag);
  }
  ConfigurationManager* config_ = nullptr;
};

// The names don't follow the categories one to one: premium gives the champion name and common
// gives the premium name. Id 4 is in both dictionaries, and its legendary bag ends the search with
// no result instead of falling through to the timed vip bag. Id 99 is in neither.
TEST_F(LuckyShotEnterPanelLookTest, ABagPrizeIsNamedByItsCategoryBagsBeforeTimedBags) {
  using C = BagData::BagCategory;
  AddBag(1, C::vip);
  AddBag(2, C::premium);
  AddBag(3, C::common);
  AddBag(4, C::legendary);
  AddTimedBag(4, C::timedVip);  // a bag of the same id wins, and names nothing for its category
  AddTimedBag(7, C::timedCommon);
  AddTimedBag(8, C::timedPremium);
  AddTimedBag(9, C::timedVip);
  AddTimedBag(10, C::tutorial);
  struct Case {
    int32_t id;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {1, "menu_promo_vip_bag"},       {2, "menu_promo_champion_bag"}, {3, "menu_promo_premium_bag"},
      {4, std::nullopt},               {7, "timed_bag_timedcommon"},   {8, "timed_bag_timedpremium"},
      {9, "timed_bag_timedvip"},       {10, ""},                       {99, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<UILuckyShotEnterPanel::BagUiData> bag = UILuckyShotEnterPanel::GetBagUiData(c.id);
    // This has to be an ASSERT: once both sides agree on having a value, a found bag guarantees
    // that c.name can be dereferenced below.
    ASSERT_EQ(bag.has_value(), c.name.has_value()) << c.id;
    if (bag) { EXPECT_EQ(bag->bagName, *c.name) << c.id; }
  }
}

TEST_F(LuckyShotEnterPanelLookTest, EachLookColoursTheHeaderFrameAndPrizesFromItsOwnSet) {
  const engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("UILuckyShotEnterPanel"), canvas.go);
  ASSERT_NE(go, nullptr);
  UILuckyShotEnterPanel* panel = go->GetComponent<UILuckyShotEnterPanel>();
  ASSERT_NE(panel, nullptr);
  // A reference, not a copy, so the checks in the loop read what the latest setup call left on the
  // panel.
  const UILuckyShotEnterPanel::HeaderSection& header = panel->headerSection;
  // If both sets shared this colour, the title background check could not tell a right choice from
  // a wrong one.
  ASSERT_NE(header.free.titleBgColor, header.premium.titleBgColor) << "the data gives two sets";
  // Both looks are applied to the same panel, free first, so the premium pass also proves that
  // everything checked is overwritten from the earlier look.
  for (const bool premium : {false, true}) {
    if (premium)
      panel->SetupGraphicForPremium();
    else
      panel->SetupGraphicForFree();
    const UILuckyShotEnterPanel::HeaderLabelColors& set = premium ? header.premium : header.free;
    EXPECT_EQ(header.titleStroke->color(), set.strokeColor) << premium;
    EXPECT_EQ(header.subtitleStroke->color(), set.strokeColor) << premium;
    EXPECT_EQ(header.titleBg->color(), set.titleBgColor) << premium;
    EXPECT_EQ(header.titleGlow->color(), set.titleGlowColor) << premium;
    EXPECT_EQ(header.subtitleBg->color(), set.subtitleBgColor) << premium;
    EXPECT_EQ(header.subtitleText->color(), set.subtitleTextColor) << premium;
    const UILuckyShotEnterPanel::BackgroundSection& back = panel->backgroundSection;
    EXPECT_EQ(back.stroke->color(), premium ? back.strokePremiumColor : back.strokeFreeColor);
    EXPECT_EQ(back.premium->activeSelf(), premium);
    EXPECT_EQ(back.free->activeSelf(), !premium);
    const UILuckyShotEnterPanel::PrizeSection& prizes = panel->prizeSection;
    // Without the size check an empty list would skip the loop below and pass with no slot
    // examined.
    ASSERT_EQ(prizes.prizes.size(), 3u);
    for (const UILuckyShotEnterPanel::PrizeUiData& slot : prizes.prizes) {
      EXPECT_EQ(slot.stroke->color(), premium ? prizes.strokePremium : prizes.strokeFree);
      EXPECT_EQ(slot.prizeText->color(), premium ? prizes.textPremium : prizes.textFree);
    }
    EXPECT_EQ(panel->titleSection.star1->activeSelf(), premium);
    const UILuckyShotEnterPanel::TitleSection& title = panel->titleSection;
    ASSERT_TRUE(title.bg);
    // The free look uses one colour for both ends, which makes the gradient flat; premium has
    // separate start and end colours. The expected value is converted because the comparison is
    // made in Color32.
    EXPECT_EQ(title.bg->StartColor, engine::Color32(premium ? title.premiumStartColor : title.freeColor));
    EXPECT_EQ(title.bg->EndColor, engine::Color32(premium ? title.premiumEndColor : title.freeColor));
  }
}

}  // namespace

