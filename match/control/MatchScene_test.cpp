// The match scene: it loads by name, and its stadium has real-world sizes.

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/net/GoalNetPhysics.h"
#include "match/striker/LookAtShotPos.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPositionsGroup.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/CameraManager.h"
#include "presentation/stage/ShadowMapCamera.h"
#include "testing/EngineFixture.h"

namespace {

// Loads the real match scene afresh for each test and runs one frame, so the tests read the
// scene's own objects instead of building them.
class MatchSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A failed load is fatal here, and googletest then skips the test body, so the tests may
    // assume that the scene is there.
    ASSERT_TRUE(engine::SceneManager::LoadScene("match"));
    Step();
  }
  // Gives null for a path that is not found. Callers either assert on the result or dereference it
  // directly, so a renamed scene node shows up in them.
  static engine::Transform* Node(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->transform() : nullptr;
  }
};

TEST_F(MatchSceneTest, LoadsCleanlyWithItsController) {
  // The counts cover the load and the first frame, both of which ran in SetUp.
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);
  EXPECT_NE(Rerora::GameplayManager::Get(), nullptr);
  auto* camera = engine::GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(engine::GameObject::FindWithTag("PenaltyPoint"), nullptr);
}

// The strikers wake before the cameras in the scene: the shadow of a striker
// shown from the start still runs after each frame of the match camera.
TEST_F(MatchSceneTest, TheStrikersShadowRunsAfterTheMatchCamerasFrames) {
  const Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  engine::Camera* camera = cameras->cam.get();
  ASSERT_NE(camera, nullptr);
  Rerora::GameplayManager::Get()->StartGame(Rerora::GameType::PenaltyKicks, Rerora::MultiPlayer, Rerora::TierData{});
  const std::vector<ShadowMapCamera*> shadows = engine::FindObjectsOfType<ShadowMapCamera>();
  const auto& data = Rerora::GameplayManager::Get()->GetStateData();
  // The loop below would pass on an empty list, so this first makes sure that the local striker's
  // own shadow is among those found.
  ASSERT_TRUE(std::any_of(shadows.begin(), shadows.end(), [&](const ShadowMapCamera* s) {
    return s->root.get() == data.playerShots->striker->transform();
  })) << "the local striker is shown with its shadow";
  Step();
  // Read after the frame, when the shadows have had their chance to attach their buffers to the
  // camera.
  const auto lists = camera->GetCommandBuffers(engine::CameraEvent::AfterEverything);
  for (const ShadowMapCamera* shadow : shadows) {
    SCOPED_TRACE(shadow->root->parent()->name());
    EXPECT_NE(std::find(lists.begin(), lists.end(), shadow->commandBuffer), lists.end());
    // Being attached is not enough: the buffer must also have been executed, and the next check
    // wants it to have drawn something.
    EXPECT_GT(shadow->commandBuffer->executionCount(), 0);
    EXPECT_GT(shadow->commandBuffer->DrawnRenderers().size(), 0u) << "the striker's body casts";
  }
}

// The keeper mini-game of the shipped scene: both strikers' models carry the
// animator their kicks play on and the head look that drives it, and the
// computer's striker shows its red/blue indicator riding above its head.
TEST_F(MatchSceneTest, TheStrikersModelsCarryTheirAnimatorHeadLookAndIndicator) {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  auto& data = gm->GetStateData();
  Rerora::TierData tier;
  // The type is kept twice, on the tier and in its nested mini-game data, and both are set so that
  // they agree.
  tier.miniGameType = tier.miniGameData.minigameType = Rerora::MiniGameType::Goalkeeper;
  gm->StartGame(Rerora::GameType::MiniGame, Rerora::SinglePlayer, tier);
  for (Rerora::Player::PlayerShots* shots : {data.playerShots.get(), data.otherPlayerShots.get()}) {
    SCOPED_TRACE(shots->gameObject()->name());
    engine::Animator* animator = shots->ModelAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controllerName(), "Striker");
    Rerora::Player::LookAtShotPos* look = shots->HeadLook();
    ASSERT_NE(look, nullptr);
    // The look must drive this very animator; another one on the model would leave the visible
    // head still.
    EXPECT_EQ(look->animator.get(), animator);
    EXPECT_TRUE(look->enabled()) << "the keeper mini-game turns the heads on";
  }
  // The kick plays its clip; the head looks at the shot.
  Rerora::Player::PlayerShots* bot = data.otherPlayerShots.get();
  // PlayShot takes no clip name, so the clip is chosen through this field before the call.
  bot->animName = "Shot";
  bot->PlayShot(data);
  Step();
  const auto clips = bot->ModelAnimator()->GetCurrentAnimatorClipInfo(0);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front().clip->name, "Shot");
  bot->HeadLook()->SetShotPos(engine::Vector3{1, 1, -20}, true);
  Step();
  EXPECT_FLOAT_EQ(bot->ModelAnimator()->lookAtWeight(), 0.81f);
  EXPECT_EQ(bot->ModelAnimator()->lookAtPosition(), (engine::Vector3{1, 1, -20}));

  ASSERT_TRUE(bot->redBlueIndicator);
  bot->StartRoutine(bot->ShowRedBlueIndicator());
  // The indicator is moved by a routine, which needs frames to run before its position can be
  // checked.
  StepFrames(3);
  engine::GameObject* indicator = bot->redBlueIndicator->gameObject();
  EXPECT_TRUE(indicator->activeInHierarchy());
  EXPECT_TRUE(bot->redBlueIndicator->isPlaying());
  const engine::Transform* head = bot->striker->transform()->Find("HeadJoint");
  ASSERT_NE(head, nullptr);
  const engine::Vector3 above = head->position() + engine::Vector3{0, 0.7f, 0};
  EXPECT_LT(engine::Vector3::Distance(indicator->transform()->position(), above), 1e-4f);
  bot->StopIndicatorMovement();
  // Asks for the object's own flag, so an inactive parent could not make this pass.
  EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(MatchSceneTest, BothKeepersHaveTheirPlaneModelAndDives) {
  auto& data = Rerora::GameplayManager::Get()->GetStateData();
  for (auto* keeper : {data.goalkeeper.get(), data.otherGoalkeeper.get()}) {
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->GKPlaneCenter);
    ASSERT_TRUE(keeper->GKGraphics);
    EXPECT_TRUE(keeper->animatorHandler);
    EXPECT_FALSE(keeper->animations.empty());
    // The two animation lists must stay equal in length.
    EXPECT_EQ(keeper->animations.size(), keeper->newAnimations.size());
  }
  // Only the local keeper reports its dives.
  EXPECT_TRUE(data.goalkeeper->isPlayerGK());
  EXPECT_FALSE(data.otherGoalkeeper->isPlayerGK());
}

TEST_F(MatchSceneTest, GoalMouthIsSevenThirtyTwoByTwoFortyFour) {
  auto* left = Node("Stadium/GoalRoot/Goal/LeftPost");
  auto* right = Node("Stadium/GoalRoot/Goal/RightPost");
  auto* bar = Node("Stadium/GoalRoot/Goal/Crossbar");
  ASSERT_TRUE(left && right && bar);
  const float postRadius = left->gameObject()->GetComponent<engine::CapsuleCollider>()->radius();
  // Measures between the posts' inner faces, not their centres: with a radius of 0.06 and centres
  // at -3.72 and 3.72, the opening is 3.66 + 3.66 = 7.32.
  const float inner = (right->position().x - postRadius) - (left->position().x + postRadius);
  EXPECT_NEAR(inner, Rerora::Rerora::kGoalWidth, 1e-4);
  const float underBar = bar->position().y - bar->gameObject()->GetComponent<engine::CapsuleCollider>()->radius();
  EXPECT_NEAR(underBar, Rerora::Rerora::kGoalHeight, 1e-4);

  // A ray along the goal line's normal just under the bar misses the frame (the net is cloth, not a collider).
  engine::RaycastHit hit;
  // Hitting nothing is fine, and so is hitting something behind the goal; only a post is ruled
  // out.
  if (engine::Physics::Raycast({0, 2.3f, 10}, {0, 0, -1}, hit, 30)) {
    EXPECT_EQ(hit.collider->gameObject()->name().find("Post"), std::string::npos) << hit.collider->gameObject()->name();
  }
  // At 2.5 the ray is 6 cm above the bar's underside at 2.44, so it meets the bar. The next ray,
  // at x 3.7, is 4 cm outside the opening's edge at 3.66 and meets the post.
  ASSERT_TRUE(engine::Physics::Raycast({0, 2.5f, 10}, {0, 0, -1}, hit, 30));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Crossbar");
  ASSERT_TRUE(engine::Physics::Raycast({3.7f, 1.0f, 10}, {0, 0, -1}, hit, 30));
  EXPECT_EQ(hit.collider->gameObject()->name(), "RightPost");
}

// The goal net is a cloth every ball of the match sweeps against once it has taken its mesh.
TEST_F(MatchSceneTest, TheGoalNetIsAClothTheBallsSweepAgainst) {
  auto* net = Node("Stadium/GoalRoot/Goal/GoalNet")->gameObject()->GetComponent<GoalNetPhysics>();
  ASSERT_NE(net, nullptr);
  auto& data = Rerora::GameplayManager::Get()->GetStateData();
  for (const auto* balls : {&data.playerBalls, &data.otherPlayerBalls})
    for (const auto& ball : *balls) EXPECT_EQ(ball->goalNet.get(), net) << ball->gameObject()->name();
  // The cap ends the wait if the net never gets its mesh, and the assertion after it then reports
  // the failure.
  for (int32_t frame = 0; frame < 900 && !net->inited; ++frame) Step();
  ASSERT_TRUE(net->inited) << "the net takes its mesh over frames";
  EXPECT_EQ(log().ErrorCount(), 0u);

  struct Case {
    const char* what;
    engine::Vector3 from, velocity;
  };
  // At speed 20 a sixtieth of a second moves the ball 0.333, and its radius adds 0.166, so each
  // case reaches about 0.5 from its start. The roof case starts at height 2.1 and reaches 2.6,
  // past the bar's 2.44.
  for (const Case& c : {Case{"back", {0.5f, 1.2f, -1.7f}, {0, 0, -20}},
                        Case{"left side, from inside", {-3.3f, 1.0f, -1.0f}, {-20, 0, 0}},
                        Case{"roof, from inside", {1.0f, 2.1f, -1.0f}, {0, 20, 0}}}) {
    SCOPED_TRACE(c.what);
    GoalNetPhysics::Hit hit;
    ASSERT_TRUE(net->SphereCast(c.from, 0.166f, c.velocity, 1.0f / 60, hit, false));
    // The normal has to face the incoming ball to within about 26 degrees, since the cosine of
    // that angle is 0.9.
    EXPECT_GT(engine::Vector3::Dot(hit.normal, -c.velocity.normalized()), 0.9f);
    EXPECT_LT(hit.point.z, 0.0f);
  }
  // The roof also stops a ball from above; the camera shakes on a contact with it by its name.
  engine::RaycastHit roof;
  ASSERT_TRUE(engine::Physics::Raycast({0, 1.0f, -1.0f}, {0, 1, 0}, roof, 5));
  EXPECT_NE(roof.collider->gameObject()->name().find("NetCollidertop"), std::string::npos);
  GoalNetPhysics::Hit hit;
  // The centre moves from z 0.5 to 0.167 in this step, which leaves the ball's front edge just
  // short of the goal line at z 0.
  EXPECT_FALSE(net->SphereCast({0, 1.2f, 0.5f}, 0.166f, {0, 0, -20}, 1.0f / 60, hit, false))
      << "a ball still in front of the goal line meets no net";
}

TEST_F(MatchSceneTest, BallsRestOnTheGroundWithTheirRadius) {
  auto& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_EQ(data.playerBalls.size(), 1u);
  ASSERT_EQ(data.otherPlayerBalls.size(), 2u);
  for (auto* ball : {data.ballPhysics.get(), data.otherBallPhysics.get()}) {
    auto* sphere = ball->GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), Rerora::Rerora::kBallRadius);
    // A centre one radius above zero puts the ball's lowest point exactly at height 0.
    EXPECT_FLOAT_EQ(ball->transform()->position().y, Rerora::Rerora::kBallRadius);
  }
  EXPECT_EQ(data.ballPhysics->gameObject()->tag(), "Ball");
}

TEST_F(MatchSceneTest, ShootSpotsFormClosedRingsPerDistanceAndGameType) {
  std::set<std::string> seen;
  for (const char* distance : {"Near", "Mid", "Far"}) {
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(std::string("ShotStartPositions") + distance)) {
      auto* group = go->GetComponent<Rerora::Stage::ShootPositionsGroup>();
      ASSERT_NE(group, nullptr) << go->name();
      ASSERT_TRUE(group->head && group->tail);
      // The tail leads back to the head, which is what lets the walk below end where it began.
      EXPECT_EQ(group->tail->next.get(), group->head.get());
      int count = 0;
      auto* spot = group->head.get();
      // The count rises only after a step that has not returned to the head, so a ring of three
      // spots ends with 2. The limit of 10 stops the walk if a broken link never leads back.
      do {
        // Checks the backward link of each pair, so the ring can be walked both ways.
        EXPECT_EQ(spot->next->prev.get(), spot);
        // Every spot is in front of the goal, on the pitch side.
        EXPECT_GT(spot->transform()->position().z, 15.0f);
        spot = spot->next.get();
      } while (spot != group->head.get() && ++count < 10);
      EXPECT_EQ(count, 2) << go->name();
      // Builds keys such as "Near0" from the distance and the game type's number. Groups that
      // share both collapse into one entry, so the total of nine below counts distinct pairs, not
      // groups.
      seen.insert(std::string(distance) + std::to_string(static_cast<int>(group->gameType)));
    }
  }
  EXPECT_EQ(seen.size(), 9u);
}

}  // namespace
