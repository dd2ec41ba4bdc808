// The local player's turn: preparing a shot, the swipe hooks, the lag wait
// and the kick, the verdict notices, the end of a duel shot, the replay and
// the keeper's side of the turn.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "presentation/MeshRendererDeactivator.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::AppState;
using Rerora::GameplayManager;
using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::OtherState;
using Rerora::State;
using Rerora::SwipeSpeedGauge;
using Rerora::Player::PlayerShots;
using engine::Vector2;
using engine::Vector3;
using StateData = GameplayManager::StateData;
using CamState = Rerora::Cameras::CamStates;

// Answers the match services from plain fields that a test sets, and writes the calls it is
// interested in to one list. Because the list keeps their order, a test can compare a whole
// sequence as well as count a single entry.
class TurnServices : public Rerora::MatchServices {
 public:
  std::vector<std::string> calls;
  bool connection = false, timeOut = false, uiRoot = false, stadiumGoalSound = false;
  float rtt = 0, rttSum = 0;
  // Null means the stadium has no material of its own for the goal frame.
  std::shared_ptr<engine::Material> frameOverride;
  struct ShotTaken {
    float matchTime, inputLag, timeMultiplier;
    int32_t animId;
  };
  std::vector<ShotTaken> shotsTaken;
  std::vector<SwipeSpeedGauge> gauges;

  void Note(std::string s) { calls.push_back(std::move(s)); }
  // Entries are compared whole, so "notice ingame_saved" would not count an entry that reads
  // "notice ingame_saved negative".
  size_t Count(const std::string& s) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), s)); }

  // The major state is written as its enum number, which is why the tests look for strings such as
  // "app 52 GoalkeeperPlunge".
  void ChangeAppState(AppState major, const std::string& minor) override {
    Note("app " + std::to_string(static_cast<int32_t>(major)) + " " + minor);
  }
  void ChangeMinorAppState(const std::string& minor) override { Note("minor " + minor); }
  float ConnectionRTTTotalSumSeconds() override { return rttSum; }
  bool ServerConnectionExists() override { return connection; }
  bool IsTurnTimeOut() override { return timeOut; }
  float ServerRTT() override { return rtt; }
  void SendStartShotAnimation() override { Note("send86"); }
  // The timing values and the animation id are kept and the shot data is dropped, so a check on
  // the shot itself has to read playerShots instead.
  void SendShotTaken(const PlayerShots::ShotData&, float t, float lag, float tm, int32_t anim) override {
    shotsTaken.push_back({t, lag, tm, anim});
  }
  bool HasUIRoot() override { return uiRoot; }
  void ShowSwipeSpeedGauge(const SwipeSpeedGauge& g) override { gauges.push_back(g); }
  void HideSwipeSpeedGauge() override { Note("hideGauge"); }
  void ShowNotice(const std::string& key, bool negative) override {
    Note("notice " + key + (negative ? " negative" : ""));
  }
  void ShowGoalNotice(bool) override { Note("goalNotice"); }
  void ShowGKMistakeNotice(const std::string& info) override { Note("gkMistake " + info); }
  void OnPenaltyShotGoal(bool) override { Note("rowGoal"); }
  void OnPenaltyShotMiss(bool) override { Note("rowMiss"); }
  void CrowdPlayerScored() override { Note("crowdPlayer"); }
  void CrowdOpponentScored() override { Note("crowdOpponent"); }
  void PlayGoalPostExultSound() override { Note("exult"); }
  void PlayGoalPostUuuhSound() override { Note("uuuh"); }
  // The return value tells the caller whether the stadium played a sound of its own. The entry is
  // written just for true, so a false answer leaves no trace apart from the fallback sounds that
  // follow it.
  bool PlayStadiumCrowdGoalSound(float) override {
    if (stadiumGoalSound) Note("stadiumGoalSound");
    return stadiumGoalSound;
  }
  // Volume becomes a whole percentage by truncation, so 0.25 is noted as 25 and the expected
  // strings need no float formatting.
  void PlaySound(const std::string& name, float volume) override {
    Note("sound " + name + " " + std::to_string(static_cast<int32_t>(volume * 100)));
  }
  // The shooter's frame is the one name that can be overridden. Other names get null, which lets a
  // test see that the net keeps its usual material.
  std::shared_ptr<engine::Material> GetOverriddenStadiumMaterial(const std::string& name) override {
    return name == "GoalPolesShooter" ? frameOverride : nullptr;
  }
  void OnMatchShotSaved(int32_t, float) override { Note("analyticsSaved"); }
  void OnKicksGoal(int32_t, float) override { Note("analyticsGoal"); }
  void OnKicksMiss(int32_t, const PlayerShots::ShotData&) override { Note("analyticsMiss"); }
  void OnMatchReplay() override { Note("replay"); }
  // A fader stand-in: with `holdFade` the mid-fade step waits for the test.
  bool holdFade = false;
  std::function<void()> heldFade;
  // Without holdFade the step runs inside this call, so whatever follows the black screen has
  // already happened when the caller regains control. With it, the step is parked in heldFade
  // until the test calls it.
  void FadeInAndOut(float, float, float, std::function<void()> atMid) override {
    if (holdFade) {
      heldFade = std::move(atMid);
    } else if (atMid) {
      atMid();
    }
  }
};

// Each test gets the match scene loaded on top of the base fixture. The base set-up has to run
// first, since the scene is loaded into what it prepares.
class TurnTest : public match_test::GameplayTest<TurnServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
  }

  // The call list is emptied after StartGame, so later counts leave out what starting the match
  // posted. Service answers that matter while the match starts, such as timeOut, must be set
  // before this is called.
  void Start(GameType type, int32_t flags, MiniGameType mini = MiniGameType::TargetShoting) {
    gm->StartGame(type, flags, Tier(mini));
    services->calls.clear();
  }

  // A finished upward swipe from just below the ball.
  void Swipe(float dx = 0, float dy = 300, float duration = 0.2f) {
    // This scripts the input and nothing more; the shot begins when the test then calls
    // OnEndTouch(true).
    match_test::ScriptStrikerSwipe(data(), Vector2{dx, dy}, duration);
  }

  // Puts the machine in Shoot on a shot that already flies, so that a test
  // sets the ball's verdict by hand.
  void FlyingShot() {
    // These two flags together let the verdict through. With UseReplay on and IsReplay off the
    // shot would count as the first run of a replayed one, and its verdict would be held back.
    gm->IsReplay = true;
    gm->UseReplay = false;
    gm->freeKicksNoticeSent = false;
    gm->playerFsm.SetState(State::Shoot);
    StateData& d = data();
    // The kick comes when the lag wait drops below zero, so -1 stands for a kick already made.
    d.inputLag = -1;
    // The dive has come, so no replay is due.
    d.otherRecivedShot = true;
    Rerora::Ball::BallPhysics& ball = *d.ballPhysics;
    ball.SetEnabled(false);  // its own drive stays out of the way
    ball.physicsEnabled = true;
    ball.isGoal = ball.gkCollided = ball.wallCollided = false;
    const float now = engine::Time::time();
    // The flight is placed from ten to nine seconds ago, so by the clock it has run its course
    // although physicsEnabled is still on.
    ball.startShotTime = now - 10;
    ball.endShotTime = now - 9;
    // At z = -1 the ball is well past the goal line. At -0.1 it would still count as on the line
    // and bring no verdict.
    ball.states[static_cast<size_t>(ball.stateIndex)].position = {0, 1, -1};
    // Entering Shoot may post steps of its own; dropping them leaves a test with what the verdict
    // causes.
    services->calls.clear();
  }

};

// The first row of numbers is what the test feeds in, the second what it expects after the swipe.
// rtt is in milliseconds, while rttSum and the lags are in seconds.
struct LagCase {
  const char* name;
  GameType type;
  int32_t flags;
  float rtt, rttSum, botLag, lagAtStartBefore;
  float lag, lagAtStart, timeMultiplier;
};

// Runs one swipe per match kind and reads the lag wait that it leaves behind. A race against a
// human waits one round trip, 200 ms giving 0.2 s, and also slows the flight time by the factor 1
// / 1.032. A duel against a human uses 0.08 + 1.35 times the summed round trips: 0.08 + 1.35 *
// 0.32 = 0.512. A duel against a bot takes the bot's fake lag and ignores the connection.
TEST_F(TurnTest, LagWaitAndFlightTimeFollowTheMatchKind) {
  using namespace Rerora;
  const LagCase cases[] = {
      {"race vs human", GameType::Targets, MultiPlayer, 200, 0, 0, 0, 0.2f, 0.2f, 1 / 1.032f},
      {"race vs bot", GameType::Targets, AgainstBot, 200, 0, 0, 0, 0, 0, 1},
      // Both round trips together 320 ms.
      {"duel vs human", GameType::PenaltyKicks, MultiPlayer, 0, 0.32f, 0, 0, 0.512f, 0.512f, 1},
      {"duel vs bot", GameType::PenaltyKicks, AgainstBot, 0, 0.1f, 0.3f, 0, 0.3f, 0.3f, 1},
      {"mini-game", GameType::MiniGame, SinglePlayer, 200, 0, 0, 0.7f, 0, 0.7f, 1},
  };
  for (const LagCase& c : cases) {
    SCOPED_TRACE(c.name);
    services->rtt = c.rtt;
    services->rttSum = c.rttSum;
    data().otherGoalkeeperAI->fakeInputLag = c.botLag;
    Start(c.type, c.flags);
    // Set between the start and the swipe, so that the value read later shows what the swipe did
    // to it. The mini-game row puts in 0.7 and expects it back unchanged, although its lag wait is
    // 0.
    data().inputLagAtStart = c.lagAtStartBefore;
    Swipe();
    gm->OnEndTouch(true);
    ASSERT_EQ(gm->GetPlayerState(), State::Shoot);
    EXPECT_GT(data().playerShots->lastShot.flyingTime, 0);
    EXPECT_FLOAT_EQ(data().inputLag, c.lag);
    EXPECT_FLOAT_EQ(data().inputLagAtStart, c.lagAtStart);
    EXPECT_FLOAT_EQ(data().timeMultiplier, c.timeMultiplier);
    EXPECT_EQ(services->Count("minor Shooting"), 1u);
    // The match is ended inside the loop so that the next row can start one of another kind.
    gm->QuitGame(true);
  }
}

// Two swipes in one multiplayer match: the first without a connection must send nothing, the
// second with one must send a single message that carries the lag, multiplier and animation of
// that shot.
TEST_F(TurnTest, ShotTakenGoesOutOnlyOverAConnectionWithItsLag) {
  services->rtt = 200;
  Start(GameType::Targets, Rerora::MultiPlayer);
  Swipe();
  gm->OnEndTouch(true);
  EXPECT_TRUE(services->shotsTaken.empty());

  // The first shot is still under way, so the machine is put back by hand to make the second swipe
  // count.
  gm->playerFsm.SetState(State::PrepareShot);
  services->connection = true;
  // A non-zero offset makes the reset visible; starting from 0, the check further down would pass
  // even if nothing had been reset.
  data().matchTimeOffset = 5;
  Swipe();
  gm->OnEndTouch(true);
  ASSERT_EQ(services->shotsTaken.size(), 1u);
  EXPECT_FLOAT_EQ(services->shotsTaken[0].inputLag, 0.2f);
  EXPECT_FLOAT_EQ(services->shotsTaken[0].timeMultiplier, data().timeMultiplier);
  // The match clock restarts from the shot: the offset is dropped before it is read.
  EXPECT_FLOAT_EQ(data().matchTimeOffset, 0);
  EXPECT_EQ(services->shotsTaken[0].animId, data().playerShots->animId);
}

// The lag wait loses one frame's time per step and the ball is kicked on the step that takes it
// below zero. A wait of 2.5 frames goes 1.5, 0.5, -0.5, so the kick falls on frame 3; a wait of 0
// goes negative on frame 1. The half frame keeps float rounding from moving the kick by a frame.
TEST_F(TurnTest, KickComesOnTheFrameTheLagWaitTurnsNegative) {
  // frames of lag wait -> frame of the kick (1 = the first frame of Shoot)
  const std::pair<float, int32_t> cases[] = {{0.0f, 1}, {2.5f / 60, 3}};
  for (auto [lag, kickFrame] : cases) {
    SCOPED_TRACE(lag);
    data().otherGoalkeeperAI->fakeInputLag = lag;
    Start(GameType::PenaltyKicks, Rerora::AgainstBot);
    Swipe();
    gm->OnEndTouch(true);
    for (int32_t frame = 1; frame <= kickFrame; ++frame) {
      // Checked before the step, so on the last pass this still covers the moment just ahead of
      // the kick.
      EXPECT_FALSE(data().ballPhysics->physicsEnabled) << frame;
      Step(1.0 / 60);
    }
    EXPECT_TRUE(data().ballPhysics->physicsEnabled);
    EXPECT_LT(data().inputLag, 0);
    gm->QuitGame(true);
  }
}

// Walks one match through the touch hooks in the order a swipe fires them: start, execution, end.
// It then returns to PrepareShot to see that the per-shot flags were reset.
TEST_F(TurnTest, SwipeHooksStartTheShotOnlyForGoodSwipesInPrepareShot) {
  // Before a match nothing reacts.
  gm->OnEndTouch(true);
  // PrepareShot is also the state before a match starts, so the state alone proves little here;
  // the empty call list shows that the hook did nothing.
  EXPECT_EQ(gm->GetPlayerState(), State::PrepareShot);
  EXPECT_TRUE(services->calls.empty());

  Start(GameType::Targets, Rerora::AgainstBot);
  gm->OnStartTouch();
  EXPECT_EQ(services->Count("minor Swiping"), 1u);

  // The start-of-kick message once per shot, never for a touch on the interface or a bad one.
  data().playerInputs->isTouchingUI = true;
  gm->OnExecTouch(true);
  data().playerInputs->isTouchingUI = false;
  gm->OnExecTouch(false);
  EXPECT_EQ(services->Count("send86"), 0u);
  gm->OnExecTouch(true);
  // The repeated call stands for the further frames of the same swipe. The message has gone out by
  // then, so the count stays at 1.
  gm->OnExecTouch(true);
  EXPECT_EQ(services->Count("send86"), 1u);

  // A swipe that ends badly leaves the turn where it was, and the player can try again.
  gm->OnEndTouch(false);
  EXPECT_EQ(gm->GetPlayerState(), State::PrepareShot);
  Swipe();
  gm->OnEndTouch(true);
  EXPECT_EQ(gm->GetPlayerState(), State::Shoot);
  // Swipe input is off for the shot, and a touch start no longer posts a step.
  EXPECT_FALSE(data().playerInputs->inputsEnabled);
  services->calls.clear();
  gm->OnStartTouch();
  EXPECT_EQ(services->Count("minor Swiping"), 0u);

  // The next shot may send its own message again.
  gm->playerFsm.SetState(State::PrepareShot);
  // Cleared on entering PrepareShot; were it left set, the next swipe would send no start message.
  EXPECT_FALSE(data().swipeStarted);
  EXPECT_TRUE(data().playerInputs->inputsEnabled);
  gm->OnExecTouch(true);
  // The list was emptied after the first shot, so this 1 is the message of the new swipe.
  EXPECT_EQ(services->Count("send86"), 1u);
}

// The time-out is set before the start because the match enters PrepareShot there, and that entry
// is where swipe input is switched on or held off.
TEST_F(TurnTest, ATimedOutTurnKeepsSwipeInputOff) {
  services->connection = true;
  services->timeOut = true;
  Start(GameType::PenaltyKicks, Rerora::MultiPlayer);
  EXPECT_FALSE(data().playerInputs->inputsEnabled);
  services->timeOut = false;
  // The state is entered afresh once the time-out is gone, which turns the input back on.
  gm->playerFsm.SetState(State::PrepareShot);
  EXPECT_TRUE(data().playerInputs->inputsEnabled);
}

// The three flags after the state describe the moment of the swipe; dives is the expected outcome.
struct KeeperSwipeCase {
  const char* name;
  State from;
  bool ballFlying, connection, timeOut;
  bool dives;
};

// From the two keeper states a swipe dives whatever the ball does. While waiting for the turn to
// end it dives just when a shot is in flight and the connected turn has not timed out. A flying
// ball is not enough by itself: the waiting striker's row has one and must stay put.
TEST_F(TurnTest, KeeperSwipeDivesFromItsStatesAndALateOneOnlyWhileTheShotComes) {
  const KeeperSwipeCase cases[] = {
      {"preparing", State::GoalkeeperPrepare, false, false, false, true},
      {"diving again", State::GoalkeeperPlunge, false, false, false, true},
      {"late, shot coming", State::WaitEndTurnGoalkeeper, true, false, false, true},
      {"late, shot coming, connected", State::WaitEndTurnGoalkeeper, true, true, false, true},
      {"late, shot over", State::WaitEndTurnGoalkeeper, false, false, false, false},
      {"late, timed out", State::WaitEndTurnGoalkeeper, true, true, true, false},
      {"striker waiting", State::WaitEndTurnStriker, true, false, false, false},
  };
  Start(GameType::PenaltyKicks, Rerora::AgainstBot | Rerora::StartAsGoalkeeper);
  for (const KeeperSwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    gm->playerFsm.SetState(c.from);
    // Set after the state change, because entering the dive clears this flag. In the "diving
    // again" row it would otherwise be false already, and a second entry could not be told from no
    // entry.
    data().plungeEnded = true;
    data().otherBallPhysics->physicsEnabled = c.ballFlying;
    services->connection = c.connection;
    services->timeOut = c.timeOut;
    // Putting the machine in GoalkeeperPlunge by hand posts the same step that the swipe does, so
    // the list is emptied in between and the count belongs to the swipe.
    services->calls.clear();
    gm->OnEndTouch(true);
    EXPECT_EQ(gm->GetPlayerState(), c.dives ? State::GoalkeeperPlunge : c.from);
    // Entering the dive (again) starts a new dive.
    EXPECT_EQ(data().plungeEnded, !c.dives);
    EXPECT_EQ(services->Count("app 52 GoalkeeperPlunge"), c.dives ? 1u : 0u);
  }
  data().otherBallPhysics->physicsEnabled = false;
}

// Follows one dive from the swipe to its end. The flag plungeEnded is polled while frames run, and
// the pose is read at the moment it turns true.
TEST_F(TurnTest, TheDiveEndsWhenTheKeeperSaysTheBallReachedIt) {
  Start(GameType::PenaltyKicks, Rerora::AgainstBot | Rerora::StartAsGoalkeeper);
  gm->OnEndTouch(true);
  ASSERT_EQ(gm->GetPlayerState(), State::GoalkeeperPlunge);
  EXPECT_FALSE(data().plungeEnded);
  EXPECT_FALSE(data().goalkeeperInputs->inputsEnabled);
  // Over once the keeper is back in an idle pose.
  StepFrames(2);
  EXPECT_FALSE(data().plungeEnded);
  // The wait is capped at 180 steps, three seconds of game time, so a dive that does not end fails
  // the next check instead of hanging the run.
  int32_t frames = 0;
  while (!data().plungeEnded && frames++ < 180) Step(1.0 / 60);
  EXPECT_TRUE(data().plungeEnded);
  const auto* animator = data().goalkeeper->GKGraphics->GetComponent<engine::Animator>();
  // Ties the end of the dive to the animation: the base layer must be back in a state tagged Idle
  // when the flag is seen.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
}

// A keeper who has not dived must still tell the other side so before it is too late. With the
// ball due at the keeper's plane after 1.0 s, nothing has gone out at about 0.8 s of flight, and
// by about 0.9 s the report has been made.
TEST_F(TurnTest, KeeperReportsNoDiveOnceTheShotPassesItsLastMoment) {
  services->connection = true;
  Start(GameType::PenaltyKicks, Rerora::MultiPlayer | Rerora::StartAsGoalkeeper);
  auto& keeper = *data().goalkeeper;
  auto& ball = *data().otherBallPhysics;
  // The ball's own update is switched off and its flight flag set by hand, so the flight time is
  // decided by startShotTime alone.
  ball.SetEnabled(false);
  ball.physicsEnabled = true;
  keeper.gkPlaneBallIntersectTime = 1.0f;
  ball.startShotTime = engine::Time::time() - 0.8f;
  Step();
  EXPECT_FALSE(keeper.hasSendedPlunge);
  ball.startShotTime = engine::Time::time() - 0.9f;
  Step();
  EXPECT_TRUE(keeper.hasSendedPlunge);
  ball.physicsEnabled = false;
}

// Starts as striker, checks that view, then switches roles and checks state, clock, camera,
// lights, models, mesh groups and input together, since a switch has to change them as one.
TEST_F(TurnTest, SwitchToGoalkeeperSetsUpTheKeepersView) {
  // The match scene's own groups, given two renderers to watch.
  auto* groups = engine::GameObject::Find("MeshRendererDeactivator")->GetComponent<MeshRendererDeactivator>();
  auto* strikerOnly = CreateObject("StrikerOnly")->AddComponent<engine::MeshRenderer>();
  auto* keeperOnly = CreateObject("KeeperOnly")->AddComponent<engine::MeshRenderer>();
  // The order of the groups matters: the first is what the striker sees, the second what the
  // keeper sees.
  groups->Groups = {{{engine::Ref<engine::MeshRenderer>(strikerOnly)}}, {{engine::Ref<engine::MeshRenderer>(keeperOnly)}}};

  Start(GameType::PenaltyKicks, Rerora::MultiPlayer);
  EXPECT_TRUE(strikerOnly->enabled());
  EXPECT_FALSE(keeperOnly->enabled());
  EXPECT_EQ(data().cameraManager->state(), CamState::PrepareStriker);

  // This flag and the offset below start from values the switch must replace, so that neither
  // check can pass by accident.
  data().plungeEnded = false;
  data().matchTimeOffset = 3;
  // With 0.2 s of summed round trips the clock offset expected below is 0.08 + 0.27 - 0.1 = 0.25
  // s.
  services->rttSum = 0.2f;
  gm->SwitchToGoalkeeper(true);
  EXPECT_EQ(gm->GetPlayerState(), State::GoalkeeperPrepare);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
  EXPECT_EQ(services->Count("app 52 GoalkeeperWait"), 1u);
  // Waiting for a human's shot puts the clock at the keeper's lag, less half the round trips.
  EXPECT_FLOAT_EQ(data().matchTimeOffset, 0.08f + 1.35f * 0.2f - 0.5f * 0.2f);
  EXPECT_TRUE(data().plungeEnded);
  EXPECT_EQ(data().cameraManager->state(), CamState::PrepareGoalkeeper);
  EXPECT_EQ(data().lightManager->state(), Rerora::Lighting::LightStates::Goalkeeper);
  // The local keeper's model comes on and the opponent's goes off, so that two keepers do not
  // stand in the same goal.
  EXPECT_TRUE(data().goalkeeper->GKGraphics->activeSelf());
  EXPECT_FALSE(data().otherGoalkeeper->GKGraphics->activeSelf());
  EXPECT_FALSE(strikerOnly->enabled());
  EXPECT_TRUE(keeperOnly->enabled());
  EXPECT_FALSE(data().playerInputs->inputsEnabled);
}

// Either role hides one of the two mesh groups during a match. Quitting must bring both back,
// since the scene's renderers live on after the match.
TEST_F(TurnTest, QuittingInEitherRoleLeavesNoMeshSetHidden) {
  // The cast gives both entries the same type, which a braced list in a range-based for needs.
  for (const int32_t flags : {int32_t(Rerora::MultiPlayer), Rerora::MultiPlayer | Rerora::StartAsGoalkeeper}) {
    SCOPED_TRACE(flags);
    auto* groups = engine::GameObject::Find("MeshRendererDeactivator")->GetComponent<MeshRendererDeactivator>();
    auto* strikerOnly = CreateObject("StrikerOnly")->AddComponent<engine::MeshRenderer>();
    auto* keeperOnly = CreateObject("KeeperOnly")->AddComponent<engine::MeshRenderer>();
    groups->Groups = {{{engine::Ref<engine::MeshRenderer>(strikerOnly)}}, {{engine::Ref<engine::MeshRenderer>(keeperOnly)}}};
    Start(GameType::PenaltyKicks, flags);
    // The two must differ, whichever role was chosen, so this one check serves both passes.
    EXPECT_NE(strikerOnly->enabled(), keeperOnly->enabled());
    gm->QuitGame(false);
    EXPECT_TRUE(strikerOnly->enabled());
    EXPECT_TRUE(keeperOnly->enabled());
    // Forgotten: the next match looks it up again.
    EXPECT_FALSE(gm->meshRendererDeactivator);
  }
}

// The flags and the target describe how the shot ended; calls is the complete list of service
// calls expected from it, in order.
struct NoticeCase {
  const char* name;
  bool gk, wall, goal, stadiumSound;
  float strength;
  Vector3 finalTarget;
  std::vector<std::string> calls;
};

// The whole call list is compared, so a missing, extra or misplaced entry fails the row. In the
// miss rows the distance from the goal decides the crowd's reaction: a target at x = 4.0 or at y =
// 2.5 draws the "uuuh", while x = 3.7 does not.
TEST_F(TurnTest, DuelShotVerdictIsShownOnceWithItsSoundsAndCounts) {
  const NoticeCase cases[] = {
      {"saved", true, false, false, false, 0.5f, {0, 1, 0},
       {"analyticsSaved", "notice ingame_saved negative", "rowMiss", "crowdOpponent", "exult"}},
      {"wall", false, true, false, false, 0.5f, {0, 1, 0}, {"notice ingame_wall negative", "rowMiss"}},
      {"strong goal, no stadium sound", false, false, true, false, 0.9f, {0, 1, 0},
       {"analyticsGoal", "goalNotice", "sound menu_career_crowd 100", "sound goal_sound 25", "rowGoal",
        "crowdPlayer"}},
      {"goal with the stadium's sound", false, false, true, true, 0.88f, {0, 1, 0},
       {"analyticsGoal", "goalNotice", "stadiumGoalSound", "rowGoal", "crowdPlayer"}},
      {"near miss", false, false, false, false, 0.5f, {4.0f, 1, 0},
       {"notice ingame_out negative", "rowMiss", "uuuh", "analyticsMiss"}},
      {"miss on the line between near and wide", false, false, false, false, 0.5f, {3.7f, 1, 0},
       {"notice ingame_out negative", "rowMiss", "analyticsMiss"}},
      {"over the bar", false, false, false, false, 0.5f, {0, 2.5f, 0},
       {"notice ingame_out negative", "rowMiss", "uuuh", "analyticsMiss"}},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(GameType::PenaltyKicks, Rerora::AgainstBot);
    // When the stadium has its own goal sound, the two general sounds of the other goal row must
    // be absent.
    services->stadiumGoalSound = c.stadiumSound;
    FlyingShot();
    auto& ball = *data().ballPhysics;
    // Written after FlyingShot, which clears all three verdict flags.
    ball.gkCollided = c.gk;
    ball.wallCollided = c.wall;
    ball.isGoal = c.goal;
    data().playerShots->lastShot.strength = c.strength;
    data().playerShots->lastShot.finalTarget = c.finalTarget;
    Step();
    // The second step is what tests "once": a verdict shown again would double the list.
    Step();
    EXPECT_EQ(services->calls, c.calls);
    EXPECT_TRUE(gm->freeKicksNoticeSent);
    ball.physicsEnabled = false;
    gm->QuitGame(true);
  }
}

// Covers two separate reasons to hold the verdict back: first the ball's position, then the replay
// flags.
TEST_F(TurnTest, NoVerdictBeforeTheBallSettlesOrOnTheFirstRunOfAReplayedShot) {
  Start(GameType::PenaltyKicks, Rerora::AgainstBot);
  FlyingShot();
  auto& ball = *data().ballPhysics;
  // Still on the goal line.
  ball.states[static_cast<size_t>(ball.stateIndex)].position = {0, 1, -0.1f};
  Step();
  EXPECT_FALSE(gm->freeKicksNoticeSent);
  // The ball now counts as settled, so from here on the replay flags alone keep the verdict from
  // being shown.
  ball.states[static_cast<size_t>(ball.stateIndex)].position = {0, 1, -1};
  gm->UseReplay = true;
  gm->IsReplay = false;
  Step();
  EXPECT_FALSE(gm->freeKicksNoticeSent);
  EXPECT_TRUE(services->calls.empty());
  ball.physicsEnabled = false;
}

// The flight is already over at the first step, yet the turn must not pass while the other side's
// keeper is still diving. FlyingShot marks the dive as received, so a replay cannot get in the
// way.
TEST_F(TurnTest, DuelShotEndsOnceTheDiveHasEnded) {
  Start(GameType::PenaltyKicks, Rerora::MultiPlayer);
  FlyingShot();
  data().ballPhysics->physicsEnabled = false;
  data().plungeEnded = false;
  Step();
  EXPECT_EQ(gm->GetPlayerState(), State::Shoot);
  data().plungeEnded = true;
  Step();
  EXPECT_EQ(gm->GetPlayerState(), State::WaitEndTurnStriker);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitEndTurnGoalkeeper);
  EXPECT_EQ(services->Count("app 52 WaitEndTurnStriker"), 1u);
}

// In practice there is no wait for the end of the turn. Mode 0 hands over to keeping with the
// opponent waiting, mode 1 lets the bot striker think at once, and mode 2 keeps the player
// shooting. The toggle is pressed until the wanted mode comes up, which works from whatever mode
// the previous pass left.
TEST_F(TurnTest, PracticeDuelSwitchesStraightToKeepingAndAppliesTheDebugMode) {
  // debug mode -> local state, opponent state after the local shot
  const std::tuple<int32_t, State, OtherState> cases[] = {
      {0, State::GoalkeeperPrepare, OtherState::WaitShotData},
      {1, State::GoalkeeperPrepare, OtherState::Think},
      {2, State::PrepareShot, OtherState::GoalkeeperThink},
  };
  for (auto [mode, local, other] : cases) {
    SCOPED_TRACE(mode);
    Start(GameType::PenaltyKicks, Rerora::Practice);
    // The bot striker takes its time, so its think state can be seen.
    data().otherPlayerAI->nextShotDelayMin = data().otherPlayerAI->nextShotDelayMax = 5;
    while (gm->cheatMode != mode) gm->ChangeCheatMode();
    // The shot is set up after the mode is chosen, because the mode takes effect when that shot
    // ends.
    FlyingShot();
    data().ballPhysics->physicsEnabled = false;
    Step();
    EXPECT_EQ(gm->GetPlayerState(), local);
    EXPECT_EQ(gm->GetOtherPlayerState(), other);
    gm->QuitGame(true);
  }
}

// Four presses from mode 0 give modes 1, 2, 0 and 1. The last label therefore repeats the first,
// and the final check finds mode 1.
TEST_F(TurnTest, CheatModeCyclesThroughItsThreeLabels) {
  const char* labels[] = {"GoalKeeper", "Striker", "Both", "GoalKeeper"};
  for (const char* label : labels) {
    gm->ChangeCheatMode();
    EXPECT_EQ(gm->cheatText, label);
  }
  EXPECT_EQ(gm->cheatMode, 1);
}

// Neither kind has a keeper's half of the turn, so the end of the flight leads straight back to
// shooting. The two rows differ in the major state they post, 50 for the race and 53 for the
// mini-game.
TEST_F(TurnTest, RaceAndMiniGameShotsGoBackToPrepareShotWhenTheFlightEnds) {
  const std::pair<GameType, const char*> cases[] = {{GameType::Targets, "app 50 PrepareShot"},
                                                    {GameType::MiniGame, "app 53 PrepareShot"}};
  for (auto [type, app] : cases) {
    SCOPED_TRACE(app);
    Start(type, type == GameType::Targets ? Rerora::AgainstBot : Rerora::SinglePlayer);
    FlyingShot();
    data().ballPhysics->physicsEnabled = false;
    Step();
    EXPECT_EQ(gm->GetPlayerState(), State::PrepareShot);
    EXPECT_EQ(services->Count(app), 1u);
    gm->QuitGame(true);
  }
}

// Plays a real shot with no dive arriving, waits for the replay to be announced, then lets a dive
// arrive and follows the second run to its end.
TEST_F(TurnTest, AnOnTargetDuelShotIsReplayedFromItsLaunchWhenNoDiveCame) {
  Start(GameType::PenaltyKicks, Rerora::MultiPlayer);
  // A slightly shorter swipe than the default. The two assertions on the target confirm that it is
  // on goal, since the test means nothing for a shot that misses.
  Swipe(0, 260);
  gm->OnEndTouch(true);
  auto& ball = *data().ballPhysics;
  const auto& shot = data().playerShots->lastShot;
  ASSERT_LT(std::fabs(shot.finalTarget.x), 4.392f);
  // The factor leaves a small margin above 2.44: heights up to about 2.57 still pass, as 2.44 /
  // 0.95 = 2.568.
  ASSERT_LT(0.95f * std::fabs(shot.finalTarget.y), 2.44f);
  // Both loops share this counter. The replay has to be announced within 600 steps, ten seconds of
  // game time, and the second run has to finish before the total reaches 1200.
  int32_t frames = 0;
  while (services->Count("replay") == 0 && frames++ < 600) Step(1.0 / 60);
  ASSERT_EQ(services->Count("replay"), 1u);
  // The replay run has started the same shot again; its kick puts the match clock back.
  EXPECT_TRUE(gm->IsReplay);
  EXPECT_TRUE(gm->UseReplay);
  EXPECT_EQ(gm->GetPlayerState(), State::Shoot);
  // Saved before the next step, whose kick sets the match clock to this value.
  const float replayTime = gm->ReplayShootMatchTime;
  // The dive has arrived in the meantime, so the replay is not replayed again.
  data().otherRecivedShot = true;
  Step(1.0 / 60);
  EXPECT_TRUE(ball.physicsEnabled);
  EXPECT_TRUE(ball.replayMode);
  EXPECT_NEAR(gm->GetMatchTime(), replayTime, 1e-4);
  EXPECT_FALSE(gm->freeKicksNoticeSent);
  while (ball.physicsEnabled && frames++ < 1200) Step(1.0 / 60);
  // Still 1 after the second flight, so the replay did not set off another.
  EXPECT_EQ(services->Count("replay"), 1u);
}

// The replay runs while the screen is black; a match that ended, or a turn that
// moved on, in the meantime is left as it is.
TEST_F(TurnTest, AReplayWhoseMatchEndedOrTurnMovedOnDuringTheFadeDoesNotRun) {
  // What happens between the start of the fade and its middle, the span in which the match can
  // change under a replay already requested.
  enum class Meanwhile { Nothing, Quit, TurnPasses };
  struct Case {
    const char* name;
    Meanwhile meanwhile;
    bool runs;
  };
  const Case cases[] = {
      {"nothing happens", Meanwhile::Nothing, true},
      {"the match is quit", Meanwhile::Quit, false},
      {"the turn passes to the opponent", Meanwhile::TurnPasses, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(GameType::PenaltyKicks, Rerora::MultiPlayer);
    Swipe(0, 260);
    gm->OnEndTouch(true);
    // Holding the fade lets the test act while the screen is black and then run the parked step
    // itself.
    services->holdFade = true;
    services->heldFade = nullptr;
    gm->ReplayShoot(data());
    // A fatal check, because calling an empty std::function further down would throw.
    ASSERT_TRUE(services->heldFade);
    if (c.meanwhile == Meanwhile::Quit) gm->QuitGame(true);
    if (c.meanwhile == Meanwhile::TurnPasses) gm->SwitchToGoalkeeper(false);
    // Read after the interruption, so the comparison shows whether the late step disturbed the
    // state that the quit or the switch had left.
    const State before = gm->GetPlayerState();
    services->heldFade();
    EXPECT_EQ(gm->IsReplay, c.runs);
    EXPECT_EQ(gm->GetPlayerState(), c.runs ? State::Shoot : before);
    // Released before the next row so that its fades run through until that row holds them again.
    services->holdFade = false;
    gm->QuitGame(true);
  }
}

// A higher percentage means a slower shot: 0 gives the top speed, 100 the lowest. Values outside
// that range are clamped, so 130 reads 25 like 100, and -20 reads 150 like 0. In between the speed
// falls evenly: with ends of 150 and 20, 50 percent gives 85.
TEST_F(TurnTest, SpeedShownForASwipe) {
  // power, accuracy, game type, speed percent -> km/h
  struct Case {
    int32_t power, accuracy;
    GameType type;
    float percent;
    int32_t kmh;
  };
  const Case cases[] = {
      {1, 1, GameType::Targets, 0, 150},        {1, 1, GameType::Targets, 100, 25},
      {10, 1, GameType::Targets, 50, 131},      {1, 6, GameType::PenaltyKicks, 100, 20},
      {1, 6, GameType::PenaltyKicks, 50, 85},   {1, 1, GameType::Targets, 130, 25},
      {1, 1, GameType::Targets, -20, 150},      {4, 1, GameType::Targets, 33.3f, 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    data().playerShots->ballPower = c.power;
    data().playerShots->ballAccuracy = c.accuracy;
    // The game type is written straight into the record; the calculation reads it there and needs
    // no running match.
    data().gameType = c.type;
    EXPECT_EQ(GameplayManager::calculateSpeed(c.percent, true, data()), c.kmh);
  }
}

// The slider mirrors the percentage, 100 - 52 = 48, except at the slow end, where it rests on
// fixed places: 85 and 90 give 19, while 91, 95 and 120 give 15. The rows also fix the edges of
// the bands: 80 is already Slow, 21 still Medium and 20 Fast.
TEST_F(TurnTest, SwipeSpeedGaugeBands) {
  struct Case {
    float speedPercent;
    float slider;
    SwipeSpeedGauge::Band band;
    const char* arrows;
  };
  const Case cases[] = {
      {95, 15, SwipeSpeedGauge::Band::Slow, "yellow"},   {85, 19, SwipeSpeedGauge::Band::Slow, "yellow"},
      {90, 19, SwipeSpeedGauge::Band::Slow, "yellow"},   {91, 15, SwipeSpeedGauge::Band::Slow, "yellow"},   {80, 20, SwipeSpeedGauge::Band::Slow, "yellow"},
      {52, 48, SwipeSpeedGauge::Band::Medium, "green"},  {21, 79, SwipeSpeedGauge::Band::Medium, "green"},
      {20, 80, SwipeSpeedGauge::Band::Fast, "blue"},     {120, 15, SwipeSpeedGauge::Band::Slow, "yellow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedPercent);
    // The speed of 87 is passed in ready-made and lands in the label unchanged, independent of the
    // percentage that moves the slider.
    const SwipeSpeedGauge g = GameplayManager::BuildSwipeSpeedGauge(87, c.speedPercent, true);
    EXPECT_FLOAT_EQ(g.slider, c.slider);
    EXPECT_EQ(g.band, c.band);
    EXPECT_EQ(g.arrows, c.arrows);
    EXPECT_EQ(g.label, "87<size=19> km/h</size>");
  }
}

// Without an interface root both showing and hiding must stay silent. With one, the gauge takes
// its speed and percentage from the side asked for, here the opponent.
TEST_F(TurnTest, GaugeNeedsTheInterfaceRootAndShowsTheSidesOwnShot) {
  data().otherPlayerShots->RealSpeed = 64;
  data().otherPlayerShots->speedPercent = 10;
  gm->ToggleTouchSpeed(true, false);
  gm->ToggleTouchSpeed(false, true);
  EXPECT_TRUE(services->gauges.empty());
  EXPECT_TRUE(services->calls.empty());

  services->uiRoot = true;
  gm->ToggleTouchSpeed(true, false);
  ASSERT_EQ(services->gauges.size(), 1u);
  EXPECT_FALSE(services->gauges[0].isPlayer);
  EXPECT_EQ(services->gauges[0].label, "64<size=19> km/h</size>");
  // Follows from the 10 percent set above, which lies below the upper edge of Fast at 20.
  EXPECT_EQ(services->gauges[0].band, SwipeSpeedGauge::Band::Fast);
  gm->ToggleTouchSpeed(false, true);
  EXPECT_EQ(services->Count("hideGauge"), 1u);
}

// The routine is given a game time and holds the notice until the clock gets there. With 0.1 s to
// go nothing shows after three frames, and the notice has come once after eight.
TEST_F(TurnTest, KeeperMistakeNoticeWaitsForTheGameClock) {
  services->uiRoot = true;
  const float at = engine::Time::time() + 0.1f;
  gm->StartRoutine(gm->ShowGKMistakeFeedback(at, "too_late"));
  StepFrames(3);
  EXPECT_EQ(services->Count("gkMistake too_late"), 0u);
  StepFrames(5);
  EXPECT_EQ(services->Count("gkMistake too_late"), 1u);

  services->uiRoot = false;
  // The time 0 is long past, so the interface root alone decides here, and without it the notice
  // is dropped.
  gm->StartRoutine(gm->ShowGKMistakeFeedback(0, "none"));
  StepFrames(2);
  EXPECT_EQ(services->Count("gkMistake none"), 0u);
}

// Scheduling keeps a handle to the waiting routine, and quitting stops it and clears the handle.
// The ten further frames run past the due time, so a routine left alive would have shown its
// notice.
TEST_F(TurnTest, AKeeperNoticeDueAfterTheMatchsEndIsNotShown) {
  services->uiRoot = true;
  gm->ScheduleGKMistakeFeedback(engine::Time::time() + 0.1f, "too_early");
  StepFrames(1);
  gm->QuitGame(false);
  StepFrames(10);
  EXPECT_EQ(services->Count("gkMistake too_early"), 0u);
  EXPECT_FALSE(gm->gkMistakeFeedback.valid());
}

TEST_F(TurnTest, GoalMaterialsFollowTheRoleAndTheStadiumsOverride) {
  // The scene's frame and net have their renderers (the keeper view fades the net's back).
  auto* frame = gm->goal->Find("Goal")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(frame, nullptr);
  auto* netRenderer = gm->goal->Find("Goal/GoalNet")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(netRenderer, nullptr);
  // The scene names both views' materials.
  for (const auto& m : {gm->shooterModeMats[0], gm->shooterModeMats[1], gm->goalKeeperModeMats[0], gm->goalKeeperModeMats[1]})
    ASSERT_NE(m, nullptr);
  // A lower back alpha in the keeper's net material keeps the net from blocking the view from
  // inside the goal.
  EXPECT_LT(gm->goalKeeperModeMats[1]->GetFloat("_AlphaBack"), gm->shooterModeMats[1]->GetFloat("_AlphaBack"));
  auto mat = [](const char* name) {
    auto m = engine::Material::Create();
    m->SetName(name);
    return m;
  };
  // Fresh, distinct materials replace the scene's so that the comparisons below cannot match by
  // chance. Index 0 is the frame and index 1 the net in both arrays.
  gm->shooterModeMats = {mat("shooterFrame"), mat("shooterNet")};
  gm->goalKeeperModeMats = {mat("keeperFrame"), mat("keeperNet")};

  gm->ChangeGoalMatsGoalkeeper();
  EXPECT_EQ(frame->sharedMaterial(), gm->goalKeeperModeMats[0]);
  EXPECT_EQ(netRenderer->sharedMaterial(), gm->goalKeeperModeMats[1]);
  gm->ChangeGoalMatsShooting();
  EXPECT_EQ(frame->sharedMaterial(), gm->shooterModeMats[0]);
  services->frameOverride = mat("stadiumFrame");
  gm->ChangeGoalMatsShooting();
  EXPECT_EQ(frame->sharedMaterial(), services->frameOverride);
  // The override concerns the frame alone; the net keeps the shooter's material.
  EXPECT_EQ(netRenderer->sharedMaterial(), gm->shooterModeMats[1]);
}

// Off-game the goal net's parent goes away only once its cloth is set up;
// in a match it always shows.
TEST_F(TurnTest, TheGoalNetsParentHidesOffGameOnlyOnceTheClothIsSetUp) {
  engine::GameObject* goalNet = gm->net.get();
  ASSERT_NE(goalNet, nullptr);
  engine::GameObject* parent = goalNet->transform()->parent()->gameObject();
  struct Case {
    bool cloth, inited, isInGame, shown;
  };
  const Case cases[] = {{false, false, false, true}, {true, false, false, true}, {true, true, false, false},
                        {true, true, true, true}};
  for (const Case& c : cases) {
    // Removed at once and not at the end of the frame, or the next lookup could still find the
    // previous row's cloth.
    if (auto* old = goalNet->GetComponent<GoalNetPhysics>()) engine::Object::DestroyImmediate(old);
    if (c.cloth) goalNet->AddComponent<GoalNetPhysics>()->inited = c.inited;
    // The parent starts in the opposite of the expected state, so a call that did nothing would
    // fail the row.
    parent->SetActive(!c.shown);
    gm->IngameElementsHandling(c.isInGame);
    EXPECT_EQ(parent->activeSelf(), c.shown) << c.cloth << c.inited << c.isInGame;
  }
}

// Changing position in the middle of a flight must stop the ball and return to PrepareShot without
// costing the player the thunder already earned.
TEST_F(TurnTest, PracticeButtonsRestartTheShotAndKeepThunder) {
  Start(GameType::PenaltyKicks, Rerora::Practice);
  Swipe();
  gm->OnEndTouch(true);
  // A few frames carry the turn past the kick; the assertion below makes sure that there is a
  // flight to interrupt.
  StepFrames(6);
  ASSERT_TRUE(data().ballPhysics->physicsEnabled);
  // The bonus is pending at this point. After the restart it is expected as the active
  // thunderBonus, with the progress still at 3.
  data().ballBonus->willHaveThunderBonus = true;
  data().ballBonus->thunderProgress = 3;
  gm->OnPracticeChangePosition();
  EXPECT_EQ(gm->GetPlayerState(), State::PrepareShot);
  EXPECT_FALSE(data().ballPhysics->physicsEnabled);
  EXPECT_TRUE(data().ballBonus->thunderBonus);
  EXPECT_EQ(data().ballBonus->thunderProgress, 3);
}

// One setting drives both sides' striker models, and a second toggle has to bring both back.
TEST_F(TurnTest, UseStrikerToggleHidesBothStrikers) {
  Start(GameType::Targets, Rerora::MultiPlayer);
  gm->ChangeUseStriker();
  EXPECT_FALSE(data().useStriker);
  EXPECT_FALSE(data().playerShots->striker->activeSelf());
  EXPECT_FALSE(data().otherPlayerShots->striker->activeSelf());
  gm->ChangeUseStriker();
  EXPECT_TRUE(data().playerShots->striker->activeSelf());
  EXPECT_TRUE(data().otherPlayerShots->striker->activeSelf());
}

}  // namespace
