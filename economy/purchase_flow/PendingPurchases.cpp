/*
 * Keeps one record per full product id and lets each step of the flow fill in its own part of it.
 * Readers get copies, while updates go through a private lookup that yields the stored record or
 * null.
 */
#include "economy/purchase_flow/PendingPurchases.h"

namespace InAppsFlowWrapper::Utils {

void PendingPurchases::AddIfMissing(const std::string& fullProductId, const std::string& payload) {
  // A second call for a pending id drops its payload too, so progress already recorded is not
  // reset.
  if (Contains(fullProductId)) return;
  InAppPurchase record;
  record.fullProductId = fullProductId;
  record.payload = payload;
  purchases_.emplace(fullProductId, std::move(record));
}

InAppPurchase PendingPurchases::Get(const std::string& fullProductId) const {
  auto found = purchases_.find(fullProductId);
  return found != purchases_.end() ? found->second : InAppPurchase::VoidObject();
}

// The pointer reaches into the map and is good until that record is removed; adding others does
// not move it.
InAppPurchase* PendingPurchases::Find(const std::string& fullProductId) {
  auto found = purchases_.find(fullProductId);
  return found != purchases_.end() ? &found->second : nullptr;
}

void PendingPurchases::UpdateExtraParameters(const std::string& fullProductId,
                                             const Quillon::Core::GenericParameters& extraParameters) {
  if (InAppPurchase* record = Find(fullProductId)) record->extraParameters.UpdateParameters(extraParameters);
}

void PendingPurchases::UpdatePurchaseResult(const std::string& fullProductId, InAppPurchase::Result result) {
  if (InAppPurchase* record = Find(fullProductId)) {
    record->result = result;
    // True for Success alone: a later Restored, Pending or Failed sets the flag back to false.
    record->storePurchaseIsSuccessful = result == InAppPurchase::Result::Success;
  }
}

void PendingPurchases::UpdateConsumeResult(const std::string& fullProductId, bool success) {
  if (InAppPurchase* record = Find(fullProductId)) record->consumeIsSuccessful = success;
}

void PendingPurchases::UpdateValidationResult(const std::string& fullProductId, bool success) {
  if (InAppPurchase* record = Find(fullProductId)) record->validationIsSuccessful = success;
}

void PendingPurchases::UpdateTimedOutPurchase(const std::string& fullProductId) {
  // Changes only the result; the success flags keep what earlier steps recorded.
  if (InAppPurchase* record = Find(fullProductId)) record->result = InAppPurchase::Result::TimedOut;
}

}  // namespace InAppsFlowWrapper::Utils
