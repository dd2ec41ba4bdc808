#pragma once
// The offer of the knockout cup's VIP pass: its bonus tickets, the store's
// price and the buy button.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class CountdownShower;
class ProductExtraData;

class UIKnockoutVIPPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* kTicketProduct = "50013";

  // The knockout tickets a pass purchase carries; none without the pack's record (logged).
  static std::optional<int32_t> BonusTickets(const std::shared_ptr<ProductExtraData>& extra);

  engine::Ref<engine::ui::Image> topImage, ticketsImage;
  engine::Ref<engine::ui::Text> bonusTicketsText, buyButtonPrice;
  engine::Ref<CountdownShower> countdown;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Signal_OnBuyClick();
};
