// The events manager's bookkeeping of event art in memory: which view holds
// which package, and the packages declared and made downloadable.
#include <algorithm>

#include "engine/Debug.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/PlayerData.h"

namespace {

using DataState = SpecialEventsManager::EventRamResponse::DataState;

// Looked up afresh at each use, and each use tests for null: without a downloads manager the
// records here are still kept, while flags and declarations are skipped.
SpecialEventsDownloadsManager* Downloads() { return SpecialEventsDownloadsManager::Get(); }

// Keeps the order of first appearance and ignores absent and empty names, so the lists handed to
// the downloads manager hold no blanks or repeats: adding "a", "b", "a" gives "a", "b".
void AddOnce(std::vector<std::string>& list, const std::optional<std::string>& name) {
  if (!name || name->empty()) return;
  if (std::find(list.begin(), list.end(), *name) == list.end()) list.push_back(*name);
}

// Compares addresses and never follows the listener, so it may be asked about a view that has
// since let go.
bool Holds(const RAMData& record, const ISpecialEventStateListener* listener) {
  const auto& listeners = record.GetAllListeners();
  return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

// Loading goes through the static request and needs no instance here; turning the default off
// needs an instance and a non-empty name, and otherwise does nothing.
void LoadByDefault(const std::string& package, bool load) {
  if (load) {
    SpecialEventsDownloadsManager::RequestPackage(package);
  } else if (SpecialEventsDownloadsManager* downloads = Downloads(); downloads != nullptr && !package.empty()) {
    downloads->SetLoadBundleByDefault(package, false);
  }
}

}  // namespace

// An empty optional means the question can't be answered: not initialized, RequestAssetBundles not
// yet run, or an unknown event. Error inside a response means the event is known but nobody holds
// its art and no listener was given.
std::optional<SpecialEventsManager::EventRamResponse> SpecialEventsManager::GetEventRamData(
    int32_t eventId, ISpecialEventStateListener* listener) {
  if (!EnsureInitialized() || !specialEventRamData) return std::nullopt;
  const std::shared_ptr<SpecialEventDescription> description = GetEvent(eventId);
  if (description == nullptr) return std::nullopt;
  EventRamResponse response;
  if (const auto found = specialEventRamData->find(eventId); found != specialEventRamData->end()) {
    found->second.AddListenerIfNotPresent(listener);
    // An event record has no loaded flag: a null asset is what reads as Loading, until
    // OnEventRamDataLoaded fills it in.
    response.dataState = found->second.dataAsset ? DataState::InRam : DataState::Loading;
    response.data = found->second.dataAsset;
    return response;
  }
  if (listener == nullptr) return response;  // Error: nobody asked for it, nothing starts
  const std::string package = description->assetBundlePackageName.value_or("");
  // The record must be in the map before the package is requested, because OnEventRamDataLoaded
  // serves just the records it finds there. References into a std::map stay valid as other entries
  // come and go.
  SpecialEventRAMData& record =
      specialEventRamData->emplace(eventId, SpecialEventRAMData(package, eventId, listener, nullptr)).first->second;
  SpecialEventsDownloadsManager* downloads = Downloads();
  const auto art = downloads != nullptr && !package.empty() ? downloads->GetLoadedArt(package) : nullptr;
  // The package may already be in memory, for instance through another event that shares it; the
  // answer is then InRam at once, and this listener gets no later call for it from here.
  if (art != nullptr && !art->events.empty()) {
    record.dataAsset = art->events.front();
    response.dataState = DataState::InRam;
    response.data = record.dataAsset;
    return response;
  }
  LoadByDefault(package, true);
  response.dataState = DataState::Loading;
  return response;
}

// Resolves the event to its cup type and leaves the rest to the overload by name. An event without
// a cup type passes an empty name on.
std::optional<SpecialEventsManager::CupRamResponse> SpecialEventsManager::GetCupRamData(
    int32_t eventId, ISpecialEventStateListener* listener) {
  if (!EnsureInitialized() || !cupRamData) return std::nullopt;
  const std::shared_ptr<SpecialEventDescription> description = GetEvent(eventId);
  if (description == nullptr) return std::nullopt;
  return GetCupRamData(description->cupTypeName.value_or(""), listener);
}

// Cup art is kept in two levels, package and then cup type name, since one package can bring
// several cups. The loaded flag belongs to the package, so a cup type first asked for after the
// delivery is answered without a new request.
std::optional<SpecialEventsManager::CupRamResponse> SpecialEventsManager::GetCupRamData(
    const std::string& cupTypeName, ISpecialEventStateListener* listener) {
  const auto type = cupTypes.find(cupTypeName);
  if (type == cupTypes.end() || type->second == nullptr || !cupRamData) return std::nullopt;
  const std::string package = type->second->assetBundlePackageName.value_or("");
  CupRamResponse response;
  if (const auto found = cupRamData->find(package); found != cupRamData->end()) {
    auto& holder = found->second;
    auto record = holder.ramDataValues.find(cupTypeName);
    if (record != holder.ramDataValues.end()) {
      record->second.AddListenerIfNotPresent(listener);
    } else if (listener != nullptr) {
      // A listener joining a package already on its way needs just a record; OnCupRamDataLoaded
      // will find it there, so no second request is made.
      record = holder.ramDataValues.emplace(cupTypeName, CupRAMData(package, listener, nullptr)).first;
    }
    if (!holder.isLoaded) {
      response.dataState = DataState::Loading;
      return response;
    }
    response.dataState = DataState::InRam;
    // InRam speaks for the whole package. The data stays null when the delivery had no cup of this
    // type, so a caller should test it before use.
    if (record != holder.ramDataValues.end()) response.data = record->second.dataAsset;
    return response;
  }
  if (listener == nullptr) return response;  // Error
  auto& holder = (*cupRamData)[package];
  holder.ramDataValues.emplace(cupTypeName, CupRAMData(package, listener, nullptr));
  SpecialEventsDownloadsManager* downloads = Downloads();
  const auto art = downloads != nullptr && !package.empty() ? downloads->GetLoadedArt(package) : nullptr;
  if (art != nullptr && !art->cups.empty()) {
    holder.isLoaded = true;
    // Each cup of the package is recorded, also those nobody asked for. With cups "gold" and
    // "silver" in one package, asking for "gold" fills both, and a later request for "silver"
    // finds the holder loaded and gets its asset at once.
    for (const auto& cup : art->cups) {
      auto record = holder.ramDataValues.find(cup->CupType);
      if (record == holder.ramDataValues.end()) {
        record = holder.ramDataValues.emplace(cup->CupType, CupRAMData(package, nullptr, nullptr)).first;
      }
      record->second.dataAsset = cup;
    }
    response.dataState = DataState::InRam;
    // The record was put in before the loop above, so at() can't throw, even when the package
    // lacks this cup type.
    response.data = holder.ramDataValues.at(cupTypeName).dataAsset;
    return response;
  }
  LoadByDefault(package, true);
  response.dataState = DataState::Loading;
  return response;
}

// The last listener to leave takes the record with it; while others remain, just this one is
// removed and the art stays.
void SpecialEventsManager::RemoveEventRamData(int32_t eventId, const ISpecialEventStateListener* listener) {
  if (!EnsureInitialized() || !specialEventRamData) return;
  const std::shared_ptr<SpecialEventDescription> description = GetEvent(eventId);
  const auto found = specialEventRamData->find(eventId);
  if (found == specialEventRamData->end()) return;
  // An event gone from the configuration still lets its listeners go: the
  // record holds plain pointers to them.
  if (description == nullptr) {
    found->second.RemoveListener(listener);
    return;
  }
  if (!found->second.HasThisOnlyListener(listener)) {
    found->second.RemoveListener(listener);
    return;
  }
  // Copied before the erase, which destroys the record that owns the string.
  const std::string package = found->second.packageName;
  specialEventRamData->erase(found);
  // Several events may share one package. If events 7 and 8 both use it, releasing 7 leaves the
  // package loading by default because 8 still names it; releasing 8 afterwards turns that off.
  const bool stillUsed = std::any_of(specialEventRamData->begin(), specialEventRamData->end(),
                                     [&](const auto& entry) { return entry.second.packageName == package; });
  if (!stillUsed) LoadByDefault(package, false);
  const std::string extra = description->extraDataPackageName.value_or("");
  if (!extra.empty()) {
    extraDataByPackageName.erase(extra);
    LoadByDefault(extra, false);
  }
}

void SpecialEventsManager::RemoveCupRamData(int32_t eventId, const ISpecialEventStateListener* listener) {
  if (!EnsureInitialized()) return;
  const std::shared_ptr<SpecialEventDescription> description = GetEvent(eventId);
  if (description != nullptr) {
    RemoveCupRamData(description->cupTypeName.value_or(""), listener);
  } else if (cupRamData) {
    // Without the event its cup type is unknown: the listener goes from every cup.
    for (auto& [package, holder] : *cupRamData)
      for (auto& [name, record] : holder.ramDataValues) record.RemoveListener(listener);
  }
}

// Starts from the package the configuration gives the cup type now, and searches the other holders
// when the listener isn't found there.
void SpecialEventsManager::RemoveCupRamData(const std::string& cupTypeName, const ISpecialEventStateListener* listener) {
  if (!cupRamData) return;
  const auto type = cupTypes.find(cupTypeName);
  auto found = cupRamData->end();
  if (type != cupTypes.end() && type->second != nullptr) {
    found = cupRamData->find(type->second->assetBundlePackageName.value_or(""));
  }
  const auto heldThere = [&](const auto& holder) {
    const auto record = holder.ramDataValues.find(cupTypeName);
    return record != holder.ramDataValues.end() && Holds(record->second, listener);
  };
  if (listener != nullptr && (found == cupRamData->end() || !heldThere(found->second))) {
    // A newer configuration may have dropped the cup type or moved it to another
    // package: the hold is let go where it was taken, or the holder would call
    // a view that is gone when the old package comes in.
    const auto elsewhere = std::find_if(cupRamData->begin(), cupRamData->end(),
                                        [&](const auto& entry) { return heldThere(entry.second); });
    if (elsewhere != cupRamData->end()) found = elsewhere;
  }
  if (found == cupRamData->end()) return;
  // A copy, since erasing the holder below also destroys its key.
  const std::string package = found->first;
  bool anyListener = false;
  // The listener leaves each cup record of the package, not just the named one. The holder and its
  // art go once none of the records has a listener left, as the package is loaded and dropped as a
  // whole.
  for (auto& [name, record] : found->second.ramDataValues) {
    record.RemoveListener(listener);
    anyListener = anyListener || !record.GetAllListeners().empty();
  }
  if (anyListener) return;
  cupRamData->erase(found);
  LoadByDefault(package, false);
}

bool SpecialEventsManager::GetExtraDataIfPresent(const std::string& packageName,
                                                 std::shared_ptr<SpecialEventExtraDataSO>& asset) const {
  // Cleared first, so a caller that passes a used pointer never keeps an earlier asset after a
  // false return.
  asset = nullptr;
  if (packageName.empty()) return false;
  const auto found = extraDataByPackageName.find(packageName);
  // A package delivered with a null asset is stored as null and counts as absent here.
  if (found == extraDataByPackageName.end() || found->second == nullptr) return false;
  asset = found->second;
  return true;
}

std::vector<std::string> SpecialEventsManager::GetSpecialEventsAssetBundlePacks() const {
  std::vector<std::string> packages;
  if (specialEvents) {
    for (const auto& [id, description] : *specialEvents) {
      // An event without an art package is passed over entirely, so its extra data package isn't
      // listed either.
      if (description == nullptr || description->assetBundlePackageName.value_or("").empty()) continue;
      AddOnce(packages, description->assetBundlePackageName);
      AddOnce(packages, description->extraDataPackageName);
    }
  }
  // Cup packages are listed for all configured cup types, whether or not an event uses them.
  for (const auto& [name, type] : cupTypes) {
    if (type != nullptr) AddOnce(packages, type->assetBundlePackageName);
  }
  return packages;
}

void SpecialEventsManager::RequestAssetBundles() {
  // Created just once: a repeated call keeps the existing records and their listeners. Until this
  // has run, the art queries answer with an empty optional and deliveries of event and cup art are
  // ignored.
  if (!specialEventRamData) specialEventRamData.emplace();
  if (!cupRamData) cupRamData.emplace();
  const std::vector<std::string> packages = GetSpecialEventsAssetBundlePacks();
  if (packages.empty()) return;
  if (SpecialEventsDownloadsManager* downloads = Downloads()) downloads->DeclareBundles(packages, true);
}

void SpecialEventsManager::SetOwnedCupsAsDownlodable() {
  const PlayerData* player = PlayerData::Instance();
  // The loop below dereferences specialEvents, so it relies on this check having passed.
  if (player == nullptr || !EnsureInitialized()) return;
  std::vector<std::string> packages;
  for (const auto& [id, description] : *specialEvents) {
    // Ownership is judged by the event's cup item; an owned cup brings in both the event's package
    // and that of its cup type.
    if (description == nullptr || !player->OwnProduct(description->myCupItemId)) continue;
    if (description->assetBundlePackageName.value_or("").empty()) continue;
    AddOnce(packages, description->assetBundlePackageName);
    const auto type = cupTypes.find(description->cupTypeName.value_or(""));
    if (type != cupTypes.end() && type->second != nullptr) AddOnce(packages, type->second->assetBundlePackageName);
  }
  if (packages.empty()) return;
  if (SpecialEventsDownloadsManager* downloads = Downloads()) downloads->SetBundlesAsDownloadable(packages, true);
}

// The extra data package is added on its own account here, even when the event has no art package.
void SpecialEventsManager::MakeEventPackagesDownloadable(const SpecialEventDescription& description,
                                                         bool withCupPackage) {
  SpecialEventsDownloadsManager* downloads = Downloads();
  if (downloads == nullptr) return;
  std::vector<std::string> packages;
  AddOnce(packages, description.assetBundlePackageName);
  if (withCupPackage) {
    const auto type = cupTypes.find(description.cupTypeName.value_or(""));
    if (type != cupTypes.end() && type->second != nullptr) AddOnce(packages, type->second->assetBundlePackageName);
  }
  AddOnce(packages, description.extraDataPackageName);
  if (!packages.empty()) downloads->SetBundlesAsDownloadable(packages, true);
}

void SpecialEventsManager::OnEventRamDataLoaded(const std::string& packageName,
                                                std::shared_ptr<SpecialEventDataSO> asset) {
  if (!specialEventRamData) return;
  for (auto& [id, record] : *specialEventRamData) {
    if (record.packageName != packageName) continue;
    // Stored before anyone is told, so a listener that calls GetEventRamData from its callback is
    // answered InRam.
    record.dataAsset = asset;
    // A listener may let go while it is told, itself or another: walk a copy,
    // last to first, and tell only those that still hold the record.
    const std::vector<ISpecialEventStateListener*> listeners = record.GetAllListeners();
    // Copied because id refers into the map entry, which a listener may erase by releasing the
    // art; the entry is looked up again by this value before each call.
    const int32_t eventId = id;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
      const auto held = specialEventRamData->find(eventId);
      if (held == specialEventRamData->end() || !Holds(held->second, *it)) continue;
      (*it)->OnEventRamDataLoaded(held->second.eventId, asset);
    }
    // The loop must not go on after the callbacks: a listener may have erased this entry, and
    // stepping the iterator from it would be undefined.
    return;
  }
}

void SpecialEventsManager::OnCupRamDataLoaded(const std::string& packageName,
                                              const std::vector<std::shared_ptr<SpecialEventCupSO>>& assets) {
  if (!cupRamData) return;
  const auto found = cupRamData->find(packageName);
  if (found == cupRamData->end()) return;  // nobody asked for it
  // Set even when the list of assets is empty, so later queries for this package report InRam
  // rather than Loading.
  found->second.isLoaded = true;
  // Holds copies of the listener lists and shares ownership of the assets, so both outlive a
  // release made during the calls.
  std::vector<std::pair<std::vector<ISpecialEventStateListener*>, std::shared_ptr<SpecialEventCupSO>>> calls;
  for (const auto& asset : assets) {
    if (asset == nullptr) continue;
    auto record = found->second.ramDataValues.find(asset->CupType);
    if (record == found->second.ramDataValues.end()) {
      // A cup nobody asked for still gets a record, without a listener, so its asset is there for
      // a later query.
      record = found->second.ramDataValues.emplace(asset->CupType, CupRAMData(packageName, nullptr, nullptr)).first;
    }
    record->second.dataAsset = asset;
    calls.emplace_back(record->second.GetAllListeners(), asset);
  }
  // Told after the bookkeeping, so that a listener that releases meets no half-filled holder;
  // one let go by an earlier call is not told.
  for (const auto& [listeners, asset] : calls) {
    for (ISpecialEventStateListener* listener : listeners) {
      const auto holder = cupRamData->find(packageName);
      // All pending calls concern this one package, so once its holder is gone nobody is left to
      // tell.
      if (holder == cupRamData->end()) return;
      const auto record = holder->second.ramDataValues.find(asset->CupType);
      if (record == holder->second.ramDataValues.end() || !Holds(record->second, listener)) continue;
      listener->OnCupRamDataLoaded(asset);
    }
  }
}

void SpecialEventsManager::OnEventExtraDataLoaded(const std::string& packageName,
                                                  std::shared_ptr<SpecialEventExtraDataSO> asset) {
  // Stored before the event fires, so a subscriber that calls GetExtraDataIfPresent finds the
  // asset. A second delivery for the same package replaces the first.
  extraDataByPackageName[packageName] = asset;
  OnExtraDataLoaded(packageName, asset);
}
