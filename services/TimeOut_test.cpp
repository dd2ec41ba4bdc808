/*
 * Steps the engine fixture through short frames and counts the ids a listener receives, to pin
 * down when a time-out fires and how stop and restart affect it.
 */
#include "services/TimeOut.h"

#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "testing/EngineFixture.h"

namespace {

using Vel_ServicesUtils::TimeOut::TimeOut;
using Vel_ServicesUtils::TimeOut::TimeOutListener;

struct Listener : TimeOutListener {
  std::vector<std::string> fired;
  void OnTimeOut(const std::string& id) override { fired.push_back(id); }
};

class TimeOutTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    Step(0.1);
    host = CreateObject("Host")->AddComponent<engine::MonoBehaviour>();
    timeOut.SetComponent(host);
    timeOut.SetTimeOutListener(&listener);
  }
  engine::MonoBehaviour* host = nullptr;
  Listener listener;
  TimeOut timeOut{"wait"};
};

TEST_F(TimeOutTest, FiresOnceAfterItsDurationOfGameTime) {
  EXPECT_FLOAT_EQ(timeOut.timeoutSeconds(), 30.0f);
  timeOut.SetTimeOutSeconds(1.0f);
  timeOut.StartTimeOut();
  // 0.9 s is still short of the 1 s duration; the next 0.3 s makes 1.2 s and passes it.
  StepSeconds(0.9, 0.05);
  EXPECT_TRUE(listener.fired.empty());
  StepSeconds(0.3, 0.05);
  EXPECT_EQ(listener.fired, (std::vector<std::string>{"wait"}));
  StepSeconds(2.0, 0.05);
  EXPECT_EQ(listener.fired.size(), 1u);
  timeOut.StopTimeOut();  // after firing: harmless
}

TEST_F(TimeOutTest, ZeroFiresBeforeStartReturns) {
  timeOut.SetTimeOutSeconds(0.0f);
  timeOut.StartTimeOut();
  // No frame is stepped after the start, so the listener must have been called inside
  // StartTimeOut.
  EXPECT_EQ(listener.fired.size(), 1u);
}

TEST_F(TimeOutTest, StopAndRestart) {
  timeOut.SetTimeOutSeconds(0.5f);
  timeOut.StartTimeOut();
  StepSeconds(0.3, 0.05);
  timeOut.StopTimeOut();
  // A second stop must change nothing.
  timeOut.StopTimeOut();
  StepSeconds(1.0, 0.05);
  EXPECT_TRUE(listener.fired.empty());
  // A restart counts from the restart, not from the first start.
  timeOut.StartTimeOut();
  StepSeconds(0.3, 0.05);
  timeOut.StartTimeOut();
  // That is 0.7 s after the first of the two starts but only 0.4 s after the restart, short of 0.5
  // s.
  StepSeconds(0.4, 0.05);
  EXPECT_TRUE(listener.fired.empty());
  StepSeconds(0.2, 0.05);
  EXPECT_EQ(listener.fired.size(), 1u);
}

}  // namespace
