#pragma once
// The game's logo layout: a two-bit frame colour, every later field one bit
// lower and the top bit always clear. Every value exchanged with the server
// or stored uses it.

#include "clubs/ClubLogoData.h"

class CorvellClubsLogoData : public RYClubs::ClubLogoData {
 public:
  CorvellClubsLogoData(int32_t patternId, std::vector<int32_t> patternColorIds, int32_t frameId,
                       std::vector<int32_t> frameColorIds, int32_t iconId, std::vector<int32_t> iconColorIds);
  explicit CorvellClubsLogoData(int32_t fromServerId);
};
