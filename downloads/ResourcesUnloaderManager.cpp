#include "downloads/ResourcesUnloaderManager.h"

#include <algorithm>
#include <mutex>

#include "core/GarbageCollectionUtils.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace {
void EnsureHooksReset() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::OnEngineReset([] {
      ResourcesUnloaderManager::subscribeToPageChanges = nullptr;
      ResourcesUnloaderManager::unloadUnusedAssets = nullptr;
      ResourcesUnloaderManager::fullGarbageCollection = nullptr;
    });
  });
}
}  // namespace

void ResourcesUnloaderManager::Awake() {
  EnsureHooksReset();
  Manager<ResourcesUnloaderManager>::Awake();
  gcCollectRequested = false;
  unloadRequests = 0;
  StartRoutine(Checker());
}

void ResourcesUnloaderManager::OnDestroy() {
  if (unsubscribe_) unsubscribe_();
  unsubscribe_ = nullptr;
  Manager<ResourcesUnloaderManager>::OnDestroy();
}

void ResourcesUnloaderManager::Fields(engine::FieldVisitor& visitor) {
  Manager<ResourcesUnloaderManager>::Fields(visitor);
  visitor.Field("dontUnloadOnPages", dontUnloadOnPages);
}

void ResourcesUnloaderManager::RequestUnloadUnusedAssets(bool gcCollect, float requestDelay) {
  ++unloadRequests;
  gcCollectRequested = gcCollectRequested || gcCollect;
  delay += requestDelay;
}

void ResourcesUnloaderManager::RequestUnloadUnusedAssetsNow(bool gcCollect) {
  ++unloadRequests;
  gcCollectRequested = gcCollectRequested || gcCollect;
  StartRoutine(Immediate());
}

void ResourcesUnloaderManager::UIManager_OnChangingPage(const std::string& newPageName) {
  if (std::find(dontUnloadOnPages.begin(), dontUnloadOnPages.end(), newPageName) == dontUnloadOnPages.end()) {
    pageChangedThisFrame = true;
  }
}

engine::Routine ResourcesUnloaderManager::Unload(bool checkNewRequests) {
  const auto operation = unloadUnusedAssets ? unloadUnusedAssets() : engine::Resources::UnloadUnusedAssets();
  if (operation && !operation->isDone()) co_await operation;
  // A request that came during the unload keeps the collection for the next one.
  if ((!checkNewRequests || unloadRequests < 1) && gcCollectRequested) {
    gcCollectRequested = false;
    if (fullGarbageCollection) {
      fullGarbageCollection();
    } else {
      GarbageCollectionUtils::Collect();
    }
  }
}

engine::Routine ResourcesUnloaderManager::Immediate() {
  unloadRequests = 0;
  engine::Routine unload = Unload(false);
  co_await unload;
}

engine::Routine ResourcesUnloaderManager::Checker() {
  co_await engine::NextFrame{};
  while (true) {
    if (subscribeToPageChanges) {
      unsubscribe_ = subscribeToPageChanges([this](const std::string& page) { UIManager_OnChangingPage(page); });
      if (unsubscribe_) break;
    }
    co_await engine::NextFrame{};
  }
  while (true) {
    bool serve = false;
    if (delay > 0.0f) {
      const float wait = delay;
      delay = 0.0f;
      co_await engine::WaitForSeconds{wait};
      serve = !(delay > 0.0f) && pageChangedThisFrame && unloadRequests > 0;
    } else {
      serve = pageChangedThisFrame && unloadRequests > 0;
    }
    if (serve) {
      unloadRequests = 0;
      pageChangedThisFrame = false;
      engine::Routine unload = Unload(true);
      co_await unload;
    }
    co_await engine::NextFrame{};
  }
}

ENGINE_REGISTER_TYPE(ResourcesUnloaderManager, engine::Component);
