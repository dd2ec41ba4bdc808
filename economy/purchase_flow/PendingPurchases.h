#pragma once
// The purchases the flow is processing, by full store product id. Updates of
// an id that is not pending change nothing.

#include <map>
#include <string>

#include "core/GenericParameters.h"
#include "economy/purchase_flow/InAppPurchase.h"

namespace InAppsFlowWrapper::Utils {

class PendingPurchases {
 public:
  // Keeps an existing record as it is.
  void AddIfMissing(const std::string& fullProductId, const std::string& payload);
  bool Contains(const std::string& fullProductId) const { return purchases_.count(fullProductId) > 0; }
  // A copy of the record; the empty record when the id is not pending.
  InAppPurchase Get(const std::string& fullProductId) const;
  void UpdateExtraParameters(const std::string& fullProductId, const Quillon::Core::GenericParameters& extraParameters);
  void UpdatePurchaseResult(const std::string& fullProductId, InAppPurchase::Result result);
  void UpdateConsumeResult(const std::string& fullProductId, bool success);
  void UpdateValidationResult(const std::string& fullProductId, bool success);
  void UpdateTimedOutPurchase(const std::string& fullProductId);
  void Remove(const std::string& fullProductId) { purchases_.erase(fullProductId); }
  size_t Count() const { return purchases_.size(); }

 private:
  InAppPurchase* Find(const std::string& fullProductId);

  std::map<std::string, InAppPurchase> purchases_;
};

}  // namespace InAppsFlowWrapper::Utils
