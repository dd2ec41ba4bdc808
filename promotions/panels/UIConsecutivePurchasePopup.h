#pragma once
// The icons of a campaign's consecutive-purchase popup: the product offered
// on its bag and currency icons, and one cash coin on each cash icon.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "promotions/panels/UIPromoHandler.h"

namespace engine::ui {
class Image;
}

class UIConsecutivePurchasePopup : public UIPromoHandler {
 public:
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::ui::Image> iconCurrency, iconBag;
  std::vector<engine::Ref<engine::ui::Image>> iconCash;

 protected:
  void OnReloadComponent(int32_t id, int32_t amount) override;
};
