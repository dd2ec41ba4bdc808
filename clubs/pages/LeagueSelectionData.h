#pragma once
// One row of the league picker: any league, or a division standing for the
// range of leagues from its own up to the top one.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Sprite;
}

struct LeagueSelectionData {
  int32_t id = 0;
  bool isAnyOption = false;
  std::string leagueLocalisationID;
  std::shared_ptr<engine::Sprite> leagueIcon;
  std::pair<int32_t, int32_t> minmaxLeagues{0, 0};
};
