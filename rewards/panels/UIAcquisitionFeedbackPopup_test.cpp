/*
 * Drives the popup through its public calls on an object with no scene parts beyond those a test
 * adds, and checks the burst size, the payment, the wait before the exit ends, the bag hand-over
 * and the colours. A closing test calls Setup, then OnShow, steps a little time, sends a close and
 * steps on past the wait. The results are read from the player's balances, the grant applier's
 * reports, callbacks and the bag page's setup data. Hooks and bag page modes are static and
 * outlive a test, so the tests that set them put them back at their end.
 */
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/UICoinsFeedback.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIData.h"
#include "testing/EngineFixture.h"

namespace {

// The count is the number after the last underscore, plus two for coins, held to kMaxBurst. A
// number that is missing or cannot be read counts as 1.
TEST(UIAcquisitionFeedbackBurstTest, TheIconsNameSizesTheBurstWithinBounds) {
  struct Case {
    const char* sprite;
    bool cash;
    int32_t icons;
  };
  // icon_coins_4 gives 4 + 2 = 6 and icon_cash_02 gives 2, so a leading zero does no harm.
  // icon_coins_100 would give 102 and is cut to 10. A number too large for 32 bits is treated like
  // a missing one: 1 + 2 = 3 coins, not the cap.
  const std::vector<Case> cases = {
      {"icon_coins_4", false, 6},  {"icon_coins_3", false, 5},  {"icon_cash_02", true, 2},
      {"icon_coins_100", false, 10}, {"icon_cash_99", true, 10}, {"icon_coins", false, 3},
      {"icon_cash_big", true, 1},  {"icon_coins_99999999999", false, 3}, {"", true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIAcquisitionFeedbackPopup::BurstSize(c.sprite, c.cash), c.icons) << c.sprite;
}

// The popup has no texts, images or animator unless a test assigns them, so these tests also hold
// it to working without its optional parts. With no animator the exit ends as soon as the wait has
// passed, which keeps the timings below exact.
class AcquisitionPaysOnceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    popup = CreateWith<UIAcquisitionFeedbackPopup>("AcquisitionFeedback");
  }
  PlayerData* player = nullptr;
  UIAcquisitionFeedbackPopup* popup = nullptr;
};

TEST_F(AcquisitionPaysOnceTest, AnAmountDueIsPaidOnceWhicheverWayThePopupGoes) {
  // The popup hands its amount to the grant applier: one pay-out a showing.
  std::vector<GrantReport> paid;
  // Only pay-outs of the popup's default grantKind are counted, so a grant of another kind cannot
  // disturb the totals.
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport& report) {
    if (payout.kind == "acquisition") paid.push_back(report);
  });
  using Close = std::function<void(UIAcquisitionFeedbackPopup&)>;
  // Each order closes the popup twice in a different way. The first close must pay and the second
  // must find nothing left to pay.
  const std::vector<std::pair<const char*, std::vector<Close>>> orders = {
      {"continue, then back", {[](auto& p) { p.Signal_OnContinueRelease(); }, [](auto& p) { p.OnBackButtonAction(); }}},
      {"back, then a forced removal", {[](auto& p) { p.OnBackButtonAction(); }, [](auto& p) { p.OnForcedRemove(); }}},
      {"a forced removal, then continue", {[](auto& p) { p.OnForcedRemove(); }, [](auto& p) { p.Signal_OnContinueRelease(); }}},
  };
  for (const auto& [name, closes] : orders) {
    for (bool cash : {false, true}) {
      SCOPED_TRACE(std::string(name) + (cash ? " (cash)" : " (coins)"));
      // The balances are read anew for each round, because the same player keeps what earlier
      // rounds paid: after three coin rounds of 40 it holds 120 more than at the start.
      const uint64_t coins = player->userData.softCurrency;
      const uint64_t gold = player->userData.hardCurrency;
      popup->Setup("Prize", "", 40, cash, 2, true, false);
      popup->OnShow();
      for (const Close& close : closes) {
        Step(0.1f);  // one input a frame
        close(*popup);
      }
      EXPECT_EQ(player->userData.softCurrency - coins, cash ? 0u : 40u);
      EXPECT_EQ(player->userData.hardCurrency - gold, cash ? 40u : 0u);
      // This has to stop the test on failure, since back() on an empty vector is undefined.
      ASSERT_FALSE(paid.empty());
      EXPECT_EQ(paid.back().coins, cash ? 0 : 40);
      EXPECT_EQ(paid.back().cash, cash ? 40 : 0);
    }
  }
  // Three orders times two currencies make six showings, so six reports mean one pay-out for each
  // showing. A double payment would already raise the count above this.
  EXPECT_EQ(paid.size(), 6u);
  // Shown with nothing due, it pays nothing.
  const uint64_t coins = player->userData.softCurrency;
  // The sixth argument, updateWallet, is false here: the amount is only shown, and neither way of
  // closing may touch the balance or send a seventh report.
  popup->Setup("Prize", "", 40, false, 2, false, false);
  popup->OnShow();
  Step(0.1f);
  popup->Signal_OnContinueRelease();
  popup->OnForcedRemove();
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_EQ(paid.size(), 6u);
}

// The title passed to Setup chooses the wait: 1.3 s for the free coins title, 1.4 s for another
// one.
TEST_F(AcquisitionPaysOnceTest, TheExitWaitsItsDelayThenRunsTheCallbackOnce) {
  struct Case {
    const char* title;
    float delay;
  };
  // Without texts loaded the free-coins title reads as its key.
  for (const Case& c : {Case{"Prize", 1.4f}, Case{"freecoins_reward_title", 1.3f}}) {
    SCOPED_TRACE(c.title);
    int32_t calls = 0;
    popup->Setup(c.title, "", 40, false, 2, true, false);
    popup->OnShow();
    popup->extracallback = [&calls] { ++calls; };
    Step(0.1f);
    popup->Signal_OnContinueRelease();
    EXPECT_TRUE(popup->exiting);
    // The check brackets the end of the wait. For 1.4 s it looks at 1.35 s, when the callback must
    // not have run, and then at 1.45 s, when it must have run once and the exit must be over.
    StepSeconds(c.delay - 0.05f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->exiting);
  }
}

// A coin amount's icon fades to the collected colour on collect whatever its
// picture; only the burst needs a currency icon's name to size it.
TEST_F(AcquisitionPaysOnceTest, TheCollectFadesTheShownIconEvenWithoutACurrencyPicture) {
  // The feedback object has to exist before the collect, as it is the one asked afterwards whether
  // a fade is running.
  UICoinsFeedback* coins = CreateWith<UICoinsFeedback>("coins");
  popup->iconProduct = CreateWith<engine::ui::Image>("Icon");
  // Nothing is due in this showing, so the fade is seen to depend on the collect and not on a
  // payment.
  popup->Setup("Prize", "", 40, false, 2, false, false);
  popup->OnShow();
  // Guards the premise of the test: with a picture on the icon, the fade would prove nothing about
  // the case without one.
  ASSERT_FALSE(popup->iconProduct->sprite()) << "no sprite database: no currency picture";
  Step(0.1f);
  popup->Signal_OnContinueRelease();
  EXPECT_TRUE(coins->IsFading());
}

// Shown again while its last collect still waits, the popup gives its new
// showing the whole wait: the earlier wait ends nothing of it.
TEST_F(AcquisitionPaysOnceTest, AShowingDuringTheLastCollectsWaitKeepsItsOwnWait) {
  // Records each show and close in order, so that a close coming from the abandoned first wait
  // would appear as an extra false.
  std::vector<bool> reported;
  UIAcquisitionFeedbackPopup::hooks().shownOrClosed = [&reported](bool shown) { reported.push_back(shown); };
  popup->Setup("Prize", "", 40, false, 2, true, false);
  popup->OnShow();
  Step(0.1f);
  popup->Signal_OnContinueRelease();
  // The first wait ends 1.4 s after its collect. The second showing starts at 0.5 s, and the 1.0 s
  // stepped after it leads to 1.5 s, just past that end.
  StepSeconds(0.5f);
  int32_t calls = 0;
  popup->Setup("Second prize", "", 60, true, 2, true, false);
  popup->OnShow();
  popup->extracallback = [&calls] { ++calls; };
  // Past the end of the first wait: the second showing is still up, unclosed.
  StepSeconds(1.0f);
  EXPECT_FALSE(popup->exiting);
  // Two shows and no close: showing the popup again does not report the first showing as closed.
  EXPECT_EQ(reported, (std::vector<bool>{true, true}));
  popup->Signal_OnContinueRelease();
  // Counted from the second collect, 1.3 s is still inside the wait and the next step reaches 1.5
  // s, which is past it.
  StepSeconds(1.3f);
  EXPECT_EQ(calls, 0) << "its own collect waits its 1.4 s";
  EXPECT_TRUE(popup->exiting);
  StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reported, (std::vector<bool>{true, true, false}));
  // The hook holds a reference to the local list, so it must be gone before the list is.
  UIAcquisitionFeedbackPopup::hooks().shownOrClosed = nullptr;
}

TEST_F(AcquisitionPaysOnceTest, AnAcquiredBagOpensAfterTheExitOrIsReportedToTheLuckyShot) {
  // Stands in for the bag configuration: two ids are known, and any other id gives no category,
  // which is how the fallback to common is reached.
  UIData::hooks().bagCategory = [](int32_t id) -> std::optional<BagData::BagCategory> {
    if (id == 3002) return BagData::BagCategory::vip;
    if (id == 3150) return BagData::BagCategory::timedVip;
    return std::nullopt;
  };
  struct Case {
    int32_t bag;
    bool luckyShot;
    std::optional<BagData::BagCategory> forced;
    std::optional<BagData::BagCategory> reported;
  };
  using C = BagData::BagCategory;
  // A vip bag forces its own opening flow, while a timed vip bag leaves no setup data at all. With
  // the lucky shot running, the vip bag is expected in both places, as setup data and in the
  // report. The unknown id 3099 opens as common.
  for (const Case& c : {Case{3002, false, C::vip, std::nullopt}, Case{3150, false, std::nullopt, std::nullopt},
                        Case{3002, true, C::vip, C::vip}, Case{3099, false, C::common, std::nullopt}}) {
    SCOPED_TRACE(c.bag);
    // Clears the setup data of the case before. Otherwise the timed bag, which expects none, would
    // find the vip flow left by the first case.
    UIOpenBagPage::ResetModes();
    std::optional<C> reported;
    UIAcquisitionFeedbackPopup::hooks().luckyShotChallengeOnGoing = [&c] { return c.luckyShot; };
    UIAcquisitionFeedbackPopup::hooks().luckyShotPrizesCollected = [&reported](bool isBag, C category) {
      if (isBag) reported = category;
    };
    popup->Setup("Bag", "", c.bag, true);
    popup->OnShow();
    Step(0.1f);
    popup->Signal_OnContinueRelease();
    // Just past the 1.4 s wait, because the bag is handed on only when the exit has ended.
    StepSeconds(1.5f);
    ASSERT_EQ(UIOpenBagPage::openBagSetupData.has_value(), c.forced.has_value());
    if (c.forced) { EXPECT_EQ(UIOpenBagPage::openBagSetupData->ForcedOpeningFlow, std::vector<C>{*c.forced}); }
    EXPECT_EQ(reported, c.reported);
  }
  // The lambdas refer to locals of the finished loop, so the hooks must not be called after it.
  UIAcquisitionFeedbackPopup::hooks() = {};
  UIData::hooks().bagCategory = nullptr;
  UIOpenBagPage::ResetModes();
}

// A caller's colours (the VIP prizes) paint this show only: the next show takes the popup's own look back.
TEST_F(AcquisitionPaysOnceTest, CustomColoursLastOneShowAndFollowTheCurrencyOrItemBackground) {
  auto image = [this](const char* name) {
    return engine::Ref<engine::ui::Image>(CreateObject(name)->AddComponent<engine::ui::Image>());
  };
  popup->bgSquaredImage = image("Squared");
  popup->bgTop = image("Top");
  popup->bgInner = image("Inner");
  popup->stroke = image("Stroke");
  popup->btContinue = image("Continue");
  popup->amountText = engine::Ref<engine::ui::Text>(CreateObject("Amount")->AddComponent<engine::ui::Text>());
  // Two separate sprites of equal size: the checks compare pointers, so they tell which sprite is
  // on the button and not what it looks like.
  const auto own = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  const auto vip = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // btContinueSprite is left unset, so the picture that must come back on the second show is the
  // one the button wears before the first.
  popup->btContinue->SetSprite(own);
  popup->squaredBgColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
  popup->itemSquaredBgColor = engine::Color(0.4f, 0.5f, 0.6f, 1);
  popup->innerBgColor = engine::Color(0.7f, 0.7f, 0.7f, 1);
  popup->strokeBgColor = engine::Color(0.2f, 0.2f, 0.2f, 1);
  popup->amountTextColor = engine::Color(0.9f, 0.9f, 0.1f, 1);
  const engine::Color bg(1, 0, 0, 1), inner(0, 1, 0, 1), line(0, 0, 1, 1), amount(1, 1, 0, 1);

  // With isGold true this is a currency amount, which takes squaredBgColor; the bag shown later
  // takes itemSquaredBgColor. The two colours differ so that a mix-up would fail.
  popup->Setup("Prize", "", 40, true, 1, false, false);
  popup->OnShow();
  EXPECT_EQ(popup->bgSquaredImage->color(), popup->squaredBgColor) << "a currency";
  popup->SetCustomColors(bg, inner, line, amount, vip);
  EXPECT_EQ(popup->bgSquaredImage->color(), bg);
  EXPECT_EQ(popup->bgTop->color(), inner);
  EXPECT_EQ(popup->bgInner->color(), inner);
  EXPECT_EQ(popup->stroke->color(), line);
  EXPECT_EQ(popup->amountText->color(), amount);
  EXPECT_EQ(popup->btContinue->sprite(), vip);
  popup->SetCustomColors(bg, inner, line, amount, nullptr);
  EXPECT_EQ(popup->btContinue->sprite(), vip) << "no sprite keeps the button's picture";

  // No custom colours are set for this show, so anything still in the caller's colours would be
  // left over from the one before.
  popup->Setup("Bag", "", 3000, true);
  popup->OnShow();
  EXPECT_EQ(popup->bgSquaredImage->color(), popup->itemSquaredBgColor) << "an item";
  EXPECT_EQ(popup->bgTop->color(), popup->innerBgColor);
  EXPECT_EQ(popup->bgInner->color(), popup->innerBgColor);
  EXPECT_EQ(popup->stroke->color(), popup->strokeBgColor);
  EXPECT_EQ(popup->amountText->color(), popup->amountTextColor);
  EXPECT_EQ(popup->btContinue->sprite(), own);
}

}  // namespace
