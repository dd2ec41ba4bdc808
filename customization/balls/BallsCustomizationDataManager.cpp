/*
 * Reads the ball cosmetics sheet into a catalogue and keeps, by id, what the player and the
 * opponent wear from it. Awake loads the built-in models and then waits for the configuration;
 * parsing joins each sheet row to its model by tag. Equipping stores the id first, then either
 * puts the trail on the scene's balls or requests the bundle that holds the missing model. Bundle
 * arrivals and newly loaded scenes come back through the same showing helpers, so a choice made
 * before its art or its balls exist is shown later. The equipped maps hold ids rather than
 * pointers, which lets them outlive a rebuild of the catalogue.
 */
#include "customization/balls/BallsCustomizationDataManager.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "core/RetroactiveEventDispatcher.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallAssetReferences.h"
#include "customization/balls/BallCustomizationModelSO.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/SceneManager.h"
#include "match/ball/BallGraphics.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "persistence/PlayerData.h"
#include "config/records/CustomizationBotConfiguration.h"

ENGINE_REGISTER_TYPE(BallsCustomizationDataManager, engine::Behaviour);
ENGINE_REGISTER_ENUM(BallsCustomizationDataManager::BallCustomizationItemType, Trail, GoalEffect);

using Type = BallsCustomizationDataManager::BallCustomizationItemType;

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a plain char above 127 may be negative.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int32_t DefaultOf(Type type) {
  return type == Type::Trail ? BallsCustomizationDataManager::DEFAULT_TRAIL_ID
                             : BallsCustomizationDataManager::DEFAULT_GOAL_EFFECT_ID;
}

// A row can lack a package in three ways: no value, an empty text, or the archive's own "none"
// text. Test with this before dereferencing package or passing it to the bundle manager.
bool NamesPackage(const std::optional<std::string>& package) {
  return package && !package->empty() && *package != ConfigurationArchive::NONE_TEXT;
}

}  // namespace

// The models are loaded before the subscription because parsing, which the ready event starts,
// looks for them in knownModels. A path that fails to load is logged and skipped, and the others
// still load.
void BallsCustomizationDataManager::Awake() {
  Manager<BallsCustomizationDataManager>::Awake();
  knownModels.clear();
  for (const std::string& path : AllBallCustomizationItemModels) {
    if (auto model = engine::Resources::Load<BallCustomizationItemModelSO>(path)) {
      knownModels.push_back(std::move(model));
    } else {
      engine::Debug::LogError("[BallsCustomizationDataManager] no ball cosmetic asset at '" + path + "'");
    }
  }
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback::Of(this, &BallsCustomizationDataManager::OnConfigFileReady), true);
  // The handler captures a Ref and tests it before use. It does nothing while references are still
  // held, so the equipped look is put on again only after a fresh set of balls has been found.
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
      [self = engine::Ref<BallsCustomizationDataManager>(this)](engine::Scene, engine::LoadSceneMode) {
        if (!self || self->ballAssetReferences) return;
        self->FillReferenceIfNull();
        if (self->ballAssetReferences) self->ShowEquippedOnNewBalls();
      });
}

// Undoes the registrations made in Awake and RegisterListener. The callback is built again from
// the same object and method as in Awake, so a change to one pair must be made to the other.
void BallsCustomizationDataManager::OnDestroy() {
  engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
  if (listenerRegistered)
    if (CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get()) bundles->RemoveListener(this);
  RetroactiveEventDispatcher::Get().Unsubscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback::Of(this, &BallsCustomizationDataManager::OnConfigFileReady));
  Manager<BallsCustomizationDataManager>::OnDestroy();
}

void BallsCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("AllBallCustomizationItemModels", AllBallCustomizationItemModels);
}

// ---------------------------------------------------------------- catalogue

void BallsCustomizationDataManager::OnConfigFileReady() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Leaving here, before the parse clears anything, keeps an already loaded catalogue when the
  // sheet is absent.
  if (config == nullptr || config->GetSheetData(SHEET_CONFIGURATION) == nullptr) {
    engine::Debug::LogError("No data for ball customization item found");
    return;
  }
  ParseBallCustomizationItemsList(*config);
}

// Rebuilds the catalogue from nothing. Pointers obtained from Find before this call are dangling
// afterwards, so keep ids across it, as the equipped maps do.
void BallsCustomizationDataManager::ParseBallCustomizationItemsList(const ConfigurationManager& config) {
  ballCustomizationItemsById.clear();
  const ConfigList* rows = config.GetSheetData(SHEET_CONFIGURATION);
  if (rows == nullptr) return;
  const int32_t version = config.ClientVersionId();
  std::vector<std::string> packages;
  config_sheets::ForEachRow(SHEET_CONFIGURATION, *rows, [&](const ConfigRow& row) {
    // Returning from the lambda skips this row alone; the loop goes on with the next one.
    if (!config.PassesClientVersion(row, version)) return;
    BallCustomizationData data;
    data.id = config_sheets::RequiredInt(config, row, "id");
    data.tag = config.ExtractStringFromDictionary("tag", row, "");
    data.type = config_sheets::RequiredEnum<Type>(config, row, "type");
    data.defaultItemId = config.ExtractIntFromDictionary("defaultItemCfg", row, 0);
    data.foundInBags = config.ExtractStringFromDictionary("foundInBags", row, "") == "YES";
    data.rarity = config_sheets::RequiredEnum<CustomizationItemRarity>(config, row, "rarity");
    data.isDefault = config.ExtractStringFromDictionary("default", row, "") == "YES";
    // The weight used by ChooseCustomizationItemForBot: a row without the column counts as 1, and
    // a row with 0 is never drawn.
    data.botEquipChanceMultiplier = config.ExtractFloatFromDictionary("botEquipChanceMultiplier", row, 1.0f);
    data.package = config.ExtractNullableString("bundlePackage", row);
    data.associationTags = config.ExtractNullableString("associationTags", row);
    data.minTier = config.ExtractIntFromDictionary("minTier", row, 1);
    data.nameId = config.ExtractStringFromDictionary("nameId", row, "trail_standard");
    for (const auto& model : knownModels) {
      // Only the model's name is lowered; the tag is compared as written. A model named
      // "Trail_Fire" therefore matches the tag "trail_fire" but not the tag "Trail_Fire", so tags
      // in the sheet must be lower case.
      if (Lower(model->name) == data.tag) {
        data.ballCustomizationItemModelSO = model;
        break;
      }
    }
    if (Find(data.id) != nullptr) return;  // the first row of an id wins
    // Duplicate ids have already left by this point, so a dropped row does not get its package
    // declared. Several rows may share a package, which is listed once.
    if (NamesPackage(data.package) && std::find(packages.begin(), packages.end(), *data.package) == packages.end())
      packages.push_back(*data.package);
    ballCustomizationItemsById.push_back(std::move(data));
  });
  if (packages.empty()) return;
  if (CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get()) bundles->DeclareBundles(packages, true);
}

// Linear search returning a pointer into the catalogue vector, valid until the next parse. Null
// means the id is no cosmetic, which callers treat as an ordinary answer.
const BallsCustomizationDataManager::BallCustomizationData* BallsCustomizationDataManager::Find(int32_t id) const {
  for (const BallCustomizationData& data : ballCustomizationItemsById)
    if (data.id == id) return &data;
  return nullptr;
}

// An unknown id gives a blank record instead of a failure: the id stays -1, and the struct's usual
// defaults for name, bot weight and tier are emptied or zeroed so that it does not pass for a
// standard trail.
BallsCustomizationDataManager::BallCustomizationData BallsCustomizationDataManager::GetBallCustomizationItemById(
    int32_t id) const {
  const BallCustomizationData* found = Find(id);
  if (found != nullptr) return *found;
  BallCustomizationData unknown;
  unknown.tag.clear();
  unknown.nameId.clear();
  unknown.botEquipChanceMultiplier = 0;
  unknown.minTier = 0;
  return unknown;
}

// An unknown id also answers Trail. Ask IsIdInItemList first where the difference matters.
Type BallsCustomizationDataManager::GetCustomizationItemTypeById(int32_t id) const {
  const BallCustomizationData* found = Find(id);
  return found != nullptr ? found->type : Type::Trail;
}

std::vector<int32_t> BallsCustomizationDataManager::GetAllIdsOfType(Type ofType) const {
  std::vector<int32_t> ids;
  for (const BallCustomizationData& data : ballCustomizationItemsById)
    if (data.type == ofType) ids.push_back(data.id);
  return ids;
}

std::vector<BallsCustomizationDataManager::BallCustomizationData> BallsCustomizationDataManager::GetAllBallCustomizations()
    const {
  return ballCustomizationItemsById;
}

std::vector<int32_t> BallsCustomizationDataManager::GetAllBallCustomizationsIds() const {
  std::vector<int32_t> ids;
  for (const BallCustomizationData& data : ballCustomizationItemsById) ids.push_back(data.id);
  return ids;
}

// Attaches an arriving model to the first record with its tag, tells the listeners, then refreshes
// the trail of whichever side wears that record. This completes an equip call that had to stop at
// requesting a bundle.
void BallsCustomizationDataManager::AddBallCustomizationItemModel(std::shared_ptr<BallCustomizationItemModelSO> model) {
  if (!model) return;
  BallCustomizationData* matched = nullptr;
  const std::string name = Lower(model->name);
  for (BallCustomizationData& data : ballCustomizationItemsById) {
    if (data.tag == name) {
      data.ballCustomizationItemModelSO = model;
      matched = &data;
      break;
    }
  }
  // Listeners are called even when no record matches. They then get a record with id 0 and no
  // package, unlike the -1 of an unknown lookup.
  BallCustomizationData empty;
  empty.id = 0;
  const BallCustomizationData& told = matched != nullptr ? *matched : empty;
  // Last registered first; a listener may deregister itself.
  const std::vector<IBallCustomizationItemSOListener*> listeners = allListener;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->OnBallCustomizationItemSOLoaded(told.package, told);
  // The blank record must not reach the comparisons below, since its id belongs to no catalogue
  // match.
  if (matched == nullptr) return;
  const int32_t* playerTrail = Lookup(equippedCustomizationItemByType, Type::Trail);
  if (playerTrail != nullptr && *playerTrail == told.id) SetupTrails(false);
  const int32_t* opponentTrail = Lookup(equippedOpponentCustomizationItemByType, Type::Trail);
  if (opponentTrail != nullptr && *opponentTrail == told.id) SetupTrails(true);
}

// Null and repeated registrations are ignored, so a listener is called once per arrival and a
// single deregistration is enough.
void BallsCustomizationDataManager::RegisterListener(IBallCustomizationItemSOListener* newListener) {
  if (newListener != nullptr && std::find(allListener.begin(), allListener.end(), newListener) == allListener.end())
    allListener.push_back(newListener);
}

void BallsCustomizationDataManager::DeregisterListener(IBallCustomizationItemSOListener* newListener) {
  allListener.erase(std::remove(allListener.begin(), allListener.end(), newListener), allListener.end());
}

// The flag is set only once AddListener has been called. A call made before the bundle manager
// exists changes nothing and can be repeated later; OnDestroy uses the flag to know whether there
// is anything to remove.
void BallsCustomizationDataManager::RegisterListener() {
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  if (listenerRegistered || bundles == nullptr) return;
  bundles->AddListener(this);
  listenerRegistered = true;
}

void BallsCustomizationDataManager::OnManagedContentBundleLoaded(
    const std::string&, const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  // Any bundle may hold the model; the pending ids stay until the next ball is shown.
  if (pendingPlayerBall) ShowBallModel(*pendingPlayerBall, false);
  if (pendingOpponentBall) ShowBallModel(*pendingOpponentBall, true);
}

// A package counts as unused when neither side wears a cosmetic from it and the other
// customization manager does not report it in use. If that manager is absent, this class decides
// alone.
void BallsCustomizationDataManager::UnloadUnusedBundle() {
  const rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  std::vector<std::string> unused;
  for (BallCustomizationData& data : ballCustomizationItemsById) {
    if (!NamesPackage(data.package)) continue;
    const std::string& package = *data.package;
    if (IsPackageUsed(package) || (applier != nullptr && applier->IsPackageInUse(package))) continue;
    if (std::find(unused.begin(), unused.end(), package) == unused.end()) unused.push_back(package);
    // Every record of the package lets go of its model, while the name is listed once: three
    // trails sharing one bundle drop three references and add one entry. An asset still held
    // elsewhere stays alive through its shared pointer.
    data.ballCustomizationItemModelSO.reset();
  }
  if (unused.empty()) return;
  if (CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get()) bundles->SetLoadBundlesByDefault(unused, false);
}

void BallsCustomizationDataManager::RequestBundle(const std::string& package) {
  if (CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get())
    bundles->SetBundleAsDownloadableAndLoadable(package);
}

// ---------------------------------------------------------------- equipment

const int32_t* BallsCustomizationDataManager::Lookup(const TypeMap& map, Type type) {
  for (const auto& [t, id] : map)
    if (t == type) return &id;
  return nullptr;
}

// Keeps one entry per type and leaves existing entries in place, so the order is that of first
// equipping. Adding a new type may reallocate the vector, which invalidates pointers from an
// earlier Lookup on the same map.
void BallsCustomizationDataManager::Set(TypeMap& map, Type type, int32_t id) {
  for (auto& [t, held] : map) {
    if (t == type) {
      held = id;
      return;
    }
  }
  map.emplace_back(type, id);
}

// True means that the id is in the catalogue, not that its model is ready to show.
bool BallsCustomizationDataManager::EquipCustomizationItem(int32_t id) {
  const BallCustomizationData* data = Find(id);
  if (data == nullptr) return false;
  // The old id must be saved before the next Set, because current points into the map entry that
  // Set overwrites.
  if (const int32_t* current = Lookup(equippedCustomizationItemByType, data->type))
    Set(prevEquippedCustomizationItemByType, data->type, *current);
  // Stored before SetupTrails runs, which reads the id back. This order also ends the recursion
  // when the getter equips a default: by the time it is entered again, the type exists.
  Set(equippedCustomizationItemByType, data->type, id);
  if (rerora::PlayerCustomizationDataManager::Hooks::itemEquipped)
    rerora::PlayerCustomizationDataManager::Hooks::itemEquipped(false, false, true, false, id,
                                                               static_cast<int32_t>(data->rarity));
  if (!data->ballCustomizationItemModelSO && NamesPackage(data->package)) {
    RequestBundle(*data->package);
    return true;
  }
  if (data->type == Type::Trail) SetupTrails(false);
  return true;
}

void BallsCustomizationDataManager::EquipDefaultItem(Type ofType) { EquipCustomizationItem(DefaultOf(ofType)); }

// Equipping also records the item being replaced, so calling this twice returns to the start:
// wearing B after A, the first call gives A and the second gives B. With no earlier choice the
// type's default is used.
void BallsCustomizationDataManager::EquipPreviousCustomizationItem(Type ofType) {
  const int32_t* previous = Lookup(prevEquippedCustomizationItemByType, ofType);
  EquipCustomizationItem(previous != nullptr ? *previous : DefaultOf(ofType));
}

// Not a plain getter: with nothing equipped it goes through EquipCustomizationItem, including the
// hook and the trail setup. The result is still -1 when the default is not in the catalogue, for
// example before the configuration has been parsed.
int32_t BallsCustomizationDataManager::GetEquippedCustomizationItem(Type ofType) {
  if (!GetEquipedTypeExists(ofType)) EquipDefaultItem(ofType);
  const int32_t* id = Lookup(equippedCustomizationItemByType, ofType);
  return id != nullptr && IsIdInItemList(*id) ? *id : -1;
}

bool BallsCustomizationDataManager::GetEquipedTypeExists(Type ofType) const {
  return Lookup(equippedCustomizationItemByType, ofType) != nullptr;
}

bool BallsCustomizationDataManager::IsEquipped(int32_t itemId) const {
  for (const auto& [type, id] : equippedCustomizationItemByType)
    if (id == itemId) return true;
  return false;
}

std::shared_ptr<BallCustomizationItemModelSO> BallsCustomizationDataManager::AssetOrStandIn(int32_t id) const {
  const BallCustomizationData* data = Find(id);
  if (data == nullptr) return nullptr;
  if (data->ballCustomizationItemModelSO) return data->ballCustomizationItemModelSO;
  const BallCustomizationData* standIn = Find(data->defaultItemId);
  return standIn != nullptr ? standIn->ballCustomizationItemModelSO : nullptr;
}

std::shared_ptr<BallCustomizationItemModelSO> BallsCustomizationDataManager::GetSOOfEquippedCustomizationItem(Type ofType) {
  if (!GetEquipedTypeExists(ofType)) EquipDefaultItem(ofType);
  const int32_t* id = Lookup(equippedCustomizationItemByType, ofType);
  return id != nullptr ? AssetOrStandIn(*id) : nullptr;
}

// Worn ids come first in order of equipping, then the defaults of missing types. With nothing worn
// the text is "30000,30034"; with only goal effect 30040 worn it is "30040,30000".
std::string BallsCustomizationDataManager::GetPlayerEquippedItemsCsv() const {
  std::string text;
  for (const auto& [type, id] : equippedCustomizationItemByType) text += std::to_string(id) + ",";
  if (!GetEquipedTypeExists(Type::Trail)) text += std::to_string(DEFAULT_TRAIL_ID) + ",";
  if (!GetEquipedTypeExists(Type::GoalEffect)) text += std::to_string(DEFAULT_GOAL_EFFECT_ID) + ",";
  // The text cannot be empty here, since a trail id has been written either from the map or as the
  // default. That makes removing the last comma valid.
  text.pop_back();
  return text;
}

// Ids outside the catalogue are passed over. If two ids share a type, the later one stays equipped
// and the earlier one becomes the previous choice.
void BallsCustomizationDataManager::OnServerDataReceived(const std::vector<int32_t>& items) {
  for (int32_t id : items) EquipCustomizationItem(id);
  if (!GetEquipedTypeExists(Type::Trail)) EquipDefaultItem(Type::Trail);
  if (!GetEquipedTypeExists(Type::GoalEffect)) EquipDefaultItem(Type::GoalEffect);
}

void BallsCustomizationDataManager::OnBallTweakReceived() {
  EquipDefaultItem(Type::Trail);
  EquipDefaultItem(Type::GoalEffect);
  // Comes after both defaults, so that the holder finds them in place when it updates the ball
  // slot.
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->UpdateBallSlotItems();
}

// Follows the player's path without recording a previous choice or calling the equip hook.
bool BallsCustomizationDataManager::EquipOpponentCustomizationItem(int32_t id) {
  const BallCustomizationData* data = Find(id);
  if (data == nullptr) return false;
  Set(equippedOpponentCustomizationItemByType, data->type, id);
  if (!data->ballCustomizationItemModelSO && NamesPackage(data->package)) {
    RequestBundle(*data->package);
    return true;
  }
  if (data->type == Type::Trail) SetupTrails(true);
  return true;
}

std::shared_ptr<BallCustomizationItemModelSO> BallsCustomizationDataManager::GetSOOfEquippedOpponentCustomizationItem(
    Type ofType) const {
  const int32_t* id = Lookup(equippedOpponentCustomizationItemByType, ofType);
  return id != nullptr ? AssetOrStandIn(*id) : nullptr;
}

// Nothing is cleared first, so a type absent from the list keeps its earlier entry. Call
// UnequipAllOpponentItem between two opponents.
void BallsCustomizationDataManager::OnServerDataOpponentReceived(const std::vector<int32_t>& items) {
  for (int32_t id : items) EquipOpponentCustomizationItem(id);
  if (Lookup(equippedOpponentCustomizationItemByType, Type::Trail) == nullptr) EquipOpponentCustomizationItem(DEFAULT_TRAIL_ID);
}

bool BallsCustomizationDataManager::AreAllOpponentItemsLoaded() const {
  for (const auto& [type, id] : equippedOpponentCustomizationItemByType) {
    const BallCustomizationData* data = Find(id);
    if (data == nullptr || !data->ballCustomizationItemModelSO) return false;
  }
  return true;
}

std::optional<int32_t> BallsCustomizationDataManager::GetEquippedOpponentCustomizationItemId(Type ofType) const {
  const int32_t* id = Lookup(equippedOpponentCustomizationItemByType, ofType);
  return id != nullptr ? std::optional<int32_t>(*id) : std::nullopt;
}

// The map is cleared before the bundles are checked; otherwise IsPackageUsed would still count the
// opponent's items and keep their packages. The opponent's ball id is not touched.
void BallsCustomizationDataManager::UnequipAllOpponentItem() {
  equippedOpponentCustomizationItemByType.clear();
  if (ballAssetReferences)
    for (const auto& ball : ballAssetReferences->OpponentBalls)
      if (ball) ball->ClearTrail();
  UnloadUnusedBundle();
}

bool BallsCustomizationDataManager::IsPackageUsed(const std::string& package) const {
  for (const TypeMap* map : {&equippedCustomizationItemByType, &equippedOpponentCustomizationItemByType}) {
    for (const auto& [type, id] : *map) {
      const BallCustomizationData* data = Find(id);
      // An optional without a value never equals a string, so records without a package need no
      // separate test.
      if (data != nullptr && data->package == package) return true;
    }
  }
  return false;
}

// A package ends up in one list at most, and foreground wins whatever the row order. If an owned
// trail puts a package in background and a later row of the same package is worn, the package
// moves to foreground.
std::pair<std::vector<std::string>, std::vector<std::string>> BallsCustomizationDataManager::GetBundlesPriorities() const {
  std::vector<std::string> foreground, background;
  const PlayerData* player = PlayerData::Instance();
  auto has = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (const BallCustomizationData& data : ballCustomizationItemsById) {
    if (!NamesPackage(data.package)) continue;  // "none" is no bundle
    const std::string& package = *data.package;
    if (IsEquipped(data.id)) {
      if (!has(foreground, package)) foreground.push_back(package);
      background.erase(std::remove(background.begin(), background.end(), package), background.end());
    } else if (player != nullptr && player->OwnProduct(data.id) && !has(foreground, package) && !has(background, package)) {
      background.push_back(package);
    }
  }
  return {foreground, background};
}

// Draws in two stages: first a rarity by the configured shares, then a trail within it by weight.
// Goal effects and trails with weight 0 take no part.
std::string BallsCustomizationDataManager::ChooseCustomizationItemForBot(int32_t /*botLevel*/,
                                                                         const CustomizationBotConfiguration& botConfig,
                                                                         int32_t /*skillLevel*/) const {
  std::vector<const BallCustomizationData*> common, premium, vip;
  for (const BallCustomizationData& data : ballCustomizationItemsById) {
    if (data.type != BallCustomizationItemType::Trail || data.botEquipChanceMultiplier == 0) continue;
    switch (data.rarity) {
      case CustomizationItemRarity::common: common.push_back(&data); break;
      case CustomizationItemRarity::premium: premium.push_back(&data); break;
      case CustomizationItemRarity::vip: vip.push_back(&data); break;
      default: break;
    }
  }
  float p = botConfig.premiumTrailPercentage / 100.0f;
  float v = botConfig.vipTrailPercentage / 100.0f;
  // Common gets what the other two leave: premium 30 and vip 10 give 0.6. Shares adding up to more
  // than 100 leave it 0, not a negative value.
  float c = std::max(1.0f - p - v, 0.0f);
  if (common.empty()) c = 0;
  if (premium.empty()) p = 0;
  if (vip.empty()) v = 0;
  // Dividing by the total spreads the share of an empty rarity over the others. With premium 30,
  // vip 10 and no vip trails, the total is 0.9, so premium is drawn with a chance of about 0.33
  // instead of 0.3.
  const float total = std::max(c, 0.0f) + std::max(p, 0.0f) + std::max(v, 0.0f);
  if (total <= 0) return std::to_string(DEFAULT_TRAIL_ID);
  const float r = engine::Random::value();
  const std::vector<const BallCustomizationData*>* picked = &common;
  // The unit range is cut into vip, then premium, then common. For shares of 0.1, 0.3 and 0.6, a
  // draw of 0.05 picks vip, 0.25 picks premium and 0.7 picks common.
  if (r < v / total)
    picked = &vip;
  else if (r < v / total + p / total)
    picked = &premium;
  // A draw of exactly 1 can land on an empty common list.
  if (picked->empty()) return std::to_string(DEFAULT_TRAIL_ID);
  float sum = 0;
  for (const BallCustomizationData* data : *picked) sum += data->botEquipChanceMultiplier;
  // Picks the first trail whose running total passes x. With weights 1, 2 and 1 the sum is 4; for
  // x = 2.5 the totals go 1, 3, and the second trail is taken.
  const float x = engine::Random::Range(0.0f, sum);
  float running = 0;
  for (const BallCustomizationData* data : *picked) {
    running += data->botEquipChanceMultiplier;
    if (running > x) return std::to_string(data->id);
  }
  // Reached when x equals the full sum, which no running total exceeds.
  return std::to_string(picked->front()->id);
}

// ---------------------------------------------------------------- balls

void BallsCustomizationDataManager::FillReferenceIfNull() {
  if (!ballAssetReferences) ballAssetReferences = engine::Object::FindObjectOfType<BallAssetReferences>();
}

// Balls of a scene loaded after the choices were made show them too.
void BallsCustomizationDataManager::ShowEquippedOnNewBalls() {
  // The test is needed because SetupTrails(false) would otherwise equip the default trail, and
  // call the equip hook, merely because a scene was loaded.
  if (GetEquipedTypeExists(Type::Trail)) SetupTrails(false);
  if (Lookup(equippedOpponentCustomizationItemByType, Type::Trail) != nullptr) SetupTrails(true);
  // A ball id of -1 means that none has been chosen for that side.
  if (equippedPlayerBall >= 0) ShowBallModel(equippedPlayerBall, false);
  if (equippedOpponentBall >= 0) ShowBallModel(equippedOpponentBall, true);
}

// Without scene references or a usable asset this returns quietly and the balls keep their present
// trail. ShowEquippedOnNewBalls and AddBallCustomizationItemModel call it again once those turn
// up.
void BallsCustomizationDataManager::SetupTrails(bool opponent) {
  if (!ballAssetReferences) return;
  const auto asset = opponent ? GetSOOfEquippedOpponentCustomizationItem(Type::Trail) : GetSOOfEquippedCustomizationItem(Type::Trail);
  if (!asset) return;
  for (const auto& ball : opponent ? ballAssetReferences->OpponentBalls : ballAssetReferences->PlayerBalls)
    if (ball) ball->SetupTrail(*asset);
}

void BallsCustomizationDataManager::UpdateBallGfx(
    const std::shared_ptr<BallCustomizationModelSO>& ballcustomizationmodel,
    const std::vector<engine::Ref<Rerora::Ball::BallGraphics>>& allBallsToUpdate) {
  if (!ballcustomizationmodel) return;
  // The values are given by position, so their order has to follow the members of BallLookItem.
  Rerora::Ball::BallGraphics::BallLookItem look{ballcustomizationmodel->material, ballcustomizationmodel->mainTexture,
                                                ballcustomizationmodel->normal, ballcustomizationmodel->UiCustomRotation};
  for (const auto& ball : allBallsToUpdate)
    if (ball) ball->updateBallGraphics(look);
}

// Puts the ball's model, or its category's fallback, on one side's balls.
void BallsCustomizationDataManager::ShowBallModel(int32_t ballId, bool opponent) {
  // Only displays: it neither requests a bundle nor changes the pending ids, which is why the
  // bundle callback can call it at every arrival.
  const BallsManager* balls = BallsManager::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const BallJsonData* data = balls != nullptr ? balls->GetBallJsonData(ballId) : nullptr;
  if (data == nullptr || catalogue == nullptr) return;
  auto model = catalogue->getBallCustomizationModelFallBack(*data);
  if (model && ballAssetReferences) UpdateBallGfx(model, opponent ? ballAssetReferences->OpponentBalls : ballAssetReferences->PlayerBalls);
}

// The pointer is borrowed from the scene references and is null while none are held.
engine::GameObject* BallsCustomizationDataManager::GetPlayerBall() const {
  return ballAssetReferences ? ballAssetReferences->UiStrikerBallObject.get() : nullptr;
}

engine::GameObject* BallsCustomizationDataManager::GetOpponentBall() const {
  return ballAssetReferences ? ballAssetReferences->UiStrikerBallRightObject.get() : nullptr;
}

bool BallsCustomizationDataManager::EquipOpponentBall(int32_t ballId) {
  // Dropped before anything can fail, so that a late bundle for the former ball cannot put its
  // model over the new choice.
  pendingOpponentBall.reset();
  const BallsManager* balls = BallsManager::Get();
  const BallJsonData* data = balls != nullptr ? balls->GetUsableBallJsonData(ballId) : nullptr;
  if (data == nullptr) return false;
  FillReferenceIfNull();
  // Keeps the id of the record that was returned, whereas EquipPlayerBall keeps the id it was
  // asked for.
  equippedOpponentBall = data->id;
  return ShowModelOrWait(*data, true);
}

bool BallsCustomizationDataManager::EquipPlayerBall(int32_t ballId) {
  pendingPlayerBall.reset();
  BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(ballId) : nullptr;
  // The ball and its data record are both needed: the hook reads the category and the display
  // reads the package.
  if (ball == nullptr || !ball->BallData) return false;
  // The same hook as for cosmetics, with the first flag set instead of the third and the ball's
  // category in the place of the rarity.
  if (rerora::PlayerCustomizationDataManager::Hooks::itemEquipped)
    rerora::PlayerCustomizationDataManager::Hooks::itemEquipped(true, false, false, false, ballId,
                                                               static_cast<int32_t>(ball->BallData->category));
  FillReferenceIfNull();
  equippedPlayerBall = ballId;
  // The report's level may stand in for the stored one: shoot with what is current.
  const BallObj* current = balls->CurrentBall();
  // The current ball is used only if its ID matches the ball being equipped; with none, or another
  // one, the looked-up ball supplies the numbers. This happens before the display step, so a
  // missing model does not hold the skill back.
  Rerora::SkillsManager::Instance().UpdatePlayerSkill(current != nullptr && current->ID == ball->ID ? *current : *ball);
  return ShowModelOrWait(*ball->BallData, false);
}

// Shows whatever model the catalogue offers, even a fallback, and returns true only for the ball's
// own. Without scene references nothing is drawn, but the stored ball id lets
// ShowEquippedOnNewBalls do it later.
bool BallsCustomizationDataManager::ShowModelOrWait(const BallJsonData& data, bool opponent) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  std::shared_ptr<BallCustomizationModelSO> model;
  const bool own = catalogue != nullptr && catalogue->TryGetBallCustomizationModelFallBack(data, model);
  if (model && ballAssetReferences) UpdateBallGfx(model, opponent ? ballAssetReferences->OpponentBalls : ballAssetReferences->PlayerBalls);
  if (own) return true;
  // A ball without a package has nothing to wait for: the result is false and no id is left
  // pending.
  if (NamesPackage(data.package)) {
    (opponent ? pendingOpponentBall : pendingPlayerBall) = data.id;
    // The pending id is set before the request, so a bundle reported during this call would
    // already find it.
    RequestBundle(*data.package);
  }
  return false;
}
