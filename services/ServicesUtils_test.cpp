#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/TimeManager.h"
#include "services/CallbackEvents.h"
#include "services/ChainedAction.h"
#include "services/TimerFactory.h"
#include "services/UnixTimeStampUtil.h"
#include "testing/EngineFixture.h"

namespace services_utils_test {

using namespace Vel_ServicesUtils;

// Exact in binary and under the clock's longest step.
constexpr double kTick = 1.0 / 16.0;

class TimerFactoryTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateWith<TimeManager>("TimeManager");
    Step(kTick);
    host = CreateObject("Host")->AddComponent<engine::MonoBehaviour>();
    timer = factory.CreateTimer("login", host, [this] { ++fired; });
  }
  TimeManager* manager = nullptr;
  engine::MonoBehaviour* host = nullptr;
  TimeOutTimerFactory factory;
  std::unique_ptr<Timer> timer;
  int fired = 0;
};

TEST_F(TimerFactoryTest, FiresInTheFrameThatReachesItsDurationAndNotWhilePaused) {
  timer->SetTimeOutSeconds(1.0f);
  timer->ResetAndStartTimer();
  StepFrames(15, kTick);
  EXPECT_EQ(fired, 0);
  manager->MasterSource()->Pause();
  StepFrames(40, kTick);
  EXPECT_EQ(fired, 0);
  manager->MasterSource()->Resume();
  Step(kTick);
  EXPECT_EQ(fired, 1);
  StepFrames(40, kTick);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerFactoryTest, ARestartCountsAnewAndAStopNeverFires) {
  timer->SetTimeOutSeconds(1.0f);
  timer->ResetAndStartTimer();
  StepFrames(12, kTick);
  timer->ResetAndStartTimer();
  StepFrames(15, kTick);
  EXPECT_EQ(fired, 0);
  Step(kTick);
  EXPECT_EQ(fired, 1);
  timer->ResetAndStartTimer();
  timer->StopTimer();
  StepFrames(40, kTick);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerFactoryTest, ANewDurationHoldsFromTheNextStart) {
  timer->SetTimeOutSeconds(1.0f);
  timer->ResetAndStartTimer();
  timer->SetTimeOutSeconds(2.0f);
  StepFrames(16, kTick);
  EXPECT_EQ(fired, 1);
  timer->ResetAndStartTimer();
  StepFrames(31, kTick);
  EXPECT_EQ(fired, 1);
  Step(kTick);
  EXPECT_EQ(fired, 2);
}

TEST(ChainedActionTest, StepsHandTheirResultOnAndTheChainRunsAgain) {
  ChainedActionExecutor chain;
  chain.Execute({}, [](GenericParameters) { FAIL() << "an empty chain calls nothing"; });
  std::vector<std::string> order;
  chain.Add(std::make_shared<CustomChainedAction>([&](GenericParameters p) {
    order.push_back("first:" + p.TryGetParamterValue<std::string>("who", ""));
  }));
  chain.Add(nullptr);
  // A step that answers later, with new parameters.
  struct Later : ChainedAction {
    ParametersCallback pending;
    void RunAction(GenericParameters, ParametersCallback callback) override { pending = std::move(callback); }
  };
  auto later = std::make_shared<Later>();
  chain.Add(later);
  int finals = 0;
  std::string finalWho;
  GenericParameters start;
  start.AddParameter("who", std::string("me"));
  chain.Execute(start, [&](GenericParameters p) {
    ++finals;
    finalWho = p.TryGetParamterValue<std::string>("who", "");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"first:me"}));
  EXPECT_EQ(finals, 0);
  GenericParameters answer;
  answer.AddParameter("who", std::string("server"));
  later->pending(answer);
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(finalWho, "server");
  chain.Execute(start, nullptr);
  later->pending(answer);  // no final callback: nothing to call
  EXPECT_EQ(order.size(), 2u);
}

TEST(CallbackEventsTest, AThousandCallbacksFromAThreadRunOnceEachInOrderOnTheCaller) {
  CallbackEvents events;
  std::vector<int> seen;
  std::atomic<bool> done{false};
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread native([&] {
    for (int i = 0; i < 1000; ++i) {
      events.AddEvent([&, i] {
        seen.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      });
    }
    done = true;
  });
  while (!done) events.TryInvokeEvents();
  native.join();
  events.TryInvokeEvents();
  ASSERT_EQ(seen.size(), 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST(CallbackEventsTest, OneQueuedDuringAPassRunsAtTheNextAndAThrowKeepsTheRest) {
  CallbackEvents events;
  std::vector<std::string> seen;
  events.AddEvent(nullptr);
  events.AddEvent([&] {
    seen.push_back("a");
    events.AddEvent([&] { seen.push_back("queued by a"); });
  });
  events.AddEvent([&] { throw std::runtime_error("native"); });
  events.AddEvent([&] { seen.push_back("b"); });
  EXPECT_THROW(events.TryInvokeEvents(), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
  events.TryInvokeEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "queued by a"}));
}

TEST(UnixTimeStampUtilTest, RoundsHalvesToEven) {
  const platform::DateTime epoch(1970, 1, 1, platform::DateTimeKind::Utc);
  struct Case {
    int64_t ticks;
    int64_t seconds;
  } cases[] = {{0, 0}, {15'000'000, 2}, {25'000'000, 2}, {-15'000'000, -2}, {14'999'999, 1}, {35'000'000, 4}};
  for (const Case& c : cases) {
    const platform::DateTime at(epoch.Ticks() + c.ticks, platform::DateTimeKind::Utc);
    EXPECT_EQ(UnixTimeStampUtil::ConvertToLongSeconds(at), c.seconds) << c.ticks;
  }
  // The kind is not looked at.
  const platform::DateTime local(2020, 1, 1, platform::DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(UnixTimeStampUtil::ConvertToSeconds(local), 1577836800.0);
}

TEST(DoubleExtensionsTest, WholeNumbersAreEven) {
  EXPECT_TRUE(DoubleExtensions::IsEven(3.0));
  EXPECT_TRUE(DoubleExtensions::IsEven(-4.0));
  EXPECT_FALSE(DoubleExtensions::IsEven(2.5));
  EXPECT_FALSE(DoubleExtensions::IsEven(-0.99));
}

}  // namespace services_utils_test
