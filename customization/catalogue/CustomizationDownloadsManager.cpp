/*
 * Passes the contents of asset bundles on to the catalogue and the ball cosmetics. A finished
 * download marks the bundle's models as cached, a load into memory hands over its assets, and
 * EvaluateCachedBundles marks what is already in the cache. The receiving managers are looked up
 * at the time of each call and may be absent, in which case their part is skipped.
 */
#include "customization/catalogue/CustomizationDownloadsManager.h"

#include "customization/balls/BallCustomizationModelSO.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/AttachableMeshesListSO.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "downloads/AssetBundleUtility.h"
#include "engine/TypeRegistry.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"

ENGINE_REGISTER_TYPE(CustomizationDownloadsManager, DownloadsBaseManager);

void CustomizationDownloadsManager::Awake() {
  SingleDownloadsManager<CustomizationDownloadsManager>::Awake();
  BundleIdsServerSyncher::Subscribe(this);
}

void CustomizationDownloadsManager::OnDestroy() {
  // Reverse of Awake: the syncher lets go of this object before the base class tears it down.
  BundleIdsServerSyncher::Unsubscribe(this);
  SingleDownloadsManager<CustomizationDownloadsManager>::OnDestroy();
}

std::string CustomizationDownloadsManager::BundleSuffix() { return AssetBundleUtility::GetPlatformName(); }

void CustomizationDownloadsManager::OnNewBundleDownloadSucceeded(const std::string& bundleName) {
  // Goes out even when there is no catalogue to mark.
  BundleIdsServerSyncher::SignalNewBundlesDownloaded();
  if (CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
    catalogue->SetCharacterCustomizationModelIsInCache(bundleName);
}

void CustomizationDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  const auto assets = GetManagedBundleContentLoadedData(bundleName);
  if (!assets || assets->empty()) return;
  CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  // One kind per pass, in the order the catalogue and the ball cosmetics expect them.
  if (catalogue != nullptr) {
    // Each asset is offered to each converter, as a bundle may mix kinds. The mesh list alone is
    // tested before the call, because AddAttachableMeshes takes the list itself and not a pointer
    // to it.
    for (const auto& asset : *assets)
      if (asset) catalogue->AddCharacterCustomizationModel(CharacterCustomizationModelSO::FromBundleAsset(*asset));
    for (const auto& asset : *assets)
      if (asset) catalogue->AddCharacterCustomizationExtra1(CharacterCustomizationModelExtra1SO::FromBundleAsset(*asset));
    for (const auto& asset : *assets)
      if (asset) catalogue->AddBallCustomizationModel(BallCustomizationModelSO::FromBundleAsset(*asset));
    for (const auto& asset : *assets)
      if (asset)
        if (auto meshes = AttachableMeshesListSO::FromBundleAsset(*asset)) catalogue->AddAttachableMeshes(*meshes);
  }
  // Served on its own, so ball cosmetics arrive even when the catalogue is absent.
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) {
    for (const auto& asset : *assets)
      if (asset) cosmetics->AddBallCustomizationItemModel(BallCustomizationItemModelSO::FromBundleAsset(*asset));
  }
}

void CustomizationDownloadsManager::OnBundleUnloadFromRam(const std::string&) {}

void CustomizationDownloadsManager::SetBundleAsDownloadableAndLoadable(const std::string& bundleName) {
  SetBundleAsDownloadable(bundleName, true);
  SetLoadBundleByDefault(bundleName, true);
}

void CustomizationDownloadsManager::SetBundlesAsDownloadableAndLoadable(const std::vector<std::string>& bundleNames) {
  SetBundlesAsDownloadable(bundleNames, true);
  SetLoadBundlesByDefault(bundleNames, true);
}

void CustomizationDownloadsManager::EvaluateCachedBundles() {
  CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  for (const std::string& name : GetCachedBundles())
    if (!name.empty() && catalogue != nullptr) catalogue->SetCharacterCustomizationModelIsInCache(name);
  if (bundleCacheReady) return;
  // Set before ApplyData, so a nested call returns at the check above. Later calls still mark
  // cached bundles but do not apply the player's data again.
  bundleCacheReady = true;
  if (auto* applier = rerora::PlayerCustomizationDataManager::Get()) applier->ApplyData(false);
}
