#include "career/CareerSnapsDownloadsManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "downloads/DynamicImageCacher.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_TYPE(CareerSnapsDownloadsManager, DownloadsBaseManager);

namespace {

std::vector<std::string> NonEmpty(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    if (!name.empty() && std::find(kept.begin(), kept.end(), name) == kept.end()) kept.push_back(name);
  }
  return kept;
}

// The sheet names pictures without their extension.
bool SnapPictureName(const std::string& assetName, std::string& name) {
  static const std::string kPng = ".png";
  if (assetName.size() <= kPng.size() || assetName.compare(assetName.size() - kPng.size(), kPng.size(), kPng) != 0)
    return false;
  name = assetName.substr(0, assetName.size() - kPng.size());
  return true;
}

}  // namespace

void CareerSnapsDownloadsManager::RefreshLoadRequest() {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return;
  packages_.clear();
  for (const auto& [sprite, package] : config->GetAllCareerSnapPackagesDict()) {
    if (std::find(packages_.begin(), packages_.end(), package) == packages_.end()) packages_.push_back(package);
  }
  built_ = true;
}

const std::vector<std::string>& CareerSnapsDownloadsManager::GetCareerSnapsAssetBundlePacks() {
  if (!built_) RefreshLoadRequest();
  return packages_;
}

void CareerSnapsDownloadsManager::DownloadSpecific(const std::vector<std::string>& packageNames) {
  const std::vector<std::string> names = NonEmpty(packageNames);
  if (names.empty()) return;
  DeclareBundles(names, true);
  SetBundlesAsDownloadable(names, true);
}

void CareerSnapsDownloadsManager::LoadSpecific(const std::vector<std::string>& packageNames) {
  const std::vector<std::string> names = NonEmpty(packageNames);
  if (names.empty()) return;
  DownloadSpecific(names);
  RequestLoadBundles(names, this);
}

void CareerSnapsDownloadsManager::LoadSpecific(const std::string& packageName) {
  if (packageName.empty()) return;
  DownloadSpecific({packageName});
  RequestLoadBundle(packageName, this);
}

void CareerSnapsDownloadsManager::UnloadAll() {
  const std::vector<std::string> names = NonEmpty(GetCareerSnapsAssetBundlePacks());
  if (!names.empty()) RequestUnloadBundles(names, this);
}

void CareerSnapsDownloadsManager::OnRequestedBundleLoaded(
    const std::string& /*bundleName*/, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  const auto* content = dynamic_cast<const Quillon::RYAssetBundles::ContentBundleLoadedData*>(loadedData.get());
  DynamicImageCacher* images = DynamicImageCacher::Get();
  if (content == nullptr || images == nullptr) return;
  for (const auto& asset : content->allAssets) {
    std::string name;
    if (!asset || !SnapPictureName(asset->name(), name)) continue;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    const std::vector<uint8_t> bytes(asset->bytes().begin(), asset->bytes().end());
    if (!texture->LoadImage(bytes)) continue;
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    auto same = std::find_if(images->allSprites.begin(), images->allSprites.end(),
                             [&name](const DynamicImageCacher::SpriteIdentifier& e) { return e.id == name; });
    if (same != images->allSprites.end()) {
      same->sprite = sprite;
    } else {
      images->allSprites.push_back({name, sprite});
    }
  }
}
