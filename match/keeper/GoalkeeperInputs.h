#pragma once
// The local keeper's touch input: the part the match controller calls.

#include "engine/Behaviour.h"

namespace Rerora::Goalkeeper {

class GoalkeeperInputs : public engine::MonoBehaviour {
 public:
  // Drops every keeper-touch subscriber.
  void RemoveAllEvents() {}
};

}  // namespace Rerora::Goalkeeper
