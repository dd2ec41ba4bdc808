#pragma once
// Keeps the single-instance data assets by their run-time type, for inspection.

#include <map>
#include <typeindex>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/Object.h"

namespace Quillon::Core {

class SingletonAssetDebugger : public SingletonComponent<SingletonAssetDebugger> {
 public:
  // Ignores null; stores the asset under its run-time type (replacing).
  void SetSingleton(engine::Object* asset);

  const std::map<std::type_index, engine::Object*>& instances() const { return instances_; }
  const std::vector<engine::Object*>& singletonAssets() const { return singletonAssets_; }

 private:
  std::map<std::type_index, engine::Object*> instances_;
  std::vector<engine::Object*> singletonAssets_;
};

}  // namespace Quillon::Core
