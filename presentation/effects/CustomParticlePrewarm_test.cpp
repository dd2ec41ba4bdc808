/*
 * Checks the prewarm by counting particles right after the object is activated, before any time
 * passes. Each test configures the component on an inactive object, because OnEnable does all the
 * work and would otherwise run before the modules are set. Module states are then read back to see
 * that the switch lasted only for the prewarm.
 */
#include "presentation/effects/CustomParticlePrewarm.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace {

using Prewarm = CustomParticlePrewarm;
using Module = Prewarm::ParticleModule;
using engine::ParticleSystemModule;

class CustomParticlePrewarmTest : public EngineFixture {
 protected:
  // A system of 10 particles a second living 2 s, on an inactive object, with a child system.
  engine::ParticleSystem* MakeSystem(bool emission) {
    go = CreateObject("Sparkles");
    // Holds OnEnable back until the test has filled in the module list and calls SetActive(true).
    go->SetActive(false);
    engine::ParticleSystem* ps = go->AddComponent<engine::ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetStartLifetime(2.0f);
    ps->SetEmissionRate(10.0f);
    ps->SetEmissionEnabled(emission);
    child = CreateObject("Trail", go)->AddComponent<engine::ParticleSystem>();
    // Keeps the child from starting by itself, so its count comes from the parent's prewarm.
    child->SetPlayOnAwake(false);
    child->SetStartLifetime(2.0f);
    child->SetEmissionRate(5.0f);
    prewarm = go->AddComponent<Prewarm>();
    return ps;
  }

  engine::GameObject* go = nullptr;
  engine::ParticleSystem* child = nullptr;
  Prewarm* prewarm = nullptr;
};

TEST_F(CustomParticlePrewarmTest, TheSystemIsPrewarmedWithTheModulesAsConfiguredThenPlaysAsItWas) {
  engine::ParticleSystem* ps = MakeSystem(false);
  prewarm->modulesConfigOnPrewarm = {{Module::Emission, true, false}, {Module::Noise, true, false}};
  go->SetActive(true);
  // Two seconds of emission, children too, though the system itself emits nothing.
  EXPECT_EQ(ps->particleCount(), 20);
  // The child's 5 particles a second over the parent's 2 s.
  EXPECT_EQ(child->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->IsModuleEnabled(ParticleSystemModule::Emission));
  EXPECT_FALSE(ps->IsModuleEnabled(ParticleSystemModule::Noise));
  // The prewarm's states are kept in place of the saved ones.
  EXPECT_TRUE(prewarm->modulesConfigOnPrewarm[0].wasEnabled);
  EXPECT_TRUE(prewarm->modulesConfigOnPrewarm[1].wasEnabled);
  StepSeconds(1.0);
  // Emission is off again, so particles that reach the end of their 2 s are not replaced.
  EXPECT_LT(ps->particleCount(), 20);
}

TEST_F(CustomParticlePrewarmTest, AModuleSwitchedOffForThePrewarmComesBackAndEachEnableRestarts) {
  engine::ParticleSystem* ps = MakeSystem(true);
  prewarm->modulesConfigOnPrewarm = {{Module::Emission, false, false}};
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsModuleEnabled(ParticleSystemModule::Emission));
  // Holds the prewarm's off state after the swap, though it began as false as well.
  EXPECT_FALSE(prewarm->modulesConfigOnPrewarm[0].wasEnabled);
  StepSeconds(1.0);
  EXPECT_GT(ps->particleCount(), 0);
  go->SetActive(false);
  go->SetActive(true);
  // The second enable saves the live state afresh, so the false left in wasEnabled does not
  // matter, and the restart drops the particles emitted meanwhile.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsModuleEnabled(ParticleSystemModule::Emission));
}

TEST_F(CustomParticlePrewarmTest, ModulesTheEngineGainedAreSwitchedAndWithoutASystemNothingHappens) {
  engine::GameObject* empty = CreateObject("Empty");
  empty->SetActive(false);
  auto* alone = empty->AddComponent<Prewarm>();
  alone->modulesConfigOnPrewarm = {{Module::Trails, true, false}};
  empty->SetActive(true);
  // With no system to ask, the configuration is left untouched.
  EXPECT_FALSE(alone->modulesConfigOnPrewarm[0].wasEnabled);

  engine::ParticleSystem* ps = MakeSystem(false);
  prewarm->modulesConfigOnPrewarm = {{Module::CustomData, true, false}, {Module::TextureSheetAnimation, true, true}};
  ps->SetModuleEnabled(ParticleSystemModule::TextureSheetAnimation, true);
  go->SetActive(true);
  EXPECT_FALSE(ps->IsModuleEnabled(ParticleSystemModule::CustomData));
  // It was already on before the prewarm, so going back to the saved state keeps it on.
  EXPECT_TRUE(ps->IsModuleEnabled(ParticleSystemModule::TextureSheetAnimation));
}

}  // namespace
