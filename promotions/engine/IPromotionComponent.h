#pragma once
// A display component the game registers for one display type: it is handed
// the offers it may show and told when one becomes ready or leaves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "promotions/engine/OfferKinds.h"
#include "promotions/engine/PromoAnalytics.h"

namespace Quillon::PromoSystem {

class Offer;

class IPromotionComponent {
 public:
  virtual ~IPromotionComponent() = default;
  virtual int32_t DisplayTypeValue() const = 0;
  // The display type's name in the game's display enumeration.
  virtual std::string GetDisplayName() const = 0;
  virtual TernaryBoolean SendAnalyticsEvents() const { return TernaryBoolean::Yes; }
  virtual TernaryBoolean KeepInFocusIfDeactivatedWhileOnFocus() const { return TernaryBoolean::No; }
  virtual DisplayGenerationType GetDisplayGenerationType() const { return DisplayGenerationType::Auto; }
  virtual int32_t NumberOfDisplays() const { return 1; }
  virtual bool ShowsAutoDisplays() const { return true; }
  virtual bool IsShowingDisplay() const { return false; }
  virtual std::string PromotionComponentName() const { return {}; }
  virtual std::string PromotionComponentFamily() const { return {}; }
  virtual bool ShouldSendAnalyticsEvents() const { return false; }
  virtual bool OfferMeetsRequirementsToShow(Offer&) { return true; }
  virtual void OnRegister(const std::vector<Offer*>& offers) = 0;
  virtual void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) = 0;
  virtual void OnOfferDeactivated(Offer& offer) = 0;
  // Whether this offer is held on screen; the callback runs once it no longer is.
  virtual bool IsOfferInFocus(Offer&, std::function<void()>) { return false; }
  virtual bool ShowOffer(Offer&) { return false; }
  // The core's offers are gone: the component forgets every one it holds.
  virtual void OnPromotionSystemLoad() {}
};

}  // namespace Quillon::PromoSystem
