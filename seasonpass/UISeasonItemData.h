/*
 * Carries one prize's state into UISeasonItemBase::Setup, which reads the sprite, status and row
 * button; the kind views add the quantity, exclusive text and id. Copies share one sprite through
 * its shared_ptr, so a kept copy, such as the exclusive tag's prevData, keeps that sprite alive.
 */
#pragma once
// The display record of one season (or career rank) prize: what a prize view
// and a popup cell need to draw it. Copied by value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "seasonpass/SeasonManager.h"

namespace engine {
class Sprite;
}  // namespace engine

struct UISeasonItemData {
  enum class UISeasonItemType : int32_t {
    BALL = 0,
    ITEM = 1,
    CURRENCY = 2,
    BAG = 3,
    LUCKYSHOT = 4,
    BADGE = 5,
    STICKER = 6,
    TRICKSHOT_TICKET = 7,
  };
  using Status = RYSeasonPass::SeasonManager::ItemDataStatus;
  using PrizeType = RYSeasonPass::SeasonManager::PrizeType;

  // Null while the picture is not available; the badge and ball views then show their loading
  // object.
  std::shared_ptr<engine::Sprite> itemSprite;
  engine::Ref<engine::ui::Button> btInteraction;
  Status itemStatus = Status::LOCKED;
  UISeasonItemType itemType = UISeasonItemType::BALL;
  PrizeType rarity = PrizeType::FREE;
  // Absent and empty both mean that no tag is shown.
  std::optional<std::string> exclusiveText;
  std::optional<std::string> itemQuantity;
  int32_t itemId = 0;

  UISeasonItemData() = default;
  // The parameters are not in the order of the fields: quantity comes before prize type and
  // exclusive text. The button may be null.
  UISeasonItemData(std::shared_ptr<engine::Sprite> sprite, Status status, UISeasonItemType type,
                   std::optional<std::string> quantity, PrizeType prizeType, std::optional<std::string> exclusive,
                   int32_t id, engine::ui::Button* button)
      : itemSprite(std::move(sprite)),
        btInteraction(button),
        itemStatus(status),
        itemType(type),
        rarity(prizeType),
        exclusiveText(std::move(exclusive)),
        itemQuantity(std::move(quantity)),
        itemId(id) {}
};

const char* ToString(UISeasonItemData::UISeasonItemType type);
