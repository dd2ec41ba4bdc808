/*
 * Keeps the catalogue of stickers and collections read from the configuration, answers which
 * stickers the player has, and hands out their pictures from asset bundles loaded on demand.
 * Parsing fills the catalogue and declares the bundles it names; until then lookups find nothing.
 * A picture request whose bundle is not yet held returns empty and starts a load, and the load's
 * answer stores the bundle's records and tells the waiting listeners. Catalogue and loaded bundles
 * are separate state: parsing again replaces the former and leaves the latter alone.
 */
#include "customization/stickers/StickersManager.h"

#include <algorithm>
#include <set>

#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "customization/StickerDownloadManager.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/BundleDataAsset.h"

ENGINE_REGISTER_TYPE(StickersManager, engine::Component);

// The result can be empty when the asset does not read as this type, so the caller tests it before
// keeping it.
std::shared_ptr<StickerScriptableBase> StickerScriptableBase::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<StickerScriptableBase>(asset, kTypeName);
}

void StickersManager::Awake() {
  Manager::Awake();
  // Guards against a second subscription if Awake runs again; OnDestroy clears the flag once it
  // has unsubscribed.
  if (subscribed_) return;
  subscribed_ = true;
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &StickersManager::OnConfigParsed), true);
}

void StickersManager::OnDestroy() {
  if (subscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &StickersManager::OnConfigParsed));
    subscribed_ = false;
  }
  Manager::OnDestroy();
}

// ---------------------------------------------------------------- catalogue

void StickersManager::OnConfigParsed() {
  if (const ConfigurationManager* config = ConfigurationManager::Instance()) ParseFrom(*config, config->ClientVersionId());
}

// Each sheet is read row by row, and a missing sheet ends the parse before any bundle is declared.
// Pointers obtained from Sticker do not survive this call, since the dictionary is emptied first.
void StickersManager::ParseFrom(const ConfigurationArchive& config, int32_t version) {
  stickersDict.clear();
  const ConfigList* stickers = config.GetSheetData(STICKER_SHEET_NAME);
  if (stickers == nullptr) {
    engine::Debug::LogWarning("No data for sticker found");
    return;
  }
  for (const ConfigValue& cell : *stickers) {
    // A malformed cell loses its row only; the rest of the sheet still counts.
    try {
      const ConfigRow* row = cell.AsObject();
      // A row meant for a newer client is dropped: minClientVersion 50 is skipped at version 45.
      // The check runs before the id is stored, so a skipped row does not block a later row with
      // the same id.
      if (row == nullptr || config.ExtractIntFromDictionary("minClientVersion", *row, 0) > version) continue;
      StickerConfigData data;
      data.id = config.ExtractIntFromDictionary("id", *row, 1);
      data.name = config.ExtractStringFromDictionary("stickerName", *row, "");
      data.sortingOrderUI = config.ExtractIntFromDictionary("sortingOrderUI", *row, 1);
      data.isDefault = config.ExtractBoolFromDictionary("isDefault", *row, false);
      data.bundlePackage = config.ExtractStringFromDictionary("bundlePackage", *row, "");
      data.minClientVersion = config.ExtractIntFromDictionary("minClientVersion", *row, 40);
      data.collection = config.ExtractStringFromDictionary("collectionName", *row, "");
      // The first row of an id is the sticker; a repeat is a sheet mistake.
      if (!stickersDict.emplace(data.id, data).second)
        engine::Debug::LogError("[StickersManager] stickerList repeats id " + std::to_string(data.id) + ": kept the first");
    } catch (const ConfigurationFormatError& e) {
      engine::Debug::LogError(std::string("[StickersManager] stickerList row skipped: ") + e.what());
    }
  }

  stickersCollectionDict.clear();
  // Cleared together with the dictionary: GetOrderedStickerCollections looks up every name in this
  // list with at(), which throws for a name the dictionary lacks.
  collectionOrder_.clear();
  const ConfigList* collections = config.GetSheetData(STICKER_COLLECTION_SHEET_NAME);
  if (collections == nullptr) {
    engine::Debug::LogWarning("No data for sticker collections found");
    return;
  }
  for (const ConfigValue& cell : *collections) {
    try {
      const ConfigRow* row = cell.AsObject();
      if (row == nullptr || config.ExtractIntFromDictionary("minClientVersion", *row, 0) > version) continue;
      StickerCollectionData data;
      data.name = config.ExtractStringFromDictionary("collectionName", *row, "");
      data.collectionIconID = config.ExtractIntFromDictionary("collectionIconID", *row, 25000);
      data.sortingOrderUI = config.ExtractIntFromDictionary("sortingOrderUI", *row, 1);
      data.bundlePackage = config.ExtractStringFromDictionary("bundlePackage", *row, "");
      data.minClientVersion = config.ExtractIntFromDictionary("minClientVersion", *row, 40);
      data.isDefault = config.ExtractBoolFromDictionary("isDefault", *row, false);
      if (!stickersCollectionDict.emplace(data.name, data).second) {
        engine::Debug::LogError("[StickersManager] stickerCollections repeats \"" + data.name + "\": kept the first");
        // Keeps the repeated name out of collectionOrder_, where it would list the same collection
        // twice.
        continue;
      }
      collectionOrder_.push_back(data.name);
    } catch (const ConfigurationFormatError& e) {
      engine::Debug::LogError(std::string("[StickersManager] stickerCollections row skipped: ") + e.what());
    }
  }
  // Runs last because it gathers bundle names from both dictionaries.
  DeclareBundle();
}

// Several stickers and collections can share a bundle, so each name is declared once and empty
// names are left out.
void StickersManager::DeclareBundle() {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const auto& [id, sticker] : stickersDict) add(sticker.bundlePackage);
  for (const auto& [name, collection] : stickersCollectionDict) add(collection.bundlePackage);
  if (names.empty()) return;
  if (StickerDownloadManager* downloads = StickerDownloadManager::Get()) downloads->DeclareBundles(names, true);
}

// Returns a pointer into the dictionary, or null for an unknown id; use it at once rather than
// keeping it across a parse.
const StickerConfigData* StickersManager::Sticker(int32_t id) const {
  const auto it = stickersDict.find(id);
  return it != stickersDict.end() ? &it->second : nullptr;
}

// A sticker counts as the player's if it is owned, if it is a default itself, or if its collection
// is a default. Without player data the two default rules still apply.
bool StickersManager::HasSticker(int32_t id) const {
  const StickerConfigData* sticker = Sticker(id);
  if (sticker == nullptr) {
    engine::Debug::LogWarning("Sticker with id " + std::to_string(id) + " not found");
    return false;
  }
  const PlayerData* player = PlayerData::Instance();
  if ((player != nullptr && player->OwnProduct(id)) || sticker->isDefault) return true;
  const auto collection = stickersCollectionDict.find(sticker->collection);
  if (collection == stickersCollectionDict.end()) {
    engine::Debug::LogWarning("Collection with name " + sticker->collection + " not found");
    return false;
  }
  return collection->second.isDefault;
}

std::vector<StickerCollectionData> StickersManager::GetOrderedStickerCollections() const {
  std::vector<StickerCollectionData> out;
  out.reserve(collectionOrder_.size());
  for (const std::string& name : collectionOrder_) out.push_back(stickersCollectionDict.at(name));
  // Ordered by icon id, with ties kept in sheet order: ids 25002, 25000, 25000 come out as the two
  // 25000 entries in their sheet order, then 25002.
  std::stable_sort(out.begin(), out.end(), [](const StickerCollectionData& a, const StickerCollectionData& b) {
    return a.collectionIconID < b.collectionIconID;
  });
  return out;
}

// ---------------------------------------------------------------- pictures

void StickersManager::RequestBundle(const std::string& bundleName) {
  StickerDownloadManager* downloads = StickerDownloadManager::Get();
  if (downloads == nullptr) return;
  downloads->SetBundleAsDownloadable(bundleName, true);
  downloads->RequestLoadBundle(bundleName, this);
}

// Null has several meanings: unknown id, bundle not held yet, or no such sticker in a held bundle.
// Only in the second case is the listener registered, so only then can OnStickerReady follow.
std::shared_ptr<engine::Sprite> StickersManager::GetStickerFromID(int32_t stickerId, IStickerRequestor* listener) {
  const StickerConfigData* sticker = Sticker(stickerId);
  if (sticker == nullptr) {
    engine::Debug::LogWarning(std::to_string(stickerId) + " not found in stickers dictionary");
    return nullptr;
  }
  const std::string& bundle = sticker->bundlePackage;
  const auto held = stickersBundle.find(bundle);
  if (held == stickersBundle.end()) {
    engine::Debug::LogWarning(bundle + " not found or not loaded");
    // Registered before the load is requested, so an answer given during the request would still
    // reach the listener.
    RegisterListener(bundle, listener);
    if (!bundle.empty()) RequestBundle(bundle);
    return nullptr;
  }
  for (const auto& asset : held->second)
    for (const StickerBundleData& entry : asset->stickers)
      if (entry.Id == stickerId) return entry.icon;
  engine::Debug::LogWarning(std::to_string(stickerId) + " not found in " + bundle + " bundle");
  return nullptr;
}

// nullopt means the collection is unknown or its bundle is not held yet, while an empty list means
// the bundle is held but nothing in it qualified. No listener is taken here, so a caller who wants
// to be told must use RegisterListener. The result holds the bundle's entries, without a check of
// each sticker's own collection.
std::optional<std::vector<StickerBundleData>> StickersManager::GetAllStickerFromCollection(
    const std::string& collectionName, bool showOwned) {
  const auto collection = stickersCollectionDict.find(collectionName);
  if (collection == stickersCollectionDict.end()) {
    engine::Debug::LogWarning(collectionName + " not found in stickerCollections dictionary");
    return std::nullopt;
  }
  const std::string& bundle = collection->second.bundlePackage;
  const auto held = stickersBundle.find(bundle);
  if (held == stickersBundle.end()) {
    if (!bundle.empty()) RequestBundle(bundle);
    return std::nullopt;
  }
  std::vector<StickerBundleData> out;
  for (const auto& asset : held->second)
    for (const StickerBundleData& entry : asset->stickers)
      if (!showOwned || HasSticker(entry.Id)) out.push_back(entry);
  return out;
}

// Ownership is judged by HasSticker, so bundles of default stickers are fetched too. Names are
// gathered first so that a bundle shared by many stickers is requested once.
void StickersManager::DownloadOwnedBundles() {
  std::vector<std::string> names;
  for (const auto& [id, sticker] : stickersDict) {
    if (sticker.bundlePackage.empty() || !HasSticker(id)) continue;
    if (std::find(names.begin(), names.end(), sticker.bundlePackage) == names.end()) names.push_back(sticker.bundlePackage);
  }
  if (names.empty()) return;
  StickerDownloadManager* downloads = StickerDownloadManager::Get();
  if (downloads == nullptr) return;
  for (const std::string& name : names) downloads->SetBundleAsDownloadable(name, true);
  downloads->RequestLoadBundles(names, this);
}

void StickersManager::UnloadAllBundle() {
  std::vector<std::string> names;
  // The names are copied out first, because clearing the map would lose them before the unload
  // request. After this, a picture request finds nothing held and loads its bundle again.
  for (const auto& [name, assets] : stickersBundle) names.push_back(name);
  stickersBundle.clear();
  if (names.empty()) return;
  if (StickerDownloadManager* downloads = StickerDownloadManager::Get()) downloads->RequestUnloadBundles(names, this);
}

void StickersManager::RegisterListener(const std::string& bundleName, IStickerRequestor* listener) {
  listeners.Add(bundleName, listener);
}

void StickersManager::DeregisterListener(const std::string& bundleName, IStickerRequestor* listener) {
  listeners.Remove(bundleName, listener);
}

void StickersManager::OnRequestedBundleLoaded(
    const std::string& bundleName, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  // A repeated answer for a bundle already present changes nothing and tells no one.
  if (hasLoadedBundle(bundleName) || !loadedData) return;
  const auto* content = dynamic_cast<const Quillon::RYAssetBundles::ContentBundleLoadedData*>(loadedData.get());
  // Data of another kind is dropped without being stored, so the bundle stays requestable and its
  // listeners are not told.
  if (content == nullptr) return;
  std::vector<std::shared_ptr<StickerScriptableBase>> records;
  for (const auto& asset : content->allAssets) {
    if (!asset) continue;
    if (auto record = StickerScriptableBase::FromBundleAsset(*asset)) records.push_back(std::move(record));
  }
  // Stored even when no record could be read: the bundle then counts as held, and a lookup in it
  // ends with a warning instead of another load.
  stickersBundle[bundleName] = std::move(records);
  // Comes after the store, so a listener can call GetStickerFromID from OnStickerReady and get its
  // picture.
  listeners.TellAll(bundleName, [&](IStickerRequestor& l) { l.OnStickerReady(bundleName); });
}

// Nothing is stored and the listeners are not told; the next picture request for this bundle asks
// for it again.
void StickersManager::OnRequestedBundleLoadingFailed(const std::string& bundleName) {
  engine::Debug::LogWarning("Error loading " + bundleName + " bundle");
}
