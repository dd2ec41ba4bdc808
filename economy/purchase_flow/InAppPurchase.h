#pragma once
// One real-money purchase as the purchase flow carries it from the store,
// through the server's validation, to its consumption at the store.

#include <cstdint>
#include <string>

#include "core/GenericParameters.h"

namespace InAppsFlowWrapper::Utils {

class InAppPurchase {
 public:
  enum class Result : int32_t { Unfinished = 0, Aborted = 1, Failed = 2, TimedOut = 3, Success = 4, Restored = 5, Pending = 6 };

  // The empty record: no product, every default.
  static InAppPurchase VoidObject() { return InAppPurchase(); }

  // Set by no store of ours; kept for stores that restore natively.
  bool IsNativeRestore() const { return extraParameters.TryGetParamterValue<bool>("isNativeRestore", false); }

  std::string fullProductId;
  std::string payload;
  bool storePurchaseIsSuccessful = false;
  bool consumeIsSuccessful = false;
  bool validationIsSuccessful = false;
  Result result = Result::Unfinished;
  // The result comes after the purchase was reported as timed out: its
  // screen is gone, its pay-out is still the player's.
  bool lateAnswer = false;
  // The purchase never reached the store: another purchase or a restore ran,
  // or there is no store. Only the one who asked hears of it.
  bool refused = false;
  Quillon::Core::GenericParameters extraParameters;
};

const char* ResultName(InAppPurchase::Result result);

}  // namespace InAppsFlowWrapper::Utils
