#include "downloads/DownloadsBaseManager.h"

#include <mutex>

#include "config/BuildConfigurationHandling.h"
#include "core/GameUtils.h"
#include "core/extensions/FloatExtensions.h"
#include "downloads/AssetBundleUtility.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

std::map<std::string, float>& DownloadsBaseManager::synchedCategoryTimeDictionary() {
  static std::map<std::string, float> times;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { times.clear(); }); });
  return times;
}

std::string DownloadsBaseManager::BundleSuffix() { return AssetBundleUtility::GetBundleManagerSuffix(identifierName); }

std::string DownloadsBaseManager::CategoryAddress() {
  BuildConfigurationHandling::EnsureSetup();
  auto& path = BuildConfigurationHandling::AssetBundlePathData;
  auto& postfix = BuildConfigurationHandling::AssetBundlePostfixData;
  const std::string base = path ? path->GetCurrentValue() : std::string();
  const std::string piece = postfix ? postfix->GetCurrentValue() : std::string();
  return GameUtils::ConcatenateUrlChunks(base, {piece, BundleSuffix()});
}

void DownloadsBaseManager::Start() {
  Setup(CategoryAddress(), Quillon::RYAssetBundles::SetupWebOperationCriteria(kManifestAttempts, kManifestSeconds));
  SetPause(true);
}

void DownloadsBaseManager::OnManifestInitializationFailed() {
  RYAssetBundlesManager::OnManifestInitializationFailed();
  auto* definition = Category();
  if (definition == nullptr) return;
  const std::string name = definition->Category();
  const float now = engine::Time::time();
  auto& times = synchedCategoryTimeDictionary();
  auto it = times.find(name);
  // Several managers of one category fail in the same frame: one re-fetch serves them all.
  if (it != times.end() && FloatExtensions::AlmostEqual(it->second, now)) return;
  times[name] = now;
  Quillon::RYAssetBundles::RYAssetBundlesControl::SynchRemoteAssetBundlesForCategory(name, false);
}

ENGINE_REGISTER_TYPE(DownloadsBaseManager, Quillon::RYAssetBundles::RYAssetBundlesManager);
