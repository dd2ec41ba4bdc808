#include "net/RequestLedger.h"

#include <string>

#include <gtest/gtest.h>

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

}  // namespace
