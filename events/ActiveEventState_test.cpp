/*
 * Checks how an event's state runs its countdowns, answers the phase questions, keeps the progress
 * from before a push and reads stage rewards. The fixture configures one event on the events
 * manager; Start sends a status through that manager and returns the active state, so both are
 * exercised together. Time moves only when a test calls UpdateTimers, one second a step. Some
 * tests also write the state's public fields or the shared description directly, to reach
 * situations a push alone doesn't describe.
 */
#include "events/ActiveEventState.h"

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "events/SpecialEventsManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

// A configured event of five stages (ids 11 .. 15) on the events manager;
// the stages at positions 0, 2 and 3 give a prize on every collection.
class ActiveEventStateTest : public config_test::SheetsFixture {
 protected:
  // A stage's id is its position plus 11, so a test that mixes the two up fails: id 14 is position
  // 3. Positions 1 and 4 get neither a cup nor a rewardId, which leaves the gaps the counter test
  // needs.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"cupEventsStagePrizes": [
        {"rewardId": "prize", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10}]})");
    events = CreateWith<SpecialEventsManager>("events");
    description = std::make_shared<CustomSpecialEventDescription>();
    description->id = 7;
    for (int32_t key = 0; key < 5; ++key) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + key;
      stage->stagePosition = key;
      if (key != 1 && key != 4) {
        stage->cup = SpecialEventCup::Bronze;
        stage->rewardId = "prize";
      }
      description->stages[key] = stage;
    }
    // The key has to equal the description's id and the id Start passes; otherwise Start would
    // name an event that was never configured.
    events->Initialize({{7, description}}, {});
  }

  // An announced, started event with an hour to go, as the server sends it.
  static EventCountdowns Ongoing() { return EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}; }

  // Without arguments this is a player who is not in the event: stage 0, no lives, no counters.
  std::shared_ptr<ActiveEventState> Start(EventProgressData progress = {}, EventCountdowns countdowns = Ongoing()) {
    events->SetActiveEvent(7, progress, countdowns, false);
    return events->GetActiveEvent(true);
  }

  SpecialEventsManager* events = nullptr;
  // The manager holds the same object, so a test can change hasFixedLength here and the state's
  // answers follow.
  std::shared_ptr<CustomSpecialEventDescription> description;
};

// A countdown above -1 loses the whole step, so it may land below -1 and rest there: 0.5 goes to
// -0.5, then -1.5, and stays. secsToEnd goes from 2 through 1 and 0 to exactly -1 and stops.
TEST_F(ActiveEventStateTest, CountdownsRunDownToMinusOneAndThenStay) {
  auto state = Start({}, EventCountdowns{0.5f, -1, 2, 3, 4, 5});
  const float expected[][2] = {{-0.5f, 1}, {-1.5f, 0}, {-1.5f, -1}, {-1.5f, -1}};
  for (const auto& [comingSoon, end] : expected) {
    state->UpdateTimers(1.0f);
    EXPECT_FLOAT_EQ(state->secsToComingSoon, comingSoon);
    EXPECT_FLOAT_EQ(state->secsToEnd, end);
    EXPECT_FLOAT_EQ(state->secsToStart, -1) << "a moment that does not apply never moves";
  }
}

// Each row but the last puts one countdown less than a second above zero, so a single step crosses
// it: 0.4 becomes -0.6. A crossing can tell the listeners, leave the state pending on the manager
// as a status request, or do both. Who is playing matters at the session's end: a player's
// listeners are told, while for anyone else the status is asked for.
TEST_F(ActiveEventStateTest, EachCrossingAsksForTheStatusOrTellsTheListeners) {
  struct Case {
    const char* name;
    EventCountdowns countdowns;
    bool playing;
    bool notified;
    bool asked;
  };
  const Case cases[] = {
      {"the start", {-1, 0.4f, 3600, 3600, 3600, 3600}, false, false, true},
      {"the session's end while playing", {-1, -1, 3600, 0.5f, 3600, 3600}, true, true, false},
      {"the session's end while not playing", {-1, -1, 3600, 0.5f, 3600, 3600}, false, false, true},
      {"the interface's end", {-1, -1, 3600, 3600, 0.5f, 3600}, false, true, false},
      {"the last continue", {-1, -1, -1, -1, -1, 0.5f}, true, true, true},
      {"nothing crosses", {-1, -1, 3600, 3600, 3600, 3600}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventProgressData progress;
    progress.isPlaying = c.playing;
    auto state = Start(progress, c.countdowns);
    // The player was in the event: a session's end or last continue leaves it visible.
    state->wasPlayingInLastSession = c.playing;
    // The rows with a player need an event without fixed length: a fixed-length one that is over
    // is not visible even to somebody who was in it.
    description->hasFixedLength = !c.playing;
    int32_t notified = 0;
    state->OnEventStateUpdated.Subscribe([&](ActiveEventState*) { ++notified; });
    state->UpdateTimers(1.0f);
    // Checks whether the listeners were told, not how often, so a step that tells them twice
    // passes too.
    EXPECT_EQ(notified > 0, c.notified);
    EXPECT_EQ(events->PendingActiveEvent() == state, c.asked);
    // Takes the request back, so that the next row starts with nothing pending.
    events->DropPendingEvent();
  }
  description->hasFixedLength = true;
}

// Entering gives one notification over the push and two steps. After leaving,
// wasPlayingInLastSession is still set and each step adds one, so the count goes from 1 to 3. Once
// the flag is cleared, a further step adds nothing.
TEST_F(ActiveEventStateTest, EnteringTheEventIsToldOnceAndLeavingItUntilTheFlagIsCleared) {
  auto state = Start();
  int32_t notified = 0;
  state->OnEventStateUpdated.Subscribe([&](ActiveEventState*) { ++notified; });
  EventProgressData playing;
  playing.isPlaying = true;
  state->SetData(playing);
  state->UpdateTimers(1.0f);
  state->UpdateTimers(1.0f);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(state->WasPlayingBefore());

  state->SetData(EventProgressData{});
  state->UpdateTimers(1.0f);
  state->UpdateTimers(1.0f);
  EXPECT_EQ(notified, 3) << "out of the event again: told at every step";
  state->ResetWasPlayingState();
  state->UpdateTimers(1.0f);
  EXPECT_EQ(notified, 3);
}

TEST_F(ActiveEventStateTest, PhasesFollowTheCountdowns) {
  struct Case {
    const char* name;
    EventCountdowns countdowns;
    bool fixedLength;
    bool wasPlaying;
    bool comingSoon, ongoing, ongoingForUI, uiEnded, lastChance, visible;
  };
  // The countdowns stand in the order coming soon, start, end, session end, interface end, last
  // continue. In "shown as ended" the interface's end has passed while secsToEnd is still 300, so
  // the event is ongoing in general but not for the UI. "Last chance" and "over for an outsider"
  // differ only in wasPlaying, which alone decides whether the event can still be seen.
  const Case cases[] = {
      {"not announced", {10, 20, 30, 30, 30, 40}, true, false, false, false, false, false, false, false},
      {"coming soon", {-1, 20, 30, 30, 30, 40}, true, false, true, false, false, false, false, true},
      {"ongoing", {-1, -1, 30, 30, 30, 40}, true, false, false, true, true, false, false, true},
      {"shown as ended", {-10, -1, 300, 300, -10, 400}, true, false, false, true, false, true, false, true},
      {"fixed length over", {-1, -1, -1, -1, -1, 40}, true, true, false, false, false, false, false, false},
      {"last chance", {-1, -1, -1, -1, -1, 40}, false, true, false, true, true, false, true, true},
      {"over for an outsider", {-1, -1, -1, -1, -1, 40}, false, false, false, false, false, false, false, false},
      {"past the last continue", {-1, -1, 30, 30, 30, 0}, true, false, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    description->hasFixedLength = c.fixedLength;
    auto state = Start({}, c.countdowns);
    // Set after Start, because EventProgressData has no field that carries it.
    state->wasPlayingInLastSession = c.wasPlaying;
    EXPECT_EQ(state->IsInComingSoonState(), c.comingSoon);
    EXPECT_EQ(state->IsInOngoingState(false), c.ongoing);
    EXPECT_EQ(state->IsInOngoingState(true), c.ongoingForUI);
    EXPECT_EQ(state->IsInUIEndedState(), c.uiEnded);
    EXPECT_EQ(state->IsInLastChanceState(), c.lastChance);
    EXPECT_EQ(state->IsVisible(), c.visible);
  }
}

// Stage id 99 is none of 11 to 15 and counts as completed. keepVisibleForSessions is 3, so run
// counts 0 to 3 show the event and 4 hides it.
TEST_F(ActiveEventStateTest, ACompletedEventStaysVisibleForThreeMoreRuns) {
  EventProgressData done;
  done.stageId = 99;  // past the last stage
  auto state = Start(done);
  EXPECT_TRUE(state->IsCompleted());
  for (int32_t runsSince = 0; runsSince <= 4; ++runsSince) {
    events->SetSessionsFromLastCupWinning(runsSince);
    EXPECT_EQ(state->IsVisible(), runsSince <= 3) << runsSince;
  }
  // The loop left the run count at 4, which would hide the event, so only the endless flag can
  // make it visible here.
  state->SetEndless(true);
  EXPECT_TRUE(state->IsVisible()) << "an endless event stays";
  EventProgressData notStarted;
  EXPECT_FALSE(Start(notStarted)->IsCompleted()) << "stage 0 is no stage";
}

// The list has one entry for each prize stage, not for each position. Position 2 has one prize
// stage before it and reads index 1, which is 5; position 3 has two and reads index 2, which is 6.
TEST_F(ActiveEventStateTest, CountersAreReadByThePrizeStagesBeforeAPosition) {
  EventProgressData progress;
  progress.rewardCollectedCounters = {4, 5, 6};
  auto state = Start(progress);
  EXPECT_EQ(state->GetCounterForStagePosition(0, false), 4);
  EXPECT_EQ(state->GetCounterForStagePosition(1, false), -1) << "no prize at position 1";
  EXPECT_EQ(state->GetCounterForStagePosition(2, false), 5);
  EXPECT_EQ(state->GetCounterForStagePosition(3, false), 6);

  // A list shorter than the prize stages reads as never collected.
  progress.rewardCollectedCounters = {4, 5};
  state->SetData(progress);
  EXPECT_EQ(state->GetCounterForStagePosition(3, false), 0);
  EXPECT_EQ(state->GetCounterForStagePosition(3, true), 6) << "the snapshot before the change";
}

// maxStageReached holds a stage id, not a position. Position 2 is refused although its counter is
// 0, while the furthest stage itself still gives its prize.
TEST_F(ActiveEventStateTest, StagesBeforeTheFurthestReachedGiveNoPrizeUnlessEndless) {
  EventProgressData progress;
  progress.maxStageReached = 14;  // position 3
  progress.rewardCollectedCounters = {0, 0, 0};
  auto state = Start(progress);
  EXPECT_FALSE(state->StageHasAnyPrize(2, false));
  EXPECT_TRUE(state->StageHasAnyPrize(3, false));
  EXPECT_TRUE(state->ShouldReceiveCup(3, false));
  state->SetEndless(true);
  EXPECT_TRUE(state->StageHasAnyPrize(2, false));
}

// The pushes, as stage and lives, are (11,3), (12,3), (12,2) and (12,2) again; the snapshots after
// them are (11,3), (11,3), (12,3) and (12,3). Only a push that changes something moves the
// snapshot on.
TEST_F(ActiveEventStateTest, APushKeepsTheProgressBeforeItAndTellsAWinOrALostLife) {
  std::vector<bool> finished;
  SpecialEventsManager::hooks().cupEventMatchFinished = [&finished](bool won) { finished.push_back(won); };
  EventProgressData progress;
  progress.stageId = 11;
  progress.lifesRemaining = 3;
  auto state = Start(progress);
  const auto snapshot = [&state] {
    return std::pair{state->previousProgress->currentStageId, state->previousProgress->lifesRemaining};
  };

  // The first push, even unchanged, gives the pages a progress to start from.
  state->SetData(progress);
  // ASSERT rather than EXPECT, because the snapshot lambda dereferences previousProgress without a
  // check.
  ASSERT_TRUE(state->previousProgress.has_value());
  EXPECT_EQ(snapshot(), (std::pair{11, 3u}));
  EXPECT_FALSE(state->ShouldShowProgress());

  progress.stageId = 12;
  state->SetData(progress);
  EXPECT_EQ(snapshot(), (std::pair{11, 3u}));
  EXPECT_EQ(state->currentProgress->currentStageId, 12);
  EXPECT_TRUE(state->ShouldShowProgress());

  progress.lifesRemaining = 2;
  state->SetData(progress);
  EXPECT_EQ(snapshot(), (std::pair{12, 3u}));

  // The same progress again: the pages still animate from where it was.
  state->SetData(progress);
  EXPECT_EQ(snapshot(), (std::pair{12, 3u}));
  EXPECT_TRUE(state->ShouldShowProgress());
  EXPECT_EQ(finished, (std::vector<bool>{true, false})) << "one win, one life lost, nothing for the repeats";
}

// The count is reset by the change from not completed to completed, not by a completed push as
// such. The 7 is above the 3 runs a finished event stays visible, so visibility shows whether the
// reset happened.
TEST_F(ActiveEventStateTest, OnlyTheFirstCompletionStartsTheRunCountAgain) {
  EventProgressData done;
  done.stageId = 99;  // past the last stage

  auto playing = Start();
  events->SetSessionsFromLastCupWinning(7);
  playing->SetData(done);
  EXPECT_EQ(events->GetSessionsFromLastCupWinning(), 0);
  EXPECT_TRUE(playing->IsVisible()) << "won in this run";

  // Already won when the state was configured: a later push counts nothing.
  auto wonBefore = Start(done);
  events->SetSessionsFromLastCupWinning(7);
  wonBefore->SetData(done);
  EXPECT_EQ(events->GetSessionsFromLastCupWinning(), 7);
  EXPECT_FALSE(wonBefore->IsVisible());
}

// 3,000,000,000 is above the int32_t maximum of 2,147,483,647, so a signed conversion on the way
// would turn it negative.
TEST_F(ActiveEventStateTest, LivesStayACountHoweverLarge) {
  EventProgressData progress;
  progress.lifesRemaining = 3'000'000'000u;
  auto state = Start(progress);
  EXPECT_EQ(state->currentProgress->lifesRemaining, 3'000'000'000u);
}

}  // namespace
