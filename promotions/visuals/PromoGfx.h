#pragma once
// The root of an offer's visual as its campaign brings it: it knows its offer,
// runs the offer's actions from its buttons until the offer's time is up,
// keeps its product texts fresh when the store prices change, switches the
// parts meant for popups and hands its close button to whoever shows it.

#include <functional>
#include <string>
#include <vector>

#include "economy/ZeviveDoVari.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/IOfferDependent.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace Quillon::PromoSystem {
class ActionComponent;
class ProductTextComponent;
}  // namespace Quillon::PromoSystem

class UIElementsDisableCondition;

// Game decorations of a visual (tier texts, activation by event).
class ZoPromoCustomGfxAbstractBehaviour : public engine::MonoBehaviour {
 public:
  virtual void SetupCustomGfx() = 0;
};

class PromoGfx : public engine::MonoBehaviour,
                 public Quillon::PromoSystem::IOfferDependent,
                 public ZeviveDoVariPricesRefreshListener {
 public:
  using Offer = Quillon::PromoSystem::Offer;

  Offer* offer() const { return offer_; }
  bool SetOffer(Offer* value) override;

  void RefreshContents();
  void SetupCustomGfx();
  virtual void PromoExpired();
  void SetupAdditionalGfx(bool forPopup);
  virtual void OnShow();
  void OnHide();
  // Shows the close button exactly when someone takes the close.
  void SetOnCloseCallback(std::function<void()> callback);
  void RefreshPrices() override;

  void Signal_OnButtonCloseClicked();
  void Signal_OnButtonActionClicked(Quillon::PromoSystem::ActionComponent* actionComponent);
  // Scene data cannot pass a component to a button call: the button names its
  // action button by its path under this visual.
  void Signal_OnButtonActionPathClicked(std::string actionButtonPath);

  bool IsExpired() const { return isExpired; }
  // Whether the visual `part` sits in has run out of time: buttons with their
  // own click path ask this, as the visual's own action buttons do.
  static bool ExpiredFor(const engine::Component& part);

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Scene data.
  engine::Ref<engine::GameObject> fxParticles;
  std::vector<engine::Ref<engine::GameObject>> additionalGfxForPopup;
  engine::Ref<ZoPromoCustomGfxAbstractBehaviour> customGfx;
  std::vector<engine::Ref<Quillon::PromoSystem::ProductTextComponent>> promoProductTexts;
  engine::Ref<UIElementsDisableCondition> uiElementsDisableConditions;
  engine::Ref<engine::ui::Button> closeButton;

  // Called with the offer while its time is up; none by default.
  std::function<void(Offer*)> onPromoExpired;
  bool isExpired = false;
  bool exiting = false;

 private:
  void StopListeningToPrices();

  Offer* offer_ = nullptr;
  std::function<void()> closeCallback;
  bool listening_ = false;
};
