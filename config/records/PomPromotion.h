#pragma once
// A "buy these, get that" promotion as the configuration defines it: the
// reward and the items the player must buy. Progress and the promotion page
// come with the promotions area.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vel_Pom {

// One product of a promotion and how many of it complete the item.
struct PomPromoItem {
  int32_t itemId = 0;
  int32_t numRequiredItems = 0;
  float multiplierValue = 0;
  std::optional<std::string> actionId;
  // The item's button is its position in the promotion.
  int32_t buttonIndex = 0;

  int32_t ButtonIdx() const { return buttonIndex; }
  float MultiplierValue() const { return multiplierValue; }
  int32_t NumRequiredItems() const { return numRequiredItems; }
};

class PomPromotion {
 public:

  PomPromotion(std::string promoId_, int32_t rewardItemId_, std::optional<std::string> bagCategory_, int32_t numCards_,
               std::optional<std::string> rewardPage_, std::optional<std::string> rewardTable_)
      : promoId(std::move(promoId_)),
        rewardItemId(rewardItemId_),
        bagCategory(std::move(bagCategory_)),
        numCards(numCards_),
        rewardPage(std::move(rewardPage_)),
        rewardTable(std::move(rewardTable_)) {}

  void AddItem(int32_t itemId, int32_t numRequiredItems, float multiplierValue, std::optional<std::string> actionId) {
    items.push_back({itemId, numRequiredItems, multiplierValue, std::move(actionId), static_cast<int32_t>(items.size())});
  }

  std::string promoId;
  int32_t rewardItemId = 0;
  std::optional<std::string> bagCategory;
  int32_t numCards = 0;
  std::optional<std::string> rewardPage;
  std::optional<std::string> rewardTable;
  std::vector<PomPromoItem> items;
};

}  // namespace Vel_Pom

namespace Vel_Pom {

// The promotions by id.
using PomPromotions = std::map<std::string, std::shared_ptr<PomPromotion>>;

}  // namespace Vel_Pom
