/*
 * Serves badge and cup art to views from two sources, the badges' manager for season badges and
 * the events manager for event cups. A request records the view with its quantity, then asks the
 * source with this helper as the listener; the answer comes back at once if the art is loaded,
 * otherwise later through the view's callback. The On...Loaded methods find the waiting views and
 * build their records with the same Build... functions as the direct answers. Badge listeners are
 * kept by badge id and cup listeners by cup type. A view stays recorded after it is answered, so
 * it has to free what it asked for.
 */
#include "events/ProfileBadgesHelper.h"

#include <algorithm>

#include "config/records/SpecialEventDescription.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(ProfileBadgesHelper, engine::MonoBehaviour);

namespace {

SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }
BadgesManager* Badges() { return BadgesManager::Get(); }

// An answer counts as loaded only with both the in-RAM state and an asset, so callers may
// dereference the data after this test.
bool HasData(const std::optional<SpecialEventsManager::EventRamResponse>& r) {
  return r && r->dataState == SpecialEventsManager::RamDataState::InRam && r->data != nullptr;
}
bool HasData(const std::optional<SpecialEventsManager::CupRamResponse>& r) {
  return r && r->dataState == SpecialEventsManager::RamDataState::InRam && r->data != nullptr;
}

// Turns a quantity counted from 1 into an index: with 4 entries, 2 gives 1, 0 gives 0 and 9 gives
// 3. The count must not be 0, as the upper bound would fall below the lower one; both callers rule
// out an empty list first.
int32_t ClampIndex(int32_t quantity, size_t count) {
  return std::clamp<int32_t>(quantity - 1, 0, static_cast<int32_t>(count) - 1);
}

}  // namespace

// SpecialEvent is returned only when the events manager exists and knows the id, so code in that
// case of a switch uses Events() without a null test.
ProfileBadgesHelper::ProfileBadgeType ProfileBadgesHelper::GetProfileBadgeType(int32_t id) {
  // The season range wins even over an event of the same id.
  if (PlayerData::ProductIsSeasonPassBadge(id)) return ProfileBadgeType::Season;
  SpecialEventsManager* events = Events();
  if (events != nullptr && events->GetEvent(id) != nullptr) return ProfileBadgeType::SpecialEvent;
  return ProfileBadgeType::Unknown;
}

// Leaves the listener maps alone, so asking creates nothing that must be freed.
bool ProfileBadgesHelper::IsProfileBadgeRamDataLoaded(int32_t id) {
  switch (GetProfileBadgeType(id)) {
    case ProfileBadgeType::Season: {
      BadgesManager* badges = Badges();
      return badges != nullptr && badges->GetBadgeBundleData(id, nullptr, true) != nullptr;
    }
    case ProfileBadgeType::SpecialEvent:
      return HasData(Events()->GetEventRamData(id, nullptr));
    default:
      return false;
  }
}

std::optional<ProfileBadgesHelper::ProfileBadgeRamData> ProfileBadgesHelper::GetOrRequestProfileBadgeRamData(
    int32_t id, IProfileBadgeHelperListener* listener, int32_t quantity) {
  // The view is recorded before the source is asked, so it is already in the list when the loaded
  // art is reported. It is recorded even for an id of unknown kind, which returns none.
  auto& list = profileBadgeRamDataListeners[id];
  auto mine = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == listener; });
  if (mine != list.end()) {
    // One entry per view and id: asking with quantity 1 and then 3 leaves a single entry with 3,
    // and one free removes it.
    mine->second = quantity;
  } else {
    list.emplace_back(listener, quantity);
  }
  switch (GetProfileBadgeType(id)) {
    case ProfileBadgeType::Season: {
      BadgesManager* badges = Badges();
      if (badges == nullptr) return std::nullopt;
      // The source is given this helper, not the view, so several views of one badge count as one
      // holder there. The quantity plays no part for a season badge.
      const std::shared_ptr<BadgeBundleData> data = badges->GetBadgeBundleData(id, this, false);
      const BadgesManager::SeasonBadgeDescription* descr = badges->GetBadgeDescription(id);
      if (data == nullptr || descr == nullptr) return std::nullopt;
      return BuildProfileBadgeRamData(*descr, *data);
    }
    case ProfileBadgeType::SpecialEvent: {
      SpecialEventsManager* events = Events();
      const auto answer = events->GetEventRamData(id, this);
      const std::shared_ptr<SpecialEventDescription> descr = events->GetEvent(id);
      // The description supplies the names and the asset the art, so the record needs both.
      if (!HasData(answer) || descr == nullptr) return std::nullopt;
      return BuildProfileBadgeRamData(*descr, *answer->data, quantity);
    }
    default:
      return std::nullopt;
  }
}

// Lets the source go only when the last view of the id has left. The emptied list stays in the
// map, so finding an id there does not mean that someone is waiting. An id never requested returns
// before the source is touched.
void ProfileBadgesHelper::FreeProfileBadgeRamData(int32_t id, const IProfileBadgeHelperListener* listener) {
  const auto found = profileBadgeRamDataListeners.find(id);
  if (found == profileBadgeRamDataListeners.end()) return;
  auto& list = found->second;
  std::erase_if(list, [&](const auto& p) { return p.first == listener; });
  if (!list.empty()) return;
  switch (GetProfileBadgeType(id)) {
    case ProfileBadgeType::Season:
      if (BadgesManager* badges = Badges()) badges->FreeBadgeSprite(id, this);
      break;
    case ProfileBadgeType::SpecialEvent:
      Events()->RemoveEventRamData(id, this);
      break;
    default:
      break;
  }
}

// None means that the badge or its description is not known; an event that names no cup type gives
// an empty string instead.
std::optional<std::string> ProfileBadgesHelper::CupTypeOf(int32_t id) const {
  switch (GetProfileBadgeType(id)) {
    case ProfileBadgeType::Season: {
      const BadgesManager* badges = Badges();
      const BadgesManager::SeasonBadgeDescription* descr = badges != nullptr ? badges->GetBadgeDescription(id) : nullptr;
      if (descr == nullptr) return std::nullopt;
      return descr->cupTypeName;
    }
    case ProfileBadgeType::SpecialEvent: {
      const std::shared_ptr<SpecialEventDescription> descr = Events()->GetEvent(id);
      if (descr == nullptr) return std::nullopt;
      return descr->cupTypeName.value_or("");
    }
    default:
      return std::nullopt;
  }
}

std::optional<ProfileBadgesHelper::CupRamData> ProfileBadgesHelper::GetOrRequestCupRamData(
    int32_t id, IProfileBadgeHelperListener* listener, int32_t quantity) {
  const ProfileBadgeType type = GetProfileBadgeType(id);
  const std::optional<std::string> cupType = CupTypeOf(id);
  SpecialEventsManager* events = Events();
  if (!cupType || events == nullptr) return std::nullopt;
  // Filed under the cup type because a loaded cup asset reports its type and not the badge that
  // asked for it. The id is kept beside the quantity, since badges of both kinds may share a type.
  SetCupRamDataListener(*cupType, listener, id, quantity);
  // A season badge asks by cup type and ignores the quantity, while an event asks by its id and
  // picks the cup by quantity.
  if (type == ProfileBadgeType::Season) {
    const auto answer = events->GetCupRamData(*cupType, this);
    return HasData(answer) ? BuildCupRamData(*answer->data) : std::nullopt;
  }
  const auto answer = events->GetCupRamData(id, this);
  return HasData(answer) ? BuildCupRamData(*answer->data, quantity) : std::nullopt;
}

void ProfileBadgesHelper::FreeCupRamData(int32_t id, const IProfileBadgeHelperListener* listener) {
  const std::optional<std::string> cupType = CupTypeOf(id);
  if (!cupType) return;
  // The cup art is shared by every badge of the type, so it is released only when no view is left
  // for any of them.
  if (UnsetCupRamDataListener(*cupType, listener, id))
    if (SpecialEventsManager* events = Events()) events->RemoveCupRamData(*cupType, this);
}

// Keeps one entry per view, holding one pair per badge. A view asking for id 7 with quantity 2 and
// id 9 with quantity 1 has the pairs (7, 2) and (9, 1); asking again for 7 with 3 changes the
// first pair to (7, 3).
void ProfileBadgesHelper::SetCupRamDataListener(const std::string& cupType, IProfileBadgeHelperListener* listener,
                                                int32_t id, int32_t quantity) {
  auto& listeners = cupRamDataListeners[cupType];
  auto mine = std::find_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.first == listener; });
  // The iterator is taken from the insert, as growing the vector may invalidate the one found
  // before.
  if (mine == listeners.end()) mine = listeners.insert(listeners.end(), {listener, {}});
  Pairs& pairs = mine->second;
  auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == id; });
  if (same != pairs.end()) {
    same->second = quantity;
  } else {
    pairs.emplace_back(id, quantity);
  }
}

bool ProfileBadgesHelper::UnsetCupRamDataListener(const std::string& cupType, const IProfileBadgeHelperListener* listener,
                                                  int32_t id) {
  const auto found = cupRamDataListeners.find(cupType);
  // A type nobody is recorded for also counts as free, so the caller goes on to release it.
  if (found == cupRamDataListeners.end()) return true;
  auto& listeners = found->second;
  auto mine = std::find_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.first == listener; });
  if (mine != listeners.end()) {
    Pairs& pairs = mine->second;
    auto first = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == id; });
    if (first != pairs.end()) pairs.erase(first);
    // The view still shows another badge of this type. With the pairs (7, 2) and (9, 1), freeing 7
    // stops here and freeing 9 goes on to remove the view.
    if (!pairs.empty()) return false;
    listeners.erase(mine);
  }
  if (!listeners.empty()) return false;
  // Ends the life of the list that `listeners` refers to, so it must come last.
  cupRamDataListeners.erase(found);
  return true;
}

// The quantity picks the colour, clamped, and is also passed on unclamped as the value: with three
// colours, 5 gives the third colour and the value 5.
ProfileBadgesHelper::ProfileBadgeRamData ProfileBadgesHelper::BuildProfileBadgeRamData(const SpecialEventDescription& descr,
                                                                                       const SpecialEventDataSO& data,
                                                                                       int32_t quantity) {
  ProfileBadgeRamData r;
  r.nameId = descr.nameId.value_or("");
  r.nameAlternativeId = descr.otherNameId.value_or("");
  r.customTitleId = descr.customEventTitle.value_or("");
  r.badgeSprite = data.Logo;
  r.badgeNormals = data.LogoNormal;
  // Without colours the record keeps its default white, and the clamp is not reached with a count
  // of 0.
  if (data.badgeBgs.empty()) {
    engine::Debug::LogWarning("[ProfileBadges] event " + std::to_string(descr.id) + " has no badge colours: white");
  } else {
    r.bgColor = data.badgeBgs[ClampIndex(quantity, data.badgeBgs.size())];
  }
  r.value = quantity;
  r.presentationParticleEffects = data.presentationParticleEffects;
  return r;
}

// A season badge has a single colour and always the value 1; its custom title stays empty.
ProfileBadgesHelper::ProfileBadgeRamData ProfileBadgesHelper::BuildProfileBadgeRamData(
    const BadgesManager::SeasonBadgeDescription& descr, const BadgeBundleData& bundleData) {
  ProfileBadgeRamData r;
  r.nameId = descr.titleId;
  r.nameAlternativeId = descr.subtitleId;
  r.badgeSprite = bundleData.sprite;
  r.badgeNormals = bundleData.normals;
  r.bgColor = descr.color;
  r.value = 1;
  r.presentationParticleEffects = bundleData.presentationParticleEffects;
  return r;
}

std::optional<ProfileBadgesHelper::CupRamData> ProfileBadgesHelper::BuildCupRamData(const SpecialEventCupSO& data,
                                                                                    int32_t quantity) {
  if (data.CupTemplates.empty()) {
    engine::Debug::LogWarning("[ProfileBadges] cup type " + data.CupType + " has no cup templates");
    return std::nullopt;
  }
  return CupRamData{data.CupTemplates[ClampIndex(quantity, data.CupTemplates.size())].cupTemplate};
}

// A season badge gets the last template: passing the count 4 as the quantity gives index 3. An
// empty list passes 0 and ends in the other overload's warning and none.
std::optional<ProfileBadgesHelper::CupRamData> ProfileBadgesHelper::BuildCupRamData(const SpecialEventCupSO& data) {
  return BuildCupRamData(data, static_cast<int32_t>(data.CupTemplates.size()));
}

// Answers the views whose request returned none, and also any that were answered before and are
// still recorded. The record is built for each view because the quantities may differ. A null
// asset is dropped without telling the views.
void ProfileBadgesHelper::OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) {
  const auto found = profileBadgeRamDataListeners.find(eventId);
  SpecialEventsManager* events = Events();
  if (dataAsset == nullptr || found == profileBadgeRamDataListeners.end() || events == nullptr) return;
  const std::shared_ptr<SpecialEventDescription> descr = events->GetEvent(eventId);
  if (descr == nullptr) return;
  // A listener may free itself when told.
  const auto listeners = found->second;
  for (const auto& [listener, quantity] : listeners)
    if (listener != nullptr) listener->OnProfileBadgeRamDataReady(BuildProfileBadgeRamData(*descr, *dataAsset, quantity));
}

void ProfileBadgesHelper::OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) {
  if (dataAsset == nullptr) return;
  const auto found = cupRamDataListeners.find(dataAsset->CupType);
  if (found == cupRamDataListeners.end()) return;
  // Copied, pairs included, because a view may free its cup from within the callback and so change
  // or erase the list being walked.
  const auto listeners = found->second;
  for (const auto& [listener, pairs] : listeners) {
    // A view is called once for each badge it asked for, so two ids of one cup type bring two
    // calls.
    for (const auto& [id, quantity] : pairs) {
      std::optional<CupRamData> record;
      // The kind is decided per id, as one asset may serve event and season badges at once. An id
      // no longer known gives no record and no call.
      switch (GetProfileBadgeType(id)) {
        case ProfileBadgeType::SpecialEvent: record = BuildCupRamData(*dataAsset, quantity); break;
        case ProfileBadgeType::Season: record = BuildCupRamData(*dataAsset); break;
        default: break;
      }
      if (record && listener != nullptr) listener->OnCupRamDataReady(*record);
    }
  }
}

void ProfileBadgesHelper::OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) {
  if (bundleData == nullptr) return;
  const auto found = profileBadgeRamDataListeners.find(bundleData->Id);
  BadgesManager* badges = Badges();
  // The list may be present but empty after its last view has left.
  if (found == profileBadgeRamDataListeners.end() || found->second.empty() || badges == nullptr) return;
  const BadgesManager::SeasonBadgeDescription* descr = badges->GetBadgeDescription(bundleData->Id);
  if (descr == nullptr) return;
  // One record serves all views, since a season badge does not depend on the quantity.
  const ProfileBadgeRamData record = BuildProfileBadgeRamData(*descr, *bundleData);
  // Walks a copy, so that a view can free itself during the call.
  const auto listeners = found->second;
  for (const auto& [listener, quantity] : listeners)
    if (listener != nullptr) listener->OnProfileBadgeRamDataReady(record);
}
