#pragma once
// The knockout cup's coming-soon popup: the prizes picture, the start
// countdown, the level needed and, from level 6, the VIP pass offer.

#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "events/panels/UISpecialEventStartPopup.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui
class SpecialEventExtraDataSO;

class UIKnockoutStartPopup : public UISpecialEventStartPopup {
 public:
  // The layout by level and pass: the level that opens the full popup is fixed.
  struct Layout {
    bool vipDescription = false, joinVip = false, bottomSide = false, requireSide = false;
    engine::Vector2 size;
  };
  static Layout LayoutFor(int32_t level, bool vip);

  engine::Ref<engine::ui::Image> prizeImage, logoGradientLeft, logoGradientRight;
  engine::Ref<engine::GameObject> joinVipBtn, bottomSide, requireSide;
  engine::Ref<engine::ui::RectTransform> popupContainer;
  std::shared_ptr<SpecialEventExtraDataSO> soExtraData;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(UIPopup* popup) override;
  void Signal_OnKnockoutVipPassRelease();
};
