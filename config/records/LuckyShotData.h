/*
 * A plain value whose defaults describe a near, normal shot with no wind power and an empty wall
 * list, so a record filled only in part can still be read.
 */
#pragma once
// The set-up of one lucky shot: wind, target, shooting spot and wall.

#include <cstdint>
#include <vector>

#include "config/records/ShotPlacement.h"

struct LuckyShotData {
  enum class WindDirection : int32_t { Left = 0, Right = 1 };

  int32_t id = 0;
  float windPower = 0;
  WindDirection windDirection = WindDirection::Left;
  float targetPosX = 0;
  float targetPosY = 0;
  Rerora::Player::Shots::Distance distance = Rerora::Player::Shots::Distance::Near;
  Rerora::Player::Shots::PositioningType position = Rerora::Player::Shots::PositioningType::Normal;
  std::vector<int32_t> wallConfiguration;
  float wallSpeed = 0;
  float wallDisplacement = 0;
  Rerora::Walls::WallPosition wallPosition = Rerora::Walls::WallPosition::Left;
  int32_t clientMinVersion = 0;
  std::vector<float> radiuses;
  // Starts at 1, unlike the ids and version above, which start at 0.
  int32_t stadiumId = 1;
};
