/*
 * Drives the Android store against a desktop plug-in fed from a small catalogue and checks the
 * reports that come out, as text lines in order of arrival. Calls go from the test to the store
 * and on to the plug-in, whose answers come back on its own thread and wait for a frame of the
 * main thread. A test therefore scripts the outcome first, makes the call, then waits for the
 * plug-in and steps frames before it reads the lines. The plug-in, the store and the recorded
 * reports are fresh for each test.
 */
#include "economy/purchase_flow/AndroidZoStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EngineThreadDispatcher.h"
#include "platform/DesktopPurchasePlugin.h"
#include "testing/EngineFixture.h"

namespace android_store_test {

using InAppsFlowWrapper::Store::Implementations::AndroidZoStore;
using InAppsFlowWrapper::Utils::InAppProduct;
using InAppsFlowWrapper::Utils::PurchaseConsumeResult;
using InAppsFlowWrapper::Utils::PurchaseStoreResult;
using platform::DesktopPurchasePlugin;
using Outcome = DesktopPurchasePlugin::Outcome;

// Put before the bare catalogue id to make the full one, so coins_pack_3 is reported as
// com.test.coins_pack_3.
constexpr const char* kHeader = "com.test.";

// What the store reports, in order, as "kind id" lines.
struct Reports : InAppsFlowWrapper::PurchaseFlowDelegate, InAppsFlowWrapper::Delegates::LoadProductsListener {
  std::vector<std::string> lines;
  // Holds purchase results and restored ones together in order of arrival, so back() is the latest
  // of either kind.
  std::vector<PurchaseStoreResult> results;
  std::vector<InAppProduct> products;
  static const char* Name(PurchaseStoreResult::StoreResult r) {
    // Indexed by the result's integer value, so this order has to follow the enum's; a value past
    // the fifth would read outside the array.
    static const char* names[] = {"Aborted", "Failed", "Success", "Restored", "Pending"};
    return names[static_cast<int>(r)];
  }
  void Delegate_OnPurchaseBegan(const std::string& id) override { lines.push_back("began " + id); }
  void Delegate_OnPurchaseResult(const PurchaseStoreResult& r) override {
    lines.push_back(std::string(Name(r.Result())) + " " + r.FullProductId());
    results.push_back(r);
  }
  void Delegate_OnConsumeResult(const PurchaseConsumeResult& r) override {
    lines.push_back(std::string(r.Success() ? "consumed " : "not consumed ") + r.FullProductId());
  }
  void Delegate_OnPurchaseRestored(const PurchaseStoreResult& r) override {
    lines.push_back(std::string(Name(r.Result())) + " " + r.FullProductId());
    results.push_back(r);
  }
  void Delegate_OnNativeRestoreResult(bool ok) override { lines.push_back(ok ? "restore done" : "restore failed"); }
  void OnProductsLoaded(const std::vector<InAppProduct>& loaded) override {
    products = loaded;
    lines.push_back("loaded " + std::to_string(loaded.size()));
  }
  void OnProductsLoadingFailed() override { lines.push_back("load failed"); }
};

class AndroidZoStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    // The bindings take whichever plug-in is installed when they are built, so this one is made
    // and installed before the store is created.
    plugin = std::make_shared<DesktopPurchasePlugin>(platform::DesktopStoreCatalogue::Parse(R"({"products": [
        {"id": "coins_pack_3", "price": "$1.99", "value": 1.99, "currency": "USD"},
        {"id": "cash_pack_1", "price": "0,99 €", "value": 0.99, "currency": "EUR"}]})"));
    platform::PurchasePlugin::Install(plugin);
    store = CreateWith<AndroidZoStore>("store");
    // The store keeps plain pointers to the reports, which live in the fixture and so outlast the
    // test body.
    store->SetPurchaseFlowDelegate(&reports);
    store->SetProductsLoadingListener(&reports);
  }
  void TearDown() override {
    // Bindings that are still alive hold their own share of the plug-in, so they can still
    // unregister from it after this.
    platform::PurchasePlugin::Install(nullptr);
    EngineFixture::TearDown();
  }
  // The plug-in's thread has called back and the main thread has run the work.
  void Settle() {
    // The order matters: frames stepped before the plug-in is idle could run before its callback
    // has been queued, and the report would be missed.
    plugin->WaitIdle();
    StepFrames(2);
  }
  void Load() {
    // Asks for three ids of which the catalogue sells two, so a good load reports "loaded 2".
    store->LoadProducts(kHeader, {"coins_pack_3", "cash_pack_1", "not_sold"}, {});
    Settle();
  }

  std::shared_ptr<DesktopPurchasePlugin> plugin;
  AndroidZoStore* store = nullptr;
  Reports reports;
};

TEST_F(AndroidZoStoreTest, LoadsTheProductsItSellsWithTheirPrices) {
  Load();
  ASSERT_EQ(reports.lines, (std::vector<std::string>{"loaded 2"}));
  EXPECT_EQ(reports.products[0].Id, "com.test.coins_pack_3");
  EXPECT_EQ(reports.products[0].DisplayPrice, "$1.99");
  EXPECT_DOUBLE_EQ(reports.products[0].LocalizedPrice, 1.99);
  EXPECT_EQ(reports.products[1].CurrencyCode, "EUR");
  // No permanent ids were passed to the load, so both products count as consumable.
  EXPECT_TRUE(reports.products[0].IsConsumable && reports.products[1].IsConsumable);
  // The same store loads again after a success, which shows that a later failure is still reported
  // to the listener.
  plugin->SetRegistrationFails(true);
  store->LoadProducts(kHeader, {"coins_pack_3"}, {});
  Settle();
  EXPECT_EQ(reports.lines.back(), "load failed");
}

TEST_F(AndroidZoStoreTest, CallbacksFromThePluginsThreadReachTheMainThreadInOrder) {
  Load();
  reports.lines.clear();
  // One purchase gives two callbacks here: first pending, then paid.
  plugin->Script({Outcome::PendingThenPaid});
  store->PurchaseProduct(kHeader, "coins_pack_3", "ignored");
  // Waits for the plug-in alone instead of calling Settle, so the reports can be read while the
  // callbacks are still queued.
  plugin->WaitIdle();
  // Nothing runs off the main thread: the reports wait for a frame.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"began com.test.coins_pack_3"}));
  StepFrames(2);
  // The pending report freed the purchase, so the payment's completion comes as restored.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"began com.test.coins_pack_3", "Pending com.test.coins_pack_3",
                                                      "Restored com.test.coins_pack_3"}));
  EXPECT_TRUE(store->purchasedProductId().empty());
  const PurchaseStoreResult& paid = reports.results.back();
  // The payload passed to the purchase does not come back; the result carries the store's fixed
  // text instead.
  EXPECT_EQ(paid.Payload(), "purchasedPayload");
  EXPECT_FALSE(paid.ExtraParams().TryGetParamterValue<std::string>("googlePurchaseData", "").empty());
  EXPECT_FALSE(paid.ExtraParams().TryGetParamterValue<std::string>("googlePurchaseSignature", "").empty());
  // Kept to compare with what the plug-in is later asked to finish, which proves that the
  // receipt's token travels through the purchase record unchanged.
  const std::string token = paid.ExtraParams().TryGetParamterValue<std::string>("googlePurchaseToken", "");
  ASSERT_FALSE(token.empty());

  InAppsFlowWrapper::Utils::InAppPurchase purchase;
  purchase.fullProductId = paid.FullProductId();
  purchase.extraParameters = paid.ExtraParams();
  store->ConsumeProduct(purchase);
  Settle();
  EXPECT_EQ(reports.lines.back(), "consumed com.test.coins_pack_3");
  EXPECT_EQ(plugin->FinishedTokens(), (std::vector<std::string>{token}));
  // Without a token the plug-in is asked to finish an empty one, and refuses.
  store->ConsumeProduct(InAppsFlowWrapper::Utils::InAppPurchase{});
  Settle();
  // The record has no product id either, so the line ends after the space.
  EXPECT_EQ(reports.lines.back(), "not consumed ");
}

// Runs the cases on one store in turn. Each gives two lines, the beginning and the outcome, and
// only the second differs. The case paid for another product comes last because it leaves a
// purchase waiting, which would otherwise be there when the next case starts.
TEST_F(AndroidZoStoreTest, EachPluginOutcomeBecomesItsStoreResult) {
  Load();
  const struct {
    Outcome outcome;
    const char* other;
    const char* reported;
  } cases[] = {
      {Outcome::Paid, "", "Success com.test.coins_pack_3"},
      {Outcome::Cancelled, "", "Aborted com.test.coins_pack_3"},
      {Outcome::Failed, "", "Failed com.test.coins_pack_3"},
      {Outcome::PaidForOther, "com.test.cash_pack_1", "Restored com.test.cash_pack_1"},
  };
  for (const auto& c : cases) {
    reports.lines.clear();
    plugin->Script({c.outcome, c.other});
    store->PurchaseProduct(kHeader, "coins_pack_3", "");
    Settle();
    ASSERT_EQ(reports.lines.size(), 2u);
    EXPECT_EQ(reports.lines[1], c.reported);
    // Another product's paid report leaves the asked purchase waiting.
    EXPECT_EQ(store->purchasedProductId().empty(), c.outcome != Outcome::PaidForOther);
  }
}

TEST_F(AndroidZoStoreTest, ARestoreReportsEveryOwnedPurchaseThenItsEnd) {
  Load();
  plugin->Script({Outcome::Paid});
  // Paid but never consumed, so the plug-in still owns it and the restore has something to report.
  store->PurchaseProduct(kHeader, "cash_pack_1", "");
  Settle();
  // Drops the lines of the load and the purchase, so only those of the restore are compared.
  reports.lines.clear();
  store->RequestRestoreAllPurchases();
  Settle();
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"Restored com.test.cash_pack_1", "restore done"}));
}

TEST_F(AndroidZoStoreTest, ACallbackAfterTheStoreIsGoneIsDropped) {
  Load();
  plugin->Script({Outcome::Paid});
  store->PurchaseProduct(kHeader, "coins_pack_3", "");
  // The paid callback has been made by now but no frame has run, so the store is destroyed with
  // the work still queued.
  plugin->WaitIdle();
  engine::Object::DestroyImmediate(store->gameObject());
  StepFrames(2);
  // The frames ran without adding a "Success" line, so the queued callback did not reach the
  // delegate.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"loaded 2", "began com.test.coins_pack_3"}));
}

}  // namespace android_store_test
