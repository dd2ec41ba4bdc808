#pragma once
// The only talker to the device's billing plug-in: its calls, and its
// callbacks passed on to the store's listener as they come (on the plug-in's
// own threads). Id lists arrive joined with "|" and are split here.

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

class InAppPurchasesBindings_Java : public platform::PurchasePluginDelegate {
 public:
  // Registers with the installed plug-in; without one every call does nothing.
  explicit InAppPurchasesBindings_Java(InAppPurchasesListener_Java* listener);
  // Returns once no callback of the plug-in is running.
  ~InAppPurchasesBindings_Java() override;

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

  void purchaseComplete(const Transaction& transaction) override;
  void purchaseRestored(const Transaction& transaction) override;
  void purchaseFailed(const std::string& productId, int32_t errorCode, const std::string& errorMessage) override;
  void purchaseCancelled(const std::string& productId) override;
  void finishPurchaseComplete(const std::string& productId) override;
  void finishPurchaseFailed(const std::string& productId, const std::string& error) override;
  void restorePurchasesComplete() override;
  void restorePurchasesFailed(const std::string& error) override;
  void registerProductsComplete(const std::string& productIds) override;
  void registerProductsFailed(const std::string& productIds) override;

 private:
  InAppPurchasesListener_Java* listener_;
  std::shared_ptr<platform::PurchasePlugin> plugin_;
};

}  // namespace InAppPurchases
