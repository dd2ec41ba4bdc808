#pragma once
// Runs one real-money purchase at a time: asks the store to sell, keeps the
// purchase pending, watches it with a 30-second time-out and takes a paid
// purchase through the concrete flow's steps. Also runs the restore of all
// store purchases. Main thread only.
//
// Every report names its own purchase: a late answer, a restored purchase or
// a store failure for another product never ends the purchase in progress.
// A timed-out purchase whose answer comes late (validated, refused,
// cancelled or failed) is reported once more, marked late: a validated one
// is granted, and either books what waited on its outcome.
// The one who asked for a purchase hears its every end, through its asker:
// a refusal at once, the time-out, and then the late answer.
// The records are kept per product: a second store transaction of a product
// whose first is still on its way waits until the first has ended.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/quillon/TimeOut.h"
#include "economy/purchase_flow/PendingPurchases.h"
#include "economy/purchase_flow/PurchaseFlowContracts.h"
#include "engine/Behaviour.h"

namespace InAppsFlowWrapper::PurchaseFlow {

class AbstractPurchaseFlow : public engine::MonoBehaviour,
                             public PurchaseFlowDelegate,
                             public Validation::ValidatorListener,
                             public Quillon::Core::TimeOutListener {
 public:
  static constexpr const char* kTimeOutId = "purchase_flow";
  // Told each report of the purchase it asked for; kept past a time-out for the late answer.
  using Asker = std::function<void(const Utils::InAppPurchase&)>;

  AbstractPurchaseFlow();
  ~AbstractPurchaseFlow() override;
  void Awake() override;

  bool PurchaseIsInProgress() const { return !processedFullProductId_.empty(); }
  const std::string& ProcessedFullProductId() const { return processedFullProductId_; }
  bool TimeOutIsRunning() const { return timeOut_->IsRunning(); }

  void SetStore(Store::StoreImplementation* store);
  void SetPurchaseFlowListener(PurchaseFlowListener* listener) { listener_ = listener; }
  void SetValidator(Validation::ValidatorImplementation* validator);

  // False when it did not start; the asker is then told at once, as refused.
  bool PurchaseProduct(const std::string& productIdHeader, const std::string& productId, const std::string& payload,
                       Asker asker = {});
  // What the asker of a purchase that never started hears.
  static Utils::InAppPurchase Refused(const std::string& fullProductId);
  void RequestRestoreAllPurchases();

  void Delegate_OnPurchaseBegan(const std::string& fullProductId) override;
  void Delegate_OnPurchaseResult(const Utils::PurchaseStoreResult& result) override;
  void Delegate_OnConsumeResult(const Utils::PurchaseConsumeResult& result) override;
  void Delegate_OnPurchaseRestored(const Utils::PurchaseStoreResult& result) override;
  void Delegate_OnNativeRestoreResult(bool success) override;
  void Listener_OnValidationResult(const Utils::PurchaseValidationResult& result) override;
  void OnTimeOut(const std::string& timeoutId) override;

  const Utils::PendingPurchases& pendingPurchases() const { return pendingPurchases_; }

 protected:
  virtual void OnSuccessfulPurchase(const Utils::InAppPurchase& purchase) = 0;
  virtual void OnConsumeResult(const Utils::InAppPurchase& purchase) = 0;
  virtual void OnValidationResult(const Utils::InAppPurchase& purchase) = 0;

  void BeginPurchaseFlow(const std::string& fullProductId);
  // Ends the purchase in progress only when it is this one.
  void EndPurchaseFlow(const std::string& fullProductId);
  void FreePendingPurchase(const std::string& fullProductId);
  // Reports the end of a purchase to the listener and its asker; after its
  // time-out once more, marked late. True when it reported.
  bool ReportResult(const Utils::InAppPurchase& purchase);
  // Asks the store to consume a validated purchase; a consume answer that
  // names no product is taken for the oldest one asked.
  void Consume(const Utils::InAppPurchase& purchase);
  // The record ended: it leaves the pending table and its time-out mark.
  void Forget(const std::string& fullProductId);
  bool AlreadyReported(const std::string& fullProductId) const { return timedOut_.count(fullProductId) > 0; }

  Store::StoreImplementation* store_ = nullptr;
  PurchaseFlowListener* listener_ = nullptr;
  Validation::ValidatorImplementation* validator_ = nullptr;
  Utils::PendingPurchases pendingPurchases_;

 private:
  // Ends and reports a purchase that the store did not take as paid.
  void EndUnpaid(const Utils::InAppPurchase& record);
  // True when the product's record holds another store transaction than the
  // report's; a paid report then waits for it, an unpaid one ends only the
  // attempt it answers.
  bool HeldForAnotherTransaction(const Utils::PurchaseStoreResult& result, bool restored);
  // The listener, then the product's asker (kept only past a time-out).
  void Tell(const Utils::InAppPurchase& purchase);

  struct Waiting {
    Utils::PurchaseStoreResult report;
    bool restored = false;
  };
  std::vector<Waiting> waiting_;

  std::unique_ptr<Quillon::Core::TimeOut> timeOut_;
  std::string processedFullProductId_;
  bool restoring_ = false;
  // Purchases whose time-out was reported; their late steps report nothing more.
  std::set<std::string> timedOut_;
  std::map<std::string, Asker> askers_;
  // Products whose consume was asked and not answered, oldest first.
  std::deque<std::string> consuming_;
};

}  // namespace InAppsFlowWrapper::PurchaseFlow
