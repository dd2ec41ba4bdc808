/*
 * Runs the queue as a small state machine driven by Update: a step runs in one frame, and the next
 * frame measures it, announces a finished request and decides how long to wait. The front request
 * stays queued until that announcement. Entry points initialize on demand, so requests may be
 * added before the first Update.
 */
#include "core/FrameDelayer.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(FrameDelayer, engine::Behaviour);

void FrameDelayer::Initialize() {
  allRequests_.clear();
  initialized_ = true;
  isWorking_ = false;
  isExecutingRequest_ = false;
  result_ = false;
  framesToWait_ = 0;
  currentStep_ = 0;
}

void FrameDelayer::AddRequest(std::shared_ptr<FrameDelayedRequest> request) {
  if (!initialized_) Initialize();
  allRequests_.push_back(std::move(request));
}

void FrameDelayer::AddRequests(const std::vector<std::shared_ptr<FrameDelayedRequest>>* requests) {
  if (!initialized_) Initialize();
  if (requests == nullptr) return;
  for (const auto& request : *requests) allRequests_.push_back(request);
}

void FrameDelayer::AbortAll() {
  if (!initialized_) Initialize();
  if (allRequests_.empty()) return;
  isWorking_ = false;
  isExecutingRequest_ = false;
  allRequests_.clear();
}

void FrameDelayer::Update() {
  if (!initialized_) Initialize();
  if (isExecutingRequest_) {
    isExecutingRequest_ = false;
    // The frame just ended, counted in 60-per-second frames, rounded half up.
    framesToWait_ = static_cast<int32_t>(0.5 + static_cast<double>(engine::Time::deltaTime()) * 60.0);
    // The queue may have been emptied since the step ran, hence the second test. The request
    // leaves the queue before the event, so one added by a handler keeps the batch going and can
    // start in this same Update.
    if (result_ && !allRequests_.empty()) {
      OnRequestFulfilledEventArgs args{allRequests_.front()};
      allRequests_.pop_front();
      currentStep_ = 0;
      OnRequestFulfilled(this, args);
    }
  }
  if (!allRequests_.empty()) {
    if (isWorking_) {
      // At 60 frames per second the count is 1, drops to 0 and the next step runs at once; a frame
      // of 1/30 s gives 2, which skips one frame.
      --framesToWait_;
      if (framesToWait_ > 0) return;
    } else {
      currentStep_ = 0;
      isWorking_ = true;
      framesToWait_ = -1;
    }
    // The copy keeps the request alive if its own step empties the queue.
    std::shared_ptr<FrameDelayedRequest> head = allRequests_.front();
    const int32_t step = currentStep_++;
    result_ = head ? head->Execute(step) : true;
    isExecutingRequest_ = true;
  } else if (isWorking_) {
    isWorking_ = false;
    OnAllCurrentRequestsFulfilled(this);
  }
}

void FrameDelayer::OnApplicationFocus(bool focused) {
  if (focused) return;
  if (!initialized_) Initialize();
  if (allRequests_.empty()) return;
  isWorking_ = false;
  isExecutingRequest_ = false;
  allRequests_.clear();
  OnAllCurrentRequestsFailed(this);
}
