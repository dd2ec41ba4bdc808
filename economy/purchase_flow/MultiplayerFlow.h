#pragma once
// The flow of this game: the game server validates a paid purchase, the
// store consumes it, then the result is reported and tracked. A verdict the
// server could not give yet (a transient error) leaves the purchase
// unconsumed at the store, reported as failed, so the store's next report of
// it is validated again.

#include "economy/purchase_flow/AbstractPurchaseFlow.h"

namespace InAppsFlowWrapper::PurchaseFlow::Implementations {

class MultiplayerFlow : public AbstractPurchaseFlow {
 protected:
  void OnSuccessfulPurchase(const Utils::InAppPurchase& purchase) override;
  void OnConsumeResult(const Utils::InAppPurchase& purchase) override;
  void OnValidationResult(const Utils::InAppPurchase& purchase) override;
};

}  // namespace InAppsFlowWrapper::PurchaseFlow::Implementations
