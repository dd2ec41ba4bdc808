#pragma once
// The scene object "PersistentSingletons": created on first request and kept
// across scene loads; single instances parented to it survive them too.

#include "engine/GameObject.h"

namespace Quillon::Core {

class PersistentSingletonsParentObject {
 public:
  static constexpr const char* kName = "PersistentSingletons";

  // Created on first request; null when no engine runs.
  static engine::GameObject* Get();
  // Makes `child` a child of the parent object, keeping its world position.
  // The parent object itself is left alone.
  static void Adopt(engine::GameObject* child);
};

}  // namespace Quillon::Core
