// The box take-down on the match scene: which set goes up next, the three
// rules with their stars, points that never drop below 0, red boxes held
// for a shot, the bounded lose wait, and the same sets from one engine seed.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/challenges/ChallengeHooks.h"
#include "minigames/challenges/IBoxTakedownPlayableEntity.h"
#include "minigames/challenges/MinigameBox.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::BoxTakedownChallengeManager;
using Rerora::BoxTakedownRuleType;
using Rerora::MinigameBox;
using engine::Vector3;

class StarServices : public targets_test::FrameClock {
 public:
  std::vector<int32_t> stars;
  std::vector<std::string> sounds;
  std::vector<int32_t> continuePanels;
  std::vector<std::string> notices;
  int32_t livesLost = 0;
  std::vector<int32_t> CareerStageStarThresholds() override { return stars; }
  void UpdateLifes(int32_t delta) override { livesLost -= delta; }
  void ShowGeneralNotice(const std::string& key, int32_t, float) override { notices.push_back(key); }
  void PlaySound(const std::string& name, float) override { sounds.push_back(name); }
  void ShowContinuePlayPanel(int32_t reason) override { continuePanels.push_back(reason); }
};

class BoxTakedownTest : public match_test::GameplayTest<StarServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    TimeManager::GetOrCreate(true);
    LoadMatchScene();
    boxes = BoxTakedownChallengeManager::Get();
    ASSERT_NE(boxes, nullptr);
    Rerora::ChallengeHooks::hooks().setPlayerScore = [this](int32_t v) { score = v; };
  }

  Rerora::MiniGameData Settings(BoxTakedownRuleType rule, std::vector<std::string> sets, bool sequence = false,
                                int32_t lives = 0) {
    Rerora::MiniGameData m;
    m.minigameType = Rerora::MiniGameType::BoxTakedown;
    m.boxTakedownConfig.boxTakedownSets = std::move(sets);
    m.boxTakedownConfig.RuleType = rule;
    m.boxTakedownConfig.boxPoint = 1;
    m.boxTakedownConfig.redBoxPoints = -3;
    m.boxTakedownConfig.useSequence = sequence;
    m.useLifesLimit = lives > 0;
    m.lifesLimit = lives;
    return m;
  }

  // A box of its own, not part of a set.
  MinigameBox* Box(float height, bool red = false) {
    engine::GameObject* go = CreateObject("Box");
    go->transform()->SetPosition(Vector3{0, height, 2});
    auto* box = go->AddComponent<MinigameBox>();
    box->shouldntFall = red;
    return box;
  }

  // Sets the stage's standing boxes to `standing` and lets `fallen` come down.
  void Fall(MinigameBox* fallen, std::vector<MinigameBox*> standing) {
    boxes->activeBoxes.clear();
    for (MinigameBox* b : standing) boxes->activeBoxes.emplace_back(b);
    boxes->CheckStatus(fallen);
  }

  BoxTakedownChallengeManager* boxes = nullptr;
  int32_t score = 0;
};

TEST_F(BoxTakedownTest, SetsNeverRepeatAtRandomAlternateInSequenceAndOneSetComesEveryTime) {
  struct Case {
    std::vector<std::string> names;
    bool sequence;
  };
  for (const Case& c : {Case{{"BoxSet1", "BoxSet2", "BoxSet1"}, false}, Case{{"BoxSet1", "BoxSet2"}, true},
                        Case{{"BoxSet2"}, false}}) {
    boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, c.names, c.sequence));
    boxes->StartChallenge();
    int32_t last = boxes->currentSetIndex;
    for (int32_t i = 0; i < 12; ++i) {
      boxes->InstantiateNewSet(false);
      if (c.names.size() == 1) {
        EXPECT_EQ(boxes->currentSetIndex, 0);
      } else if (c.sequence) {
        EXPECT_EQ(boxes->currentSetIndex, (last + 1) % 2);
      } else {
        EXPECT_NE(boxes->currentSetIndex, last);
      }
      last = boxes->currentSetIndex;
    }
    StepFrames(1);
    ASSERT_TRUE(boxes->currentBoxSet) << "the named set goes up on the next frame";
    EXPECT_FALSE(boxes->activeBoxes.empty());
    boxes->EndChallenge();
  }
}

TEST_F(BoxTakedownTest, AStageWithoutSetsPutsNothingUp) {
  boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, {}));
  boxes->StartChallenge();
  StepFrames(2);
  EXPECT_FALSE(boxes->currentBoxSet);
  EXPECT_EQ(boxes->currentSetIndex, -1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "names no box set"));
}

TEST_F(BoxTakedownTest, PointsRuleCountsRedBoxesNegativeButNeverBelowZero) {
  boxes->Configure(Settings(BoxTakedownRuleType::Points, {"BoxSet1"}));
  MinigameBox* plain = Box(0.2f);
  MinigameBox* red = Box(0.2f, true);
  Fall(plain, {});
  Fall(plain, {});
  EXPECT_EQ(boxes->Points, 2);
  Fall(red, {});
  EXPECT_EQ(boxes->Points, 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(services->sounds.back(), "career_red_box");
}

TEST_F(BoxTakedownTest, KeepRedsUpGivesStarsByThresholdsPresentWhenARedBoxFalls) {
  struct Case {
    std::vector<int32_t> stars;
    int32_t points;
    bool won;
  };
  for (const Case& c : {Case{{4, 6, 8}, 7, true}, Case{{4}, 7, true}, Case{{4, 6, 8}, 1, false}, Case{{}, 7, false}}) {
    services->stars = c.stars;
    boxes->Configure(Settings(BoxTakedownRuleType::KeepRedsUp, {"BoxSet1"}));
    boxes->Points = c.points;
    Fall(Box(0.2f, true), {});
    EXPECT_EQ(boxes->lastWon, c.won) << c.points;
    EXPECT_EQ(boxes->lastLoseNotice, !c.won) << c.points;
  }
}

TEST_F(BoxTakedownTest, TakeAllDownWinsThreeStarsWithoutALostLifeWhenTheLastBoxFalls) {
  services->stars = {1, 2, 3};
  boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, {"BoxSet1"}, false, 3));
  data().miniGameData.lifesRemaining = 3;
  MinigameBox* a = Box(0.2f);
  MinigameBox* b = Box(1.0f);
  Fall(a, {b});
  EXPECT_FALSE(boxes->lastWon) << "a box still stands";
  Fall(b, {});
  EXPECT_TRUE(boxes->lastWon);
  EXPECT_EQ(boxes->Points, 2);
}

TEST_F(BoxTakedownTest, TheFirstBoxTouchedHoldsTheRedBoxesWellBelowItForTheShot) {
  boxes->Configure(Settings(BoxTakedownRuleType::KeepRedsUp, {"BoxSet1"}));
  MinigameBox* top = Box(1.0f);
  MinigameBox* red = Box(0.3f, true);
  red->gameObject()->AddComponent<engine::Rigidbody>();
  red->Awake();
  boxes->activeBoxes = {top, red};
  boxes->OnShotStart();
  boxes->OnBoxHit(nullptr, *top);
  ASSERT_EQ(boxes->markedBoxes.size(), 1u);
  EXPECT_TRUE(red->Body()->isKinematic());
  boxes->OnShotStart();
  EXPECT_FALSE(red->Body()->isKinematic()) << "the next shot lets it go again";
}

TEST_F(BoxTakedownTest, TheLoseWaitEndsEvenWhileABoxKeepsMoving) {
  boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, {"BoxSet1"}, false, 1));
  MinigameBox* rocking = Box(1.0f);
  rocking->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  rocking->Awake();
  rocking->Body()->SetAngularVelocity(Vector3{0, 5, 0});
  boxes->activeBoxes = {rocking};
  boxes->lastLoseReason = BoxTakedownChallengeManager::LoseReason::LifeLimit;
  boxes->shouldCheckLoseCondition = true;
  boxes->currentWaitTime = boxes->loseWaitTotal = 0;
  StepSeconds(boxes->maxLoseWaitTime + 0.5);
  EXPECT_FALSE(boxes->shouldCheckLoseCondition);
  EXPECT_EQ(services->continuePanels, (std::vector<int32_t>{1}));
}

// Quitting mid-shot: the settle wait of the kick and the red-box notice were
// left running, and a second later cost a life and handed the turn back to a
// match the player had already left.
TEST_F(BoxTakedownTest, LeavingTheChallengeStopsTheShotsSettleWaitAndTheRedBoxNotice) {
  services->stars = {4, 6, 8};
  boxes->Configure(Settings(BoxTakedownRuleType::KeepRedsUp, {"BoxSet1"}, false, 3));
  data().miniGameData.lifesRemaining = 3;
  int32_t shotsEnded = 0;
  boxes->OnShotEnded.Subscribe([&shotsEnded] { ++shotsEnded; });
  MinigameBox* red = Box(0.3f, true);
  boxes->activeBoxes = {red};
  boxes->OnShotStart();
  boxes->OnBoxHit(nullptr, *red);  // a red box first: the settle wait ends as a miss
  Fall(red, {});                   // no medal yet: the failed-try notice starts
  ASSERT_EQ(services->notices, (std::vector<std::string>{"challenge_failed"}));
  boxes->EndChallenge();
  StepSeconds(4.0);
  EXPECT_EQ(services->livesLost, 0);
  EXPECT_EQ(shotsEnded, 0);
  EXPECT_FALSE(boxes->lastLoseReason) << "the notice's tail ran after the quit";
}

// The ball's side as the sweep sees it: where it is, where it was put, its collider.
struct SweptBall : Rerora::IBoxTakedownPlayableEntity {
  Vector3 position{};
  std::optional<Vector3> forced;
  bool colliderOn = false;
  void OnChallengeStarting() override {}
  void OnChallengeStart() override {}
  void OnChallengeEnded() override {}
  void OnShotEnded() override {}
  void OnShotStarting() override {}
  void OnBoxHit(engine::Collision*, MinigameBox&, bool) override {}
  Vector3 GetEntityPosition() const override { return position; }
  Vector3 GetPreviousEntityPosition() const override { return position; }
  Vector3 GetEntityVelocity() const override { return Vector3{}; }
  void ForceEntityPosition(Vector3 p) override { forced = p; }
  void SetColliderActive(bool active) override { colliderOn = active; }
};

// A ball fast enough to cross a box between two physics steps is caught at its
// face. A shot that touched no box is over once the ball reports the miss:
// putting the ball back on its spot through the stack is no contact.
TEST_F(BoxTakedownTest, TheSweepCatchesABallCrossingABoxInAShotAndNothingAfterAMiss) {
  boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, {"BoxSet1"}, false, 3));
  data().miniGameData.lifesRemaining = 3;
  SweptBall ball;
  boxes->playingEntity = &ball;
  int32_t shotsEnded = 0;
  boxes->OnShotEnded.Subscribe([&shotsEnded] { ++shotsEnded; });
  MinigameBox* box = Box(0.5f);  // a 1 m cube from z 1.5 to 2.5
  box->gameObject()->SetLayer(engine::Layers::NameToLayer("Hittable"));
  box->gameObject()->AddComponent<engine::BoxCollider>();
  boxes->activeBoxes = {box};

  ball.position = Vector3{0, 0.5f, 0.5f};
  boxes->OnShotStart();
  EXPECT_FALSE(ball.colliderOn);
  ball.position = Vector3{0, 0.5f, 3.5f};
  boxes->FixedUpdate();
  ASSERT_TRUE(ball.forced) << "the straight ray meets the box";
  EXPECT_NEAR(ball.forced->z, 1.5f, 1e-3f);
  EXPECT_TRUE(ball.colliderOn);
  EXPECT_EQ(boxes->hittedBoxes.size(), 1u);
  StepSeconds(4.0);
  EXPECT_EQ(shotsEnded, 1) << "the settle wait ends the shot";

  // The next shot drops behind the box without touching it and is reported missed.
  ball.forced.reset();
  ball.position = Vector3{0, 3, 2.9f};
  boxes->OnShotStart();
  ball.position = Vector3{0, 0.5f, 2.9f};
  boxes->FixedUpdate();
  ASSERT_FALSE(ball.forced);
  boxes->OnShotMiss();
  EXPECT_EQ(services->livesLost, 1);
  EXPECT_EQ(shotsEnded, 2);
  // Back on its spot, in front of the box.
  ball.position = Vector3{0, 0.5f, 0.5f};
  boxes->FixedUpdate();
  EXPECT_FALSE(ball.forced) << "the ball left on its spot";
  EXPECT_TRUE(boxes->hittedBoxes.empty());
  StepSeconds(4.0);
  EXPECT_EQ(shotsEnded, 2) << "no second end for a shot already over";
}

TEST_F(BoxTakedownTest, OneEngineSeedGivesTheSameSetsTwice) {
  auto run = [&] {
    engine::Random::InitState(31);
    boxes->Configure(Settings(BoxTakedownRuleType::TakeAllDown, {"BoxSet1", "BoxSet2", "BoxSet1", "BoxSet2"}));
    std::vector<int32_t> out{boxes->currentSetIndex};
    for (int32_t i = 0; i < 8; ++i) {
      boxes->InstantiateNewSet(false);
      out.push_back(boxes->currentSetIndex);
    }
    boxes->EndChallenge();
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
