/*
 * Steps systems through fixed frames and checks particle counts against births and deaths worked
 * out by hand. With the settings from Make, a playing system gains one particle a frame, and each
 * dies on the eighth frame after its birth. The tests cover the state changes, the particle cap,
 * the end of a non-looping cycle, control of child systems, and the emission switch and speed.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

using namespace engine;

namespace {

constexpr double kStep = 0.125;

class ParticleSystemTest : public EngineFixture {
 protected:
  // A stopped system: one particle per 1/8 s frame, each living 1 second
  // (eight frames). Eighths keep the arithmetic exact.
  ParticleSystem* Make(const std::string& name, GameObject* parent = nullptr) {
    auto* go = CreateObject(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Systems play on awake by default, so this one is stopped and emptied before a test sets it
    // going.
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->SetEmissionRate(8);
    ps->SetStartLifetime(1.0f);
    return ps;
  }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeByDefault) {
  auto* ps = CreateWith<ParticleSystem>("smoke");
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, CountDependsOnTimeNotOnFrameSplit) {
  auto* a = Make("a");
  auto* b = Make("b");
  a->Play();
  b->Play();
  StepFrames(3, kStep);
  EXPECT_EQ(a->particleCount(), 3);
  // The same time in one slice gives the same count, with spread-out ages.
  b->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  b->Simulate(0.375f);
  ASSERT_EQ(b->particleCount(), 3);
  EXPECT_TRUE(b->isPaused());
  // The three births are spread over the slice: the first is already 0.25 s old, the last is new.
  EXPECT_FLOAT_EQ(b->GetParticles()[0].remainingLifetime, 0.75f);
  EXPECT_FLOAT_EQ(b->GetParticles()[2].remainingLifetime, 1.0f);
  // Steady state: births equal deaths at rate * lifetime.
  StepFrames(30, kStep);
  // Advance removes the dead before it spawns, so the particle turning exactly 1 s old is gone
  // before its replacement arrives: 8, not 9.
  EXPECT_EQ(a->particleCount(), 8);
  EXPECT_EQ(b->particleCount(), 3);  // paused
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsParticles) {
  auto* ps = Make("sparks");
  ps->Play();
  StepFrames(5, kStep);
  ASSERT_EQ(ps->particleCount(), 5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  StepFrames(5, kStep);
  // The five were 0 to 4 frames old at the stop and are now 5 to 9; those at 8 and 9 have used up
  // their second.
  EXPECT_EQ(ps->particleCount(), 3);  // no new ones; the two oldest died
  StepFrames(3, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  StepFrames(4, kStep);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitAndClearWorkWhileStopped) {
  auto* ps = Make("burst");
  ps->SetStartColor(Color::red());
  ps->SetStartSize(2.0f);
  ps->SetMaxParticles(5);
  ps->Emit(8);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->GetParticles()[0].startColor, Color::red());
  EXPECT_FLOAT_EQ(ps->GetParticles()[0].startSize, 2.0f);
  EXPECT_FLOAT_EQ(ps->GetParticles()[0].remainingLifetime, 1.0f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsLastParticle) {
  auto* ps = Make("once");
  ps->SetLoop(false);
  ps->SetDuration(0.5f);
  ps->Play();
  StepFrames(4, kStep);
  EXPECT_EQ(ps->particleCount(), 4);
  // The fourth frame reaches 0.5 s and closes the cycle, yet the state stays Playing while
  // particles live.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  StepFrames(5, kStep);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_TRUE(ps->isPlaying());
  StepFrames(3, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  // The last particle, born on frame 4, dies on frame 12, and that same Advance stops the system.
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ChildrenFollowWhenAsked) {
  auto* parent = Make("root");
  auto* child = Make("child", parent->gameObject());
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  // The parent is already playing and is skipped, but the call still reaches the child.
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  StepFrames(2, kStep);
  parent->Pause();
  EXPECT_TRUE(child->isPaused());
  StepFrames(2, kStep);
  EXPECT_EQ(child->particleCount(), 2);  // paused: nothing ages or spawns
  parent->Clear(false);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 2);
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, EmissionModuleAndSpeed) {
  auto* ps = Make("mist");
  ps->SetModuleEnabled(ParticleSystemModule::ColorOverLifetime, true);
  EXPECT_TRUE(ps->IsModuleEnabled(ParticleSystemModule::ColorOverLifetime));
  EXPECT_FALSE(ps->IsModuleEnabled(ParticleSystemModule::Noise));
  ps->SetEmissionEnabled(false);
  ps->Play();
  StepFrames(5, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->SetEmissionEnabled(true);
  ps->SetSimulationSpeed(2.0f);
  StepFrames(2, kStep);
  // At double speed each frame simulates 0.25 s and yields 2 particles. The frames with emission
  // off built up no debt, so no burst is added.
  EXPECT_EQ(ps->particleCount(), 4);
}

}  // namespace
