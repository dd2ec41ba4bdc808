/*
 * Runs goal effects built from the packaged confetti asset and from one hand-made element. Holder
 * creates an object with a GoalEffectParticles and instantiates the element against the fixture's
 * ball; the tests then play, move the ball, step, stop and destroy. The asset's first element
 * sounds and follows the ball, while its second is silent and stays at a fixed spot.
 */
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/effects/GoalEffectParticles.h"
#include "presentation/effects/GoalEffectSO.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

class GoalEffectsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ball = CreateObject("Ball");
    ball->transform()->SetPosition({0, 0.2f, 0});
  }

  // A holder as the ball makes one, with its element instantiated.
  GoalEffectParticles* Holder(const GoalEffectScriptableElement& element) {
    auto* effect = CreateObject("Goal_Effect_" + element.effectObject)->AddComponent<GoalEffectParticles>();
    effect->InstantiateEffect(element, ball->transform());
    return effect;
  }

  engine::GameObject* ball = nullptr;
};

TEST_F(GoalEffectsTest, ThePackagedAssetReadsWithItsElements) {
  auto asset = engine::Resources::Load<GoalEffectSO>("effects/goal/GoalEffectConfetti");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->name, "goal_effect_confetti");
  ASSERT_EQ(asset->goalParticleEffects.size(), 2u);
  EXPECT_FLOAT_EQ(asset->finalShotTotalDuration, 2.5f);
  const GoalEffectScriptableElement& confetti = asset->goalParticleEffects[0];
  ASSERT_EQ(confetti.effectAudioClips.size(), 1u);
  EXPECT_TRUE(confetti.effectAudioClips[0].audioClip);
  EXPECT_TRUE(confetti.effectFollowsBall);
  EXPECT_TRUE(asset->goalParticleEffects[1].isFinalShotEffect);
  // A goal effect is a ball cosmetic.
  const BallCustomizationItemModelSO* cosmetic = asset.get();
  // The cast gives null unless the object behind the base pointer really is a GoalEffectSO.
  EXPECT_NE(dynamic_cast<const GoalEffectSO*>(cosmetic), nullptr);
}

TEST_F(GoalEffectsTest, AnEffectAtTheCrossingPointSoundsPlaysFollowsTheBallAndStopsClear) {
  auto asset = engine::Resources::Load<GoalEffectSO>("effects/goal/GoalEffectConfetti");
  ASSERT_TRUE(asset);
  GoalEffectParticles* effect = Holder(asset->goalParticleEffects[0]);
  engine::ParticleSystem* ps = effect->GetParticleSystem();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->gameObject()->name(), "Confetti");
  // Its first child's system is put at the origin whatever the template said.
  EXPECT_EQ(ps->transform()->position(), Vector3::zero());
  ASSERT_NE(effect->GetAudioSource(), nullptr);
  EXPECT_FALSE(effect->GetAudioSource()->isPlaying());
  EXPECT_FALSE(effect->BallIsInGoal());

  // Before the goal nothing follows the ball.
  ball->transform()->SetPosition({5, 5, 5});
  // This element follows the ball, but PlayEffect has not yet set the goal flag, so FixedUpdate
  // returns early.
  Step();
  EXPECT_EQ(effect->transform()->position(), Vector3::zero());

  // The effect goes to the crossing point plus the element's offset, here 0.2 in z: 11 + 0.2 =
  // 11.2.
  effect->PlayEffect({1, 1.5f, 11});
  EXPECT_TRUE(effect->BallIsInGoal());
  EXPECT_EQ(effect->transform()->position(), Vector3(1, 1.5f, 11.2f));
  // The particle child was put at the origin while the holder stood there, so it shares the
  // holder's position after the move.
  EXPECT_EQ(ps->transform()->position(), Vector3(1, 1.5f, 11.2f));
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(effect->GetAudioSource()->isPlaying());

  // Then it keeps to the ball at each physics step, without the offset.
  ball->transform()->SetPosition({1.2f, 1.0f, 11.5f});
  // FixedUpdate copies the ball's position as it is, so z is 11.5 and not 11.7.
  Step();
  EXPECT_EQ(effect->transform()->position(), Vector3(1.2f, 1.0f, 11.5f));

  // Time for particles to be emitted; otherwise the count of 0 after the stop would prove nothing.
  StepSeconds(0.5);
  ASSERT_GT(ps->particleCount(), 0);
  effect->StopEffectPlaying();
  EXPECT_FALSE(ps->isPlaying());
  // Stopping also clears the live particles instead of letting them fade out.
  EXPECT_EQ(ps->particleCount(), 0);

  engine::Ref<engine::GameObject> particles(ps->gameObject());
  effect->DestroyEffect();
  // The step gives the engine the chance to carry out the destruction before the reference is
  // tested.
  Step();
  EXPECT_FALSE(particles);
  // Only the particle object goes; the holder and its component remain.
  EXPECT_TRUE(effect);
}

TEST_F(GoalEffectsTest, AFixedSpotIgnoresTheCrossingPointAndASilentElementHasNoSource) {
  auto asset = engine::Resources::Load<GoalEffectSO>("effects/goal/GoalEffectConfetti");
  ASSERT_TRUE(asset);
  GoalEffectParticles* effect = Holder(asset->goalParticleEffects[1]);
  EXPECT_EQ(effect->GetAudioSource(), nullptr);
  // Without clips InstantiateEffect adds no AudioSource, so the object itself carries none either.
  EXPECT_EQ(effect->gameObject()->GetComponent<engine::AudioSource>(), nullptr);
  // Two different crossings must give the same place, because spawnsAtBallPos is off and the
  // element's own position is used.
  for (const Vector3 crossing : {Vector3(-2, 1, 11), Vector3(2, 2, 11)}) {
    effect->PlayEffect(crossing);
    EXPECT_EQ(effect->transform()->position(), Vector3(0, 3.5f, 11));
  }
  EXPECT_TRUE(effect->GetParticleSystem()->isPlaying());
  // Not a follower: the ball's moves do not carry it.
  ball->transform()->SetPosition({4, 0, 4});
  Step();
  EXPECT_EQ(effect->transform()->position(), Vector3(0, 3.5f, 11));
}

TEST_F(GoalEffectsTest, ATemplateWithoutChildrenOnlyMoves) {
  GoalEffectScriptableElement element;
  // Its particle system sits on the root, not on a child.
  element.effectObject = "effects/FX_Steal";
  element.spawnsAtBallPos = true;
  GoalEffectParticles* effect = Holder(element);
  // InstantiateEffect returns before looking for a system when the created object has no children.
  EXPECT_EQ(effect->GetParticleSystem(), nullptr);
  effect->PlayEffect({1, 2, 3});
  EXPECT_EQ(effect->transform()->position(), Vector3(1, 2, 3));
  engine::GameObject* created = effect->transform()->GetChild(0)->gameObject();
  // The system on the root was never remembered, so PlayEffect moved it with the holder but did
  // not start it.
  EXPECT_FALSE(created->GetComponent<engine::ParticleSystem>()->isPlaying());
  effect->StopEffectPlaying();
  effect->DestroyEffect();
  Step();
  // DestroyEffect reaches the object through the remembered system; with none, the created object
  // stays.
  EXPECT_EQ(effect->transform()->childCount(), 1);
  // An error is logged for a template that cannot be loaded, not for one without children.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
