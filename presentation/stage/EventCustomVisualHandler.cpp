/*
 * Decides which stage replaces the usual one while a server or career trigger is active, and
 * handles the UI bundles, required items and bundle listeners that go with it. The stage manager
 * maps a trigger to a stage, and ComputeStageOverrides lets it through if tutorial, flag, mode and
 * level allow. The flag depends on the trigger, the saved user data and the parsed configuration,
 * which may arrive in different orders, so their arrivals lead to RecomputeFlag. During a match
 * savedStageName remembers whose items were put on.
 */
#include "presentation/stage/EventCustomVisualHandler.h"

#include <algorithm>
#include <limits>

#include "core/GameUtils.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/stage/CareerCustomStageHandler.h"
#include "presentation/stage/IStageAssetSource.h"
#include "presentation/stage/StadiumBadgesHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "protocol/player.pb.h"

ENGINE_REGISTER_TYPE(EventCustomVisualHandler, engine::Component);

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {
// Gives null while no hook is set, so callers test the result before using it.
IStageAssetSource* StageAssets() {
  auto& hook = StageGraphicManager::hooks().stageAssets;
  return hook ? hook() : nullptr;
}
bool InCareerMode() {
  auto& hook = StageGraphicManager::hooks().isInCareerMode;
  return hook && hook();
}
bool InSpecialEventMode() {
  auto& hook = EventCustomVisualHandler::hooks().isInSpecialEventMode;
  return hook && hook();
}
int64_t Now() {
  auto& hook = EventCustomVisualHandler::hooks().unixNow;
  return hook ? hook() : static_cast<int64_t>(GameUtils::GetCurrentUnixTimestamp());
}
// Accepts true and false in any letter case with spaces or tabs around them, such as " True ";
// SetFlag itself writes capitals. On other text it returns false and leaves out untouched.
bool ParseBool(std::string text, bool& out) {
  const size_t b = text.find_first_not_of(" \t");
  const size_t e = text.find_last_not_of(" \t");
  text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "true") return out = true, true;
  if (text == "false") return out = false, true;
  return false;
}
template <class Listener>
void AddListener(std::map<std::string, std::vector<Listener*>>& map, Listener* listener,
                 const std::vector<std::string>& bundles) {
  if (listener == nullptr) return;
  for (const std::string& bundle : bundles) {
    auto& list = map[bundle];
    // A listener is kept once per bundle, so subscribing twice does not make it hear the same load
    // twice.
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
  }
}
template <class Listener>
void RemoveListener(std::map<std::string, std::vector<Listener*>>& map, Listener* listener,
                    const std::vector<std::string>& bundles) {
  for (const std::string& bundle : bundles) {
    auto it = map.find(bundle);
    if (it == map.end()) continue;
    auto found = std::find(it->second.begin(), it->second.end(), listener);
    if (found != it->second.end()) it->second.erase(found);
    // Empty lists are removed, so the map holds just the bundles somebody listens to.
    if (it->second.empty()) map.erase(it);
  }
}
template <class Listener>
void RemoveEverywhere(std::map<std::string, std::vector<Listener*>>& map, Listener* listener) {
  for (auto it = map.begin(); it != map.end();) {
    std::erase(it->second, listener);
    it = it->second.empty() ? map.erase(it) : std::next(it);
  }
}
// Last registered first, on a copy; one that left while others were told
// (and may be gone) is skipped.
template <class Listener, class Call>
void TellLastFirst(const std::map<std::string, std::vector<Listener*>>& map, const std::string& bundle, Call call) {
  auto it = map.find(bundle);
  if (it == map.end()) return;
  const std::vector<Listener*> listeners = it->second;
  for (auto l = listeners.rbegin(); l != listeners.rend(); ++l) {
    // The list is looked up again before each call because the previous listener may have changed
    // or erased it. With A, B and C registered, C is told first; if C removes A, B is still told
    // and A is skipped without being touched. Listeners added meanwhile are not in the copy and
    // wait for the next event.
    auto live = map.find(bundle);
    if (live == map.end() || std::find(live->second.begin(), live->second.end(), *l) == live->second.end()) continue;
    call(**l);
  }
}
}  // namespace

EventCustomVisualHandler::Hooks& EventCustomVisualHandler::hooks() {
  static std::unique_ptr<Hooks> storage;
  // The reset callback is registered once, on the first call, while the hooks are made anew after
  // every engine reset. A reference kept across a reset would dangle, so hooks are fetched afresh
  // where they are needed.
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// ---- life cycle and the saved flag ----

void EventCustomVisualHandler::Start() {
  if (Prefs::IsUserDataInitialized()) ReadSavedFlag();
  if (IStageAssetSource* assets = StageAssets()) {
    assets->AddListener(this);
    // Remembers that the listener was really added, so OnDestroy removes it only in that case.
    listeningForUnloads_ = true;
  }
  // The callback holds this object's address, so OnDestroy has to unsubscribe it before the
  // handler goes away.
  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] {
    ReadSavedFlag();
    RecomputeFlag();
  });
  // A handler made after the configuration was parsed missed its hand-off.
  if (!customVisualInfos && hooks().parseCustomVisuals) {
    if (std::optional<ParsedVisuals> parsed = hooks().parseCustomVisuals()) {
      customVisualInfos = std::move(parsed->infos);
      stadiumOverrideTriggerData = std::move(parsed->triggerDefaults);
    }
  }
  // Comes after the configuration is fetched, because the flag's default for a trigger is read
  // from it.
  if (!currentOverrideTrigger.empty() && userDataLoaded) RecomputeFlag();
}

void EventCustomVisualHandler::OnDestroy() {
  Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  if (listeningForUnloads_) {
    if (IStageAssetSource* assets = StageAssets()) assets->RemoveListener(this);
  }
  Manager<EventCustomVisualHandler>::OnDestroy();
}

// The saved text is a trigger name, a comma and a truth value: "cup,True" gives the name cup and
// true. The name ends at the first comma, so trigger names must not contain one. Text after a
// second comma is ignored, and a value that cannot be read counts as false.
void EventCustomVisualHandler::ReadSavedFlag() {
  userDataLoaded = true;
  const std::string saved = Prefs::GetString(USER_DATA_KEY, "");
  const size_t comma = saved.find(',');
  // Without a comma there is no saved choice; the empty name makes RecomputeFlag use the default.
  if (comma == std::string::npos) {
    lastUserDataSavedTriggerName.clear();
    lastUserDataSavedTriggerValue = false;
    return;
  }
  lastUserDataSavedTriggerName = saved.substr(0, comma);
  const size_t next = saved.find(',', comma + 1);
  bool value = false;
  if (!ParseBool(saved.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1), value)) {
    value = false;
  }
  lastUserDataSavedTriggerValue = value;
}

// The player's saved choice wins if it was made for the current trigger. Otherwise the configured
// default for the trigger applies, and without one the flag is true. A choice saved for an earlier
// trigger therefore does not carry over to a new one. With no current trigger the flag keeps its
// value.
void EventCustomVisualHandler::RecomputeFlag() {
  if (currentOverrideTrigger.empty()) return;
  if (lastUserDataSavedTriggerName.empty() || lastUserDataSavedTriggerName != currentOverrideTrigger) {
    flag = true;
    if (stadiumOverrideTriggerData) {
      auto it = stadiumOverrideTriggerData->find(currentOverrideTrigger);
      if (it != stadiumOverrideTriggerData->end()) flag = it->second;
    }
  } else {
    flag = lastUserDataSavedTriggerValue;
  }
}

void EventCustomVisualHandler::SetFlag(bool value) {
  flag = value;
  // The values in memory follow the saved text, so a later RecomputeFlag comes to the same answer
  // without reading the data again.
  lastUserDataSavedTriggerName = currentOverrideTrigger;
  lastUserDataSavedTriggerValue = value;
  Prefs::SaveString(USER_DATA_KEY, currentOverrideTrigger + "," + (value ? "True" : "False"));
  Prefs::SaveUserData();
}

// ---- triggers ----

void EventCustomVisualHandler::OnServerDataReceived(const std::vector<protocol::stadium_override_trigger>& triggers) {
  if (triggers.empty()) {
    Unset();
    return;
  }
  // Just the first trigger of the list takes effect; the others are ignored.
  const auto& first = triggers.front();
  Initialize(first.stadium(), first.start_date(), first.end_date());
}

void EventCustomVisualHandler::Initialize(const std::string& triggerName, int32_t start, int32_t end) {
  const int64_t now = Now();
  // Both ends belong to the period: from 100 to 200 the trigger is active at 200 and refused at
  // 201. A refused trigger also clears the one that was active before.
  if (triggerName.empty() || now < start || now > end) {
    Unset();
    return;
  }
  customStadiumActive = true;
  // The name must be set before RequestUIPackages, which looks up the packages through it.
  currentOverrideTrigger = triggerName;
  startTimestamp = start;
  endTimestamp = end;
  RequestUIPackages();
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->OnOverrideTriggerReceived(triggerName);
  if (userDataLoaded) RecomputeFlag();
}

// The timestamps keep their old values; GetSecondsLeft relies on customStadiumActive to ignore
// them.
void EventCustomVisualHandler::Unset() {
  currentOverrideTrigger.clear();
  customStadiumActive = false;
}

// A career trigger has no period: it lasts until it is replaced or called with an empty name. It
// is kept apart from the server's trigger, so both can be active at once.
void EventCustomVisualHandler::InitializeCareer(const std::string& triggerName) {
  if (triggerName.empty()) {
    UnsetCareer();
    return;
  }
  currentOverrideTriggerCareer = triggerName;
  customStadiumActiveCareer = true;
  RequestUIPackages();
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->OnOverrideTriggerReceived(triggerName);
  if (userDataLoaded) RecomputeFlag();
}

void EventCustomVisualHandler::UnsetCareer() {
  currentOverrideTriggerCareer.clear();
  customStadiumActiveCareer = false;
}

void EventCustomVisualHandler::RequestUIPackages() {
  IStageAssetSource* assets = StageAssets();
  if (assets == nullptr) return;
  const std::string first = GetCustomStadiumUIPackage(StageGraphicManager::kDefaultStage);
  const std::string second = GetCustomStadiumUIPackage(StageGraphicManager::kOtherBaseStage);
  for (const std::string* package : {&first, &second}) {
    // Both base stages may share one package, which is then requested a single time; an empty name
    // means the stage has none.
    if (package->empty() || (package == &second && second == first)) continue;
    // Priority and download permission are set before the load is asked for, so that the request
    // already runs under them.
    assets->SetBundlePriority(*package, Quillon::RYAssetBundles::PriorityLayer::High);
    assets->SetBundleAsDownloadable(*package, true);
    assets->RequestLoadBundle(*package, this);
  }
}

// Replaces both tables as a whole, so an absent value clears the earlier one. Pointers obtained
// from InfoOf before this call are no longer valid.
void EventCustomVisualHandler::OnConfigDataParsed(std::optional<InfoMap> infos,
                                                  std::optional<std::map<std::string, bool>> triggerDefaults) {
  customVisualInfos = std::move(infos);
  stadiumOverrideTriggerData = std::move(triggerDefaults);
  if (!currentOverrideTrigger.empty() && userDataLoaded) RecomputeFlag();
}

// ---- which stage ----

const EventCustomVisualHandler::EventCustomVisualInfo* EventCustomVisualHandler::InfoOf(
    const std::string& stageName) const {
  if (!customVisualInfos) return nullptr;
  auto it = customVisualInfos->find(stageName);
  return it == customVisualInfos->end() ? nullptr : &it->second;
}

// A tutorial hook that is not set counts as a finished tutorial. A career trigger counts only in
// career mode, while the server's trigger counts in either mode; the flag has the last word.
bool EventCustomVisualHandler::EnterCustomStadium() const {
  const bool tutorialDone = !hooks().timedBagsTutorialDone || hooks().timedBagsTutorialDone();
  if (!tutorialDone) return false;
  if (!customStadiumActive && !(InCareerMode() && customStadiumActiveCareer)) return false;
  return flag;
}

// Returns the given stage whenever a condition fails, so callers can use the result directly. With
// forceOverridden the replacement is returned before the tutorial, flag, mode and level are looked
// at.
std::string EventCustomVisualHandler::ComputeStageOverrides(const std::string& stageName, bool forceOverridden) const {
  const std::string& trigger = InCareerMode() ? currentOverrideTriggerCareer : currentOverrideTrigger;
  StageGraphicManager* stages = StageGraphicManager::Instance();
  // Without a loader or a known stage there is nothing to replace it with.
  const std::string candidate =
      stages != nullptr ? stages->GetOverriddenStage(trigger, stageName).value_or(stageName) : stageName;
  if (forceOverridden) return candidate;
  if (!EnterCustomStadium() || stages == nullptr) return stageName;
  // In career mode an active server trigger can open the gate above, but without a career trigger
  // the chapter keeps its own stage.
  if (InCareerMode() && currentOverrideTriggerCareer.empty()) return stageName;
  if (InSpecialEventMode()) return stageName;
  return CanPlayInStage(candidate) ? candidate : stageName;
}

// A stage the configuration does not know is refused. Without a level hook the level is 0, so a
// stage with MinLevel 5 is refused too.
bool EventCustomVisualHandler::CanPlayInStage(const std::string& stageName) const {
  const EventCustomVisualInfo* info = InfoOf(stageName);
  if (info == nullptr) return false;
  const int32_t level = hooks().playerLevel ? hooks().playerLevel() : 0;
  return level >= info->MinLevel;
}

std::string EventCustomVisualHandler::GetSceneBundleName(const std::string& stageName) const {
  const EventCustomVisualInfo* info = InfoOf(stageName);
  // An unknown stage is taken to have a scene bundle of its own name.
  return info != nullptr ? info->SceneBundleName : stageName;
}

std::string EventCustomVisualHandler::GetCustomStadiumUIPackage(const std::string& stageName) const {
  StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages == nullptr) return {};
  // An empty result means there is no package, whether the trigger has no replacement for this
  // stage or the replacement is not configured.
  const std::optional<std::string> overridden = stages->GetOverriddenStage(currentOverrideTrigger, stageName);
  const EventCustomVisualInfo* info = overridden ? InfoOf(*overridden) : nullptr;
  return info != nullptr ? info->UIPackageName : std::string();
}

int32_t EventCustomVisualHandler::GetSecondsLeft() const {
  if (!customStadiumActive) return 0;
  // The subtraction is done in 64 bits and then clamped: an end of 1000 gives 10 at 990 and 0 at
  // 1005, and a very distant end cannot overflow the 32-bit result.
  const int64_t left = static_cast<int64_t>(endTimestamp) - Now();
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

std::string EventCustomVisualHandler::LoadedStageName() const {
  StageGraphicManager* stages = StageGraphicManager::Instance();
  return stages != nullptr && stages->CurrentLoadedStage() ? stages->CurrentLoadedStage()->StageName : std::string();
}

std::optional<std::vector<int32_t>> EventCustomVisualHandler::GetRequiredSpecialItems() const {
  const EventCustomVisualInfo* info = InfoOf(LoadedStageName());
  return info != nullptr ? info->RequiredItems : std::nullopt;
}

// ---- a match ----

void EventCustomVisualHandler::OnGameSessionStart(const std::string& stageName) {
  // Stored before the early return, because OnGameSessionFinished uses this name to find the items
  // to take off, even if another stage is loaded by then.
  savedStageName = stageName;
  const EventCustomVisualInfo* info = InfoOf(stageName);
  if (info == nullptr || !info->RequiredItems) return;
  const Hooks& h = hooks();
  for (int32_t item : *info->RequiredItems) {
    for (Character character : {Character::Striker, Character::Goalkeeper}) {
      const int32_t slot = h.playerBestFitSlot ? h.playerBestFitSlot(character) : -1;
      if (slot < 0) continue;
      // An official kit is left complete, so required items are not put into a slot that has one.
      if (h.playerSlotHasOfficialKit && h.playerSlotHasOfficialKit(slot)) continue;
      if (h.playerEquip) h.playerEquip(slot, item);
    }
  }
}

void EventCustomVisualHandler::OnGameSessionFinished() {
  const EventCustomVisualInfo* info = InfoOf(savedStageName);
  // An item is taken off both characters, matching the start of the match, which offered it to
  // both. The stage name is cleared afterwards, so a second call finds no items.
  if (info != nullptr && info->RequiredItems && hooks().playerBestFitUnequip) {
    for (int32_t item : *info->RequiredItems) {
      hooks().playerBestFitUnequip(item, Character::Striker);
      hooks().playerBestFitUnequip(item, Character::Goalkeeper);
    }
  }
  savedStageName.clear();
}

void EventCustomVisualHandler::OnOpponentCustomizeStarts() {
  savedStageName = LoadedStageName();
  const EventCustomVisualInfo* info = InfoOf(savedStageName);
  if (info == nullptr || !info->RequiredItems) return;
  // Raised before the routine starts, since the routine lowers it at its end and may have nothing
  // to wait for.
  WaitingForCustomization = true;
  StartRoutine(WaitForOpponent(engine::Ref<EventCustomVisualHandler>(this)));
}

engine::Routine EventCustomVisualHandler::WaitForOpponent(engine::Ref<EventCustomVisualHandler> self) {
  float waited = 0.0f;
  while (true) {
    // The hook is fetched again in each round, as an engine reset between frames replaces the
    // hooks. Without a hook there is nothing to wait for.
    const auto& loaded = hooks().opponentAllEquippedItemsLoaded;
    if (!loaded || loaded()) break;
    // Real frame time, so a paused game cannot hold the wait.
    waited += engine::Time::unscaledDeltaTime();
    if (waited > kOpponentWaitSeconds) break;
    co_await engine::NextFrame{};
    // The handler can be destroyed while the routine waits for the next frame, and self must not
    // be used after that.
    if (!self) co_return;
  }
  if (waited >= kOpponentWaitSeconds) engine::Debug::LogWarning("Timeout....");
  // Runs after a timeout as well, so the opponent still gets the required items and the waiting
  // state ends.
  self->OnOpponentCustomizeEnded();
}

void EventCustomVisualHandler::OnOpponentCustomizeEnded() {
  const EventCustomVisualInfo* info = InfoOf(savedStageName);
  const Hooks& h = hooks();
  if (info != nullptr && info->RequiredItems) {
    for (int32_t item : *info->RequiredItems) {
      for (Character character : {Character::Striker, Character::Goalkeeper}) {
        if (h.opponentWearsOfficialKit && h.opponentWearsOfficialKit(character)) continue;
        // Skips an item the opponent already wears, so it is not equipped a second time, possibly
        // in another slot.
        if (h.opponentWears && h.opponentWears(character, item)) continue;
        const int32_t slot = h.opponentBestFitSlot ? h.opponentBestFitSlot(character) : -1;
        if (slot >= 0 && h.opponentEquip) h.opponentEquip(slot, item);
      }
    }
  }
  // Lowered even when the stage has no required items, so that whoever waits for it is not held
  // up.
  WaitingForCustomization = false;
}

// ---- bundles and listeners ----

std::shared_ptr<engine::Sprite> EventCustomVisualHandler::GetSpriteFromBadgesHandler(
    const std::string& bundleName, const std::string& usageName) const {
  auto it = loadedStadiumBadges.find(bundleName);
  // Gives null both for a bundle whose badges have not been loaded and for a usage its handler has
  // no sprite for, as far as the handler reports that as null.
  return it != loadedStadiumBadges.end() && it->second ? it->second->GetSpriteForUsage(usageName) : nullptr;
}

std::shared_ptr<CareerCustomStageHandler> EventCustomVisualHandler::GetCareerCustomStadiumHandler(
    const std::string& bundleName) const {
  auto it = loadedCareerCustomStadium.find(bundleName);
  return it == loadedCareerCustomStadium.end() ? nullptr : it->second;
}

void EventCustomVisualHandler::Subscribe(IStadiumBadgesBundleDataListener* listener,
                                         const std::vector<std::string>& bundleNames) {
  AddListener(allStadiumBadgesBundleDataListeners, listener, bundleNames);
}
void EventCustomVisualHandler::Unsubscribe(IStadiumBadgesBundleDataListener* listener,
                                           const std::vector<std::string>& bundleNames) {
  RemoveListener(allStadiumBadgesBundleDataListeners, listener, bundleNames);
}
void EventCustomVisualHandler::Unsubscribe(IStadiumBadgesBundleDataListener* listener) {
  RemoveEverywhere(allStadiumBadgesBundleDataListeners, listener);
}
void EventCustomVisualHandler::Subscribe(ICareerCustomStadiumBundleDataListener* listener,
                                         const std::vector<std::string>& bundleNames) {
  AddListener(allCustomStadiumBundleDataListeners, listener, bundleNames);
}
void EventCustomVisualHandler::Unsubscribe(ICareerCustomStadiumBundleDataListener* listener,
                                           const std::vector<std::string>& bundleNames) {
  RemoveListener(allCustomStadiumBundleDataListeners, listener, bundleNames);
}
void EventCustomVisualHandler::Unsubscribe(ICareerCustomStadiumBundleDataListener* listener) {
  RemoveEverywhere(allCustomStadiumBundleDataListeners, listener);
}

void EventCustomVisualHandler::InitStadiumCareerBundles(const std::vector<std::string>& names) {
  if (IStageAssetSource* assets = StageAssets()) {
    for (const std::string& name : names) assets->DeclareBundle(name, true);
  }
}

void EventCustomVisualHandler::DownloadBundles(const std::vector<std::string>& bundles) {
  if (IStageAssetSource* assets = StageAssets()) {
    // The bundles are marked as downloadable before they are requested; this object is named as
    // the requester, and UnloadBundles later gives the same one.
    assets->SetBundlesAsDownloadable(bundles, true);
    assets->RequestLoadBundles(bundles, this);
  }
}

void EventCustomVisualHandler::UnloadBundles(const std::vector<std::string>& bundles) {
  if (IStageAssetSource* assets = StageAssets()) {
    for (const std::string& bundle : bundles) assets->RequestUnloadBundle(bundle, this);
  }
}

// Sorts the contents of a bundle into badges and career stadiums by trying to read each asset as
// one and then as the other. Badges are handled in a first pass, so their listeners hear of the
// bundle before the stadium listeners do. Bundles that are not content bundles, or are empty, are
// ignored.
void EventCustomVisualHandler::OnRequestedBundleLoaded(
    const std::string& bundleName, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  auto content = std::dynamic_pointer_cast<Quillon::RYAssetBundles::ContentBundleLoadedData>(loadedData);
  if (!content || content->allAssets.empty()) return;
  for (const auto& asset : content->allAssets) {
    if (!asset) continue;
    if (auto badges = StadiumBadgesHandler::FromAsset(*asset)) {
      // Stored before the listeners are told, so a listener that asks this handler for a sprite
      // during the call already finds the new badges.
      loadedStadiumBadges[bundleName] = badges;
      TellLastFirst(allStadiumBadgesBundleDataListeners, bundleName,
                    [&](IStadiumBadgesBundleDataListener& l) { l.OnNewBadgesBundleDataLoaded(bundleName, badges); });
    }
  }
  for (const auto& asset : content->allAssets) {
    if (!asset) continue;
    if (auto stadium = CareerCustomStageHandler::FromAsset(*asset)) {
      // The stadium's template is another asset of the same bundle.
      for (const auto& other : content->allAssets) {
        if (other && !stadium->careerStadiumTemplate.empty() && other->name() == stadium->careerStadiumTemplate)
          stadium->careerStadiumTemplateObject = other->AsTemplate();
      }
      // A stadium whose template is missing is still stored and announced, with a null template
      // object that listeners have to expect.
      if (!stadium->careerStadiumTemplate.empty() && !stadium->careerStadiumTemplateObject)
        engine::Debug::LogWarning("[EventCustomVisualHandler] " + bundleName + " lacks its stadium template " +
                                  stadium->careerStadiumTemplate);
      // The map keeps one stadium per bundle: if a bundle holds several, each is announced but the
      // last one stays.
      loadedCareerCustomStadium[bundleName] = stadium;
      TellLastFirst(allCustomStadiumBundleDataListeners, bundleName, [&](ICareerCustomStadiumBundleDataListener& l) {
        l.OnNewCustomStadiumBundleDataLoaded(bundleName, stadium);
      });
    }
  }
}

// Tells the stadium listeners alone. The entries stored at loading stay in their maps, so lookups
// by bundle name still find them afterwards.
void EventCustomVisualHandler::OnBundleUnloaded(const std::string& bundleName) {
  TellLastFirst(allCustomStadiumBundleDataListeners, bundleName,
                [&](ICareerCustomStadiumBundleDataListener& l) { l.OnNewCustomStadiumBundleDataUnLoaded(bundleName); });
}
