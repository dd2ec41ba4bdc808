#pragma once
// A product part of a campaign popup: the offer's set data hands it a product
// key and the purchase (transaction) id it belongs to; on reload it resolves
// the product and its amount and shows them. It stays not ready, showing what
// it showed, while the two do not resolve.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "promotions/engine/IOfferDependent.h"

class UIPromoHandler : public engine::MonoBehaviour, public Quillon::PromoSystem::IProductComponent {
 public:
  void SetProductId(const std::string& value) override { productId = value; }
  void SetTransactionId(const std::string& value) override { transactionId = value; }
  void ReloadComponent() override;
  bool IsReady() const override { return isReady; }

  // The amount of `productKey` that the purchase `transaction` brings; -1 when it brings none.
  static int32_t GetProductAmount(const std::string& transaction, const std::string& productKey);
  // The product id of `productKey` within the purchase `transaction` (8000 coins, 8001 cash); 0 when none.
  static int32_t GetProductId(const std::string& transaction, const std::string& productKey);

  void Fields(engine::FieldVisitor& v) override;

  std::string productId;
  std::string transactionId;

 protected:
  virtual void OnReloadComponent(int32_t id, int32_t amount) = 0;

 private:
  bool isReady = false;
};
