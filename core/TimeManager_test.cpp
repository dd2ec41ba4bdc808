#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include "core/TimeSource.h"
#include "core/quillon/TimeManager.h"
#include "core/quillon/TimeSource.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

class TimeManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateWith<TimeManager>("TimeManager");
    master = manager->MasterSource();
    Step(0.1);  // the first frame takes the engine's steps and starts the clock
  }
  TimeManager* manager = nullptr;
  TimeSource* master = nullptr;
};

TEST_F(TimeManagerTest, NestedPauseStopsTheClockUntilTheOutermostResume) {
  int32_t paused = 0;
  int32_t resumed = 0;
  manager->onGamePaused.Subscribe([&] { ++paused; });
  manager->onGameResumed.Subscribe([&] { ++resumed; });
  const float before = TimeManager::time();

  master->Pause();
  master->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Step(0.5);
  master->Resume();
  EXPECT_TRUE(master->IsPaused());
  EXPECT_EQ(master->DeltaTime(), 0.0f);
  EXPECT_EQ(master->TimeMultiplier(), 0.0f);
  EXPECT_EQ(TimeManager::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(TimeManager::time(), before);  // kept while paused
  Step(0.5);
  master->Resume();
  EXPECT_FALSE(master->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Step(0.1);
  // The second of paused real time is not game time.
  EXPECT_NEAR(TimeManager::time(), before + 0.1f, 1e-4f);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(TimeManagerTest, ResumeWithoutPauseIsIgnoredAndTheNextPauseStillPauses) {
  int32_t resumed = 0;
  manager->onGameResumed.Subscribe([&] { ++resumed; });
  master->Resume();
  master->Resume();
  EXPECT_EQ(master->PauseCounter(), 0);
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "without a matching pause"));
  master->Pause();
  EXPECT_TRUE(master->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  master->Resume();
  EXPECT_FALSE(master->IsPaused());
  EXPECT_EQ(resumed, 1);
}

TEST_F(TimeManagerTest, ListenerPausingDuringTheAnnouncementStaysCounted) {
  master->onPause.Subscribe([this] { master->Pause(); });
  master->Pause();
  EXPECT_EQ(master->PauseCounter(), 2);
}

TEST_F(TimeManagerTest, LongFramesAdvanceByTheMaximumStepTimesTheMultiplier) {
  auto* own = CreateWith<TimeSource>("Widget");
  Step(0.01);
  own->SetTimeMultiplier(2.0f);
  Step(0.25);
  EXPECT_NEAR(own->DeltaTime(), 2.0f / 12.0f, 1e-6f);
  // The master took the engine's maximum frame step on its first frame.
  EXPECT_FLOAT_EQ(master->maxDeltaTime, engine::Time::maximumDeltaTime());
  EXPECT_NEAR(master->DeltaTime(), 0.25f, 1e-6f);
}

TEST_F(TimeManagerTest, MultiplierDrivesTheEngineAndNeverGoesNegative) {
  master->SetTimeMultiplier(0.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), master->fixedDeltaTime * 0.5f);
  master->SetTimeMultiplier(-3.0f);
  EXPECT_EQ(master->TimeMultiplier(), 0.0f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(TimeManagerTest, SlowMotionFollowsItsCurveInRealSeconds) {
  master->PlaySloMo(1.0f, 0.2f, 1.0f, nullptr);
  StepFrames(5, 0.1);
  EXPECT_NEAR(master->TimeMultiplier(), 0.6f, 1e-4f);
  StepFrames(6, 0.1);
  EXPECT_FALSE(master->IsPlayingSloMo());
  EXPECT_FLOAT_EQ(master->TimeMultiplier(), 0.2f);
}

TEST_F(TimeManagerTest, QueuedSlowMotionStartsFromTheEndOfThePreviousOne) {
  master->PlaySloMo(0.5f, 1.0f);
  master->QueueSloMo(0.2f, 1.0f);
  StepFrames(10, 0.1);  // the first ends on this frame
  EXPECT_TRUE(master->IsPlayingSloMo());
  EXPECT_NEAR(master->TimeMultiplier(), 0.5f, 1e-4f);
  StepFrames(5, 0.1);
  EXPECT_NEAR(master->TimeMultiplier(), 0.35f, 1e-3f);
}

TEST_F(TimeManagerTest, StopSlowMotionRestoresOnlyWhileItRuns) {
  master->PlaySloMo(0.2f, 1.0f);
  StepFrames(3, 0.1);
  master->StopSloMo();
  EXPECT_FLOAT_EQ(master->TimeMultiplier(), 1.0f);

  master->PlaySloMo(0.2f, 0.5f);
  StepFrames(8, 0.1);
  master->StopSloMo();
  EXPECT_FLOAT_EQ(master->TimeMultiplier(), 0.2f);
}

TEST_F(TimeManagerTest, ApplicationPauseNotices) {
  manager->avoidApplicationPause = true;
  engine().ApplicationPause(true);
  EXPECT_FALSE(manager->AppIsPaused());
  EXPECT_FALSE(master->IsPaused());

  manager->avoidApplicationPause = false;
  engine().ApplicationPause(true);
  EXPECT_TRUE(manager->AppIsPaused());
  EXPECT_TRUE(master->IsPaused());
  engine().ApplicationPause(false);
  EXPECT_FALSE(master->IsPaused());
}

TEST_F(TimeManagerTest, ReplacingTheMasterAnnouncesAChangeOfPause) {
  int32_t resumed = 0;
  manager->onGameResumed.Subscribe([&] { ++resumed; });
  auto* other = CreateWith<TimeSource>("Other");
  other->fixedDeltaTime = 0.01f;
  master->Pause();
  manager->SetMasterSource(other);
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(other->IsMaster());
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
}

// The core library's clock pauses with the app as the game's does not (start-up
// keeps the game's running in the background); the engine's one time scale and
// step stay the game clock's all the same.
TEST_F(TimeManagerTest, TheCoreClockLeavesTheEngineToTheGameClock) {
  manager->avoidApplicationPause = true;
  Quillon::Core::TimeManager* core = Quillon::Core::TimeManager::Instance();
  ASSERT_NE(core, nullptr);
  Step(0.1);
  const float fixedStep = engine::Time::fixedDeltaTime();
  const float maximumStep = engine::Time::maximumDeltaTime();

  master->Pause();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  engine().ApplicationPause(true);
  EXPECT_TRUE(core->MasterSource()->IsPaused());
  engine().ApplicationPause(false);
  EXPECT_FALSE(core->MasterSource()->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game's pause was undone";

  core->MasterSource()->SetTimeMultiplier(0.5f);
  auto* other = CreateWith<Quillon::Core::TimeSource>("CoreOther");
  other->fixedDeltaTime = 0.01f;
  other->maxDeltaTime = 0.05f;
  core->SetMasterSource(other);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), fixedStep);
  EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), maximumStep);

  // The game's clock still drives it.
  master->Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  master->SetTimeMultiplier(0.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// Made on first use, the clock outlives the scene it was made in: a clock gone
// with a scene could never be made again, and the game's time would read 0.
class TimeManagerOnDemandTest : public EngineFixture {};

TEST_F(TimeManagerOnDemandTest, AClockMadeOnFirstUseOutlivesASceneChange) {
  TimeManager* clock = TimeManager::Instance();
  ASSERT_NE(clock, nullptr);
  StepFrames(2, 0.1);
  const float before = TimeManager::time();
  EXPECT_GT(before, 0.0f);
  ASSERT_TRUE(engine::SceneManager::LoadScene("tests/layers"));
  StepFrames(3, 0.1);
  EXPECT_EQ(TimeManager::Instance(), clock);
  EXPECT_GT(TimeManager::time(), before + 0.25f);
}

// A clock made late (a notice's time-out asks for it first) counts from then:
// the real time the engine ran before it is no frame of its own, or a time-out
// started on that first reading ends early by however long start-up took.
TEST_F(TimeManagerOnDemandTest, AClockMadeLateCountsOnlyTheFramesSinceItWasMade) {
  StepFrames(15, 1.0 / 60.0);
  ASSERT_EQ(TimeManager::time(), 0.0f);
  ASSERT_EQ(Quillon::Core::TimeManager::Time(), 0.0f);
  StepFrames(3, 1.0 / 60.0);
  EXPECT_NEAR(TimeManager::time(), 3.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(Quillon::Core::TimeManager::Time(), 3.0f / 60.0f, 1e-4f);
}

}  // namespace
