/*
 * Looks up a mission's row by its id and hands back a copy, or nothing for an unknown id.
 */
#include "missions/MissionsDataHolder.h"

namespace RYMissions {

std::optional<MissionConfigData> MissionsDataHolder::GetMissionConfigData(const std::string& id) const {
  auto found = missionConfigurationData.find(id);
  if (found == missionConfigurationData.end()) return std::nullopt;
  return found->second;
}

}  // namespace RYMissions
