/*
 * Takes the ".png" assets out of a bundle that has reached RAM and gives them, decoded, to the
 * shared image store. When the current downloads finish, the stadiums are told to load their
 * textures.
 */
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"

#include <memory>
#include <vector>

#include "downloads/DynamicImageCacher.h"
#include "engine/AssetBundle.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "presentation/stage/StadiumPersonalization.h"

ENGINE_REGISTER_TYPE(TiersAndStadiumsDownloadsManager, DownloadsBaseManager);

namespace {

// Pictures are looked up by the name the sheet gives, which carries no extension.
bool PictureName(const std::string& assetName, std::string& name) {
  // The suffix match is case-sensitive and needs at least one character before it:
  // "logo_arena_1.png" gives "logo_arena_1", while a bare ".png" is refused. On false, name is
  // left untouched.
  static const std::string kPng = ".png";
  if (assetName.size() <= kPng.size() || assetName.compare(assetName.size() - kPng.size(), kPng.size(), kPng) != 0)
    return false;
  name = assetName.substr(0, assetName.size() - kPng.size());
  return true;
}

}  // namespace

void TiersAndStadiumsDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  if (const auto assets = GetManagedBundleContentLoadedData(bundleName)) KeepPictures(*assets);
}

void TiersAndStadiumsDownloadsManager::KeepPictures(const std::vector<std::shared_ptr<engine::BundleAsset>>& assets) {
  DynamicImageCacher* images = DynamicImageCacher::Get();
  if (images == nullptr) return;
  for (const auto& asset : assets) {
    std::string name;
    if (!asset || !PictureName(asset->name(), name)) continue;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    const std::vector<uint8_t> bytes(asset->bytes().begin(), asset->bytes().end());
    // Bytes that don't decode are skipped before the store is touched, so a picture already kept
    // under that name stays.
    if (!texture->LoadImage(bytes)) continue;
    images->SetTexture(name, texture);
  }
}

void TiersAndStadiumsDownloadsManager::OnCurrentWorkDone() {
  // The base class finishes its own work before the stadiums are asked to load.
  SingleDownloadsManager<TiersAndStadiumsDownloadsManager>::OnCurrentWorkDone();
  if (StadiumPersonalization* stadiums = StadiumPersonalization::Get()) stadiums->LoadTextureData();
}
