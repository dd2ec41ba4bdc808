#pragma once
// Facts about the build the game asks the engine for.

namespace engine {

class BuildInfo {
 public:
  // Whether this is a development build (false for the shipped client).
  static bool isDebugBuild();
  static void SetDebugBuild(bool debugBuild);
};

}  // namespace engine
