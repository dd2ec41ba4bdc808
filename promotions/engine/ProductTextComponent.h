#pragma once
// A display part that shows one value of a product or store transaction
// (price, description, amount...) from the product-info delegate, set into a
// sentence when it has one.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "promotions/engine/IOfferDependent.h"
#include "promotions/engine/OfferKinds.h"

namespace Quillon::PromoSystem {

class ProductTextComponent : public engine::MonoBehaviour, public IProductComponent {
 public:
  void SetProductId(const std::string& value) override { productId = value; }
  void SetTransactionId(const std::string& value) override { transactionId = value; }
  void ReloadComponent() override;
  bool IsReady() const override { return isReady; }
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
  // The sentence the product value goes into, or its text key.
  const std::string& OriginalString() const { return originalString; }
  bool LocalizeString() const { return localizeString; }

  bool onEnable = false;
  std::string originalString;
  bool localizeString = false;
  std::string productId;
  std::string transactionId;
  ProductInfoOperation operation = ProductInfoOperation::None;
  bool isReady = false;

 protected:
  virtual void SetComponentText(const std::string& localizedText) = 0;
};

// Writes into the text label on its own object.
class ProductLabelTextComponent : public ProductTextComponent {
 protected:
  void SetComponentText(const std::string& localizedText) override;
};

}  // namespace Quillon::PromoSystem
