#pragma once
// An offer the idle main page may show at start-up: it knows when it wants to
// be shown and how to show itself. The page shows at most one per tick.

#include "engine/Behaviour.h"

class UIStartupElement : public engine::MonoBehaviour {
 public:
  // True when the offer wants to be shown now. Offers test their own trigger
  // first and then return this base gate.
  virtual bool EvaluateShow();
  // Shows the offer and consumes its trigger.
  virtual void Show() = 0;
};
