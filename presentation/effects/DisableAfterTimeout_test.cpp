/*
 * Checks that DisableAfterTimeout switches its object off once the game clock has run past the
 * time given to Init, that pausing the master time source holds the countdown, and that a
 * component never given a time switches its object off at the first step.
 */
#include "presentation/effects/DisableAfterTimeout.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "testing/EngineFixture.h"

namespace {

class DisableAfterTimeoutTest : public EngineFixture {};

TEST_F(DisableAfterTimeoutTest, DeactivatesOnceTheGameTimeHasPassed) {
  TimeManager::Instance();
  StepSeconds(1.0);
  engine::GameObject* flash = CreateObject("Flash");
  auto* timeout = flash->AddComponent<DisableAfterTimeout>();
  timeout->Init(0.3f);
  // 0.25 s is short of the 0.3 s limit; the further 0.1 s makes 0.35 s, which is past it.
  StepSeconds(0.25);
  EXPECT_TRUE(flash->activeSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_FLOAT_EQ(timeout->timer, -1.0f);
}

TEST_F(DisableAfterTimeoutTest, GameClockPausedKeepsTheObject) {
  TimeManager* clock = TimeManager::Instance();
  engine::GameObject* flash = CreateObject("Flash");
  flash->AddComponent<DisableAfterTimeout>()->Init(0.3f);
  clock->MasterSource()->Pause();
  StepSeconds(1.0);
  EXPECT_TRUE(flash->activeSelf());
  clock->MasterSource()->Resume();
  StepSeconds(0.5);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(DisableAfterTimeoutTest, NeverStartedDeactivatesInItsFirstFrameAfterTimeZero) {
  TimeManager::Instance();
  engine::GameObject* flash = CreateObject("Flash");
  flash->AddComponent<DisableAfterTimeout>();
  Step();
  EXPECT_FALSE(flash->activeSelf());
}

}  // namespace
