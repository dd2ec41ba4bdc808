/*
 * Ties a loaded engine bundle to its FileData and to what was read from it. The derived kinds fix
 * the managed flag through their constructors: true for assets and scenes, false for an unmanaged
 * bundle.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/FileData.h"

namespace engine {
class AssetBundle;
class BundleAsset;
}  // namespace engine

namespace Quillon::RYAssetBundles::Internal {

// The operator's record of a bundle it has loaded; one of the kinds below.
class BundleData {
 public:
  BundleData(std::shared_ptr<engine::AssetBundle> b, FileData d, bool isManaged)
      : bundle(std::move(b)), data(std::move(d)), managed(isManaged) {}
  // Besides correct deletion through the base, this makes the type polymorphic, so dynamic_cast
  // can tell the kinds apart.
  virtual ~BundleData() = default;

  // Shared ownership: the bundle object lives at least as long as this record refers to it.
  std::shared_ptr<engine::AssetBundle> bundle;
  FileData data;
  bool managed = false;
};

class AssetsBundleData : public BundleData {
 public:
  AssetsBundleData(std::shared_ptr<engine::AssetBundle> b, FileData d,
                   std::vector<std::shared_ptr<engine::BundleAsset>> loaded)
      : BundleData(std::move(b), std::move(d), true), assets(std::move(loaded)) {}
  std::vector<std::shared_ptr<engine::BundleAsset>> assets;
};

class SceneBundleData : public BundleData {
 public:
  SceneBundleData(std::shared_ptr<engine::AssetBundle> b, FileData d, std::vector<std::string> scenes)
      : BundleData(std::move(b), std::move(d), true), scenePaths(std::move(scenes)) {}
  std::vector<std::string> scenePaths;
};

// Has no list of contents, only the bundle and its file data.
class UnmanagedBundleData : public BundleData {
 public:
  UnmanagedBundleData(std::shared_ptr<engine::AssetBundle> b, FileData d)
      : BundleData(std::move(b), std::move(d), false) {}
};

}  // namespace Quillon::RYAssetBundles::Internal
