/*
 * Sends named messages to a list of scene objects and passes that list through a field visitor.
 * Invoke applies the queued removals first and only then delivers, so a removal queued by a
 * handler waits for the next Invoke.
 */
#include "core/Signal.h"

#include <algorithm>
#include <functional>

namespace Quillon::Core {

void SignalParts::ApplyRemovals(std::vector<SignalTarget>& targets, std::vector<int32_t>& indicesToRemove) {
  if (indicesToRemove.empty()) return;
  // Highest first, so the lower positions stay valid.
  std::sort(indicesToRemove.begin(), indicesToRemove.end(), std::greater<>());
  for (int32_t index : indicesToRemove) {
    if (index >= 0 && static_cast<size_t>(index) < targets.size()) targets.erase(targets.begin() + index);
  }
  indicesToRemove.clear();
}

void SignalParts::Deliver(const std::vector<SignalTarget>& targets, const engine::MessageArg& value) {
  // By index: a handler may add targets while this runs.
  for (size_t i = 0; i < targets.size(); ++i) {
    engine::GameObject* go = targets[i].gameObject.get();
    if (go == nullptr) continue;  // destroyed: skipped, stays listed
    // Copied, because a handler that grows the list may reallocate it while the message is still
    // being sent.
    const std::string method = targets[i].method;
    go->SendMessage(method, value, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void SignalParts::Fields(engine::FieldVisitor& visitor, std::optional<std::vector<SignalTarget>>& targets,
                         std::optional<std::string>& argType) {
  std::vector<SignalTarget> list = targets.value_or(std::vector<SignalTarget>{});
  visitor.Field("targets", list);
  // Reading leaves a list in place even when it is empty, so Invoke gets past its check.
  if (visitor.IsReading()) targets = std::move(list);
  std::string type = argType.value_or("");
  visitor.Field("argType", type);
  // An empty name reads back as none, the mark of a parameterless signal.
  if (visitor.IsReading()) argType = type.empty() ? std::nullopt : std::optional<std::string>(type);
}

Signal Signal::Create(std::optional<std::string> argType) {
  Signal signal;
  signal.targets.emplace();
  signal.argType = std::move(argType);
  return signal;
}

void Signal::Invoke() {
  // A default-built signal has no list; its queued removals stay queued.
  if (!targets) return;
  SignalParts::ApplyRemovals(*targets, indicesToRemove);
  invokeGuard = true;
  // Lowers the flag even if Deliver exits by an exception.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{invokeGuard};
  SignalParts::Deliver(*targets, {});
}

void Signal::Fields(engine::FieldVisitor& visitor) { SignalParts::Fields(visitor, targets, argType); }

}  // namespace Quillon::Core
