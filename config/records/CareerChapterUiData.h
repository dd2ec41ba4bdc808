/*
 * Holds plain values with defaults and no methods of its own. The lower, main, next-stadium and
 * coming-soon views each pair a position vector with a drag position, so the two belong together
 * when one is changed.
 */
#pragma once
// How a career chapter looks on the map: names, colours and camera spots.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class CareerChapterUiData {
 public:
  enum class OrientationConfiguration : int32_t { Left = 0, Right = 1 };

  int32_t ID = 0;
  std::string chapterName;
  std::string FlagUiId;
  std::string TextUiId;
  engine::Color tierLogoColor{1, 1, 1, 1};
  int32_t configurationId = 0;
  OrientationConfiguration stadiumOrientation = OrientationConfiguration::Left;
  // The vectors start at (1, 1, 1), not at the origin, so an entry left unfilled still has a
  // non-zero position and angles.
  engine::Vector3 stadiumPosition{1, 1, 1};
  engine::Vector3 stadiumEulerAngles{1, 1, 1};
  engine::Vector3 lowerViewPosition{1, 1, 1};
  float lowerViewDragPosition = 1;
  engine::Vector3 mainViewPosition{1, 1, 1};
  float mainViewDragPosition = 1;
  engine::Vector3 nextStadiumViewPosition{1, 1, 1};
  float nextStadiumDragPosition = 1;
  engine::Vector3 comingSoonViewPosition{1, 1, 1};
  float comingSoonDragPosition = 1;
  std::string customStadium;
  std::string careerBundleName;
};
