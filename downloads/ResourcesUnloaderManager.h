#pragma once
// Frees engine assets that nothing references any more, optionally with a full garbage
// collection. Ordinary requests are coalesced and served at the next page change (after any
// delay asked for), so the unload happens while the player moves between pages; immediate
// requests are served at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/AsyncOperation.h"
#include "engine/Routine.h"

class ResourcesUnloaderManager : public Manager<ResourcesUnloaderManager> {
 public:
  // Subscribes the handler to the interface's page changes (the new page's name) and returns
  // how to unsubscribe; an empty result while there is no interface yet. The composition root
  // binds it to the UI manager's page-change event.
  using PageChangeSubscription =
      std::function<std::function<void()>(std::function<void(const std::string& newPageName)> handler)>;
  static inline PageChangeSubscription subscribeToPageChanges;
  // The engine's unload of unreferenced assets and the garbage collection (replaceable in tests).
  static inline std::function<std::shared_ptr<engine::AsyncOperation>()> unloadUnusedAssets;
  static inline std::function<void()> fullGarbageCollection;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

  void RequestUnloadUnusedAssets(bool gcCollect, float delay);
  void RequestUnloadUnusedAssetsNow(bool gcCollect);
  void UIManager_OnChangingPage(const std::string& newPageName);

  int32_t UnloadRequests() const { return unloadRequests; }
  bool GcCollectRequested() const { return gcCollectRequested; }
  bool PageChangedThisFrame() const { return pageChangedThisFrame; }

  std::vector<std::string> dontUnloadOnPages;

 private:
  engine::Routine Checker();
  engine::Routine Immediate();
  engine::Routine Unload(bool checkNewRequests);

  int32_t unloadRequests = 0;
  bool gcCollectRequested = false;
  bool pageChangedThisFrame = false;
  float delay = 0.0f;
  std::function<void()> unsubscribe_;
};
