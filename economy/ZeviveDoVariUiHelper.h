#pragma once
// The screens of a real-money purchase: the waiting panel while it runs, a
// message when it did not go through, the currency popup or the pack popup
// when it did. Each does nothing while its host (the dynamic manager, the
// interface root) is not there. Virtual so that tests can record the screens.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace protocol {
class user_info_update;
}
namespace InAppsFlowWrapper::Utils {
class InAppPurchase;
}

namespace ZeviveDoVari_Utils {

class ZeviveDoVariUiHelper {
 public:
  using Grants = std::vector<protocol::user_info_update>;

  virtual ~ZeviveDoVariUiHelper() = default;

  // Rebuilds the items of the open shop page.
  virtual void RefreshShop();
  virtual void ShowFeedback_Processing();
  void ShowFeedback_ProcessingRestore() { ShowFeedback_Processing(); }
  virtual void HideUiFeedback();

  void ShowUiFeedback_Failed() { ShowMessage("purchase_negative"); }
  void ShowUiFeedback_Aborted() { ShowMessage("purchase_aborted"); }
  void ShowUiFeedback_TimeOut() { ShowMessage("purchase_server_timeout"); }
  void ShowUiFeedback_Pending() { ShowMessage("purchase_pending"); }
  void ShowUiFeedback_ServerError() { ShowMessage("purchase_server_error"); }
  void ShowUiFeedback_NativeRestoreSuccess() { ShowMessage("option_restore_purchase_success"); }

  // The currency popup with the catalogue amount; none without a catalogue record.
  void ShowUiFeedback_Success(const std::string& headerlessProductId, bool isCash, int32_t shopIndex);
  void ShowCustomUiFeedback_Success(const std::string& headerlessProductId,
                                    const InAppsFlowWrapper::Utils::InAppPurchase& purchase);

  // The screens themselves.
  virtual void ShowMessage(const std::string& key);
  virtual void ShowCurrencyPopup(int32_t amount, bool isCash, int32_t shopIndex);
  // Empty texts take the popup's own.
  virtual void ShowPackPopup(const std::string& purchaseId, const Grants& grants, const std::string& title,
                             const std::string& description);
  virtual void ShowToast(const std::string& key);
};

// The grants the validator kept with a purchase; empty when it kept none.
std::vector<protocol::user_info_update> PurchaseGrants(const InAppsFlowWrapper::Utils::InAppPurchase& purchase,
                                                       bool* present = nullptr);

}  // namespace ZeviveDoVari_Utils
