#pragma once
// What the analytics records need to know of the game around them (the
// opponent's avatar, the player's ownership, the deals on offer, equipped
// emotes...). The records sit below the features, so the composition root
// answers these; each unset answer is the "nothing known" fallback.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ReroraAnalytics::EventsData {

// One offer of the daily deals as the shop record reads it.
struct DealOfferFacts {
  std::string offerID;
  int32_t offerType = 0;  // DailyDealType: SMALL 0, BIG 1, MEDIUM 2
  bool hasItemList = true;
  std::vector<int32_t> productIds;  // the offer's items, in order
  bool canBeBought = true;
};

// One granted change of a purchase answer.
struct GrantedChange {
  int32_t type = 0;  // 4: a product
  int32_t product_id = 0;
};

struct RecordFacts {
  // Match records.
  std::function<bool()> opponentHasFakeAvatar;
  std::function<bool()> activeGenderIsMale;
  // Deals and ownership.
  std::function<std::optional<std::vector<DealOfferFacts>>()> specialOffers;  // nothing: no deals manager
  std::function<bool()> dealsEndingIn5Secs;
  std::function<std::optional<DealOfferFacts>(const std::string&)> currentOfferById;
  std::function<std::optional<int32_t>(int32_t)> ballIdForProduct;  // a ball id or a ball-card id
  std::function<bool(int32_t)> ballOwned;
  std::function<int32_t()> equippedBall;
  std::function<bool(int32_t)> ownsProduct;
  std::function<bool(int32_t)> customizationEquipped;  // worn in its slot
  // The bag description's own id, nothing when the configuration has none.
  std::function<std::optional<int32_t>(int32_t)> bagDescriptionId;
  std::function<int32_t(int32_t)> bagQuantity;  // the player's bags of that description; 0 when none
  std::function<std::optional<int32_t>(int32_t)> skillIdForCard;
  std::function<int32_t()> activeOffersWithBubble;
  std::function<bool()> shopPageActive;
  // Badges of the shop button, in the order they are read.
  std::function<bool()> rewardBalloonVisible;
  std::function<bool()> newDealBubbleVisible;
  std::function<bool()> exclamationPointVisible;
  std::function<bool()> redNotificationVisible;
  // Gifts: nothing when the gifts manager is missing.
  struct Inbox {
    int32_t receivedGifts = 0;
    int32_t fulfillableRequests = 0;
    int32_t fulfillableSuggestions = 0;
  };
  std::function<std::optional<Inbox>()> giftInbox;
  // Emotes equipped, matchmaking (0) or victory (1).
  std::function<std::vector<int32_t>(int32_t)> equippedEmotes;
  // The signed-in player's id.
  std::function<std::string()> userId;
};

RecordFacts& facts();

}  // namespace ReroraAnalytics::EventsData
