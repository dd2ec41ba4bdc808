/*
 * Checks what a validation request carries, how each kind of answer becomes a verdict, and that
 * nothing is sent without a connection. Requests go through the fixture's open session and are
 * read back as the server received them, while answers are built by hand and passed straight to
 * OnServerInappValidationResult. SetUp puts Verdicts in as the validator's listener, so every
 * verdict lands in a list the tests can inspect. The transaction id draw is tested on its own,
 * without a session.
 */
#include "economy/ReroraServerInappValidator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ZeviveDoVari.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/net/OpenSessionFixture.h"

namespace validator_test {

using InAppsFlowWrapper::Utils::InAppProduct;
using InAppsFlowWrapper::Utils::PurchaseValidationResult;
using protocol::req;
using protocol::validate_transaction_result;
using Validator = Vel_InApps::Validation::Implementations::ReroraServerInappValidator;

struct Verdicts : InAppsFlowWrapper::Validation::ValidatorListener {
  std::vector<PurchaseValidationResult> heard;
  void Listener_OnValidationResult(const PurchaseValidationResult& r) override { heard.push_back(r); }
};

class ValidatorTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    purchases = CreateWith<ZeviveDoVari>("purchases");
    // The only product loaded with a price and currency; the tests use cash_pack_0 as the one the
    // store has told nothing about.
    InAppProduct coins("com.t.coins_pack_3", "$1.99");
    coins.LocalizedPrice = 1.99;
    coins.CurrencyCode = "USD";
    purchases->OnProductsLoaded(std::vector<InAppProduct>{coins});
    validator = purchases->gameObject()->GetComponent<Validator>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // validator.
    ASSERT_NE(validator, nullptr);
    // The validator holds a single listener, so this takes the place of any set before and the
    // verdicts come to the test.
    validator->SetValidatorListener(&verdicts);
  }
  void TearDown() override {
    // The hook set in a test captures that test's local variables by reference, so it must not
    // outlive the test.
    Validator::hooks() = {};
    OpenSessionFixture::TearDown();
  }
  // The keys are written out and have to equal the AndroidZoStore constants the validator reads,
  // or receipt and signature would be missing from the request. The token is included to show that
  // it is neither sent nor logged.
  static Quillon::Core::GenericParameters Receipt() {
    Quillon::Core::GenericParameters p;
    p.AddParameter("googlePurchaseData", std::string("receipt-body"));
    p.AddParameter("googlePurchaseSignature", std::string("signature-body"));
    p.AddParameter("googlePurchaseToken", std::string("token-body"));
    return p;
  }
  // The validations the server received, in order, once it has `count`.
  std::vector<protocol::validate_transaction> Sent(size_t count) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The list may therefore be shorter than count.
    EXPECT_TRUE(Reaches(req::ValidateTransactionRequest, count));
    std::vector<protocol::validate_transaction> out;
    for (const req& r : SentOf(req::ValidateTransactionRequest)) out.push_back(r.validate_transaction_request_data());
    return out;
  }
  static validate_transaction_result Answer(uint64_t transaction, validate_transaction_result::result_enum result,
                                            const std::string& purchaseId) {
    validate_transaction_result a;
    a.set_transaction_id(transaction);
    a.set_result(result);
    a.set_purchase_id(purchaseId);
    return a;
  }

  ZeviveDoVari* purchases = nullptr;
  Validator* validator = nullptr;
  Verdicts verdicts;
};

TEST_F(ValidatorTest, TheRequestCarriesTheReceiptAndTheStorePriceOnlyWhenKnown) {
  // The two purchases are opposites: the first has a known price and no payload, the second a
  // payload and no known price.
  validator->ValidatePurchase("com.t.coins_pack_3", "", Receipt());
  validator->ValidatePurchase("com.t.cash_pack_0", "from-the-page", Receipt());
  const auto sent = Sent(2);
  // Has to be fatal, as the lines below index both entries.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].payment_platform(), protocol::validate_transaction::Google);
  EXPECT_EQ(sent[0].receipt(), "receipt-body");
  EXPECT_EQ(sent[0].signature(), "signature-body");
  // The token was among the parameters, but the message builder copies only the receipt and the
  // signature.
  EXPECT_FALSE(sent[0].has_token());
  EXPECT_EQ(sent[0].local_price(), "1.990000");
  EXPECT_EQ(sent[0].local_currency(), "USD");
  EXPECT_EQ(sent[0].extra_data_size(), 0);
  // Without a currency and with the price at -1.0, both fields stay unset.
  EXPECT_FALSE(sent[1].has_local_price() || sent[1].has_local_currency());
  ASSERT_EQ(sent[1].extra_data_size(), 1);
  EXPECT_EQ(sent[1].extra_data(0), "from-the-page");
  EXPECT_NE(sent[0].transaction_id(), sent[1].transaction_id());
  // Neither request has been answered yet, so both entries are still held.
  EXPECT_EQ(validator->ValidatingCount(), 2u);
  // Nothing of the receipt reaches the log.
  for (const LogEntry& entry : log().entries()) {
    for (const char* secret : {"receipt-body", "signature-body", "token-body"}) {
      EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
  }
}

TEST_F(ValidatorTest, VerdictsNameTheirPurchaseAndCarryTheGrants) {
  std::vector<std::string> analytics;
  Validator::hooks().inAppPurchaseEventId = [&](const std::string& id, uint64_t eventId,
                                                const std::vector<protocol::user_info_update>& updates) {
    // Writes id, event id and number of grants as one text, such as "coins_pack_3:77:1".
    analytics.push_back(id + ":" + std::to_string(eventId) + ":" + std::to_string(updates.size()));
  };
  validator->ValidatePurchase("com.t.coins_pack_3", "", Receipt());
  // The id is drawn at random, so it has to be read back from the request for the answer to match.
  const uint64_t transaction = Sent(1)[0].transaction_id();

  // An empty purchase id is matched by the transaction; Duplicated counts as validated with its grants.
  validate_transaction_result duplicated = Answer(transaction, validate_transaction_result::Duplicated, "");
  protocol::user_info_update* coins = duplicated.add_product_updates();
  coins->set_type(protocol::user_info_update::Coins);
  coins->set_delta_amount(25000);
  coins->set_final_amount(26000);
  duplicated.set_in_app_purchase_event_id(77);
  validator->OnServerInappValidationResult(&duplicated);
  ASSERT_EQ(verdicts.heard.size(), 1u);
  // The full id comes from the recorded transaction, header included, although the answer named no
  // purchase.
  EXPECT_EQ(verdicts.heard[0].FullProductId(), "com.t.coins_pack_3");
  EXPECT_TRUE(verdicts.heard[0].Success());
  const auto grants = verdicts.heard[0].ExtraParams().TryGetParamterValue<std::vector<protocol::user_info_update>>(
      Validator::kProductUpdates, {});
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].final_amount(), 26000);
  // The answer has used up its entry.
  EXPECT_EQ(validator->ValidatingCount(), 0u);

  const struct {
    validate_transaction_result::result_enum result;
    bool success;
    bool retryLater;
  } cases[] = {{validate_transaction_result::Success, true, false},
               {validate_transaction_result::InvalidReceipt, false, false},
               {validate_transaction_result::TransientError, false, true}};
  for (const auto& c : cases) {
    // Emptied in each round, so that heard[0] is the verdict of this case.
    verdicts.heard.clear();
    // The catalogue id instead of the full id: handed on under that id.
    const validate_transaction_result answer = Answer(999, c.result, "coins_pack_3");
    // Transaction 999 was not recorded, so the name can come only from the answer itself.
    validator->OnServerInappValidationResult(&answer);
    ASSERT_EQ(verdicts.heard.size(), 1u);
    EXPECT_EQ(verdicts.heard[0].FullProductId(), "coins_pack_3");
    EXPECT_EQ(verdicts.heard[0].Success(), c.success);
    // The false default stands for a verdict without the mark, which is what Success and
    // InvalidReceipt give.
    EXPECT_EQ(verdicts.heard[0].ExtraParams().TryGetParamterValue<bool>(InAppsFlowWrapper::Utils::kValidationRetryLater,
                                                                        false),
              c.retryLater);
  }
  // An unknown transaction with no purchase id names nothing.
  verdicts.heard.clear();
  const validate_transaction_result lost = Answer(12345, validate_transaction_result::Success, "");
  validator->OnServerInappValidationResult(&lost);
  validator->OnServerInappValidationResult(nullptr);
  // One verdict from two calls: the unknown transaction is still reported, the null answer is not.
  ASSERT_EQ(verdicts.heard.size(), 1u);
  EXPECT_TRUE(verdicts.heard[0].FullProductId().empty());
  EXPECT_EQ(analytics.front(), "coins_pack_3:77:1");
  // One Duplicated answer, three cases and the unnamed one make 5; the null answer returns before
  // the hook.
  EXPECT_EQ(analytics.size(), 5u);
}

TEST_F(ValidatorTest, WithoutAConnectionNothingIsSent) {
  sc->DisconnectFromServer();
  // Waits until the connection reports itself closed, because ValidatePurchase decides by
  // IsConnected.
  ASSERT_TRUE(StepUntil([this] { return !sc->IsConnected(); }));
  validator->ValidatePurchase("com.t.coins_pack_3", "", Receipt());
  // Gives a request sent by mistake ten frames to show up before the count is taken.
  StepFrames(10);
  EXPECT_EQ(CountOf(req::ValidateTransactionRequest), 0u);
  EXPECT_EQ(validator->ValidatingCount(), 0u);
  EXPECT_TRUE(verdicts.heard.empty());
}

TEST(TransactionIdsTest, DrawTwoThirtyOneBitHalves) {
  uint64_t previous = 0;
  for (int i = 0; i < 20; ++i) {
    const uint64_t id = Validator::NewTransactionId();
    // The mask holds bits 63 and 31, the top bit of each 32-bit half, which a 31-bit draw leaves
    // at zero.
    EXPECT_EQ(id & 0x8000000080000000ull, 0u);
    // Equal neighbours would need the same 62 random bits twice running, so a failure here points
    // to a repeating source, not to chance.
    EXPECT_NE(id, previous);
    previous = id;
  }
}

}  // namespace validator_test
