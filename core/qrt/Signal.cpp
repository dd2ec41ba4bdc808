/*
 * Keeps an ordered list of targets and hands messages to it through SignalParts. invokeGuard_
 * marks a running delivery and decides how the list may change: additions go to the end, while
 * removals are stored as positions in indicesToRemove_. Those positions hold only while nothing is
 * erased, so a change or delivery made outside a running one applies them first.
 */
#include "core/qrt/Signal.h"

#include <algorithm>
#include <functional>

namespace QRT::Core {

Signal Signal::CreateVoid() {
  Signal signal;
  signal.targets_.emplace();
  return signal;
}

void Signal::ApplyPendingRemovals() {
  if (targets_) {
    Quillon::Core::SignalParts::ApplyRemovals(*targets_, indicesToRemove_);
  } else {
    // Without a list there is nothing the positions could refer to.
    indicesToRemove_.clear();
  }
}

void Signal::RemoveAt(size_t index) {
  if (!invokeGuard_) {
    targets_->erase(targets_->begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  // Queued once: the same target removed twice in one delivery must not take
  // its neighbour with it.
  const auto position = static_cast<int32_t>(index);
  if (std::find(indicesToRemove_.begin(), indicesToRemove_.end(), position) == indicesToRemove_.end()) {
    indicesToRemove_.push_back(position);
  }
}

void Signal::AddTarget(engine::GameObject* gameObject, const std::string& method) {
  if (!invokeGuard_) ApplyPendingRemovals();
  if (!targets_) targets_.emplace();
  targets_->push_back(SignalTarget{gameObject, method});
}

void Signal::RemoveTarget(engine::GameObject* gameObject, const std::string& method) {
  if (!targets_) return;
  if (!invokeGuard_) ApplyPendingRemovals();
  // Backwards, so that an immediate erase shifts only entries already checked.
  for (size_t i = targets_->size(); i-- > 0;) {
    const SignalTarget& target = (*targets_)[i];
    if (target.gameObject.get() == gameObject && target.method == method) RemoveAt(i);
  }
}

void Signal::RemoveTarget(engine::GameObject* gameObject) {
  if (!targets_) return;
  if (!invokeGuard_) ApplyPendingRemovals();
  for (size_t i = targets_->size(); i-- > 0;) {
    if ((*targets_)[i].gameObject.get() == gameObject) RemoveAt(i);
  }
}

void Signal::RemoveAllTargets() {
  if (!targets_) return;
  if (!invokeGuard_) {
    ApplyPendingRemovals();
    targets_->clear();
    return;
  }
  // Forwards works here: RemoveAt only queues during a delivery, so size() doesn't shrink.
  for (size_t i = 0; i < targets_->size(); ++i) RemoveAt(i);
}

void Signal::Invoke() { Invoke(engine::MessageArg{}); }

void Signal::Invoke(const engine::MessageArg& value) {
  if (!targets_) return;
  // A delivery started from inside a handler walks the same list; only the
  // outermost one applies the removals.
  const bool outermost = !invokeGuard_;
  if (outermost) ApplyPendingRemovals();
  invokeGuard_ = true;
  // Restores the flag even if a handler throws. A nested delivery sets it back to true, so
  // removals stay queued until the outer walk ends.
  struct Guard {
    bool& flag;
    bool restore;
    ~Guard() { flag = restore; }
  } guard{invokeGuard_, !outermost};
  Quillon::Core::SignalParts::Deliver(*targets_, value);
}

void Signal::Fields(engine::FieldVisitor& visitor) { Quillon::Core::SignalParts::Fields(visitor, targets_, argType_); }

}  // namespace QRT::Core
