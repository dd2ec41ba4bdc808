#pragma once
// The desktop store: it sells the products of a small catalogue file
// (catalogue id, price text, price, currency) and behaves like a working
// device, answering on a thread of its own. Every purchase is paid unless a
// test scripted another outcome; a paid purchase stays owned until its
// transaction is finished, and a restore reports every owned purchase.
// As a device's store, it takes the payment when it answers the purchase
// (on its own thread, not inside the request) and, given a file, keeps the
// paid, unfinished purchases there, so that the next start reports them
// again (forceUpdate) and they can still be validated and granted.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/PurchasePlugin.h"

namespace platform {

struct DesktopStoreProduct {
  std::string id;  // catalogue id, without a product id header
  std::string priceString;
  double price = 0;
  std::string currencyCode;
};

struct DesktopStoreCatalogue {
  std::vector<DesktopStoreProduct> products;
  const DesktopStoreProduct* Find(const std::string& catalogueId) const;

  // Reads {"products": [{"id", "price", "value", "currency"}, ...]}. Entries
  // with a bad field are skipped and named in `error`; text that is no such
  // object gives an empty catalogue.
  static DesktopStoreCatalogue Parse(const std::string& text, std::string* error = nullptr);
  static DesktopStoreCatalogue Load(const std::string& path, std::string* error = nullptr);
  static constexpr size_t kMaxProducts = 256;
};

inline constexpr size_t kMaxOwned = 256;

class DesktopPurchasePlugin : public PurchasePlugin {
 public:
  // Silent: never answered. Held: the store's dialog stays open until the test
  // calls AnswerHeld, as late as it likes (past the purchase's time-out).
  enum class Outcome { Paid, PendingThenPaid, Cancelled, Failed, PaidForOther, Silent, Held };
  struct Scripted {
    Outcome outcome = Outcome::Paid;
    std::string otherProductId{};  // full id, for PaidForOther
    // The purchase's first consume fails naming its product: it stays owned,
    // reported again at the next start.
    bool consumeFails = false;
  };

  explicit DesktopPurchasePlugin(DesktopStoreCatalogue catalogue);
  ~DesktopPurchasePlugin() override;

  void registerProvider(std::shared_ptr<PurchasePluginDelegate> delegate) override;
  bool registerProducts(const std::vector<std::string>& nonConsumableIds, const std::vector<std::string>& consumableIds,
                        const std::vector<std::string>& subscriptionIds) override;
  std::string getPriceString(const std::string& productId) override;
  double getPrice(const std::string& productId) override;
  std::string getCurrencyCode(const std::string& productId) override;
  // Reports every owned, paid purchase again, as a device's store does at start.
  void forceUpdate() override;
  int32_t performPurchase(const std::string& productId, const std::string& accountId) override;
  void finishTransaction(const std::string& token) override;
  void restorePurchases() override;

  // The owned file's name in the persistent folder.
  static constexpr const char* kOwnedFileName = "desktop_store_owned.json";
  // Keeps the owned purchases in `path` (read now, written at every change,
  // through a temporary file, readable by the owner only). A damaged file is
  // logged to `error` and read as empty.
  void KeepOwnedIn(const std::string& path, std::string* error = nullptr);
  // The owned purchases of a file's text; entries without a token or product are skipped.
  static std::vector<PluginTransaction> ParseOwned(const std::string& text, std::string* error = nullptr);

  // ---- scripting, for tests ----
  // The outcome of the next purchase; later ones queue behind it.
  void Script(Scripted next);
  // Answers the oldest held purchase now, as `answer` (not Held itself);
  // false when none is held.
  bool AnswerHeld(Scripted answer);
  size_t HeldCount() const;
  size_t ScriptedLeft() const;
  // Finishing a transaction fails (true), as a device's store that lost its
  // token does: the failure names no product and the purchase stays owned.
  void SetFinishFails(bool fails);
  // Registrations fail (true) or get no answer at all (`answer` false).
  void SetRegistrationFails(bool fails);
  void SetRegistrationAnswered(bool answer);
  void SetRestoreSilent(bool silent);
  // Blocks until every callback asked for so far has been made.
  void WaitIdle();
  std::vector<std::string> FinishedTokens() const;
  size_t OwnedCount() const;
  // The paid, unfinished purchases' tokens and full product ids, by token.
  std::map<std::string, std::string> OwnedProducts() const;
  int32_t Registrations() const;

 private:
  void Post(std::function<void(PurchasePluginDelegate&)> task);
  void Run();
  PluginTransaction NewTransaction(const std::string& fullId);
  const DesktopStoreProduct* Registered(const std::string& fullId) const;
  // Under the lock.
  void SaveOwned() const;
  // The payment, when the store answers: the purchase is owned from then on.
  void Pay(const PluginTransaction& paid);
  // Posts the store's answer to a purchase of `productId`.
  void Answer(const std::string& productId, const Scripted& next);

  const DesktopStoreCatalogue catalogue_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void(PurchasePluginDelegate&)>> tasks_;
  bool busy_ = false;
  bool stop_ = false;
  std::set<std::string> registered_;
  std::map<std::string, PluginTransaction> owned_;  // by token
  std::string ownedFile_;
  std::deque<Scripted> script_;
  std::deque<std::string> held_;  // full product ids, oldest first
  bool finishFails_ = false;
  std::set<std::string> failingConsumes_;  // tokens
  std::vector<std::string> finished_;
  bool registrationFails_ = false;
  bool registrationAnswered_ = true;
  bool restoreSilent_ = false;
  int32_t registrations_ = 0;

  std::shared_ptr<PurchasePluginDelegate> delegate_;
  std::thread worker_;
};

}  // namespace platform
