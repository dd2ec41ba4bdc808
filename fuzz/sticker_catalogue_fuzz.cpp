// The chat stickers read from outside: the configuration's "stickerList" and
// "stickerCollections" sheets as the catalogue parses them (first byte even),
// or an asset of a downloaded sticker bundle (first byte odd). Any input must
// parse without a crash; every collection is listed once, and a loaded
// bundle's pictures are asked for without a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/ConfigurationArchive.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::FuzzEngine engine;
  StickersManager* stickers = engine::GameObject::Create("StickersManager")->AddComponent<StickersManager>();
  if (data[0] % 2 == 1) {
    std::vector<std::shared_ptr<engine::BundleAsset>> assets = {std::make_shared<engine::BundleAsset>("a", "b", text)};
    stickers->OnRequestedBundleLoaded(
        "b", std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets)));
    (void)stickers->GetStickerFromID(25001, nullptr);
    return 0;
  }
  ConfigurationArchive archive;
  ConfigValue value = QRT::JSON::Json::Deserialize(text);
  if (!value.IsObject()) return 0;
  archive.latestConfiguration = *value.AsObject();
  stickers->ParseFrom(archive, 50);
  const auto collections = stickers->GetOrderedStickerCollections();
  for (size_t i = 0; i < collections.size(); ++i)
    for (size_t j = i + 1; j < collections.size(); ++j)
      if (collections[i].name == collections[j].name) fuzz::Fail("a collection is listed twice");
  for (const auto& [id, sticker] : stickers->Stickers()) {
    (void)stickers->HasSticker(id);
    (void)stickers->GetStickerFromID(id, nullptr);
  }
  for (const StickerCollectionData& c : collections) (void)stickers->GetAllStickerFromCollection(c.name, true);
  return 0;
}
