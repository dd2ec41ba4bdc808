#pragma once
// The shot's pure arithmetic: flight-time bounds, aim height, exit-angle
// bounds and curve amount, by mode, distance, kick animation and stats.

#include <array>
#include <cstdint>

#include "match/control/GameplayTypes.h"
#include "match/control/Rerora.h"
#include "match/striker/PlayerShots.h"

namespace Rerora::Player {

class ShotsUtils {
 public:
  using Distance = PlayerShots::Distance;
  using ShotAnim = ::Rerora::Rerora::ShotAnim;

  // The swipe length (input units) that gives the perfect height, by
  // distance: the camera's set for this screen (its default set without a
  // camera manager).
  static std::array<float, 3> PerfectTouchLengths();

  static void GetPerfectTouchSpeed(GameType gameType, MiniGameType miniGameType, Distance distanceType,
                                   const ShotAnim& shotAnimData, int32_t positionIndex, float distanceRatio,
                                   int32_t ballPower, int32_t ballCurve, int32_t ballAccuracy, float& flyingTimeMin,
                                   float& flyingTimeMax, float lateralInput);
  // Aim height in metres from the vertical swipe length in pixels.
  static float GetShotHeight(GameType gameType, Distance distanceType, float touchLength);
  static void GetExitAngles(GameType gameType, Distance distanceType, const ShotAnim& shotData, float height,
                            float& exitAngleMin, float& exitAngleMax);
  // The curve amount L in metres (the sideways acceleration is L / T²).
  static float GetLateralForce(int32_t ballCurveStat, GameType gameType, const ShotAnim& shotData,
                               float lateralInput, float distanceToTarget, float flyingTime, Distance distanceType);
};

}  // namespace Rerora::Player
