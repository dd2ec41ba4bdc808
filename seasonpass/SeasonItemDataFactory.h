#pragma once
// Makes the display record of a season prize or a career rank reward from its
// product id and amount: the kind that picks its view, its icon, the amount
// text and the rank's exclusive tag. Stateless.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "seasonpass/UISeasonItemData.h"

class SeasonItemDataFactory {
 public:
  using PrizeType = UISeasonItemData::PrizeType;
  using Type = UISeasonItemData::UISeasonItemType;

  UISeasonItemData CreateSeasonItemData(int32_t itemId, int32_t itemQuantity, PrizeType prizeType, int32_t itemRank,
                                        engine::ui::Button* btInteraction) const;

  // A career rank's prize: its state comes from the career's rank track (the
  // caller reads it); the exclusive tag is the season track's alone.
  UISeasonItemData CreateCareerItemData(int32_t itemId, int32_t itemQuantity, PrizeType prizeType, int32_t itemRank,
                                        engine::ui::Button* btInteraction, UISeasonItemData::Status status) const;

  void GetItemProductData(int32_t itemId, std::shared_ptr<engine::Sprite>& itemIcon, Type& itemType) const;
  std::optional<std::string> GetQuantity(int32_t itemQuantity) const;
  std::optional<std::string> GetExclusiveText(int32_t itemRank, PrizeType prizeType) const;
  std::string GetGoldText() const;

  // A sprite of the game's sprite database by name, or null.
  static std::shared_ptr<engine::Sprite> DatabaseSprite(const std::string& name);
};
