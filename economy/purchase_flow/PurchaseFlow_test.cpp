/*
 * Drives a MultiplayerFlow with a scripted store and validator and checks what a recording
 * listener hears. Nothing answers by itself: a test calls Buy, then store.Report, validator.Answer
 * and store.Consumed in that order to take a purchase from payment to its end, and StepSeconds
 * lets the time-out pass. The scripted parts call straight back into the flow, so effects can be
 * checked on the next line. They and the listener need their flow pointer before the first call,
 * which SetUp arranges.
 */
#include "economy/purchase_flow/MultiplayerFlow.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace purchase_flow_test {

using InAppsFlowWrapper::PurchaseFlow::Implementations::MultiplayerFlow;
using InAppsFlowWrapper::Utils::InAppPurchase;
using InAppsFlowWrapper::Utils::PurchaseConsumeResult;
using InAppsFlowWrapper::Utils::PurchaseStoreResult;
using InAppsFlowWrapper::Utils::PurchaseValidationResult;
using R = InAppPurchase::Result;
using SR = PurchaseStoreResult::StoreResult;

// The flow joins this header and a catalogue id into the full id: "com.test." and "coins_pack_3"
// give kCoins. Buy takes the short id; reports and answers are matched by the full one.
constexpr const char* kHeader = "com.test.";
constexpr const char* kCoins = "com.test.coins_pack_3";
constexpr const char* kCash = "com.test.cash_pack_1";

// A store that answers nothing on its own: the test makes its reports.
struct ScriptedStore : InAppsFlowWrapper::Store::StoreImplementation {
  // Filled in when the flow registers itself; the reports below use it unchecked, so the store
  // must belong to a flow first.
  InAppsFlowWrapper::PurchaseFlowDelegate* flow = nullptr;
  std::vector<std::string> asked;
  std::vector<std::string> consumed;
  int restores = 0;
  void SetProductsLoadingListener(InAppsFlowWrapper::Delegates::LoadProductsListener*) override {}
  void SetPurchaseFlowDelegate(InAppsFlowWrapper::PurchaseFlowDelegate* d) override { flow = d; }
  void Init() override {}
  void LoadProducts(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&) override {}
  // The start is confirmed inside the flow's own call, before its PurchaseProduct returns. No
  // result follows until the test reports one.
  void PurchaseProduct(const std::string& header, const std::string& id, const std::string&) override {
    asked.push_back(header + id);
    flow->Delegate_OnPurchaseBegan(header + id);
  }
  // Grows in step with `consumed`. Two transactions of one product have the same id there, and the
  // token alone tells which was consumed.
  std::vector<std::string> consumedTokens;
  void ConsumeProduct(const InAppPurchase& purchase) override {
    consumed.push_back(purchase.fullProductId);
    consumedTokens.push_back(purchase.extraParameters.TryGetParamterValue<std::string>("googlePurchaseToken", ""));
  }
  void RequestRestoreAllPurchases() override { ++restores; }

  // The token is derived from the id, so repeated reports of one product count as the same
  // transaction. Tests that need two transactions pass their own tokens to ReportWith.
  void Report(const std::string& id, SR result) { ReportWith(id, result, "tok-" + id); }
  // One transaction of the store, by its token; none: a report that carries no transaction.
  void ReportWith(const std::string& id, SR result, const std::string& token) {
    PurchaseStoreResult r(id, "purchasedPayload", result);
    if (!token.empty()) r.ExtraParams().AddParameter("googlePurchaseToken", token);
    // Restored purchases have a delegate call of their own; the other results share one.
    if (result == SR::Restored) {
      flow->Delegate_OnPurchaseRestored(r);
    } else {
      flow->Delegate_OnPurchaseResult(r);
    }
  }
  void Consumed(const std::string& id, bool ok = true) { flow->Delegate_OnConsumeResult(PurchaseConsumeResult(id, ok)); }
};

// Records each request and leaves it open, so the size of `asked` also shows when the flow holds a
// transaction back.
struct ScriptedValidator : InAppsFlowWrapper::Validation::ValidatorImplementation {
  InAppsFlowWrapper::Validation::ValidatorListener* flow = nullptr;
  std::vector<std::string> asked;
  void SetValidatorListener(InAppsFlowWrapper::Validation::ValidatorListener* l) override { flow = l; }
  void ValidatePurchase(const std::string& id, const std::string&, Quillon::Core::GenericParameters) override {
    asked.push_back(id);
  }
  void Answer(const std::string& id, bool ok, bool retryLater = false) {
    PurchaseValidationResult r(id, ok);
    // The marker turns a refusal into "not now": a plain false verdict still leads to a consume,
    // one with the marker does not.
    if (retryLater) r.ExtraParams().AddParameter(InAppsFlowWrapper::Utils::kValidationRetryLater, true);
    flow->Listener_OnValidationResult(r);
  }
};

// A copy of what one callback told, taken at once because the flow's record changes or disappears
// later. The restore's end fills in `what` alone, so the other fields need defaults.
struct Heard {
  std::string what;
  std::string id{};
  R result = R::Unfinished;
  bool validated = false;
  bool consumed = false;
  // Asked of the flow during the callback, to show whether it was still busy at that moment.
  bool inProgress = false;
};

struct RecordingListener : InAppsFlowWrapper::PurchaseFlowListener {
  MultiplayerFlow* flow = nullptr;
  std::vector<Heard> heard;
  // Holds results only, so its indexes do not match those of `heard`, which has starts and
  // tracking too. A test that starts over clears both.
  std::vector<bool> late;  // per result
  void Add(const char* what, const InAppPurchase& p) {
    heard.push_back({what, p.fullProductId, p.result, p.validationIsSuccessful, p.consumeIsSuccessful,
                     flow->PurchaseIsInProgress()});
  }
  void OnPurchaseBegan(const InAppPurchase& p) override { Add("began", p); }
  void OnPurchaseResult(const InAppPurchase& p) override {
    Add("result", p);
    late.push_back(p.lateAnswer);
  }
  void TrackPurchase(const InAppPurchase& p) override { Add("track", p); }
  void OnNativeRestoreResult(bool success) override { heard.push_back({success ? "restored" : "restore failed"}); }
  // Gives the results in the order heard as id, colon and result name, such as
  // "com.test.coins_pack_3:Success". A result without a product starts with the colon.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) {
      if (h.what == "result") out.push_back(h.id + ":" + InAppsFlowWrapper::Utils::ResultName(h.result));
    }
    return out;
  }
};

class PurchaseFlowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    flow = CreateWith<MultiplayerFlow>("flow");
    // Set before the flow gets the listener, because Add asks the flow on every purchase callback.
    listener.flow = flow;
    flow->SetStore(&store);
    flow->SetPurchaseFlowListener(&listener);
    flow->SetValidator(&validator);
  }
  // Drops the returned bool, so a start that was refused shows only in store.asked and in what the
  // listener heard.
  void Buy(const char* id = "coins_pack_3") { flow->PurchaseProduct(kHeader, id, "payload"); }
  // Paid, validated and consumed.
  void Complete(const std::string& id, bool valid = true) {
    // Each call answers what the one before made the flow ask, so the order is fixed. With `valid`
    // false the flow still waits for the consume, and the same three calls end the purchase.
    store.Report(id, SR::Success);
    validator.Answer(id, valid);
    store.Consumed(id);
  }

  MultiplayerFlow* flow = nullptr;
  ScriptedStore store;
  ScriptedValidator validator;
  RecordingListener listener;
};

TEST_F(PurchaseFlowTest, APaidPurchaseIsValidatedConsumedReportedThenTracked) {
  Buy();
  EXPECT_TRUE(flow->PurchaseIsInProgress());
  store.Report(kCoins, SR::Success);
  EXPECT_EQ(validator.asked, (std::vector<std::string>{kCoins}));
  validator.Answer(kCoins, true);
  EXPECT_EQ(store.consumed, (std::vector<std::string>{kCoins}));
  store.Consumed(kCoins);
  // The result is held back until the consume is answered, so that one report can carry both the
  // verdict and the consume.
  ASSERT_EQ(listener.heard.size(), 3u);
  EXPECT_EQ(listener.heard[0].what, "began");
  EXPECT_EQ(listener.heard[1].what, "result");
  EXPECT_EQ(listener.heard[1].result, R::Success);
  EXPECT_TRUE(listener.heard[1].validated && listener.heard[1].consumed);
  // Still in progress while the result is reported, no longer while it is tracked.
  EXPECT_TRUE(listener.heard[1].inProgress);
  EXPECT_EQ(listener.heard[2].what, "track");
  EXPECT_FALSE(listener.heard[2].inProgress);
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  EXPECT_FALSE(flow->TimeOutIsRunning());
  EXPECT_EQ(flow->pendingPurchases().Count(), 0u);
}

TEST_F(PurchaseFlowTest, ASecondPurchaseOrARestoreWhileOneRunsIsIgnored) {
  Buy();
  Buy("cash_pack_1");
  flow->RequestRestoreAllPurchases();
  // The later requests are dropped, not queued: neither reaches the store.
  EXPECT_EQ(store.asked, (std::vector<std::string>{kCoins}));
  EXPECT_EQ(store.restores, 0);
  EXPECT_EQ(listener.heard.size(), 1u);  // the first one's start only
  EXPECT_EQ(flow->ProcessedFullProductId(), kCoins);
}

TEST_F(PurchaseFlowTest, ARefusedPurchaseIsStillConsumedAndReportedUnvalidated) {
  Buy();
  Complete(kCoins, false);
  EXPECT_EQ(store.consumed.size(), 1u);
  // The result tells how the payment ended, not what the server thought of it. A refused purchase
  // therefore still reads Success, and only the validation flag sets it apart.
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":Success"}));
  EXPECT_FALSE(listener.heard[1].validated);
}

TEST_F(PurchaseFlowTest, AVerdictTheServerCouldNotGiveLeavesThePurchaseUnconsumed) {
  Buy();
  store.Report(kCoins, SR::Success);
  validator.Answer(kCoins, false, true);
  EXPECT_TRUE(store.consumed.empty());
  // The store said Success, but the asker hears Failed, since nothing can be granted without a
  // verdict. The flow is free again at once.
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":Failed"}));
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  // The store reports it again later: validated and consumed then.
  store.Report(kCoins, SR::Restored);
  // No Buy came before this second report: a restored purchase gets its record from the report
  // itself.
  validator.Answer(kCoins, true);
  store.Consumed(kCoins);
  EXPECT_EQ(store.consumed, (std::vector<std::string>{kCoins}));
  EXPECT_EQ(listener.Results().back(), std::string(kCoins) + ":Restored");
}

TEST_F(PurchaseFlowTest, StoreEndsWithoutPaymentAreReportedAndFreeTheFlow) {
  const struct {
    SR store;
    const char* reported;
  } cases[] = {{SR::Aborted, "Aborted"}, {SR::Failed, "Failed"}, {SR::Pending, "Pending"}};
  for (const auto& c : cases) {
    // All cases share one flow, so each also proves that the last one freed it; otherwise this Buy
    // would be ignored.
    listener.heard.clear();
    Buy();
    store.Report(kCoins, c.store);
    EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":" + c.reported}));
    EXPECT_FALSE(flow->PurchaseIsInProgress());
    EXPECT_FALSE(flow->TimeOutIsRunning());
    EXPECT_EQ(flow->pendingPurchases().Count(), 0u);
    // This list is not cleared between cases, so it covers all those run so far.
    EXPECT_TRUE(validator.asked.empty());
  }
}

TEST_F(PurchaseFlowTest, AnotherProductsReportNeverEndsThePurchaseInProgress) {
  Buy();
  // Another product's paid purchase arrives as restored and completes on its own.
  store.Report(kCash, SR::Restored);
  validator.Answer(kCash, true);
  store.Consumed(kCash);
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCash) + ":Restored"}));
  // Two purchases ran side by side. The end of the restored one must neither free the flow nor
  // stop the time-out, which belong to the product being bought.
  EXPECT_TRUE(flow->PurchaseIsInProgress());
  EXPECT_TRUE(flow->TimeOutIsRunning());
  // A failure for a product nobody is buying ends nothing either.
  store.Report("com.test.other", SR::Failed);
  EXPECT_TRUE(flow->PurchaseIsInProgress());
  Complete(kCoins);
  EXPECT_EQ(listener.Results().back(), std::string(kCoins) + ":Success");
  EXPECT_FALSE(flow->PurchaseIsInProgress());
}

TEST_F(PurchaseFlowTest, ASilentServerTimesOutAfterThirtySecondsAndALateAnswerIsNotReportedAgain) {
  Buy();
  store.Report(kCoins, SR::Success);
  // The limit is 30 seconds: 29.5 stays below it, and one more second makes 30.5. No time passes
  // between Buy and the report, so the start of the count does not matter here.
  StepSeconds(29.5);
  EXPECT_TRUE(listener.Results().empty());
  StepSeconds(1.0);
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":TimedOut"}));
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  // The time-out frees the flow but keeps the record, because a late verdict must still find the
  // purchase to consume it.
  EXPECT_TRUE(flow->pendingPurchases().Contains(kCoins));
  EXPECT_TRUE(store.consumed.empty());
  // A new purchase runs; the late answer of the old one is finished at the
  // store and reported once more, as late, so that its pay-out is granted.
  Buy("cash_pack_1");
  validator.Answer(kCoins, true);
  store.Consumed(kCoins);
  EXPECT_EQ(store.consumed, (std::vector<std::string>{kCoins}));
  EXPECT_EQ(listener.Results(),
            (std::vector<std::string>{std::string(kCoins) + ":TimedOut", std::string(kCoins) + ":Success"}));
  ASSERT_GE(listener.heard.size(), 2u);
  EXPECT_TRUE(listener.late.back());
  EXPECT_EQ(listener.heard.back().what, "track");
  // The late end leaves the running purchase alone: it is still the processed one, and its
  // time-out goes on.
  EXPECT_EQ(flow->ProcessedFullProductId(), kCash);
  EXPECT_TRUE(flow->TimeOutIsRunning());
  EXPECT_FALSE(flow->pendingPurchases().Contains(kCoins));
  // A repeated answer for it changes nothing.
  validator.Answer(kCoins, true);
  // The record went with the late end, so the repeated answer finds nothing to act on.
  EXPECT_EQ(listener.Results().size(), 2u);
}

// Each late end after the time-out is reported once, marked late, to the
// listener and to the one who asked; a repeat of it adds nothing.
TEST_F(PurchaseFlowTest, ALateEndAfterTheTimeOutIsReportedOnceMarkedLate) {
  struct Case {
    const char* name;
    // A function, as a refusal takes three late steps and the other ends take one.
    std::function<void(ScriptedStore&, ScriptedValidator&)> late;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"refused by the server",
       [](ScriptedStore& s, ScriptedValidator& v) {
         // Here even the payment comes after the time-out, so the whole chain runs late.
         s.Report(kCoins, SR::Success);
         v.Answer(kCoins, false);
         s.Consumed(kCoins);
       },
       ":Success"},
      {"cancelled", [](ScriptedStore& s, ScriptedValidator&) { s.ReportWith(kCoins, SR::Aborted, ""); }, ":Aborted"},
      {"failed", [](ScriptedStore& s, ScriptedValidator&) { s.ReportWith(kCoins, SR::Failed, ""); }, ":Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.heard.clear();
    listener.late.clear();
    std::vector<std::string> asked;
    // One purchase calls its asker twice: at the time-out, and again at the late end with
    // lateAnswer set.
    ASSERT_TRUE(flow->PurchaseProduct(kHeader, "coins_pack_3", "", [&](const InAppPurchase& p) {
      asked.push_back(p.fullProductId + ":" + InAppsFlowWrapper::Utils::ResultName(p.result) + (p.lateAnswer ? " late" : ""));
    }));
    StepSeconds(30.5);
    c.late(store, validator);
    const std::vector<std::string> expected = {std::string(kCoins) + ":TimedOut", std::string(kCoins) + c.result};
    EXPECT_EQ(listener.Results(), expected);
    ASSERT_EQ(listener.late.size(), 2u);
    EXPECT_TRUE(listener.late.back());
    EXPECT_EQ(asked, (std::vector<std::string>{expected[0], expected[1] + " late"}));
    // The same steps again. In the first case they carry the same token as before, so this is a
    // repeat and not a new payment.
    c.late(store, validator);
    EXPECT_EQ(listener.Results().size(), 2u) << "once";
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(flow->pendingPurchases().Contains(kCoins));
  }
}

TEST_F(PurchaseFlowTest, APurchaseThatCannotStartTellsItsAskerAtOnce) {
  Buy();
  std::vector<InAppPurchase> asked;
  // The asker is called before PurchaseProduct returns false. The `refused` flag tells this end
  // from a purchase the store itself failed, as both read Failed.
  EXPECT_FALSE(flow->PurchaseProduct(kHeader, "cash_pack_1", "", [&](const InAppPurchase& p) { asked.push_back(p); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].fullProductId, kCash);
  EXPECT_TRUE(asked[0].refused);
  EXPECT_EQ(asked[0].result, R::Failed);
  EXPECT_TRUE(listener.Results().empty()) << "the running purchase is not ended by it";
  EXPECT_EQ(flow->ProcessedFullProductId(), kCoins);
}

// A store may fail a consume without naming the product: the consume asked
// first is the one it answers, reported with its failure.
TEST_F(PurchaseFlowTest, AConsumeFailureNamingNoProductEndsTheConsumeAskedFirst) {
  Buy();
  store.Report(kCoins, SR::Success);
  validator.Answer(kCoins, true);
  ASSERT_EQ(store.consumed, (std::vector<std::string>{kCoins}));
  // Only one consume is open, so the nameless failure must belong to kCoins.
  store.Consumed("", false);
  // A failed consume does not undo the payment, so the result stays Success.
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":Success"}));
  ASSERT_FALSE(listener.heard.empty());
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  EXPECT_FALSE(flow->pendingPurchases().Contains(kCoins));
  store.Consumed("", false);
  EXPECT_EQ(listener.Results().size(), 1u) << "nothing else waits for a consume";
}

// The flow keeps one record per product: a second transaction of it must
// not take over the first's record, or one is paid twice and the other never.
TEST_F(PurchaseFlowTest, AnotherTransactionOfTheProductWaitsUntilTheFirstHasEnded) {
  Buy();
  store.ReportWith(kCoins, SR::Success, "tok-new");
  store.ReportWith(kCoins, SR::Restored, "tok-older");
  // The second token is held back: the validator has been asked for the first one alone.
  EXPECT_EQ(validator.asked.size(), 1u);
  validator.Answer(kCoins, true);
  store.Consumed(kCoins);
  EXPECT_EQ(validator.asked.size(), 2u) << "the waiting transaction goes on";
  validator.Answer(kCoins, true);
  store.Consumed(kCoins);
  // Both entries have the same product id, so the tokens prove that each transaction was consumed
  // once, in the order reported.
  EXPECT_EQ(store.consumedTokens, (std::vector<std::string>{"tok-new", "tok-older"}));
  EXPECT_EQ(listener.Results(),
            (std::vector<std::string>{std::string(kCoins) + ":Success", std::string(kCoins) + ":Restored"}));
  EXPECT_FALSE(flow->pendingPurchases().Contains(kCoins));
}

TEST_F(PurchaseFlowTest, AnUnpaidNewAttemptLeavesATimedOutPaidTransactionItsLateAnswer) {
  Buy();
  store.ReportWith(kCoins, SR::Success, "tok-first");
  // The payment is in but the server stays silent, so the purchase times out and its record keeps
  // "tok-first".
  StepSeconds(30.5);
  Buy();
  // Without a token the abort belongs to the new attempt. If it removed the paid record as well,
  // the answer below would find nothing and the payment would never be granted.
  store.ReportWith(kCoins, SR::Aborted, "");
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  validator.Answer(kCoins, true);
  store.Consumed(kCoins);
  EXPECT_EQ(store.consumedTokens, (std::vector<std::string>{"tok-first"}));
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCoins) + ":TimedOut",
                                                          std::string(kCoins) + ":Aborted",
                                                          std::string(kCoins) + ":Success"}));
  EXPECT_TRUE(listener.late.back()) << "granted as the late answer it is";
}

TEST_F(PurchaseFlowTest, ARestoreReportsItsStartEachPurchaseAndItsEnd) {
  flow->RequestRestoreAllPurchases();
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].what, "began");
  EXPECT_TRUE(listener.heard[0].id.empty());
  // A restore does not count as a purchase in progress; the running time-out is what shows it.
  EXPECT_FALSE(flow->PurchaseIsInProgress());
  EXPECT_TRUE(flow->TimeOutIsRunning());
  store.Report(kCash, SR::Restored);
  validator.Answer(kCash, true);
  store.Consumed(kCash);
  EXPECT_TRUE(flow->TimeOutIsRunning());  // the restore goes on
  // The end of one restored purchase leaves the time-out running; the store's word that the
  // restore is over stops it.
  flow->Delegate_OnNativeRestoreResult(true);
  EXPECT_FALSE(flow->TimeOutIsRunning());
  EXPECT_EQ(listener.heard.back().what, "restored");
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{std::string(kCash) + ":Restored"}));
}

TEST_F(PurchaseFlowTest, ASilentRestoreTimesOutWithAnEmptyRecord) {
  flow->RequestRestoreAllPurchases();
  StepSeconds(30.5);
  // A restore has no product, so nothing stands before the colon.
  EXPECT_EQ(listener.Results(), (std::vector<std::string>{":TimedOut"}));
  Buy();  // the flow is free again
  EXPECT_EQ(store.asked.size(), 1u);
}

TEST_F(PurchaseFlowTest, AnswersForPurchasesThatAreNotPendingChangeNothing) {
  Buy();
  // An empty id matches no purchase here, unlike a failed consume, which may come without a name.
  validator.Answer("", true);
  validator.Answer("coins_pack_3", true);  // the catalogue id, not the full id
  store.Consumed("com.test.unknown");
  EXPECT_TRUE(store.consumed.empty());
  EXPECT_TRUE(listener.Results().empty());
  EXPECT_TRUE(flow->PurchaseIsInProgress());
}

}  // namespace purchase_flow_test
