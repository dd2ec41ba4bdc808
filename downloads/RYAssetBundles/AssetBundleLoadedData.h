/*
 * Carries the result of a bundle load to whoever asked for it: the assets, the scene names or the
 * bundle itself. A holder keeps any kind through one base pointer, as AssetBundleState does, and
 * TypeName tells which it is in text.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
// Declarations are enough here, since shared_ptr may refer to an incomplete type.
class AssetBundle;
class BundleAsset;
}  // namespace engine

namespace Quillon::RYAssetBundles {

// What a requestor receives once a bundle is loaded; one of the kinds below.
class AssetBundleLoadedData {
 public:
  // Virtual so that deleting through the base also releases the derived members.
  virtual ~AssetBundleLoadedData() = default;
  virtual const char* TypeName() const = 0;
};

class ContentBundleLoadedData : public AssetBundleLoadedData {
 public:
  explicit ContentBundleLoadedData(std::vector<std::shared_ptr<engine::BundleAsset>> assets)
      : allAssets(std::move(assets)) {}
  const char* TypeName() const override { return "ContentBundleLoadedData"; }
  std::vector<std::shared_ptr<engine::BundleAsset>> allAssets;
};

class SceneBundleLoadedData : public AssetBundleLoadedData {
 public:
  explicit SceneBundleLoadedData(std::vector<std::string> scenes) : sceneNames(std::move(scenes)) {}
  const char* TypeName() const override { return "SceneBundleLoadedData"; }
  std::vector<std::string> sceneNames;
};

// Hands over the bundle itself, with shared ownership, instead of a list of its contents.
class UnmanagedBundleLoadedData : public AssetBundleLoadedData {
 public:
  explicit UnmanagedBundleLoadedData(std::shared_ptr<engine::AssetBundle> bundle)
      : assetBundleReference(std::move(bundle)) {}
  const char* TypeName() const override { return "UnmanagedBundleLoadedData"; }
  std::shared_ptr<engine::AssetBundle> assetBundleReference;
};

}  // namespace Quillon::RYAssetBundles
