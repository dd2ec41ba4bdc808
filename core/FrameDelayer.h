#pragma once
// Spreads expensive work over frames: requests run one step per frame, and
// after each step the delayer waits a number of frames that grows with the
// length of the frame the step ran in, so a heavy step is followed by a pause
// in which the frame rate can recover. An ordinary component, not a single
// instance.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/FrameDelayedRequest.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

struct OnRequestFulfilledEventArgs {
  std::shared_ptr<FrameDelayedRequest> request;
};

class FrameDelayer : public engine::MonoBehaviour {
 public:
  engine::Event<FrameDelayer*, const OnRequestFulfilledEventArgs&> OnRequestFulfilled;
  engine::Event<FrameDelayer*> OnAllCurrentRequestsFulfilled;
  engine::Event<FrameDelayer*> OnAllCurrentRequestsFailed;

  void AddRequest(std::shared_ptr<FrameDelayedRequest> request);
  void AddRequests(const std::vector<std::shared_ptr<FrameDelayedRequest>>* requests);
  void AddRequests(const std::vector<std::shared_ptr<FrameDelayedRequest>>& requests) { AddRequests(&requests); }
  // Drops every pending request without any event.
  void AbortAll();
  void Initialize();

  bool isWorking() const { return isWorking_; }
  size_t PendingCount() const { return allRequests_.size(); }

  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  bool initialized_ = false;
  bool isWorking_ = false;
  int32_t framesToWait_ = 0;
  bool result_ = false;
  bool isExecutingRequest_ = false;
  int32_t currentStep_ = 0;
  std::deque<std::shared_ptr<FrameDelayedRequest>> allRequests_;
};
