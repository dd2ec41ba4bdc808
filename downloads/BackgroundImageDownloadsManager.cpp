/*
 * Turns the configured dated entries into a list of bundle names, declares those bundles, and
 * makes sprites from the pictures of a bundle once it is in memory. The list is an optional: no
 * value means it has not been built, an empty one that there was nothing to list.
 * RefreshLoadRequest rebuilds it, while the getter builds it only when it is absent.
 */
#include "downloads/BackgroundImageDownloadsManager.h"

#include <algorithm>
#include <memory>

#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "downloads/BackgroundImagesHandler.h"
#include "engine/AssetBundle.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_TYPE(BackgroundImageDownloadsManager, engine::Behaviour);

void BackgroundImageDownloadsManager::OnEnable() {
  DownloadsBaseManager::OnEnable();
  if (!allPackages_) RefreshLoadRequest();
}

void BackgroundImageDownloadsManager::BuildPackages() {
  // The list gets a value before the early return, so the getter can dereference it even when the
  // configuration has no entries; only RefreshLoadRequest rebuilds it after that.
  allPackages_.emplace();
  const auto* list = BackgroundImagesHandler::backgrounds ? BackgroundImagesHandler::backgrounds() : nullptr;
  if (list == nullptr || !list->has_value()) return;
  for (const BackgroundImagesHandler::BackgroundImageData& entry : **list) {
    if (entry.IsDefault()) continue;
    // First-seen order is kept: entries for bg_week, bg_month and bg_week again give bg_week,
    // bg_month.
    if (std::find(allPackages_->begin(), allPackages_->end(), entry.bundleName) == allPackages_->end())
      allPackages_->push_back(entry.bundleName);
  }
}

void BackgroundImageDownloadsManager::RefreshLoadRequest() {
  if (!BackgroundImagesHandler::backgrounds) return;
  BuildPackages();
  if (!allPackages_->empty()) DeclareBundles(*allPackages_, true);
}

const std::vector<std::string>& BackgroundImageDownloadsManager::GetBackgroundImagesAssetBundlePacks() {
  if (!allPackages_) BuildPackages();
  return *allPackages_;
}

void BackgroundImageDownloadsManager::LoadSpecific(const std::string& name) {
  SetBundleAsDownloadable(name, true);
  SetLoadBundleByDefault(name, true);
}

void BackgroundImageDownloadsManager::LoadSpecific(const std::vector<std::string>& names) {
  for (const std::string& name : names) LoadSpecific(name);
}

void BackgroundImageDownloadsManager::DownloadSpecific(const std::vector<std::string>& names) {
  SetBundlesAsDownloadable(names, true);
}

void BackgroundImageDownloadsManager::UnloadAll() {
  for (const std::string& name : GetDeclaredBundles()) SetLoadBundleByDefault(name, false);
}

void BackgroundImageDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  const auto assets = GetManagedBundleContentLoadedData(bundleName);
  if (!assets) return;
  std::shared_ptr<SpriteDatabase> sprites;
  for (const auto& asset : *assets) {
    if (!asset) continue;
    // Only pictures become sprites; the bundle's other assets stay with it.
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    const std::string& bytes = asset->bytes();
    if (!texture->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()))) continue;
    // Looked up at the first asset that decodes as a picture, so a bundle without pictures never
    // asks for the database.
    if (!sprites) sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
    if (!sprites) return;
    std::string name = asset->name();
    // Only the last extension goes: BG_Week.png becomes BG_Week, while a name whose only dot comes
    // first, such as .png, stays whole.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                                static_cast<float>(texture->height())});
    sprite->SetName(name);
    texture->SetName(name);
    sprites->Add(sprite);
  }
}
