/*
 * Keeps the debug-build switch in one atomic flag, false until set, so threads can share it
 * without a lock.
 */
#include "engine/BuildInfo.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool>& DebugBuildFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}
}  // namespace

bool BuildInfo::isDebugBuild() { return DebugBuildFlag().load(); }
void BuildInfo::SetDebugBuild(bool debugBuild) { DebugBuildFlag().store(debugBuild); }

}  // namespace engine
