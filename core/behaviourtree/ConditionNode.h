#pragma once
// A node that chooses an outgoing connection: its outcome is a value of the
// enumeration that PossibleResults names, and the integer value of that
// member is the condition value of the connection taken.

#include <cstdint>
#include <typeindex>
#include <typeinfo>

#include "core/behaviourtree/Node.h"

namespace Quillon::BehaviourTree {

// An enumeration value with its type.
struct ConditionResult {
  std::type_index type = std::type_index(typeid(void));
  int64_t value = 0;

  ConditionResult() = default;
  template <class E>
    requires std::is_enum_v<E>
  ConditionResult(E member)  // NOLINT: an outcome reads as its enumeration value
      : type(typeid(E)), value(static_cast<int64_t>(member)) {}
};

class ConditionNode : public Node {
 public:
  // A value of the enumeration that lists the node's outcomes.
  virtual ConditionResult PossibleResults() const = 0;
  virtual ConditionResult OnEvaluate(const Value& input) = 0;
};

}  // namespace Quillon::BehaviourTree
