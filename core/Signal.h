#pragma once
// A list of (scene object, method name) targets notified by name, in list
// order. Targets come from the owner's editor data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace Quillon::Core {

struct SignalTarget {
  engine::Ref<engine::GameObject> gameObject;
  std::string method;

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("gameObject", gameObject);
    visitor.Field("method", method);
  }
};

// Pieces every signal kind shares.
namespace SignalParts {
// Removes the queued positions (highest first; out-of-range ones are ignored)
// and empties the queue.
void ApplyRemovals(std::vector<SignalTarget>& targets, std::vector<int32_t>& indicesToRemove);
// Sends `method` to each live target in list order; the list may grow meanwhile.
void Deliver(const std::vector<SignalTarget>& targets, const engine::MessageArg& value);
void Fields(engine::FieldVisitor& visitor, std::optional<std::vector<SignalTarget>>& targets,
            std::optional<std::string>& argType);
}  // namespace SignalParts

class Signal {
 public:
  // argType: the full name of the argument type; none for a parameterless signal.
  static Signal Create(std::optional<std::string> argType);
  static Signal CreateVoid() { return Create(std::nullopt); }

  // Sends `method` without an argument to each live target; objects without
  // such a method are skipped silently.
  void Invoke();

  // Queues a target position for removal at the start of the next Invoke.
  void RemoveTargetAt(int32_t index) { indicesToRemove.push_back(index); }
  bool invoking() const { return invokeGuard; }

  std::optional<std::vector<SignalTarget>> targets;
  std::optional<std::string> argType;

  void Fields(engine::FieldVisitor& visitor);

 private:
  bool invokeGuard = false;
  std::vector<int32_t> indicesToRemove;
};

}  // namespace Quillon::Core
