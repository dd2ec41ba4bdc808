/*
 * Carries a purchase from the request to its last report, with one record per product in
 * pendingPurchases_ that each step updates. PurchaseProduct starts the clock and asks the store;
 * the store's answer sends a paid record to the concrete flow's OnSuccessfulPurchase and an unpaid
 * one to EndUnpaid, while validation and consume answers go to the other two hooks. Reports leave
 * through Tell, and Forget then frees the record and replays a transaction that waited for it. A
 * store must be set first, or purchases are refused.
 */
#include "economy/purchase_flow/AbstractPurchaseFlow.h"

#include <algorithm>

#include "economy/purchase_flow/AndroidZoStore.h"
#include "engine/Debug.h"

namespace InAppsFlowWrapper::PurchaseFlow {

using Utils::InAppPurchase;
using Utils::PurchaseStoreResult;

namespace {

// The token tells two store transactions of one product apart. It comes back empty when the report
// has none, as with a cancel or failure from AndroidZoStore, which adds a token only from a
// transaction.
std::string TokenOf(const Quillon::Core::GenericParameters& parameters) {
  return parameters.TryGetParamterValue<std::string>(Store::Implementations::AndroidZoStore::kPurchaseToken,
                                                     std::string());
}

}  // namespace

AbstractPurchaseFlow::AbstractPurchaseFlow() : timeOut_(std::make_unique<Quillon::Core::TimeOut>(kTimeOutId)) {
  timeOut_->SetTimeOutListener(this);
}

void AbstractPurchaseFlow::Awake() { timeOut_->SetComponent(this); }

AbstractPurchaseFlow::~AbstractPurchaseFlow() = default;

void AbstractPurchaseFlow::SetStore(Store::StoreImplementation* store) {
  // A plain pointer that this class does not own: the store has to outlive its use here or be
  // replaced by null, after which purchases are refused.
  store_ = store;
  if (store_ != nullptr) store_->SetPurchaseFlowDelegate(this);
}

void AbstractPurchaseFlow::SetValidator(Validation::ValidatorImplementation* validator) {
  validator_ = validator;
  if (validator_ != nullptr) validator_->SetValidatorListener(this);
}

void AbstractPurchaseFlow::BeginPurchaseFlow(const std::string& fullProductId) {
  // A non-empty id is what PurchaseIsInProgress means, so this line takes the one purchase slot.
  processedFullProductId_ = fullProductId;
  timeOut_->StopTimeOut();
  timeOut_->StartTimeOut();
}

void AbstractPurchaseFlow::EndPurchaseFlow(const std::string& fullProductId) {
  // The idle state is an empty id too. Without the first test an empty id would match it and stop
  // the clock of a running restore.
  if (fullProductId.empty() || fullProductId != processedFullProductId_) return;
  processedFullProductId_.clear();
  timeOut_->StopTimeOut();
}

void AbstractPurchaseFlow::FreePendingPurchase(const std::string& fullProductId) { pendingPurchases_.Remove(fullProductId); }

void AbstractPurchaseFlow::Forget(const std::string& fullProductId) {
  // The old record has to go before the replay below; with its token still there,
  // HeldForAnotherTransaction would park the waiting report again.
  FreePendingPurchase(fullProductId);
  timedOut_.erase(fullProductId);
  // The product's next transaction takes the record now.
  auto next = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return w.report.FullProductId() == fullProductId; });
  if (next == waiting_.end()) return;
  // Copied and erased before the replay, because the delegate calls can come back into Forget and
  // change waiting_.
  const Waiting taken = *next;
  waiting_.erase(next);
  // Delegate_OnPurchaseResult ignores a product that is not pending, so the record must exist
  // before the replay.
  pendingPurchases_.AddIfMissing(fullProductId, taken.report.Payload());
  if (taken.restored) {
    Delegate_OnPurchaseRestored(taken.report);
  } else {
    Delegate_OnPurchaseResult(taken.report);
  }
}

// Say the record holds token A. A report with A returns false and goes on as usual, one with B is
// parked, and one with no token ends just the new attempt. A record without a token holds nothing
// back. It must run before the record is updated, since the update replaces the parameters that
// hold the token.
bool AbstractPurchaseFlow::HeldForAnotherTransaction(const PurchaseStoreResult& result, bool restored) {
  const std::string& id = result.FullProductId();
  if (!pendingPurchases_.Contains(id)) return false;
  const std::string held = TokenOf(pendingPurchases_.Get(id).extraParameters);
  const std::string token = TokenOf(result.ExtraParams());
  if (held.empty() || held == token) return false;
  if (token.empty()) {
    // The new attempt ended unpaid; the paid transaction keeps its record and its answer.
    InAppPurchase attempt = pendingPurchases_.Get(id);
    // These changes go to a copy; the table's record keeps the token and flags of the paid
    // transaction.
    attempt.result = PurchaseStoreResult::ToPurchaseResult(result.Result());
    attempt.storePurchaseIsSuccessful = false;
    attempt.validationIsSuccessful = false;
    EndPurchaseFlow(id);
    // Not ReportResult, which would use up the time-out mark that the paid transaction still needs
    // for its late answer.
    Tell(attempt);
    return true;
  }
  engine::Debug::Log("[PurchaseFlow] another transaction of " + id + " is on its way; this one waits for it");
  auto same = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return TokenOf(w.report.ExtraParams()) == token; });
  // The same token reported twice takes one place, with the newer report. Once marked restored it
  // stays so.
  if (same != waiting_.end()) {
    *same = Waiting{result, restored || same->restored};
  } else {
    waiting_.push_back(Waiting{result, restored});
  }
  return true;
}

void AbstractPurchaseFlow::Tell(const InAppPurchase& purchase) {
  if (listener_ != nullptr) listener_->OnPurchaseResult(purchase);
  auto found = askers_.find(purchase.fullProductId);
  if (found == askers_.end()) return;
  // Copied, and erased before the call, so an asker that buys the same product again from inside
  // it keeps its new entry.
  const Asker asker = found->second;
  // A timed-out purchase still owes its asker the late answer.
  if (purchase.result != InAppPurchase::Result::TimedOut) askers_.erase(found);
  if (asker) asker(purchase);
}

// For example, a purchase is told as TimedOut after 30 seconds and its success arrives at 40: the
// asker hears a second report, Success with lateAnswer set.
bool AbstractPurchaseFlow::ReportResult(const InAppPurchase& purchase) {
  if (AlreadyReported(purchase.fullProductId)) {
    // The time-out ended the wait, not the purchase: its answer is reported
    // once more, as late, so that a validated one is granted and either
    // books what waited on it.
    InAppPurchase late = purchase;
    late.lateAnswer = true;
    // The time-out marked the record; what the store did decides.
    if (late.result == InAppPurchase::Result::TimedOut)
      late.result = late.storePurchaseIsSuccessful ? InAppPurchase::Result::Success : InAppPurchase::Result::Failed;
    // Taken off before Tell, so one time-out leads to one late report.
    timedOut_.erase(purchase.fullProductId);
    Tell(late);
    return true;
  }
  Tell(purchase);
  return true;
}

void AbstractPurchaseFlow::Consume(const InAppPurchase& purchase) {
  // Queued before the store is asked, so an answer given inside the call already finds its entry.
  consuming_.push_back(purchase.fullProductId);
  if (store_ != nullptr) store_->ConsumeProduct(purchase);
}

InAppPurchase AbstractPurchaseFlow::Refused(const std::string& fullProductId) {
  InAppPurchase refused;
  refused.fullProductId = fullProductId;
  refused.result = InAppPurchase::Result::Failed;
  // Separates a purchase that never started from one the store failed; both have the result
  // Failed.
  refused.refused = true;
  return refused;
}

bool AbstractPurchaseFlow::PurchaseProduct(const std::string& productIdHeader, const std::string& productId,
                                           const std::string& payload, Asker asker) {
  const std::string fullProductId = productIdHeader + productId;
  if (PurchaseIsInProgress() || restoring_ || store_ == nullptr) {
    engine::Debug::LogWarning("[PurchaseFlow] " + fullProductId + " not bought: another purchase or a restore runs");
    if (asker) asker(Refused(fullProductId));
    return false;
  }
  // The slot, the asker and the record are all set before the store is called: AndroidZoStore
  // calls Delegate_OnPurchaseBegan from within PurchaseProduct, and that reads the record.
  BeginPurchaseFlow(fullProductId);
  // The newest asker of a product is the one who waits now.
  if (asker) {
    askers_[fullProductId] = std::move(asker);
  } else {
    // An older asker left here would hear the result of a purchase it did not ask for.
    askers_.erase(fullProductId);
  }
  // A new purchase of a product that timed out earlier is reported afresh,
  // unless the store's paid transaction of that one still waits for its answer.
  if (TokenOf(pendingPurchases_.Get(fullProductId).extraParameters).empty()) {
    timedOut_.erase(fullProductId);
    if (listener_ != nullptr) listener_->OnPurchaseStartedAfresh(fullProductId);
  }
  // A record still waiting for its paid transaction is kept as it is, token included.
  pendingPurchases_.AddIfMissing(fullProductId, payload);
  store_->PurchaseProduct(productIdHeader, productId, payload);
  return true;
}

void AbstractPurchaseFlow::Delegate_OnPurchaseBegan(const std::string& fullProductId) {
  if (listener_ != nullptr) listener_->OnPurchaseBegan(pendingPurchases_.Get(fullProductId));
}

void AbstractPurchaseFlow::EndUnpaid(const InAppPurchase& record) {
  // The slot is freed before the report, so a listener can already start another product's
  // purchase from inside it.
  EndPurchaseFlow(record.fullProductId);
  ReportResult(record);
  Forget(record.fullProductId);
}

void AbstractPurchaseFlow::Delegate_OnPurchaseResult(const PurchaseStoreResult& result) {
  const std::string& id = result.FullProductId();
  if (HeldForAnotherTransaction(result, false)) return;
  pendingPurchases_.UpdateExtraParameters(id, result.ExtraParams().GetParametersClone());
  pendingPurchases_.UpdatePurchaseResult(id, PurchaseStoreResult::ToPurchaseResult(result.Result()));
  InAppPurchase record = pendingPurchases_.Get(id);
  if (!pendingPurchases_.Contains(id)) {
    // The store reports on a purchase nobody asked for: nothing of ours ends.
    engine::Debug::LogWarning("[PurchaseFlow] a store result for " + id + ", which is not pending; ignored");
    return;
  }
  // Any result but Success ends here as unpaid. A paid purchase keeps its slot and clock until the
  // concrete flow calls EndPurchaseFlow.
  if (record.result == InAppPurchase::Result::Success) {
    OnSuccessfulPurchase(record);
    return;
  }
  EndUnpaid(record);
}

void AbstractPurchaseFlow::Delegate_OnPurchaseRestored(const PurchaseStoreResult& result) {
  const std::string& id = result.FullProductId();
  if (HeldForAnotherTransaction(result, true)) return;
  // Unlike a purchase result, a restored one may concern a product that has no record yet, so one
  // is made.
  pendingPurchases_.AddIfMissing(id, result.Payload());
  pendingPurchases_.UpdatePurchaseResult(id, PurchaseStoreResult::ToPurchaseResult(result.Result()));
  pendingPurchases_.UpdateExtraParameters(id, result.ExtraParams().GetParametersClone());
  const InAppPurchase record = pendingPurchases_.Get(id);
  // A restored purchase is reported on its own, even one that timed out before.
  timedOut_.erase(id);
  if (record.result == InAppPurchase::Result::Restored) {
    OnSuccessfulPurchase(record);
    return;
  }
  EndUnpaid(record);
}

void AbstractPurchaseFlow::Delegate_OnNativeRestoreResult(bool success) {
  if (restoring_) {
    restoring_ = false;
    // Purchase and restore share one clock; it must go on while a purchase still needs it.
    if (!PurchaseIsInProgress()) timeOut_->StopTimeOut();
  }
  if (listener_ != nullptr) listener_->OnNativeRestoreResult(success);
}

void AbstractPurchaseFlow::Listener_OnValidationResult(const Utils::PurchaseValidationResult& result) {
  const std::string& id = result.FullProductId();
  if (!pendingPurchases_.Contains(id)) {
    engine::Debug::LogWarning("[PurchaseFlow] a validation answer for " + (id.empty() ? std::string("no product") : id) +
                              ", which is not pending; ignored");
    return;
  }
  // Both updates come before the hook, so that it gets the answer and the new parameters in one
  // record.
  pendingPurchases_.UpdateValidationResult(id, result.Success());
  pendingPurchases_.UpdateExtraParameters(id, result.ExtraParams().GetParametersClone());
  OnValidationResult(pendingPurchases_.Get(id));
}

void AbstractPurchaseFlow::Delegate_OnConsumeResult(const Utils::PurchaseConsumeResult& result) {
  std::string id = result.FullProductId();
  // A store may fail a consume without naming it: it answers the oldest asked.
  if (id.empty() && !consuming_.empty()) {
    id = consuming_.front();
    engine::Debug::LogWarning("[PurchaseFlow] a consume answer naming no product; taken for " + id);
  }
  // Takes out one entry, so a product asked twice still waits for its second answer. With a and b
  // queued, an unnamed failure counts for a and leaves b.
  if (auto asked = std::find(consuming_.begin(), consuming_.end(), id); asked != consuming_.end()) consuming_.erase(asked);
  if (!pendingPurchases_.Contains(id)) {
    engine::Debug::LogWarning("[PurchaseFlow] a consume answer for " + id + ", which is not pending; ignored");
    return;
  }
  pendingPurchases_.UpdateConsumeResult(id, result.Success());
  OnConsumeResult(pendingPurchases_.Get(id));
}

// The record stays pending, which lets a late answer pass the checks of the other callbacks. When
// a restore runs out the id is empty: nothing is marked, yet a TimedOut report still goes out.
void AbstractPurchaseFlow::OnTimeOut(const std::string& /*timeoutId*/) {
  restoring_ = false;
  const std::string id = processedFullProductId_;
  pendingPurchases_.UpdateTimedOutPurchase(id);
  InAppPurchase record = pendingPurchases_.Get(id);
  record.result = InAppPurchase::Result::TimedOut;
  // Cleared before Tell, so the listener finds the slot free.
  processedFullProductId_.clear();
  if (!id.empty()) timedOut_.insert(id);
  Tell(record);
}

void AbstractPurchaseFlow::RequestRestoreAllPurchases() {
  // Returns without any report, unlike a refused purchase.
  if (PurchaseIsInProgress() || restoring_ || store_ == nullptr) return;
  restoring_ = true;
  timeOut_->StopTimeOut();
  timeOut_->StartTimeOut();
  if (listener_ != nullptr) listener_->OnPurchaseBegan(InAppPurchase::VoidObject());
  store_->RequestRestoreAllPurchases();
}

}  // namespace InAppsFlowWrapper::PurchaseFlow
