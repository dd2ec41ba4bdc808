// Mini-game progress in the match scene on the manual clock: the per-frame
// checks of stars, time, lives and shots, the continue offer, the end of the
// mini-game up to the reward page, the fire ring and the wind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "testing/match/MatchTestFixture.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/PlayerInputs.h"
#include "match/events/match_end.h"

namespace {

using Rerora::GameType;
using Rerora::MiniGameType;

// Plays mini-games on a hand-driven clock and checks what the controller asks of its services. The
// fake services answer from plain fields that a test sets and write most requests as short strings
// into calls, so tests can check both presence and order. The fixture's Start begins a fresh
// mini-game and empties that record, Frames moves server time and engine time together, and Fly
// holds back or releases the verdicts that wait for a landing.
struct MiniGameServices : match_test::ManualClock {
  // Hits needed for one, two and three stars: 12 hits earn one star, 30 earn all three.
  std::vector<int32_t> thresholds{10, 20, 30};
  int32_t hits = 0;
  double serverMs = 1'000'000;
  bool panelOpen = false;
  bool career = true;
  int32_t rewardFrames = 0;
  // Empty unless a test fills it, and then no match_end event is posted.
  std::optional<MatchOutcome> outcome;
  std::vector<std::string> calls;
  int32_t seconds = -1;
  float fill = -1;

  std::vector<int32_t> CareerStageStarThresholds() override { return thresholds; }
  double ServerUnixTimeMs() override { return serverMs; }
  int32_t IngamePlayerHits() override { return hits; }
  void SetIngameOpponentHits(int32_t h) override { calls.push_back("opponentHits " + std::to_string(h)); }
  void ShowMiniGameTime(int32_t s, float f) override {
    seconds = s;
    fill = f;
  }
  bool IsContinuePlayPanelOpen() override { return panelOpen; }
  void ShowContinuePlayPanel(int32_t reason) override {
    // Reporting the panel as open from now on is what lets the tests see that an offer isn't
    // repeated.
    panelOpen = true;
    calls.push_back("continue " + std::to_string(reason));
  }
  void PlaySound(const std::string& name, float volume) override {
    // Cuts the six decimals of to_string, so 0.4 is recorded as "0.4" and not "0.400000".
    calls.push_back("sound " + name + " " + std::to_string(volume).substr(0, 3));
  }
  void PlayCrowdPostHitSound() override { calls.push_back("crowd"); }
  void SetPendingMinigameMatch() override { calls.push_back("pending"); }
  void RemovePendingMinigameMatch() override { calls.push_back("unpending"); }
  bool IsInCareerMode() override { return career; }
  void SetEndGameResult(bool won, int32_t player, int32_t opponent) override {
    calls.push_back(std::string(won ? "won " : "lost ") + std::to_string(player) + " " + std::to_string(opponent));
  }
  void SetCareerStageStarsWon(int32_t stars) override { calls.push_back("stars " + std::to_string(stars)); }
  std::optional<MatchOutcome> OpponentMatchEnded() override {
    calls.push_back("opponentStore");
    return outcome;
  }
  void StartPostMatchReward() override { calls.push_back("reward"); }
  // Each query uses up one frame: 40 answers true forty times, and 0 lets the ending run on
  // without waiting.
  bool PostMatchRewardRunning() override { return rewardFrames-- > 0; }
  void SendCareerSPEnded(int32_t stars) override { calls.push_back("careerEnd " + std::to_string(stars)); }
  void GoToRewardPage() override { calls.push_back("RewardPage"); }

  size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
  bool Has(const std::string& call) const { return Count(call) > 0; }
};

// Shares one scene between several starts in a test, so a loop over cases can reuse it.
class MiniGameTest : public match_test::GameplayTest<MiniGameServices> {
 protected:
  Rerora::MiniGameData& mini() { return data().miniGameData; }

  // A target-shooting (or other) mini-game whose clock runs from now.
  void Start(MiniGameType type, Rerora::MiniGameData setup = {}) {
    if (gm == nullptr) LoadMatchScene();
    Rerora::TierData tier = Tier(type);
    setup.minigameType = type;
    tier.miniGameData = setup;
    gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, tier);
    // Starts the match clock at the current fake server time; with timeOffset at 0, the time
    // played equals the match time.
    data().StartGameTimer(services->serverMs, 0);
    mini().timeOffset = 0;
    // Drops whatever StartGame itself requested, so counts cover only the play that follows. The
    // panel is closed too, since one left open by an earlier case would suppress the next offer.
    services->calls.clear();
    services->panelOpen = false;
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      // The mini-game limit follows server time while routines wait on engine time, so both must
      // advance by the same sixtieth of a second.
      services->serverMs += 1000.0 / 60.0;
      Step(1.0 / 60.0);
    }
  }
  // Sets the one flag the landing checks read; no real shot is simulated.
  void Fly(bool flying) { data().ballPhysics->physicsEnabled = flying; }
};

TEST_F(MiniGameTest, OutOfLivesOrTimeOrShotsWithoutAStarOffersToContinue) {
  struct Case {
    const char* name;
    MiniGameType type;
    bool timeLimit, lifeLimit;
    std::string panel;
    bool whistle;
  } cases[] = {
      {"last life spent", MiniGameType::TargetShoting, false, true, "continue 1", false},
      {"time up", MiniGameType::TargetShoting, true, false, "continue 0", true},
      {"crossbar time up", MiniGameType::Crossbar, true, false, "continue 0", true},
      {"box time up", MiniGameType::BoxTakedown, true, false, "continue 0", true},
      {"keeper out of shots", MiniGameType::Goalkeeper, false, false, "continue 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rerora::MiniGameData setup;
    setup.useTimeLimit = c.timeLimit;
    // Half a second is used up after about 30 of the 40 frames, leaving some ten frames in which a
    // repeated offer would show.
    setup.timeLimit = 0.5f;
    setup.useLifesLimit = c.lifeLimit;
    // Zero in every case, but it matters only where useLifesLimit is set; likewise the shot count
    // is read only in the keeper case.
    setup.lifesRemaining = 0;
    setup.redBlueConfig.shotCount = 0;
    Start(c.type, setup);
    // Both inputs are switched on by hand, so finding one off later proves that the check did it.
    data().playerInputs->inputsEnabled = true;
    data().goalkeeperInputs->inputsEnabled = true;
    Frames(40);
    EXPECT_EQ(services->Count(c.panel), 1u) << "offered once, not every frame";
    EXPECT_EQ(services->Has("sound single_whistle 0.4"), c.whistle);
    EXPECT_EQ(services->Has("crowd"), c.whistle);
    EXPECT_FALSE(data().matchTime.IsRunning()) << "the clock waits while the offer is open";
    if (c.type == MiniGameType::Goalkeeper)
      EXPECT_FALSE(data().goalkeeperInputs->inputsEnabled);
    else
      EXPECT_FALSE(data().playerInputs->inputsEnabled);
    EXPECT_FALSE(services->Has("RewardPage"));
    EXPECT_TRUE(gm->IsGameStarted());
    // Ends the match, which is still running behind the offer, before the next case starts.
    gm->QuitGame(true);
  }
}

TEST_F(MiniGameTest, ATimeLimitThatRunsOutInFlightIsJudgedAfterTheLanding) {
  Rerora::MiniGameData setup;
  setup.useTimeLimit = true;
  setup.timeLimit = 0.5f;
  Start(MiniGameType::TargetShoting, setup);
  services->hits = 10;  // one star
  Fly(true);
  // One second against a limit of half a second: about -0.5 s remain, so the bar value is negative
  // while the shown seconds stop at 0.
  Frames(60);
  EXPECT_EQ(services->seconds, 0);
  EXPECT_LT(services->fill, 0);
  EXPECT_FALSE(services->Has("won 10 0")) << "nothing is judged while the ball flies";
  EXPECT_TRUE(gm->IsGameStarted());
  Fly(false);
  // One frame is enough for the verdict and the whole ending, because no reward frames are set.
  Frames(1);
  EXPECT_TRUE(services->Has("won 10 0"));
  EXPECT_TRUE(services->Has("stars 1"));
  EXPECT_FALSE(services->Has("continue 0")) << "a star ends the mini-game instead of offering more time";
  EXPECT_TRUE(services->Has("RewardPage"));
}

TEST_F(MiniGameTest, TheTimeBarCountsDownAndStaysEmptyWithoutALimit) {
  Rerora::MiniGameData setup;
  setup.useTimeLimit = true;
  setup.timeLimit = 10;
  Start(MiniGameType::TargetShoting, setup);
  // Keeps the time limit from being judged, above all once it is set to 0 below and the remaining
  // time turns negative.
  Fly(true);
  // Together with the frame that follows, about 2.517 s have passed, which leaves 7.483 s of the
  // 10.
  services->serverMs += 2500;
  Frames(1);
  EXPECT_EQ(services->seconds, 8);  // 7.48 s left, shown rounded up
  EXPECT_NEAR(services->fill, 0.748f, 1e-3);
  mini().timeLimit = 0;
  Frames(1);
  EXPECT_EQ(services->seconds, 0);
  EXPECT_EQ(services->fill, 0.0f);
}

TEST_F(MiniGameTest, AllStarsEndTheMiniGameThroughTheRewardToTheRewardPage) {
  Start(MiniGameType::TargetShoting);
  services->hits = 30;
  services->rewardFrames = 40;
  services->outcome = MatchOutcome(true, 1, GameManager::GameplayTypes::MiniGame, false, true, 30, 0, 3, 0, 5000,
                                   false, 0, 40);
  std::vector<RYGameEvents::GameEventTriggerData> posted;
  RYGameEvents::GameEventsSystem::Initialize();
  auto item = std::make_shared<RYGameEvents::GameEventItem>();
  // The delegate copies the event data into posted, so it can be examined after the event has been
  // handled.
  item->AddEventFunctionToDelegate(
      RYGameEvents::GameEventFunctionToDelegateBuilder()
          .ChooseGameEventFunction(std::type_index(typeid(RYGameEvents::match_end)))
          .AddDelegate([&posted](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* d,
                                 const std::string&) { posted.push_back(*d); },
                       "record")
          .Create());
  RYGameEvents::GameEventsSystem::AddGameEventItem(item, gm->gameObject());

  Frames(1);
  EXPECT_FALSE(gm->IsGameStarted()) << "three stars stop the match at once";
  EXPECT_TRUE(services->Has("pending"));
  EXPECT_FALSE(services->Has("won 30 0")) << "the result waits 1.2 s";
  // 61 frames in all, just over one second, so the 1.2 s wait is still running.
  Frames(60);
  EXPECT_FALSE(services->Has("won 30 0"));
  // Now 81 frames, or 1.35 s: the result is recorded and the reward has begun, but its 40 frames
  // are not yet used up.
  Frames(20);
  EXPECT_TRUE(services->Has("opponentHits 0"));
  EXPECT_TRUE(services->Has("won 30 0"));
  EXPECT_TRUE(services->Has("stars 3"));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].GetData("win"), RYGameEvents::GameEventValue(int32_t{0}));
  EXPECT_TRUE(services->Has("reward"));
  EXPECT_FALSE(services->Has("RewardPage")) << "the reward sequence runs first";
  Frames(40);
  // Compares the last three calls as a sequence, since the stage result must go out before the
  // pending mark is removed and the page opens last.
  const std::vector<std::string> tail(services->calls.end() - 3, services->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"careerEnd 3", "unpending", "RewardPage"}));
  EXPECT_FALSE(gm->showEndMinigameRoutine.valid());
}

TEST_F(MiniGameTest, OutsideTheCareerALossRecordsNoStarsAndSendsNoStageResult) {
  Start(MiniGameType::TargetShoting);
  services->career = false;
  // No frames are needed: with the ball at rest and no reward to wait for, the ending completes
  // inside this call.
  gm->ShowEndMinigame(0);
  EXPECT_TRUE(services->Has("lost 0 0"));
  EXPECT_FALSE(services->Has("stars 0"));
  EXPECT_FALSE(services->Has("careerEnd 0"));
  EXPECT_FALSE(services->Has("opponentHits 0"));
  EXPECT_TRUE(services->Has("RewardPage"));
}

TEST_F(MiniGameTest, TheEndStartedTwiceKeepsOnlyTheSecond) {
  Start(MiniGameType::TargetShoting);
  // Worth one star by the thresholds, yet two are expected below: the ending records the stars it
  // was given and doesn't work them out again.
  services->hits = 12;
  // The flight holds the first ending in its wait, so the second call finds it still alive and has
  // to replace it.
  Fly(true);
  gm->ShowEndMinigame(1);
  gm->ShowEndMinigame(2);
  Frames(3);
  EXPECT_FALSE(services->Has("RewardPage")) << "both wait for the landing";
  Fly(false);
  Frames(1);
  EXPECT_EQ(services->Count("RewardPage"), 1u);
  EXPECT_EQ(services->Count("won 12 0"), 1u);
  EXPECT_TRUE(services->Has("stars 2"));
  EXPECT_FALSE(services->Has("stars 1"));
}

TEST_F(MiniGameTest, TheMovingFireRingSwingsAcrossItsSpan) {
  Rerora::MiniGameData setup;
  setup.useFireRing = true;
  setup.fireRingConfig.moving = true;
  Start(MiniGameType::TargetShoting, setup);
  Fly(true);  // keep the end checks quiet
  engine::Transform& ring = *data().fireRing;
  // Taken before the first frame moves the ring, so it marks the middle of the swing.
  const engine::Vector3 placed = ring.position();
  const engine::Vector3 right = ring.right();
  gm->fireRingMaxDisplacement = 1.0f;
  gm->fireRingMaxSpeed = 2.0f;
  float lowest = 0, highest = 0;
  int32_t turns = 0, lastDirection = gm->fireRingDirection;
  // 120 frames are two seconds. At 2 m/s each crossing of the 1 m span takes about 30 frames,
  // which gives roughly four turns; asking for three leaves room for rounding.
  for (int32_t i = 0; i < 120; ++i) {
    Frames(1);
    // Signed distance from the placed position along the ring's right axis, the only direction it
    // swings in.
    const float along = engine::Vector3::Dot(ring.position() - placed, right);
    lowest = std::min(lowest, along);
    highest = std::max(highest, along);
    if (gm->fireRingDirection != lastDirection) ++turns;
    lastDirection = gm->fireRingDirection;
  }
  EXPECT_NEAR(lowest, -0.5f, 1e-3);
  EXPECT_NEAR(highest, 0.5f, 1e-3);
  EXPECT_GE(turns, 3);  // two seconds at 2 m/s over a 1 m span
}

TEST_F(MiniGameTest, NewTargetsChangeTheWindOnlyAfterATargetWasHit) {
  Rerora::MiniGameData setup;
  setup.useWind = true;
  setup.windConfig.accelerationMin = 1;
  setup.windConfig.accelerationMax = 2;
  Start(MiniGameType::TargetShoting, setup);
  Fly(true);
  // Repeated because the wind is drawn at random, and a single draw could differ from the last
  // angle by luck.
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t before = gm->windAngle;
    data().ballPhysics->hasHitTarget = false;
    gm->OnSpawnTargets();
    EXPECT_EQ(gm->windAngle, before);
    data().ballPhysics->hasHitTarget = true;
    gm->OnSpawnTargets();
    EXPECT_NE(gm->windAngle, before) << "a new wind avoids the last angle";
    EXPECT_EQ(data().ballPhysics->windAcceleration, gm->windForce);
    // The angle is in degrees and is negated for the direction: 90 gives (0, -1), a wind blowing
    // downwards.
    const float radians = -static_cast<float>(gm->windAngle) * 3.14159265f / 180.0f;
    EXPECT_NEAR(data().ballPhysics->windDirection.x, std::cos(radians), 1e-4);
    EXPECT_NEAR(data().ballPhysics->windDirection.y, std::sin(radians), 1e-4);
  }
}

}  // namespace
