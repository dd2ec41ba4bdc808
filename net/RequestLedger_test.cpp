#include "net/RequestLedger.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "net/IncomingDispatch.h"
#include "protocol/req.pb.h"

namespace {

using protocol::req;

// Answers are named by the request they answer, in the order sent, per kind.
TEST(RequestLedgerTest, EachAnswerIsNamedByItsRequestAndARepeatByTheLastOne) {
  net::RequestLedger ledger;
  ledger.Begin();
  ledger.Sent(req::SpinRequest);
  ledger.Sent(req::BagRequest);
  ledger.Sent(req::SpinRequest);
  ledger.Sent(req::Ping);  // no answer of it pays: not counted as waiting
  EXPECT_EQ(ledger.Waiting(req::SpinResponse), 2u);
  EXPECT_EQ(ledger.Waiting(req::BagResponse), 1u);

  const std::string session = ledger.Session();
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(ledger.Answer(req::SpinResponse), session + ".1");
  EXPECT_EQ(ledger.Answer(req::BagResponse), session + ".2");
  EXPECT_EQ(ledger.Answer(req::SpinResponse), session + ".3");
  // Nothing waits: a second answer repeats the last one, so it pays nothing more.
  EXPECT_EQ(ledger.Answer(req::SpinResponse), session + ".3");
  // Never asked for in this session.
  EXPECT_EQ(ledger.Answer(req::MinigameResponse), session + ".0");
}

TEST(RequestLedgerTest, ANewSessionNamesItsAnswersAfreshAndDropsWhatTheLastLeftWaiting) {
  net::RequestLedger ledger;
  ledger.Begin();
  ledger.Sent(req::ClaimMissionRequest);
  const std::string first = ledger.Answer(req::ClaimMissionResponse);
  ledger.Sent(req::ClaimMissionRequest);  // its answer is lost with the connection
  ledger.Begin();
  EXPECT_EQ(ledger.Waiting(req::ClaimMissionResponse), 0u);
  ledger.Sent(req::ClaimMissionRequest);
  const std::string second = ledger.Answer(req::ClaimMissionResponse);
  EXPECT_NE(first, second) << "the same request number in another session is another request";
}

TEST(RequestLedgerTest, AMarkTellsAnswersToEarlierRequestsFromLaterOnes) {
  net::RequestLedger ledger;
  ledger.Begin();
  ledger.Sent(req::SpinRequest);
  const net::RequestLedger::Mark gaveUp = ledger.Now();
  ledger.Sent(req::SpinRequest);
  const std::string late = ledger.Answer(req::SpinResponse);
  const std::string next = ledger.Answer(req::SpinResponse);
  EXPECT_FALSE(net::RequestLedger::SentAfter(late, gaveUp));
  EXPECT_TRUE(net::RequestLedger::SentAfter(next, gaveUp));
  ledger.Begin();
  ledger.Sent(req::SpinRequest);
  EXPECT_TRUE(net::RequestLedger::SentAfter(ledger.Answer(req::SpinResponse), gaveUp)) << "another session's answer";
}

// A claim the server sends after a purchase, with no claim asked for, is the
// purchase's: each purchase opens its own, a copy opens nothing, and an
// earlier claim's name is never taken.
TEST(RequestLedgerTest, AClaimAfterAPurchaseIsNamedByThePurchaseItFollows) {
  net::RequestLedger ledger;
  ledger.Begin();
  const std::string session = ledger.Session();
  // An asked claim first, so that a repeat of the last name would be its.
  ledger.Sent(req::ClaimPiggy);
  EXPECT_EQ(ledger.Answer(req::ClaimPiggyResponse), session + ".1");

  ledger.Sent(req::PurchaseProductRequest);
  const std::string first = ledger.Answer(req::PurchaseProductResponse);
  EXPECT_EQ(first, session + ".2");
  ledger.Purchased("type_piggy_bank", first);
  EXPECT_EQ(ledger.Owed(req::ClaimPiggyResponse), 1u);
  EXPECT_EQ(ledger.Answer(req::ClaimPiggyResponse), first);

  // A store order's answer owes the next one.
  ledger.Sent(req::ValidateTransactionRequest);
  const std::string second = ledger.Answer(req::ValidateTransactionResponse);
  ledger.Purchased("type_piggy_bank", second);
  // A copy of the purchase's answer owes nothing more.
  ledger.Purchased("type_piggy_bank", second);
  ledger.Purchased("type_piggy_bank", first);
  EXPECT_EQ(ledger.Owed(req::ClaimPiggyResponse), 1u);
  EXPECT_EQ(ledger.Answer(req::ClaimPiggyResponse), second);
  // A copy of the claim repeats it, so it pays nothing more.
  EXPECT_EQ(ledger.Answer(req::ClaimPiggyResponse), second);

  // Another product's purchase owes no claim.
  ledger.Sent(req::PurchaseProductRequest);
  ledger.Purchased("type_bag", ledger.Answer(req::PurchaseProductResponse));
  EXPECT_EQ(ledger.Owed(req::ClaimPiggyResponse), 0u);

  // A new session owes nothing of the last one's.
  ledger.Sent(req::PurchaseProductRequest);
  ledger.Purchased("type_piggy_bank", ledger.Answer(req::PurchaseProductResponse));
  ledger.Begin();
  EXPECT_EQ(ledger.Owed(req::ClaimPiggyResponse), 0u);
}

TEST(RequestLedgerTest, ANameThatIsNoRequestNumberIsNeverOneOfAMarksRequests) {
  net::RequestLedger ledger;
  ledger.Begin();
  ledger.Sent(req::SpinRequest);
  const net::RequestLedger::Mark mark = ledger.Now();
  EXPECT_TRUE(net::RequestLedger::SentAfter(ledger.Session() + ".u3", mark));
  EXPECT_TRUE(net::RequestLedger::SentAfter(ledger.Session() + ".", mark));
  EXPECT_FALSE(net::RequestLedger::SentAfter(ledger.Session() + ".1", mark));
}

// The kinds the server sends unasked are kinds the connection handles; one
// named by the purchase it follows names a product type the packaged
// catalogue sells, or it would never be owed.
TEST(RequestLedgerTest, EveryUnaskedKindIsHandledAndAPurchasesFollowerNamesASoldProductType) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data" / "config" / "sheets" /
                   "purchasesList.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(catalogue.is_array());
  std::set<std::string> types;
  for (const nlohmann::json& row : catalogue) types.insert(row.value("productType", std::string()));

  for (const net::RequestLedger::Unasked& row : net::RequestLedger::UnaskedKinds()) {
    SCOPED_TRACE(req::type_enum_Name(static_cast<req::type_enum>(row.answerType)));
    EXPECT_NE(net::IncomingDispatch::Find(row.answerType), nullptr);
    EXPECT_EQ(net::RequestLedger::FindUnasked(row.answerType), &row);
    if (row.cause == net::RequestLedger::Cause::Purchase) {
      EXPECT_EQ(types.count(std::string(row.productType)), 1u);
      EXPECT_TRUE(net::RequestLedger::Answers(row.answerType)) << "the connection names it while it is handled";
    }
  }
  EXPECT_EQ(net::RequestLedger::FindUnasked(req::BagResponse), nullptr) << "an answer to the bag request";
}

}  // namespace
