#include "rewards/panels/UIOddsInfoPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/records/OddsInfoData.h"
#include "engine/Debug.h"
#include "platform/UrlOpener.h"
#include "rewards/panels/OddsEntry.h"
#include "testing/EngineFixture.h"

namespace {

using OddsSection = OddsInfoData::OddsInfoSection;

TEST(OddsLinkTest, OnlyAWellFormedHttpsAddressOpens) {
  struct Case {
    const char* link;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://freekick.invalid/odds", true}, {"HTTPS://freekick.invalid/odds?x=1", true},
      {"http://freekick.invalid/odds", false}, {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},          {"https://", false},
      {"https:///etc/passwd", false},          {"https://a.invalid/x y", false},
      {"https://a.invalid/\n", false},         {"", false},
      {" https://a.invalid", false},           {"freekick.invalid/odds", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UIOddsInfoPanel::IsOpenableLink(c.link), c.opens) << c.link;
}

class OddsEntryTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    OddsInfoData::CleanOddsInfoConfigs();
    platform::UrlOpener::Reset();
    entry = CreateWith<UI::OddsEntry>("Row");
    button = CreateObject("OddsButton", entry->gameObject());
    entry->OddsButton = button;
  }
  void TearDown() override {
    OddsInfoData::CleanOddsInfoConfigs();
    platform::UrlOpener::Reset();
    EngineFixture::TearDown();
  }
  void Tap() {
    Step();  // one input a frame
    entry->Signal_OnClick();
  }
  UI::OddsEntry* entry = nullptr;
  engine::GameObject* button = nullptr;
};

TEST_F(OddsEntryTest, TheFirstRowOfASectionWins) {
  OddsInfoData::AddInfoConfigEntry(OddsSection::Bags, "", "", "", "https://first.invalid/bags");
  OddsInfoData::AddInfoConfigEntry(OddsSection::Bags, "t", "d", "b", "https://second.invalid/bags");
  ASSERT_NE(OddsInfoData::GetOddsInfoConfig(OddsSection::Bags), nullptr);
  EXPECT_EQ(OddsInfoData::GetOddsInfoConfig(OddsSection::Bags)->Link(), "https://first.invalid/bags");
  EXPECT_TRUE(OddsInfoData::IsDirectLink(OddsSection::Bags));
  EXPECT_EQ(OddsInfoData::GetOddsInfoConfig(OddsSection::Coins), nullptr);
  EXPECT_FALSE(OddsInfoData::IsSectionActive(OddsSection::Coins));

  entry->SetShopSpecificSection(OddsSection::Bags);
  entry->SetButtonVisibility();
  EXPECT_TRUE(button->activeSelf());
  Tap();
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://first.invalid/bags"});
}

TEST_F(OddsEntryTest, ASectionWithoutOddsOrWithARefusedDirectLinkHasNoButton) {
  OddsInfoData::AddInfoConfigEntry(OddsSection::Cash, "", "odds_text", "", "http://plain.invalid/cash");
  OddsInfoData::AddInfoConfigEntry(OddsSection::Kits, "t", "d", "b", "http://plain.invalid/kits");
  struct Case {
    OddsSection section;
    bool shown;
  };
  // A popup with a refused link still shows its texts; only its link button goes.
  for (const Case& c : {Case{OddsSection::Coins, false}, Case{OddsSection::Cash, false}, Case{OddsSection::Kits, true}}) {
    button->SetActive(true);
    entry->SetShopSpecificSection(c.section);
    entry->SetButtonVisibility();
    EXPECT_EQ(button->activeSelf(), c.shown) << static_cast<int>(c.section);
  }
  // A tap that gets through anyway opens nothing.
  entry->SetShopSpecificSection(OddsSection::Cash);
  Tap();
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "http://plain.invalid/cash"));
}

TEST_F(OddsEntryTest, ThePanelsLinkButtonOpensOnlyHttpsAndClosesThePanel) {
  OddsInfoData::AddInfoConfigEntry(OddsSection::Options, "t", "d", "b", "https://freekick.invalid/odds");
  OddsInfoData::AddInfoConfigEntry(OddsSection::Kits, "t", "d", "b", "http://plain.invalid/kits");
  auto* panel = CreateWith<UIOddsInfoPanel>("OddsInfoPanel");
  engine::GameObject* link = CreateObject("BtLink", panel->gameObject());
  panel->btLink = link;

  panel->OnShow(static_cast<int32_t>(OddsSection::Kits));
  EXPECT_FALSE(link->activeSelf());
  panel->Signal_GoToLink();
  EXPECT_TRUE(panel->exiting);
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());

  panel->OnShow(static_cast<int32_t>(OddsSection::Options));
  EXPECT_FALSE(panel->exiting);
  EXPECT_TRUE(link->activeSelf());
  panel->Signal_GoToLink();
  panel->Signal_GoToLink();  // closing already: the link opens once
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://freekick.invalid/odds"});
}

}  // namespace
