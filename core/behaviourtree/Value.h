#pragma once
// The values that flow through a behaviour tree and live on its blackboard:
// nothing, a flag, whole numbers (32-bit and 64-bit counts), numbers, text and
// references to engine objects.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Quillon::BehaviourTree {

using ObjectRef = engine::Ref<engine::Object>;
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, ObjectRef>;

inline bool IsEmpty(const Value& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  // A destroyed object counts as absent.
  if (const ObjectRef* ref = std::get_if<ObjectRef>(&value)) return ref->get() == nullptr;
  return false;
}

// The value's text as the game logs it: "True"/"False", invariant numbers,
// the object's name, and nothing for an empty value.
std::string ToText(const Value& value);

}  // namespace Quillon::BehaviourTree
