/*
 * Takes a paid purchase through validation and consumption to its report, each step started by the
 * answer to the one before. A verdict to be retried later leaves this path early and skips
 * consumption.
 */
#include "economy/purchase_flow/MultiplayerFlow.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(InAppsFlowWrapper::PurchaseFlow::Implementations::MultiplayerFlow, engine::Component);

namespace InAppsFlowWrapper::PurchaseFlow::Implementations {

using Utils::InAppPurchase;

void MultiplayerFlow::OnSuccessfulPurchase(const InAppPurchase& purchase) {
  if (validator_ == nullptr) return;
  // The validator gets its own copy of the parameters, so what it adds does not change this
  // record.
  validator_->ValidatePurchase(purchase.fullProductId, purchase.payload, purchase.extraParameters.GetParametersClone());
}

void MultiplayerFlow::OnValidationResult(const InAppPurchase& purchase) {
  // Only a failure marked for retry stops here; a plain refusal is still consumed below, with its
  // validation flag false.
  if (!purchase.validationIsSuccessful &&
      purchase.extraParameters.TryGetParamterValue<bool>(Utils::kValidationRetryLater, false)) {
    InAppPurchase failed = purchase;
    failed.result = InAppPurchase::Result::Failed;
    EndPurchaseFlow(purchase.fullProductId);
    ReportResult(failed);
    Forget(purchase.fullProductId);
    return;
  }
  Consume(purchase);
}

void MultiplayerFlow::OnConsumeResult(const InAppPurchase& purchase) {
  const bool reported = ReportResult(purchase);
  EndPurchaseFlow(purchase.fullProductId);
  // Tracked only if the result was really reported, and before the record is forgotten.
  if (reported && listener_ != nullptr) listener_->TrackPurchase(purchase);
  Forget(purchase.fullProductId);
}

}  // namespace InAppsFlowWrapper::PurchaseFlow::Implementations
