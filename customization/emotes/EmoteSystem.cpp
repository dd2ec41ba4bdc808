/*
 * Keeps the emote catalogue, the equipped set and the choice of emotes for the next match, and
 * connects them to package loading. A configuration parse fills emotesDict and order_, and nearly
 * everything else looks ids up there, so equipped or opponent ids mean something only after a
 * parse. Assets arrive later: GetEmoteAssetBundle starts a load and returns null, then
 * OnRequestedBundleLoaded binds the assets to their emotes and tells the listeners. heldPackages_
 * remembers which packages were asked for, so that a new parse can give them back. Changes to the
 * equipped set go out through the hooks.
 */
#include "customization/emotes/EmoteSystem.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "customization/EmotesDownloadManager.h"
#include "customization/emotes/EmoteAssetReader.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "persistence/UserPlayerPrefsHandler.h"

ENGINE_REGISTER_TYPE(EmoteScriptableBase);
ENGINE_REGISTER_TYPE(EmoteScriptableMatchmaking, EmoteScriptableBase);
ENGINE_REGISTER_TYPE(EmoteScriptableVictory, EmoteScriptableBase);

namespace {

using Type = EmoteSystem::EmoteType;
// SetPlayerNextEmotes draws in this order, matchmaking before victory, so swapping the two changes
// which emotes a seeded generator yields.
constexpr std::array kTypes = {Type::MatchMaking, Type::Victory};

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<Type> TypeNamed(const std::string& text) {
  const std::string name = Lower(text);
  if (name == "matchmaking") return Type::MatchMaking;
  if (name == "victory") return Type::Victory;
  return std::nullopt;
}

std::optional<CustomizationItemRarity> RarityNamed(const std::string& text) {
  const std::string name = Lower(text);
  if (name == "common") return CustomizationItemRarity::common;
  if (name == "premium") return CustomizationItemRarity::premium;
  if (name == "vip") return CustomizationItemRarity::vip;
  return std::nullopt;
}

}  // namespace

EmoteSystem::Hooks& EmoteSystem::hooks() {
  static Hooks h;
  // The comma expression makes the registration run once, on the first call. The reset assigns a
  // fresh Hooks in place: references stay valid, but the bound hooks are gone and must be bound
  // again.
  static const bool registered = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)registered;
  return h;
}

EmoteSystem& EmoteSystem::Instance() {
  static EmoteSystem system;
  // The system is reset by assignment, so references to it survive. subscribed_ falls back to
  // false with the rest, and SubscribeToConfiguration has to be called again.
  static const bool registered = (engine::OnEngineReset([] { system = EmoteSystem(); }), true);
  (void)registered;
  return system;
}

std::string EmoteSystem::Emote::ToString() const {
  // An emote without ConfigData prints the default values rather than dereferencing null.
  const EmoteConfigData empty;
  const EmoteConfigData& c = ConfigData ? *ConfigData : empty;
  return fmt::format("emote id: {0}, tag: {1}, rarity: {2}, found in bags: {3}, bundle name: {4}", c.id, c.tag,
                     static_cast<int32_t>(c.rarity), c.foundInBags ? "True" : "False",
                     bundle ? bundle->id : std::string("null"));
}

// ---------------------------------------------------------------- catalogue

void EmoteSystem::SubscribeToConfiguration() {
  if (subscribed_) return;
  subscribed_ = true;
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &EmoteSystem::ParseEmotes), true);
}

void EmoteSystem::ParseEmotes() {
  // Without a configuration manager the present catalogue stays as it is.
  if (const ConfigurationManager* config = ConfigurationManager::Instance()) ParseEmotesFrom(*config, config->ClientVersionId());
}

void EmoteSystem::ParseEmotesFrom(const ConfigurationArchive& config, int32_t version) {
  // The new emotes start without assets: holds kept from before would stop
  // the bundle manager answering their next requests.
  if (!heldPackages_.empty()) {
    if (EmotesDownloadManager* downloads = EmotesDownloadManager::Get()) downloads->RequestUnloadBundles(heldPackages_, this);
    heldPackages_.clear();
  }
  // Both containers are emptied together: other methods look up each id of order_ with at(), which
  // throws if the id is missing from emotesDict. The equipped set is left alone and may hold ids
  // the new catalogue lacks.
  emotesDict.clear();
  order_.clear();
  const ConfigList* rows = config.GetSheetData(SHEET_CONFIGURATION);
  // A missing sheet leaves the catalogue empty, as the old one is already cleared.
  if (rows == nullptr) {
    engine::Debug::LogError("No data for emote item found");
    return;
  }
  size_t r = 0;
  for (const ConfigValue& cell : *rows) {
    // Counted before any check, so the row number in a log message is the place in the sheet from
    // 1, skipped rows included.
    ++r;
    // A malformed cell skips its row alone, like a bad value.
    try {
      const ConfigRow* row = cell.AsObject();
      if (row == nullptr) continue;
      // Both ends are inclusive: a row with 120 and 130 is kept for versions 120 and 130 and
      // dropped for 131. A row without either cell is kept from 0 to 10000.
      if (version < config.ExtractIntFromDictionary("minClientVersion", *row, 0) ||
          version > config.ExtractIntFromDictionary("maxClientVersion", *row, 10000))
        continue;
      EmoteConfigData data;
      data.id = config.ExtractIntFromDictionary("id", *row, 0);
      data.tag = config.ExtractStringFromDictionary("tag", *row, "");
      data.nameId = config.ExtractStringFromDictionary("nameId", *row, "");
      const std::optional<Type> type = TypeNamed(config.ExtractStringFromDictionary("type", *row, ""));
      const std::optional<CustomizationItemRarity> rarity =
          RarityNamed(config.ExtractStringFromDictionary("rarity", *row, ""));
      // A bad row is skipped alone: the rows after it still make the catalogue.
      // Id 0 is how a player's slot says "no emote", so no emote may have it.
      if (data.id <= 0 || !type || !rarity || emotesDict.contains(data.id)) {
        // Only the first failing reason is logged, in the order id, type, rarity, repeat. For a
        // repeated id the earlier row stays in the catalogue.
        engine::Debug::LogError(fmt::format("[EmoteSystem] emotesList row {} (id {}) skipped: {}", r, data.id,
                                            data.id <= 0 ? "no id"
                                            : !type      ? "unknown type"
                                            : !rarity ? "unknown rarity"
                                                      : "repeated id"));
        continue;
      }
      data.type = *type;
      data.rarity = *rarity;
      data.defaultItemCfg = config.ExtractIntFromDictionary("defaultItemCfg", *row, 0);
      data.foundInBags = config.ExtractBoolFromDictionary("foundInBags", *row, false);
      data.botEquipChanceMultiplier = config.ExtractFloatFromDictionary("botEquipChanceMultiplier", *row, 0.0f);
      data.packageName = config.ExtractStringFromDictionary("bundlePackage", *row, "");
      data.isDefault = config.ExtractBoolFromDictionary("default", *row, false);
      data.minLevel = config.ExtractIntFromDictionary("level", *row, 0);
      std::shared_ptr<EmoteScriptableBase> bundle;
      if (data.id == DEFAULT_VICTORY_EMOTE) {
        bundle = defaultVictoryEmoteBundle();
        // A built-in emote takes its asset from the resources. With no package name it is never
        // requested from the bundle manager, and UnloadUnequippedEmoteAssetBundle passes it over,
        // so its asset stays bound.
        data.packageName.clear();
      } else if (data.id == DEFAULT_MM_EMOTE) {
        bundle = defaultMatchMakingEmoteBundle();
        data.packageName.clear();
      } else {
        // This only declares the package; the emote enters the catalogue with a null bundle until
        // GetEmoteAssetBundle asks for the load.
        DownloadEmoteBundle(data.packageName);
      }
      AddEmote(data, std::move(bundle));
    } catch (const ConfigurationFormatError& e) {
      engine::Debug::LogError(fmt::format("[EmoteSystem] emotesList row {} skipped: {}", r, e.what()));
    }
  }
  // The packages just declared may be in the cache already: the server hears of them.
  if (EmotesDownloadManager* downloads = EmotesDownloadManager::Get()) downloads->ReportCachedBundles();
}

void EmoteSystem::DownloadEmoteBundle(const std::string& packageName) {
  if (packageName.empty()) return;
  EmotesDownloadManager* downloads = EmotesDownloadManager::Get();
  if (downloads == nullptr) return;
  downloads->DeclareBundle(packageName, true);
  downloads->SetBundleAsDownloadable(packageName, true);
}

void EmoteSystem::AddEmote(const EmoteConfigData& data, std::shared_ptr<EmoteScriptableBase> bundle) {
  auto emote = std::make_shared<Emote>();
  // The emote gets its own copy of the data. Replacing an emote creates a new object, so a caller
  // still holding the old pointer will not see assets bound later.
  emote->ConfigData = std::make_shared<EmoteConfigData>(data);
  emote->bundle = std::move(bundle);
  // Tested before the insertion below, which would make it always false. A replaced emote keeps
  // its place in the order.
  if (!emotesDict.contains(data.id)) order_.push_back(data.id);
  emotesDict[data.id] = std::move(emote);
}

std::shared_ptr<EmoteScriptableVictory> EmoteSystem::defaultVictoryEmoteBundle() {
  // A null result is not remembered as a failure: the next call tries the load again.
  if (!defaultVictory_) defaultVictory_ = engine::Resources::Load<EmoteScriptableVictory>(kDefaultVictoryEmote);
  return defaultVictory_;
}

std::shared_ptr<EmoteScriptableBase> EmoteSystem::defaultMatchMakingEmoteBundle() {
  if (!defaultMatchMaking_) defaultMatchMaking_ = engine::Resources::Load<EmoteScriptableBase>(kDefaultMatchMakingEmote);
  return defaultMatchMaking_;
}

std::optional<EmoteConfigData> EmoteSystem::GetEmoteConfigData(int32_t emoteId) const {
  const auto emote = GetEmote(emoteId);
  if (!emote) return std::nullopt;
  // The caller gets a copy, which a later parse does not change.
  return *emote->ConfigData;
}

std::shared_ptr<EmoteSystem::Emote> EmoteSystem::GetEmote(int32_t emoteId) const {
  const auto it = emotesDict.find(emoteId);
  return it != emotesDict.end() ? it->second : nullptr;
}

int32_t EmoteSystem::GetEmoteType(int32_t emoteId) const {
  const auto emote = GetEmote(emoteId);
  return emote ? static_cast<int32_t>(emote->ConfigData->type) : -1;
}

std::vector<EmoteConfigData> EmoteSystem::GetEmotesAsList(std::optional<EmoteType> type) const {
  std::vector<EmoteConfigData> emotes;
  for (int32_t id : order_) {
    const EmoteConfigData& data = *emotesDict.at(id)->ConfigData;
    if (!type || data.type == *type) emotes.push_back(data);
  }
  return emotes;
}

int32_t EmoteSystem::DefaultEmoteId(EmoteType type) {
  return type == EmoteType::Victory ? DEFAULT_VICTORY_EMOTE : DEFAULT_MM_EMOTE;
}

std::shared_ptr<EmoteSystem::Emote> EmoteSystem::GetDefaultEmote(EmoteType type) const {
  // DefaultEmoteId answers matchmaking for anything but victory, so a value outside the enum has
  // to be stopped here.
  if (type != EmoteType::Victory && type != EmoteType::MatchMaking) return nullptr;
  return GetEmote(DefaultEmoteId(type));
}

bool EmoteSystem::IsLoaded(const Emote& emote) const { return emote.bundle != nullptr; }

bool EmoteSystem::IsEmoteBundleLoaded(int32_t emoteId) const {
  const auto emote = GetEmote(emoteId);
  return emote && IsLoaded(*emote);
}

std::shared_ptr<EmoteScriptableBase> EmoteSystem::GetEmoteAssetBundle(int32_t emoteId, IEmoteRequestor* listener) {
  const auto emote = GetEmote(emoteId);
  if (!emote) return nullptr;
  // An emote that is already loaded is returned at once and its listener is neither registered nor
  // called, so callers must use the return value as well as the callback.
  if (IsLoaded(*emote)) return emote->bundle;
  const std::string& package = emote->ConfigData->packageName;
  if (package.empty()) return nullptr;
  // Registered before the request, so the listener is in place even if the manager answers during
  // the call. The local emote pointer keeps the package string alive meanwhile.
  RegisterListener(package, listener);
  if (std::find(heldPackages_.begin(), heldPackages_.end(), package) == heldPackages_.end())
    heldPackages_.push_back(package);
  if (EmotesDownloadManager* downloads = EmotesDownloadManager::Get()) downloads->RequestLoadBundle(package, this);
  // Null comes back even if the asset was bound during the request; the next call returns it. Null
  // also stands for an unknown id or an emote without a package.
  return nullptr;
}

void EmoteSystem::RegisterListener(const std::string& bundleName, IEmoteRequestor* listener) {
  allListeners.Add(bundleName, listener);
}

void EmoteSystem::DeregisterListener(const std::string& bundleName, IEmoteRequestor* listener) {
  allListeners.Remove(bundleName, listener);
}

void EmoteSystem::OnRequestedBundleLoaded(const std::string& bundleName,
                                          const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>&) {
  EmotesDownloadManager* downloads = EmotesDownloadManager::Get();
  if (downloads == nullptr) return;
  // The contents are fetched from the manager by name and the passed data is not used. A package
  // may hold several assets: each is read and bound separately, and one that cannot be read does
  // not stop the others.
  const auto assets = downloads->GetManagedBundleContentLoadedData(bundleName);
  if (!assets) return;
  for (const auto& asset : *assets) {
    if (!asset) continue;
    if (auto emote = EmoteAssetReader::Read(asset->text(), bundleName + "/" + asset->name())) BindPackageAsset(bundleName, emote);
  }
}

void EmoteSystem::BindPackageAsset(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& asset) {
  // The package must match and the emote's tag must equal the asset's id, so an asset with a
  // different id leaves the emote unloaded.
  for (auto& [id, emote] : emotesDict)
    if (emote->ConfigData->packageName == bundleName && emote->ConfigData->tag == asset->id) emote->bundle = asset;
  // Listeners hear of every asset in the package, matched or not: three assets mean three calls,
  // and a listener has to check the asset's id. All bindings are done first, so a listener can
  // already fetch the emote.
  allListeners.TellAll(bundleName, [&](IEmoteRequestor& l) { l.OnEmoteReady(bundleName, asset); });
}

// The emotes keep their null bundle, so a later GetEmoteAssetBundle asks for the package again.
void EmoteSystem::OnRequestedBundleLoadingFailed(const std::string&) {}

int32_t EmoteSystem::GetNumberOfNewEmotes(std::optional<EmoteType> type) const {
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  if (prefs == nullptr) return 0;
  int32_t count = 0;
  for (EmoteType t : kTypes) {
    if (type && *type != t) continue;
    // Going through the catalogue leaves out ids that are on the new-items list but belong to no
    // known emote.
    for (int32_t id : order_)
      if (emotesDict.at(id)->ConfigData->type == t && prefs->ItemIsInList(id)) ++count;
  }
  return count;
}

// ---------------------------------------------------------------- equipped set

std::vector<int32_t> EmoteSystem::GetEquippedEmotes(EmoteType type) const {
  std::vector<int32_t> out;
  // An id outside the catalogue has type -1 and so appears under neither type, though it stays in
  // the equipped set.
  for (int32_t id : equippedEmotes)
    if (GetEmoteType(id) == static_cast<int32_t>(type)) out.push_back(id);
  return out;
}

bool EmoteSystem::IsEquipped(int32_t emoteId) const {
  return std::find(equippedEmotes.begin(), equippedEmotes.end(), emoteId) != equippedEmotes.end();
}

void EmoteSystem::EquipEmote(int32_t emoteId) {
  const auto emote = GetEmote(emoteId);
  if (!emote) {
    engine::Debug::LogWarning(fmt::format("[EmoteSystem] emote {} is not in the catalogue: not equipped", emoteId));
    return;
  }
  if (hooks().itemEquipped) hooks().itemEquipped(emoteId, static_cast<int32_t>(emote->ConfigData->rarity));
  // The id is appended without a test for one already there; ToggleEmote makes that test before
  // calling.
  equippedEmotes.push_back(emoteId);
  // Must follow the append, since the slot is rewritten from the equipped set, and come before
  // sendEquipment, which sends the slot.
  if (hooks().updateEmoteSlot) hooks().updateEmoteSlot();
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get(); prefs != nullptr && prefs->ItemIsInList(emoteId))
    prefs->RemoveNewItem(emoteId);
  if (hooks().sendEquipment) hooks().sendEquipment();
}

void EmoteSystem::UnequipEmote(int32_t emoteId) {
  const int32_t type = GetEmoteType(emoteId);
  // The count is per type: with two victory emotes and one matchmaking emote, a victory emote can
  // go but the matchmaking one cannot. An id outside the catalogue has type -1 and also ends at
  // the warning.
  if (type >= 0 && GetEquippedEmotes(static_cast<EmoteType>(type)).size() > 1) {
    const auto it = std::find(equippedEmotes.begin(), equippedEmotes.end(), emoteId);
    // An emote that is not equipped leaves the set, the slot and the server as they are.
    if (it == equippedEmotes.end()) return;
    equippedEmotes.erase(it);
    if (hooks().updateEmoteSlot) hooks().updateEmoteSlot();
    if (hooks().sendEquipment) hooks().sendEquipment();
    return;
  }
  // One emote of each type always stays.
  if (hooks().showWarningToast) hooks().showWarningToast("emotes_message_warning");
}

void EmoteSystem::ToggleEmote(int32_t emoteId) {
  if (IsEquipped(emoteId)) {
    UnequipEmote(emoteId);
  } else {
    EquipEmote(emoteId);
  }
}

std::string EmoteSystem::GetAllEquippedEmotesAsCsv() const {
  // An empty set is written as the two defaults, "35001,35000", so the text always names at least
  // one emote.
  if (equippedEmotes.empty()) return fmt::format("{},{}", DEFAULT_MM_EMOTE, DEFAULT_VICTORY_EMOTE);
  return fmt::format("{}", fmt::join(equippedEmotes, ","));
}

void EmoteSystem::SetEquippedEmotes(const std::optional<std::vector<int32_t>>& receivedEquippedEmotes) {
  // No list and an empty list are treated alike. Ids the catalogue does not know are kept.
  equippedEmotes = receivedEquippedEmotes.value_or(std::vector<int32_t>{});
  // A type with nothing equipped gets its default through EquipEmote, so the hooks fire and the
  // addition is also sent. The catalogue must be parsed before this: without it every type looks
  // empty and the defaults cannot be equipped either.
  if (GetEquippedEmotes(EmoteType::MatchMaking).empty()) EquipEmote(DEFAULT_MM_EMOTE);
  if (GetEquippedEmotes(EmoteType::Victory).empty()) EquipEmote(DEFAULT_VICTORY_EMOTE);
  // The loop runs over a copy, so a callback that changes the equipped set during a request cannot
  // invalidate the iteration.
  const std::vector<int32_t> equipped = equippedEmotes;
  for (int32_t id : equipped)
    if (!IsEmoteBundleLoaded(id)) GetEmoteAssetBundle(id, nullptr);
}

void EmoteSystem::UnloadUnequippedEmoteAssetBundle() {
  // Packages are kept or released whole: if an equipped and an unequipped emote share one, both
  // keep their assets. Only the equipped set counts here, not the emotes chosen for the opponent.
  std::vector<std::string> used;
  for (int32_t id : equippedEmotes)
    if (const auto emote = GetEmote(id); emote && !emote->ConfigData->packageName.empty())
      used.push_back(emote->ConfigData->packageName);
  std::vector<std::string> released;
  for (int32_t id : order_) {
    Emote& emote = *emotesDict.at(id);
    const std::string& package = emote.ConfigData->packageName;
    if (package.empty() || std::find(used.begin(), used.end(), package) != used.end()) continue;
    if (std::find(released.begin(), released.end(), package) == released.end()) released.push_back(package);
    // Cleared for every emote of the package, while the package name is listed once. This happens
    // before the unload request, so the catalogue no longer hands out these assets.
    emote.bundle = nullptr;
  }
  if (released.empty()) return;
  // Released packages leave the held list, or the next parse would ask for their unloading a
  // second time.
  std::erase_if(heldPackages_, [&released](const std::string& p) {
    return std::find(released.begin(), released.end(), p) != released.end();
  });
  if (EmotesDownloadManager* downloads = EmotesDownloadManager::Get()) downloads->RequestUnloadBundles(released, this);
}

// ---------------------------------------------------------------- the coming match

void EmoteSystem::SetPlayerNextEmotes() {
  for (EmoteType type : kTypes) {
    const std::vector<int32_t> equipped = GetEquippedEmotes(type);
    // Only a real choice takes a draw: a single emote leaves the shared
    // generator, and so a seeded match, as it was.
    int32_t id = equipped.empty() ? DefaultEmoteId(type) : equipped.front();
    // The index relies on Range leaving out its upper bound: with three equipped emotes, 3 would
    // be past the end.
    if (equipped.size() > 1)
      id = equipped[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(equipped.size())))];
    playerEmotes.SetNextEmote(id, type);
  }
}

void EmoteSystem::SetOpponentNextEmotes(const std::vector<int32_t>& opponentEmotesList) {
  // Emptied first, so nothing of the previous opponent remains for a type missing from the new
  // list.
  opponentEmotes = EmotesToPlay{};
  for (int32_t id : opponentEmotesList) {
    const int32_t type = GetEmoteType(id);
    if (type < 0) continue;  // this client does not know it: the default stands in
    // If the list has two emotes of one type, the later one is shown, though loads are started for
    // both.
    opponentEmotes.SetNextEmote(id, static_cast<EmoteType>(type));
    if (!IsEmoteBundleLoaded(id)) GetEmoteAssetBundle(id, nullptr);
  }
  // Types still at 0 get their default, so after this call the opponent has an emote for both
  // types.
  for (EmoteType type : kTypes)
    if (opponentEmotes.GetNextEmote(type) == 0) opponentEmotes.SetNextEmote(DefaultEmoteId(type), type);
}

int32_t EmoteSystem::GetNextEmotesToBePlayedID(EmotePlayer player, EmoteType type) {
  // The choice is made on first request and then kept, so repeated calls give the same id.
  // Choosing covers both types at once: if only one is 0, an emote set earlier with SetNextEmote
  // for the other type is replaced too.
  if (Side(player).GetNextEmote(type) == 0) {
    if (player == EmotePlayer::Opponent) {
      SetOpponentNextEmotes({});
    } else {
      SetPlayerNextEmotes();
    }
  }
  return Side(player).GetNextEmote(type);
}

std::shared_ptr<EmoteScriptableBase> EmoteSystem::GetNextEmotesToBePlayedBundle(EmotePlayer player, EmoteType type) {
  // May be null while the package loads; since no listener is passed, the caller has to ask again.
  return GetEmoteAssetBundle(GetNextEmotesToBePlayedID(player, type), nullptr);
}

std::shared_ptr<EmoteScriptableVictory> EmoteSystem::GetNextVictoryEmote(EmotePlayer player) {
  // The cast also turns a null asset into null, so one check by the caller covers both cases.
  return std::dynamic_pointer_cast<EmoteScriptableVictory>(GetNextEmotesToBePlayedBundle(player, EmoteType::Victory));
}

void EmoteSystem::SetNextEmote(EmotePlayer player, EmoteType type, int32_t emoteId) {
  Side(player).SetNextEmote(emoteId, type);
}

bool EmoteSystem::IsDefaultEquipped(EmotePlayer player, EmoteType type) {
  // Not a pure query: if nothing is chosen yet, this makes the choice and may draw from the random
  // generator.
  return GetNextEmotesToBePlayedID(player, type) == DefaultEmoteId(type);
}

bool EmoteSystem::AreOpponentBundleReady() const {
  for (EmoteType type : kTypes) {
    const int32_t id = opponentEmotes.GetNextEmote(type);
    // Unlike GetNextEmotesToBePlayedID, this neither chooses nor starts a load: an unchosen emote
    // just counts as not ready.
    if (id == 0 || !IsEmoteBundleLoaded(id)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- preview shadows

namespace {

// The controller that the shadow template's animator names; empty when it names none.
std::string ShadowTemplateController() {
  const auto shadowTemplate = engine::Template::Load(EmoteSystem::kShadowTemplate);
  if (!shadowTemplate) return {};
  // The value is a temporary, kept alive by the const reference for the whole loop.
  const nlohmann::json& components = shadowTemplate->data().value("components", nlohmann::json::array());
  for (const nlohmann::json& component : components) {
    // The object test has to come first, as value() throws on JSON that is not an object.
    if (!component.is_object() || component.value("type", "") != "Animator") continue;
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    const auto named = fields.find("controller");
    if (named != fields.end() && named->is_string()) return named->get<std::string>();
  }
  return {};
}

}  // namespace

std::vector<engine::GameObject*> EmoteSystem::RequestPreviewShadow(size_t n) {
  // References to destroyed shadows go first, or they would count towards n and be handed out as
  // null.
  std::erase_if(shadowPreviewObjects, [](const engine::Ref<engine::GameObject>& s) { return !s; });
  // The template is loaded only if the pool has to grow. With one living shadow and a request for
  // three, two are created; a later request for two reuses the first two.
  const auto shadowTemplate = n > shadowPreviewObjects.size() ? engine::Template::Load(kShadowTemplate) : nullptr;
  while (shadowPreviewObjects.size() < n) {
    if (!shadowTemplate) break;  // logged by the loader
    engine::GameObject* shadow = engine::Instantiate(shadowTemplate);
    if (shadow == nullptr) break;
    shadowPreviewObjects.emplace_back(shadow);
  }
  std::vector<engine::GameObject*> out;
  // The result may be shorter than n if the template or an instance could not be made, so callers
  // should go by its size.
  for (size_t i = 0; i < n && i < shadowPreviewObjects.size(); ++i) out.push_back(shadowPreviewObjects[i].get());
  // A playback may have left a shadow's animator unbound: it gets the template's controller back.
  std::string controller;
  for (engine::GameObject* shadow : out) {
    auto* animator = shadow->GetComponent<engine::Animator>();
    if (animator == nullptr || animator->runtimeAnimatorController()) continue;
    // Looked up at the first shadow that needs it and reused for the rest; a shadow that still has
    // a controller keeps it.
    if (controller.empty()) controller = ShadowTemplateController();
    if (!controller.empty()) animator->SetController(controller);
  }
  return out;
}

void EmoteSystem::HideAllShadows() {
  // Destroyed shadows are dropped first because the loop below dereferences every entry. Hidden
  // ones stay in the pool for the next request.
  std::erase_if(shadowPreviewObjects, [](const engine::Ref<engine::GameObject>& s) { return !s; });
  for (const auto& shadow : shadowPreviewObjects)
    if (shadow->activeSelf()) shadow->SetActive(false);
}
