/*
 * Setup is the entry point: it stores the popup type and chooses between the two layout methods,
 * which also keep what they showed in item1, item2 and hasBothPrizes.
 */
#pragma once
// The collect popup laid out by who collects what.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "events/cups/UIKnockoutCupCollectBase.h"

namespace engine {
class GameObject;
}  // namespace engine

// The type also fixes how many prizes Setup expects: two for VipUserFreeAndVipPrize, one for the
// others.
enum class KnockoutCollectionPopupType : int32_t { VipUserFreeAndVipPrize = 0, AnyUserNoVipPrize = 1, VipUserVipPrizeOnly = 2 };

class UIKnockoutCollectGeneric : public UIKnockoutCupCollectBase {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> outlineStroke;
  engine::Ref<engine::GameObject> buttonHolderFree, buttonHolderVip, item2GO, iconPlus;
  engine::Color vipYellowColour{1.0f, 0.78f, 0.1f, 1.0f}, freeWhiteColour{1, 1, 1, 1}, freeGreenColour{0.2f, 0.8f, 0.3f, 1.0f};

  KnockoutCollectionPopupType popupType = KnockoutCollectionPopupType::AnyUserNoVipPrize;
  // The one-prize layout leaves item2 untouched, so it only counts while hasBothPrizes is true.
  KnockoutCollectItemData item1, item2;
  bool hasBothPrizes = false;

  void Fields(engine::FieldVisitor& visitor) override;
  // The VIP player's popup in yellow, anyone else's in white and green.
  void SetupSharedItems(bool isVip);

  // With two prizes the order matters: shown[0] is the free one and shown[1] the VIP one.
  void Setup(KnockoutCollectionPopupType type, const std::string& text, const std::vector<KnockoutCollectItemData>& shown);
  void SetupSingleItemPrize(const KnockoutCollectItemData& data, bool isVip);
  void SetupItemsVipBothPrizes(const KnockoutCollectItemData& data1, const KnockoutCollectItemData& data2);
};
