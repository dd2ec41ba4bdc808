/*
 * Sorts video ladder prizes by their type text, numbers repeated types within one ladder, and
 * turns the items a bag prize gave into a bag reward for display.
 */
#include "ads/ui/VideoLadder.h"

#include <map>

#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"

namespace VideoLadder {

PrizeKind KindOf(const std::string& type) {
  if (type == "coins") return PrizeKind::Coins;
  if (type == "cash") return PrizeKind::Cash;
  // Unknown type text ends up here too, so a new kind of prize needs its own test above.
  return PrizeKind::Bag;
}

BagData::BagCategory BagCategoryOf(const std::string& type) {
  if (type.find("premium") != std::string::npos) return BagData::BagCategory::timedPremium;
  if (type.find("vip") != std::string::npos) return BagData::BagCategory::timedVip;
  return BagData::BagCategory::timedCommon;
}

std::vector<int32_t> EarlierOfSameType(const protocol::video_progressive& ladder) {
  std::map<std::string, int32_t> seen;
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(ladder.prize_list_size()));
  for (const protocol::prize_item& prize : ladder.prize_list()) {
    // try_emplace leaves an existing count alone, so a type's first prize keeps 0: coins, cash,
    // coins gives 0, 0, 1.
    auto [it, first] = seen.try_emplace(prize.type(), 0);
    if (!first) ++it->second;
    out.push_back(it->second);
  }
  return out;
}

int32_t LastOccurrenceOf(const protocol::video_progressive& ladder, const std::string& type) {
  // Starting at -1 turns the sum into the last match's index: three coins prizes give 2. An absent
  // type stays at -1 and is returned as 0.
  int32_t count = -1;
  for (const protocol::prize_item& prize : ladder.prize_list()) count += prize.type() == type ? 1 : 0;
  return count < 0 ? 0 : count;
}

TimedBagReward BagRewardOf(const std::vector<protocol::item_won>& given, const std::string& prizeType) {
  // The reward's answer paid these (net::PayVideoAdsReward): the bag page only shows them.
  TimedBagReward reward;
  for (const protocol::item_won& item : given)
    reward.products.emplace_back(item.items_id(), item.quantity(), item.has_duplicate_id() ? item.duplicate_id() : 0);
  reward.IsTimed = true;
  reward.bagCategory = BagCategoryOf(prizeType);
  return reward;
}

}  // namespace VideoLadder
