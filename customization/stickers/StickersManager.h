#pragma once
// The chat stickers: the catalogue from "stickerList" and "stickerCollections",
// which of them the player may use, and their pictures, which come in the
// sticker bundles (StickerDownloadManager). The club chat's pages ask for a
// picture by id and hear when its bundle has arrived.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "customization/BundleListeners.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "engine/FieldVisitor.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class ConfigurationArchive;
namespace engine {
class BundleAsset;
class Sprite;
}  // namespace engine

struct StickerConfigData {
  int32_t id = 1;
  std::string name;
  int32_t sortingOrderUI = 1;
  bool isDefault = false;
  std::string bundlePackage;
  int32_t minClientVersion = 40;
  std::string collection;
};

struct StickerCollectionData {
  std::string name;
  int32_t collectionIconID = 25000;
  int32_t sortingOrderUI = 1;
  std::string bundlePackage;
  int32_t minClientVersion = 40;
  bool isDefault = false;
};

// One picture of a sticker bundle.
struct StickerBundleData {
  int32_t Id = 0;
  std::shared_ptr<engine::Sprite> icon;
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("icon", icon);
  }
};

// The data asset of a sticker bundle: {"type": "StickerScriptableBase", "fields": {"stickers": [...]}}.
class StickerScriptableBase {
 public:
  static constexpr const char* kTypeName = "StickerScriptableBase";
  std::vector<StickerBundleData> stickers;
  void Fields(engine::FieldVisitor& visitor) { visitor.Field("stickers", stickers); }
  // Null for an asset of another type; a malformed one is logged.
  static std::shared_ptr<StickerScriptableBase> FromBundleAsset(const engine::BundleAsset& asset);
};

class StickersManager : public Manager<StickersManager>, public Quillon::RYAssetBundles::IBundleRequestor {
 public:
  static constexpr const char* STICKER_SHEET_NAME = "stickerList";
  static constexpr const char* STICKER_COLLECTION_SHEET_NAME = "stickerCollections";

  class IStickerRequestor {
   public:
    virtual ~IStickerRequestor() = default;
    virtual void OnStickerReady(const std::string& bundleName) = 0;
  };

  // Whether the chat offers stickers: the server's properties say so.
  bool stickersEnabled = false;

  void Awake() override;
  void OnDestroy() override;

  // Rebuilds the catalogue at every "OnConfigReady".
  void OnConfigParsed();
  void ParseFrom(const ConfigurationArchive& config, int32_t clientVersionId);
  void DeclareBundle();

  // The picture once its bundle is held; else the listener waits for the
  // bundle, which is asked for, and none is returned.
  std::shared_ptr<engine::Sprite> GetStickerFromID(int32_t stickerId, IStickerRequestor* listener);
  // By tab icon id, ties in sheet order.
  std::vector<StickerCollectionData> GetOrderedStickerCollections() const;
  // The collection bundle's pictures (owned only, when asked); none, after
  // asking for the bundle, while it is not held.
  std::optional<std::vector<StickerBundleData>> GetAllStickerFromCollection(const std::string& collectionName,
                                                                            bool showOwned);
  bool HasSticker(int32_t id) const;
  void DownloadOwnedBundles();
  void UnloadAllBundle();
  void RegisterListener(const std::string& bundleName, IStickerRequestor* listener);
  void DeregisterListener(const std::string& bundleName, IStickerRequestor* listener);
  bool hasLoadedBundle(const std::string& bundleName) const { return stickersBundle.contains(bundleName); }
  void OnBundleUnloaded(const std::string& bundleName) { stickersBundle.erase(bundleName); }

  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& bundleName) override;

  const std::map<int32_t, StickerConfigData>& Stickers() const { return stickersDict; }
  const StickerConfigData* Sticker(int32_t id) const;

 private:
  // Asks for the bundle, making it downloadable first.
  void RequestBundle(const std::string& bundleName);

  std::map<int32_t, StickerConfigData> stickersDict;
  std::map<std::string, StickerCollectionData> stickersCollectionDict;
  // The collections in sheet order, for the stable sort.
  std::vector<std::string> collectionOrder_;
  std::map<std::string, std::vector<std::shared_ptr<StickerScriptableBase>>> stickersBundle;
  BundleListeners<IStickerRequestor> listeners;
  bool subscribed_ = false;
};
