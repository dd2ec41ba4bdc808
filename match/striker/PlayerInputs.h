#pragma once
// The local swipe input: the part the match controller calls.

#include "engine/Behaviour.h"

namespace Rerora::Player {

class PlayerInputs : public engine::MonoBehaviour {
 public:
  // Drops every swipe subscriber.
  void RemoveAllEvents() {}
};

}  // namespace Rerora::Player
