/*
 * Drives CupEventData through the moments of a run, against a real SpecialEventsManager holding
 * one made-up event. The fixture loads the prize sheet, brings up the player's preferences,
 * creates the manager and switches special event mode on, in that order. Each test then makes a
 * stage active with PlayingAt where it needs one, calls the handlers in play order and checks what
 * the record holds.
 */
#include "events/record/CupEventData.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigSheetsFixture.h"
#include "controller/GameManager.h"
#include "events/SpecialEventsManager.h"
#include "persistence/PlayerPrefWrapper.h"

namespace cup_event_data_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The single row covers the start level of 5 that At gives, so a stage whose rewardId is "prize"
// has something to pay. A stage with another rewardId finds no row here.
constexpr const char* kSheets = R"({
  "cupEventsStagePrizes": [
    {"rewardId": "prize", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10}]
})";

constexpr int32_t kEvent = 9;

// Four stages, ids 5 .. 8: id 7 (third) pays a silver cup; id 8 names a gold
// cup but its prize has no row, so it pays nothing.
SpecialEventsManager::Events RecordedEvent() {
  auto event = std::make_shared<CustomSpecialEventDescription>();
  event->id = kEvent;
  event->numberOfLifes = 3;
  // The ids are offset from the keys, so a test can tell a stage id from a stage number: key 0 has
  // id 5 and is reported as stage 1, key 3 has id 8 and is reported as stage 4.
  for (int32_t key = 0; key < 4; ++key) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 5 + key;
    stage->stagePosition = key;
    if (key == 2) {
      stage->rewardId = "prize";
      stage->cup = SpecialEventCup::Silver;
    }
    if (key == 3) {
      stage->rewardId = "unlisted";
      stage->cup = SpecialEventCup::Gold;
    }
    event->stages[key] = stage;
  }
  return {{kEvent, event}};
}

EventProgressData At(int32_t stage, bool playing) {
  EventProgressData p;
  p.stageId = stage;
  p.lifesRemaining = 2;
  p.isPlaying = playing;
  p.playerStartLevel = 5;
  return p;
}

class CupEventDataTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kSheets);
    Prefs::Initialize();
    // The user's data is requested only once the general initialization has finished; a failed
    // wait ends SetUp here.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("player-9");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    events = CreateWith<SpecialEventsManager>("events");
    events->Initialize(RecordedEvent(), {});
    GameManager::isInSpecialEventMode = true;
  }
  void TearDown() override {
    // The mode is a static flag that outlives the fixture, so leaving it on would reach whatever
    // test runs next.
    GameManager::isInSpecialEventMode = false;
    SheetsFixture::TearDown();
  }
  // Runs the preferences' update by hand, since no frame loop does it here, and tests the
  // condition after each one. It gives up after 5000 rounds of at least a millisecond, so about
  // five seconds or more.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void PlayingAt(int32_t stage, bool playing = true) {
    events->SetActiveEvent(kEvent, At(stage, playing), EventCountdowns{-1, -1, 3600, 3600, 3600, 7200}, false);
    ASSERT_TRUE(events->HasActiveEvent());
  }

  SpecialEventsManager* events = nullptr;
  CupEventData data;
};

TEST_F(CupEventDataTest, AnEntryWaitsForItsStartUntilTheStartIsPosted) {
  data.OnCupEventStart_VirtualPurchase(42);
  EXPECT_TRUE(data.IsWaitingToBeStarted());
  EXPECT_FALSE(data.StartedForFree());
  EXPECT_EQ(data.VirtualPurchaseEventId(), 42u);

  // A free entry after it starts over.
  data.SetCoreData("summer_cup", 4);
  data.OnCupEventStart_Free();
  EXPECT_TRUE(data.IsWaitingToBeStarted());
  EXPECT_TRUE(data.StartedForFree());
  EXPECT_EQ(data.VirtualPurchaseEventId(), 0u);
  // An entry wipes the event id and attempts as well, which is why SetCoreData is called again
  // below before the start is posted.
  EXPECT_EQ(data.EventId(), "");

  data.SetCoreData("summer_cup", 4);
  data.OnStartEventPosted();
  EXPECT_FALSE(data.IsWaitingToBeStarted());
  EXPECT_FALSE(data.StartedForFree());
  EXPECT_EQ(data.EventId(), "summer_cup") << "the event and attempt outlive the start";
  EXPECT_EQ(data.AttemptsCount(), 4);
}

TEST_F(CupEventDataTest, AMatchOfTheEventTakesItsKindIdAndStage) {
  PlayingAt(7);
  data.OnMatchMakingStart(true);
  data.OnMatchMakingEnd("m-1");
  EXPECT_TRUE(data.IsPlayingMatch());
  EXPECT_TRUE(data.Match().IsFreeKicks);
  EXPECT_FALSE(data.Match().IsBotMatch);
  EXPECT_EQ(data.Match().MatchId, "m-1");
  EXPECT_EQ(data.Match().CurrentStageId, 7);
  // Id 7 sits under key 2, and the reported stage is the key plus one.
  EXPECT_EQ(data.Match().CurrentStage, 3) << "the third entry of the stages";

  data.OnCupEventMatchPosted();
  EXPECT_FALSE(data.IsPlayingMatch());
  EXPECT_FALSE(data.Match().IsFreeKicks);
  EXPECT_EQ(data.Match().CurrentStage, 0);
}

TEST_F(CupEventDataTest, ABotMatchKeepsTheIdTheServerGaveItWhenMatchMakingEnds) {
  PlayingAt(6);
  data.OnMatchMakingStart(false);
  data.OnBotMatchStart("bot-3");
  // The empty id would replace "bot-3" if the end of matchmaking did not skip bot matches.
  data.OnMatchMakingEnd("");
  EXPECT_TRUE(data.Match().IsBotMatch);
  EXPECT_EQ(data.Match().MatchId, "bot-3");
  EXPECT_EQ(data.Match().CurrentStage, 2);
}

TEST_F(CupEventDataTest, AMatchMakingLeftByBackOrTimeOutStillRecordsTheMatch) {
  PlayingAt(5);
  data.OnMatchMakingStart(true);
  data.OnMatchMakingEnd("");
  EXPECT_TRUE(data.IsPlayingMatch());
  // An empty id is stored as it comes; it does not stop the match from being set up with its
  // stage.
  EXPECT_EQ(data.Match().MatchId, "");
  EXPECT_EQ(data.Match().CurrentStage, 1);
}

TEST_F(CupEventDataTest, OutsideTheEventModeTheMatchPartStaysClear) {
  PlayingAt(7);
  // Switched off after the stage is made active, so the mode alone, not a lack of an active event,
  // keeps the match part clear.
  GameManager::isInSpecialEventMode = false;
  data.OnMatchMakingStart(true);
  data.OnBotMatchStart("bot-1");
  data.OnMatchMakingEnd("m-2");
  EXPECT_FALSE(data.IsPlayingMatch());
  EXPECT_FALSE(data.Match().IsFreeKicks);
  EXPECT_FALSE(data.Match().IsBotMatch);
  EXPECT_EQ(data.Match().CurrentStage, 0);
}

TEST_F(CupEventDataTest, AStateThatIsNotPlayingGivesNoStage) {
  PlayingAt(7, false);
  data.OnMatchMakingStart(true);
  data.OnMatchMakingEnd("m-3");
  // The match counts as being played whatever the stage lookup finds. With the state not playing,
  // the stage id falls back to 0, and as the event's ids run from 5 to 8, the stage number is 0
  // too.
  EXPECT_TRUE(data.IsPlayingMatch());
  EXPECT_EQ(data.Match().CurrentStageId, 0);
  EXPECT_EQ(data.Match().CurrentStage, 0);
}

TEST_F(CupEventDataTest, AWonMatchBringsTheCupOfAStageThatPays) {
  struct Case {
    int32_t stage;
    bool won;
    SpecialEventCup cup;
  };
  // Id 7 is tried won and lost to show that the cup needs both a win and a paying stage. Id 6
  // names neither a prize nor a cup.
  const Case cases[] = {
      {7, true, SpecialEventCup::Silver},
      {7, false, SpecialEventCup::None},
      // Names a gold cup, but no prize row applies.
      {8, true, SpecialEventCup::None},
      {6, true, SpecialEventCup::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    PlayingAt(c.stage);
    data.OnMatchMakingStart(false);
    data.OnMatchMakingEnd("m");
    data.OnCupEventMatchFinished(c.won);
    EXPECT_EQ(data.Match().Won, c.won);
    EXPECT_EQ(data.Match().WonCup, c.cup);
    // The same record serves every case, so posting clears the result and cup before the next one
    // starts.
    data.OnCupEventMatchPosted();
  }
  // The event is still active here, so both lookups walk all the stages and fall through to their
  // defaults.
  EXPECT_EQ(CupEventData::GetWonCupInCupEventStage(99), SpecialEventCup::None) << "no such stage";
  EXPECT_EQ(CupEventData::GetCurrentStage(99), 0);
}

}  // namespace cup_event_data_test
