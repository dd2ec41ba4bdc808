#pragma once
// Hands a prize the server granted to the grant applier and says what kind
// it was; it shows nothing, the caller picks the feedback. Stateless.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/TimedBagReward.h"
#include "persistence/GrantApplier.h"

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

  // Who pays: the applier's kind and the server's key for this pay-out, so a
  // repeated answer pays nothing.
  struct Grant {
    std::string kind;
    std::string key;
    bool late = false;
  };

  // One prize record; the bag reward is set only for a bag.
  static PrizeType HandlePrizes(const protocol::user_info_update& data, const std::vector<protocol::item_won>* itemsWon,
                                std::optional<TimedBagReward>& timedBagReward, const Grant& grant);
  static PrizeType GivePrize(int32_t productId, int32_t quantity, const Grant& grant);
  // Pays what a bag gave and builds the reward the bag page shows.
  static TimedBagReward HandleBagProducts(int32_t productId, const std::vector<protocol::item_won>* itemsWon,
                                          const Grant& grant);
  // The reward the bag page shows for contents paid with their answer.
  static TimedBagReward BagReward(int32_t productId, const std::vector<protocol::item_won>* itemsWon);
  // Gives every item of an opened bag (currencies are not items here; the
  // caller passes the ones it pays in `alsoPaid`, in the same pay-out), then
  // builds its reward.
  static TimedBagReward HandleOpenedBag(int32_t bagId, const std::vector<protocol::item_won>& itemsWon,
                                        const Grant& grant, const std::vector<GrantLine>& alsoPaid = {});
  // The server's silent rewards: applied, nothing shown.
  static void SilentHandlePrizes(const std::vector<protocol::user_info_update>& datas, const Grant& grant);
};
