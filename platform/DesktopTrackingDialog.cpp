/*
 * Plays the system's tracking permission dialog: a request is counted, then answered at once or,
 * while holding is on, kept until AnswerHeldDialog. Answering copies the preset answer into the
 * status before the callback runs, so the callback already sees the new status. One mutex guards
 * the shared state and is released before a callback is called.
 */
#include "platform/DesktopTrackingDialog.h"

#include <mutex>

#include "platform/NativeLibrary.h"

namespace platform {

namespace {

struct State {
  DesktopTrackingDialog::Status status = DesktopTrackingDialog::Status::NotDetermined;
  // A player who is asked mostly declines.
  DesktopTrackingDialog::Status answer = DesktopTrackingDialog::Status::Denied;
  // While set, Request stores the callback and leaves the status alone; clearing it does not
  // answer a callback already held.
  bool hold = false;
  int32_t shown = 0;
  std::function<void(DesktopTrackingDialog::Status)> held;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

State& Current() {
  static State state;
  return state;
}

// Runs outside the lock: the answer may ask for the status again.
void Answer(const std::function<void(DesktopTrackingDialog::Status)>& answered) {
  DesktopTrackingDialog::Status status;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Current().status = Current().answer;
    status = Current().status;
  }
  if (answered) answered(status);
}

}  // namespace

DesktopTrackingDialog::Status DesktopTrackingDialog::AuthorizationStatus() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().status;
}

void DesktopTrackingDialog::Request(std::function<void(Status)> answered) {
  NativeLibrary::Record("requestTrackingAuthorization");
  {
    std::lock_guard<std::mutex> guard(Lock());
    ++Current().shown;
    if (Current().hold) {
      Current().held = std::move(answered);
      return;
    }
  }
  Answer(answered);
}

void DesktopTrackingDialog::SetStatus(Status status) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().status = status;
}

void DesktopTrackingDialog::SetAnswer(Status answer) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().answer = answer;
}

void DesktopTrackingDialog::SetHoldAnswer(bool hold) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().hold = hold;
}

bool DesktopTrackingDialog::AnswerHeldDialog() {
  std::function<void(Status)> held;
  {
    std::lock_guard<std::mutex> guard(Lock());
    held = std::move(Current().held);
    // A moved-from std::function has unspecified content, so the slot is cleared: a second call
    // then finds nothing and returns false.
    Current().held = nullptr;
  }
  if (!held) return false;
  Answer(held);
  return true;
}

int32_t DesktopTrackingDialog::DialogsShown() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().shown;
}

void DesktopTrackingDialog::Reset() {
  // Declared outside the block so that the held callback is destroyed, uncalled, after the unlock;
  // destructors of its captures may then use this class.
  std::function<void(Status)> dropped;
  {
    std::lock_guard<std::mutex> guard(Lock());
    dropped = std::move(Current().held);
    Current() = State{};
  }
}

}  // namespace platform
