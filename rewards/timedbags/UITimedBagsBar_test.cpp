/*
 * Runs a bar made from its template against a TimedBagManager and a BoostsHandler, and checks what
 * the slot views show and which statics the opening of a bag leaves behind. The tests feed the
 * manager protocol entries through Initialize, then show the bar, ask it for the bag page or press
 * the bag button, with Step running frames where time matters. Entries number their slots from 1,
 * while the views and slotId count from 0.
 */
#include "rewards/timedbags/UITimedBagsBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/records/TimedBagData.h"
#include "economy/UIShopPopup.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "protocol/bags.pb.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/timedbags/UITimedBagButton.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"

namespace {

using protocol::user_timed_bag;

// The two timed bags differ in each value the tests compare: 3102 is common, three hours long and
// of tier 2, while 3101 is premium, one hour long and of tier 3. Only 3102 matches kThreeHours,
// which the boost test depends on.
constexpr const char* kBarSheets = R"({
  "bagsList": [{"id": 3000, "tag": "bag_common", "itemsType": "common"}],
  "timedBagsList": [
    {"id": 3102, "category": "common", "itemsNumber": 3, "time": 10800, "pricePerTime": 1, "timePerPrice": 600, "tierId": 2},
    {"id": 3101, "category": "premium", "itemsNumber": 5, "time": 3600, "pricePerTime": 2, "timePerPrice": 600, "tierId": 3}]
})";

// Builds one slot entry. `slot` counts from 1, so BarEntry(3, ...) ends up in Slot(2). With
// secondsRemaining at 0 the field stays unset instead of being sent as 0.
user_timed_bag BarEntry(int32_t slot, user_timed_bag::status_enum status, uint32_t id, uint32_t secondsRemaining = 0) {
  user_timed_bag bag;
  bag.set_slot(slot);
  bag.set_status(status);
  bag.set_id(id);
  bag.set_expiration_time(1'800'000'000);
  if (secondsRemaining > 0) bag.set_seconds_remaining(secondsRemaining);
  return bag;
}

class UITimedBagsBarTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // Config comes first: the entries name their bags by id, and the lengths, tiers and categories
    // the tests expect come from these sheets.
    Load(kBarSheets);
    manager->ParseBagsList();
    bags = CreateWith<TimedBagManager>("timed bags");
    boosts = CreateWith<BoostsHandler>("boosts");
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/rewards/UITimedBagsBar"));
    ASSERT_NE(go, nullptr);
    bar = go->GetComponent<UITimedBagsBar>();
    ASSERT_NE(bar, nullptr);
    // Slot() indexes the list unchecked, so a template with another number of views has to stop
    // the test here.
    ASSERT_EQ(bar->timedBagItems.size(), 4u);
  }
  void TearDown() override {
    // The manager's hooks are static and would carry their bindings into the next test.
    TimedBagManager::hooks() = {};
    SheetsFixture::TearDown();
  }
  UITimedBagItem& Slot(int32_t i) { return *bar->timedBagItems[i]; }
  // A null reference counts as not shown, so EXPECT_FALSE also passes for an object that is
  // missing. Only the object's own switch is read; an inactive parent makes no difference.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : std::string("<none>"); }

  TimedBagManager* bags = nullptr;
  BoostsHandler* boosts = nullptr;
  UITimedBagsBar* bar = nullptr;
};

// All four states share one bar because the look of the locked slot depends on another bag
// unlocking beside it.
TEST_F(UITimedBagsBarTest, EachSlotShowsItsStateAndTheUnlockingOneCountsDown) {
  bags->Initialize({BarEntry(1, user_timed_bag::Empty, 0), BarEntry(2, user_timed_bag::Collected, 3102),
                    BarEntry(3, user_timed_bag::Waiting, 3101, 1800), BarEntry(4, user_timed_bag::Ready, 3102)},
                   false);
  bar->OnShow();

  // Empty: the placeholder and its text only.
  EXPECT_TRUE(Shown(Slot(0).placeholder));
  EXPECT_FALSE(Shown(Slot(0).state));
  EXPECT_EQ(Slot(0).placeholder->transform()->Find("bg/tfTitle")->gameObject()->GetComponent<engine::ui::Text>()->text(),
            "timed_bags_free_slot");

  // Locked beside an unlocking bag: the locked line and the tier, no unlock button.
  EXPECT_TRUE(Shown(Slot(1).state));
  EXPECT_FALSE(Shown(Slot(1).btUnlock));
  EXPECT_TRUE(Shown(Slot(1).tfLocked));
  EXPECT_EQ(TextOf(Slot(1).tfLocked), "timed_bag_locked");
  EXPECT_EQ(TextOf(Slot(1).tfInfo), "timed_bags_find_in_tier 2");
  EXPECT_FALSE(Shown(Slot(1).TapToUnlockBalloon));

  // Unlocking: the countdown, the current price and the pay button.
  EXPECT_EQ(bar->openingSlot.get(), &Slot(2));
  EXPECT_TRUE(Shown(Slot(2).btPayToOpen));
  EXPECT_FALSE(Shown(Slot(2).btInfo));
  EXPECT_TRUE(Shown(Slot(2).bgTimer));
  // Timer and price are compared with the manager's current values, not with the 1800 seconds fed
  // in, so a countdown that has moved on does not fail the test.
  EXPECT_EQ(TextOf(Slot(2).tfTimer), UIRoot::SecondsToTimeString(bags->CurrentBagTimer));
  EXPECT_EQ(TextOf(Slot(2).tfPayToOpenButtonCostValue), std::to_string(bags->CurrentOpeningPrice()));

  // Ready: the open button and the ready title.
  EXPECT_TRUE(Shown(Slot(3).btOpen));
  EXPECT_TRUE(Shown(Slot(3).readyFeedback));
  EXPECT_FALSE(Shown(Slot(3).btPayToOpen));
  EXPECT_EQ(TextOf(Slot(3).tfTitle), "timed_bag_ready");
  EXPECT_TRUE(bar->ShowsBagToTap());
}

// The counterpart of the locked slot in the test before: the same Collected status, but with no
// Waiting bag, brings the unlock button and the balloon instead of the locked line, and the tier
// goes to the footer. The title is the full length of bag 3101, 3600 seconds.
TEST_F(UITimedBagsBarTest, ALockedBagWithNothingUnlockingOffersTheUnlockAndTheHint) {
  bags->Initialize({BarEntry(1, user_timed_bag::Collected, 3101)}, false);
  bar->OnShow();
  EXPECT_TRUE(Shown(Slot(0).btUnlock));
  EXPECT_TRUE(Shown(Slot(0).TapToUnlockBalloon));
  EXPECT_FALSE(Shown(Slot(0).tfLocked));
  EXPECT_EQ(TextOf(Slot(0).tfFooter), "timed_bags_find_in_tier 3");
  EXPECT_EQ(TextOf(Slot(0).tfTitle), UIRoot::SecondsToTimeString(3600));
  EXPECT_EQ(bar->openingSlot.get(), nullptr);
}

TEST_F(UITimedBagsBarTest, TheCountdownFollowsEachFrameAndReadsDashesWithoutOne) {
  bags->Initialize({BarEntry(1, user_timed_bag::Waiting, 3101, 1800)}, false);
  bar->OnShow();
  // Changes the manager behind the bar's back: the text can follow only through the bar's Update,
  // as OnShow is not called again.
  bags->CurrentBagTimer = 1200;
  Step(0.02f);
  // The timer is read again after the step, in which the manager may have counted on.
  EXPECT_EQ(TextOf(Slot(0).tfTimer), UIRoot::SecondsToTimeString(bags->CurrentBagTimer));
  // Stopping the timer and making it negative stands for having no countdown; the slot still shows
  // its bag and must read as dashes.
  bags->TimerStarted = false;
  bags->CurrentBagTimer = -1;
  Step(0.02f);
  EXPECT_EQ(TextOf(Slot(0).tfTimer), "--:--:--");
}

TEST_F(UITimedBagsBarTest, TheAccelerationBoostShowsTheThreeHourVariantOnlyForThreeHourBags) {
  // The bar refills its slots when a boost ends, not when one starts, so the boost has to be there
  // before OnShow.
  boosts->AddBoost(BoostsHandler::Boosts::BagAcceleration, 100);
  bags->Initialize({BarEntry(1, user_timed_bag::Collected, 3102), BarEntry(2, user_timed_bag::Collected, 3101)}, false);
  bar->OnShow();
  EXPECT_TRUE(Shown(Slot(0).reducedTiming3h));
  EXPECT_FALSE(Shown(Slot(0).reducedTiming));
  EXPECT_EQ(TextOf(Slot(0).tfFullTime3h), UIRoot::SecondsToTimeString(10800));
  // Half of 10800 is 5400, shown in the texts of the three-hour variant; the 3600 of the other bag
  // halves to 1800 in the ordinary ones.
  EXPECT_EQ(TextOf(Slot(0).tfHalvedTime3h), UIRoot::SecondsToTimeString(5400));
  EXPECT_TRUE(Shown(Slot(1).reducedTiming));
  EXPECT_FALSE(Shown(Slot(1).reducedTiming3h));
  EXPECT_EQ(TextOf(Slot(1).tfHalvedTime), UIRoot::SecondsToTimeString(1800));
}

TEST_F(UITimedBagsBarTest, TheBagPageCanBeOpenedAgainOnceItWasLeft) {
  bags->Initialize({BarEntry(1, user_timed_bag::Ready, 3101)}, false);
  const TimedBag& bag = *bags->BagsSlots[0];
  EXPECT_TRUE(bar->GoToOpenBagPage(bag));
  EXPECT_TRUE(UIOpenBagPage::FromTimedBags);
  // Bag 3101 is "premium" in the sheet, so this also tells the bag's own category from the
  // timedCommon fallback.
  EXPECT_EQ(UIShopPopup::SelectedBagCategory, static_cast<int32_t>(BagData::BagCategory::timedPremium));
  // Refused because the flag set by the first call still stands.
  EXPECT_FALSE(bar->GoToOpenBagPage(bag));
  UITimedBagsBar::goingToOpenTimedBag = false;  // as the bag page does when it hides
  EXPECT_TRUE(bar->GoToOpenBagPage(bag));
}

// The main page's bag button opens the bag that is ready, from its own slot,
// whatever bag unlocks before it; with none ready it points at the unlocking one.
TEST_F(UITimedBagsBarTest, TheBagButtonPicksTheReadyBagOverTheUnlockingOne) {
  auto* button = CreateWith<UITimedBagButton>("bag button");
  // The unlocking bag has the lower slot, so a button that took the first bag in slot order would
  // fail here.
  bags->Initialize({BarEntry(1, user_timed_bag::Waiting, 3102, 600), BarEntry(3, user_timed_bag::Ready, 3101)}, false);
  Step();
  button->Signal_OnTimedBagsRelease();
  ASSERT_NE(bags->currentSelectedBag, nullptr);
  EXPECT_EQ(bags->currentSelectedBag->slotId, 2);
  EXPECT_EQ(bags->currentSelectedBag->state, TimedBag::TimedBagState::Ready);

  bags->Initialize({BarEntry(2, user_timed_bag::Waiting, 3102, 600)}, false);
  // Drops the selection made by the first press, so the checks below cannot pass on a leftover.
  bags->currentSelectedBag.reset();
  Step();
  button->Signal_OnTimedBagsRelease();
  ASSERT_NE(bags->currentSelectedBag, nullptr);
  EXPECT_EQ(bags->currentSelectedBag, bags->getCurrentOpeningBag());
}

// The button holds the main page's other buttons back only on its way to the
// bag page; the page lets go when it hides, so a press that leaves the page up
// must not hold them.
TEST_F(UITimedBagsBarTest, OnlyTheBagButtonsWayToTheBagPageHoldsTheOtherButtonsBack) {
  auto* button = CreateWith<UITimedBagButton>("bag button");
  // `slots` names the case in a failure message; `held` is the value expected in
  // UITimedBagButton::pressed after the press.
  struct Case {
    const char* slots;
    std::vector<user_timed_bag> list;
    bool held;
  };
  const Case cases[] = {
      {"no bag", {BarEntry(1, user_timed_bag::Empty, 0)}, false},
      {"a locked bag", {BarEntry(1, user_timed_bag::Collected, 3102)}, false},
      {"an unlocking bag, whose panel shows", {BarEntry(1, user_timed_bag::Waiting, 3102, 600)}, false},
      {"a ready bag", {BarEntry(1, user_timed_bag::Collected, 3102), BarEntry(2, user_timed_bag::Ready, 3101)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    // The flag is static and the manager serves all cases, so leftovers are cleared. This has to
    // come before Initialize, which may set the two bags from the new list.
    UITimedBagButton::pressed = false;
    bags->currentOpeningBag.reset();
    bags->currentBagReady.reset();
    bags->Initialize(c.list, false);
    Step();
    button->Signal_OnTimedBagsRelease();
    EXPECT_EQ(UITimedBagButton::pressed, c.held);
    // The unlocking case puts a panel up; it is taken down so that the next case starts without
    // one.
    UIRoot::RemoveInfoTimedBagPanel();
  }
}

}  // namespace
