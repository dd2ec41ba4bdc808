#include "downloads/DownloadsBaseManager.h"

#include <algorithm>

#include "core/GameUtils.h"
#include "downloads/AssetBundleUtility.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/UpdateIdle.h"

namespace {
using Quillon::RYAssetBundles::Internal::LowLevelOperationType;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesOperator;
}  // namespace

std::map<std::string, DownloadsBaseManager::ManifestRefetch>& DownloadsBaseManager::manifestRefetches() {
  static std::map<std::string, ManifestRefetch> refetches;
  // Asked by every manager on every frame: a guarded static, not a call_once.
  [[maybe_unused]] static const bool hooked = (engine::OnEngineReset([] { refetches.clear(); }), true);
  return refetches;
}

namespace {
[[maybe_unused]] const bool kHookResetRegistered =
    (engine::OnEngineReset([] { DownloadsBaseManager::bundleHostAddress = {}; }), true);
}  // namespace

std::string DownloadsBaseManager::BundleSuffix() { return AssetBundleUtility::GetBundleManagerSuffix(identifierName); }

std::string DownloadsBaseManager::CategoryAddress() {
  const auto [base, piece] = bundleHostAddress ? bundleHostAddress() : std::pair<std::string, std::string>();
  return GameUtils::ConcatenateUrlChunks(base, {piece, BundleSuffix()});
}

void DownloadsBaseManager::Start() {
  Setup(CategoryAddress(), Quillon::RYAssetBundles::SetupWebOperationCriteria(kManifestAttempts, kManifestSeconds));
  SetPause(true);
}

void DownloadsBaseManager::Update() {
  RYAssetBundlesManager::Update();
  RefetchIfDue();
  // Nothing here to do until the worker is given work, the pause changes or a re-fetch is
  // set to wait (of any category: a manager's category can change without a word).
  if (!IsPaused() && Worker().HasSomethingToDo()) return;
  for (const auto& [name, refetch] : manifestRefetches()) {
    if (refetch.dueAt) return;
  }
  engine::SetUpdateIdle(*this, true);
}

void DownloadsBaseManager::RefetchIfDue() {
  // A waiting re-fetch goes from whichever manager of the category comes first, paused or not:
  // the manifest is fetched before the start-up lets the managers work.
  auto& refetches = manifestRefetches();
  if (refetches.empty()) return;
  auto* definition = Category();
  if (definition == nullptr) return;
  auto it = refetches.find(definition->Category());
  if (it == refetches.end() || !it->second.dueAt || engine::Time::realtimeSinceStartup() < *it->second.dueAt) return;
  it->second.dueAt.reset();
  Refetch(definition->Category());
}

void DownloadsBaseManager::OnManifestInitializationCompleted() {
  RYAssetBundlesManager::OnManifestInitializationCompleted();
  if (auto* definition = Category()) manifestRefetches().erase(definition->Category());
}

void DownloadsBaseManager::OnManifestInitializationFailed() {
  RYAssetBundlesManager::OnManifestInitializationFailed();
  auto* definition = Category();
  if (definition == nullptr) return;
  const std::string name = definition->Category();
  // Every manager of the category hears one failure: one re-fetch at a time serves them all.
  auto* op = RYAssetBundlesOperator::Exists() ? RYAssetBundlesOperator::Instance() : nullptr;
  if (op != nullptr && op->IsOperationInProgress(name, name, LowLevelOperationType::ManifestInitialization)) return;
  ManifestRefetch& refetch = manifestRefetches()[name];
  if (refetch.dueAt) return;
  const float pause = refetch.nextPause;
  refetch.nextPause = std::min(kMaxRefetchPauseSeconds, pause <= 0.0f ? kFirstRefetchPauseSeconds : pause * 2.0f);
  if (pause <= 0.0f) {
    Refetch(name);
    return;
  }
  refetch.dueAt = engine::Time::realtimeSinceStartup() + pause;
  for (auto* manager : Quillon::RYAssetBundles::RYAssetBundlesControl::GetAllManagers()) {
    engine::SetUpdateIdle(*manager, false);
  }
}

void DownloadsBaseManager::Refetch(const std::string& category) {
  Quillon::RYAssetBundles::RYAssetBundlesControl::SynchRemoteAssetBundlesForCategory(category, false);
}

ENGINE_REGISTER_TYPE(DownloadsBaseManager, Quillon::RYAssetBundles::RYAssetBundlesManager);
