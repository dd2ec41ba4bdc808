/*
 * Picks the first row whose level and attempt ranges both hold the player's values, and expands it
 * into a list of rewards. The rows come from the configuration or straight from the caller, and
 * both ways share the same selection. Row order decides between overlapping ranges.
 */
#include "config/SpecialEventLoopPrizeParser.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"

namespace {

using Type = SpecialEventReward::Type;

// The pointer leads to the list the manager returns by reference, so use it at once and do not
// keep it.
const std::vector<SpecialEventLoopPrizeConfigurationInformations>* RowsOf(const std::string& rewardId) {
  ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? &config->GetAllPossibleSpecialEventLoopPrizes(rewardId) : nullptr;
}

// A row is downloaded data: a card count past any real prize is cut, so a
// typo cannot fill memory.
constexpr int32_t kMaxCardsOfOneKind = 100;

void AddCards(std::vector<SpecialEventReward>& out, int32_t count, Type type, const std::string& info) {
  if (count > kMaxCardsOfOneKind) {
    engine::Debug::LogWarning("[SpecialEvents] a loop prize lists " + std::to_string(count) + " " +
                              SpecialEventReward::TypeName(type) + " cards; " +
                              std::to_string(kMaxCardsOfOneKind) + " are given");
    count = kMaxCardsOfOneKind;
  }
  // Each card becomes its own reward with quantity 1 and id 0. A zero or negative count adds
  // nothing.
  for (int32_t i = 0; i < count; ++i) out.emplace_back(type, info, 1, 0);
}

}  // namespace

std::optional<std::vector<SpecialEventReward>> SpecialEventLoopPrizeParser::GetPrizeFromConfiguration(
    const std::string& rewardId, int32_t attemptCounter, int32_t playerLevel) {
  const auto* rows = RowsOf(rewardId);
  if (rows == nullptr) return std::nullopt;
  return GetPrizeFromRows(*rows, attemptCounter, playerLevel);
}

std::optional<std::vector<SpecialEventReward>> SpecialEventLoopPrizeParser::GetPrizeFromRows(
    const std::vector<SpecialEventLoopPrizeConfigurationInformations>& rows, int32_t attemptCounter,
    int32_t playerLevel) {
  // A player without a level yet is priced as a level-10 player.
  const int32_t level = playerLevel < 1 ? 10 : playerLevel;
  for (const SpecialEventLoopPrizeConfigurationInformations& row : rows) {
    // Both ends of a range count as inside: a row for levels 1 to 10 still applies at 10.
    if (level < row.fromLevel || level > row.toLevel) continue;
    if (attemptCounter < row.fromAttempt || attemptCounter > row.toAttempt) continue;
    std::vector<SpecialEventReward> rewards;
    const std::string& info = row.infoPopupTextId;
    if (row.coins > 0) rewards.emplace_back(Type::Coins, info, row.coins, SpecialEventReward::kCoinsId);
    if (row.cash > 0) rewards.emplace_back(Type::Cash, info, row.cash, SpecialEventReward::kCashId);
    AddCards(rewards, row.commonCards, Type::Common, info);
    AddCards(rewards, row.premiumCards, Type::Premium, info);
    AddCards(rewards, row.vipCards, Type::Vip, info);
    AddCards(rewards, row.randomCards, Type::RandomCard, info);
    if (row.extraItemQuantity > 0) rewards.emplace_back(Type::ExtraItem, info, row.extraItemQuantity, row.extraItemId);
    // A matching row with neither rewards nor a prize id does not end the search, so a later match
    // can still answer. A prize id alone returns an empty list, which callers must tell apart from
    // no value.
    if (!rewards.empty() || !row.prizeId.empty()) return rewards;
  }
  return std::nullopt;
}

int32_t SpecialEventLoopPrizeParser::HighestAttempt(const std::string& rewardId) {
  const auto* rows = RowsOf(rewardId);
  // Starting below attempt 0 separates a reward without rows from one whose last row ends at 0.
  int32_t highest = -1;
  if (rows != nullptr) {
    for (const auto& row : *rows) highest = std::max(highest, row.toAttempt);
  }
  return highest;
}
