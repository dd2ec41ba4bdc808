/*
 * Plain record of one configured shot, which LuckyShotManager copies when a visit starts and reads
 * for wind, target and wall.
 */
#pragma once
// The set-up of one lucky shot: wind, target, shooting spot and wall.

#include <cstdint>
#include <vector>

#include "match/striker/PlayerShots.h"
#include "minigames/Wall.h"

struct LuckyShotData {
  enum class WindDirection : int32_t { Left = 0, Right = 1 };

  int32_t id = 0;
  float windPower = 0;
  WindDirection windDirection = WindDirection::Left;
  float targetPosX = 0;
  float targetPosY = 0;
  Rerora::Player::PlayerShots::Distance distance = Rerora::Player::PlayerShots::Distance::Near;
  Rerora::Player::PlayerShots::PositioningType position = Rerora::Player::PlayerShots::PositioningType::Normal;
  // Empty means the manager hides the wall.
  std::vector<int32_t> wallConfiguration;
  float wallSpeed = 0;
  float wallDisplacement = 0;
  Rerora::Wall::WallPosition wallPosition = Rerora::Wall::WallPosition::Left;
  int32_t clientMinVersion = 0;
  // Used as diameters: a hit is measured against half of each.
  std::vector<float> radiuses;
  int32_t stadiumId = 1;
};
