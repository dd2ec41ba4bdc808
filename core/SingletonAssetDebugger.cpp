/*
 * Files each asset under its run-time type and rebuilds the flat list from the map, so both agree.
 */
#include "core/SingletonAssetDebugger.h"

#include <typeinfo>

namespace Quillon::Core {

void SingletonAssetDebugger::SetSingleton(engine::Object* asset) {
  if (asset == nullptr) return;
  instances_[std::type_index(typeid(*asset))] = asset;
  singletonAssets_.clear();
  for (const auto& entry : instances_) singletonAssets_.push_back(entry.second);
}

}  // namespace Quillon::Core
