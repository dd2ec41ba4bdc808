// The odds from the options in the shipped client: the configured row shows
// its button, the popup shows its texts and its link leaves for the browser.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/OddsInfoData.h"
#include "engine/GameObject.h"
#include "platform/UrlOpener.h"
#include "rewards/panels/UIOddsInfoPanel.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

constexpr const char* kOddsJourneyMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";
constexpr const char* kOddsJourneyPanel = "Interface/Canvas/UIRoot/Panels/OddsInfoPanel";

// Brings a returning guest to the open options, from where each test taps the odds row and follows
// the popup.
class OddsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-odds", "odds-guest-token", 4);
    // The opener's list of opened addresses is static, so it is emptied before and after each
    // test; the checks on Opened() then see only this test's links.
    platform::UrlOpener::Reset();
  }
  void TearDown() override {
    platform::UrlOpener::Reset();
    ClientFixture::TearDown();
  }

  // Returns void because the ASSERT macros leave the enclosing function with a plain return.
  void EnterLobbyAndOpenOptions(PageDriver& driver) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
    ASSERT_TRUE(driver.SetPage(kOddsJourneyMainPage)) << driver.lastError();
    ASSERT_TRUE(driver.Tap("OptionsButton")) << driver.lastError() << driver.DumpVisible();
    // The options' paths do not start at the main page, so the page set for the first tap is
    // dropped before looking for them.
    driver.ClearPage();
    ASSERT_TRUE(RunUntil([&driver] { return driver.Find("InfoPanel/OddsRow/OddsButton") != nullptr; }, 120))
        << driver.DumpVisible();
    RunSeconds(0.6);
  }

  // Null when the root, its panel object or the component is missing, so callers check before use.
  UIOddsInfoPanel* Panel() const {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->oddsInfoPanel ? root->oddsInfoPanel->GetComponent<UIOddsInfoPanel>() : nullptr;
  }
};

TEST_F(OddsJourneyTest, TheOptionsOddsOpenThePopupAndItsLinkOpensTheOddsPage) {
  PageDriver driver(harness());
  EnterLobbyAndOpenOptions(driver);
  EXPECT_EQ(driver.TextOf("InfoPanel/OddsRow/Label"), "Odds");
  ASSERT_TRUE(driver.Tap("InfoPanel/OddsRow/OddsButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown(kOddsJourneyPanel)) << driver.DumpVisible();
  EXPECT_EQ(driver.TextOf("OddsInfoPanel/Window/tfTitle"), "Odds");
  EXPECT_EQ(driver.TextOf("OddsInfoPanel/Window/BtLink/tfBtLabel"), "See the odds");
  // Showing the popup opens nothing by itself, which ties the single address found below to the
  // tap on the link.
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());

  ASSERT_TRUE(driver.Tap("OddsInfoPanel/Window/BtLink")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.3);
  // Comparing the whole list also catches a link opened twice.
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://freekick.invalid/odds"});
  EXPECT_EQ(driver.Find(kOddsJourneyPanel), nullptr);
}

TEST_F(OddsJourneyTest, AnHttpOddsLinkKeepsItsButtonHiddenAndOpensNothing) {
  PageDriver driver(harness());
  EnterLobbyAndOpenOptions(driver);
  // The configuration now names a plain http page for the options' odds.
  OddsInfoData::CleanOddsInfoConfigs();
  // The options are already on screen here, so the test relies on the popup reading its entry when
  // it opens, not when the options do.
  OddsInfoData::AddInfoConfigEntry(OddsInfoData::OddsInfoSection::Options, "odds_options_title",
                                   "odds_options_text", "odds_more", "http://freekick.invalid/odds");
  ASSERT_TRUE(driver.Tap("InfoPanel/OddsRow/OddsButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown(kOddsJourneyPanel)) << driver.DumpVisible();
  EXPECT_EQ(driver.Find("OddsInfoPanel/Window/BtLink"), nullptr);
  UIOddsInfoPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // A hidden button cannot be tapped, so the handler is called directly. This shows that the http
  // address is refused by the handler too, not just by hiding the button, and that the popup
  // closes even though nothing was opened.
  panel->Signal_GoToLink();
  RunSeconds(0.3);
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());
  EXPECT_EQ(driver.Find(kOddsJourneyPanel), nullptr);

  // The back key closes the popup too.
  ASSERT_TRUE(driver.Tap("InfoPanel/OddsRow/OddsButton")) << driver.lastError() << driver.DumpVisible();
  // The popup must come up a second time after the refused link closed it, before the back key is
  // tried.
  ASSERT_TRUE(driver.StepUntilShown(kOddsJourneyPanel)) << driver.DumpVisible();
  driver.PressBack();
  RunSeconds(0.3);
  EXPECT_EQ(driver.Find(kOddsJourneyPanel), nullptr);
}

}  // namespace
