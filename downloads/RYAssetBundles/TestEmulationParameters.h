#pragma once

namespace Quillon::RYAssetBundles {

// Delays that emulate a slow network or disk in tests of the game.
class TestEmulationParameters {
 public:
  bool enableTestEmulation = false;
  float networkDelayPerPackage = 0.0f;
  float diskDelayPerBundle = 0.0f;
};

}  // namespace Quillon::RYAssetBundles
