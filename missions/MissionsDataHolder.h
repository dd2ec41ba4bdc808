#pragma once
// The mission rows of the configuration and the plain records a mission and
// the server's status are made of.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RYMissions {

struct PrizeData {
  // A product id; 8000 stands for coins and 8001 for cash.
  uint32_t prizeId = 0;
  int32_t amount = 0;
};

struct BigPrizeStatus {
  // The first prize names the big prize in the pages.
  std::vector<PrizeData> prizes;
  uint32_t progress = 0;
  uint32_t total = 0;
  bool IsCompleted() const { return progress >= total; }
};

// One row of the missions sheet. The three lists are parallel: entry k of each makes binding k.
struct MissionConfigData {
  virtual ~MissionConfigData() = default;
  std::string ID;
  bool isSkippable = false;
  std::string title;
  std::string descr;
  std::vector<std::string> gameEvent;
  std::vector<std::string> gameEventCondition;
  std::vector<std::string> gameEventAction;
  // The game's own: the asset bundle holding the icon and the icon's id in it.
  std::string packageBundle;
  std::string icon;
};

class MissionsDataHolder {
 public:
  virtual ~MissionsDataHolder() = default;
  // Replaces the rows.
  virtual void SetupData(std::map<std::string, MissionConfigData> rows) { missionConfigurationData = std::move(rows); }
  std::optional<MissionConfigData> GetMissionConfigData(const std::string& id) const;

  std::map<std::string, MissionConfigData> missionConfigurationData;
};

}  // namespace RYMissions

// The game's row type is the library's, with the icon fields already there.
using ReroraMissionConfigData = RYMissions::MissionConfigData;
