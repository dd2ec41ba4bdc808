#pragma once
// Join requirements: a configured table of demanded values, each with a
// condition in the game-event action language tested against the player.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RYGameEvents {
class GameEventTriggerData;
}

namespace RYClubs {

struct ClubRequirementConfigData {
  int32_t id = 0;
  std::string tag;
  bool enabledCheck = false;
  std::string actionDataCheck;
  std::string guiDisplayValue;
  std::string guiDisplayCrowdinID;
  std::string requirementName;
  int32_t minVersion = 0;
  int32_t maxVersion = 10000;
  int32_t requirementValue = 0;
};

class ClubRequirementsHandler {
 public:
  // By id, in the order added.
  std::vector<std::pair<int32_t, ClubRequirementConfigData>> clubRequirementConfigData;

  virtual ~ClubRequirementsHandler() = default;
  virtual void ParseRequirements() = 0;
  virtual std::unique_ptr<RYGameEvents::GameEventTriggerData> CreateEventTriggerData() = 0;

  // Adds or replaces the entry of its id.
  void SetRequirement(ClubRequirementConfigData data);
  const ClubRequirementConfigData* Find(int32_t id) const;

  bool IsRequirementValid(const std::vector<int32_t>& requirementId);
  bool IsRequirementValid(const RYGameEvents::GameEventTriggerData* data, const std::vector<int32_t>& requirementId) const;
  std::vector<int32_t> GetRequirementValues() const;
  // Nothing for an id the table does not hold.
  std::optional<int32_t> GetValueFromID(int32_t requirementID) const;
  // The smallest id with that value; 0 when none has it.
  int32_t GetIDFromValue(int32_t value) const;
  std::vector<std::string> GetDisplayValuesByTag(const std::string& tag) const;
  std::vector<std::string> GetAllDisplayValues() const;
  std::vector<int32_t> GetIdsByTag(const std::string& tag) const;
  std::map<int32_t, std::string> GetIdsAndDisplayValsByTag(const std::string& tag) const;
  std::vector<std::string> GetAllRequirementTags() const;
};

}  // namespace RYClubs
