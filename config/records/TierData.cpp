/*
 * Computes a tier's prize after tax, the crowd figure shown for it, and its log text. The crowd
 * starts from the server's population, is scaled by the threshold band it falls in, and gets a
 * random percentage on top. The result is kept in the tier for kPopulationCacheSeconds, so the
 * random part does not change on each call.
 */
#include "config/records/TierData.h"

#include "config/ConfigurationManager.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "persistence/PlayerData.h"

namespace Rerora {
namespace {

const char* GameplayTypeName(GameplayTypes type) {
  switch (type) {
    case GameplayTypes::Practice: return "Practice";
    case GameplayTypes::TargetRace: return "TargetRace";
    case GameplayTypes::Penaltykick: return "Penaltykick";
    case GameplayTypes::MiniGame: return "MiniGame";
    case GameplayTypes::Tutorial: return "Tutorial";
    default: return "None";
  }
}

const char* RuleTypeName(GameplayRuleTypes rule) {
  switch (rule) {
    case GameplayRuleTypes::Turn: return "Turn";
    case GameplayRuleTypes::Timed: return "Timed";
    default: return "None";
  }
}

const char* MiniGameTypeName(MiniGameType type) {
  switch (type) {
    case MiniGameType::Crossbar: return "Crossbar";
    case MiniGameType::Goalkeeper: return "Goalkeeper";
    case MiniGameType::BoxTakedown: return "BoxTakedown";
    case MiniGameType::LuckyShot: return "LuckyShot";
    case MiniGameType::Trickshots: return "Trickshots";
    default: return "TargetShoting";
  }
}

// The server's crowd of the tier; a session that brought no figures counts as an empty tier.
int32_t ServerPopulation(int32_t tierId) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return 0;
  const std::optional<protocol::tier_info> info = player->GetTierInfo(tierId);
  return info ? info->population() : 0;
}

}  // namespace

int32_t TierData::GetTierPrizeWithTaxes() const {
  // The tax is cut to a whole number before it is subtracted: a prize of 250 at 5 percent owes
  // 12.5, pays 12 and leaves 238.
  const float tax = static_cast<float>(prize) / 100.0f * static_cast<float>(taxes);
  return prize - static_cast<int32_t>(tax);
}

int32_t TierData::GetTierDisplayPopulation() {
  ConfigurationManager* config = ConfigurationManager::Get();
  // Answered ahead of the cache, so a forced real figure is neither held back by a stored one nor
  // stored itself.
  if (config != nullptr && config->IsRealPopulationForced()) return ServerPopulation(id);

  const double now = engine::Time::timeAsDouble();
  // A time of 0 means nothing is stored yet.
  if (lastPopulationTime > 0 && now < lastPopulationTime + kPopulationCacheSeconds) return lastPopulationValue;

  const int32_t population = ServerPopulation(id);
  int32_t shown = population;
  const size_t n = populationThresholds.size();
  // Short multiplier or extra lists are a sheet fault: show the server's figure rather than read past them.
  if (n > 0 && populationMultipliers.size() >= n && populationRandomPlusPerc.size() >= n) {
    // Starts at the last band, which catches a population above every threshold. With thresholds
    // 100 and 500, a crowd of 100 falls in band 0, while 300 and 900 fall in band 1.
    size_t i = n - 1;
    for (size_t k = 0; k < n; ++k) {
      if (populationThresholds[k] >= population) {
        i = k;
        break;
      }
    }
    // The lowest band scales its threshold instead of the population, so small tiers show one base
    // figure: threshold 100 with multiplier 1.5 gives 150 even for an empty tier.
    if (i == 0)
      shown = static_cast<int32_t>(populationMultipliers[0] * static_cast<float>(populationThresholds[0]));
    else
      shown = static_cast<int32_t>(populationMultipliers[i] * static_cast<float>(population));
    const int32_t extra = populationRandomPlusPerc[i];
    if (extra >= 1) {
      const int32_t k = engine::Random::Range(0, extra);
      // The drawn number is a percentage of the scaled figure: 150 with a draw of 7 adds 10.5, cut
      // to 10, and shows 160. The product is taken in 64 bits because a large crowd times the
      // percentage could overflow 32.
      shown += static_cast<int32_t>(static_cast<float>(static_cast<int64_t>(shown) * k) * 0.01f);
    }
  }
  lastPopulationValue = shown;
  lastPopulationTime = now;
  return shown;
}

std::string TierData::ToString() const {
  return "Id=" + std::to_string(id) + ", TierId=" + std::to_string(TierId) + ", stageName=" + stageName +
         ", displayName=" + displayName + ", entryFee=" + std::to_string(entryFee) +
         ", prize=" + std::to_string(prize) + ", taxes=" + std::to_string(taxes) +
         ", pointsToWin=" + std::to_string(pointsToWin) + ", gameplayType=" + GameplayTypeName(gameplayType) +
         ", gameplayRuleType=" + RuleTypeName(gameplayRuleType) + ", miniGameType=" + MiniGameTypeName(miniGameType) +
         ", miniGameData=" + miniGameData.toString() + ", turnTimeout=" +
         std::to_string(turnTimeout) + ", rewardXpWin=" + std::to_string(rewardXpWin) +
         ", rewardXpLoss=" + std::to_string(rewardXpLoss) + ", matchDuration=" + std::to_string(matchDuration) +
         ", stadiumId=" + std::to_string(stadiumId);
}

}  // namespace Rerora
