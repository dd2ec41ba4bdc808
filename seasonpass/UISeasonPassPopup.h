#pragma once
// The offer of the premium pass: the season's prize pictures, the time left
// and the store's price. It does not wait for the purchase's result.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Material;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class CountdownShower;

class UISeasonPassPopup : public UIDynamic::UIDynamicPopup, public ZeviveDoVariPricesRefreshListener {
 public:
  struct Hooks {
    FK_HOOKS_OF("UISeasonPassPopup::Hooks", Quillon::Core::Area::kLeaderboards);
    // The store flow buys a product (the purchase flow of the in-app area).
    FK_HOOK(purchase, void(const std::string& productId));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> tfTitle, tfDescription;
  engine::Ref<CountdownShower> countDownShower;
  engine::Ref<engine::ui::Text> tf12h, tf4h, tfUnlockFaster, tfButton;
  engine::Ref<engine::ui::Button> btPurchase;
  engine::Ref<engine::ui::Image> btImage;
  std::shared_ptr<engine::Material> greyMat;
  engine::Ref<engine::ui::Image> p1, p2, p3, prizePack;
  std::string purchaseID;

  void Show() override;
  void SetupPrice();
  // The store has (re)priced its products.
  void RefreshPrices() override;
  // The pass's price on a buy button: the store's own price text, the button
  // grey while the store does not sell the pass.
  static void SetupPassPrice(const std::string& productId, engine::ui::Button* button, engine::ui::Text* label,
                             engine::ui::Image* image, const std::shared_ptr<engine::Material>& grey);
  void Signal_OnSignalButtonRelease();
  void PurchaseInternal();
  void OnSeasonStatusChanged();
  void OnExitAnimationEnded() override;
  // Whether the store offers the pass now.
  bool Available() const;

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StopListening();
  engine::EventToken statusToken_ = 0;
  bool listening_ = false;
};
