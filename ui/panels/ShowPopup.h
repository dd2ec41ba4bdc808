#pragma once
// Bound to a button: pushes the legacy popup of the given object name.

#include <string>

#include "engine/Behaviour.h"

class ShowPopup : public engine::MonoBehaviour {
 public:
  void PushPopup(const std::string& name);
  const engine::MessageTable& Messages() const override;
};
