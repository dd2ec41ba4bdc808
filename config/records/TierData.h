#pragma once
// One multiplayer tier (arena): its stadium package, fee, prize and the match
// settings the match start reads. Filled from the configuration's tier sheet.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/records/GameTypes.h"
#include "config/records/MiniGameData.h"
#include "config/records/WallPattern.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Rerora {

enum class Rate : int32_t { None = 0, LowRate = 1, MedRate = 2, HighRate = 3, Always = 4 };

// Where a tier's stadium comes from.
enum class StagePackage : int32_t { Local = 0, External = 1, ExternalAutoDownloadWifi = 2, ExternalAutoDownloadAlways = 3 };

struct TierData {
  int32_t id = 0;
  StagePackage package = StagePackage::Local;
  std::optional<std::string> packageName;
  std::string displayName;
  int32_t TierId = 0;
  std::string stageName;
  int32_t entryFee = 0;
  int32_t prize = 0;
  // Percentage taken from the prize.
  int32_t taxes = 0;
  int32_t pointsToWin = 0;
  GameplayTypes gameplayType = GameplayTypes::None;
  GameplayRuleTypes gameplayRuleType = GameplayRuleTypes::None;
  engine::Color titleBackgroundColor{};
  engine::Rect logoRect{};
  float turnTimeout = 0;
  int32_t rewardXpWin = 0;
  int32_t rewardXpLoss = 0;
  std::optional<std::string> backgroundImage;
  std::optional<std::string> logoImage;
  float matchDuration = 0;
  bool isComingSoon = false;
  std::vector<int32_t> populationThresholds;
  std::vector<float> populationMultipliers;
  std::vector<int32_t> populationRandomPlusPerc;
  Rate movingTargetsRate = Rate::None;
  Rate wallsRate = Rate::None;
  WallPattern wallPattern;
  Rate luckyBallRate = Rate::None;
  bool tricks = false;
  float movingWallSpeed = 0;
  float movingWallDisplacement = 0;
  int32_t stadiumId = 0;
  // The player level at which the tier unlocks.
  int32_t levelLock = 0;
  MiniGameType miniGameType = MiniGameType::TargetShoting;
  MiniGameData miniGameData;
  double lastPopulationTime = -1;
  int32_t lastPopulationValue = -1;

  // A shallow copy for playing the tier with other values; the table's record stays as it is.
  TierData Clone() const { return *this; }
  // The winner's coins: the prize less the tax, the tax cut to whole coins.
  int32_t GetTierPrizeWithTaxes() const;
  // The crowd the card shows; recomputed at most every 30 s of game clock so the random extra
  // does not flicker while cards are set up again.
  int32_t GetTierDisplayPopulation();
  // The tier's pictures and its stadium are loaded. Defined by the tiers area,
  // which holds their bundles (career/tiers/TierReadiness.cpp).
  bool IsTierRedyOnDevice() const;
  std::string ToString() const;

  static constexpr double kPopulationCacheSeconds = 30.0;
};

}  // namespace Rerora
