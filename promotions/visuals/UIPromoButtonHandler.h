#pragma once
// Turns an offer's "Purchase" actions into its visual's purchase buttons, one
// per action: a real-money button with the store price runs its action at
// once; a coins or cash button first asks the confirmation popup and runs its
// action only when the player buys there.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/IOfferDependent.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Quillon::PromoSystem {
class ActionComponent;
struct ActionConfig;
}  // namespace Quillon::PromoSystem

class PromoGfx;
class UIPromoButtonHandler;

class UIPromoButton : public engine::MonoBehaviour {
 public:
  void SetupAsInApp(const std::string& textUpper, const std::string& textLower, UIPromoButtonHandler* handler,
                    const std::string& name, bool isInteractable, Quillon::PromoSystem::ActionComponent* action);
  void SetupAsGameCurrency(int32_t price, bool hardCurrency, UIPromoButtonHandler* handler, const std::string& name,
                           bool isInteractable, Quillon::PromoSystem::ActionComponent* action);
  void SetButtonInteractable(bool interactable);
  void OnInAppClick();
  void OnGameCurrencyClick();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  engine::Ref<engine::GameObject> inAppVersion, gameCurrencyVersion;
  engine::Ref<engine::ui::Text> tfIAUpper, tfIALower;
  engine::Ref<engine::ui::Button> inAppBt;
  engine::Ref<engine::ui::Text> tfGCCost;
  engine::Ref<engine::ui::Image> currencyIcon;
  engine::Ref<engine::ui::Button> gameCurrencyBt;
  engine::Ref<UIPromoButtonHandler> promoButtonHandlerRef;
  engine::Ref<Quillon::PromoSystem::ActionComponent> actionComponent;
};

class UIPromoButtonHandler : public engine::MonoBehaviour, public Quillon::PromoSystem::IOfferDependent {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIPromoButtonHandler::Hooks", Quillon::Core::Area::kPromotions);
    // The promotion purchase confirmation popup for a coins or cash pack, told
    // whether the player bought. Unbound: no popup, so nothing is bought.
    FK_HOOK(showConfirmation, void(const std::string& productId, int32_t price, bool hardCurrency, const std::string& title, std::function<void(bool bought)> onClose));
  };
  static Hooks& hooks();

  bool SetOffer(Quillon::PromoSystem::Offer* value) override;
  void SetupButtons(const std::string& promoId, PromoGfx* promoGfxRef);
  void OnButtonClicked(Quillon::PromoSystem::ActionComponent* component, bool isInApp);
  void OnConfirmationPopupClosed(bool bought);
  bool IsButtonInteractable(const Quillon::PromoSystem::ActionConfig* action) const;
  // "bt_" + type + "_" + the price up to its first space, numbered per name.
  static std::string GenerateBtName(const std::string& type, const std::string& price, std::map<std::string, int32_t>& names);

  void Fields(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<UIPromoButton>> promoButtons;
  std::string textWithInAppId = "promo_panel_buy_label";
  std::string promoTitleId = "promo_panel_title";
  std::string promoId;
  engine::Ref<PromoGfx> promoGfxRef;
  std::vector<engine::Ref<Quillon::PromoSystem::ActionComponent>> promoActions;
  engine::Ref<Quillon::PromoSystem::ActionComponent> waitingForAcceptanceAction;

 private:
  Quillon::PromoSystem::Offer* offer = nullptr;
};
