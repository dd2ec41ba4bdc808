/*
 * Holds the join requirements as a list of id and data pairs and answers lookups by walking it
 * from the front. A concrete table fills it through SetRequirement in ParseRequirements; until it
 * is filled, ids are unknown and the lists come back empty. To test a player,
 * CreateEventTriggerData supplies the player's values, Find picks the requirement, and its
 * condition text is evaluated against them.
 */
#include "clubs/ClubRequirementsHandler.h"

#include <algorithm>

#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSyntaxHelper.h"
#include "engine/Debug.h"

namespace RYClubs {

void ClubRequirementsHandler::SetRequirement(ClubRequirementConfigData data) {
  for (auto& [id, known] : clubRequirementConfigData) {
    if (id == data.id) {
      // The entry keeps its place, so a replacement does not reorder the lists built from the
      // table.
      known = std::move(data);
      return;
    }
  }
  const int32_t id = data.id;
  clubRequirementConfigData.emplace_back(id, std::move(data));
}

// The pointer leads into the vector. Do not keep it across SetRequirement, since an append may
// move the entries.
const ClubRequirementConfigData* ClubRequirementsHandler::Find(int32_t id) const {
  for (const auto& [known, data] : clubRequirementConfigData)
    if (known == id) return &data;
  return nullptr;
}

bool ClubRequirementsHandler::IsRequirementValid(const std::vector<int32_t>& requirementId) {
  // The trigger data is owned here for the length of the check; the other overload only borrows
  // it.
  const std::unique_ptr<RYGameEvents::GameEventTriggerData> data = CreateEventTriggerData();
  return IsRequirementValid(data.get(), requirementId);
}

bool ClubRequirementsHandler::IsRequirementValid(const RYGameEvents::GameEventTriggerData* data,
                                                 const std::vector<int32_t>& requirementId) const {
  if (data == nullptr) return false;
  // The order settles the mixed cases: null data fails even an empty list, and an empty list
  // passes without a lookup. Of several ids only the first counts.
  if (requirementId.empty()) return true;
  const ClubRequirementConfigData* requirement = Find(requirementId.front());
  if (requirement == nullptr) return false;
  RYGameEvents::GameEventItem item;
  return RYGameEvents::GameEventsSyntaxHelper::ComputeActions(requirement->actionDataCheck, data, &item);
}

std::vector<int32_t> ClubRequirementsHandler::GetRequirementValues() const {
  std::vector<int32_t> values;
  for (const auto& [id, data] : clubRequirementConfigData) values.push_back(data.requirementValue);
  return values;
}

std::optional<int32_t> ClubRequirementsHandler::GetValueFromID(int32_t requirementID) const {
  if (const ClubRequirementConfigData* data = Find(requirementID)) return data->requirementValue;
  engine::Debug::LogError("Club requirements: no requirement " + std::to_string(requirementID));
  return std::nullopt;
}

int32_t ClubRequirementsHandler::GetIDFromValue(int32_t value) const {
  // Ids are meant to run from 0 without gaps; a gap is skipped rather than read.
  const int32_t count = static_cast<int32_t>(clubRequirementConfigData.size());
  // Walking the ids rather than the list makes the smallest id win when entries share a value,
  // whatever order they were added in. Ids at or above the table's size are not tried.
  for (int32_t id = 0; id < count; ++id) {
    const ClubRequirementConfigData* data = Find(id);
    if (data == nullptr) {
      engine::Debug::LogWarning("Club requirements: the table has no id " + std::to_string(id));
      continue;
    }
    if (data->requirementValue == value) return id;
  }
  return 0;
}

std::vector<std::string> ClubRequirementsHandler::GetDisplayValuesByTag(const std::string& tag) const {
  std::vector<std::string> out;
  for (const auto& [id, data] : clubRequirementConfigData)
    if (data.tag == tag) out.push_back(data.guiDisplayValue);
  return out;
}

std::vector<std::string> ClubRequirementsHandler::GetAllDisplayValues() const {
  std::vector<std::string> out;
  for (const auto& [id, data] : clubRequirementConfigData) out.push_back(data.guiDisplayValue);
  return out;
}

std::vector<int32_t> ClubRequirementsHandler::GetIdsByTag(const std::string& tag) const {
  std::vector<int32_t> out;
  for (const auto& [id, data] : clubRequirementConfigData)
    if (data.tag == tag) out.push_back(id);
  return out;
}

std::map<int32_t, std::string> ClubRequirementsHandler::GetIdsAndDisplayValsByTag(const std::string& tag) const {
  // The map sorts by id, whereas GetIdsByTag keeps the order of the table.
  std::map<int32_t, std::string> out;
  for (const auto& [id, data] : clubRequirementConfigData)
    if (data.tag == tag) out[id] = data.guiDisplayValue;
  return out;
}

std::vector<std::string> ClubRequirementsHandler::GetAllRequirementTags() const {
  std::vector<std::string> tags;
  // Searching the result keeps the tags in order of first appearance: none, coins, coins gives
  // none, coins.
  for (const auto& [id, data] : clubRequirementConfigData)
    if (std::find(tags.begin(), tags.end(), data.tag) == tags.end()) tags.push_back(data.tag);
  return tags;
}

}  // namespace RYClubs
