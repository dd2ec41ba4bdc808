#pragma once
// Applies a prize the server granted to the player's data and says what kind
// it was; it shows nothing, the caller picks the feedback. Stateless.

#include <cstdint>
#include <optional>
#include <vector>

#include "config/records/TimedBagReward.h"

namespace protocol {
class user_info_update;
class item_won;
}  // namespace protocol

class GenericPrizeHandler {
 public:
  enum class PrizeType : int32_t {
    undefined = 0,
    coins = 1,
    cash = 2,
    ballQuantity = 3,
    skillQuantity = 4,
    customizationItem = 5,
    ballCustomization = 6,
    emote = 7,
    bag = 8,
    passBadge = 9,
    premiumLuckyShot = 10,
    premiumSpin = 11,
    sticker = 12,
    tricksTicket = 13,
  };

  // One prize record; the bag reward is set only for a bag.
  static PrizeType HandlePrizes(const protocol::user_info_update& data, const std::vector<protocol::item_won>* itemsWon,
                                std::optional<TimedBagReward>& timedBagReward);
  static PrizeType GivePrize(int32_t productId, int32_t quantity);
  // Records what a bag gave and builds the reward the bag page shows.
  static TimedBagReward HandleBagProducts(int32_t productId, const std::vector<protocol::item_won>* itemsWon);
  // Gives every item of an opened bag, then builds its reward.
  static TimedBagReward HandleOpenedBag(int32_t bagId, const std::vector<protocol::item_won>& itemsWon);
  // The server's silent rewards: applied, nothing shown.
  static void SilentHandlePrizes(const std::vector<protocol::user_info_update>& datas);

 private:
  static TimedBagReward BuildBagReward(int32_t productId, const std::vector<protocol::item_won>* itemsWon,
                                       bool recordItems);
};
