/*
 * Drives the time-out with simulated frames and counts the ids its listener receives. The fixture
 * creates the core clock and a host component first, since the wait needs both.
 */
#include "core/quillon/TimeOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/quillon/TimeManager.h"
#include "engine/Behaviour.h"
#include "testing/EngineFixture.h"

namespace {

struct Recorder : Quillon::Core::TimeOutListener {
  std::vector<std::string> ids;
  void OnTimeOut(const std::string& timeoutId) override { ids.push_back(timeoutId); }
};

class TimeOutTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clock = Quillon::Core::TimeManager::Instance();
    Step(0.1);
    host = CreateWith<engine::MonoBehaviour>("Host");
    timeout.SetComponent(host);
    timeout.SetTimeOutListener(&recorder);
  }
  Quillon::Core::TimeManager* clock = nullptr;
  engine::MonoBehaviour* host = nullptr;
  Recorder recorder;
  Quillon::Core::TimeOut timeout{"purchase_flow"};
};

TEST_F(TimeOutTest, ZeroSecondsCallsAtOnce) {
  timeout.SetTimeOutSeconds(0.0f);
  timeout.StartTimeOut();
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{"purchase_flow"}));
}

// The 3 seconds stepped during the pause must not count. After resuming, 0.8 is still short of 1
// second and 0.8 + 0.4 = 1.2 is past it; 2 more seconds show that it fires once.
TEST_F(TimeOutTest, WaitsForTheCoreClockAndNotWhileItIsPaused) {
  timeout.SetTimeOutSeconds(1.0f);
  timeout.StartTimeOut();
  clock->MasterSource()->Pause();
  StepSeconds(3.0, 0.1);
  EXPECT_TRUE(recorder.ids.empty());
  clock->MasterSource()->Resume();
  StepSeconds(0.8, 0.1);
  EXPECT_TRUE(recorder.ids.empty());
  StepSeconds(0.4, 0.1);
  EXPECT_EQ(recorder.ids.size(), 1u);
  StepSeconds(2.0, 0.1);
  EXPECT_EQ(recorder.ids.size(), 1u);
}

// The 0.5 seconds before the stop are lost: had they counted, 0.5 + 0.8 = 1.3 would already have
// fired after the restart.
TEST_F(TimeOutTest, StopAndRestart) {
  timeout.SetTimeOutSeconds(1.0f);
  timeout.StartTimeOut();
  StepSeconds(0.5, 0.1);
  timeout.StopTimeOut();
  StepSeconds(2.0, 0.1);
  EXPECT_TRUE(recorder.ids.empty());
  timeout.StartTimeOut();
  StepSeconds(0.8, 0.1);
  EXPECT_TRUE(recorder.ids.empty());  // the full time again
  StepSeconds(0.4, 0.1);
  EXPECT_EQ(recorder.ids.size(), 1u);
}

}  // namespace
