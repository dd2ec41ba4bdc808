/*
 * Drives the match controller through whole starts, frames and quits, and checks the states, the
 * shared match record and the order of outgoing calls. A services double and a controller subclass
 * both write short text notes into one list, so calls to the outside and state handlers can be
 * compared in a single sequence. The fixture owns that list and loads the match scene either with
 * the plain controller, when real handler effects matter, or with the recording one, when only the
 * handler order matters. Tests clear the list just before the action they examine, because loading
 * and starting leave notes of their own.
 */
#include "match/control/GameplayManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/LookAtShotPos.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPositionsGroup.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::AppState;
using Rerora::GameplayManager;
using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::OtherState;
using Rerora::State;
using StateData = GameplayManager::StateData;
using R = Rerora::Rerora;

// Points at the running test's list and is null between tests. It is global so that the recording
// controller, which the scene loader creates, can reach the list without being handed it.
std::vector<std::string>* g_calls = nullptr;
void Note(std::string what) {
  // With no list attached the note is dropped, so the doubles may be called before set-up ends or
  // during teardown.
  if (g_calls) g_calls->push_back(std::move(what));
}

// The scene's targets answer as in the client: the state data finds them.
class GameplayRecordingServices : public targets_test::SceneAnswers<Rerora::MatchServices> {
 public:
  // Unix time in milliseconds. A double holds whole numbers of this size exactly, so the small
  // steps the clock test adds are not rounded.
  double serverMs = 1'800'000'000'000.0;
  float gameClock = 0;
  // Becomes the random seed of a match that is not MultiPlayer; the seed test changes it to tell
  // its runs apart.
  int32_t ticks = 123456;
  // The level a match stores for the level-up record when it is quit with false; LevelUpRecord
  // expects this 7 back.
  int32_t level = 7;
  bool botEnabled = false;

  float GameClockTime() override { return gameClock; }
  double ServerUnixTimeMs() override { return serverMs; }
  int32_t TickCount() override { return ticks; }
  bool BotEnabled() override { return botEnabled; }
  int32_t PlayerLevel() override { return level; }
  void ChangeAppState(AppState major, const std::string& minor) override {
    // The separating space is written even when the minor state is empty, which is why the
    // expected lists hold "app 50 " with a trailing space.
    Note("app " + std::to_string(static_cast<int32_t>(major)) + " " + minor);
  }
  void SetPendingMinigameMatch() override { Note("pendingMinigame"); }
  void PauseAssetBundles() override { Note("pauseBundles"); }
  void ResumeAssetBundles() override { Note("resumeBundles"); }
  void SetupMatchWeather(bool luckyShot, const std::string& weather) override {
    Note(std::string("weather ") + (luckyShot ? "lucky " : "") + weather);
  }
  // Notes just the first and last of the eight values, cut to whole numbers. The start test sets 4
  // and 9 in the tier and expects "crossbarConfigure 4 9", which shows that both ends of the
  // argument list line up.
  void ConfigureCrossbarChallenge(float a, float, float, float, float, float, float, float h) override {
    Note("crossbarConfigure " + std::to_string(int(a)) + " " + std::to_string(int(h)));
  }
  void StartCrossbarChallenge() override { Note("crossbarStart"); }
  void ConfigureBoxTakedownChallenge(const Rerora::MiniGameData&) override { Note("boxConfigure"); }
  void StartBoxTakedownChallenge() override { Note("boxStart"); }
  void EndRunningChallenges() override { Note("endChallenges"); }
  // Leaves the force out of the note because it is a random float; the wind test reads it from the
  // controller instead.
  void ShowWind(float, int32_t angle, bool) override { Note("wind " + std::to_string(angle)); }
  void OnOpponentScoreChanged(int32_t type, int32_t total, int32_t shot) override {
    Note("oppScore " + std::to_string(type) + " " + std::to_string(total) + " " + std::to_string(shot));
  }
  void ShowOpponentNotice(const std::string& key) override { Note("notice " + key); }
  void OnAnalyticsGameStart(GameType, int32_t, const Rerora::TierData&) override { Note("analyticsStart"); }
  void DisconnectFromClubChat() override { Note("leaveChat"); }
  void StopReward() override { Note("stopReward"); }
  // Where the first active target stands, if one does.
  std::optional<engine::Vector3> firstTarget;
  // Without a target the caller's position stays untouched and the result is false, so a caller
  // has to look at the result before using the position.
  bool FirstActiveTargetPosition(engine::Vector3& position) override {
    if (firstTarget) position = *firstTarget;
    return firstTarget.has_value();
  }
  // 180 ms to the server from here, 140 ms from the opponent.
  float ConnectionRTTTotalSumSeconds() override { return 0.32f; }
};

// The controller with its turn-machine handlers recorded.
class RecordingGameplayManager : public GameplayManager {
 protected:
// Each override replaces the handler and does not call the base, so a recorded state notes its
// name and has none of its usual effects. Anything a real handler would do, such as moving on to
// the next state, does not happen under this controller.
#define REC(name) \
  void name(StateData*, float) override { Note(#name); }
  // A handler missing from this list keeps its real behaviour and leaves no note, so a new state
  // handler has to be added here before an order check can see it.
  REC(OnPrepareShotEnter)
  REC(OnPrepareShotExec)
  REC(OnPrepareShotExit)
  REC(OnShootEnter)
  REC(OnGoalkeeperPrepareEnter)
  REC(OnGoalkeeperPrepareExec)
  REC(OnGoalkeeperPrepareExit)
  REC(OnGoalkeeperPlungeEnter)
  REC(OnGoalkeeperPlungeFixedExec)
  REC(OnOtherPlayerThinkEnter)
  REC(OnOtherPlayerThinkExec)
  REC(OnOtherPlayerThinkExit)
  REC(OnOtherGoalkeeperThinkEnter)
  REC(OnOtherGoalkeeperThinkExec)
  REC(OnOtherPlayerWaitShotDataEnter)
  REC(OnOtherPlayerWaitShotDataExec)
  REC(OnOtherWaitGoalkeeperDataEnter)
  REC(OnOtherWaitGoalkeeperDataFixedExec)
  REC(OnOtherGoalkeeperPlungeFixedExec)
#undef REC
};

}  // namespace

// Registration makes the class creatable by name, which LoadRecording depends on when it writes
// that name into the scene data. The name must match the string there.
ENGINE_REGISTER_TYPE(RecordingGameplayManager, GameplayManager);

namespace {

// Holds the call list and two ways to load the match scene. A test calls one of the loaders first,
// since both set the controller pointer that the rest of the test uses.
class GameplayManagerTest : public match_test::GameplayTest<GameplayRecordingServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Attached after the base set-up, so notes made during it are not recorded.
    g_calls = &calls;
  }
  void TearDown() override {
    // Detached before the base teardown. The list is a member of this class and is destroyed
    // before the base part of the fixture, so a late note must not find the pointer still set.
    g_calls = nullptr;
    GameplayTest::TearDown();
  }

  // The match scene by name, with the plain controller.
  GameplayManager& LoadByName() {
    EXPECT_TRUE(engine::SceneManager::LoadScene("match"));
    gm = GameplayManager::Get();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }

  // The match scene with the recording controller in its place.
  GameplayManager& LoadRecording() {
    // Changes the parsed scene in memory and leaves the scene file alone. It relies on the
    // controller being the first component of the root named "GameplayManager"; if that order
    // changes, the swap hits another component and the cast below fails.
    auto doc = engine::Resources::ReadJsonFile("scenes/match.json");
    EXPECT_TRUE(doc.has_value());
    for (auto& root : (*doc)["roots"])
      if (root["name"] == "GameplayManager") root["components"][0]["type"] = "RecordingGameplayManager";
    // Loading happens in two stages: the document is first prepared into a tree, then the objects
    // are created from it. This takes the place of LoadScene, which would read the unchanged file.
    auto tree = engine::ObjectLoader::PrepareScene(*doc, "match (recording)");
    EXPECT_NE(tree, nullptr);
    engine::ObjectLoader::Create(*tree);
    gm = GameplayManager::Get();
    // Proves that the type swap took effect; a plain controller would leave every handler check
    // with an empty list.
    EXPECT_NE(dynamic_cast<RecordingGameplayManager*>(gm), nullptr);
    return *gm;
  }

  std::vector<std::string> calls;
};

TEST_F(GameplayManagerTest, CreationWiresTheMatchRecord) {
  GameplayManager& m = LoadByName();
  // Creating the controller sets the physics step to 1/60 s. The frame-driving test depends on
  // this when it advances by exactly that much to get one physics step.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / 60.0f);
  StateData& d = data();
  ASSERT_TRUE(d.ballPhysics);
  EXPECT_EQ(d.ballPhysics->gameObject()->name(), "Ball");
  EXPECT_EQ(d.otherBallPhysics->gameObject()->name(), "OpponentBall");
  ASSERT_TRUE(d.ballBonus);
  EXPECT_EQ(d.ballBonus->gameObject(), d.ballPhysics->gameObject());
  // Each ball must link back to the shots of its own side; the check after both loops makes sure
  // the two sides are not one and the same object.
  for (auto& ball : d.playerBalls) EXPECT_EQ(ball->shots.get(), d.playerShots.get());
  for (auto& ball : d.otherPlayerBalls) EXPECT_EQ(ball->shots.get(), d.otherPlayerShots.get());
  EXPECT_NE(d.playerShots.get(), d.otherPlayerShots.get());
  ASSERT_TRUE(d.fireRingShadow);
  EXPECT_EQ(d.fireRingShadow->gameObject()->name(), "ShadowPlane");
  ASSERT_TRUE(d.targetsManager);
  ASSERT_TRUE(d.wallManager);
  EXPECT_EQ(d.targetsManager->goalCenter.get(), m.goalCenter.get());
  EXPECT_EQ(d.goalNet->gameObject()->name(), "GoalNet");
  ASSERT_TRUE(d.cameraManager);
  // The camera manager is set up with the scene but stays disabled, so initialised and enabled are
  // checked separately.
  EXPECT_TRUE(d.cameraManager->initialised());
  EXPECT_FALSE(d.cameraManager->enabled());
  EXPECT_TRUE(d.useStriker);
  EXPECT_TRUE(d.plungeEnded);
  EXPECT_FALSE(d.nextPlungeIsAuto);
  // Models stay hidden until a match shows them.
  EXPECT_FALSE(d.goalkeeper->GKGraphics->activeSelf());
  EXPECT_FALSE(d.playerShots->striker->activeSelf());
  EXPECT_FALSE(d.otherPlayerShots->striker->activeSelf());
  EXPECT_FALSE(d.otherGoalkeeper->gameObject()->activeSelf());
  // Before any change both machines read state 0 and run nothing.
  EXPECT_EQ(m.GetPlayerState(), State::PrepareShot);
  EXPECT_EQ(m.GetOtherPlayerState(), OtherState::Think);
  EXPECT_FALSE(m.IsGameStarted());
}

// One row of the start table. The flags are bits and may be combined: MultiPlayer |
// StartAsGoalkeeper is a match against a human in which the local player keeps goal first.
struct StartCase {
  const char* name;
  GameType type;
  MiniGameType miniGame;
  int32_t flags;
  State local;
  OtherState other;
  std::vector<std::string> order;  // handler and app-state calls of the start, in order
};

// The rows run one after another on the same controller, so each start after the first also has to
// leave the states of the match before it. Quitting does not reset the machines, so those old
// states are still in place when the next start begins.
TEST_F(GameplayManagerTest, EveryMatchKindStartsInItsStatesAndQuits) {
  using namespace Rerora;
  // The using-directive brings in the class Rerora as well, so the plain name could mean the
  // namespace or the class; the loop below therefore writes ::Rerora for the namespace.
  const std::string fks = "app 51 PrepareShot", fkg = "app 52 GoalkeeperWait";
  // The order within a row matters. When the local player shoots, the local machine enters first
  // and the opponent's follows; when the local player keeps goal, the opponent's machine enters
  // first. In "duel keeping vs bot" that gives OnOtherPlayerThinkEnter, then app 52, then
  // OnGoalkeeperPrepareEnter. The keeper mini-game differs again, as its app state changes after
  // both machines have entered.
  const StartCase cases[] = {
      {"race vs human", GameType::Targets, MiniGameType::TargetShoting, MultiPlayer, State::PrepareShot,
       OtherState::WaitShotData, {"app 50 ", "app 50 PrepareShot", "OnPrepareShotEnter", "OnOtherPlayerWaitShotDataEnter"}},
      {"race vs bot", GameType::Targets, MiniGameType::TargetShoting, AgainstBot, State::PrepareShot, OtherState::Think,
       {"app 50 ", "app 50 PrepareShot", "OnPrepareShotEnter", "OnOtherPlayerThinkEnter"}},
      {"race practice", GameType::Targets, MiniGameType::TargetShoting, Practice, State::PrepareShot,
       OtherState::Disabled, {"app 50 ", "app 50 PrepareShot", "OnPrepareShotEnter"}},
      {"duel shooting vs human", GameType::PenaltyKicks, MiniGameType::TargetShoting, MultiPlayer, State::PrepareShot,
       OtherState::WaitGoalkeeperData, {fks, "OnPrepareShotEnter", "OnOtherWaitGoalkeeperDataEnter"}},
      {"duel shooting vs bot", GameType::PenaltyKicks, MiniGameType::TargetShoting, AgainstBot, State::PrepareShot,
       OtherState::GoalkeeperThink, {fks, "OnPrepareShotEnter", "OnOtherGoalkeeperThinkEnter"}},
      {"duel keeping vs human", GameType::PenaltyKicks, MiniGameType::TargetShoting, MultiPlayer | StartAsGoalkeeper,
       State::GoalkeeperPrepare, OtherState::WaitShotData,
       {"OnOtherPlayerWaitShotDataEnter", fkg, "OnGoalkeeperPrepareEnter"}},
      {"duel keeping vs bot", GameType::PenaltyKicks, MiniGameType::TargetShoting, AgainstBot | StartAsGoalkeeper,
       State::GoalkeeperPrepare, OtherState::Think, {"OnOtherPlayerThinkEnter", fkg, "OnGoalkeeperPrepareEnter"}},
      {"target shooting", GameType::MiniGame, MiniGameType::TargetShoting, SinglePlayer, State::PrepareShot,
       OtherState::Disabled, {"app 53 PrepareShot", "OnPrepareShotEnter", "pendingMinigame"}},
      {"crossbar", GameType::MiniGame, MiniGameType::Crossbar, SinglePlayer, State::PrepareShot, OtherState::Disabled,
       {"app 54 PrepareShot", "OnPrepareShotEnter", "crossbarConfigure 4 9", "crossbarStart", "pendingMinigame"}},
      {"keeper mini-game", GameType::MiniGame, MiniGameType::Goalkeeper, SinglePlayer, State::GoalkeeperPrepare,
       OtherState::Think, {"OnOtherPlayerThinkEnter", "OnGoalkeeperPrepareEnter", "app 56 GoalkeeperWait", "pendingMinigame"}},
      {"box takedown", GameType::MiniGame, MiniGameType::BoxTakedown, SinglePlayer, State::PrepareShot,
       OtherState::Disabled, {"app 55 PrepareShot", "OnPrepareShotEnter", "boxConfigure", "boxStart", "pendingMinigame"}},
      {"lucky shot", GameType::MiniGame, MiniGameType::LuckyShot, SinglePlayer, State::PrepareShot,
       OtherState::Disabled, {"OnPrepareShotEnter"}},
      {"trickshots", GameType::MiniGame, MiniGameType::Trickshots, SinglePlayer, State::Disabled, OtherState::Disabled,
       {}},
  };
  GameplayManager& m = LoadRecording();
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    ::Rerora::TierData tier = Tier(c.miniGame);
    // Two distinct values, so that swapping them in the configure call would show up in the note.
    tier.miniGameData.crossbarChallengeConfig.crossbarActivePortion = 4;
    tier.miniGameData.crossbarChallengeConfig.activePortionMaxMovement = 9;
    calls.clear();
    m.StartGame(c.type, c.flags, tier);
    EXPECT_TRUE(m.IsGameStarted());
    EXPECT_FALSE(m.IsMinigameEnded());
    EXPECT_EQ(m.GetPlayerState(), c.local);
    EXPECT_EQ(m.GetOtherPlayerState(), c.other);

    // Keeps handlers, app-state changes and challenge calls, and leaves out notes such as weather
    // or analytics whose place in the order is not fixed here. rfind with position 0 can match
    // only at the start of the string, so it works as a prefix test.
    std::vector<std::string> seen;
    for (const auto& call : calls)
      if (call.rfind("On", 0) == 0 || call.rfind("app", 0) == 0 || call.rfind("crossbar", 0) == 0 ||
          call.rfind("box", 0) == 0 || call == "pendingMinigame")
        seen.push_back(call);
    // Exit handlers of the previous match's states run first; skip them.
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                              [](const std::string& s) { return s.find("Exit") != std::string::npos; }),
               seen.end());
    EXPECT_EQ(seen, c.order);
    EXPECT_EQ(data().gameType, c.type);
    EXPECT_EQ(data().miniGameType, c.miniGame);
    EXPECT_TRUE(data().ballPhysics->gameObject()->activeSelf());

    calls.clear();
    m.QuitGame(false);
    EXPECT_FALSE(m.IsGameStarted());
    EXPECT_TRUE(m.IsMinigameEnded());
    EXPECT_FALSE(data().ballPhysics->gameObject()->activeSelf());
    EXPECT_FALSE(data().otherBallPhysics->gameObject()->activeSelf());
    EXPECT_FALSE(data().matchTime.IsRunning());
    EXPECT_FALSE(data().playerInputs->enabled());
    // The machines keep their states.
    EXPECT_EQ(m.GetPlayerState(), c.local);
    // Quitting with false goes straight to ending the challenges; quitting with true notes
    // "resumeBundles" before it, as LevelUpRecord shows.
    EXPECT_EQ(calls.front(), "endChallenges");
  }
}

TEST_F(GameplayManagerTest, MachinesAreDrivenEachFrameAndStepOnlyWhileAMatchRuns) {
  GameplayManager& m = LoadRecording();
  // Done before the match begins, so first-frame work of the scene does not mix with the frame
  // measured below.
  Step();  // let the scene start
  Rerora::TierData tier = Tier();
  m.StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, tier);
  calls.clear();
  // One frame of exactly one physics step: the step runs first, then the frame.
  Step(1.0 / 60.0);
  std::vector<std::string> handlers;
  for (const auto& call : calls)
    if (call.rfind("On", 0) == 0) handlers.push_back(call);
  // The opponent's wait for the keeper's data works in the per-frame slot.
  EXPECT_EQ(handlers, (std::vector<std::string>{"OnPrepareShotExec", "OnOtherWaitGoalkeeperDataFixedExec"}));

  // Sets both machines to their dive states directly. The list is cleared afterwards, so the exit
  // and enter notes of this change do not count.
  m.playerFsm.SetState(State::GoalkeeperPlunge);
  m.otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
  calls.clear();
  Step(1.0 / 60.0);
  // Compares the whole list, not just the handlers: a dive frame runs the two physics-step
  // handlers, local side first, and notes nothing else.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnGoalkeeperPlungeFixedExec", "OnOtherGoalkeeperPlungeFixedExec"}));

  m.QuitGame(true);
  calls.clear();
  // The machines still hold their dive states after the quit, so silence over three frames shows
  // that the controller has stopped stepping them.
  StepFrames(3);
  for (const auto& call : calls) EXPECT_NE(call.rfind("On", 0), 0u) << call;
}

// Setting the state a machine is already in is not ignored: it leaves and enters again. The
// practice start has put the local machine in PrepareShot, so setting PrepareShot once more must
// give the exit and then the enter. Code that treats an equal state as nothing to do would skip
// both.
TEST_F(GameplayManagerTest, ReenteringTheCurrentStateRunsExitThenEnter) {
  GameplayManager& m = LoadRecording();
  m.StartGame(GameType::Targets, Rerora::Practice, Tier());
  calls.clear();
  m.playerFsm.SetState(State::PrepareShot);
  EXPECT_EQ(calls, (std::vector<std::string>{"OnPrepareShotExit", "OnPrepareShotEnter"}));
}

// A MultiPlayer start must respect the seed already in the record, while other matches take theirs
// from the tick count.
TEST_F(GameplayManagerTest, SeedComesFromTheServerOnlyInAPureMultiplayerMatch) {
  LoadByName();
  StateData& d = data();
  d.randomSeed = 991;
  d.universalRandom = Rerora::MatchRandom(991);
  // Taken from a separate generator with the same seed. If the start used up even one number of
  // the match generator, the first draw compared below would differ.
  const int32_t firstDraw = Rerora::MatchRandom(991).Next();
  gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
  EXPECT_EQ(d.randomSeed, 991);
  EXPECT_EQ(d.universalRandom.Next(), firstDraw);
  gm->QuitGame(true);

  // The casts give the list one element type. Adding the flag value to 5000 makes the expected
  // seed differ from run to run, so a seed left over from an earlier one cannot pass.
  for (int32_t flags : {int32_t(Rerora::AgainstBot), int32_t(Rerora::Practice), int32_t(Rerora::SinglePlayer)}) {
    d.randomSeed = 991;
    services->ticks = 5000 + flags;
    gm->StartGame(GameType::Targets, flags, Tier());
    EXPECT_EQ(d.randomSeed, 5000 + flags);
    EXPECT_EQ(d.universalRandom.seed(), 5000 + flags);
    gm->QuitGame(true);
  }
}

TEST_F(GameplayManagerTest, MatchClockIsCachedPerFrameAndRunsOnServerTime) {
  LoadByName();
  StateData& d = data();
  d.StartGameTimer(services->serverMs, 0.3f);
  EXPECT_NEAR(gm->GetMatchTime(), -0.3f, 1e-6);
  services->serverMs += 100;
  EXPECT_NEAR(gm->GetMatchTime(), -0.3f, 1e-6) << "fixed within a frame";
  d.matchTimeOffset = 1.0f;
  EXPECT_NEAR(gm->GetMatchTime(), 0.8f, 1e-6) << "an offset change recomputes";
  d.matchTimeOffset = 0;
  services->serverMs += 200;
  Step();
  EXPECT_NEAR(gm->GetMatchTime(), 0.0f, 1e-6);
  gm->PauseMatchTime();
  services->serverMs += 5000;
  Step();
  EXPECT_NEAR(gm->GetMatchTime(), 0.0f, 1e-6);
  gm->UnPauseMatchTime();
  services->serverMs += 250;
  Step();
  EXPECT_NEAR(gm->GetMatchTime(), 0.25f, 1e-6);
}

// No shot has been made, so the ball has nothing to go back to and the rollback returns false. The
// match offset and the keeper's arrival time must then keep their values, since moving one without
// the ball would put them out of step.
TEST_F(GameplayManagerTest, RollbackRefusedByTheBallChangesNothing) {
  LoadByName();
  StateData& d = data();
  d.matchTimeOffset = 2.0f;
  d.goalkeeper->ballETA = 4.0f;
  EXPECT_FALSE(gm->Rollback(*d.ballPhysics, *d.goalkeeper, 0.5f));
  EXPECT_EQ(d.matchTimeOffset, 2.0f);
  EXPECT_EQ(d.goalkeeper->ballETA, 4.0f);
}

// The record is kept when a match is quit with false: level 7 from the services, and a mark that
// the match was local because it was against a bot. Quitting with true leaves it at 0 and false.
TEST_F(GameplayManagerTest, LevelUpRecord) {
  LoadByName();
  gm->StartGame(GameType::Targets, Rerora::AgainstBot, Tier());
  calls.clear();
  gm->QuitGame(true);
  // Stops the test here if there are fewer than two notes, because the next lines index them.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "resumeBundles");
  EXPECT_EQ(calls[1], "endChallenges");
  EXPECT_EQ(gm->GetLastNotifiedLevelUp(), 0);
  EXPECT_FALSE(gm->GetLastNotifiedMatchWasLocal());

  gm->StartGame(GameType::Targets, Rerora::AgainstBot, Tier());
  gm->QuitGame(false);
  EXPECT_EQ(gm->GetLastNotifiedLevelUp(), 7);
  EXPECT_TRUE(gm->GetLastNotifiedMatchWasLocal());
  // A notice for the stored level 7 keeps the record; one for another level, 8, clears both the
  // level and the local mark.
  gm->OnLevelUpNotified(7);
  EXPECT_EQ(gm->GetLastNotifiedLevelUp(), 7);
  gm->OnLevelUpNotified(8);
  EXPECT_EQ(gm->GetLastNotifiedLevelUp(), 0);
  EXPECT_FALSE(gm->GetLastNotifiedMatchWasLocal());
}

// Fire level 1 gives a multiplier of 1.0, and 2 and 5 give 0.8. Levels 0 and 9 lie outside the
// accepted range: each logs an error and falls back to 1.0. Counting from zero instead would shift
// the results and let 0 through without an error.
TEST_F(GameplayManagerTest, BonusDecayUsesTheFireLevelCountingFromOne) {
  LoadByName();
  Step();
  StateData& d = data();
  gm->StartGame(GameType::Targets, Rerora::AgainstBot, Tier());
  struct Case {
    int32_t ballFire;
    float multiplier;
    bool error;
  } const cases[] = {{1, 1.0f, false}, {2, 0.8f, false}, {5, 0.8f, false}, {0, 1.0f, true}, {9, 1.0f, true}};
  for (const Case& c : cases) {
    log().Clear();
    d.playerShots->ballFire = c.ballFire;
    // The opponent stays at a valid level, so a logged error can only come from the local side's
    // value.
    d.otherPlayerShots->ballFire = 2;
    // An impossible value, so the result shows that the frame really wrote the multiplier and did
    // not leave an older one.
    d.ballBonus->decreaseMultiplier = -1;
    Step();
    EXPECT_EQ(d.ballBonus->decreaseMultiplier, c.multiplier) << c.ballFire;
    EXPECT_EQ(d.otherBallBonus->decreaseMultiplier, 0.8f);
    EXPECT_EQ(log().ErrorCount() > 0, c.error) << c.ballFire;
  }
}

TEST_F(GameplayManagerTest, DuelAgainstAHumanWhileShootingLeavesTheDiveQueueEmpty) {
  LoadByName();
  StateData& d = data();
  // Leaves the dive state as an unfinished earlier turn would, with three entries queued; the
  // start has to reset both values.
  d.plungeEnded = false;
  d.plungeQueueSize = 3;
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
  EXPECT_TRUE(d.plungeEnded);
  EXPECT_EQ(d.plungeQueueSize, 0);
  // The opponent keeps goal: its keeper shows, the local one does not.
  EXPECT_FALSE(d.goalkeeper->GKGraphics->activeSelf());
  EXPECT_TRUE(d.otherGoalkeeper->GKGraphics->activeInHierarchy());
  // Swipes wait for the keeper's turn; the input itself stays on to read them then.
  EXPECT_FALSE(d.goalkeeperInputs->inputsEnabled);
  EXPECT_TRUE(d.goalkeeperInputs->enabled());
  EXPECT_EQ(gm->GetActiveGoalkeeper(), d.otherGoalkeeper.get());
  // The active goalkeeper follows the local state: the opponent's while the local player shoots,
  // the local one as soon as the local machine enters GoalkeeperPrepare.
  gm->playerFsm.SetState(State::GoalkeeperPrepare);
  EXPECT_EQ(gm->GetActiveGoalkeeper(), d.goalkeeper.get());
}

// Marks each spot of both game types, starts a race, and then looks at which marks are gone.
TEST_F(GameplayManagerTest, StartClearsTheShootSpotFlagsOfItsGameTypeOnly) {
  LoadByName();
  std::vector<Rerora::Stage::ShootPosition*> race, duel;
  for (const char* tag : {"ShotStartPositionsNear", "ShotStartPositionsMid", "ShotStartPositionsFar"})
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
      auto* group = go->GetComponent<Rerora::Stage::ShootPositionsGroup>();
      for (auto* spot : go->GetComponentsInChildren<Rerora::Stage::ShootPosition>()) {
        // Sets the two lowest bits, so that a start clearing just one of them would be noticed.
        spot->flags = 3;
        (group->gameType == GameType::Targets ? race : duel).push_back(spot);
      }
    }
  ASSERT_EQ(race.size(), 9u);
  gm->StartGame(GameType::Targets, Rerora::Practice, Tier());
  // Only the local striker, placed by the first shot, stands on a race spot again.
  int32_t occupied = 0;
  for (auto* spot : race) {
    // Allows bit 0 alone. With the other bits gone a spot's flags are 0 or 1, so adding them up
    // counts the occupied spots.
    EXPECT_EQ(spot->flags & ~1, 0);
    occupied += spot->flags;
  }
  EXPECT_EQ(occupied, 1);
  for (auto* spot : duel) EXPECT_EQ(spot->flags, 3);
}

// The spots of a group are linked in a ring, and a walk ends when it gets back to where it began.
// Cutting the link after the tail means that never happens, so the walk has to stop at the null,
// log the group's name and let the match start anyway.
TEST_F(GameplayManagerTest, ABrokenShootSpotRingIsReportedNotWalkedForever) {
  LoadByName();
  auto* go = engine::GameObject::Find("ShootSpots/ShotStartPositionsTargetsMid");
  ASSERT_NE(go, nullptr);
  auto* group = go->GetComponent<Rerora::Stage::ShootPositionsGroup>();
  group->tail->next = nullptr;
  gm->StartGame(GameType::Targets, Rerora::Practice, Tier());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "ShotStartPositionsTargetsMid"));
  EXPECT_TRUE(gm->IsGameStarted());
}

TEST_F(GameplayManagerTest, OpponentLeavingIsHandledOnceAndOnlyDuringAMatch) {
  LoadByName();
  // No match is running yet, so the message must have no effect and send no calls.
  gm->OnOpponentLeaveReceived();
  EXPECT_FALSE(gm->ToTheBitterEndOngoing());
  EXPECT_TRUE(calls.empty());

  gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
  calls.clear();
  gm->OnOpponentLeaveReceived();
  // A repeated message must not show the notice a second time.
  gm->OnOpponentLeaveReceived();
  EXPECT_TRUE(gm->ToTheBitterEndOngoing());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "notice gameend_opponent_left_descr"), 1);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::Disabled);
  for (auto& ball : data().otherPlayerBalls) EXPECT_FALSE(ball->gameObject()->activeSelf());

  // A new start clears the mark of the opponent having left, or the next match would begin as if
  // its opponent were gone too.
  gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
  EXPECT_FALSE(gm->ToTheBitterEndOngoing());
}

// Works in place of a network message because the controller's method accepts any type with these
// three accessors. The target type here is the wire number, 3, which the controller turns into its
// own 2 before passing it on.
struct FakeOutcome {
  int32_t target_type() const { return 3; }
  int32_t total_points() const { return 40; }
  int32_t shot_points() const { return 10; }
};

TEST_F(GameplayManagerTest, SmallOperations) {
  LoadByName();
  gm->OnOpponentShotOutcome(FakeOutcome{});
  EXPECT_EQ(calls.back(), "oppScore 2 40 10");  // HalfBullseyeBottom on the wire is the game's 2
  // A keeper's lag wait of about half a second for that connection.
  EXPECT_FLOAT_EQ(gm->GetGoalkeeperModeLagInput(), 0.512f);

  gm->OnDisconnected();
  EXPECT_EQ(calls[calls.size() - 2], "leaveChat");
  EXPECT_EQ(calls.back(), "stopReward");

  StateData& d = data();
  gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
  // The local ball counts as the active one while its object is on; once it is switched off, the
  // opponent's ball takes over.
  EXPECT_EQ(d.GetActiveBall(), d.ballPhysics->transform());
  d.ballPhysics->gameObject()->SetActive(false);
  EXPECT_EQ(d.GetActiveBall(), d.otherBallPhysics->transform());
  // Hides the striker models and nothing more: the opponent still counts as active afterwards, so
  // visibility must not be used to tell whether an opponent takes part.
  d.DisablePlayerModels();
  EXPECT_FALSE(d.playerShots->striker->activeSelf());
  EXPECT_FALSE(d.otherPlayerShots->striker->activeSelf());
  EXPECT_TRUE(d.otherPlayerActive());
  // Puts the opponent's machine in Think even though this match began against a human and so
  // waited for shot data.
  gm->RepositionBot(2);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::Think);
}

TEST_F(GameplayManagerTest, TargetMiniGameWithFireRingAndWind) {
  LoadByName();
  Rerora::TierData tier = Tier();
  tier.miniGameData.useFireRing = true;
  tier.miniGameData.useWind = true;
  tier.miniGameData.windConfig.accelerationMin = 1.0f;
  tier.miniGameData.windConfig.accelerationMax = 2.0f;
  gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, tier);
  StateData& d = data();
  EXPECT_TRUE(d.fireRing->gameObject()->activeSelf());
  // The ring's place is random, so only its limits can be checked here; the next test works out
  // the exact point.
  const float y = d.fireRing->position().y;
  EXPECT_GE(y, 0.9f);
  EXPECT_LE(y, 5.0f);
  EXPECT_FLOAT_EQ(d.fireRingShadow->position().y, 0.05f);
  EXPECT_TRUE(d.ballBonus->disabled);
  EXPECT_GE(gm->windForce, 1.0f);
  EXPECT_LE(gm->windForce, 2.0f);
  const auto& angles = Rerora::Rerora::windDirectionAngles;
  // The direction is picked from a fixed table, unlike the force, which may be any value between
  // the two configured limits.
  EXPECT_NE(std::find(angles.begin(), angles.end(), gm->windAngle), angles.end());
  EXPECT_EQ(d.ballPhysics->windAcceleration, gm->windForce);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "wind " + std::to_string(gm->windAngle)), calls.end());
  EXPECT_FALSE(d.matchTime.IsRunning()) << "mini-games hold the clock until their countdown ends";
  EXPECT_FALSE(d.otherBallPhysics->gameObject()->activeSelf());
}

// Recomputes the ring's position independently and compares it with what PlaceFireRing did.
TEST_F(GameplayManagerTest, FireRingStandsBeforeTheShotFacingTheFirstTarget) {
  LoadByName();
  Rerora::TierData tier = Tier();
  tier.miniGameData.useFireRing = true;
  gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, tier);
  StateData& d = data();
  const engine::Vector3 target{2.5f, 1.6f, 0.4f};
  // Set after the start, so the ring placed by the start itself did not know this target; the
  // explicit PlaceFireRing call below is the one being measured.
  services->firstTarget = target;
  // The spot of this shot, not wherever the ball happens to lie.
  d.ballPhysics->transform()->SetPosition({40, 0, 40});
  // Raised by the ball's radius, so the line to the target runs from the ball's centre and not
  // from the ground.
  const engine::Vector3 start = d.playerShots->startPosition + engine::Vector3{0, R::kBallRadius, 0};

  engine::Random::InitState(21);
  d.PlaceFireRing();
  // The same seed again, to replay the numbers PlaceFireRing drew. The three draws below must keep
  // its order, forward, sideways, up; changing the order on either side breaks the match even with
  // the same ranges.
  engine::Random::InitState(21);
  const float forward = engine::Random::Range(3.0f, 4.0f);
  const float sideways = engine::Random::Range(-0.7f, 0.7f);
  const float up = engine::Random::Range(0.4f, 0.8f);
  const engine::Quaternion facing = engine::Quaternion::LookRotation(target - start);
  engine::Vector3 expected = start + facing * engine::Vector3::forward() * forward +
                             facing * engine::Vector3::right() * sideways + facing * engine::Vector3::up() * up;
  // Limits the height only after all three offsets are added, and leaves x and z as they are.
  expected.y = std::clamp(expected.y, 0.9f, 5.0f);
  const engine::Vector3 at = d.fireRing->position();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.y, expected.y, 1e-4);
  EXPECT_NEAR(at.z, expected.z, 1e-4);
  // Upright, turned to face back toward the shot.
  const engine::Vector3 ringForward = d.fireRing->forward();
  const engine::Vector3 toTarget = (target - start).normalized();
  EXPECT_NEAR(ringForward.y, 0, 1e-5);
  // The target direction is reversed and its height dropped, because the ring turns about the
  // vertical axis alone, even for a target above the ball.
  EXPECT_NEAR(engine::Vector3::Angle(ringForward, engine::Vector3{-toTarget.x, 0, -toTarget.z}), 0, 1e-2);
  EXPECT_NEAR(d.fireRingShadow->position().x, at.x, 1e-5);
  EXPECT_FLOAT_EQ(d.fireRingShadow->position().y, 0.05f);
}

TEST_F(GameplayManagerTest, DuelsAndTheKeeperMiniGameTurnTheStrikersHeadsOn) {
  LoadByName();
  StateData& d = data();
  std::vector<Rerora::Player::LookAtShotPos*> looks;
  // The shipped strikers carry their head look.
  for (auto* shots : {d.playerShots.get(), d.otherPlayerShots.get()}) {
    looks.push_back(shots->HeadLook());
    ASSERT_NE(looks.back(), nullptr);
  }
  const struct {
    GameType type;
    MiniGameType mini;
    bool on;
  } cases[] = {{GameType::Targets, MiniGameType::TargetShoting, false},
               {GameType::PenaltyKicks, MiniGameType::TargetShoting, true},
               {GameType::MiniGame, MiniGameType::Goalkeeper, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Switched off before each start, so an enabled head look comes from this match kind and not
    // from the one before.
    for (auto* look : looks) look->SetEnabled(false);
    gm->StartGame(c.type, Rerora::AgainstBot, Tier(c.mini));
    for (auto* look : looks) EXPECT_EQ(look->enabled(), c.on);
    gm->QuitGame(true);
  }
}

TEST_F(GameplayManagerTest, UnknownTierMiniGameFallsBackToTargetShooting) {
  LoadByName();
  Rerora::TierData tier = Tier();
  // 42 is not a known mini-game, as could come from configuration data. The start must log it and
  // go on with target shooting, not stop without a match.
  tier.miniGameType = static_cast<MiniGameType>(42);
  gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, tier);
  EXPECT_EQ(data().miniGameType, MiniGameType::TargetShoting);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "mini-game type 42"));
  EXPECT_EQ(gm->GetPlayerState(), State::PrepareShot);
}

// The first frame starts the warm-up routine and the five after it let it finish, six in all. The
// later match start must not launch it again.
TEST_F(GameplayManagerTest, WarmUpRunsOnceOverSixFrames) {
  LoadByName();
  Step();
  EXPECT_TRUE(gm->preJited);
  EXPECT_TRUE(gm->preJitRoutine.valid());
  StepFrames(5);
  EXPECT_FALSE(gm->preJitRoutine.valid());
  gm->StartGame(GameType::Targets, Rerora::Practice, Tier());
  EXPECT_FALSE(gm->preJitRoutine.valid()) << "never runs twice";
}

// None of the scene links exist here, so the real handlers run with empty references in all three
// game types. The last start is the keeper mini-game, and since quitting keeps the states,
// GoalkeeperPrepare remains. That state would select the local goalkeeper, but there is none, so
// the result is null.
TEST_F(GameplayManagerTest, AControllerWithoutItsSceneStillRunsTheMachines) {
  auto* bare = CreateWith<GameplayManager>("Bare");
  for (auto type : {GameType::Targets, GameType::PenaltyKicks, GameType::MiniGame}) {
    bare->StartGame(type, Rerora::MultiPlayer, Tier(MiniGameType::Goalkeeper));
    Step();
    bare->QuitGame(false);
  }
  EXPECT_EQ(bare->GetPlayerState(), State::GoalkeeperPrepare);
  EXPECT_EQ(bare->GetActiveGoalkeeper(), nullptr);
}

TEST_F(GameplayManagerTest, BoxTakedownHandsBallsToTheEngineSimulation) {
  LoadByName();
  // Switched off first, so finding it on afterwards can only be the work of the start.
  engine::Physics::SetAutoSimulation(false);
  gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, Tier(MiniGameType::BoxTakedown));
  EXPECT_TRUE(engine::Physics::autoSimulation());
}

}  // namespace
