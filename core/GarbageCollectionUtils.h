#pragma once
// Garbage-collector controls. Native code has no collector: switching it on
// or off and collecting do nothing.

class GarbageCollectionUtils {
 public:
  static void EnableGC() {}
  static void DisableGC() {}
  static void Collect() {}
};
