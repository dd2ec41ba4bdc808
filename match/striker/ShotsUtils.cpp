/*
 * Turns a swipe, the kick animation and the player's stats into the numbers of a shot: flight-time
 * bounds, aim height, exit-angle bounds and curve amount. Each result starts from constants chosen
 * by distance, which mode and stats then scale, shift or clamp. The functions keep no state of
 * their own, but some read outside their arguments: the aim height depends on the current camera's
 * lengths, and the flight-time bounds may pass through the match services.
 */
#include "match/striker/ShotsUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "presentation/CameraManager.h"

namespace Rerora::Player {

using engine::Mathf;

namespace {

// Indexed by ballPower - 2, for stats 2 to 10. At every stat the lower bound shrinks more than the
// upper one.
constexpr std::array<float, 9> kMinMult{0.955f, 0.935f, 0.92f, 0.905f, 0.885f, 0.865f, 0.843f, 0.824f, 0.804f};
constexpr std::array<float, 9> kMaxMult{0.97f, 0.96f, 0.95f, 0.94f, 0.93f, 0.91f, 0.9f, 0.88f, 0.87f};
constexpr std::array<float, 9> kPenaltyMinMult{0.976f, 0.965f, 0.955f, 0.945f, 0.934f, 0.918f, 0.91f, 0.895f, 0.884f};

constexpr std::array<float, 10> kCapPenalty{4, 5.65f, 6.75f, 7.5f, 8.25f, 9.25f, 10, 11, 13, 16};
constexpr std::array<float, 10> kCoefPenalty{0.134f, 0.134f, 0.134f, 0.134f, 0.144f,
                                             0.154f, 0.164f, 0.174f, 0.183f, 0.196f};
constexpr std::array<float, 10> kCapFree{3.9f, 5.4f, 6.75f, 8, 8.5f, 9.1f, 9.85f, 10.75f, 11.5f, 12.75f};
constexpr std::array<float, 10> kCoefFree{0.134f, 0.134f, 0.134f, 0.134f, 0.134f,
                                          0.134f, 0.159f, 0.184f, 0.209f, 0.234f};

using SM = ::Rerora::Rerora::specialMoves;

}  // namespace

void ShotsUtils::GetPerfectTouchSpeed(GameType gameType, MiniGameType miniGameType, Distance distanceType,
                                      const ShotAnim& A, int32_t positionIndex, float d, int32_t ballPower,
                                      int32_t ballCurve, int32_t ballAccuracy, float& tMin, float& tMax,
                                      float lateralInput) {
  const bool miniGame = gameType == GameType::MiniGame;
  float extra = 0;
  switch (distanceType) {
    case Distance::Near:
      tMin = 0.441f + 0.05f * d;
      tMax = 0.855f + 0.05f * d;
      extra = 0.055f;
      break;
    case Distance::Mid:
      // Here the distance ratio weighs 0.2 instead of 0.03, the animation shifts both bounds, and
      // extra stays 0.
      if (gameType == GameType::PenaltyKicks || (miniGame && miniGameType == MiniGameType::Goalkeeper)) {
        tMin = 0.654f + 0.2f * d - (positionIndex == 0 ? 0.056f : 0.0f) + A.extraMinSpeed;
        tMax = 1.24f + 0.2f * d + A.extraMaxSpeed;
      } else {
        tMin = 0.48f + 0.03f * d;
        tMax = 0.945f + 0.03f * d;
        extra = 0.07f;
      }
      break;
    case Distance::Far:
      tMin = 0.59f + 0.02f * d;
      tMax = 1.15f + 0.02f * d;
      extra = 0.08f;
      break;
    default:
      tMin = tMax = 0;
      break;
  }
  // Curl counts only past 9.5 and with a curve stat of at least 2. The blend reaches its upper end
  // at 9.5 + 55 = 64.5, where curve 5 adds 0.09 + 0.0185 = 0.1085 to the lower bound.
  if (std::fabs(lateralInput) > 9.5f) {
    const int32_t cc = std::clamp(ballCurve, 1, 10);
    if (cc > 1) {
      tMin += Mathf::Lerp(0.088f + 0.0017f * static_cast<float>(cc), 0.09f + 0.0037f * static_cast<float>(cc),
                          (std::fabs(lateralInput) - 9.5f) / 55.0f);
      if (gameType == GameType::Targets || (miniGame && miniGameType == MiniGameType::TargetShoting)) tMax += extra;
    }
  }
  float minMult = 1, maxMult = 1, penaltyMinMult = 1;
  // Power 1 and values outside the tables keep all factors at 1.
  if (ballPower >= 2 && ballPower <= 10) {
    const auto i = static_cast<size_t>(ballPower - 2);
    minMult = kMinMult[i];
    maxMult = kMaxMult[i];
    penaltyMinMult = kPenaltyMinMult[i];
  }
  // In penalties accuracy moves the upper bound: stat 1 takes 0.0123 off it, stat 10 adds 0.1092.
  // Power scales only the lower one.
  if (gameType == GameType::PenaltyKicks) {
    float e = static_cast<float>(std::clamp(ballAccuracy, 1, 10)) * 0.0135f - 0.0258f;
    // These moves keep a tenth of the accuracy effect, loss or gain.
    if (A.specialMove == SM::strong_shot || A.specialMove == SM::rabona || A.specialMove == SM::panenka) e *= 0.1f;
    tMax += e;
    tMin *= penaltyMinMult;
  } else {
    tMin *= minMult;
    tMax *= maxMult;
  }
  // Has to stay last: the services change the finished bounds in place, after curl and power.
  if (miniGame && miniGameType == MiniGameType::Crossbar)
    GameplayManager::Services().InfluenceMinAndMaxFlyingTimeForThisChallenge(tMin, tMax);
}

std::array<float, 3> ShotsUtils::PerfectTouchLengths() {
  const Cameras::CameraManager* cameras = Cameras::CameraManager::Instance();
  const Cameras::PerfectTouchLengths t = cameras != nullptr ? cameras->GetCurrentCamFovData().perfectTouchLengths
                                                            : Cameras::CameraManager::DefaultCamFovSet().perfectTouchLengths;
  return {t.near, t.med, t.far};
}

float ShotsUtils::GetShotHeight(GameType /*gameType*/, Distance distanceType, float touchLength) {
  const std::array<float, 3> lengths = PerfectTouchLengths();
  float l0 = 0, hMax = 0;
  switch (distanceType) {
    case Distance::Near:
      l0 = lengths[0];
      hMax = ::Rerora::Rerora::shotMaxHeightNear;
      break;
    case Distance::Mid:
      l0 = lengths[1];
      hMax = ::Rerora::Rerora::shotMaxHeightMid;
      break;
    case Distance::Far:
      l0 = lengths[2];
      hMax = ::Rerora::Rerora::shotMaxHeightFar;
      break;
    default:
      break;
  }
  const float perfect = ::Rerora::Rerora::shotPerfectHeight;
  const float u = InputUtils::screenToUnits() * touchLength - l0;
  float off;
  if (u > 0) {
    off = Mathf::Lerp(0, hMax - perfect, Mathf::InverseLerp(0, 1.4f * l0, u));
  } else {
    // No perfect length (an unknown distance) gives the ground.
    const float q = l0 > 0 ? u / (0.51f * l0) : -Mathf::Infinity;
    // The fourth power makes small shortfalls cost little and larger ones a lot: a swipe short by
    // 0.51 * l0 loses 1 m, one short by half of that only 0.0625 m. The drop stops at the ground.
    off = Mathf::Max(-perfect, -(q * q * q * q));
  }
  // Overrides both branches near the perfect length, so small errors there all give the same
  // height.
  if (u > -0.1f && u < 0.3f) off = -0.175f;
  return Mathf::Max(0.0f, perfect + off);
}

void ShotsUtils::GetExitAngles(GameType gameType, Distance distanceType, const ShotAnim& A, float height,
                               float& exitAngleMin, float& exitAngleMax) {
  // Heights above 2.44 count as 2.44; 1.22 gives 0.5, hence a near maximum of 2.5.
  const float q = Mathf::Clamp01(height / 2.44f);
  switch (distanceType) {
    case Distance::Near:
      exitAngleMin = -11;
      exitAngleMax = 5 * q;
      break;
    case Distance::Mid:
      if (gameType == GameType::PenaltyKicks) {
        exitAngleMax = 0.9f * 2.6f * q + A.extraAngle;
        exitAngleMin = A.extraAngle - 15.5f;
      } else {
        exitAngleMin = -11;
        exitAngleMax = 2.6f * q;
      }
      break;
    case Distance::Far:
      exitAngleMin = -11;
      exitAngleMax = 1.2f * q;
      break;
    default:
      exitAngleMin = exitAngleMax = 0;
      break;
  }
}

float ShotsUtils::GetLateralForce(int32_t c, GameType gameType, const ShotAnim& A, float lateralInput,
                                  float /*distanceToTarget*/, float /*flyingTime*/, Distance distanceType) {
  float cap, coef;
  // A stat outside 1 to 10 reads no table: it gets the general cap and the lowest coef.
  const bool inTable = c >= 1 && c <= 10;
  const auto i = static_cast<size_t>(inTable ? c - 1 : 0);
  if (gameType == GameType::PenaltyKicks) {
    cap = (inTable ? kCapPenalty[i] : ::Rerora::Rerora::shotMaxLateralForce) * A.lateralMult;
    coef = inTable ? kCoefPenalty[i] : 0.134f;
  } else {
    cap = inTable ? kCapFree[i] : ::Rerora::Rerora::shotMaxLateralForce;
    coef = inTable ? kCoefFree[i] : 0.134f;
    // Distance matters only outside penalties. Mid raises the cap and leaves the slope; Far raises
    // both: stat 10 gets coef 0.284 and cap 22.75, so input 10 gives 2.84.
    if (distanceType == Distance::Mid) cap *= 1.2f;
    if (distanceType == Distance::Far) {
      cap += 10;
      coef += 0.05f;
    }
  }
  return Mathf::Clamp(coef * lateralInput, -cap, cap);
}

}  // namespace Rerora::Player
