// The level-up popup from its packaged template, shown by the dynamic manager
// over a reward page of the shell's test scene.
#include "rewards/levelup/UILevelUpPopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/LayerRewardsBindings.h"
#include "config/ConfigurationManager.h"
#include "core/TaskExecutorScript.h"
#include "core/qrt/Json.h"
#include "engine/Resources.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/GrantApplier.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/levelup/LevelUpPrize.h"
#include "rewards/levelup/UIUnlockPanel.h"
#include "ui/UIRoot.h"
#include "testing/PackagedTexts.h"
#include "testing/ui/UIShellTestScene.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

namespace {

// The parsed object is dereferenced unchecked, so the text has to be a valid JSON object.
ConfigRow Row(const char* text) { return *QRT::JSON::Json::Deserialize(text).AsObject(); }

class RewardPopupsTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    // The popup tells the active reward page as the composition root binds it.
    freekick::app::UnwiredList waiting;
    freekick::app::BindLayerRewards(waiting);
    // Gives the dynamic manager the packaged templates, from which ShowPopup gets its popup.
    dynamic_->SetDatabase(std::make_shared<UIDynamic::UIFolderElementsDatabase>());
    // The options page stands in for the reward page.
    rewardPage_ = page("OptionsPage")->gameObject();
    rewards_ = rewardPage_->AddComponent<UIRewardPage>();
    engine::GameObject* rootObject = CreateObject("UIRoot", canvas_.go);
    // The root stays inactive until its reward page and wait panel are set, so whatever runs on
    // activation finds them in place. The UIData object below is handled the same way.
    rootObject->SetActive(false);
    root_ = rootObject->AddComponent<UIRoot>();
    root_->RewardPage = rewardPage_;
    waitPanel_ = CreateObject("WaitConnection", canvas_.go);
    waitPanel_->SetActive(false);
    root_->waitConnectionPanelGo = waitPanel_;
    rootObject->SetActive(true);
    engine::GameObject* dataObject = CreateObject("UIData");
    dataObject->SetActive(false);
    auto* data = dataObject->AddComponent<UIData>();
    for (const char* name : {"HardCurrencyIcon", "SoftCurrencyIcon"}) {
      engine::GameObject* icon = CreateObject(name, dataObject);
      icon->AddComponent<engine::ui::RectTransform>();
      icon->AddComponent<engine::ui::Image>();
    }
    data->hardCurrencyBaseIconGo = dataObject->transform()->Find("HardCurrencyIcon")->gameObject();
    data->softCurrencyBaseIconGo = dataObject->transform()->Find("SoftCurrencyIcon")->gameObject();
    dataObject->SetActive(true);
    player_ = CreateWith<PlayerData>("player");
    config_ = CreateWith<ConfigurationManager>("configuration");
    // The dictionary key is the level reached minus one, whatever the row's own "level" says.
    // Level 5 therefore pays 15 cash, level 6 pays 300 coins although its row also has 40 cash,
    // and level 7 pays nothing.
    config_->progressDictionary[4] = Row(R"({"level": 4, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "15"}})");
    config_->progressDictionary[5] = Row(R"({"level": 5, "coinsAward": {"_value": "300"}, "cashAward_new": {"_value": "40"}})");
    config_->progressDictionary[6] = Row(R"({"level": 6, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "0"}})");
    // Setup refuses to work unless the reward page is active, so the page is opened and given a
    // few frames before any popup is shown.
    UIManager::GoToPage("OptionsPage");
    StepFrames(3);
  }

  // The packaged English texts, as the client reads them.
  void LoadTexts() {
    ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
  }
  // With FREEKICK_SNAPSHOTS=DIR, a picture of the screen as the player sees it.
  void Snapshot(const char* name) {
    const char* dir = std::getenv("FREEKICK_SNAPSHOTS");
    if (dir == nullptr) return;
    EXPECT_TRUE(driver_->Snapshot(std::string(dir) + "/" + name + ".png")) << driver_->lastError();
  }

  UILevelUpPopup* ShowPopup(int32_t level) {
    // Setup is called directly after Show, and the half second lets the entry animation run before
    // a test presses anything. A failed Show is recorded and returned as null.
    auto* popup = dynamic_->Show<UILevelUpPopup>();
    EXPECT_NE(popup, nullptr);
    if (popup != nullptr) popup->Setup(level);
    StepSeconds(0.5);
    return popup;
  }
  // Runs the delayed exit to its end (bounded).
  void StepExit(UILevelUpPopup* popup) {
    // The bound of 240 steps makes an exit that never ends fail the caller's check on exiting
    // instead of hanging the run.
    for (int32_t i = 0; i < 240 && popup->exiting; ++i) Step();
  }

  engine::GameObject* rewardPage_ = nullptr;
  engine::GameObject* waitPanel_ = nullptr;
  UIRewardPage* rewards_ = nullptr;
  UIRoot* root_ = nullptr;
  PlayerData* player_ = nullptr;
  ConfigurationManager* config_ = nullptr;
};

TEST_F(RewardPopupsTest, TheRewardIsTheCoinsAwardElseTheCashAward) {
  LoadTexts();
  struct Case {
    int32_t level, amount;
    bool cash;
    const char* caption;
  };
  // One case for each branch of the prize: no coins so cash, coins ahead of cash, and neither. The
  // last still counts as cash, with amount 0 and the "Continue" caption.
  for (const Case& c : {Case{5, 15, true, "Collect"}, Case{6, 300, false, "Collect"},
                        Case{7, 0, true, "Continue"}}) {
    SCOPED_TRACE(c.level);
    UILevelUpPopup* popup = ShowPopup(c.level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RewardAmount(), c.amount);
    EXPECT_EQ(popup->IsHardCurrency(), c.cash);
    EXPECT_EQ(popup->tfLevel->text(), std::to_string(c.level));
    EXPECT_EQ(popup->tfCongrats->text(), "Congratulations!");
    if (c.level == 6) Snapshot("UILevelUpPopup");
    EXPECT_EQ(popup->tfRewardAmount->gameObject()->activeSelf(), c.amount > 0);
    EXPECT_EQ(popup->tfRewardLabel->gameObject()->activeSelf(), c.amount > 0);
    EXPECT_EQ(popup->collectBtn->transform()->Find("tfValue")->gameObject()->GetComponent<engine::ui::Text>()->text(),
              c.caption);
    // Only the prize's own icon is checked, because a popup reused from the previous case may
    // still hold the other one.
    EXPECT_EQ(c.cash ? popup->IconBaseCash() != nullptr : popup->IconBaseGold() != nullptr, true);
    // Balances are read right before the press and compared as differences, since earlier cases
    // have already credited the same player.
    const uint64_t cash = player_->userData.hardCurrency;
    const uint64_t coins = player_->userData.softCurrency;
    popup->Signal_OnCollectRelease();
    // No frame is stepped in between: the credit has to be complete when the signal returns. The
    // currency that was not won must stay unchanged.
    EXPECT_EQ(player_->userData.hardCurrency, cash + (c.cash ? c.amount : 0));
    EXPECT_EQ(player_->userData.softCurrency, coins + (c.cash ? 0 : c.amount));
    StepExit(popup);
    EXPECT_FALSE(popup->exiting);
  }
}

TEST_F(RewardPopupsTest, PaysOnceByCollectBackKeyOrForcedRemoval) {
  enum class Way { Collect, Back, Forced };
  // A level of its own for each way: a level's prize is paid once, whatever shows it.
  config_->progressDictionary[7] = Row(R"({"level": 8, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "15"}})");
  // Keys 7 and 8 serve levels 8 and 9. Together with level 5 from the fixture, each of the three
  // ways has 15 cash to pay under a key not used before.
  config_->progressDictionary[8] = Row(R"({"level": 9, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "15"}})");
  const int32_t levels[] = {5, 8, 9};
  for (Way way : {Way::Collect, Way::Back, Way::Forced}) {
    SCOPED_TRACE(static_cast<int>(way));
    UILevelUpPopup* popup = ShowPopup(levels[static_cast<int>(way)]);
    const uint64_t cash = player_->userData.hardCurrency;
    switch (way) {
      case Way::Collect: popup->Signal_OnCollectRelease(); break;
      // Goes through the manager, as a real back key would, so the route from there to the popup
      // is tested as well.
      case Way::Back: dynamic_->ManageBackButton(); break;
      // Sent by name, which also proves that the message table lists the method.
      case Way::Forced: popup->gameObject()->SendMessage("OnForcedRemove"); break;
    }
    EXPECT_TRUE(popup->Collected());
    EXPECT_EQ(player_->userData.hardCurrency, cash + 15);
    // Whatever follows pays nothing more.
    popup->gameObject()->SendMessage("OnForcedRemove");
    // After a collect or back key the popup is exiting and this press is ignored. After a forced
    // removal it is not, so the press runs the whole collect path, and the collected flag alone
    // keeps it from paying again.
    popup->Signal_OnCollectRelease();
    dynamic_->ManageBackButton();
    dynamic_->ManageBackButton();
    EXPECT_EQ(player_->userData.hardCurrency, cash + 15);
    StepExit(popup);
    EXPECT_FALSE(popup->exiting);
  }
}

// The level's prize goes through the grant applier under the level's key: the
// popup shown again for a level it paid (a replayed sequence, the main page's
// check after a local match) pays nothing more.
TEST_F(RewardPopupsTest, ALevelsPrizeIsPaidOnceUnderItsKeyWhicheverScreenCollectsIt) {
  int32_t granted = 0;
  // Counts the grants announced for this key, so a second announcement would be noticed even if
  // the balance stayed right.
  GrantApplier::OnGranted().Subscribe([&granted](const Payout& payout, const GrantReport& report) {
    if (payout.kind == "levelup" && payout.key == "levelup:6") {
      ++granted;
      EXPECT_EQ(report.coins, 300);
    }
  });
  const uint64_t coins = player_->userData.softCurrency;
  UILevelUpPopup* popup = ShowPopup(6);
  popup->Signal_OnCollectRelease();
  EXPECT_EQ(player_->userData.softCurrency, coins + 300);
  EXPECT_TRUE(GrantApplier::Instance().WasApplied("levelup:6"));
  StepExit(popup);

  // Setup clears collected, so this second showing does call Pay again. Here it is the key
  // "levelup:6" that stops the credit, not the popup's flag.
  popup = ShowPopup(6);
  popup->Signal_OnCollectRelease();
  // A direct call plays the part of another screen that collects the same level, and the applier
  // has to report that it was already applied.
  EXPECT_EQ(LevelUpPrize::Pay(6, LevelUpPrize::Of(6)), GrantApplier::Outcome::AlreadyApplied);
  EXPECT_EQ(player_->userData.softCurrency, coins + 300);
  // The two refused payments must not have raised the event.
  EXPECT_EQ(granted, 1);
  StepExit(popup);
}

TEST_F(RewardPopupsTest, TheExitWaitsItsDelayThenTellsTheRewardPageHalfWay) {
  UILevelUpPopup* popup = ShowPopup(5);
  popup->Signal_OnCollectRelease();
  EXPECT_TRUE(popup->exiting);
  // The checks stand on both sides of the 0.65 second delay: at 0.6 the exit has not begun, at 0.7
  // the flag is cleared.
  StepSeconds(0.6);
  EXPECT_TRUE(popup->anim->GetBool("entering"));  // still within the 0.65 s delay
  EXPECT_FALSE(rewards_->levelUpCompleted);
  StepSeconds(0.1);
  EXPECT_FALSE(popup->anim->GetBool("entering"));
  StepExit(popup);
  EXPECT_TRUE(rewards_->levelUpCompleted);
  EXPECT_TRUE(popup->NotifiedReward());
  // The page's flag is cleared by hand, so a repeated notice within the next 30 frames would set
  // it again and be seen.
  rewards_->levelUpCompleted = false;
  StepFrames(30);
  EXPECT_FALSE(rewards_->levelUpCompleted);  // told once
}

TEST_F(RewardPopupsTest, LeavingForAnotherPageStillEndsTheExit) {
  UILevelUpPopup* popup = ShowPopup(5);
  popup->Signal_OnCollectRelease();
  // The page changes during the close delay, so the half-way notice finds no reward page and the
  // exit has to end through the resting state. Two seconds cover the delay and the animation.
  UIManager::GoToPage("ShopPage");
  StepSeconds(2.0);
  EXPECT_FALSE(popup->exiting);
  EXPECT_FALSE(rewards_->levelUpCompleted);  // the reward page is not told from elsewhere
  // True although no reward page was told, because EndExit sets it for any finished exit.
  EXPECT_TRUE(popup->NotifiedReward());
}

TEST_F(RewardPopupsTest, TheSequenceOpensItByNameAndSetsItUpByMessage) {
  UIDynamic::UIElement* element = dynamic_->ShowElement("UILevelUpPopup");
  ASSERT_NE(element, nullptr);
  // The argument is written as int32_t to match the parameter type of Setup, since a message
  // carries its value without a declared signature at the call.
  element->gameObject()->SendMessage("Setup", int32_t{5});
  auto* popup = dynamic_cast<UILevelUpPopup*>(element);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Level(), 5);
  EXPECT_EQ(popup->RewardAmount(), 15);
}

TEST_F(RewardPopupsTest, SetupOffTheRewardPageLeavesThePopupAlone) {
  auto* popup = dynamic_->Show<UILevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  // With the page hidden, Setup(6) must return before it stores anything. Level 6 would otherwise
  // leave 300 as the amount and 6 as the level.
  rewardPage_->SetActive(false);
  popup->Setup(6);
  EXPECT_EQ(popup->RewardAmount(), 0);
  EXPECT_EQ(popup->Level(), 0);
}

// The first showing leaves a cash icon behind and the second adds a coins icon. Each anchor then
// has one child, which is what makes the collect signal play both bursts.
TEST_F(RewardPopupsTest, ACashThenACoinsLevelUpCollectBothBursts) {
  UILevelUpPopup* popup = ShowPopup(5);
  popup->Signal_OnCollectRelease();
  StepExit(popup);
  popup = ShowPopup(6);
  ASSERT_NE(popup->IconBaseCash(), nullptr);
  ASSERT_NE(popup->IconBaseGold(), nullptr);
  EXPECT_FALSE(popup->IconBaseCash()->activeSelf());  // the coins icon shows now
  EXPECT_TRUE(popup->IconBaseGold()->activeSelf());
  // The inactive cash icon still counts as a child, and a count of 1 shows that showing the popup
  // again added no second copy.
  EXPECT_EQ(popup->iconHardCurrency->transform()->childCount(), 1);
  EXPECT_EQ(popup->iconSoftCurrency->transform()->childCount(), 1);
  popup->Signal_OnCollectRelease();
  EXPECT_NE(popup->CollectFx(), nullptr);
}

// ---------------------------------------------------------------- unlock panel

class UnlockPanelTest : public RewardPopupsTest {
 protected:
  void SetUp() override {
    RewardPopupsTest::SetUp();
    auto tmpl = UIDynamic::UIFolderElementsDatabase().Get("UIUnlockPanel");
    ASSERT_NE(tmpl, nullptr);
    // The panel is placed straight on the canvas instead of being shown by the dynamic manager, so
    // the tests call OnShow themselves.
    engine::GameObject* go = engine::Instantiate(tmpl, canvas_.go);
    ASSERT_NE(go, nullptr);
    panel_ = go->GetComponent<UIUnlockPanel>();
    ASSERT_NE(panel_, nullptr);
  }
  bool ContinueShown() const { return panel_->continueBtn->gameObject()->activeSelf(); }
  UIUnlockPanel* panel_ = nullptr;
};

TEST_F(UnlockPanelTest, MakesItsCellsAndEffectOnce) {
  LoadTexts();
  // Checked before the first OnShow: the cells and the effect have to exist as soon as the panel
  // is instantiated.
  EXPECT_NE(panel_->Item1Root->transform()->Find("item1"), nullptr);
  EXPECT_NE(panel_->Item2Root->transform()->Find("item2"), nullptr);
  EXPECT_NE(panel_->CollectFx(), nullptr);
  panel_->OnShow();
  EXPECT_EQ(panel_->tfTitle->text(), "Unlocked!");
  EXPECT_EQ(panel_->tfContinue->text(), "Continue");
  StepSeconds(1.5);
  Snapshot("UIUnlockPanel");
}

TEST_F(UnlockPanelTest, ContinueComesBackOnePointFourSecondsAfterTheWaitPanelGoes) {
  struct Case {
    double waitPanelFor;  // seconds the connection panel stays up; 0: never up
  };
  // The second case reuses the panel, whose button is visible after the first, so it also checks
  // that OnShow hides the button again.
  for (const Case& c : {Case{0.0}, Case{2.0}}) {
    SCOPED_TRACE(c.waitPanelFor);
    waitPanel_->SetActive(c.waitPanelFor > 0.0);
    panel_->OnShow();
    Step();
    EXPECT_FALSE(ContinueShown());
    if (c.waitPanelFor > 0.0) {
      StepSeconds(c.waitPanelFor);
      // Two seconds are longer than the 1.4 second wait, so a hidden button here proves that the
      // countdown does not run while the connection panel is up.
      EXPECT_FALSE(ContinueShown());
      waitPanel_->SetActive(false);
    }
    // 1.3 seconds stay below the limit and 1.45 pass it, which brackets the 1.4 second wait.
    StepSeconds(1.3);
    EXPECT_FALSE(ContinueShown());
    StepSeconds(0.15);
    EXPECT_TRUE(ContinueShown());
  }
}

TEST_F(UnlockPanelTest, ContinueOrCloseEndsAtTheStartStateAndTellsThePage) {
  panel_->OnShow();
  StepSeconds(1.5);
  panel_->Signal_OnContinueRelease();
  EXPECT_TRUE(panel_->Exiting());
  EXPECT_FALSE(ContinueShown());
  panel_->Signal_OnCloseRelease();  // ignored while exiting
  // Continue waits half a second before leaving. An accepted close would have cleared "entering"
  // at once, so the flag still being set at 0.45 shows that the second signal was ignored.
  StepSeconds(0.45);
  EXPECT_TRUE(panel_->anim->GetBool("entering"));
  EXPECT_FALSE(rewards_->levelUpCompleted);
  StepSeconds(0.8);
  EXPECT_FALSE(panel_->anim->GetBool("entering"));
  EXPECT_TRUE(rewards_->levelUpCompleted);

  // The back key closes at once without the share button, and continues with it.
  panel_->OnShow();
  StepSeconds(0.5);
  panel_->OnBackButtonAction();
  EXPECT_TRUE(panel_->Exiting());
  EXPECT_FALSE(panel_->anim->GetBool("entering"));
  panel_->OnShow();
  // The visible share button is the one difference from the run before, and it turns the back key
  // from an immediate close into a delayed continue.
  panel_->shareOnFacebookBtn->gameObject()->SetActive(true);
  StepSeconds(0.5);
  panel_->OnBackButtonAction();
  EXPECT_TRUE(panel_->Exiting());
  EXPECT_TRUE(panel_->anim->GetBool("entering"));  // the continue's half-second delay
}

}  // namespace
