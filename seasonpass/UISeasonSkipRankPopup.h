#pragma once
// Confirms a rank skip for hard currency, showing the next rank's prizes as
// views from the season page's pools; they go back to the pools when the
// popup closes.

#include <cstdint>

#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine::ui
class UISeasonItemBase;
class UISeasonItemPool;

class UISeasonSkipRankPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfCost, tfTitle, tfDesc;
  engine::Ref<engine::ui::RectTransform> itemFreePlaceholder, itemPremiumPlaceholder, itemPremium2Placeholder;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayout;
  int32_t cost = 0;
  engine::Ref<UISeasonItemPool> pool;
  engine::Ref<UISeasonItemBase> freeItem, premiumItem, premium2Item;
  UISeasonItemData freeData, premiumData, premium2Data;

  void Show() override;
  void ClearItems();
  void Signal_OnConfirmRelease();
  void OnSeasonStatusChanged();
  void OnExitAnimationEnded() override;
  bool HoldsViews() const { return static_cast<bool>(freeItem) || static_cast<bool>(premiumItem); }

  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  UISeasonItemBase* Place(const UISeasonItemData& data, engine::ui::RectTransform* at);
  engine::EventToken statusToken_ = 0;
  bool listening_ = false;
};
