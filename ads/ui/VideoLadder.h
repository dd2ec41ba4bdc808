#pragma once
// What the ladder's cells share about its prizes: their kind, a bag prize's
// category and how many prizes of the same kind stand before each.

#include <cstdint>
#include <string>
#include <vector>

#include "config/records/BagData.h"
#include "config/records/TimedBagReward.h"
#include "protocol/adverts.pb.h"

namespace VideoLadder {

enum class PrizeKind { Coins, Cash, Bag };

PrizeKind KindOf(const std::string& type);
// Any bag: "premium" wins over "vip", neither is a common timed bag.
BagData::BagCategory BagCategoryOf(const std::string& type);
// Per prize, the number of earlier prizes of its type.
std::vector<int32_t> EarlierOfSameType(const protocol::video_progressive& ladder);
// Per type over the whole list: its number of prizes minus 1.
int32_t LastOccurrenceOf(const protocol::video_progressive& ladder, const std::string& type);
// The timed bag a bag prize gave, to show: one product per given item (the
// reward's answer paid them).
TimedBagReward BagRewardOf(const std::vector<protocol::item_won>& given, const std::string& prizeType);
// The icon at `index`, the last one past the list's end; null for an empty list.
template <class Sprite>
Sprite ClampedIcon(const std::vector<Sprite>& icons, int32_t index) {
  if (icons.empty()) return Sprite{};
  if (index < 0) index = 0;
  return icons[static_cast<size_t>(index) < icons.size() ? static_cast<size_t>(index) : icons.size() - 1];
}

}  // namespace VideoLadder
