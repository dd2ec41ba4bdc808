#pragma once
// The only talker to the device's billing plug-in: its calls, and its
// callbacks passed on to the listener as they come (on the plug-in's own
// threads). The listener is shared with the plug-in, so a callback in flight
// never meets a destroyed listener. Id lists arrive joined with "|" and are
// split here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PurchasePlugin.h"

namespace InAppPurchases {

using Transaction = platform::PluginTransaction;
using PurchaseRequestResult = platform::PurchasePlugin::RequestResult;
inline constexpr char FLAT_LIST_SEPARATOR = platform::kPluginListSeparator;

class InAppPurchasesListener_Java {
 public:
  virtual ~InAppPurchasesListener_Java() = default;
  virtual void OnRegisterProductsComplete(const std::vector<std::string>& registeredProducts) = 0;
  virtual void OnRegisterProductsFailed(const std::vector<std::string>& failedProducts) = 0;
  virtual void OnPurchaseComplete(const Transaction& transaction) = 0;
  virtual void OnPurchaseCancelled(const std::string& productId) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, int32_t errorCode, const std::string& errorMessage) = 0;
  virtual void OnPurchaseRestored(const Transaction& transaction) = 0;
  virtual void OnFinishPurchaseComplete(const std::string& productId) = 0;
  virtual void OnFinishPurchaseFailed(const std::string& productId, const std::string& error) = 0;
  virtual void OnRestorePurchasesComplete() = 0;
  virtual void OnRestorePurchasesFailed(const std::string& error) = 0;
};

class InAppPurchasesBindings_Java {
 public:
  // Registers with the installed plug-in; without one every call does nothing.
  explicit InAppPurchasesBindings_Java(std::shared_ptr<InAppPurchasesListener_Java> listener);
  // Stops the callbacks; one in flight still reaches the listener.
  ~InAppPurchasesBindings_Java();

  bool RegisterProducts(const std::vector<std::string>& nonConsumableIds, const std::vector<std::string>& consumableIds,
                        const std::vector<std::string>& subscriptionIds);
  std::string GetPriceString(const std::string& productId);
  double GetPrice(const std::string& productId);
  std::string GetCurrencyCode(const std::string& productId);
  void ForceUpdate();
  PurchaseRequestResult PerformPurchase(const std::string& productId, const std::string& accountId);
  void FinishTransaction(const std::string& token);
  void RestorePurchases();

  static std::vector<std::string> SplitList(const std::string& joined);

 private:
  std::shared_ptr<platform::PurchasePlugin> plugin_;
};

}  // namespace InAppPurchases
