/*
 * Checks the desktop store from the outside: how it reads its catalogue and owned-purchase texts,
 * and how a purchase runs from request to finish. The purchase tests attach a FailureLog that the
 * store fills from its own thread, so they call WaitIdle before reading it. The usual order is to
 * attach the log, register products, purchase, wait, then finish by token. Scripted outcomes stand
 * for the player's choices in the store's dialog.
 */
#include "platform/DesktopPurchasePlugin.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace desktop_store_test {

using platform::DesktopStoreCatalogue;

TEST(DesktopStoreCatalogueTest, KeepsGoodProductsAndNamesTheBadOnes) {
  std::string error;
  // Entries are numbered from 0 and only 1 and 5 are kept. Entry 0 differs from a good one only in
  // its dotted id, 2 repeats the id of 1, 3 has an empty price text and a negative value, 4 has a
  // number as currency, and 6 is no object.
  const DesktopStoreCatalogue catalogue = DesktopStoreCatalogue::Parse(
      R"({"products": [{"id": "a.b", "price": "$1", "value": 1},
                       {"id": "coins_pack_3", "price": "$1.99", "value": 1.99, "currency": "USD"},
                       {"id": "coins_pack_3", "price": "$2", "value": 2},
                       {"id": "y", "price": "", "value": -1},
                       {"id": "z", "price": "1", "value": 1, "currency": 5},
                       {"id": "free", "price": "0", "value": 0},
                       7]})",
      &error);
  ASSERT_EQ(catalogue.products.size(), 2u);
  EXPECT_EQ(catalogue.products[0].id, "coins_pack_3");
  EXPECT_DOUBLE_EQ(catalogue.products[0].price, 1.99);
  EXPECT_EQ(catalogue.products[0].currencyCode, "USD");
  // This is "free", entry 5 of the text: a missing currency is accepted as empty, while one of the
  // wrong type costs entry 4 its place. A price of zero is good too.
  EXPECT_EQ(catalogue.products[1].currencyCode, "");
  EXPECT_NE(catalogue.Find("free"), nullptr);
  EXPECT_EQ(catalogue.Find("y"), nullptr);
  for (const char* named : {"product 0", "product 2", "product 3", "product 4", "product 6"}) {
    EXPECT_NE(error.find(named), std::string::npos) << named << " in " << error;
  }
}

TEST(DesktopStoreCatalogueTest, TextThatIsNoProductListGivesAnEmptyStore) {
  // In turn: no text, a list at the top, products that is no list, a list cut short, and an object
  // without products whose id holds a byte that is not valid UTF-8.
  for (const char* text : {"", "[1, 2]", "{\"products\": 3}", "{\"products\": [", "{\"id\": \"\xff\"}"}) {
    std::string error;
    EXPECT_TRUE(DesktopStoreCatalogue::Parse(text, &error).products.empty()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  // A file that cannot be opened is reported like bad text, through an empty catalogue and the
  // error, not by an exception.
  EXPECT_TRUE(DesktopStoreCatalogue::Load("/nonexistent/store.json", &error).products.empty());
  EXPECT_FALSE(error.empty());
}

TEST(DesktopStoreCatalogueTest, AListLongerThanTheBoundIsCut) {
  std::string text = "{\"products\": [";
  // With a bound of 256 this writes 266 entries, p0 to p265. Each is well formed and has its own
  // id, so nothing but the bound can drop one.
  for (size_t i = 0; i < DesktopStoreCatalogue::kMaxProducts + 10; ++i) {
    text += (i ? "," : "") + std::string("{\"id\": \"p") + std::to_string(i) + "\", \"price\": \"1\", \"value\": 1}";
  }
  text += "]}";
  std::string error;
  EXPECT_EQ(DesktopStoreCatalogue::Parse(text, &error).products.size(), DesktopStoreCatalogue::kMaxProducts);
  EXPECT_NE(error.find("the rest are skipped"), std::string::npos);
}

// Keeps what the store reports, by kind. The lists have no lock: they are written on the store's
// thread and must be read only after WaitIdle.
struct FailureLog : platform::PurchasePluginDelegate {
  std::vector<std::string> failed;
  std::vector<std::string> completed;  // tokens, from the store's thread
  size_t ownedWhenCompleted = 0;
  // Not owned; set it before the first purchase, and the store must outlive the callbacks that use
  // it.
  platform::DesktopPurchasePlugin* store = nullptr;
  void purchaseComplete(const platform::PluginTransaction& t) override {
    completed.push_back(t.token);
    // Each completion overwrites the count, so it shows how many purchases were owned at the last
    // one.
    if (store != nullptr) ownedWhenCompleted = store->OwnedCount();
  }
  void purchaseRestored(const platform::PluginTransaction&) override {}
  void purchaseFailed(const std::string& productId, int32_t, const std::string&) override { failed.push_back(productId); }
  void purchaseCancelled(const std::string& productId) override { cancelled.push_back(productId); }
  void finishPurchaseComplete(const std::string& productId) override { finished.push_back(productId); }
  // The product id is kept even when empty, since that is how a failure that names no product
  // shows up.
  void finishPurchaseFailed(const std::string& productId, const std::string&) override { finishFailed.push_back(productId); }
  std::vector<std::string> cancelled, finished, finishFailed;
  void restorePurchasesComplete() override {}
  void restorePurchasesFailed(const std::string&) override {}
  void registerProductsComplete(const std::string&) override {}
  void registerProductsFailed(const std::string&) override {}
};

// Buying what the store never registered used to post its failure while the
// store held its own lock, and the caller hung.
TEST(DesktopPurchasePluginTest, BuyingAnUnregisteredProductFailsWithoutHanging) {
  platform::DesktopPurchasePlugin store(DesktopStoreCatalogue{});
  auto log = std::make_shared<FailureLog>();
  store.registerProvider(log);
  // The refusal is seen twice: at once as a nonzero result, and later as a purchaseFailed callback
  // with the same id.
  EXPECT_NE(store.performPurchase("vip_pass_unknown", ""), 0);
  store.WaitIdle();
  EXPECT_EQ(log->failed, (std::vector<std::string>{"vip_pass_unknown"}));
}

DesktopStoreCatalogue OneProduct() {
  // The catalogue holds the bare id; the tests register and buy it as "com.test.coins_pack_3",
  // with the header in front.
  return DesktopStoreCatalogue::Parse(R"({"products": [{"id": "coins_pack_3", "price": "$1.99", "value": 1.99}]})");
}

// A paid purchase not finished yet is still the store's to report after the
// app died; a finished one is not.
TEST(DesktopPurchasePluginTest, PaidUnfinishedPurchasesSurviveARestartAndAreReportedAgain) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("desktop-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "owned.json").string();
  // Left readable by an older run: the tokens and receipts written next are the owner's only.
  std::ofstream(file) << R"({"owned": []})";
  // Set explicitly so that the starting mode does not depend on the umask; the check further down
  // then proves that writing narrowed 0644 to 0600.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  std::string first, second;
  {
    platform::DesktopPurchasePlugin store(OneProduct());
    store.KeepOwnedIn(file);
    auto log = std::make_shared<FailureLog>();
    log->store = &store;
    store.registerProvider(log);
    store.registerProducts({}, {"com.test.coins_pack_3"}, {});
    store.performPurchase("com.test.coins_pack_3", "");
    store.performPurchase("com.test.coins_pack_3", "");
    store.WaitIdle();
    // Stops the test here if an answer is missing, because the next lines index both tokens.
    ASSERT_EQ(log->completed.size(), 2u);
    // Paid when the store answers: owned by the time the client hears of it.
    EXPECT_GE(log->ownedWhenCompleted, 1u);
    first = log->completed[0];
    second = log->completed[1];
    // Both purchases are of the same product, so only the token tells which one is finished.
    store.finishTransaction(first);
    store.WaitIdle();
  }  // the app dies before the second is finished
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The owned file is written through a temporary one, which must not stay behind.
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  platform::DesktopPurchasePlugin restarted(OneProduct());
  restarted.KeepOwnedIn(file);
  auto log = std::make_shared<FailureLog>();
  restarted.registerProvider(log);
  // KeepOwnedIn reads the file at once, so the purchase is owned before forceUpdate reports it.
  EXPECT_EQ(restarted.OwnedCount(), 1u);
  restarted.forceUpdate();
  restarted.WaitIdle();
  // The token must be the very one issued before the restart, or the client could not finish that
  // purchase.
  EXPECT_EQ(log->completed, (std::vector<std::string>{second}));
  restarted.finishTransaction(second);
  restarted.WaitIdle();
  // The restarted store is still alive here, so a count of 0 shows that the file was written when
  // the purchase was finished, not when the store was destroyed.
  platform::DesktopPurchasePlugin third(OneProduct());
  third.KeepOwnedIn(file);
  EXPECT_EQ(third.OwnedCount(), 0u);
  std::filesystem::remove_all(folder);
}

TEST(DesktopPurchasePluginTest, ADamagedOwnedFileIsNamedAndReadAsEmpty) {
  // The last text is a proper list whose entry has a number as token and no product: skipping an
  // entry must fill the error as well.
  for (const char* text : {"", "{", "[]", "{\"owned\": 1}", "{\"owned\": [{\"token\": 5}]}"}) {
    std::string error;
    EXPECT_TRUE(platform::DesktopPurchasePlugin::ParseOwned(text, &error).empty()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// A held purchase is answered only when told, as late as the test likes; a
// store told to fail its finishes names no product and keeps the purchase.
TEST(DesktopPurchasePluginTest, AHeldPurchaseAnswersWhenToldAndAFailedFinishKeepsThePurchase) {
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  platform::DesktopPurchasePlugin store(OneProduct());
  auto log = std::make_shared<FailureLog>();
  store.registerProvider(log);
  store.registerProducts({}, {"com.test.coins_pack_3"}, {});
  // Each purchase takes one script from the front of the queue, so two are needed to hold both.
  store.Script({Outcome::Held, ""});
  store.Script({Outcome::Held, ""});
  store.performPurchase("com.test.coins_pack_3", "");
  store.performPurchase("com.test.coins_pack_3", "");
  // Returns although two purchases are open: a held purchase is not a callback still to be made.
  store.WaitIdle();
  EXPECT_TRUE(log->completed.empty());
  EXPECT_EQ(store.HeldCount(), 2u);
  // The refusal must leave both purchases held, which the next three calls prove: two succeed and
  // the third finds none.
  EXPECT_FALSE(store.AnswerHeld({Outcome::Held, ""})) << "an answer, not another hold";
  // Answers go to the oldest purchase first, so the first is cancelled and the second is paid.
  EXPECT_TRUE(store.AnswerHeld({Outcome::Cancelled, ""}));
  EXPECT_TRUE(store.AnswerHeld({Outcome::Paid, ""}));
  EXPECT_FALSE(store.AnswerHeld({Outcome::Paid, ""}));
  store.WaitIdle();
  EXPECT_EQ(log->cancelled, (std::vector<std::string>{"com.test.coins_pack_3"}));
  ASSERT_EQ(log->completed.size(), 1u);
  store.SetFinishFails(true);
  store.finishTransaction(log->completed[0]);
  store.WaitIdle();
  // One empty entry, not an empty list: the failure was reported, but without a product.
  EXPECT_EQ(log->finishFailed, (std::vector<std::string>{""}));
  EXPECT_EQ(store.OwnedCount(), 1u);
}

// A purchase held in the store's dialog gets no answer until the dialog is
// answered, then the one it was scripted; a consume that fails leaves the
// purchase owned, to be reported again.
TEST(DesktopPurchasePluginTest, AHeldPurchaseIsAnsweredOnlyOnceReleasedAndAFailedConsumeKeepsItOwned) {
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  platform::DesktopPurchasePlugin store(OneProduct());
  auto log = std::make_shared<FailureLog>();
  store.registerProvider(log);
  store.registerProducts({}, {"com.test.coins_pack_3"}, {});
  store.Script({Outcome::Held, {}});
  store.Script({Outcome::Held, {}});
  EXPECT_EQ(store.ScriptedLeft(), 2u);
  store.performPurchase("com.test.coins_pack_3", "");
  store.performPurchase("com.test.coins_pack_3", "");
  store.WaitIdle();
  // Scripts are used up when the purchase is made, not when the held dialog is answered.
  EXPECT_EQ(store.ScriptedLeft(), 0u);
  EXPECT_EQ(store.HeldCount(), 2u);
  EXPECT_TRUE(log->completed.empty());
  EXPECT_TRUE(log->cancelled.empty());
  EXPECT_EQ(store.OwnedCount(), 0u) << "nothing is paid while the dialog is open";
  // The third value is consumeFails. It belongs to the answer, since the payment it affects
  // happens only now.
  EXPECT_TRUE(store.AnswerHeld({Outcome::Paid, {}, true}));
  EXPECT_TRUE(store.AnswerHeld({Outcome::Cancelled, {}}));
  store.WaitIdle();
  EXPECT_EQ(store.HeldCount(), 0u);
  ASSERT_EQ(log->completed.size(), 1u);
  EXPECT_EQ(log->cancelled, (std::vector<std::string>{"com.test.coins_pack_3"}));
  EXPECT_EQ(store.OwnedCount(), 1u);

  store.finishTransaction(log->completed[0]);
  store.WaitIdle();
  // Unlike SetFinishFails, a failed consume names the product.
  EXPECT_EQ(log->finishFailed, (std::vector<std::string>{"com.test.coins_pack_3"}));
  EXPECT_EQ(store.OwnedCount(), 1u);
  store.forceUpdate();
  store.WaitIdle();
  EXPECT_EQ(log->completed.size(), 2u) << "reported again";
  // The same token works again because only the first consume was scripted to fail; now the
  // purchase is finished and leaves the store.
  store.finishTransaction(log->completed[0]);
  store.WaitIdle();
  EXPECT_EQ(log->finished, (std::vector<std::string>{"com.test.coins_pack_3"}));
  EXPECT_EQ(store.OwnedCount(), 0u);
}

}  // namespace desktop_store_test
