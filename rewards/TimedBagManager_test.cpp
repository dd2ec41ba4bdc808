/*
 * Feeds TimedBagManager with protobuf slot lists, start answers and match rewards, steps the
 * engine's clock, and checks the slots, the countdown and the calls made through the hooks. Server
 * slot numbers run from 1 to 4 while BagsSlots is indexed from 0 to 3, so an entry for slot 2 is
 * read back at index 1. A slot list builds new bag objects, so a pointer taken before a second
 * Initialize no longer points into BagsSlots. The hooks are static and outlive a manager, which is
 * why the fixture clears them around a test.
 */
#include "rewards/TimedBagManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Time.h"
#include "protocol/bags.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using State = TimedBag::TimedBagState;
using protocol::user_timed_bag;

// The figures are picked for round prices: 3102 costs 10800 / 600 * 1 = 18 at most and 3101 costs
// 3600 / 600 * 2 = 12. The last kind, 3109, has a timePerPrice of 0 to reach the division by zero
// case.
constexpr const char* kBagSheets = R"({
  "bagsList": [{"id": 3000, "tag": "bag_common", "itemsType": "common"}],
  "timedBagsList": [
    {"id": 3102, "category": "common", "itemsNumber": 3, "time": 10800, "pricePerTime": 1, "timePerPrice": 600},
    {"id": 3101, "category": "premium", "itemsNumber": 5, "time": 3600, "pricePerTime": 2, "timePerPrice": 600},
    {"id": 3109, "category": "common", "itemsNumber": 1, "time": 10800, "pricePerTime": 1, "timePerPrice": 0}]
})";

// The slot is the server's number, counted from 1. With no secondsRemaining the field stays unset,
// which is a different message from one that carries 0. The expiration time is the same in all
// entries, so the expected countdowns come from secondsRemaining alone.
user_timed_bag Entry(int32_t slot, user_timed_bag::status_enum status, uint32_t id = 3102,
                     std::optional<uint32_t> secondsRemaining = std::nullopt) {
  user_timed_bag bag;
  bag.set_slot(slot);
  bag.set_status(status);
  bag.set_id(id);
  bag.set_expiration_time(1'800'000'000);
  if (secondsRemaining) bag.set_seconds_remaining(*secondsRemaining);
  return bag;
}

// The entry is for server slot 2, matching the bag that StartingBag puts at index 1. Without
// secondsRemaining the answer carries an empty slot list, whatever its result.
protocol::start_timed_bag_for_slot_response StartAnswer(protocol::start_timed_bag_for_slot_response::result_enum result,
                                                        std::optional<uint32_t> secondsRemaining) {
  protocol::start_timed_bag_for_slot_response answer;
  answer.set_result(result);
  if (secondsRemaining) *answer.add_user_timed_bags() = Entry(2, user_timed_bag::Waiting, 3102, *secondsRemaining);
  return answer;
}

class TimedBagManagerTest : public config_test::SheetsFixture {
 protected:
  // The bag kinds have to be parsed before a slot list is applied, because an entry whose id is
  // not configured is skipped. The hooks are cleared before the one that records preloads is
  // bound, so nothing bound earlier stays in place.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kBagSheets);
    manager->ParseBagsList();
    bags = CreateWith<TimedBagManager>("timed bags");
    TimedBagManager::hooks() = {};
    TimedBagManager::hooks().preloadAd = [this](const std::string& placement) { preloaded.push_back(placement); };
  }
  void TearDown() override {
    // The preloadAd hook captures this fixture, so it must be gone before the fixture is
    // destroyed; a later call would otherwise write into a dead vector.
    TimedBagManager::hooks() = {};
    SheetsFixture::TearDown();
  }
  // The slot's state, or none when it is empty.
  std::optional<State> SlotState(int32_t slot) const {
    // at() throws for an index outside the list instead of reading past its end.
    const auto& bag = bags->BagsSlots.at(slot);
    return bag ? std::optional<State>(bag->state) : std::nullopt;
  }
  // A collected bag in slot 1 being started, as a slot view starts it.
  std::shared_ptr<TimedBag> StartingBag() {
    // The opening bag is set directly, without SendStartTimedBag, so a test can hand in the answer
    // itself. Calling this again rebuilds the slots and returns a new bag object.
    bags->Initialize({Entry(2, user_timed_bag::Collected)}, false);
    bags->currentOpeningBag = bags->BagsSlots[1];
    return bags->BagsSlots[1];
  }

  TimedBagManager* bags = nullptr;
  std::vector<std::string> preloaded;
};

// One entry per status shows the mapping: Empty becomes a null pointer, and the other three keep
// their state at the server's number minus one.
TEST_F(TimedBagManagerTest, AServerListFillsTheFourSlotsByTheirNumbers) {
  bags->Initialize({Entry(1, user_timed_bag::Empty), Entry(2, user_timed_bag::Collected),
                    Entry(3, user_timed_bag::Waiting, 3102, 3600), Entry(4, user_timed_bag::Ready, 3101)},
                   false);
  ASSERT_EQ(bags->BagsSlots.size(), 4u);
  EXPECT_EQ(SlotState(0), std::nullopt);
  EXPECT_EQ(SlotState(1), State::Collected);
  EXPECT_EQ(SlotState(2), State::Waiting);
  EXPECT_EQ(SlotState(3), State::Ready);
  EXPECT_EQ(bags->BagsSlots[2]->slotId, 2);
  // timeMax is the kind's full unlock time from the sheet, 10800, and not the 3600 seconds still
  // left in the entry.
  EXPECT_EQ(bags->BagsSlots[2]->timeMax, 10800);
  EXPECT_TRUE(bags->TimerStarted);
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 3600);
  EXPECT_EQ(bags->FullSlotsNumber(), 3);
  EXPECT_TRUE(bags->IsThereBagOpening());
  EXPECT_EQ(bags->currentOpeningBag, bags->BagsSlots[2]);
  EXPECT_TRUE(bags->IsThereBagReady());
  EXPECT_EQ(bags->currentBagReady, bags->BagsSlots[3]);
  EXPECT_TRUE(bags->checkFreeSlots());
}

TEST_F(TimedBagManagerTest, AWaitingBagWithNoTimeLeftIsReadyWithoutACountdown) {
  // An explicit 0 and an absent field must give the same result. TimerStarted is cleared by hand
  // first, so the check below shows that this pass did not start a countdown.
  for (std::optional<uint32_t> left : {std::optional<uint32_t>(0), std::optional<uint32_t>()}) {
    bags->TimerStarted = false;
    bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, left)}, false);
    EXPECT_EQ(SlotState(0), State::Ready);
    EXPECT_FALSE(bags->TimerStarted);
    EXPECT_EQ(bags->BagsSlots[0]->remainingTimeReceived, 0);
  }
}

TEST_F(TimedBagManagerTest, EntriesOutsideTheSlotsOrTheConfigurationAreSkippedAndLogged) {
  // Slots 0 and 5 lie just outside the range on either side, and 9999 is an id the sheet lacks.
  // One bad entry must not stop the ones after it, so slot 3 is still filled and the count is 1.
  bags->Initialize({Entry(0, user_timed_bag::Collected), Entry(5, user_timed_bag::Ready),
                    Entry(2, user_timed_bag::Collected, 9999), Entry(3, user_timed_bag::Collected)},
                   false);
  EXPECT_EQ(bags->FullSlotsNumber(), 1);
  EXPECT_EQ(SlotState(2), State::Collected);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "outside 1 to 4"), 2u);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "9999"), 1u);
}

TEST_F(TimedBagManagerTest, ASessionWithoutTimedBagsTurnsTheFeatureOffForTheRun) {
  bags->OnSessionState({});
  EXPECT_FALSE(TimedBagManager::AreTimedBagsEnabled);
  // The list keeps its four null entries even when the feature is off, so code that indexes a slot
  // stays within bounds.
  EXPECT_EQ(bags->BagsSlots.size(), 4u);
  // Bags that arrive later count for nothing.
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 600)}, false);
  EXPECT_EQ(bags->FullSlotsNumber(), 0);
  EXPECT_FLOAT_EQ(bags->TimeToOpeningBags(), -1);
  EXPECT_FALSE(bags->IsThereBagOpening());
  // All four slots are empty here, yet none counts as free: the switched-off feature takes
  // precedence over the slots' contents.
  EXPECT_FALSE(bags->checkFreeSlots());
  protocol::timed_bag_info won;
  won.mutable_new_user_timed_bag()->set_id(3102);
  bags->OnTimedBagInfo(won);
  EXPECT_FALSE(bags->HaveWonTimedBag);

  // The next run of the application starts with it on.
  Restart();
  // The flag is a static member and would outlive the manager, so it is the restart that has to
  // put it back to true.
  EXPECT_TRUE(TimedBagManager::AreTimedBagsEnabled);
}

TEST_F(TimedBagManagerTest, AMatchsBagTakesTheLowestFreeSlotAndAFifthFindsNone) {
  // Server slots 1 and 3 are taken, which leaves indices 1 and 3 free. The match's bag must go to
  // index 1 although its message says slot 4, and the 3101 added after it takes index 3.
  bags->Initialize({Entry(1, user_timed_bag::Collected), Entry(3, user_timed_bag::Ready)}, false);
  protocol::timed_bag_info won;
  won.mutable_new_user_timed_bag()->set_id(3102);
  // The server's slot number of a new bag is not used.
  won.mutable_new_user_timed_bag()->set_slot(4);
  bags->OnTimedBagInfo(won);
  EXPECT_TRUE(bags->HaveWonTimedBag);
  EXPECT_EQ(bags->lastBagWon, bags->BagsSlots[1]);
  EXPECT_EQ(bags->lastBagWon->slotId, 1);
  EXPECT_EQ(bags->lastBagWon->state, State::Collected);
  ASSERT_TRUE(bags->AddBagInSlot(3101));
  EXPECT_EQ(bags->FullSlotsNumber(), 4);
  EXPECT_TRUE(preloaded.empty());

  // This copies the pointers, so the later comparison shows that the slots still hold the very
  // same bag objects, not merely equal ones.
  const auto before = bags->BagsSlots;
  won.set_would_have_won_timed_bag(true);
  bags->OnTimedBagInfo(won);
  EXPECT_FALSE(bags->HaveWonTimedBag);
  EXPECT_TRUE(bags->WhouldWonTimedBag);
  // A bag that found no slot also clears lastBagWon, so the bag from the previous match is not
  // shown as this one's.
  EXPECT_EQ(bags->lastBagWon, nullptr);
  EXPECT_EQ(bags->BagsSlots, before);
  // The advert is loaded ahead when a common bag finds the slots full; the bag that did get a slot
  // above asked for none.
  EXPECT_EQ(preloaded, std::vector<std::string>{"openTimedBag"});
  // A premium bag preloads nothing.
  EXPECT_FALSE(bags->AddBagInSlot(3101));
  EXPECT_EQ(preloaded.size(), 1u);
}

TEST_F(TimedBagManagerTest, ASuccessfulStartRunsTheCountdownAndMarksTheBagWaiting) {
  int32_t redraws = 0;
  TimedBagManager::hooks().slotsChanged = [&] { ++redraws; };
  const auto bag = StartingBag();
  // The remaining time is taken from the answer's own entry for slot 2; the collected bag was
  // built without any.
  bags->receivedStartTimedBagResponse(StartAnswer(protocol::start_timed_bag_for_slot_response::Success, 3600));
  EXPECT_EQ(bag->state, State::Waiting);
  EXPECT_EQ(bag->remainingTimeReceived, 3600);
  EXPECT_TRUE(bags->TimerStarted);
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 3600);
  EXPECT_EQ(redraws, 1);
}

// 3,000,000,000 does not fit in int32_t, whose largest value is 2,147,483,647; a plain 32-bit
// conversion would give -1,294,967,296. The received time is therefore capped at that largest
// value on both paths.
TEST_F(TimedBagManagerTest, TimesBeyondTheSignedRangeStayTheLongestWait) {
  // From the session's list and from a start's answer: neither may read as
  // negative, which would turn the bag ready at once.
  constexpr uint32_t kHuge = 3'000'000'000u;
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, kHuge)}, false);
  EXPECT_EQ(SlotState(0), State::Waiting);
  EXPECT_EQ(bags->BagsSlots[0]->remainingTimeReceived, std::numeric_limits<int32_t>::max());
  EXPECT_GT(bags->CurrentOpeningBagTimer(), 0);

  const auto bag = StartingBag();
  bags->receivedStartTimedBagResponse(StartAnswer(protocol::start_timed_bag_for_slot_response::Success, kHuge));
  EXPECT_EQ(bag->state, State::Waiting);
  EXPECT_EQ(bag->remainingTimeReceived, std::numeric_limits<int32_t>::max());
  EXPECT_GT(bags->CurrentOpeningBagTimer(), 0);
}

TEST_F(TimedBagManagerTest, ARefusedStartPutsTheBagBackAndForgetsIt) {
  std::shared_ptr<TimedBag> setUpAgain;
  TimedBagManager::hooks().setupOpeningBagItem = [&](const std::shared_ptr<TimedBag>& b) { setUpAgain = b; };
  // Both refusals still carry an entry with 3600 seconds, so the result has to be looked at before
  // the entry: a refused start must not run a countdown.
  for (auto result : {protocol::start_timed_bag_for_slot_response::TimedBagBeingOpened,
                      protocol::start_timed_bag_for_slot_response::TimedBagNotCollected}) {
    const auto bag = StartingBag();
    bag->state = State::Waiting;  // as the information panel sets it before the answer
    bags->receivedStartTimedBagResponse(StartAnswer(result, 3600));
    EXPECT_EQ(bag->state, State::Collected);
    EXPECT_EQ(bags->currentOpeningBag, nullptr);
    // StartingBag makes a new bag in each pass, so equality here shows that the hook was called in
    // this pass and not just in the one before.
    EXPECT_EQ(setUpAgain, bag);
    EXPECT_FALSE(bags->TimerStarted);
  }
}

TEST_F(TimedBagManagerTest, ASuccessWithNoBagOrNoEntryIsSkippedAndLogged) {
  // The first answer comes while no bag is being started, the second while one is but with an
  // empty list. Each is logged and dropped, which makes the two errors counted at the end.
  bags->receivedStartTimedBagResponse(StartAnswer(protocol::start_timed_bag_for_slot_response::Success, 3600));
  const auto bag = StartingBag();
  bags->receivedStartTimedBagResponse(StartAnswer(protocol::start_timed_bag_for_slot_response::Success, std::nullopt));
  EXPECT_EQ(bag->state, State::Collected);
  EXPECT_FALSE(bags->TimerStarted);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "a successful start"), 2u);
}

TEST_F(TimedBagManagerTest, TheCountdownEndsWithOneSecondLeftAndTheBagIsReady) {
  // From 3 seconds, the first step leaves 1.5 and the countdown runs on; the second leaves exactly
  // 1, which already counts as finished. The timer then reads -1, the value for no countdown, and
  // not 0.
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 3)}, false);
  Step(1.5);
  EXPECT_TRUE(bags->TimerStarted);
  EXPECT_EQ(SlotState(0), State::Waiting);
  Step(0.5);  // 1 s left
  EXPECT_FALSE(bags->TimerStarted);
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), -1);
  EXPECT_EQ(SlotState(0), State::Ready);
  EXPECT_FLOAT_EQ(bags->TimeToOpeningBags(), -1);
}

// A reconnection's session or a boost answer replaces the slots mid-countdown:
// the countdown ends on the slot's rebuilt bag, and a bag chosen before the
// rebuild still empties its slot when it is opened.
TEST_F(TimedBagManagerTest, ARebuildDuringACountdownKeepsTheUnlockingBag) {
  bags->Initialize({Entry(3, user_timed_bag::Waiting, 3102, 3600)}, false);
  ASSERT_TRUE(bags->IsThereBagOpening());
  const std::shared_ptr<TimedBag> before = bags->BagsSlots[2];
  bags->currentSelectedBag = before;

  // The list builds a new object for slot 3, and currentOpeningBag has to move to it. If it kept
  // the old object, the end of the countdown would mark a bag that is no longer in any slot.
  bags->Initialize({Entry(1, user_timed_bag::Collected), Entry(3, user_timed_bag::Waiting, 3102, 1800)}, false);
  ASSERT_NE(bags->BagsSlots[2], before);
  EXPECT_EQ(bags->currentOpeningBag, bags->BagsSlots[2]);
  EXPECT_EQ(bags->getCurrentOpeningBag(), bags->BagsSlots[2]);
  Step(1800);
  EXPECT_FALSE(bags->TimerStarted);
  EXPECT_EQ(SlotState(2), State::Ready);
  EXPECT_EQ(SlotState(0), State::Collected);
  EXPECT_EQ(before->state, State::Waiting) << "the replaced object is left alone";

  // The selected bag is the object from before the rebuild, so the removal has to go by its slot
  // number; a search for the same pointer would find nothing and leave the slot full.
  bags->RemoveBagInSlot(bags->currentSelectedBag);
  EXPECT_EQ(SlotState(2), std::nullopt);
  EXPECT_EQ(bags->FullSlotsNumber(), 1);
  EXPECT_EQ(bags->currentSelectedBag, nullptr);

  // A rebuild that no longer has the bag, or has it ready, leaves nothing unlocking.
  for (const auto& slots : {std::vector<user_timed_bag>{Entry(1, user_timed_bag::Collected)},
                            std::vector<user_timed_bag>{Entry(2, user_timed_bag::Ready)}}) {
    // Each pass first sets up a bag that is unlocking in slot 2, so the null checked below comes
    // from the second list.
    bags->Initialize({Entry(2, user_timed_bag::Waiting, 3102, 600)}, false);
    ASSERT_TRUE(bags->IsThereBagOpening());
    bags->Initialize(slots, false);
    EXPECT_EQ(bags->currentOpeningBag, nullptr);
  }
}

// A bag whose countdown ended is done unlocking: a slot list that then shows a
// new bag in its slot (a boost's push, a reconnection's session) must not take
// the new bag for the one being started, or the new bag's own start is dropped
// as a repeat and its slot's loading never goes.
TEST_F(TimedBagManagerTest, ANewBagInTheSlotOfAFinishedUnlockIsNotTakenForStarted) {
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "the ready bag was opened first" : "the ready bag was still in its slot");
    bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 3)}, false);
    ASSERT_TRUE(bags->IsThereBagOpening());
    // This leaves 0.5 of the 3 seconds, past the point of one second at which the bag turns ready.
    Step(2.5);
    ASSERT_EQ(SlotState(0), State::Ready);
    if (opened) {
      bags->RemoveBagInSlot(bags->BagsSlots[0]);
      EXPECT_EQ(bags->currentOpeningBag, nullptr);
      // Slot index 0 was just emptied and is the lowest free one, so the new bag lands where the
      // finished one was.
      ASSERT_TRUE(bags->AddBagInSlot(3102));
    }

    bags->Initialize({Entry(1, user_timed_bag::Collected), Entry(2, user_timed_bag::Collected)}, false);
    EXPECT_EQ(bags->currentOpeningBag, nullptr);
    EXPECT_EQ(bags->getCurrentOpeningBag(), nullptr);
    // The new bag's start is its own: asked for, not taken as already under way.
    const std::shared_ptr<TimedBag> fresh = bags->BagsSlots[0];
    // If the earlier bag were still held as the opening one, this request would be taken for a
    // repeat and currentOpeningBag would not become the fresh bag.
    bags->SendStartTimedBag(fresh);
    EXPECT_EQ(bags->currentOpeningBag, fresh);
    bags->receivedStartTimedBagResponse(StartAnswer(protocol::start_timed_bag_for_slot_response::Success, 600));
    EXPECT_EQ(fresh->state, State::Waiting);
    EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 600);
    // The countdown of 600 seconds and the opening bag are cleared by hand, so the second pass
    // does not begin with a start under way.
    bags->timerEnded();
    bags->currentOpeningBag.reset();
  }
}

// The countdown follows the device's real time: a pause (one long frame,
// whose frame time the engine cuts short) still counts in full.
TEST_F(TimedBagManagerTest, APauseLowersTheTimeLeftByItsLength) {
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 3600)}, false);
  Step(0.5);
  Step(600);
  // 3600 - 0.5 - 600 = 2999.5; a countdown summed from shortened frame times would show more.
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 2999.5f);
  // TimeToOpeningBags is a moment on the clock of real time since launch, not a duration, so the
  // current time is added to the seconds left.
  EXPECT_NEAR(bags->TimeToOpeningBags(), engine::Time::realtimeSinceStartup() + 2999.5f, 0.01f);
}

// The price is the time left divided by timePerPrice, rounded up, times pricePerTime. After 1000
// seconds 9800 are left, and 9800 / 600 = 16.33 gives 17.
TEST_F(TimedBagManagerTest, TheOpenNowPriceFallsWithTheTimeLeft) {
  const auto common = manager->GetTimedBagInfo(3102);
  EXPECT_EQ(common->MaxPriceToOpen(), 18);
  EXPECT_EQ(manager->GetTimedBagInfo(3101)->MaxPriceToOpen(), 12);
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 10800)}, false);
  bags->IsThereBagOpening();
  EXPECT_EQ(bags->CurrentOpeningPrice(), 18);
  Step(1000);
  EXPECT_EQ(bags->CurrentOpeningPrice(), 17);  // 16.33 rounded up
}

// With a timePerPrice of 0 both the kind's highest price and the price of a running countdown are
// 0, even with 5000 seconds left.
TEST_F(TimedBagManagerTest, AKindPricedPerNoTimeIsFreeRatherThanADivisionByZero) {
  EXPECT_EQ(manager->GetTimedBagInfo(3109)->MaxPriceToOpen(), 0);
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3109, 5000)}, false);
  bags->IsThereBagOpening();
  EXPECT_EQ(bags->CurrentOpeningPrice(), 0);
}

TEST_F(TimedBagManagerTest, OpeningAReadyBagLeavesItsSlotEmpty) {
  bags->Initialize({Entry(2, user_timed_bag::Ready)}, false);
  bags->currentSelectedBag = bags->getCurrentReadyBag();
  // The argument is a reference to the member that the call itself clears, so the bag's slot has
  // to be read before currentSelectedBag is reset.
  bags->RemoveBagInSlot(bags->currentSelectedBag);
  EXPECT_EQ(bags->FullSlotsNumber(), 0);
  EXPECT_EQ(bags->currentSelectedBag, nullptr);
  EXPECT_EQ(bags->getCurrentReadyBag(), nullptr);
}

// Each call drops the timer to the next lower stage: 3600 to 600, then 60, then 10, where it
// stays.
TEST_F(TimedBagManagerTest, TheDevelopersShortcutLowersTheCountdownByStages) {
  bags->Initialize({Entry(1, user_timed_bag::Waiting, 3102, 3600)}, false);
  std::vector<float> timers;
  for (int32_t i = 0; i < 4; ++i) {
    bags->AskForTimedBagCheat();
    timers.push_back(bags->CurrentOpeningBagTimer());
  }
  EXPECT_EQ(timers, (std::vector<float>{600, 60, 10, 10}));
  // It holds against the real time that passes afterwards.
  Step(4);
  // 10 - 4 = 6 holds because the shortcut also moves the countdown's anchor; counted from the old
  // anchor, the next update would bring back a value near 3600.
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 6);
}

}  // namespace
