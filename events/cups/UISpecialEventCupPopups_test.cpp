/*
 * Checks the cup popups and the reward page's slot naming, partly through static functions that
 * need no scene and partly by running real popups on a UIManager. The scene tests share one
 * fixture: it brings up preferences, starts an event with three stages, registers two bare pages
 * and the collect popup, and goes to "RewardPage". A test then sets the static stage description,
 * pushes the popup by name, steps simulated time past its animations and reads the popup stack and
 * the active page name. The information popup's fixture builds on the same setup and adds its own
 * popup to the same UIManager.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"
#include "events/cups/UISpecialEventCupInfoPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace cup_popups_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
constexpr int32_t kEvent = 900;
constexpr const char* kCollect = "SpecialEventCupCollectPopup";

// The rule behind the cases: a position at or after the current one is listed when it has a prize
// or a VIP prize, an earlier one when it has a VIP prize. The current position counts as ahead,
// which is why 4 is in the first case's result.
TEST(CupInfoPopupTest, ListsPayingStagesFromTheCurrentOneAndEarlierOnesOnlyForTheirVipPrizes) {
  struct Case {
    int32_t current;
    std::vector<bool> prize, vip;
    std::vector<int32_t> listed;
  };
  const std::vector<int32_t> positions{0, 1, 2, 3, 4, 5};
  const std::vector<Case> cases = {
      // At position 4: 1 and 3 pay but lie behind; 2 still shows for its VIP prize.
      {4, {false, true, true, true, true, true}, {false, false, true, false, false, false}, {2, 4, 5}},
      // No current stage counts as position 0: every paying stage.
      {0, {true, false, true, false, false, true}, {false, false, false, false, false, false}, {0, 2, 5}},
      // Nothing pays: nothing is listed.
      {2, {false, false, false, false, false, false}, {false, false, false, false, false, false}, {}},
      // A VIP prize on a stage ahead that pays nothing plain.
      {1, {false, false, false, false, false, false}, {false, false, false, true, false, false}, {3}},
  };
  // The current position goes into the failure text because the cases share one loop and would
  // otherwise look alike in the output.
  for (const Case& c : cases) {
    EXPECT_EQ(UISpecialEventCupInfoPopup::ListedPositions(c.current, positions, c.prize, c.vip), c.listed)
        << "current " << c.current;
  }
}

// The names must match the children the page looks up under its card layouts, so a change here has
// to go together with the scene.
TEST(CupRewardPageTest, CardCountsNameTheirSlotParent) {
  EXPECT_EQ(UISpecialEventCupRewardPage::SlotParentName(2), "_2Tokens");
  EXPECT_EQ(UISpecialEventCupRewardPage::SlotParentName(3), "_3Tokens");
  EXPECT_EQ(UISpecialEventCupRewardPage::SlotParentName(4), "_4Tokens");
  // Counts without a member give their digits.
  EXPECT_EQ(UISpecialEventCupRewardPage::SlotParentName(1), "1");
  EXPECT_EQ(UISpecialEventCupRewardPage::SlotParentName(0), "0");
}

// Holds a playing event and the collect popup over a plain page. The two pages are bare UIPage
// objects, so these tests prove where the popup leads, not what the cup reward page does there.
class CupCollectPopupTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    Prefs::Initialize();
    // Preferences finish initializing during later updates, so each stage is pumped until it
    // reports ready before the next one begins.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("cup-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->numberOfLifes = 3;
    // Gives stage ids 11, 12, 13 at positions 0, 1, 2. The progress below names stage 12, so the
    // player stands at position 1, with one stage behind and one ahead.
    for (int32_t i = 0; i < 3; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + i;
      stage->stagePosition = i;
      stage->cup = static_cast<SpecialEventCup>(i + 1);
      description->stages[i] = stage;
    }
    stages = description->stages;
    events->Initialize({{kEvent, description}}, {});
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = 12;
    progress.lifesRemaining = 3;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);

    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    for (const char* name : {"RewardPage", UISpecialEventCupRewardPage::kPageName}) {
      engine::GameObject* page = CreateObject(name, root);
      page->SetActive(false);
      pages->AddPage(page->AddComponent<UIPage>());
    }
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventCupCollectPopup"), root);
    // Named before it is added, since the tests push and query the popup by this name.
    made->SetName(kCollect);
    popup = made->GetComponent<UISpecialEventCupCollectPopup>();
    ASSERT_NE(popup, nullptr);
    pages->AddPopup(made->GetComponent<UIPopup>());
    UIManager::GoToPage("RewardPage");
    Step();
  }
  void TearDown() override {
    // The stage description is static and outlives the fixture; left set, it would leak into the
    // next test.
    UISpecialEventCupCollectPopup::stageDescription = nullptr;
    SheetsFixture::TearDown();
  }
  // Runs preference updates until the condition holds, trying up to 5000 times with a sleep of at
  // least 1 ms between tries. A stuck initialization therefore ends in false after five seconds or
  // more instead of hanging the run.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Advances simulated time in frames of 1/60 s, so half a second is about 30 steps. Many small
  // steps let animations and routines pass through their stages as they would in play.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Step(1.0f / 60);
  }
  bool Open() const { return pages->IsPopupInStack(kCollect); }

  SpecialEventsManager* events = nullptr;
  UIManager* pages = nullptr;
  UISpecialEventCupCollectPopup* popup = nullptr;
  std::map<int32_t, std::shared_ptr<SpecialEventStageDescription>> stages;
};

TEST_F(CupCollectPopupTest, PushedWithoutAStageItGoesAtOnce) {
  UISpecialEventCupCollectPopup::stageDescription = nullptr;
  pages->PushPopup(kCollect);
  Step();
  EXPECT_FALSE(Open());
  Seconds(1.0f);
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPage");
}

TEST_F(CupCollectPopupTest, CollectingOnceLeadsToTheCupRewardPageAndASecondTapDoesNothing) {
  UISpecialEventCupCollectPopup::stageDescription = stages[0];
  pages->PushPopup(kCollect);
  Seconds(0.5f);
  ASSERT_TRUE(Open());
  popup->Signal_OnCollectRelease();
  EXPECT_TRUE(popup->redeemed);
  // Comes before any step, while the popup is still closing, which is when a quick second tap
  // would arrive.
  popup->Signal_OnCollectRelease();
  Seconds(1.5f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(UIManager::ActivePageName(), UISpecialEventCupRewardPage::kPageName);
  EXPECT_NE(UISpecialEventCupCollectPopup::stageDescription, nullptr) << "the stage stays set after the close";
}

TEST_F(CupCollectPopupTest, ClosingWithoutCollectingStaysOnThePageBelow) {
  UISpecialEventCupCollectPopup::stageDescription = stages[1];
  pages->PushPopup(kCollect);
  Seconds(0.5f);
  popup->Signal_OnCloseRelease();
  Seconds(1.0f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPage");
}

TEST_F(CupCollectPopupTest, TheEventEndingUnderThePopupClosesItWithoutTheCupRewardPage) {
  // The page below hears the popup come and go, as after the close button.
  std::vector<bool> over;
  // The hook is shared by all instances and the lambda refers to a local vector, so it has to be
  // emptied before the test returns.
  UISpecialEventCupCollectPopup::hooks().popupOverActivePage = [&over](bool opened) { over.push_back(opened); };
  UISpecialEventCupCollectPopup::stageDescription = stages[2];
  pages->PushPopup(kCollect);
  Seconds(0.5f);
  ASSERT_TRUE(Open());
  // A stage that gives no cup shows the other layout.
  EXPECT_FALSE(popup->shouldReceiveCup);
  EXPECT_TRUE(popup->rootWithoutCupGO->activeSelf());
  EXPECT_FALSE(popup->rootWithCupGO->activeSelf());
  // Nobody presses a button here: the popup has to notice the missing event by itself during the
  // next second of steps.
  events->UnsetActiveEvent();
  Seconds(1.0f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPage");
  popup->Signal_OnCollectRelease();
  EXPECT_FALSE(popup->redeemed) << "nothing to collect once the event is gone";
  // Exactly one opening and one closing report; a close reported twice would add a third entry.
  EXPECT_EQ(over, (std::vector<bool>{true, false}));
  UISpecialEventCupCollectPopup::hooks().popupOverActivePage = {};
}

// The information popup is one object for the whole run: an event it showed without the
// VIP offer must not take the offer's purchase button from a later event that sells a pass.
class CupInfoPopupShowTest : public CupCollectPopupTest {
 protected:
  static constexpr const char* kInfo = "SpecialEventCupInfoPopup";
  void SetUp() override {
    CupCollectPopupTest::SetUp();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventCupInfoPopup"), nullptr);
    made->SetName(kInfo);
    info = made->GetComponent<UISpecialEventCupInfoPopup>();
    ASSERT_NE(info, nullptr);
    pages->AddPopup(made->GetComponent<UIPopup>());
  }
  // Reaches the button as the parent of its label, so the label must stay a direct child of the
  // button in the template.
  engine::GameObject* PurchaseButton() const { return info->tfPurchaseVipPass->transform()->parent()->gameObject(); }
  UISpecialEventCupInfoPopup* info = nullptr;
};

TEST_F(CupInfoPopupShowTest, AnEventSellingAPassGetsThePurchaseButtonBackAfterOneThatDidNot) {
  pages->PushPopup(kInfo);
  Step();
  ASSERT_TRUE(pages->IsPopupInStack(kInfo));
  EXPECT_FALSE(info->goVipGo->activeSelf());
  EXPECT_FALSE(PurchaseButton()->activeSelf()) << "no pass to sell";
  info->Signal_OnCloseRelease();
  Seconds(1.0f);
  ASSERT_FALSE(pages->IsPopupInStack(kInfo));

  // Changes the event's description in place, so the second show meets the same popup object with
  // the state the first show left on it.
  events->GetEvent(kEvent)->vipId = "gold";
  pages->PushPopup(kInfo);
  Step();
  EXPECT_TRUE(info->goVipGo->activeSelf());
  EXPECT_TRUE(PurchaseButton()->activeSelf()) << "the offer can be bought";
}

}  // namespace cup_popups_test
