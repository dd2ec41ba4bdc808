/*
 * Moves a particle system in and out of a camera's view and checks that its emission and playback
 * follow.
 */
#include "presentation/effects/ParticleSystemDisabler.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace {

class ParticleSystemDisablerTest : public EngineFixture {};

TEST_F(ParticleSystemDisablerTest, AnUnseenSystemStopsEmittingAndASeenOnePlays) {
  CreateObject("Camera")->AddComponent<engine::Camera>();
  engine::GameObject* go = CreateObject("Smoke");
  go->SetActive(false);
  go->transform()->SetPosition({0, 0, 10});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Turned off first, so that finding it on after activation proves Awake did it.
  ps->SetEmissionEnabled(false);
  go->AddComponent<engine::MeshRenderer>();
  go->AddComponent<ParticleSystemDisabler>();
  go->SetActive(true);
  // Made: emission on, stopped, until a camera is known to see it.
  EXPECT_TRUE(ps->emissionEnabled());
  EXPECT_TRUE(ps->isStopped());
  Step();
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(0.5);
  EXPECT_GT(ps->particleCount(), 0);

  // Behind the camera, which stands at the origin and looks along positive z; the move back to z =
  // 10 brings it into view again.
  go->transform()->SetPosition({0, 0, -10});
  Step();
  EXPECT_TRUE(ps->isStopped() || !ps->isEmitting());
  EXPECT_FALSE(ps->emissionEnabled());
  go->transform()->SetPosition({0, 0, 10});
  Step();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->emissionEnabled());
}

}  // namespace
