/*
 * Shows a pretend review prompt and reports its end to the component's listener. Readiness, the
 * hold switch, the prompt count and the one held listener are static state shared by all
 * components under one mutex. ShowInAppReviewPopUp either calls the listener straight away or
 * stores it for CompleteHeldReview.
 */
#include "platform/DesktopInAppReview.h"

#include <mutex>

#include "platform/NativeLibrary.h"

namespace platform {

namespace {

struct State {
  bool initialized = true;
  bool hold = false;
  int32_t prompts = 0;
  std::function<void()> held;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

State& Current() {
  static State state;
  return state;
}

}  // namespace

DesktopInAppReview::DesktopInAppReview(std::function<void()> onPerformedReview)
    : onPerformedReview_(std::move(onPerformedReview)) {
  NativeLibrary::Record("InAppReviewManager(activity, listener)");
}

bool DesktopInAppReview::isInitialized() const {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().initialized;
}

void DesktopInAppReview::ShowInAppReviewPopUp() {
  NativeLibrary::Record("ShowInAppReviewPopUp");
  {
    std::lock_guard<std::mutex> guard(Lock());
    ++Current().prompts;
    if (Current().hold) {
      // A copy, so it can outlive the component. There is one slot: a second held prompt replaces
      // the first, whose end is then not reported.
      Current().held = onPerformedReview_;
      return;
    }
  }
  // Called outside the lock, so that the listener may use this class again.
  if (onPerformedReview_) onPerformedReview_();
}

void DesktopInAppReview::SetInitialized(bool value) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().initialized = value;
}

void DesktopInAppReview::SetHoldCompletion(bool value) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().hold = value;
}

bool DesktopInAppReview::CompleteHeldReview() {
  std::function<void()> held;
  {
    std::lock_guard<std::mutex> guard(Lock());
    held = std::move(Current().held);
    // A moved-from std::function has an unspecified value; clearing it makes a second call return
    // false.
    Current().held = nullptr;
  }
  if (!held) return false;
  held();
  return true;
}

int32_t DesktopInAppReview::PromptsShown() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().prompts;
}

void DesktopInAppReview::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  Current() = State{};
}

}  // namespace platform
