// The shop page as the client packages it: where it opens, which sections it
// holds, its footer and its back key by the way the player came in.

#include "economy/UIShopScrollerPage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ShopSectionData.h"
#include "core/TimeManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/Template.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace shop_page_test {

// Only the id differs between ordinary test sections: it is the area name that Areas() later
// reports. The separate `name` is what tells the two deals sections apart, so an id such as
// "OldDeals" is just a label for the expectations.
std::shared_ptr<ShopSectionData> Section(const std::string& id, const std::string& name = "shop_x", bool enabled = true) {
  auto section = std::make_shared<ShopSectionData>();
  section->sectionID = id;
  section->sectionName = name;
  section->sectionTemplateName = "ShopSection";
  section->enabled = enabled;
  return section;
}

// Drives the real popup through UIManager. SetUp registers the managers, three inactive pages and
// the shop, then binds hooks that append to `footers`, `entered` and `closes`. A test writes the
// static start-up fields, calls Open(), acts on `page`, steps frames so the change takes effect,
// and compares the recorded calls in order.
class ShopPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    CreateWith<PlayerData>("player");
    config = CreateWith<ConfigurationManager>("configuration");
    CreateWith<CurrencyBarManager>("CurrencyBarManager");
    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    for (const char* name : {"MainPage", "RewardPage", "HubPage"}) {
      engine::GameObject* go = CreateObject(name, root);
      go->SetActive(false);
      pages->AddPage(go->AddComponent<UIPage>());
    }
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/ShopScrollerPage"), root);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null `page`.
    ASSERT_NE(made, nullptr);
    // Open() pushes the popup by this same name, so it is set before the popup is registered.
    made->SetName("ShopScrollerPage");
    pages->AddPopup(made->GetComponent<UIPopup>());
    page = made->GetComponent<UIShopScrollerPage>();
    // Two plain sections, one disabled, and two deals sections of which the shop switch keeps one:
    // five configured, three expected in each state.
    config->shopSectionsList = std::vector<std::shared_ptr<ShopSectionData>>{
        Section("Coins"), Section("Cash"), Section("Hidden", "shop_x", false),
        Section("OldDeals", "shop_category_deals"), Section("NewDeals", "shop_category_daily_deals")};
    UIShopScrollerPage::Hooks& h = UIShopScrollerPage::hooks();
    h.showMainFooter = [this] { footers.push_back("main"); };
    h.hideMainFooter = [this] { footers.push_back("hidden"); };
    h.shopEnter = [this](const std::string& section) { entered.push_back(section); };
    h.closeShopState = [this](bool back) { closes.push_back(back); };
    UIManager::GoToPage("MainPage");
    StepFrames(2);
  }
  void Open() {
    pages->PushPopup("ShopScrollerPage");
    StepFrames(3);
  }
  std::vector<std::string> Areas() const {
    std::vector<std::string> names;
    for (const auto& area : page->shopScroller->CreatedScrollableAreas()) names.push_back(area.name);
    return names;
  }
  // False both with no popup in front and with some other popup in front, since GetComponent then
  // finds no shop page.
  bool ShopShown() const { return pages->FrontPopup() != nullptr && pages->FrontPopup()->GetComponent<UIShopScrollerPage>(); }
  void NewShop(bool on) {
    config->newShopEnabled = on;
    config->abTestedDataReady = true;  // the switch as read once the A/B groups are in
  }

  ConfigurationManager* config = nullptr;
  UIManager* pages = nullptr;
  UIShopScrollerPage* page = nullptr;
  // Filled in call order and never emptied by the fixture; a test that loops over cases clears
  // what it compares.
  std::vector<std::string> footers, entered;
  std::vector<bool> closes;
};

TEST_F(ShopPageTest, TheSwitchAndTheEnabledFlagChooseTheSectionsAndARefreshBringsNoneBack) {
  for (bool newShop : {false, true}) {
    NewShop(newShop);
    Open();
    const std::vector<std::string> expected =
        newShop ? std::vector<std::string>{"Coins", "Cash", "NewDeals"} : std::vector<std::string>{"Coins", "Cash", "OldDeals"};
    EXPECT_EQ(Areas(), expected) << newShop;
    // The refresh has to apply the same choice as the show: one that took the whole configured
    // list would give five names here instead of three.
    page->RefreshItems();
    StepFrames(2);
    EXPECT_EQ(Areas(), expected) << newShop;
    page->Signal_OnHomeRelease();
    StepFrames(3);
    // The next round needs a fresh show to read the changed switch, so a shop still open ends the
    // test here.
    ASSERT_FALSE(ShopShown());
  }
}

TEST_F(ShopPageTest, TheStartAreaServesOneOpeningAndAnUnknownOneOpensAtTheTop) {
  UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
  UIShopScrollerPage::areaToBeShownAtStartupExtraData = "kit_3";
  UIShopScrollerPage::startupAreaAnchor = UIRuvivaScroller::ScrollAnchorPoint::Bottom;
  Open();
  EXPECT_TRUE(UIShopScrollerPage::areaToBeShownAtStartup.empty());
  EXPECT_EQ(UIShopScrollerPage::startupAreaAnchor, UIRuvivaScroller::ScrollAnchorPoint::Center);
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartupExtraData, "kit_3");  // kept for a later opening
  page->Signal_OnHomeRelease();
  StepFrames(3);
  Open();  // nothing written: the top, reported as the deals with no promotion running
  page->Signal_OnHomeRelease();
  StepFrames(3);
  UIShopScrollerPage::areaToBeShownAtStartup = "Kits";
  Open();
  // One entry per opening: "Cash" was asked for and exists, the second had no start area, and
  // "Kits" matches no section, so it is reported like an empty start area and not under its own
  // name.
  EXPECT_EQ(entered, (std::vector<std::string>{"Cash", "DailyDeals", "DailyDeals"}));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no section 'Kits'"), 1u);
}

TEST_F(ShopPageTest, WithoutAStartAreaTheVisitIsReportedByThePromotionsRunning) {
  struct Case {
    bool pom;
    int32_t common;
    const char* section;
  };
  // The first row has both kinds running and expects "Pom", so that promotion outranks the three
  // common ones. With neither, the result is "DailyDeals"; a single common one is enough for
  // "Promo".
  for (const Case& c : {Case{true, 3, "Pom"}, Case{false, 0, "DailyDeals"}, Case{false, 1, "Promo"}}) {
    // Captured by value because the hook stays bound after the loop variable is gone.
    UIShopScrollerPage::hooks().pomPromoActive = [c] { return c.pom; };
    UIShopScrollerPage::hooks().activeCommonPromos = [c] { return c.common; };
    EXPECT_EQ(UIShopScrollerPage::AnalyticsSection(""), c.section);
    // A named start area wins whatever promotions run, even in the "Pom" row.
    EXPECT_EQ(UIShopScrollerPage::AnalyticsSection("Coins"), "Coins");
  }
}

TEST_F(ShopPageTest, TheFooterAndTheBackKeyFollowTheWayIn) {
  struct Case {
    bool fromFooter;
    const char* below;
    const char* footer;      // what the page shows
    const char* afterBack;   // the page the back key leads to
    bool backToShopState;    // the "Shop" sub-flow returns to where it opened
  };
  const Case cases[] = {
      {true, "MainPage", "main", "MainPage", false},
      {false, "HubPage", "generic", "HubPage", false},
      {false, "RewardPage", "generic", "RewardPage", true},
  };
  for (const Case& c : cases) {
    UIManager::GoToPage(c.below);
    StepFrames(2);
    // Opening and closing in the previous round also recorded calls; without this, front() below
    // would read a stale one.
    footers.clear();
    closes.clear();
    // Written in every round, before the push, because hiding the shop sets it back to true.
    UIShopScrollerPage::shopOpenedFromFooter = c.fromFooter;
    Open();
    EXPECT_EQ(page->genericFooterBar->activeSelf(), std::string(c.footer) == "generic") << c.below;
    ASSERT_FALSE(footers.empty());
    EXPECT_EQ(footers.front(), std::string(c.footer) == "main" ? "main" : "hidden") << c.below;
    page->OnBackButtonAction();
    EXPECT_TRUE(UIShopScrollerPage::exiting);
    // No frame passes between the two presses, so the first close is still under way. For the
    // detours, the one-element comparison of `closes` below would also fail if this press closed
    // the shop a second time.
    page->OnBackButtonAction();  // ignored while closing
    StepFrames(3);
    EXPECT_FALSE(ShopShown()) << c.below;
    EXPECT_EQ(UIManager::ActivePageName(), c.afterBack) << c.below;
    EXPECT_TRUE(UIShopScrollerPage::shopOpenedFromFooter);  // back to its default once hidden
    if (!c.fromFooter) { EXPECT_EQ(closes, std::vector<bool>{c.backToShopState}) << c.below; }
  }
}

// Cards that never report their animation's end (a promotion with none) must not leave the shop inert.
TEST_F(ShopPageTest, AShopHeldForItsCardsComesBackByItselfWhenNoneReports) {
  Open();
  ASSERT_NE(page->inputBlocker.get(), nullptr);
  page->SetShopInteraction(false);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  EXPECT_FALSE(page->GetShopInteraction());
  page->SetShopInteraction(true);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(page->GetShopInteraction());

  // This second hold is never released by the test, so only elapsed time can end it.
  page->SetShopInteraction(false);
  // With a deadline of 10 s, this stops at 9.5 s, still held; the next step reaches 10.5 s, past
  // it.
  StepSeconds(UIShopScrollerPage::kInteractionOffDeadline - 0.5);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  StepSeconds(1.0);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(page->GetShopInteraction()) << "the blocker goes with the guard";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "shop cards animating"));
}

// The cards' hold turns automatic bag opening off until they report; a hold
// that times out gives it back too, or a bag bought then is paid and never opened.
TEST_F(ShopPageTest, ABagBoughtAfterTheCardsHoldTimedOutStillOpens) {
  Open();
  int32_t openings = 0;
  UIShopScrollerPage::hooks().prepareBagOpening = [&openings](const std::string&) { ++openings; };
  // Same order as the cards' hold: automatic opening goes off first, then interaction, so the
  // purchase below falls inside both.
  page->SetOpenBagAutomatically(false);
  page->SetShopInteraction(false);
  page->OnBagBought();
  EXPECT_EQ(openings, 0) << "held while the cards animate";
  StepSeconds(UIShopScrollerPage::kInteractionOffDeadline + 0.5);
  EXPECT_EQ(openings, 1) << "the bag bought during the hold opens once it timed out";
  Open();
  page->OnBagBought();
  // The test never turns automatic opening back on itself, so a count of 2 shows it was restored
  // without the cards reporting.
  EXPECT_EQ(openings, 2) << "and the next one opens at once";
}

}  // namespace shop_page_test
