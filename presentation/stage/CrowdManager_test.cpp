/*
 * Tests the crowd manager together with real crowd groups and the real game audio, and in the last
 * test the barrier animation. The fixture builds one manager with three groups and a fixed gap of
 * 0.05 s, so sit-down times can be worked out in advance. Tests then fire events, advance engine
 * time in small steps, and look at the groups' state, the sounding clips and the group heights.
 */
#include "presentation/stage/CrowdManager.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/math/Random.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/TransformShaker.h"
#include "presentation/stage/BarrierAnimation.h"
#include "presentation/stage/CrowdUVTileAnimationController.h"
#include "presentation/stage/UVTileSequencerControllable.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::CrowdManager;
using Rerora::CrowdUVTileAnimationController;
using Anim = UVTileSequencerControllable::UvAnimationData;

class CrowdTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The time manager and the audio have to exist before a cheer, because Exult plays its sound
    // through the audio instance; the step lets the new audio object start before its sounds are
    // enabled.
    TimeManager::Instance();
    engine::GameObject* audioObject = engine::Instantiate(engine::Template::Load("GameAudioManager"));
    ASSERT_NE(audioObject, nullptr);
    audio = audioObject->GetComponent<GameAudioManager>();
    Step();
    audio->EnableSounds();

    engine::GameObject* root = CreateObject("Crowd");
    // The root stays inactive while it is filled, so the groups wake and subscribe after the
    // manager and its settings are in place.
    root->SetActive(false);
    crowd = root->AddComponent<CrowdManager>();
    crowd->endOfExultationIntervalRandomized = false;
    crowd->endOfExultationIntervalRange = 0.05f;
    for (int32_t i = 0; i < 3; ++i) groups.push_back(Group(root, i, 0.3f));
    root->SetActive(true);
  }
  // Builds a group whose base height is 4 and whose top is 4.2. It is activated last because Awake
  // computes the heights and the speed from the fields set here.
  CrowdUVTileAnimationController* Group(engine::GameObject* root, int32_t i, float standUp) {
    engine::GameObject* go = CreateObject("Group" + std::to_string(i), root);
    go->SetActive(false);
    go->transform()->SetPosition(engine::Vector3{static_cast<float>(i) * 10, 4, -14});
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Crowd"));
    auto* tiles = go->AddComponent<UVTileSequencerControllable>();
    // The order matters: the controller plays the sequence at index 1 and goes on from there to
    // index 2 for cheering or back to index 0 for sitting.
    tiles->AllUVAnimations = {Anim{"sit", 0, 3, 0.1f, true, 1}, Anim{"stand", 4, 7, 0.05f, false, 1},
                              Anim{"cheer", 8, 11, 0.05f, true, 3}};
    auto* shaker = go->AddComponent<TransformShaker>();
    shaker->yMagnitude = 0.02f;
    auto* group = go->AddComponent<CrowdUVTileAnimationController>();
    group->exultYOffset = 0.2f;
    group->exultStandUpDuration = standUp;
    go->SetActive(true);
    return group;
  }
  // Seconds after the cheer at which each group stopped cheering.
  std::vector<float> SitDownTimes(float from, double seconds) {
    // A group that is still cheering at the end keeps -1, which fails the lower bounds in the
    // tests.
    std::vector<float> at(groups.size(), -1);
    for (double t = 0; t < seconds; t += 0.01) {
      Step(0.01);
      for (size_t i = 0; i < groups.size(); ++i) {
        if (at[i] < 0 && !groups[i]->IsExulting()) at[i] = engine::Time::time() - from;
      }
    }
    return at;
  }
  size_t CheersHeard() const {
    size_t n = 0;
    for (const engine::AudioSource* s : audio->PooledSources()) {
      // rfind with position 0 tests for the prefix alone, so every clip whose name starts this way
      // counts, as long as it is still sounding.
      for (const std::string& clip : s->soundingClips()) n += clip.rfind("courtyard_exult", 0) == 0 ? 1 : 0;
    }
    return n;
  }

  GameAudioManager* audio = nullptr;
  CrowdManager* crowd = nullptr;
  std::vector<CrowdUVTileAnimationController*> groups;
};

TEST_F(CrowdTest, AfterACheerTheGroupsSitDownOneByOneFromTheBaseDurationOn) {
  const float start = engine::Time::time();
  crowd->Exult();
  for (auto* g : groups) EXPECT_TRUE(g->IsExulting());
  EXPECT_EQ(CheersHeard(), 1u);
  const std::vector<float> at = SitDownTimes(start, 4);
  const float due[] = {3.0f, 3.05f, 3.1f};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(at[i], due[i] - 1e-4f);
    // The routine looks every 0.05 s, and 0.016 s after each group.
    EXPECT_LT(at[i], due[i] + 0.07f);
  }
  // One pass of the routine seats a single group, so the times differ strictly even when two
  // groups are due together.
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
}

TEST_F(CrowdTest, ARandomizedScheduleDrawsTheCrowdsOwnNumbers) {
  crowd->endOfExultationIntervalRandomized = true;
  // The shared generator's state is taken before the cheer and compared after the whole schedule;
  // a single draw from it would change the state.
  const engine::Random::State shared = engine::Random::state();
  const float start = engine::Time::time();
  crowd->Exult();
  const std::vector<float> at = SitDownTimes(start, 4);
  for (float t : at) EXPECT_GE(t, 3.0f - 1e-4f);
  EXPECT_EQ(engine::Random::state(), shared);
}

TEST_F(CrowdTest, ASecondCheerRestartsTheWholeSchedule) {
  const float start = engine::Time::time();
  crowd->Exult();
  StepSeconds(2);
  crowd->Exult();
  // Times count from the first cheer, so the second one at 2 s moves the due times to 5.0, 5.05
  // and 5.1. Had the first schedule survived, a group would already sit at 3.
  const std::vector<float> at = SitDownTimes(start, 6);
  const float due[] = {5.0f, 5.05f, 5.1f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(at[i], due[i] - 0.02f) << i;
    EXPECT_LT(at[i], due[i] + 0.09f) << i;
  }
}

// Whose successes count, and the gates between cheers.
TEST_F(CrowdTest, TheCheersFollowTheFavouredSideAndTheirGates) {
  crowd->minTimeBetweenExultations = 1;
  crowd->blueTargetExultationTime = 3;
  // Each cheer is heard (the crowd's own cheers are forced past the sound's gate).
  auto cheered = [&](auto&& call) {
    const size_t heard = CheersHeard();
    call();
    return CheersHeard() > heard;
  };
  // Moves the clock away from the initial lastExultation of 0, so the equality check below shows
  // that the lost game really set it.
  StepSeconds(1.5);
  // Favour Player: a lost game does not cheer, but counts as the last cheer.
  EXPECT_FALSE(cheered([&] { crowd->OnGameEnded(false); }));
  EXPECT_FLOAT_EQ(crowd->lastExultation, engine::Time::time());
  StepSeconds(1.5);
  // An ordinary target within 3 s of it: no; a perfect one: yes.
  EXPECT_FALSE(cheered([&] { crowd->OnPlayerHitTarget(false); }));
  EXPECT_TRUE(cheered([&] { crowd->OnPlayerHitTarget(true); }));
  // A goal cheers even right after another cheer.
  EXPECT_TRUE(cheered([&] { crowd->OnPlayerScored(); }));
  // The opponent's successes go unheard.
  StepSeconds(4);
  // Four seconds have passed and both gates are open, so it is the favour alone that keeps the
  // crowd quiet here.
  EXPECT_FALSE(cheered([&] { crowd->OnOpponentScored(); }));
  EXPECT_FALSE(cheered([&] { crowd->OnOpponentHitTarget(true); }));

  crowd->publicFavour = CrowdManager::PublicFavour::Opponent;
  // Restarts the gates at the switch: the goal after 0.5 s falls inside the minimum of 1 s, the
  // one after 1.5 s does not.
  crowd->ResetValues();
  StepSeconds(0.5);
  EXPECT_FALSE(cheered([&] { crowd->OnOpponentScored(); }));  // within the least time between cheers
  StepSeconds(1);
  EXPECT_TRUE(cheered([&] { crowd->OnOpponentScored(); }));
  EXPECT_FALSE(cheered([&] { crowd->OnPlayerScored(); }));
  StepSeconds(5);
  // With the opponent favoured, a game the player loses is the one that cheers.
  EXPECT_TRUE(cheered([&] { crowd->OnGameEnded(false); }));
}

TEST_F(CrowdTest, ADisabledCrowdNeitherCheersNorSoundsNorCountsACheer) {
  crowd->crowdEnabled = false;
  // Engine time has to be past 0, otherwise a cheer counted now could not be told from the initial
  // lastExultation.
  StepSeconds(1);
  crowd->Exult();
  crowd->OnPlayerScored();
  EXPECT_EQ(CheersHeard(), 0u);
  EXPECT_FLOAT_EQ(crowd->lastExultation, 0);
  for (auto* g : groups) EXPECT_FALSE(g->IsExulting());
}

TEST_F(CrowdTest, ACheeringGroupRisesStillAndSinksBackToJiggleAtItsBase) {
  CrowdUVTileAnimationController* g = groups[1];
  auto* shaker = g->GetComponent<TransformShaker>();
  crowd->Exult();
  // The rise takes 0.3 s, so after one second the group has been at its top for a while and its
  // shaking is off.
  StepSeconds(1);
  EXPECT_FALSE(shaker->shakeEnabled);
  const float y = g->transform()->position().y;
  // The height is tested before each step: the last may pass the top by less than a step.
  EXPECT_GE(y, g->highYValue - 1e-4f);
  EXPECT_LT(y, g->highYValue + 0.2f * 0.05f / 0.3f + 1e-3f);
  // At 4.5 s the group, due to sit at 3.05 s, has also finished its 0.3 s of sinking.
  StepSeconds(3.5);
  EXPECT_FALSE(g->IsExulting());
  EXPECT_TRUE(shaker->shakeEnabled);
  // The tolerance equals the shaker's yMagnitude, since the group jiggles again by now.
  EXPECT_NEAR(g->transform()->position().y, g->baseYValue, 0.02f);
  // Back in the sitting loop.
  auto* tiles = g->GetComponent<UVTileSequencerControllable>();
  ASSERT_NE(tiles->CurrentAnimation(), nullptr);
  EXPECT_EQ(tiles->CurrentAnimation()->animationName, "sit");
}

TEST_F(CrowdTest, AGroupThatStandsUpInNoTimeIsLoggedAndMovesAtOnce) {
  // This fourth group joins the crowd but not the fixture's list; its stand-up time of 0 is
  // reported when it wakes.
  CrowdUVTileAnimationController* g = Group(crowd->gameObject(), 3, 0);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "stands up in no time"), 1u);
  crowd->Exult();
  StepSeconds(0.2);
  // Dividing by the stand-up time of 0 would give an infinite speed and carry the group out of the
  // world.
  EXPECT_TRUE(std::isfinite(g->transform()->position().y));
  EXPECT_NEAR(g->transform()->position().y, g->highYValue, 1e-4);
  // Leaving the stands puts it back at its base and out of the crowd.
  g->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(g->transform()->position().y, g->baseYValue);
  EXPECT_EQ(crowd->allCrowdUVTileAnimationControllers.size(), 3u);
  // Disabling has already removed the group, so a second removal finds nothing.
  EXPECT_FALSE(crowd->Unsubscribe(g));
}

TEST_F(CrowdTest, ABarrierHitTwiceRestartsItsClipEachTime) {
  engine::GameObject* member = CreateObject("WallMember");
  member->SetActive(false);
  engine::GameObject* model = CreateObject("Model", member);
  // The model starts turned by 40 degrees, so the yaw of 0 checked below must come from enabling
  // the barrier.
  model->transform()->SetLocalEulerAngles(engine::Vector3{0, 40, 0});
  auto* anim = model->AddComponent<engine::Animation>();
  anim->AddClip(std::const_pointer_cast<engine::AnimationClip>(engine::AnimationClip::Load("Take 001")));
  member->AddComponent<Rerora::BarrierAnimation>();
  member->SetActive(true);
  EXPECT_NEAR(model->transform()->localEulerAngles().y, 0, 1e-4);

  member->SendMessage("OnBallHit", static_cast<engine::Object*>(member), engine::SendMessageOptions::RequireReceiver);
  engine::AnimationState* clip = anim->GetState(Rerora::BarrierAnimation::kAnimationName);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->enabled);
  StepSeconds(0.3);
  // The clip has to be well under way before the second hit, otherwise a time of 0 would not prove
  // a restart.
  EXPECT_GT(clip->time, 0.2f);
  member->SendMessage("OnBallHit", static_cast<engine::Object*>(member), engine::SendMessageOptions::RequireReceiver);
  EXPECT_EQ(clip->time, 0);
  EXPECT_TRUE(clip->enabled);
  EXPECT_FLOAT_EQ(clip->speed, 1);
}

}  // namespace
