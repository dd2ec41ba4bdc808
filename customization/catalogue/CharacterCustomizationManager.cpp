/*
 * Turns the configuration's rows into linked items, types and groups and answers queries on them.
 * Initialize builds the records first, joins models to items by lower-cased tag, and then links
 * records to one another by id. Models that arrive later wait in queues until InitLoadedItems
 * indexes them and tells the subscribed handlers which items gained one; unloading a bundle takes
 * them out again. The id maps share ownership of the records, while the other item, type and group
 * indexes hold raw pointers, so pointers from a query should not be kept across a rebuild.
 */
#include "customization/catalogue/CharacterCustomizationManager.h"

#include <algorithm>
#include <mutex>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "config/records/CatalogueText.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(CharacterCustomizationManager, engine::Behaviour);

using catalogue_text::Lower;

CharacterCustomizationManager::Hooks& CharacterCustomizationManager::hooks() {
  static Hooks hooks;
  static std::once_flag once;
  // The reset callback is registered once, however often hooks() is called. It assigns a fresh
  // value to the same static object, so references obtained earlier stay valid and see the cleared
  // hooks.
  std::call_once(once, [] { engine::OnEngineReset([] { hooks = Hooks{}; }); });
  return hooks;
}

void CharacterCustomizationManager::OnDestroy() {
  // Initialize registers this object as a listener, so it has to be taken off the list before it
  // goes away. The downloads manager may already be gone at this point.
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
  Manager<CharacterCustomizationManager>::OnDestroy();
}

// ---- building ----

namespace {

// Adds assets under their lower-cased name, which makes later lookups by tag independent of case.
// Null and nameless assets are skipped. Names already in the index from an earlier call also keep
// their asset.
template <class Asset>
void IndexAssets(const std::vector<std::shared_ptr<Asset>>& assets, OrderedMap<std::string, std::shared_ptr<Asset>>& index) {
  for (const auto& asset : assets)
    if (asset && !asset->name.empty()) index.Add(Lower(asset->name), asset);  // the first of a name stays
}

std::vector<std::string> AssociationTags(const std::optional<std::string>& text) {
  std::vector<std::string> tags;
  if (!text) return tags;
  // Blanks around a piece are cut and empty pieces dropped: "red, ,sport" gives red and sport.
  for (const std::string& piece : catalogue_text::Split(*text, ',')) {
    std::string tag = catalogue_text::Trim(piece);
    if (!tag.empty()) tags.push_back(std::move(tag));
  }
  return tags;
}

// A configured list that names something the catalogue lacks keeps an empty entry.
template <class T, class Map>
std::vector<T*> Linked(const std::optional<std::vector<int32_t>>& ids, const Map& map) {
  std::vector<T*> linked;
  if (!ids) return linked;
  linked.reserve(ids->size());
  // Positions follow the configured ids: if 99 is unknown, the ids 99 and 1 give null followed by
  // record 1. Readers of these lists must therefore check for null.
  for (int32_t id : *ids) {
    const auto* found = map.Find(id);
    linked.push_back(found != nullptr ? found->get() : nullptr);
  }
  return linked;
}

}  // namespace

void CharacterCustomizationManager::Awake() {
  Manager<CharacterCustomizationManager>::Awake();
  // Fills the list of ball models only; they can be found by tag once Initialize has indexed that
  // list. A path without an asset is logged and the remaining paths are still loaded.
  for (const std::string& path : PackagedBallCustomizationModels) {
    if (auto model = engine::Resources::Load<BallCustomizationModelSO>(path)) {
      AllBallCustomizationModels.push_back(std::move(model));
    } else {
      engine::Debug::LogError("[CharacterCustomizationManager] no ball model asset at '" + path + "'");
    }
  }
}

void CharacterCustomizationManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("PackagedBallCustomizationModels", PackagedBallCustomizationModels);
}

// Rebuilds the whole catalogue and may be called again. A null table means that the one from the
// previous call stays in use, so a caller can replace a single table and still get consistent
// links.
void CharacterCustomizationManager::Initialize(const Items* items, const Types* types, const Groups* groups,
                                               const BotConfigurations* botLooks) {
  allModelsByTag.clear();
  allExtra1ByTag.clear();
  allCustomizationItemGroupsByTag.clear();
  // Unlike the character maps, the ball map is created once and not cleared. Ball models that came
  // from bundles live in this map and not in AllBallCustomizationModels, so clearing it would lose
  // them.
  if (!allBallsByTag) allBallsByTag.emplace();
  if (items != nullptr) itemsData = *items;
  if (types != nullptr) typesData = *types;
  if (groups != nullptr) groupsData = *groups;
  if (botLooks != nullptr) botConfigurationData = *botLooks;

  // The character lists hold the models known so far, including those taken over by
  // InitLoadedItems, so the maps cleared above can be filled again from them.
  IndexAssets(AllCharacterCustomizationModels, allModelsByTag);
  IndexAssets(AllCharacterCustomizationExtra1, allExtra1ByTag);
  IndexAssets(AllBallCustomizationModels, *allBallsByTag);

  allCustomizationItems.clear();
  allCustomizationItemsByTag.clear();
  allCustomizationItemsByPackage.clear();
  allCustomizationItemsByOfficialKit.clear();
  CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  // First pass: the records get their plain values and index entries. Links by id wait until
  // items, types and groups have been built, because a row may refer to one that comes later.
  if (itemsData) {
    for (const auto& [id, row] : *itemsData) {
      auto item = std::make_shared<CustomizationItemData>();
      item->id = row->id;
      item->tag = row->tag;
      item->rarity = row->rarity;
      item->availableForCharacters = row->availableForCharacters;
      item->alwaysOnTop = row->alwaysOnTop;
      item->sortingOrderInUi = row->sortingOrderInUi;
      item->botEquipChanceMultiplier = row->botEquipChanceMultiplier;
      item->minClientVersion = row->minClientVersion;
      item->maxClientVersion = row->maxClientVersion;
      item->saveFallback = row->saveFallback;
      item->package = row->package.value_or("");
      // The word none stands for no package. Clearing it keeps such items out of the package
      // index, and so out of the bundle requests.
      if (item->package == "none") item->package.clear();
      item->foundInBags = row->foundInBags;
      item->ownedByDefault = row->ownedByDefault;
      item->unavailableIfOfficialKitEquipped = row->unavailableIfOfficialKitEquipped;
      item->officialKitTag = row->officialKitTag.value_or("");
      item->associationTags = AssociationTags(row->associationTagsString);
      allCustomizationItems.Add(item->id, item);
      allCustomizationItemsByTag.Add(item->tag, item.get());
      if (item->HasOfficialKit()) allCustomizationItemsByOfficialKit[item->GetOfficialKitHash()].push_back(item.get());
      if (!item->package.empty()) {
        allCustomizationItemsByPackage[item->package].push_back(item.get());
        // A first value taken from the bundle cache; AttachModels raises it to true for items
        // whose model is already loaded. Items without a package skip this check.
        item->modelInCache = downloads != nullptr && downloads->IsBundleInCache(item->package);
      }
    }
  }

  allCustomizationItemTypes.clear();
  allCustomizationItemTypesByTag.clear();
  if (typesData) {
    for (const auto& [id, row] : *typesData) {
      auto type = std::make_shared<CustomizationItemType>();
      type->id = row->id;
      type->typeTag = row->typeTag;
      type->comboCriteria = row->comboCriteria;
      // The chances arrive as text and are read by the type itself, so the record holds values
      // ready for use.
      type->ReadBotEquipChance(row->botEquipChance);
      type->ReadChanceTempChanges(row->chanceTempChanges);
      type->botFullRandomChance = row->botFullRandomChance;
      allCustomizationItemTypes.Add(type->id, type);
      allCustomizationItemTypesByTag.Add(type->typeTag, type.get());
    }
  }

  allCustomizationItemGroups.clear();
  if (groupsData) {
    for (const auto& [id, row] : *groupsData) {
      auto group = std::make_shared<CustomizationItemGroup>();
      group->id = row->id;
      group->ReadTags(row->groupTag, row->categoryTag);
      allCustomizationItemGroups.Add(group->id, group);
      // The key is the UI group read from the tags, and several rows may give the same one. The
      // first stays in this index, as when two groups are both shirts; the others can still be
      // reached by id.
      allCustomizationItemGroupsByTag.Add(static_cast<int32_t>(group->group), group.get());
    }
  }

  // Needs both the filled model maps and the new items, and has to run before the handlers are
  // initialized below, so that they find the models in place.
  AttachModels();

  // Second pass over the items: type, group and default items can now be resolved. An id that
  // matches no record leaves that link unset and the item in no such list.
  if (itemsData) {
    for (const auto& [id, row] : *itemsData) {
      CustomizationItemData* item = allCustomizationItems.Find(row->id)->get();
      if (const auto* type = allCustomizationItemTypes.Find(row->typeId)) {
        item->type = type->get();
        // Type and group keep lists of their items in row order. The unsorted queries return that
        // order.
        item->type->itemsWithThisType.push_back(item);
      }
      if (const auto* group = allCustomizationItemGroups.Find(row->groupId)) {
        item->group = group->get();
        item->group->itemsInThisGroup.push_back(item);
      }
      // Gets the complete item map because a default may point to an item from a later row.
      item->ConfigureDefaultItems(row->defaultItemIdConfiguration, allCustomizationItems);
    }
  }
  if (typesData) {
    for (const auto& [id, row] : *typesData) {
      CustomizationItemType* type = allCustomizationItemTypes.Find(row->id)->get();
      type->neededItems = Linked<CustomizationItemData>(row->neededItemsIds, allCustomizationItems);
      type->excludedItems = Linked<CustomizationItemData>(row->excludedItemsIds, allCustomizationItems);
      type->excludedTypes = Linked<CustomizationItemType>(row->excludedTypesIds, allCustomizationItemTypes);
      // A negative id stands for no fallback. An unknown id ends in null as well, so users of the
      // field have one case to check.
      const auto* fallback = row->unequipFallback >= 0 ? allCustomizationItems.Find(row->unequipFallback) : nullptr;
      type->unequipFallback = fallback != nullptr ? fallback->get() : nullptr;
    }
  }
  if (groupsData) {
    for (const auto& [id, row] : *groupsData) {
      CustomizationItemGroup* group = allCustomizationItemGroups.Find(row->id)->get();
      const auto* item = row->defaultItemId ? allCustomizationItems.Find(*row->defaultItemId) : nullptr;
      group->defaultItem = item != nullptr ? item->get() : nullptr;
    }
  }

  // Runs over a copy of the list, so a handler that subscribes or unsubscribes during the call
  // does not invalidate the iteration. The other loops over the handlers do the same.
  for (CharacterCustomizationHandler* handler : std::vector(subscribedHandlers)) handler->Initialize();
  if (downloads != nullptr) downloads->AddListener(this);
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) cosmetics->RegisterListener();
  // Models may have been queued before the tables arrived. They are taken over now, after the
  // handlers' Initialize, and reach them through ConfigureNewItems.
  if (!NewCharacterCustomizationModels.empty() || !NewCharacterCustomizationExtra1.empty() ||
      !NewBallCustomizationModels.empty())
    InitLoadedItems();
  BuildShirtTextFilter();
}

// Gives models to the items that have none and returns the ids of those that gained one in this
// call. Items that already had a model are left alone and are not reported again.
std::vector<int32_t> CharacterCustomizationManager::AttachModels() {
  std::vector<int32_t> attached;
  std::vector<CustomizationItemData*> withoutModel;
  for (const auto& [id, item] : allCustomizationItems)
    if (!item->model) withoutModel.push_back(item.get());
  for (CustomizationItemData* item : withoutModel) {
    if (const auto* model = allModelsByTag.Find(Lower(item->tag))) {
      item->model = *model;
      // A loaded model counts as cached, whatever the downloads manager said about its package.
      item->modelInCache = true;
      attached.push_back(item->id);
    }
  }
  // Runs over the items that had no model on entry, whether or not one was found just now. Extra
  // data by itself does not put an item into the returned ids.
  for (CustomizationItemData* item : withoutModel)
    if (const auto* extra1 = allExtra1ByTag.Find(Lower(item->tag))) item->extra1 = *extra1;
  return attached;
}

// Queues the model and drops null. Items, maps and handlers see nothing of it until
// InitLoadedItems runs, so a bundle with many assets leads to one update.
void CharacterCustomizationManager::AddCharacterCustomizationModel(std::shared_ptr<CharacterCustomizationModelSO> model) {
  if (model) NewCharacterCustomizationModels.push_back(std::move(model));
}

void CharacterCustomizationManager::AddCharacterCustomizationExtra1(std::shared_ptr<CharacterCustomizationModelExtra1SO> extra1) {
  if (extra1) NewCharacterCustomizationExtra1.push_back(std::move(extra1));
}

void CharacterCustomizationManager::AddBallCustomizationModel(std::shared_ptr<BallCustomizationModelSO> model) {
  if (model) NewBallCustomizationModels.push_back(std::move(model));
}

void CharacterCustomizationManager::AddAttachableMeshes(const AttachableMeshesListSO& attachableMeshesList) {
  if (!allAttachableMeshes) allAttachableMeshes.emplace();
  std::vector<AttachableMeshesListSO::Entry> added;
  for (const auto& entry : attachableMeshesList.AttachableMeshesList)
    if (allAttachableMeshes->Add(entry.gameObjectName, entry.mesh)) added.push_back(entry);
  for (CharacterCustomizationHandler* handler : std::vector(subscribedHandlers)) handler->AddMeshesToAttach(added);
}

// Takes over what the Add methods queued. The maps must be filled before AttachModels looks into
// them, and the queues are emptied so that the next call does not add the same assets twice.
void CharacterCustomizationManager::InitLoadedItems() {
  IndexAssets(NewCharacterCustomizationModels, allModelsByTag);
  // Kept in the full list too, since Initialize clears the maps and fills them again from there.
  AllCharacterCustomizationModels.insert(AllCharacterCustomizationModels.end(), NewCharacterCustomizationModels.begin(),
                                         NewCharacterCustomizationModels.end());
  NewCharacterCustomizationModels.clear();
  IndexAssets(NewCharacterCustomizationExtra1, allExtra1ByTag);
  AllCharacterCustomizationExtra1.insert(AllCharacterCustomizationExtra1.end(), NewCharacterCustomizationExtra1.begin(),
                                         NewCharacterCustomizationExtra1.end());
  NewCharacterCustomizationExtra1.clear();
  if (!allBallsByTag) allBallsByTag.emplace();
  // The ball map outlives rebuilds, so the known list is not extended.
  IndexAssets(NewBallCustomizationModels, *allBallsByTag);
  NewBallCustomizationModels.clear();
  const std::vector<int32_t> attached = AttachModels();
  // Sends just the ids that gained a model, so handlers need not go through the whole catalogue.
  for (CharacterCustomizationHandler* handler : std::vector(subscribedHandlers)) handler->ConfigureNewItems(attached);
}

void CharacterCustomizationManager::OnManagedContentBundleLoaded(const std::string&,
                                                                 const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  // Both arguments are ignored: the models are expected in the queues by now, and whatever waits
  // there is taken over, from whichever bundle it came.
  InitLoadedItems();
}

void CharacterCustomizationManager::SetCharacterCustomizationModelIsInCache(const std::string& packageName) {
  // Marks the items of the package as cached without giving them a model, so
  // IsExternalCustomizationItemReady does not change. An unknown package does nothing.
  if (ItemList* items = allCustomizationItemsByPackage.Find(packageName))
    for (CustomizationItemData* item : *items) item->modelInCache = true;
}

void CharacterCustomizationManager::OnBundleUnloaded(const std::string& bundleName) { ClearUnloadedItems(bundleName); }

// Reverses InitLoadedItems for one bundle. The handlers are told first, while the items still have
// their models and can be matched to what is in use.
void CharacterCustomizationManager::ClearUnloadedItems(const std::string& unloadedBundleName) {
  for (CharacterCustomizationHandler* handler : std::vector(subscribedHandlers)) handler->UnloadItems(unloadedBundleName);
  for (const auto& [id, item] : allCustomizationItems) {
    if (!item->model || item->package != unloadedBundleName) continue;
    // Has to come before the reset below, because the list entry is found through the item's own
    // pointer. If it stayed in the list, the next Initialize would index the model again.
    std::erase(AllCharacterCustomizationModels, item->model);
    if (item->extra1) std::erase(AllCharacterCustomizationExtra1, item->extra1);
    const std::string tag = Lower(item->tag);
    // Erase tells whether the tag was in the index, and the item gives up its model in that case.
    // The record itself stays in the catalogue and can get a model again through AttachModels.
    if (allModelsByTag.Erase(tag)) item->model.reset();
    if (allExtra1ByTag.Erase(tag)) item->extra1.reset();
  }
  if (!allBallsByTag) return;
  if (const BallsManager* balls = BallsManager::Get()) {
    // Balls are not catalogue items, so their packages are looked up in the ball data. Without a
    // BallsManager the ball map stays as it is.
    for (int32_t ballId : balls->GetBallIds()) {
      const BallJsonData* ball = balls->GetBallJsonData(ballId);
      if (ball != nullptr && ball->package && *ball->package == unloadedBundleName) allBallsByTag->Erase(Lower(ball->Tag));
    }
  }
}

void CharacterCustomizationManager::Subscribe(CharacterCustomizationHandler* subscriber) {
  // Null and repeated subscriptions are ignored, so a handler is called once per event.
  if (subscriber == nullptr ||
      std::find(subscribedHandlers.begin(), subscribedHandlers.end(), subscriber) != subscribedHandlers.end())
    return;
  subscribedHandlers.push_back(subscriber);
  // Brings a late subscriber up to date with the meshes added before it came.
  if (allAttachableMeshes) {
    std::vector<AttachableMeshesListSO::Entry> all;
    for (const auto& [name, mesh] : *allAttachableMeshes) all.push_back({name, mesh});
    subscriber->AddMeshesToAttach(all);
  }
  // Once the item, type and group tables are there, the handler is initialized at once. Otherwise
  // it waits for Initialize, which calls it with the rest. Bot looks are not required for this.
  if (itemsData && typesData && groupsData) subscriber->Initialize();
}

void CharacterCustomizationManager::Unsubscribe(CharacterCustomizationHandler* subscriber) {
  // Removing a handler that is not subscribed has no effect.
  std::erase(subscribedHandlers, subscriber);
}

// ---- lookups ----

std::vector<int32_t> CharacterCustomizationManager::GetCustomizationItemIds() const {
  std::vector<int32_t> ids;
  ids.reserve(allCustomizationItems.size());
  for (const auto& [id, item] : allCustomizationItems) ids.push_back(id);
  return ids;
}

// Gives null for an unknown id. The catalogue keeps ownership of the record.
CustomizationItemData* CharacterCustomizationManager::GetCustomizationItem(int32_t id) const {
  const auto* found = allCustomizationItems.Find(id);
  return found != nullptr ? found->get() : nullptr;
}

// The tag must match in case, unlike the model lookups, which lower-case both sides.
CustomizationItemData* CharacterCustomizationManager::GetCustomizationItem(const std::string& tag) const {
  const auto* found = allCustomizationItemsByTag.Find(tag);
  return found != nullptr ? *found : nullptr;
}

bool CharacterCustomizationManager::IsExternalCustomizationItemReady(int32_t id) const {
  const CustomizationItemData* item = GetCustomizationItem(id);
  // Ready means that the model is attached in memory; modelInCache alone is not enough.
  return item != nullptr && item->model != nullptr;
}

// A kit without items gives null, not an empty list. The list belongs to the index and is replaced
// when Initialize runs again.
const CharacterCustomizationManager::ItemList* CharacterCustomizationManager::GetCustomizationItemsOfOfficialKit(
    int32_t officialKitHash) const {
  return allCustomizationItemsByOfficialKit.Find(officialKitHash);
}

const CharacterCustomizationManager::ItemList* CharacterCustomizationManager::GetCustomizationItemsByPackage(
    const std::string& packageName) const {
  return allCustomizationItemsByPackage.Find(packageName);
}

std::vector<std::string> CharacterCustomizationManager::GetCustomizationItemsAssetBundlePacks() const {
  std::vector<std::string> packages;
  // The index has one entry per package, so no name is repeated, and names come in the order in
  // which the items first used them.
  for (const auto& [name, items] : allCustomizationItemsByPackage) packages.push_back(name);
  return packages;
}

// Collects the packages the given items need, in order of first use. Unknown ids and items without
// a package are passed over, and three items from one package give its name once. A null list
// gives an empty result.
std::vector<std::string> CharacterCustomizationManager::GetCustomizationItemsAssetBundlePacks(
    const std::vector<int32_t>* ids) const {
  std::vector<std::string> packages;
  if (ids == nullptr) return packages;
  for (int32_t id : *ids) {
    const CustomizationItemData* item = GetCustomizationItem(id);
    if (item == nullptr || item->package.empty()) continue;
    if (std::find(packages.begin(), packages.end(), item->package) == packages.end()) packages.push_back(item->package);
  }
  return packages;
}

std::vector<int32_t> CharacterCustomizationManager::GetCustomizationItemTypeIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, type] : allCustomizationItemTypes) ids.push_back(id);
  return ids;
}

CustomizationItemType* CharacterCustomizationManager::GetCustomizationItemType(int32_t id) const {
  const auto* found = allCustomizationItemTypes.Find(id);
  return found != nullptr ? found->get() : nullptr;
}

CustomizationItemType* CharacterCustomizationManager::GetCustomizationItemType(const std::string& tag) const {
  const auto* found = allCustomizationItemTypesByTag.Find(tag);
  return found != nullptr ? *found : nullptr;
}

std::vector<int32_t> CharacterCustomizationManager::GetCustomizationItemGroupIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, group] : allCustomizationItemGroups) ids.push_back(id);
  return ids;
}

CustomizationItemGroup* CharacterCustomizationManager::GetCustomizationItemGroup(int32_t id) const {
  const auto* found = allCustomizationItemGroups.Find(id);
  return found != nullptr ? found->get() : nullptr;
}

const OrderedMap<std::string, std::shared_ptr<BallCustomizationModelSO>>& CharacterCustomizationManager::GetAllBallsByTag()
    const {
  // A static empty map lets the function return a reference even before the ball map has been
  // created.
  static const OrderedMap<std::string, std::shared_ptr<BallCustomizationModelSO>> kNone;
  return allBallsByTag ? *allBallsByTag : kNone;
}

std::shared_ptr<BallCustomizationModelSO> CharacterCustomizationManager::getBallCustomizationModel(const std::string& tag) const {
  if (!allBallsByTag) return nullptr;
  const auto* found = allBallsByTag->Find(Lower(tag));
  return found != nullptr ? *found : nullptr;
}

// The return value tells whether the ball's own model was found. On false, result may still hold
// the model of a replacement ball, or null, so callers that need something to show must check
// result and not the return value.
bool CharacterCustomizationManager::TryGetBallCustomizationModelFallBack(
    const BallJsonData& BallData, std::shared_ptr<BallCustomizationModelSO>& result) const {
  result = getBallCustomizationModel(BallData.Tag);
  if (result) return true;
  int32_t fallbackId = BallsManager::kFallbackCommonBallID;
  // The replacement follows the ball's category, so a legendary ball without a model is first
  // replaced by the legendary fallback and not by the common one.
  switch (BallData.category) {
    case BallJsonData::BallCategory::common: fallbackId = BallsManager::kFallbackCommonBallID; break;
    case BallJsonData::BallCategory::premium: fallbackId = BallsManager::kFallbackPremiumBallID; break;
    case BallJsonData::BallCategory::vip: fallbackId = BallsManager::kFallbackVipBallID; break;
    case BallJsonData::BallCategory::legendary: fallbackId = BallsManager::kFallbackLegendBallID; break;
    default: fallbackId = 5000; break;
  }
  const BallsManager* balls = BallsManager::Get();
  const BallJsonData* fallback = balls != nullptr ? balls->GetBallJsonData(fallbackId) : nullptr;
  std::string tag = fallback != nullptr ? Lower(fallback->Tag) : std::string();
  // If the category's fallback has no model either, the common ball is the last attempt. Both
  // steps are logged with the original tag.
  if (!getBallCustomizationModel(tag)) {
    engine::Debug::LogError("key is not present for fallback ball tag => " + tag + " original ball tag => " +
                            Lower(BallData.Tag));
    const BallJsonData* common = balls != nullptr ? balls->GetBallJsonData(BallsManager::kFallbackCommonBallID) : nullptr;
    tag = common != nullptr ? Lower(common->Tag) : std::string();
    engine::Debug::LogError("Return ball basic");
  }
  // None when not even the common fallback ball has a model.
  result = getBallCustomizationModel(tag);
  return false;
}

std::shared_ptr<BallCustomizationModelSO> CharacterCustomizationManager::getBallCustomizationModelFallBack(
    const BallJsonData& BallData) const {
  std::shared_ptr<BallCustomizationModelSO> model;
  // Drops the return value, so the caller can't tell the ball's own model from a replacement. The
  // result may be null.
  TryGetBallCustomizationModelFallBack(BallData, model);
  return model;
}

// ---- filters ----

bool CharacterCustomizationManager::IsOwned(const CustomizationItemData& item) const {
  // Without player data nothing counts as owned, so a query limited to owned items comes back
  // empty.
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->OwnProduct(item.id);
}

CharacterCustomizationManager::ItemList CharacterCustomizationManager::AllItems() const {
  ItemList all;
  all.reserve(allCustomizationItems.size());
  for (const auto& [id, item] : allCustomizationItems) all.push_back(item.get());
  return all;
}

// The one filter behind the public queries. An item must pass each test that is switched on; no
// rarity given means that rarity is not checked. The order of the source is kept.
CharacterCustomizationManager::ItemList CharacterCustomizationManager::Filter(
    const ItemList& source, CharacterFilterFlag character, std::optional<CustomizationItemRarity> rarity,
    bool ownedByPlayer, bool includeNotLoaded) const {
  ItemList kept;
  for (CustomizationItemData* item : source) {
    if (!SharesCharacter(item->availableForCharacters, character)) continue;
    if (rarity && item->rarity != *rarity) continue;
    if (ownedByPlayer && !IsOwned(*item)) continue;
    if (!includeNotLoaded && !item->model) continue;
    kept.push_back(item);
  }
  return kept;
}

const CharacterCustomizationManager::ItemList& CharacterCustomizationManager::GetFilteredItems(UIGroups uiGroup) const {
  const auto* group = allCustomizationItemGroupsByTag.Find(static_cast<int32_t>(uiGroup));
  // Returns the group's own list without copying it, or a shared empty list if the UI group has no
  // record. The reference should not be held across a rebuild.
  return group != nullptr ? (*group)->itemsInThisGroup : emptyList_;
}

CharacterCustomizationManager::ItemList CharacterCustomizationManager::GetFilteredItems(CharacterFilterFlag character,
                                                                                        bool sortByUIOrder,
                                                                                        bool includeNotLoaded) const {
  ItemList list = Filter(AllItems(), character, std::nullopt, false, includeNotLoaded);
  if (sortByUIOrder) SortDataForUI(list);
  return list;
}

CharacterCustomizationManager::ItemList CharacterCustomizationManager::GetFilteredItems(
    CharacterFilterFlag character, UIGroups uiGroup, bool ownedByPlayer, bool sortByUIOrder, bool includeNotLoaded,
    const std::optional<std::string>& searchString) const {
  // Starts from the UI group's list and not from the whole catalogue. The search comes last and
  // merely removes entries, so the sorted order holds.
  ItemList list = Filter(GetFilteredItems(uiGroup), character, std::nullopt, ownedByPlayer, includeNotLoaded);
  if (sortByUIOrder) SortDataForUI(list);
  if (searchString) FilterItemListBySearchString(list, *searchString, false);
  return list;
}

CharacterCustomizationManager::ItemList CharacterCustomizationManager::GetFilteredItems(
    CharacterFilterFlag character, CustomizationItemRarity rarity, bool ownedByPlayer, bool sortByUIOrder,
    bool includeNotLoaded) const {
  ItemList list = Filter(AllItems(), character, rarity, ownedByPlayer, includeNotLoaded);
  if (sortByUIOrder) SortDataForUI(list);
  return list;
}

CharacterCustomizationManager::ItemList CharacterCustomizationManager::GetFilteredItems(
    CharacterFilterFlag character, const std::string& typeTag, CustomizationItemRarity rarity, bool ownedByPlayer,
    bool sortByUIOrder, bool includeNotLoaded) const {
  const CustomizationItemType* type = GetCustomizationItemType(typeTag);
  // A type tag the catalogue lacks gives an empty list, the same as a type with no matching items.
  if (type == nullptr) return {};
  ItemList list = Filter(type->itemsWithThisType, character, rarity, ownedByPlayer, includeNotLoaded);
  if (sortByUIOrder) SortDataForUI(list);
  return list;
}

// Also removes entries: a negative UI order hides an item from sorted lists, while 0 keeps it.
// Queries that don't sort still return the hidden items.
void CharacterCustomizationManager::SortDataForUI(ItemList& dataList) {
  std::erase_if(dataList, [](const CustomizationItemData* item) { return item->sortingOrderInUi < 0; });
  std::sort(dataList.begin(), dataList.end(), [](const CustomizationItemData* a, const CustomizationItemData* b) {
    // Pinned items come first, then higher rarity, then higher UI order. The id decides what is
    // left: of two otherwise equal items, 21 stands before 20. As ids differ, the result does not
    // depend on the order of the input.
    if (a->alwaysOnTop != b->alwaysOnTop) return a->alwaysOnTop;
    if (a->rarity != b->rarity) return static_cast<int32_t>(a->rarity) > static_cast<int32_t>(b->rarity);
    if (a->sortingOrderInUi != b->sortingOrderInUi) return a->sortingOrderInUi > b->sortingOrderInUi;
    return a->id > b->id;
  });
}

void CharacterCustomizationManager::FilterItemListBySearchString(ItemList& list, const std::string& searchString,
                                                                 bool caseSensitive) {
  std::string text = catalogue_text::Trim(searchString);
  if (!caseSensitive) text = Lower(text);
  // A number is matched against the start of the ids and not against the tags: 12 finds 12, 120
  // and 1234 but not 312. The return keeps the tag search from running on what is left.
  if (auto number = catalogue_text::Int(text)) {
    const std::string prefix = std::to_string(*number);
    std::erase_if(list, [&](const CustomizationItemData* item) { return !std::to_string(item->id).starts_with(prefix); });
    return;
  }
  // A search made of blanks alone is trimmed to nothing and leaves the list as it was.
  if (text.empty()) return;
  std::erase_if(list, [&](const CustomizationItemData* item) {
    // The search text was lower-cased above unless case matters, so the tag has to be treated the
    // same way before the two are compared.
    const std::string tag = caseSensitive ? item->tag : Lower(item->tag);
    return tag.find(text) == std::string::npos;
  });
}

// ---- bundle requests ----

void CharacterCustomizationManager::RequestLoadPackage(int32_t customizationItemId) const {
  const CustomizationItemData* item = GetCustomizationItem(customizationItemId);
  // Items that are unknown or belong to no package have nothing to fetch, so the request ends
  // quietly.
  if (item == nullptr || item->package.empty()) return;
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get())
    downloads->SetBundleAsDownloadableAndLoadable(item->package);
}

void CharacterCustomizationManager::RequestLoadPackages(const std::vector<int32_t>& customizationItemIds) const {
  // Turns the ids into package names without repeats, so items that share a bundle ask for it
  // once.
  RequestLoadPackages(GetCustomizationItemsAssetBundlePacks(&customizationItemIds));
}

void CharacterCustomizationManager::RequestLoadPackages(const std::vector<std::string>& packageNames) const {
  // Nothing is sent for an empty list, which is also what ids without a package lead to.
  if (packageNames.empty()) return;
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get())
    downloads->SetBundlesAsDownloadableAndLoadable(packageNames);
}
