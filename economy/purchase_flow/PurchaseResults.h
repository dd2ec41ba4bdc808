#pragma once
// What the store and the validator hand back to the purchase flow: a store's
// report on a purchase, its answer to consuming one, and the server's verdict.

#include <cstdint>
#include <string>
#include <utility>

#include "core/GenericParameters.h"
#include "economy/purchase_flow/InAppPurchase.h"

namespace InAppsFlowWrapper::Utils {

class PurchaseStoreResult {
 public:
  enum class StoreResult : int32_t { Aborted = 0, Failed = 1, Success = 2, Restored = 3, Pending = 4 };

  PurchaseStoreResult(std::string fullProductId, std::string payload, StoreResult result)
      : fullProductId_(std::move(fullProductId)), payload_(std::move(payload)), result_(result) {}

  const std::string& FullProductId() const { return fullProductId_; }
  const std::string& Payload() const { return payload_; }
  StoreResult Result() const { return result_; }
  const Quillon::Core::GenericParameters& ExtraParams() const { return extraParams_; }
  Quillon::Core::GenericParameters& ExtraParams() { return extraParams_; }

  // The purchase's result of the same name.
  static InAppPurchase::Result ToPurchaseResult(StoreResult result);

 private:
  std::string fullProductId_;
  std::string payload_;
  StoreResult result_;
  Quillon::Core::GenericParameters extraParams_;
};

class PurchaseConsumeResult {
 public:
  PurchaseConsumeResult(std::string fullProductId, bool success) : fullProductId_(std::move(fullProductId)), success_(success) {}
  const std::string& FullProductId() const { return fullProductId_; }
  bool Success() const { return success_; }

 private:
  std::string fullProductId_;
  bool success_;
};

class PurchaseValidationResult {
 public:
  PurchaseValidationResult(std::string fullProductId, bool success)
      : fullProductId_(std::move(fullProductId)), success_(success) {}
  const std::string& FullProductId() const { return fullProductId_; }
  bool Success() const { return success_; }
  const Quillon::Core::GenericParameters& ExtraParams() const { return extraParams_; }
  Quillon::Core::GenericParameters& ExtraParams() { return extraParams_; }

 private:
  std::string fullProductId_;
  bool success_;
  Quillon::Core::GenericParameters extraParams_;
};

// Set by the validator on a verdict the server could not give yet: the
// purchase must stay unconsumed so the store reports it again.
inline constexpr const char* kValidationRetryLater = "validation_retry_later";

inline InAppPurchase::Result PurchaseStoreResult::ToPurchaseResult(StoreResult result) {
  using R = InAppPurchase::Result;
  switch (result) {
    case StoreResult::Aborted: return R::Aborted;
    case StoreResult::Failed: return R::Failed;
    case StoreResult::Success: return R::Success;
    case StoreResult::Restored: return R::Restored;
    case StoreResult::Pending: return R::Pending;
  }
  return R::Failed;
}

}  // namespace InAppsFlowWrapper::Utils
