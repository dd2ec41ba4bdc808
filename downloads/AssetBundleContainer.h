#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

// A component that holds the objects of a loaded bundle (the game promotions' container is one).
class AssetBundleContainer : public engine::MonoBehaviour {
 public:
  virtual int32_t GetChildCount() = 0;
};
