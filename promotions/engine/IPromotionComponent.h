#pragma once
// A display component the game registers for one display type: it is handed
// the offers it may show and told when one becomes ready or leaves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quillon::PromoSystem {

class Offer;

class IPromotionComponent {
 public:
  virtual ~IPromotionComponent() = default;
  virtual int32_t DisplayTypeValue() const = 0;
  virtual std::string DisplayName() const = 0;
  virtual int32_t NumberOfDisplays() const { return 1; }
  virtual bool ShowsAutoDisplays() const { return true; }
  virtual bool OfferMeetsRequirementsToShow(Offer&) { return true; }
  virtual void OnRegister(const std::vector<Offer*>& offers) = 0;
  virtual void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) = 0;
  virtual void OnOfferDeactivated(Offer& offer) = 0;
  virtual bool IsOfferInFocus(Offer&, std::function<void()>) { return false; }
  virtual bool ShowOffer(Offer&) { return false; }
};

}  // namespace Quillon::PromoSystem
