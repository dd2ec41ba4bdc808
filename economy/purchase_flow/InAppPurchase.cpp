/*
 * Turns a purchase result into its name as text.
 */
#include "economy/purchase_flow/InAppPurchase.h"

namespace InAppsFlowWrapper::Utils {

const char* ResultName(InAppPurchase::Result result) {
  using R = InAppPurchase::Result;
  switch (result) {
    case R::Unfinished: return "Unfinished";
    case R::Aborted: return "Aborted";
    case R::Failed: return "Failed";
    case R::TimedOut: return "TimedOut";
    case R::Success: return "Success";
    case R::Restored: return "Restored";
    case R::Pending: return "Pending";
  }
  // Reached only by a number cast to the enum that matches no enumerator; listed values return
  // above.
  return "Unfinished";
}

}  // namespace InAppsFlowWrapper::Utils
