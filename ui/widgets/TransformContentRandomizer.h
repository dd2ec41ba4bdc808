#pragma once
// Shows one of its children, chosen at random when created.

#include "engine/Behaviour.h"

class TransformContentRandomizer : public engine::MonoBehaviour {
 public:
  void Awake() override;
};
