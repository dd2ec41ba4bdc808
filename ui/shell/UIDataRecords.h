#pragma once
// Interface data that the customisation and the balls share with the
// interface's picture choice (UIData): plain records, so that the interface
// names no feature type.

#include <cstdint>
#include <memory>

#include "config/records/BallJsonData.h"
#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
}  // namespace engine

// The customise page's tabs.
enum class EquipmentUIGroups : int32_t {
  skins = 0, hairs = 1, beards = 2, shirts = 3, trousers = 4, shoes = 5, socks = 6, gloves = 7, tattoos = 8,
  misc = 9, badges = 10,
};
enum class EquipmentUICategories : int32_t { style = 0, outfit = 1, addon = 2 };

// A currency pack's picture in the shop, by pack index.
struct ShopCurrencyIcon {
  std::shared_ptr<engine::Sprite> sprite;
  bool useMask = false;
  engine::Vector2 sizeDelta{100.0f, 100.0f};

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("sprite", sprite);
    visitor.Field("useMask", useMask);
    visitor.Field("sizeDelta", sizeDelta);
  }
};

// How the interface dresses a ball of one category (interface data).
struct UIBallCategoryData {
  BallJsonData::BallCategory category = BallJsonData::BallCategory::common;
  engine::Color outlineColor, barsColor, gradientColor, skillBarColor, skillBarOutlineColor, skillBarItemColor,
      skillBarItemActiveColor, skillBarItemUpgradeColor, backgroundColor, expOutlineColor, nameColor;
  std::shared_ptr<engine::Sprite> backgroundIcon, addedBgSprite, disabledIcon;
  bool showExtraBackground = false;
  bool showSkillOutline = false;

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("category", category);
    visitor.Field("outlineColor", outlineColor);
    visitor.Field("barsColor", barsColor);
    visitor.Field("gradientColor", gradientColor);
    visitor.Field("skillBarColor", skillBarColor);
    visitor.Field("skillBarOutlineColor", skillBarOutlineColor);
    visitor.Field("skillBarItemColor", skillBarItemColor);
    visitor.Field("skillBarItemActiveColor", skillBarItemActiveColor);
    visitor.Field("skillBarItemUpgradeColor", skillBarItemUpgradeColor);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("expOutlineColor", expOutlineColor);
    visitor.Field("nameColor", nameColor);
    visitor.Field("backgroundIcon", backgroundIcon);
    visitor.Field("addedBgSprite", addedBgSprite);
    visitor.Field("disabledIcon", disabledIcon);
    visitor.Field("showExtraBackground", showExtraBackground);
    visitor.Field("showSkillOutline", showSkillOutline);
  }
};
