#pragma once

#include "engine/FieldVisitor.h"

namespace Quillon::RYAssetBundles {

// Delays that emulate a slow network or disk in tests of the game.
class TestEmulationParameters {
 public:
  bool enableTestEmulation = false;
  float networkDelayPerPackage = 0.0f;
  float diskDelayPerBundle = 0.0f;

  void Fields(engine::FieldVisitor& v) {
    v.Field("enableTestEmulation", enableTestEmulation);
    v.Field("networkDelayPerPackage", networkDelayPerPackage);
    v.Field("diskDelayPerBundle", diskDelayPerBundle);
  }
};

}  // namespace Quillon::RYAssetBundles
