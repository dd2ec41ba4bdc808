#pragma once
// The coins icon of a campaign's out-of-coins popup, sized to the pack it offers.

#include <cstdint>

#include "engine/Ref.h"
#include "promotions/panels/UIPromoHandler.h"

namespace engine::ui {
class Image;
}

class UIOutOfCoinsPopup : public UIPromoHandler {
 public:
  // The coin quantity whose icon stands for a pack of `amount` coins.
  static int32_t IconQuantity(int32_t amount);

  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::ui::Image> coinIcon;

 protected:
  void OnReloadComponent(int32_t id, int32_t amount) override;
};
