// The generic prize popup and the prize acquired panel from their packaged
// templates, shown by the dynamic manager of the shell's test scene.
#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "persistence/GrantApplier.h"
#include "rewards/panels/UIPrizeAcquiredPanel.h"
#include "economy/UIShopPopup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "testing/ui/UIShellTestScene.h"

namespace prize_popups_test {

using Kind = UIGenericPrizePopup::ItemKind;
using Prize = UIPrizeAcquiredPanel::PrizeEnum;

// The popups take their input through static calls made before they are shown, so state can
// outlive a test. Each test therefore starts with 1000 soft and 50 hard currency on the main page,
// and TearDown clears what was fed.
class PrizePopupsTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    dynamic_->SetDatabase(std::make_shared<UIDynamic::UIFolderElementsDatabase>());
    player_ = CreateWith<PlayerData>("player");
    player_->userData.softCurrency = 1000;
    player_->userData.hardCurrency = 50;
    UIManager::GoToPage("MainPage");
    StepFrames(3);
  }
  void TearDown() override {
    // Some tests feed callbacks that capture their own locals by reference. Feeding null ones here
    // drops them before another test can run them on variables that are gone.
    UIGenericPrizePopup::FeedData(0, "", "", "", nullptr, nullptr, 0);
    UIOpenBagPage::ResetModes();
    UIShellTest::TearDown();
  }

  // Feeds first and shows second, because the popup reads what was fed. No end callback is given,
  // and a quantity of 0 gives an empty text instead of "x0". The half second lets the entry run
  // before a test presses anything.
  UIGenericPrizePopup* ShowGeneric(int32_t id, int32_t quantity, std::function<void(float, int32_t)> onCollect) {
    UIGenericPrizePopup::FeedData(id, "Title", "Desc", quantity > 0 ? "x" + std::to_string(quantity) : "", nullptr,
                                  std::move(onCollect), quantity);
    auto* popup = dynamic_->Show<UIGenericPrizePopup>();
    EXPECT_NE(popup, nullptr);
    StepSeconds(0.5);
    return popup;
  }
  UIPrizeAcquiredPanel* ShowAcquired(const std::string& prizeId, int32_t amount) {
    UIPrizeAcquiredPanel::Setup("Stage prize", "Well done", prizeId, amount, false);
    auto* panel = dynamic_->Show<UIPrizeAcquiredPanel>();
    EXPECT_NE(panel, nullptr);
    StepSeconds(0.5);
    return panel;
  }
  // Reads the object's own flag and not its parents', so a hidden parent does not make a part
  // count as hidden.
  static bool Shown(engine::GameObject* go) { return go != nullptr && go->activeSelf(); }

  PlayerData* player_ = nullptr;
};

TEST_F(PrizePopupsTest, TheProductIdDecidesTheViewFirstMatchWinning) {
  struct Case {
    int32_t id;
    Kind kind;
  };
  // The ids sit next to each other on purpose: 3001 and 3150 are bags while 3050 between them is
  // nothing, and 8000 is coins while 8001 is cash. A moved range border shows up here.
  for (const Case& c : {Case{6003, Kind::ballCards}, Case{9501, Kind::statCards}, Case{12, Kind::customizationItem},
                        Case{30001, Kind::ballCustomization}, Case{35002, Kind::emote}, Case{3001, Kind::bag},
                        Case{3150, Kind::bag}, Case{3050, Kind::nothing}, Case{8000, Kind::coins}, Case{8001, Kind::cash},
                        Case{10004, Kind::passBadge}, Case{99991, Kind::premiumLuckyShot}, Case{99990, Kind::nothing},
                        Case{25001, Kind::nothing}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(UIGenericPrizePopup::KindOf(c.id), c.kind);
  }
  // The burst is not the quantity itself: 3 pieces still give 5, and 100 give 10.
  EXPECT_EQ(UIGenericPrizePopup::BurstSize(3), 5);
  EXPECT_EQ(UIGenericPrizePopup::BurstSize(100), 10);
  // Coins hold the popup for 2 seconds after collecting, cards for a tenth of a second. The tests
  // below rely on both waits.
  EXPECT_FLOAT_EQ(UIGenericPrizePopup::CollectWait(8000), 2.0f);
  EXPECT_FLOAT_EQ(UIGenericPrizePopup::CollectWait(6003), 0.1f);
}

TEST_F(PrizePopupsTest, ADailySpinOrAStickerShowsOnlyTheTexts) {
  for (int32_t id : {99990, 25001}) {
    SCOPED_TRACE(id);
    UIGenericPrizePopup* popup = ShowGeneric(id, 1, [](float, int32_t) {});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tfTitle->text(), "Title");
    EXPECT_EQ(popup->tfQuantity->text(), "x1");
    for (engine::GameObject* view : {popup->itemGO.get(), popup->skillGO.get(), popup->ballGO.get(),
                                     popup->ballCustomizationItemGO.get(), popup->emoteItemGO.get(), popup->raysGO.get()})
      EXPECT_FALSE(Shown(view)) << view->name();
    EXPECT_FALSE(Shown(popup->singleImg->gameObject()));
    // Hidden and given two frames, so that the next id is fed to a popup shown anew.
    dynamic_->Hide<UIGenericPrizePopup>(false);
    StepFrames(2);
  }
  // The counter-check: coins do switch on the image and the rays, so the hidden parts above are
  // not just parts that stay off for every id.
  UIGenericPrizePopup* coins = ShowGeneric(8000, 3, [](float, int32_t) {});
  EXPECT_TRUE(Shown(coins->singleImg->gameObject()));
  EXPECT_TRUE(Shown(coins->raysGO.get()));
}

TEST_F(PrizePopupsTest, CollectHandsTheWaitToTheOpenerWhichHidesIt) {
  // Starts at -1, a value the popup has no reason to hand over, so a callback that did not run
  // fails the check on the wait.
  float wait = -1;
  int32_t collected = 0;
  UIGenericPrizePopup* popup = ShowGeneric(8000, 3, [&](float w, int32_t id) {
    wait = w;
    collected = id;
  });
  popup->OnCollectRelease();
  popup->OnCollectRelease();  // the button is no longer interactable
  EXPECT_FLOAT_EQ(wait, 2.0f);
  EXPECT_EQ(collected, 8000);
  EXPECT_FALSE(popup->collectBt->interactable());
  // Longer than the 2 seconds handed over, so a popup that closed itself after its wait would be
  // gone by now.
  StepSeconds(3.0);
  EXPECT_TRUE(popup->IsShown());  // the opener decides when it goes
}

TEST_F(PrizePopupsTest, WithoutACollectCallbackThePopupClosesAfterItsWait) {
  bool ended = false;
  // The end callback is set and the collect callback is null, which leaves the closing to the
  // popup itself.
  UIGenericPrizePopup::FeedData(6003, "Cards", "", "x2", [&] { ended = true; }, nullptr, 2);
  auto* popup = dynamic_->Show<UIGenericPrizePopup>();
  ASSERT_NE(popup, nullptr);
  StepSeconds(0.5);
  dynamic_->ManageBackButton();  // the back key collects
  // Covers the tenth of a second that cards wait, and the exit after it.
  StepSeconds(2.0);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(ended);
}

TEST_F(PrizePopupsTest, PrizeIdTextsAreComparedExactly) {
  struct Case {
    const char* id;
    Prize prize;
  };
  // A text without a match falls back to coins: the empty one, "bag_legendary", and "Gold", which
  // differs from "gold" by its capital. Note that "gold" means bucks and "cash" means coins.
  for (const Case& c : {Case{"", Prize::Coins}, Case{"cash", Prize::Coins}, Case{"gold", Prize::Bucks},
                        Case{"Gold", Prize::Coins}, Case{"bag_common", Prize::Bag_Common},
                        Case{"bag_premium", Prize::Bag_Premium}, Case{"bag_vip", Prize::Bag_Vip},
                        Case{"bag_legendary", Prize::Coins}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(UIPrizeAcquiredPanel::PrizeEnumFromString(c.id), c.prize);
  }
}

TEST_F(PrizePopupsTest, ACurrencyPrizeIsPaidOnceWhicheverWayComesFirst) {
  enum class Way { Continue, Back, Forced };
  for (Way way : {Way::Continue, Way::Back, Way::Forced}) {
    SCOPED_TRACE(static_cast<int>(way));
    UIPrizeAcquiredPanel* panel = ShowAcquired("gold", 25);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->btContinue->gameObject()));
    EXPECT_FALSE(Shown(panel->btOpenNow->gameObject()));
    EXPECT_EQ(panel->tfPurchase->text(), "25 menu_cash");
    // Read again on each pass because the wallet keeps what the earlier passes paid: 50 becomes
    // 75, then 100, then 125.
    const uint64_t cash = player_->userData.hardCurrency;
    switch (way) {
      case Way::Continue: panel->Signal_OnContinueRelease(); break;
      case Way::Back: dynamic_->ManageBackButton(); break;
      // Sent by name, the way the shell reaches a panel, so this also covers the entry in the
      // message table; the direct call further down does not.
      case Way::Forced: panel->gameObject()->SendMessage("OnForcedRemove"); break;
    }
    EXPECT_EQ(player_->userData.hardCurrency, cash + 25);
    // During the wait before the exit nothing pays again.
    dynamic_->ManageBackButton();
    panel->Signal_OnContinueRelease();
    UIPrizeAcquiredPanel::OnForcedRemove();
    EXPECT_EQ(player_->userData.hardCurrency, cash + 25);
    // The flag is what marks a prize as still to be paid; once it is down, the repeated calls
    // above find nothing to do.
    EXPECT_FALSE(UIPrizeAcquiredPanel::updateWallet);
    dynamic_->Hide<UIPrizeAcquiredPanel>(false);
    StepSeconds(2.0);
  }
}

// A career stage's prize carries the stage's key: the panel and the map's
// credit without a panel (a forced end of the sequence) pay it once between
// them; what the career owed for it is settled either way.
TEST_F(PrizePopupsTest, AStagePrizeIsPaidOnceUnderItsStagesKeyShownOrNot) {
  // Puts 400 coins on the career's account of what is owed, which the payment must bring back to
  // 0.
  player_->OnCareerServerRewardReceived(false, 400);
  const uint64_t coins = player_->userData.softCurrency;
  UIPrizeAcquiredPanel::Setup("Stage prize", "Well done", "cash", 400, true);
  // Set after Setup, since Setup empties the key; the other way round the prize would be paid
  // without one.
  UIPrizeAcquiredPanel::grantKey = "career_stage:7";
  auto* panel = dynamic_->Show<UIPrizeAcquiredPanel>();
  ASSERT_NE(panel, nullptr);
  StepSeconds(0.5);
  panel->Signal_OnContinueRelease();
  EXPECT_EQ(player_->userData.softCurrency, coins + 400);
  EXPECT_EQ(player_->coinsRewardStillToBeCollected, 0);
  EXPECT_TRUE(GrantApplier::Instance().WasApplied("career_stage:7"));
  StepSeconds(2.0);

  player_->OnCareerServerRewardReceived(false, 400);
  UIPrizeAcquiredPanel::Setup("Stage prize", "Well done", "cash", 400, true);
  EXPECT_TRUE(UIPrizeAcquiredPanel::grantKey.empty()) << "a new showing names its own prize";
  UIPrizeAcquiredPanel::grantKey = "career_stage:7";
  // No panel is shown this time. The key was applied above, so the wallet stays at 400 over its
  // start, yet the debt is settled and the flag goes down.
  UIPrizeAcquiredPanel::OnForcedRemove();
  EXPECT_EQ(player_->userData.softCurrency, coins + 400);
  EXPECT_EQ(player_->coinsRewardStillToBeCollected, 0) << "a prize paid before is owed no more";
  EXPECT_FALSE(UIPrizeAcquiredPanel::updateWallet);
}

TEST_F(PrizePopupsTest, ABagPrizeOffersToOpenItAndIsNotPaidByThePanel) {
  UIPrizeAcquiredPanel* panel = ShowAcquired("bag_vip", 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->btContinue->gameObject()));
  EXPECT_TRUE(Shown(panel->btContinueSmall->gameObject()));
  EXPECT_TRUE(Shown(panel->btOpenNow->gameObject()));
  EXPECT_EQ(panel->tfPurchase->text(), "X 1");
  const uint64_t coins = player_->userData.softCurrency;
  UIPrizeAcquiredPanel::OnForcedRemove();
  // The flag stays up and the coins stay put: a forced end does not make this panel pay a bag.
  EXPECT_TRUE(UIPrizeAcquiredPanel::updateWallet);
  EXPECT_EQ(player_->userData.softCurrency, coins);
  panel->Signal_OnOpenNowRelease();
  // The vip bag selects category 2, and opening is handed to the bag page in its career mode
  // without setup data of its own.
  EXPECT_EQ(UIShopPopup::SelectedBagCategory, 2);
  EXPECT_TRUE(UIOpenBagPage::isInCareer);
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value());
  StepSeconds(1.0);
  EXPECT_FALSE(panel->IsShown());
}

}  // namespace prize_popups_test
