// The trickshots mode's own rules: judging a step against its windows, the
// points and the adapting difficulty, the swipe's direction, the run's totals
// and the scores sent, the free-entry countdown, the schedule, and the reward
// track's ranks, row states and claims.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/Scheduler.h"
#include "core/TaskExecutorScript.h"
#include "controller/GameManagerServices.h"
#include "core/TimeManager.h"
#include "core/UnixTimeHelper.h"
#include "core/qrt/Json.h"
#include "core/qrt/StringUtils.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "match/level/LevelManager.h"
#include "minigames/trickshots/TrickshotsBT.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "protocol/career.pb.h"
#include "protocol/req.pb.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIFader.h"
#include "engine/ui/Mask.h"

namespace trickshots_test {

// The rank of the newest claim still waiting for its answer; -1: none.
int32_t NewestClaim(const TrickshotsRewardProgressionHandler& track) {
  // The empty check has to come first, because back() on an empty container is undefined. New
  // claims sit at the back, so this reads the latest request rather than the one that has waited
  // longest.
  return track.claimsWaiting.empty() ? -1 : track.claimsWaiting.back().rank;
}

using M = TrickshotsManager;
using O = M::OutcomeType;
using Status = RYSeasonPass::SeasonManager::ItemDataStatus;
using Handler = TrickshotsRewardProgressionHandler;

// The arguments must ascend. The step opens half a second before the good window and closes 0.2 s
// after it, so Window(1.0, 1.3, 1.5, 1.8) runs from 0.5 to 2.0. The index is left for the caller
// to set.
TricksData::QTE Window(float goodLow, float perfectLow, float perfectHigh, float goodHigh) {
  TricksData::QTE q;
  q.startTime = goodLow - 0.5f;
  q.goodTimeLow = goodLow;
  q.perfectTimeLow = perfectLow;
  q.perfectTimeHigh = perfectHigh;
  q.goodTimeHigh = goodHigh;
  q.endTime = goodHigh + 0.2f;
  return q;
}

// Gives each test a fresh manager with a small run that can be played: three difficulty
// multipliers, a juggling trick with id 11 and a shot trick with id 22. Tests change the manager's
// fields directly and call single methods, so none of them needs a whole run to reach the state it
// checks.
class TrickshotsTest : public PreferenceStoreFixture {
 protected:
  // The base fixture is set up first, since the manager is created on top of what it provides.
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    tricks = CreateObject("Trickshots")->AddComponent<M>();
    tricks->difficultyMultipliers = {0.8f, 1.0f, 1.2f};
    // One juggling trick of three steps, one shot trick of two.
    tricks->tricksData.resize(2);
    // These ids must match the keys used in allTrickshots below, and in trickOrder, because tricks
    // are looked up by id.
    tricks->tricksData[0].id = 11;
    tricks->tricksData[1].id = 22;
    for (int32_t i = 0; i < 3; ++i) tricks->tricksData[0].qtes.push_back(MakeStep(i));
    for (int32_t i = 0; i < 2; ++i) tricks->tricksData[1].qtes.push_back(MakeStep(i));
    // Each entry takes the address of an element of tricksData, so the vector must already have
    // its final size here. Growing it afterwards could move the elements and leave the data
    // pointers dangling.
    tricks->allTrickshots.emplace();
    (*tricks->allTrickshots)[11] = M::Trickshot{11, "juggle", &tricks->tricksData[0], M::TrickType::Juggles};
    (*tricks->allTrickshots)[22] = M::Trickshot{22, "volley", &tricks->tricksData[1], M::TrickType::Shot};
    // Juggling first, shot last. The tests about the next trick and about the end of the run
    // depend on this order.
    tricks->trickOrder = {11, 22};
  }
  // Every step has the same windows: good from 1.0 to 1.8 with perfect from 1.3 to 1.5 inside it.
  // Only the index differs, and it is what the score request later sends as the step's id.
  static TricksData::QTE MakeStep(int32_t index) {
    TricksData::QTE q = Window(1.0f, 1.3f, 1.5f, 1.8f);
    q.index = index;
    return q;
  }
  // Three ranks whose thresholds are 100, 300 and 600 points. Expected ranks and row states in the
  // track tests are worked out from these three numbers.
  void Rows(Handler& track) {
    track.trickshotRewardsByRank = {{1, {"r", 1, 100, 8000, 50, false}},
                                    {2, {"r", 2, 300, 8000, 50, false}},
                                    {3, {"r", 3, 600, 8001, 5, true}}};
  }
  // Builds the server's view of the track: the points and a list of claimed ranks. In each pair
  // the flag chooses the prize type, true for the free prize and false for the premium one.
  static protocol::streetsoccer_reward_track_state State(uint64_t points, std::vector<std::pair<int32_t, bool>> claimed) {
    protocol::streetsoccer_reward_track_state s;
    s.set_points(points);
    for (const auto& [rank, free] : claimed) {
      auto* p = s.add_claimed_prizes();
      p->set_rank(static_cast<uint32_t>(rank));
      p->set_position(1);
      p->set_type(free ? protocol::streetsoccer_reward_track_prize::Free : protocol::streetsoccer_reward_track_prize::Premium);
    }
    return s;
  }
  M* tricks = nullptr;
};

// Both edges of each window belong to it: 1.3 and 1.5 are perfect, 1.0 and 1.8 are still good.
// Good points grow from 20 at the outer edge towards 80 at the perfect window, on either side of
// it. So 1.15 is half way through 1.0 to 1.3 and gives 20 + 60 * 0.5 = 50, and 1.65 gives the same
// while moving away from perfect.
TEST_F(TrickshotsTest, AStepIsJudgedAndScoredByWhereTheInputFallsInItsWindows) {
  struct Case {
    float t;
    O outcome;
    int32_t points;
  };
  const std::vector<Case> cases = {
      {1.4f, O::Perfect, 100}, {1.3f, O::Perfect, 100}, {1.5f, O::Perfect, 100}, {1.15f, O::Ok, 50},
      {1.65f, O::Ok, 50},      {1.0f, O::Ok, 20},       {1.8f, O::Ok, 20},       {0.99f, O::Early, 0},
      {1.81f, O::Late, 0},
  };
  const TricksData::QTE step = MakeStep(0);
  // The outcome found by GetOutcome is passed on to PointsFor, which does not judge the time
  // itself, so both are checked for the same input. The time is printed on a mismatch to tell the
  // cases apart.
  for (const Case& c : cases) {
    EXPECT_EQ(M::GetOutcome(c.t, step), c.outcome) << c.t;
    EXPECT_EQ(tricks->PointsFor(c.t, step, c.outcome), c.points) << c.t;
  }
  // Each comparison with a NaN is false, so it fits no window and must not end up as early or late
  // either.
  EXPECT_EQ(M::GetOutcome(std::nanf(""), step), O::None) << "not a number";
}

TEST_F(TrickshotsTest, GoodPointsRoundHalvesToTheEvenNeighbour) {
  // Binary-exact windows put 1.125 at ratio 0.5.
  const TricksData::QTE step = Window(1.0f, 1.25f, 1.5f, 1.75f);
  // At ratio 0.5 these bounds give exactly 50.5, where rounding halves away from zero would give
  // 51.
  tricks->minGoodPoints = 0;
  tricks->maxGoodPoints = 101;
  EXPECT_EQ(tricks->PointsFor(1.125f, step, O::Ok), 50) << "50.5";
  // The second pair gives 1 + 101 * 0.5 = 51.5, which must go up to 52. Truncation would pass the
  // first check with 50 but fail here with 51, so the two checks are needed together.
  tricks->minGoodPoints = 1;
  tricks->maxGoodPoints = 102;
  EXPECT_EQ(tricks->PointsFor(1.125f, step, O::Ok), 52) << "51.5";
}

// Walks the index through the three multipliers 0.8, 1.0 and 1.2. A perfect step moves it up by
// one, a late one moves it down by one, and a good one leaves it. At either end the index stays
// put, so that it can still be used to read the list.
TEST_F(TrickshotsTest, ThePerfectRaisesAndTheMissLowersTheDifficultyWithinItsBounds) {
  tricks->currentId = 11;
  const TricksData::QTE step = MakeStep(0);
  tricks->currentMultiplierIndex = 2;
  tricks->QTEDone(1.4f, step, true, O::Perfect);
  EXPECT_EQ(tricks->currentMultiplierIndex, 2) << "already at the last multiplier";
  tricks->QTEDone(1.1f, step, true, O::Ok);
  EXPECT_EQ(tricks->currentMultiplierIndex, 2) << "a good step changes nothing";
  tricks->QTEDone(2.0f, step, false, O::Late);
  EXPECT_EQ(tricks->currentMultiplierIndex, 1);
  // Index 1 of {0.8, 1.0, 1.2}: the difficulty follows the index at once, with no further call.
  EXPECT_FLOAT_EQ(tricks->CurrentDifficulty(), 1.0f);
  tricks->currentMultiplierIndex = 0;
  tricks->QTEDone(2.0f, step, false, O::Late);
  EXPECT_EQ(tricks->currentMultiplierIndex, 0);
  tricks->QTEDone(1.4f, step, true, O::Perfect);
  EXPECT_EQ(tricks->currentMultiplierIndex, 1);
  // All five steps were played under trick 11, so they share one entry. Steps are appended, not
  // merged by index: the same step 0 was reported five times and five records are kept, the missed
  // ones among them.
  ASSERT_EQ(tricks->sessionPointsByTrickId.size(), 1u);
  ASSERT_EQ(tricks->sessionPointsByTrickId[0].first, 11);
  ASSERT_EQ(tricks->sessionPointsByTrickId[0].second.size(), 5u);
  // Record 1 is the good input at 1.1. It lies 0.1 into the 0.3 wide stretch from 1.0 to 1.3, so
  // it earns 20 + 60 / 3 = 40.
  EXPECT_EQ(tricks->sessionPointsByTrickId[0].second[1].points, 40) << "a third into the good window";
}

TEST_F(TrickshotsTest, AStoredDifficultyComesBackWithinTheMultipliersAndLeavingUnstagedDoesNothing) {
  // The second argument is the number of multipliers, so the highest valid index is one less: 9 of
  // 4 becomes 3.
  EXPECT_EQ(M::ClampedDifficultyIndex(9, 4), 3);
  EXPECT_EQ(M::ClampedDifficultyIndex(-1, 4), 0);
  EXPECT_EQ(M::ClampedDifficultyIndex(2, 4), 2);
  // With no multipliers the upper bound would be -1. The result must still be 0 and not a negative
  // index.
  EXPECT_EQ(M::ClampedDifficultyIndex(2, 0), 0);
  tricks->currentMultiplierIndex = 2;
  // No run is going on, so leaving must return before it saves the difficulty. Index 2 was set
  // beforehand so that a wrong save would show up as 2 instead of the -1 default read back below.
  tricks->QuitTrickshots(false, false);
  EXPECT_FALSE(tricks->ChallengeOnGoing);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(M::PP_DIFFICULTY_INDEX, -1), -1) << "nothing stored";
}

// Layer 1 is bit value 2, so the mask is saved | 2: 0x100 becomes 0x102. Adding instead of or-ing
// would turn 3 into 5, and the all-ones mask -1 into 1.
TEST_F(TrickshotsTest, TheStageMaskAddsTheEffectsLayerAsABitAndAnUnscheduledSetupStagesNothing) {
  struct Case {
    int32_t saved, stage;
  };
  // Layer 1 is "TransparentFX": adding its bit to a mask that holds it changes nothing.
  const std::vector<Case> cases = {{1, 3}, {3, 3}, {0x100, 0x102}, {-1, -1}, {0x7FFFFFFE, 0x7FFFFFFE}};
  for (const Case& c : cases) EXPECT_EQ(M::StageCameraMask(c.saved), c.stage) << c.saved;

  // No schedule: nothing of the match is touched, the input stays on.
  tricks->hasDataFromServer = false;
  tricks->Setup();
  EXPECT_FALSE(tricks->ChallengeOnGoing);
  // Setup keeps the match camera's mask for later when it stages. The untouched zero shows that it
  // turned back before that point.
  EXPECT_EQ(tricks->oldCameraMask, 0) << "no camera mask saved";
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// A set-up that finds its run already going stages nothing more, and must not keep the inputs.
TEST_F(TrickshotsTest, AnEntryWhileARunGoesOnGivesTheInputsBack) {
  tricks->hasDataFromServer = true;
  tricks->ChallengeOnGoing = true;
  tricks->Setup();  // no stage manager: the set-up ends in this call
  // The run that was already going must survive the second entry. Turning back is not the same as
  // leaving the mode.
  EXPECT_TRUE(tricks->ChallengeOnGoing);
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// A street stadium load whose callback never comes (another load took its
// place) ends at the entry's deadline with the screen given back, not black.
TEST_F(TrickshotsTest, AStadiumLoadThatNeverEndsGivesTheScreenBackAtItsDeadline) {
  // The real fader prefab is used, because the test reads the fader's active state. It is kept
  // across scene loads so that loading the stadium cannot take it away in mid-test.
  engine::GameObject* faderObject = engine::Instantiate(engine::Template::Load("UIFader"));
  engine::SceneManager::DontDestroyOnLoad(faderObject);
  StageGraphicManager* stages = CreateObject("Stages")->AddComponent<StageGraphicManager>();
  // The stage must be known under STADIUM_NAME, or Setup would have no stadium to load and would
  // not wait for one.
  StageGraphicManager::StageMap map;
  map[M::STADIUM_NAME] = MakeStage(M::STADIUM_NAME, M::STADIUM_NAME, "street_stadium");
  stages->OnConfigDataParsed(map);
  tricks->hasDataFromServer = true;
  tricks->Setup();
  // A precondition for the rest: unless Setup is really waiting behind black with the inputs off,
  // the checks after the deadline would pass without proving a release.
  ASSERT_TRUE(UIFader::IsActive()) << "black while the stadium loads";
  EXPECT_FALSE(UIRoot::InputsEnabled());
  // Drops the load under way, so its completion callback does not arrive. From here the deadline
  // alone can end the entry.
  stages->InterruptLoading();
  // One second beyond the default deadline, so the guard has expired whatever the rounding of the
  // frame steps.
  StepSeconds(WaitGuard::kDefaultDeadline + 1.0);
  EXPECT_FALSE(tricks->ChallengeOnGoing);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(UIFader::IsActive()) << "the page the player came from shows again";
  // The release must come from the deadline's own path, and its warning is what tells that path
  // from another way of leaving.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "did not load in time"));
}

// Clips are stored per character mask. The test walks three characters through SetAnimators,
// checks which clips land in the override controllers of striker, camera and ball, and then checks
// that RestoreControllers puts the saved controllers back.
TEST_F(TrickshotsTest, EachTricksClipsGoIntoTheRigsAnimatorsByCharacterAndComeOutOnRestore) {
  auto clipNamed = [](const char* name) {
    return engine::AnimationClipPtr(std::make_shared<engine::AnimationClip>(name, 2.0f, false));
  };
  const auto manIdle = clipNamed("man_idle"), womanIdle = clipNamed("woman_idle"), exec = clipNamed("exec");
  const auto ballIdle = clipNamed("ball_idle"), ballExec = clipNamed("ball_exec"), cameraClip = clipNamed("camera");
  TricksData& juggle = tricks->tricksData[0];
  // The keys are bit masks of characters. The idle clips have separate entries for 1 and 12, so
  // the character chosen can be seen in the result. The other maps have a single entry under 3.
  juggle.idleAnimation = {{1, manIdle}, {12, womanIdle}};  // ManStriker, Female
  juggle.trickshotAnimation = {{3, exec}};
  juggle.ballIdle = {{3, ballIdle}};
  juggle.ballAnimation = {{3, ballExec}};
  juggle.cameraAnimation = cameraClip;
  tricks->currentId = 11;
  tricks->currentTrickshotdata = &tricks->allTrickshots->at(11);

  auto animatorWith = [this](const char* controller) {
    engine::Animator* a = CreateObject(controller)->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(engine::AnimatorController::Load(controller));
    return a;
  };
  engine::Animator* striker = animatorWith("Striker");
  engine::Animator* camera = animatorWith("CameraEmote");
  engine::Animator* ballRig = animatorWith("BallTrickshots");
  tricks->strikerAnimator = striker;
  tricks->cameraEmoteAnimator = camera;
  tricks->ballAnimator = ballRig;
  // SetAnimators wraps these saved controllers and RestoreControllers assigns them back, so they
  // must be taken before the first override is put in place.
  tricks->strikerOldController = striker->runtimeAnimatorController();
  tricks->cameraEmoteOldController = camera->runtimeAnimatorController();
  tricks->ballOldController = ballRig->runtimeAnimatorController();
  // Null saved controllers would compare equal to null ones later, and the checks after the
  // restore would then prove nothing.
  ASSERT_TRUE(tricks->strikerOldController && tricks->cameraEmoteOldController && tricks->ballOldController);

  // Gives null when the animator holds a plain controller, which is how the checks notice that no
  // override was set. The pointer is borrowed from the animator, so it is fetched again after each
  // SetAnimators.
  auto overridesOf = [](engine::Animator* a) {
    return dynamic_cast<const engine::AnimatorOverrideController*>(a->runtimeAnimatorController().get());
  };
  struct Case {
    int32_t character;
    engine::AnimationClipPtr idle;
  };
  // Male (3) holds more than ManStriker (1): no entry fits it whole, the first one serves.
  for (const Case& c : std::vector<Case>{{3, manIdle}, {12, womanIdle}, {0, manIdle}}) {
    // The hook holds c by reference, so it may be called only within this round of the loop. That
    // is why it is cleared right after the loop, before any other call could ask for the
    // character.
    M::hooks().activeCharacter = [&c] { return c.character; };
    tricks->SetAnimators();
    const auto* s = overridesOf(striker);
    // Asserted because the lines below go through the pointer: a missing override would crash the
    // test instead of failing it.
    ASSERT_NE(s, nullptr) << c.character;
    EXPECT_EQ(s->Get("Striker_TrickShot_01_idle"), c.idle) << c.character;
    // The execution clip has one entry, under mask 3. Character 12 does not fit it and still gets
    // it, by the same fallback to the first entry.
    EXPECT_EQ(s->Get("Striker_TrickShot_01"), exec);
    // Set again, it wraps the saved controller, never its own earlier override.
    EXPECT_EQ(s->runtimeAnimatorController(), tricks->strikerOldController);
  }
  M::hooks().activeCharacter = {};
  // Camera and ball are read once after the loop. The camera's clip is a single one for the trick,
  // not a map by character.
  ASSERT_NE(overridesOf(camera), nullptr);
  EXPECT_EQ(overridesOf(camera)->Get("Camera_TrickShot_01"), cameraClip);
  ASSERT_NE(overridesOf(ballRig), nullptr);
  EXPECT_EQ(overridesOf(ballRig)->Get("Ball_TrickShot_01_idle"), ballIdle);
  EXPECT_EQ(overridesOf(ballRig)->Get("Ball_TrickShot_01"), ballExec);

  // The restored controllers must be the saved objects themselves, not equal copies, so that no
  // override stays wrapped around them.
  tricks->RestoreControllers();
  EXPECT_EQ(striker->runtimeAnimatorController(), tricks->strikerOldController);
  EXPECT_EQ(camera->runtimeAnimatorController(), tricks->cameraEmoteOldController);
  EXPECT_EQ(ballRig->runtimeAnimatorController(), tricks->ballOldController);
}

// An animator left on the match striker would set every match's kick timing: the run
// brings one where the striker has none, and takes away only the one it brought.
TEST_F(TrickshotsTest, TheStrikerHasAnAnimatorForTheRunOnlyAndItsSpeedRunsTheClock) {
  LevelManager* level = CreateObject("Level")->AddComponent<LevelManager>();
  tricks->currentId = 11;
  tricks->currentTrickshotdata = &tricks->allTrickshots->at(11);
  tricks->currentMultiplierIndex = 2;  // 1.2
  // Runs once with a bare striker and once with a model that has its own animator. Both rounds go
  // through the same calls, and what differs is who owns the animator at the end.
  for (const bool ownModel : {false, true}) {
    SCOPED_TRACE(ownModel ? "a model with its animator" : "no animator");
    engine::GameObject* striker = CreateObject("Striker");
    engine::Animator* model = nullptr;
    if (ownModel) {
      model = CreateObject("Model", striker)->AddComponent<engine::Animator>();
      model->SetController("Striker");
    }
    level->PlayerStriker = striker;
    // Forgets the animator of the earlier round, so that SetupPlayer has to find or add one for
    // this striker.
    tricks->strikerAnimator = nullptr;
    // The order matters: SetupPlayer settles which animator the striker has, and SetAnimators then
    // puts the trick's clips over that animator's controller.
    tricks->SetupPlayer();
    tricks->SetAnimators();
    engine::Animator* staged = tricks->strikerAnimator.get();
    ASSERT_NE(staged, nullptr);
    // An animator found on the child model is used where it is. One that the run brings goes on
    // the striker object itself.
    EXPECT_EQ(staged, ownModel ? model : striker->GetComponent<engine::Animator>());
    ASSERT_NE(dynamic_cast<const engine::AnimatorOverrideController*>(staged->runtimeAnimatorController().get()), nullptr)
        << "the trick's clips over the striker's controller";
    tricks->IdleAnimation();
    // A zero-length update lets the animator enter the requested state without moving the
    // animation forward, so the state can be read straight away.
    staged->Update(0);
    EXPECT_TRUE(staged->GetCurrentAnimatorStateInfo(0).IsName("Trickshot_Idle"));
    // Set before the start, so the first frame of the trick already runs at the difficulty's pace.
    tricks->SetAnimationSpeed();
    tricks->StartAnimation();
    staged->Update(0);
    EXPECT_TRUE(staged->GetCurrentAnimatorStateInfo(0).IsName("Trickshot_Exec"));
    Step();
    // One frame moves the trick's clock by 1.2 frame times, not by one. The step windows are
    // compared with this clock, so a higher difficulty makes them pass faster in real time.
    EXPECT_NEAR(tricks->CurrentAnimationAbsoluteTimer(), 1.2f * engine::Time::deltaTime(), 1e-5f);
    tricks->StopTimer();

    // The clean-up a run does on its way out. The controller and the speed are put back while the
    // animator still exists, and the animator is taken away last.
    tricks->RestoreControllers();
    tricks->ResetAnimationSpeed();
    tricks->RemoveStrikerAnimator();
    // With a bare striker, model is null, so the search must come back empty. With its own model
    // it must find that same animator. Passing true makes the search look at inactive objects too,
    // so a disabled leftover would be found.
    EXPECT_EQ(striker->GetComponentInChildren<engine::Animator>(true), model);
    // The manager keeps its reference to an animator that was there before and loses the one it
    // removed.
    EXPECT_EQ(static_cast<bool>(tricks->strikerAnimator), ownModel);
  }
}

TEST_F(TrickshotsTest, ATicketTheWalletCannotPayLeavesTheModeForTheShopsSectionOfItsCurrency) {
  // Stands in for the game's services and records the two shop calls. The defaults, an empty area
  // and false, show that a call did not come.
  struct Shop : GameManagerServices {
    std::string area;
    bool fromFooter = false;
    void SetShopStartArea(const std::string& a) override { area = a; }
    void SetShopOpenedFromFooter(bool f) override { fromFooter = f; }
  };
  auto* config = config_test::AddSheetsConfigurationManager(*CreateObject("Configuration"));
  auto* player = CreateObject("Player")->AddComponent<PlayerData>();
  Step();  // the configuration takes its place at its start
  ASSERT_EQ(ConfigurationManager::Instance(), config);
  // The ticket id is static and so shared by all managers. It has to match the product added
  // below, or the purchase would find no price.
  M::ticketId = 7500;
  for (const auto& [currency, area] : std::vector<std::pair<std::string, std::string>>{{"cash", "Cash"}, {"coins", "Coins"}}) {
    auto ticket = std::make_shared<ProductData>();
    ticket->id = "7500";
    ticket->productId = 7500;
    ticket->price = 10;
    ticket->currency = currency;
    config->productsDictionary.clear();
    config->productsDictionary.Add("7500", ticket);
    // Both balances are one short of the price of 10. Neither currency can pay, so the result
    // cannot depend on which of them the code looks at.
    player->userData.softCurrency = player->userData.hardCurrency = 9;
    // A new recorder in each round, so an area left from the cash ticket cannot pass for the coins
    // one.
    auto shop = std::make_shared<Shop>();
    GameManager::SetServices(shop);
    tricks->ChallengeOnGoing = true;
    // Stops before anything is sent: the run ends, no purchase result is awaited, and the shop is
    // told which section to open. "cash" leads to "Cash" and "coins" to "Coins".
    tricks->BuyEntryTicket();
    EXPECT_FALSE(tricks->ChallengeOnGoing) << currency;
    EXPECT_FALSE(tricks->waitingForPurchaseResult) << currency << ": nothing is bought";
    EXPECT_EQ(shop->area, area);
    EXPECT_TRUE(shop->fromFooter);
  }
  // The services are set globally, so they are taken out again before the next test runs.
  GameManager::SetServices(nullptr);
}

// Every parse replaces the tricks' table: the trick being played is taken
// from the new one, and is none once its row is gone.
TEST_F(TrickshotsTest, TheCurrentTrickIsReadFromTheTableOfTheLatestParse) {
  auto* config = config_test::AddSheetsConfigurationManager(*CreateObject("Configuration"));
  Step();
  ASSERT_EQ(ConfigurationManager::Instance(), config);
  // Feeds the given rows through the same route as a real configuration: the sheets become cells,
  // are set as the latest configuration, and OnConfigReady parses them. The schedule is left
  // empty, as this test is about the list of tricks.
  const auto parse = [&](const std::string& list) {
    config->latestConfiguration = config_test::SheetsToCells(*QRT::JSON::Json::Deserialize(
        R"({"streetTricksSettings": [{"min_level": 2}], "streetTricksSchedule": [],
            "streetTricksList": [)" + list + "]}").AsObject());
    tricks->OnConfigReady();
  };
  tricks->currentId = 11;
  // This pointer leads into the table that the next parse throws away. Unless it is looked up
  // again by currentId, it would be left pointing at a dead entry.
  tricks->currentTrickshotdata = &tricks->allTrickshots->at(11);
  parse(R"({"id": 11, "trickName": "juggle_renamed", "trickType": "Juggles", "minClientVersion": 0, "maxClientVersion": 99},
           {"id": 22, "trickName": "volley", "trickType": "Shot", "minClientVersion": 0, "maxClientVersion": 99})");
  ASSERT_NE(tricks->GetCurrentTrickData(), nullptr);
  // Comparing addresses shows that the trick is the new table's own entry, and the changed name
  // below shows that its contents are new as well.
  EXPECT_EQ(tricks->GetCurrentTrickData(), &tricks->allTrickshots->at(11));
  EXPECT_EQ(tricks->GetCurrentTrickData()->trickName, "juggle_renamed");
  // A parsed row has no steps of its own. It is joined by id to the element of tricksData that
  // holds them, so id 11 gets element 0 again.
  EXPECT_EQ(tricks->GetCurrentTrickData()->data, &tricks->tricksData[0]);

  parse(R"({"id": 22, "trickName": "volley", "trickType": "Shot", "minClientVersion": 0, "maxClientVersion": 99})");
  // currentId still says 11, but its row is gone. The result is null, so callers have to check it
  // before use.
  EXPECT_EQ(tricks->GetCurrentTrickData(), nullptr);
  EXPECT_EQ(tricks->allTrickshots->count(11), 0u);
}

TEST_F(TrickshotsTest, OnlyAForcedLeaveStopsTheMusic) {
  TimeManager::Instance();
  engine::GameObject* go = CreateObject("Audio");
  // The object is inactive while the component is added and its clips are filled in, so the list
  // is complete by the time the manager becomes active.
  go->SetActive(false);
  auto* audio = go->AddComponent<GameAudioManager>();
  audio->GenericAudioClips = {engine::AudioClip::WithLength("interface", 60.0f)};
  go->SetActive(true);
  Step();
  audio->EnableMusics();
  for (const bool forced : {false, true}) {
    // Started afresh in each round and confirmed to be playing, so that silence afterwards can
    // only come from the leave.
    audio->PlayMusic("interface", 1.0f);
    ASSERT_TRUE(audio->MusicSource()->isPlaying());
    tricks->ChallengeOnGoing = true;
    tricks->QuitTrickshots(forced, false);
    // Playing must be the opposite of forced: the music goes on after a normal leave and stops
    // after a forced one. Both rounds leave a run that is going on, so neither returns early.
    EXPECT_NE(audio->MusicSource()->isPlaying(), forced) << forced;
  }
}

// Measures the swipe's angle and compares it with the wanted one by plain difference. The limit of
// 45 degrees is exclusive, while the shortest accepted length, 10 px here, is inclusive.
TEST(TrickshotsSwipeTest, ASwipeCountsOnlyWhenLongEnoughAndWithinTheAngleOfItsDirection) {
  struct Case {
    const char* what;
    engine::Vector2 d;  // as the screen gives it (y up), negated inside
    float wanted;
    bool valid;
  };
  const float c = std::cos(10.0f * 3.14159265f / 180), s = std::sin(10.0f * 3.14159265f / 180);
  // 46 degrees from the x axis is 44 degrees from straight up, just inside the limit. The next
  // case lies exactly on 45 and is refused.
  const float c44 = std::cos(46.0f * 3.14159265f / 180), s44 = std::sin(46.0f * 3.14159265f / 180);
  // The two swipes to the left show that the difference does not wrap. An angle of 170 is 10 away
  // from 180 and counts, but -170 is taken as 350 away and does not, although both lean by the
  // same 10 degrees.
  const std::vector<Case> cases = {
      {"9 px right", {9, 0}, 0, false},
      {"10 px right", {10, 0}, 0, true},
      {"left, rising a little (+170)", {-100 * c, 100 * s}, 180, true},
      {"left, falling a little (-170)", {-100 * c, -100 * s}, 180, false},
      {"44 degrees off straight up", {100 * c44, 100 * s44}, 90, true},
      {"45 degrees off straight up", {100, 100}, 90, false},
  };
  for (const Case& k : cases) {
    // The node negates y before it measures.
    const engine::Vector2 end{k.d.x, -k.d.y};
    EXPECT_EQ(TrickshotsBT::CheckSwipeDirection({0, 0}, end, k.wanted, 100, 45), k.valid) << k.what;
  }
}

// The extra is rounded by itself, halves to even, and then added to the whole score. 65 has an
// extra of 32.5, rounded to 32, so 97 is sent. 67 has 33.5, rounded to 34, so 101. Rounding the
// products 97.5 and 100.5 instead would give 98 and 100.
TEST_F(TrickshotsTest, ARunSendsOneScorePerStepWithTheTicketRunsExtraPoints) {
  const M::PointsByTrick points = {{11, {{65, 0}, {67, 1}, {20, 2}}}, {22, {{0, 0}, {100, 1}}}};
  // The same factor of 0.5 is passed for the free run, where it must have no effect.
  const protocol::req free = TrickshotsServerHandler::ScoreRequest(points, false, 0.5f);
  const protocol::req ticket = TrickshotsServerHandler::ScoreRequest(points, true, 0.5f);
  EXPECT_EQ(free.type(), protocol::req::StreetsoccerScoreRequest);
  const auto& sent = ticket.streetsoccer_score_request_data().streetsoccer_score_data();
  // Asserted before the loop, which indexes the sent scores. The step with 0 points is among the
  // five: a missed step is sent too.
  ASSERT_EQ(sent.size(), 5);
  const std::vector<std::tuple<int32_t, int32_t, uint32_t, uint32_t>> expected = {
      {11, 0, 65, 97}, {11, 1, 67, 101}, {11, 2, 20, 30}, {22, 0, 0, 0}, {22, 1, 100, 150}};
  for (int i = 0; i < 5; ++i) {
    const auto& [trick, step, freeScore, ticketScore] = expected[static_cast<size_t>(i)];
    EXPECT_EQ(sent[i].trick_id(), trick);
    EXPECT_EQ(sent[i].qtev_id(), step);
    EXPECT_EQ(sent[i].score(), ticketScore) << i;
    EXPECT_EQ(free.streetsoccer_score_request_data().streetsoccer_score_data(i).score(), freeScore) << i;
  }
}

// A trick's id says nothing of when it was played: the scores go out trick by
// trick in the order of the run, whatever the ids.
TEST_F(TrickshotsTest, TheScoresGoOutInTheOrderTheTricksWerePlayed) {
  // The larger id is played first, so a container sorted by id would send 11 ahead of 22 and fail
  // the comparison.
  tricks->currentId = 22;
  tricks->QTEDone(1.4f, tricks->tricksData[1].qtes[0], true, O::Perfect);
  tricks->QTEDone(2.0f, tricks->tricksData[1].qtes[1], false, O::Late);
  tricks->currentId = 11;
  // The third step of the trick is reported without the first two. It must go out with its own
  // index 2, not with its position in the list.
  tricks->QTEDone(1.4f, tricks->tricksData[0].qtes[2], true, O::Perfect);
  const protocol::req request = TrickshotsServerHandler::ScoreRequest(tricks->sessionPointsByTrickId, false, 0.5f);
  std::vector<std::tuple<int32_t, int32_t, uint32_t>> sent;
  for (const protocol::streetsoccer_score& score : request.streetsoccer_score_request_data().streetsoccer_score_data())
    sent.emplace_back(score.trick_id(), score.qtev_id(), score.score());
  const std::vector<std::tuple<int32_t, int32_t, uint32_t>> played = {{22, 0, 100}, {22, 1, 0}, {11, 2, 100}};
  EXPECT_EQ(sent, played);
}

// With a factor of 0.25 the extras are 25, 12.5 and 7.5. Each is rounded to its even neighbour,
// which gives 25 + 12 + 8 = 45. Rounding the halves up would give 46, and truncating them 44.
TEST_F(TrickshotsTest, TheRunsTotalsRoundEachStepsExtraOnItsOwn) {
  tricks->premiumTicketPointMul = 0.25f;
  tricks->sessionPointsByTrickId = {{11, {{100, 0}, {50, 1}}}, {22, {{30, 0}}}};
  tricks->isPremiumChallenge = true;
  tricks->EvaluatePoints();
  EXPECT_EQ(tricks->sessionScore, 180);
  EXPECT_EQ(tricks->extraScorePremium, 45) << "25 + 12 + 8";
  // Evaluating again must replace the old totals, not add to them. For a free run the extra goes
  // back to 0 even though 45 was left from the ticket run.
  tricks->isPremiumChallenge = false;
  tricks->EvaluatePoints();
  EXPECT_EQ(tricks->extraScorePremium, 0);
}

TEST_F(TrickshotsTest, TheStepsOfATrickComeInOrderAndTheShotTrickEndsTheRun) {
  tricks->currentId = 11;
  tricks->currentTrickshotdata = &tricks->allTrickshots->at(11);
  // Asks for the next trick of a given type after the current one, without changing the current
  // trick.
  EXPECT_EQ(tricks->GetNextTrickshotToPlay(M::TrickType::Shot), 22);
  tricks->NextTrickshot();
  EXPECT_EQ(tricks->currentId, 22);
  ASSERT_NE(tricks->GetCurrentTrickData(), nullptr);
  // The shot trick is the last of a run, so moving on leaves no current trick instead of starting
  // over with the juggling one.
  tricks->NextTrickshot();
  EXPECT_EQ(tricks->GetCurrentTrickData(), nullptr) << "after the shot trick the run has no trick left";
  // An empty text means that a run can be played. Otherwise the text names what is missing.
  EXPECT_TRUE(tricks->MissingPlayData().empty());
  tricks->allTrickshots->at(22).data = nullptr;
  EXPECT_EQ(tricks->GetNextTrickshotToPlay(M::TrickType::Shot), -1) << "a trick without its data does not count";
  EXPECT_EQ(tricks->MissingPlayData(), "no playable shot trick");
  // The shot trick is still without data here, so two things are missing. The multipliers are
  // reported first.
  tricks->difficultyMultipliers.clear();
  EXPECT_EQ(tricks->MissingPlayData(), "no difficulty multipliers");
}

// Five seconds are added to a wait that is above zero, so 10 becomes 15. A wait of zero is not
// stretched and opens the entry within the call.
TEST_F(TrickshotsTest, TheFreeEntryIsReadyAtZeroOrFiveSecondsAfterTheServersWait) {
  int32_t ready = 0;
  tricks->OnFreeAttemptReady.Subscribe([&] { ++ready; });
  tricks->SetSecondsToNextFreeAttempt(0);
  EXPECT_TRUE(tricks->freeEntryAvailable);
  tricks->SetSecondsToNextFreeAttempt(10);
  EXPECT_FALSE(tricks->freeEntryAvailable);
  EXPECT_FLOAT_EQ(tricks->nextFreeEntryIn, 15);
  StepSeconds(14.9);
  // Still 0 after 14.9 of the 15 seconds. This also shows that the earlier call with zero set the
  // flag without raising the event.
  EXPECT_EQ(ready, 0);
  StepSeconds(0.2);
  // The event comes from the countdown, and comes once, as soon as the total of 15.1 seconds has
  // passed the 15.
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(tricks->freeEntryAvailable);
}

// Every case first starts a countdown of 295 seconds, so a result of 0, 45 or 25 can only come
// from the answer. The five extra seconds apply here too: 40 gives 45 and 20 gives 25.
TEST_F(TrickshotsTest, AScoreAnswerSetsTheFreeEntryWhateverItsStatusAndWithoutACountdownAtOnce) {
  struct Case {
    const char* name;
    std::optional<int64_t> seconds;
    protocol::streetsoccer_score_response::status_enum status;
    bool ready;
    float nextIn;
  };
  const Case cases[] = {
      {"no countdown: ready now", std::nullopt, protocol::streetsoccer_score_response::Success, true, 0},
      {"a countdown", 40, protocol::streetsoccer_score_response::Success, false, 45},
      {"a refused score still sets it", 20, protocol::streetsoccer_score_response::Failure, false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client's own wait after a free entry.
    tricks->SetSecondsToNextFreeAttempt(295);
    protocol::streetsoccer_score_response answer;
    answer.set_status(c.status);
    // The field is left unset when there is no countdown. Its presence is what is tested, and its
    // absence means that the entry is ready now.
    if (c.seconds) answer.set_secs_until_next_free_attempt(*c.seconds);
    tricks->ServerHandler().OnScoreResponse(answer);
    EXPECT_EQ(tricks->freeEntryAvailable, c.ready);
    EXPECT_FLOAT_EQ(tricks->nextFreeEntryIn, c.nextIn);
  }
}

TEST_F(TrickshotsTest, OnlyACurrentScheduleOfAKnownTrackOpensTheMode) {
  // The tracks that the client knows. A schedule from the server counts only if its track id is
  // found here.
  tricks->allTrickshotSchedule.emplace();
  (*tricks->allTrickshotSchedule)["track"] = M::TrickshotSchedule{1, "r", "track"};
  const int64_t now = static_cast<int64_t>(Quillon::Core::UnixTimeHelper::Now());
  struct Case {
    const char* what;
    std::string track;
    std::optional<int32_t> start, end;
    bool current;
  };
  // Each refused case breaks one condition and keeps the others: the start, the end, a missing end
  // date, or the track. The margins are at least a minute, so the time the test takes cannot tip a
  // case over.
  const std::vector<Case> cases = {
      {"current", "track", static_cast<int32_t>(now - 60), static_cast<int32_t>(now + 3600), true},
      {"starts later", "track", static_cast<int32_t>(now + 60), static_cast<int32_t>(now + 3600), false},
      {"ended", "track", static_cast<int32_t>(now - 3600), static_cast<int32_t>(now - 60), false},
      {"no end", "track", static_cast<int32_t>(now - 60), std::nullopt, false},
      {"unknown track", "other", static_cast<int32_t>(now - 60), static_cast<int32_t>(now + 3600), false},
  };
  for (const Case& c : cases) {
    protocol::streetsoccer_schedule s;
    s.set_reward_track_id(c.track);
    if (c.start) s.set_start_date(*c.start);
    if (c.end) s.set_end_date(*c.end);
    s.set_secs_until_next_free_attempt(0);
    // All cases go through the same manager, so a refused schedule must also clear what the
    // accepted one before it had set.
    tricks->OnServerDataReceived(&s);
    EXPECT_EQ(tricks->hasDataFromServer, c.current) << c.what;
    EXPECT_EQ(tricks->GetRemainingTime() > 0, c.current) << c.what;
  }
  // The last case was refused for its unknown track, yet its id has replaced "track". Storing the
  // id and accepting the schedule are separate steps.
  EXPECT_EQ(tricks->rewarTrackId, "other") << "the server's id is kept";
  // A null schedule means that the server has none. It closes the mode in the same way as one that
  // is out of date.
  tricks->OnServerDataReceived(nullptr);
  EXPECT_FALSE(tricks->hasDataFromServer);
  EXPECT_FALSE(tricks->IsMinigameActiveAndVisible());
}

// The stadium's own packages come with its lower-cased name, each once.
TEST_F(TrickshotsTest, ACurrentScheduleMakesTheStreetStadiumsBundlesDownloadable) {
  tricks->allTrickshotSchedule.emplace();
  (*tricks->allTrickshotSchedule)["track"] = M::TrickshotSchedule{1, "r", "track"};
  StageGraphicManager* stages = CreateObject("Stages")->AddComponent<StageGraphicManager>();
  std::vector<std::string> marked;
  // The hook writes to a local of this test, so it is removed at the end, before that local is
  // gone.
  M::hooks().markStadiumBundlesDownloadable = [&marked](const std::vector<std::string>& bundles) { marked = bundles; };
  const int64_t now = static_cast<int64_t>(Quillon::Core::UnixTimeHelper::Now());
  protocol::streetsoccer_schedule s;
  s.set_reward_track_id("track");
  s.set_start_date(static_cast<int32_t>(now - 60));
  s.set_end_date(static_cast<int32_t>(now + 3600));
  struct Case {
    const char* what;
    std::string package, effects;
    std::vector<std::string> marked;
  };
  // The lower-cased stadium name comes first in each list. A stage row then adds its package and
  // its effects package, leaving out empty ones and a package equal to the name.
  const std::vector<Case> cases = {
      {"no stage row", "", "", {"street_stadium"}},
      {"the name's package", "street_stadium", "", {"street_stadium"}},
      {"its own packages", "street_pkg", "street_fx", {"street_stadium", "street_pkg", "street_fx"}},
  };
  for (const Case& c : cases) {
    StageGraphicManager::StageMap map;
    if (!c.package.empty()) map[M::STADIUM_NAME] = MakeStage(M::STADIUM_NAME, M::STADIUM_NAME, c.package, c.effects);
    stages->OnConfigDataParsed(map);
    // Emptied so that a call that marks nothing shows up as an empty list and not as the result of
    // the case before.
    marked.clear();
    tricks->OnServerDataReceived(&s);
    EXPECT_EQ(marked, c.marked) << c.what;
  }
  M::hooks().markStadiumBundlesDownloadable = {};
}

// The rank is one more than the number of thresholds reached: 250 reaches 100 and gives rank 2,
// 300 reaches exactly 300 and gives 3, and 600 gives 4, one past the last row. A row below the
// current rank can be claimed unless its free prize is among the claims.
TEST_F(TrickshotsTest, TheTrackRanksFollowThePointsAndItsClaims) {
  Handler& track = tricks->RewardProgressionHandler();
  Rows(track);
  struct Case {
    uint64_t points;
    std::vector<std::pair<int32_t, bool>> claimed;
    int32_t rank;
    std::vector<Status> rows;
    std::vector<int32_t> claimable;
    bool complete;
  };
  const std::vector<Case> cases = {
      {0, {}, 1, {Status::LOCKED, Status::LOCKED, Status::LOCKED}, {}, false},
      {300, {}, 3, {Status::CLAIMABLE, Status::CLAIMABLE, Status::LOCKED}, {1, 2}, false},
      {600, {}, 4, {Status::CLAIMABLE, Status::CLAIMABLE, Status::CLAIMABLE}, {1, 2, 3}, true},
      {250, {{1, true}}, 2, {Status::CLAIMED, Status::LOCKED, Status::LOCKED}, {}, false},
      // A premium claim does not count for the free prize.
      {250, {{1, false}}, 2, {Status::CLAIMABLE, Status::LOCKED, Status::LOCKED}, {1}, false},
  };
  for (const Case& c : cases) {
    const auto state = State(c.points, c.claimed);
    // Each state replaces the one before it, points and claims alike. Rank 1 is claimed in the
    // fourth case and claimable again in the fifth, and the points drop from 600 to 250 between
    // the third and the fourth.
    track.OnTricksRankStatusReceived(&state, true);
    EXPECT_EQ(track.GetCurrentRank(), c.rank) << c.points;
    for (int32_t r = 1; r <= 3; ++r) {
      EXPECT_EQ(track.GetFreePrizeStatus(r), c.rows[static_cast<size_t>(r - 1)]) << c.points << " rank " << r;
      // The premium side stays locked in each case, even in the one where the server reports a
      // premium claim.
      EXPECT_EQ(track.rowsItemDataState[r].premiumStatus, Status::LOCKED);
    }
    EXPECT_EQ(track.GetClaimablePrizesRanks(), c.claimable) << c.points;
    EXPECT_EQ(track.IsTricksRankCompleted(), c.complete) << c.points;
    EXPECT_EQ(track.GetMaxNumberOfStars(), c.complete ? 600 : 500) << c.points;
  }
  const auto ignored = State(0, {});
  track.OnTricksRankStatusReceived(&ignored, false);
  // 250 is left from the last case. The failed state carried 0 points, so taking it over would
  // have reset the track.
  EXPECT_EQ(track.GetTotalPoints(), 250) << "a failed state changes nothing";
}

TEST_F(TrickshotsTest, OnlyAGrantedMaxRankClaimEndsTheTrackForTheMode) {
  StartShared();
  RYPlayerPref::PlayerPrefWrapper::InitializeUser("u-tricks");
  // The user's preferences load in the background. The finished track is recorded per user, so the
  // claims must wait until that data is there.
  ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::IsUserDataInitialized(); }));
  Handler& track = tricks->RewardProgressionHandler();
  Rows(track);
  tricks->rewarTrackId = "track_a";
  std::optional<Handler::ClaimedPrize> last;
  int32_t answers = 0;
  track.OnTricksPrizeClaimed.Subscribe([&](std::optional<Handler::ClaimedPrize> c) {
    last = c;
    ++answers;
  });
  using Answer = protocol::streetsoccer_reward_track_prize_response;
  Answer failure;
  failure.set_status(Answer::Failure);
  // Rank 3 is the last of the three rows, the one whose claim ends the track. The request must
  // come before the answer, since an answer is matched to a waiting claim.
  track.OnClaimPrizeRequest(3);
  track.ReceiveClaimPrizeResponse(failure);
  // Subscribers hear of a failure too. They get an empty value, so they must check it before
  // reading the rank.
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(last.has_value());
  EXPECT_FALSE(tricks->IsLastPrizeClaimed()) << "a failed claim keeps the mode";
  // A failed claim is taken off the waiting list, so the same rank can be asked for again just
  // below.
  EXPECT_EQ(NewestClaim(track), -1);
  // Granted without its prize: recorded, nothing to show, no crash.
  Answer bare;
  bare.set_status(Answer::Success);
  track.OnClaimPrizeRequest(3);
  track.ReceiveClaimPrizeResponse(bare);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->rank, 3);
  EXPECT_FALSE(track.claimPrizeSuccess);
  EXPECT_TRUE(tricks->IsLastPrizeClaimed());
  // The record belongs to one track id. Changing the id is enough to open the mode again, with no
  // reset of the record.
  tricks->rewarTrackId = "track_b";
  EXPECT_FALSE(tricks->IsLastPrizeClaimed()) << "a new track is offered again";
  Answer already;
  already.set_status(Answer::AlreadyClaimed);
  // The prize was granted at some earlier time, so this answer ends track_b just as a success
  // would.
  track.OnClaimPrizeRequest(3);
  track.ReceiveClaimPrizeResponse(already);
  EXPECT_TRUE(tricks->IsLastPrizeClaimed());
}

// An answer that matches no waiting claim (a repeat of an answered one, or
// one never asked) pays nothing and records nothing; the claim's own answer pays once.
TEST_F(TrickshotsTest, AClaimAnswerThatNoClaimWaitsForPaysNothing) {
  PlayerData* player = CreateObject("PlayerData")->AddComponent<PlayerData>();
  player->userData.softCurrency = 100;
  Handler& track = tricks->RewardProgressionHandler();
  Rows(track);
  int32_t answers = 0;
  track.OnTricksPrizeClaimed.Subscribe([&](std::optional<Handler::ClaimedPrize>) { ++answers; });
  using Answer = protocol::streetsoccer_reward_track_prize_response;
  Answer granted;
  granted.set_status(Answer::Success);
  // The prize carries both the change and the resulting balance, and they agree: 100 + 50 = 150.
  protocol::user_info_update* coins = granted.add_prizes();
  coins->set_type(protocol::user_info_update::Coins);
  coins->set_delta_amount(50);
  coins->set_final_amount(150);

  // Sent before any request. A successful status alone must not pay: the waiting list decides.
  track.ReceiveClaimPrizeResponse(granted);
  EXPECT_EQ(player->userData.softCurrency, 100u) << "no claim was sent";
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(track.claimedPrizes.has_value());

  track.OnClaimPrizeRequest(1);
  track.ReceiveClaimPrizeResponse(granted);
  // The first answer uses up the waiting claim, so the identical second one finds nothing to
  // match.
  track.ReceiveClaimPrizeResponse(granted);
  EXPECT_EQ(player->userData.softCurrency, 150u) << "paid once";
  // The balance alone would not show a second payment that sets the final amount, as it would be
  // 150 again. The number of answers and of recorded prizes settles it.
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(track.claimedPrizes.has_value());
  EXPECT_EQ(track.claimedPrizes->size(), 1u);
}

TEST_F(TrickshotsTest, ThePrizePopupsQuantityTextFollowsThePrizeKind) {
  M::ticketId = 7500;
  Handler& track = tricks->RewardProgressionHandler();
  // A product that is not the entry ticket gets the plain "x" and its count. Its id must differ
  // from the ticketId set above.
  EXPECT_EQ(track.GetPopupDescription(protocol::user_info_update::Product, 3001 - 1, 2), "x2");
  EXPECT_EQ(track.GetPopupDescription(protocol::user_info_update::Coins, 8000, 12000),
            QRT::Core::StringUtils::FormatGroupSeparator(12000));
  // The ticket line fills every "$" of its text with the count won.
  LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the localization manager that reads it is created.
  std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary)
      << R"json({"street_label_ticketprize_collect": "$ tickets ($ won)"})json";
  CreateObject("TaskExecutorScript")->AddComponent<TaskExecutorScript>();
  auto* texts = CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
  // Texts load outside the test's own steps, so each round runs a frame and then gives real time
  // away. The loop is bounded, and the check after it reports a load that did not finish.
  for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(texts->TextCount(), 0u);
  // The same kind of prize as the "x2" case, but with the ticket's id. Both "$" signs are
  // replaced, not just the first.
  EXPECT_EQ(track.GetPopupDescription(protocol::user_info_update::Product, 7500, 3), "3 tickets (3 won)");
  LocalizationManager::hooks().deviceLocale = {};
}

// The nodes that last a set time keep each its own default, read the time
// from data and run until it has passed.
TEST_F(TrickshotsTest, TimedNodesKeepTheirDefaultsReadTheirTimeAndRunUntilItPasses) {
  // Three node types share one base for their timing. They are driven through a base pointer, so
  // one loop covers them all.
  TrickshotsBT::Trickshots_GetReady getReady;
  TrickshotsBT::Trickshots_UI caption;
  TrickshotsBT::Trickshots_PointsEvaluation points;
  const struct {
    const char* what;
    TrickshotsBT::Trickshots_Timed* node;
    float defaultTime;
  } nodes[] = {{"get ready", &getReady, 3.0f}, {"caption", &caption, 1.0f}, {"points", &points, 2.0f}};
  const nlohmann::json data = {{"WaitTime", 0.5}};
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.what);
    // Read before the data is applied, because the reader overwrites the default.
    EXPECT_EQ(n.node->WaitTime, n.defaultTime);
    engine::JsonFieldReader reader(data, "node.json");
    reader.set_overlay(true);
    ASSERT_TRUE(reader.Read(*n.node));
    EXPECT_EQ(n.node->WaitTime, 0.5f);
    // The node adds up the time it is given: 0.3 is short of 0.5, and 0.6 has passed it. No engine
    // frame is run in between, so the argument is its only clock.
    EXPECT_EQ(n.node->OnExecute(0.3f), TrickshotsBT::NodeStatus::Running);
    EXPECT_EQ(n.node->OnExecute(0.3f), TrickshotsBT::NodeStatus::Success);
  }
}

// The enter panel comes back 0.3 s after a run's last step, unless the mode was left meanwhile.
TEST_F(TrickshotsTest, TheEnterPanelAfterARunComesOnlyWhileTheModeIsStillOn) {
  // The delayed call made in OnExit needs a scheduler to run it.
  CreateObject("Scheduler")->AddComponent<Scheduler>();
  int32_t shown = 0;
  M::hooks().showEnterPanel = [&shown](bool) { ++shown; };
  for (const bool left : {false, true}) {
    shown = 0;
    tricks->ChallengeOnGoing = true;
    TrickshotsBT::Trickshots_ResetAndShowPopup last;
    last.OnExit();
    // The mode is left after the call was scheduled, so the condition must be checked when the
    // delay ends, not when the node exits.
    if (left) tricks->ChallengeOnGoing = false;
    // Well past the 0.3 s, so in the round that was left a count of 0 means the call was dropped,
    // not that it is still to come.
    StepSeconds(0.5);
    EXPECT_EQ(shown, left ? 0 : 1) << (left ? "left" : "still on");
  }
  tricks->ChallengeOnGoing = false;
  M::hooks().showEnterPanel = {};
}

// The tricks change behind a black screen: the fade starts with the node, the
// clips change a tenth of a second after it is black, and it clears right after.
TEST_F(TrickshotsTest, TheTricksChangeBehindAScreenAlreadyBlack) {
  engine::GameObject* fade = CreateObject("Fader");
  fade->AddComponent<UIFader>()->fadeGo = CreateObject("Fade", fade)->AddComponent<engine::ui::CanvasGroup>();
  // The fader's state is shared, so it is cleared to start from a visible screen whatever ran
  // before.
  UIFader::ResetFade();
  TrickshotsBT::Trickshots_ResetAndShowPopup last;
  ASSERT_EQ(last.FadeInTime, 0.3f);
  ASSERT_EQ(last.WaitTime, 0.5f);
  // The run stands at its last trick. The change back to the first, 11, is the event the loop
  // below waits for.
  tricks->currentId = 22;
  tricks->currentTrickshotdata = &tricks->allTrickshots->at(22);
  last.OnEnter({});
  // No real alpha is negative, so -1 means that the change has not been seen yet. It also fails
  // the check below if 120 frames pass without one.
  float alphaAtChange = -1;
  double elapsed = 0;
  for (int32_t frame = 0; frame < 120 && alphaAtChange < 0; ++frame) {
    last.OnExecute(static_cast<float>(kFrame));
    // Read in the same frame in which the trick changed, before the next step can move the fade
    // on.
    if (tricks->currentId == 11) alphaAtChange = UIFader::Alpha();
    Step();
    // Counts the time already used, so the wait below can be measured from the start of the node:
    // 0.3 + 0.1 + 0.5 seconds in all, plus three frames of slack.
    elapsed += kFrame;
  }
  EXPECT_EQ(alphaAtChange, 1.0f) << "the juggling trick came in before the screen was black";
  // Fading back over the wait, from the change on.
  StepSeconds(0.3 + 0.1 + 0.5 + 3 * kFrame - elapsed);
  EXPECT_EQ(UIFader::Alpha(), 0.0f) << "the screen clears over the wait after the change";
  tricks->runGuard.Release();
}

TEST_F(TrickshotsTest, TheCountdownSoundsOncePerNewNumberAndTheTapTargetShrinks) {
  UITrickshotsIngamePage* page = CreateObject("Page")->AddComponent<UITrickshotsIngamePage>();
  page->ShowGetReady();
  // Five values give three sounds. The repeated 3 adds none, as the page compares each value with
  // the one before.
  for (int32_t v : {3, 3, 2, 0, 1}) page->SetCountdownTimer(v);
  EXPECT_EQ(page->countdownSounds, 3);
  TricksData::QTE step;
  step.startTime = 0;
  step.perfectTimeLow = 0.9f;
  step.perfectTimeHigh = 1.1f;
  step.endTime = 2;
  // With the page's own bounds (2.5 down to 0.5): past the perfect moment the
  // target keeps the whole step's pace, so it is half way to its smallest at the end.
  page->SetupTapUI(step);
  // The target shrinks from 2.5 to 1 at the middle of the perfect window, here 1.0. After that it
  // loses the 0.5 between 1 and the smallest size at a rate spread over the whole 2 s step, which
  // is 0.25 per second: 1 - 0.5 * 0.25 = 0.875 at 1.5, and 0.75 at the end.
  for (const auto& [t, scale] : std::vector<std::pair<float, float>>{{0, 2.5f}, {1, 1}, {1.5f, 0.875f}, {2, 0.75f}}) {
    page->UpdateTimer(t, TrickshotsManager::QTEType::Tap);
    EXPECT_NEAR(page->targetScale, scale, 1e-5f) << t;
  }
  // An early perfect moment: the pace is still the whole step's, not what is left of it.
  step.perfectTimeLow = 0.4f;
  step.perfectTimeHigh = 0.6f;
  page->SetupTapUI(step);
  // The perfect moment is now 0.5, with 1.5 s left. The rate is still 0.25 per second: 1 - 0.75 *
  // 0.25 = 0.8125 at 1.25, and 0.625 at 2. Spreading the shrink over the time left would reach 0.5
  // at the end.
  for (const auto& [t, scale] : std::vector<std::pair<float, float>>{{0.5f, 1}, {1.25f, 0.8125f}, {2, 0.625f}}) {
    page->UpdateTimer(t, TrickshotsManager::QTEType::Tap);
    EXPECT_NEAR(page->targetScale, scale, 1e-5f) << t;
  }
}

}  // namespace trickshots_test
