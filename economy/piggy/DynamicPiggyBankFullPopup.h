#pragma once
// Offers a full piggy bank: its level, its rewards and the price that opens it.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

class UIPiggyRewards;
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class DynamicPiggyBankFullPopup : public UIDynamic::UIDynamicPopup {
 public:
  struct Hooks {
    FK_HOOKS_OF("DynamicPiggyBankFullPopup::Hooks", Quillon::Core::Area::kShop);
    // Analytics: the popup appeared at this piggy-bank level.
    FK_HOOK(appeared, void(int32_t level));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> costText, levelText;
  engine::Ref<UIPiggyRewards> piggyRewards;
  engine::Ref<engine::ui::RectTransform> btCostRt;
  float lowPriceXPos = 0, midPriceXPos = 0, highPriceXPos = 0;
  int32_t priceToOpen = 0;

  // The cost label's place by level: below 4, below 8, else.
  static float CostXPos(int32_t level, float low, float mid, float high);
  void SetupBuyButton(int32_t rank);

  void Show() override;
  void signal_OnBackRelease();
  void signal_OnOpenRelease();
  void ManageBackButton() override;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
