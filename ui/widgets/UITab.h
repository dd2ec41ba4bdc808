#pragma once
// The base of a page's tabs: the page shows one tab and hides the others.
// Derived tabs override both and call these.

#include "engine/Behaviour.h"

class UITab : public engine::MonoBehaviour {
 public:
  virtual void OnShow() { gameObject()->SetActive(true); }
  virtual void OnHide() { gameObject()->SetActive(false); }
};
