#pragma once
// The VIP track of special events. So far only the passes the configuration
// defines; buying and using them comes with the special events area.

#include "config/records/VipPassData.h"

class VipTournamentHandler {
 public:
  using VipPassData = ::VipPassData;
};
