/*
 * Plays simulated matches at fixed frame rates and checks how the evaluator's group moves, what is
 * reported and what survives a restart. The shared store works through a queue and threads, so the
 * fixture starts it and pumps that queue until it is ready before a test makes an evaluator. A
 * match is a stretch of stepped frames between switching evaluation on and off. The remaining
 * cases check the frame-rate meter during pauses, its trimmed average and the bounds of the RAM
 * categories.
 */
#include "presentation/quality/DevicePerformanceEvaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/MemoryInfo.h"
#include "engine/Time.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/FPSAnalyzer.h"
#include "testing/EngineFixture.h"

namespace {

using RYPlayerPref::PlayerPrefWrapper;

class DevicePerformanceEvaluatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartStore();
  }
  // Runs the store's queue until `done` (bounded); its threads work meanwhile.
  static bool Pump(const std::function<bool()>& done) {
    // Each turn sleeps for at least a millisecond, so a condition that stays false fails after
    // five seconds or more instead of hanging the test.
    for (int i = 0; i < 5000; ++i) {
      PlayerPrefWrapper::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void StartStore() {
    PlayerPrefWrapper::Initialize();
    ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsInitialized(); }));
  }
  DevicePerformanceEvaluator* MakeEvaluator(int32_t groups, bool canFluctuateAtFirstTime = false) {
    engine::GameObject* go = CreateObject("Quality");
    // The object stays inactive until the settings are assigned, so the evaluator is activated
    // with the test's group count and not the default.
    go->SetActive(false);
    auto* evaluator = go->AddComponent<DevicePerformanceEvaluator>();
    evaluator->performanceGroups = groups;
    evaluator->canFluctuateAtFirstTime = canFluctuateAtFirstTime;
    go->SetActive(true);
    return evaluator;
  }
  // A match played at a steady frame rate.
  void PlayMatch(DevicePerformanceEvaluator* evaluator, double fps, double seconds) {
    evaluator->SetEvaluation(true);
    // The frame length is the inverse of the rate: 25 fps steps 0.04 s a frame.
    StepSeconds(seconds, 1.0 / fps);
    evaluator->SetEvaluation(false);
  }
};

TEST_F(DevicePerformanceEvaluatorTest, SlowMatchesDropOneGroupEachAndTheGroupSurvivesARestart) {
  DevicePerformanceEvaluator* evaluator = MakeEvaluator(3);
  EXPECT_EQ(evaluator->GetPerformanceGroup(), 3);
  EXPECT_FLOAT_EQ(evaluator->GetPerformanceMark(), 1.0f);
  std::vector<std::pair<int32_t, int32_t>> changes;
  evaluator->OnPerformanceGroupChanged.Subscribe(
      [&](DevicePerformanceEvaluator*, const DevicePerformanceEvaluator::OnPerformanceGroupChangedEventArgs& e) {
        changes.emplace_back(e.group, e.oldGroup);
      });

  // 25 fps is below the default floor of 30. The mark is (group - 1) / (groups - 1), so dropping
  // from 3 to 2 gives 1 / 2.
  PlayMatch(evaluator, 25.0, 30.0);
  EXPECT_EQ(evaluator->GetPerformanceGroup(), 2);
  EXPECT_FLOAT_EQ(evaluator->GetPerformanceMark(), 0.5f);
  PlayMatch(evaluator, 25.0, 30.0);
  EXPECT_FLOAT_EQ(evaluator->GetPerformanceMark(), 0.0f);
  PlayMatch(evaluator, 25.0, 30.0);
  EXPECT_TRUE(evaluator->GetIsWorstPerformance());
  // The third slow match finds the device in group 1 already, so it must add no event: three
  // matches, two changes.
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 2}}));

  // The group has to be written out before the restart, or the new evaluator would have nothing to
  // read back.
  ASSERT_TRUE(Pump([] { return !PlayerPrefWrapper::isSavingSharedData(); }));
  Restart();
  StartStore();
  evaluator = MakeEvaluator(3);
  EXPECT_EQ(evaluator->GetPerformanceGroup(), 1);
  // A stored group renews the allowance to move up.
  EXPECT_EQ(evaluator->Fluctuations(), 1);
}

TEST_F(DevicePerformanceEvaluatorTest, FastFramesRiseOnlyWithAnAllowance) {
  // Both passes share one store, so the first must leave no group behind for the second.
  for (const bool allowance : {false, true}) {
    DevicePerformanceEvaluator* evaluator = MakeEvaluator(3, allowance);
    ASSERT_EQ(evaluator->GetPerformanceGroup(), 3);
    // One match: slow at first, then fast; the drop uses the match's one change.
    evaluator->SetEvaluation(true);
    StepSeconds(15.0, 1.0 / 25.0);
    ASSERT_EQ(evaluator->GetPerformanceGroup(), 2);
    // 60 fps is above the default goodFps of 54, so the allowance alone decides whether the group
    // returns to 3.
    StepSeconds(30.0, 1.0 / 60.0);
    EXPECT_EQ(evaluator->GetPerformanceGroup(), allowance ? 3 : 2) << allowance;
    // The step lets the destruction take effect before the stored group is deleted and the next
    // evaluator is made.
    engine::Object::Destroy(evaluator->gameObject());
    Step();
    PlayerPrefWrapper::DeleteSharedKeyIfPresent(DevicePerformanceEvaluator::PERF_GROUP_KEY);
  }
}

TEST_F(DevicePerformanceEvaluatorTest, SingleGroupAndNothingMeasured) {
  DevicePerformanceEvaluator* evaluator = MakeEvaluator(1);
  // With one group the usual formula would divide by zero, so the mark is fixed at the best value.
  EXPECT_FLOAT_EQ(evaluator->GetPerformanceMark(), 1.0f);
  DevicePerformanceEvaluator* none = MakeEvaluator(0);  // raised to one group
  EXPECT_EQ(none->GetMaxPerformanceGroup(), 1);
  // Inactive evaluation measures nothing and changes nothing.
  StepSeconds(20.0, 1.0 / 20.0);
  EXPECT_EQ(evaluator->CurrentRefFps(), 0.0f);
}

// Frames of a pause take no time: counted, two pauses in one average would
// read as a fast device.
TEST_F(DevicePerformanceEvaluatorTest, PausedFramesMeasureNothing) {
  auto* meter = CreateObject("Meter")->AddComponent<FPSAnalyzer>();
  Step();
  const auto pause = [&] {
    engine::Time::SetTimeScale(0.0f);
    StepFrames(200, 1.0 / 20.0);
    engine::Time::SetTimeScale(1.0f);
  };
  // The running stretches add up to 6 s, enough for five windows of about a second. The pauses
  // fall into different windows, which matters because the average drops one highest: counted,
  // they would give about 20, 210, 210, 20, 20 and an average near 83.
  StepSeconds(1.5, 1.0 / 20.0);
  pause();
  StepSeconds(1.5, 1.0 / 20.0);
  pause();
  StepSeconds(3.0, 1.0 / 20.0);
  EXPECT_NEAR(meter->GetCurrentRefFps(), 20.0f, 1.5f);
}

// In the first case one 30 and the 60 go, leaving (30 + 45 + 50) / 3. Lists of fewer than four are
// averaged whole.
TEST(FPSAnalyzerAverage, TrimsOneLowestAndOneHighestWindow) {
  EXPECT_NEAR(FPSAnalyzer::Average({30, 60, 30, 45, 50}), 125.0f / 3.0f, 1e-4);
  EXPECT_FLOAT_EQ(FPSAnalyzer::Average({42}), 42.0f);
  EXPECT_FLOAT_EQ(FPSAnalyzer::Average({30, 60, 45}), 45.0f);
  EXPECT_FLOAT_EQ(FPSAnalyzer::Average({50, 50, 50, 50}), 50.0f);
}

// The first two values straddle the default small bound of 1060, which is itself still Small; the
// last two show that 3600 is already High.
TEST(MemoryInfoCategory, BoundsAreSmallInclusiveHighInclusive) {
  EXPECT_EQ(MemoryInfo::CategoryFor(1060), MemoryInfo::RamCategory::Small);
  EXPECT_EQ(MemoryInfo::CategoryFor(1061), MemoryInfo::RamCategory::Standard);
  EXPECT_EQ(MemoryInfo::CategoryFor(3599), MemoryInfo::RamCategory::Standard);
  EXPECT_EQ(MemoryInfo::CategoryFor(3600), MemoryInfo::RamCategory::High);
}

}  // namespace
