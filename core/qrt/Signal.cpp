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
  if (indicesToRemove_.empty()) return;
  // Highest first, so the lower positions stay valid.
  std::sort(indicesToRemove_.begin(), indicesToRemove_.end(), std::greater<>());
  if (targets_) {
    for (int32_t index : indicesToRemove_) {
      if (index >= 0 && static_cast<size_t>(index) < targets_->size()) targets_->erase(targets_->begin() + index);
    }
  }
  indicesToRemove_.clear();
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
  struct Guard {
    bool& flag;
    bool restore;
    ~Guard() { flag = restore; }
  } guard{invokeGuard_, !outermost};
  // By index: the list may grow while this runs.
  for (size_t i = 0; i < targets_->size(); ++i) {
    engine::GameObject* go = (*targets_)[i].gameObject.get();
    if (go == nullptr) continue;  // destroyed: skipped, stays listed
    const std::string method = (*targets_)[i].method;
    go->SendMessage(method, value, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void Signal::Fields(engine::FieldVisitor& visitor) {
  std::vector<SignalTarget> list = targets_.value_or(std::vector<SignalTarget>{});
  visitor.Field("targets", list);
  if (visitor.IsReading()) targets_ = std::move(list);
  std::string type = argType_.value_or("");
  visitor.Field("argType", type);
  if (visitor.IsReading()) argType_ = type.empty() ? std::nullopt : std::optional<std::string>(type);
}

}  // namespace QRT::Core
