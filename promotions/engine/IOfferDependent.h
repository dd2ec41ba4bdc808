#pragma once
// Parts of a display template that the promotion engine fills: those that
// need the offer they show, and those that show a product.

#include <string>

#include "core/quillon/IReloadableComponent.h"

namespace Quillon::PromoSystem {

class Offer;

class IOfferDependent {
 public:
  virtual ~IOfferDependent() = default;
  // True when the part now has an offer.
  virtual bool SetOffer(Offer* offer) = 0;
};

class IProductComponent : public IReloadableComponent {
 public:
  virtual void SetProductId(const std::string& value) = 0;
  virtual void SetTransactionId(const std::string& value) = 0;
};

}  // namespace Quillon::PromoSystem
