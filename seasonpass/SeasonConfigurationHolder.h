#pragma once
// The seasons the configuration holds, by id in sheet order; the game's holder
// reads them from its sheets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/OrderedMap.h"
#include "seasonpass/SeasonConfigData.h"

namespace RYSeasonPass {

class SeasonConfigurationHolder {
 public:
  using SeasonMap = OrderedMap<std::string, std::shared_ptr<SeasonConfigData>>;

  virtual ~SeasonConfigurationHolder() = default;

  // Absent until the seasons are first read.
  std::optional<SeasonMap> seasonConfigurationData;

  virtual void RetrieveData() = 0;
  // Fills the rank table of one season.
  virtual void RetriveProgressionData(const std::string& id) = 0;

  std::shared_ptr<SeasonConfigData> GetSeasonData(const std::string& id) const;
  std::shared_ptr<SeasonConfigData> GetSeasonDataByPackageId(const std::string& packageId) const;
  const std::optional<SeasonMap>& GetAllSeasonData() const { return seasonConfigurationData; }
  bool ExistsSeasonWithUnlockLevel(int32_t level) const;
};

}  // namespace RYSeasonPass
