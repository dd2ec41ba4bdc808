/*
 * Turns a level into its configured prize and into a one-line payout whose key holds the level, so
 * a repeated payment of that level credits nothing more.
 */
#include "rewards/levelup/LevelUpPrize.h"

#include "config/ConfigurationManager.h"

namespace LevelUpPrize {

Award Of(int32_t level) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return {};
  // Prizes sit one row below the level reached: level 6 reads row 5. A row without coins or cash
  // gives {0, true}.
  const int32_t coins = config->GetLevelUpCashPrize(level - 1);
  if (coins >= 1) return {coins, false};
  return {config->GetLevelUpGoldPrize(level - 1), true};
}

std::string Key(int32_t level) { return GrantApplier::Key("levelup", std::to_string(level)); }

GrantApplier::Outcome Pay(int32_t level, const Award& award) {
  Payout payout;
  payout.kind = "levelup";
  payout.key = Key(level);
  payout.source = std::to_string(level);
  payout.lines.push_back(
      GrantLine::Delta(award.cash ? GrantLine::Target::Cash : GrantLine::Target::Coins, award.amount));
  return GrantApplier::Instance().Apply(payout);
}

}  // namespace LevelUpPrize
