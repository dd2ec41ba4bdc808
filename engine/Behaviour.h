#pragma once
// Behaviour: a component that can be enabled and disabled.

#include "engine/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Runs OnEnable/OnDisable when the game object is active (and Awake has run).
  void SetEnabled(bool value);
  // Enabled and its game object active in the hierarchy.
  bool isActiveAndEnabled() const;
};

// Game scripts derive from this, as they would in an engine with scripts.
using MonoBehaviour = Behaviour;

}  // namespace engine
