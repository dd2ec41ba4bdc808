#pragma once
// The device's store billing plug-in: product registration with prices,
// purchase, finishing a transaction by its token, restore. Its callbacks may
// come on any thread of its own. One plug-in is installed per process; the
// app installs the desktop one, tests install a scripted one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PluginTransaction {
  std::string token;
  std::string productId;
  std::string receiptData;
  std::string signature;
  std::string orderId;
  double purchaseDate = 0;
  double subscriptionExpirationDate = 0;
  bool isRestore = false;
  bool isPendingPayment = false;
};

// Id lists in callbacks are one text joined with this; empty is an empty list.
inline constexpr char kPluginListSeparator = '|';

class PurchasePluginDelegate {
 public:
  virtual ~PurchasePluginDelegate() = default;
  virtual void purchaseComplete(const PluginTransaction& transaction) = 0;
  virtual void purchaseRestored(const PluginTransaction& transaction) = 0;
  virtual void purchaseFailed(const std::string& productId, int32_t errorCode, const std::string& errorMessage) = 0;
  virtual void purchaseCancelled(const std::string& productId) = 0;
  virtual void finishPurchaseComplete(const std::string& productId) = 0;
  virtual void finishPurchaseFailed(const std::string& productId, const std::string& error) = 0;
  virtual void restorePurchasesComplete() = 0;
  virtual void restorePurchasesFailed(const std::string& error) = 0;
  virtual void registerProductsComplete(const std::string& productIds) = 0;
  virtual void registerProductsFailed(const std::string& productIds) = 0;
};

class PurchasePlugin {
 public:
  // The answer to a purchase request, by ordinal.
  enum class RequestResult : int32_t { OK = 0, Invalid = 1, Unknown = 2, NotAllowed = 3, Error = 4 };

  virtual ~PurchasePlugin() = default;
  // The plug-in keeps the delegate alive while it calls it; null stops the callbacks.
  virtual void registerProvider(std::shared_ptr<PurchasePluginDelegate> delegate) = 0;
  virtual bool registerProducts(const std::vector<std::string>& nonConsumableIds,
                                const std::vector<std::string>& consumableIds,
                                const std::vector<std::string>& subscriptionIds) = 0;
  virtual std::string getPriceString(const std::string& productId) = 0;
  virtual double getPrice(const std::string& productId) = 0;
  virtual std::string getCurrencyCode(const std::string& productId) = 0;
  virtual void forceUpdate() = 0;
  virtual int32_t performPurchase(const std::string& productId, const std::string& accountId) = 0;
  virtual void finishTransaction(const std::string& token) = 0;
  virtual void restorePurchases() = 0;

  static std::shared_ptr<PurchasePlugin> Installed();
  static void Install(std::shared_ptr<PurchasePlugin> plugin);
};

}  // namespace platform
