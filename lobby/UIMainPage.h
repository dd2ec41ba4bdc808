#pragma once
// The main page's own behaviour, beside its page component.

#include "engine/Behaviour.h"

class UIMainPage : public engine::MonoBehaviour {
 public:
  // Set while a panel opened from the page covers it; its buttons wait.
  bool exiting = false;
};
