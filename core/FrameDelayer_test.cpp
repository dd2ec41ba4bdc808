/*
 * Steps the engine frame by frame and compares the frame numbers at which steps run and events
 * fire. The fixture subscribes to all three events of one FrameDelayer and records them, so a test
 * only queues requests, advances frames and reads the records.
 */
#include "core/FrameDelayer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

class FrameDelayerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    delayer = CreateWith<FrameDelayer>("Delayer");
    delayer->OnRequestFulfilled.Subscribe([this](FrameDelayer*, const OnRequestFulfilledEventArgs& args) {
      fulfilled.push_back({engine::Time::frameCount(), args.request.get()});
    });
    delayer->OnAllCurrentRequestsFulfilled.Subscribe([this](FrameDelayer*) { allDone.push_back(engine::Time::frameCount()); });
    delayer->OnAllCurrentRequestsFailed.Subscribe([this](FrameDelayer*) { ++failed; });
  }

  std::shared_ptr<FrameDelayedObjectActivationRequest> Activation(int count) {
    auto request = std::make_shared<FrameDelayedObjectActivationRequest>();
    // The optional starts out unset, and an unset list would complete on the first step.
    request->ObjectsToBeActivated.emplace();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = CreateObject("Obj");
      // Objects start inactive so that activeSelf() shows which steps have run.
      go->SetActive(false);
      request->ObjectsToBeActivated->push_back(go);
    }
    return request;
  }

  // A callback request that records the frame of each step.
  std::shared_ptr<FrameDelayedCallbackInvocationRequest> Recorder(int steps, std::vector<int>& frames) {
    auto request = std::make_shared<FrameDelayedCallbackInvocationRequest>();
    request->callback = [&frames, steps](int32_t step) {
      frames.push_back(engine::Time::frameCount());
      // True on the last step: with steps = 4 the steps 0, 1 and 2 return false and step 3 returns
      // true.
      return step + 1 >= steps;
    };
    return request;
  }

  FrameDelayer* delayer = nullptr;
  std::vector<std::pair<int, FrameDelayedRequest*>> fulfilled;
  std::vector<int> allDone;
  int failed = 0;
};

TEST_F(FrameDelayerTest, ThreeActivationRequestsAtSixtyFramesPerSecond) {
  auto a = Activation(2), b = Activation(2), c = Activation(2);
  delayer->AddRequests({a, b, c});
  // The number of the frame that the next Step() runs, in which the first object is switched on.
  const int first = engine::Time::frameCount() + 1;
  Step();
  EXPECT_TRUE((*a->ObjectsToBeActivated)[0]->activeSelf());
  EXPECT_FALSE((*a->ObjectsToBeActivated)[1]->activeSelf());
  Step();
  EXPECT_TRUE((*a->ObjectsToBeActivated)[1]->activeSelf());
  Step();  // completing step
  EXPECT_TRUE(fulfilled.empty());
  Step();
  ASSERT_EQ(fulfilled.size(), 1u);
  EXPECT_EQ(fulfilled[0].second, a.get());
  EXPECT_TRUE((*b->ObjectsToBeActivated)[0]->activeSelf());
  StepFrames(6);
  ASSERT_EQ(fulfilled.size(), 3u);
  EXPECT_EQ(fulfilled[1].first, first + 6);
  // Two objects take three steps, and completion is announced one frame later, together with the
  // first step of the next request. So a is announced at first + 3, b at first + 6 and c at first
  // + 9, where the empty queue also ends the batch.
  EXPECT_EQ(fulfilled[2].first, first + 9);
  EXPECT_EQ(allDone, (std::vector<int>{first + 9}));
}

TEST_F(FrameDelayerTest, WaitGrowsWithTheFrameLength) {
  std::vector<int> frames;
  delayer->AddRequest(Recorder(4, frames));
  Step(1.0 / 60.0);    // step 0
  // 0.5 + 2.0 truncates to 2, and counting down to 1 still waits; the next frame reaches 0 and
  // runs step 1.
  Step(1.0 / 30.0);    // two 60-per-second frames: wait
  Step(1.0 / 60.0);    // step 1
  // 0.5 + 0.25 truncates to 0, and the countdown to -1 does not hold the step back.
  Step(1.0 / 240.0);   // a count of 0: still the next frame, step 2
  Step(1.0 / 60.0);    // step 3
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1] - frames[0], 2);
  EXPECT_EQ(frames[2] - frames[1], 1);
  EXPECT_EQ(frames[3] - frames[2], 1);
}

TEST_F(FrameDelayerTest, EmptyRequestsCompleteOnTheirFirstStep) {
  auto noCallback = std::make_shared<FrameDelayedCallbackInvocationRequest>();
  auto noList = std::make_shared<FrameDelayedObjectActivationRequest>();
  delayer->AddRequest(noCallback);
  delayer->AddRequest(noList);
  StepFrames(4);
  ASSERT_EQ(fulfilled.size(), 2u);
  // Each request needs one step, and the second one starts in the frame that announces the first.
  EXPECT_EQ(fulfilled[1].first - fulfilled[0].first, 1);
  EXPECT_EQ(allDone.size(), 1u);
}

TEST_F(FrameDelayerTest, LosingFocusDropsPendingWorkOnce) {
  engine().ApplicationFocus(false);
  EXPECT_EQ(failed, 0);  // nothing pending
  std::vector<int> frames;
  delayer->AddRequest(Recorder(10, frames));
  delayer->AddRequest(Recorder(10, frames));
  Step();
  engine().ApplicationFocus(false);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(delayer->PendingCount(), 0u);
  engine().ApplicationFocus(true);
  StepFrames(3);
  // Only the step before the loss of focus ran; regaining focus does not bring the dropped
  // requests back.
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_TRUE(fulfilled.empty());
  EXPECT_TRUE(allDone.empty());
}

TEST_F(FrameDelayerTest, RequestsAddedOnFulfilmentKeepTheBatchGoing) {
  std::vector<int> frames;
  bool added = false;
  delayer->OnRequestFulfilled.Subscribe([&](FrameDelayer* d, const OnRequestFulfilledEventArgs&) {
    if (!added) {
      added = true;
      // The queue is empty at this moment, but the event fires before the check for an ended
      // batch, so this request prevents the end.
      d->AddRequest(Recorder(1, frames));
    }
  });
  delayer->AddRequest(Recorder(1, frames));
  Step();
  Step();  // first announced, second runs
  EXPECT_TRUE(allDone.empty());
  Step();
  EXPECT_EQ(fulfilled.size(), 2u);
  EXPECT_EQ(allDone.size(), 1u);
}

TEST_F(FrameDelayerTest, AbortAllRaisesNothing) {
  std::vector<int> frames;
  delayer->AddRequest(Recorder(5, frames));
  Step();
  delayer->AbortAll();
  StepFrames(3);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(allDone.empty());
  // The one step before the abort is all that ran, and the frames after it find no batch to report
  // as done.
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
