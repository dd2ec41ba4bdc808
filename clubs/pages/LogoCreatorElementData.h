#pragma once
// One record of the logo editor's lists: a palette colour, or an element
// (icon, frame, pattern) with the colours its section has chosen.

#include <cstdint>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/math/Color.h"

struct LogoCreatorElementData {
  int32_t assetID = 0;
  RYClubs::ClubLogoAssetType assetType = RYClubs::ClubLogoAssetType::Icon;
  bool isColorAsset = false;
  std::vector<engine::Color> colors;
  bool selected = false;
};
