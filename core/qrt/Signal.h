#pragma once
// A list of (scene object, method name) targets notified by sending the
// message by name. Receivers are found on the target object's components; an
// object without such a method is no error. Main thread only.
//
// Removals asked for while the signal is delivering wait until the next
// change or delivery: the walk in progress still reaches a removed target
// that comes later in the list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/TypeName.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace QRT::Core {

using SignalTarget = Quillon::Core::SignalTarget;

class Signal {
 public:
  static Signal CreateVoid();
  // argType: the full name of T (not checked when delivering).
  template <class T>
  static Signal Create() {
    Signal signal = CreateVoid();
    signal.argType_ = Quillon::Core::FullTypeName<T>();
    return signal;
  }

  // No duplicate check: a target added twice hears every message twice. A
  // target added while delivering is reached by the same delivery.
  void AddTarget(engine::GameObject* gameObject, const std::string& method);
  void RemoveTarget(engine::GameObject* gameObject, const std::string& method);
  void RemoveTarget(engine::GameObject* gameObject);
  void RemoveAllTargets();

  void Invoke();
  void Invoke(const engine::MessageArg& value);

  bool invoking() const { return invokeGuard_; }
  // Absent only for a signal made without a creation function.
  const std::optional<std::vector<SignalTarget>>& targets() const { return targets_; }
  const std::optional<std::string>& argType() const { return argType_; }

  void Fields(engine::FieldVisitor& visitor);

 private:
  void ApplyPendingRemovals();
  // During a delivery the position is queued (once), otherwise removed now.
  void RemoveAt(size_t index);

  std::optional<std::vector<SignalTarget>> targets_;
  std::optional<std::string> argType_;
  bool invokeGuard_ = false;
  std::vector<int32_t> indicesToRemove_;
};

}  // namespace QRT::Core
