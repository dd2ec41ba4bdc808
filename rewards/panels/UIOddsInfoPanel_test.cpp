/*
 * Covers the way from a section's odds config to an opened link: the address check alone, the row
 * button that leads to the odds, the popup's link button, and the popup's height. The row cases
 * build a bare row with a button and read what UrlOpener recorded instead of opening a browser.
 * The size case loads the packaged popup, since its margins and fixed height come from the
 * template. The configs and the opened links are static state, so the row fixture clears both
 * before and after each case.
 */
#include "rewards/panels/UIOddsInfoPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/records/OddsInfoData.h"
#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "rewards/panels/OddsEntry.h"
#include "testing/EngineFixture.h"

namespace {

using OddsSection = OddsInfoData::OddsInfoSection;

// The refused cases each break one rule: another scheme, no host, a space or line break, leading
// blank, or no scheme at all. The upper-case one shows that the scheme's case does not matter.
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
  // Clearing comes before the row is made, so entries left by another test cannot win as the first
  // row of a section.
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

// Only the first row lacks texts, which makes its section a direct link. If the second replaced
// it, both the address and IsDirectLink would differ.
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
  // Comparing the whole list also proves that the tap opened the link once.
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://first.invalid/bags"});
}

TEST_F(OddsEntryTest, ASectionWithoutOddsOrWithARefusedDirectLinkHasNoButton) {
  // Cash stands for a direct link and Kits for a section with a popup; both have a plain http
  // address, so the difference in the button comes from the kind of section.
  OddsInfoData::AddInfoConfigEntry(OddsSection::Cash, "", "odds_text", "", "http://plain.invalid/cash");
  OddsInfoData::AddInfoConfigEntry(OddsSection::Kits, "t", "d", "b", "http://plain.invalid/kits");
  struct Case {
    OddsSection section;
    bool shown;
  };
  // A popup with a refused link still shows its texts; only its link button goes.
  for (const Case& c : {Case{OddsSection::Coins, false}, Case{OddsSection::Cash, false}, Case{OddsSection::Kits, true}}) {
    // Shown again before each round, so a hidden button is the work of SetButtonVisibility and not
    // left over from the round before.
    button->SetActive(true);
    entry->SetShopSpecificSection(c.section);
    entry->SetButtonVisibility();
    EXPECT_EQ(button->activeSelf(), c.shown) << static_cast<int>(c.section);
  }
  // A tap that gets through anyway opens nothing.
  entry->SetShopSpecificSection(OddsSection::Cash);
  Tap();
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());
  // The refusal is logged with its address, which proves that the tap reached the link check and
  // was not dropped earlier.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "http://plain.invalid/cash"));
}

TEST_F(OddsEntryTest, ThePanelsLinkButtonOpensOnlyHttpsAndClosesThePanel) {
  OddsInfoData::AddInfoConfigEntry(OddsSection::Options, "t", "d", "b", "https://freekick.invalid/odds");
  OddsInfoData::AddInfoConfigEntry(OddsSection::Kits, "t", "d", "b", "http://plain.invalid/kits");
  // A bare panel has no animator, so Close asks the root for the removal directly, and no frame
  // has to run between the checks.
  auto* panel = CreateWith<UIOddsInfoPanel>("OddsInfoPanel");
  engine::GameObject* link = CreateObject("BtLink", panel->gameObject());
  panel->btLink = link;

  panel->OnShow(static_cast<int32_t>(OddsSection::Kits));
  EXPECT_FALSE(link->activeSelf());
  // Called although the button is hidden: the link is checked again on opening, and a refused one
  // still closes the panel.
  panel->Signal_GoToLink();
  EXPECT_TRUE(panel->exiting);
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());

  panel->OnShow(static_cast<int32_t>(OddsSection::Options));
  // Showing the panel again clears exiting; otherwise the next press on the link would be ignored.
  EXPECT_FALSE(panel->exiting);
  EXPECT_TRUE(link->activeSelf());
  panel->Signal_GoToLink();
  panel->Signal_GoToLink();  // closing already: the link opens once
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://freekick.invalid/odds"});
}

}  // namespace

namespace {

// The packaged popup takes its height from its description: a longer text
// makes a taller box, and the frame is always the box plus its fixed part.
class OddsInfoPanelSizeTest : public EngineFixture {};

TEST_F(OddsInfoPanelSizeTest, ThePopupGrowsWithItsDescription) {
  OddsInfoData::CleanOddsInfoConfigs();
  OddsInfoData::AddInfoConfigEntry(OddsSection::Bags, "t", "d", "b", "https://a.invalid/bags");
  std::string longText;
  // The sentence has 43 characters with its trailing space, so the long text has 1290, enough to
  // wrap over many lines.
  for (int32_t i = 0; i < 30; ++i) longText += "Every bag has its own chance of each card. ";
  float shortFrame = 0.0f;
  for (const std::string& text : {std::string("Odds."), longText}) {
    SCOPED_TRACE(text.size());
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/rewards/UIOddsInfoPanel"));
    ASSERT_NE(go, nullptr);
    // The popup is created without a parent here, so its root is given a screen size for the
    // layout to work in.
    if (auto* screen = dynamic_cast<engine::ui::RectTransform*>(go->transform())) screen->SetSizeDelta({1080, 1920});
    go->SetActive(true);
    auto* panel = go->GetComponent<UIOddsInfoPanel>();
    ASSERT_NE(panel, nullptr);
    panel->OnShow(static_cast<int32_t>(OddsSection::Bags));
    // Replaces the text that OnShow wrote, before the Step whose Update measures it.
    panel->tfDescr->SetText(text);
    Step();
    auto* frame = dynamic_cast<engine::ui::RectTransform*>(panel->root->transform());
    auto* box = dynamic_cast<engine::ui::RectTransform*>(panel->descrBg->transform());
    ASSERT_TRUE(frame != nullptr && box != nullptr);
    // The half unit allows for rounding; beyond that, a text box lower than its preferred height
    // would mean cut text.
    EXPECT_GE(panel->tfDescr->rectTransform()->rect().height + 0.5f, panel->tfDescr->preferredHeight());
    EXPECT_NEAR(frame->rect().height, box->rect().height + static_cast<float>(panel->minimumPopupHeight), 0.5f);
    // Zero marks the first round, so the short text has to come first in the list: its height is
    // kept and the long one is compared with it.
    if (shortFrame == 0.0f) {
      shortFrame = frame->rect().height;
    } else {
      EXPECT_GT(frame->rect().height, shortFrame + 100.0f);
    }
    // Removed at once, so the second round measures a fresh popup and not one already resized.
    engine::Object::DestroyImmediate(go);
  }
  OddsInfoData::CleanOddsInfoConfigs();
}

}  // namespace
