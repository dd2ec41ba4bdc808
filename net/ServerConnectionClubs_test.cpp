/*
 * Checks how club traffic pushed by the test server reaches the hooks of FeatureServices. The
 * fixture puts a recorder behind F::clubResponse, and the tests push a message, step the client
 * until something has arrived and compare what was recorded. Values the client does not list are
 * written as raw wire fields, so the tests can play a server newer than the client. The last test
 * turns this round: it pushes kinds that nothing handles and uses a club answer behind them to
 * know when they have been read.
 */
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "net/FeatureServices.h"
#include "net/IncomingDispatch.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::clubs_wrapper_response;
using protocol::req;
using F = net::FeatureServices;
using W = clubs_wrapper_response;

// What the club module heard of one answer.
struct Heard {
  // Empty when the inner type on the wire is not one the client lists, so no operation can be
  // mistaken for another.
  std::optional<int32_t> operation;
  std::optional<int32_t> outcome;
  // The verdict on the outcome alone, kept apart from the verdict on the whole answer below.
  bool outcomeSuccess = false;
  bool success = false;
  int32_t members = 0;
  int32_t specificData = 0;
};

// Collects club answers in `heard` as they arrive; a test that pushes more than one answer has to
// clear it in between.
class ClubTrafficTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    // The hook captures this, so it may be called only while the fixture lives.
    F::clubResponse = [this](const clubs_wrapper_response& answer, const net::ClubAnswerStatus& status) {
      // Keeps plain values and counts instead of the message, which is only lent to the hook by
      // reference.
      heard.push_back({status.operation, status.outcome.value, status.outcome.success, status.success,
                       answer.members_size(), answer.specific_data_size()});
    };
  }

  // Sends `message` from the server unasked and waits until `arrived` holds.
  bool Push(const req& message, const std::function<bool()>& arrived) {
    // A push that fails ends here with false, without stepping or waiting for `arrived`.
    return peer_->Push(peer_->Connections(), message) && StepUntil(arrived);
  }

  // A club answer whose inner type and outcome are raw wire values, listed or not.
  static req ClubAnswer(int32_t innerType, int32_t outcome) {
    req r;
    r.set_type(req::ClubResponse);
    W* answer = r.mutable_clubs_wrapper_response_data();
    // The generated setters take only listed enum values, so the number goes in as an unknown
    // field under the real field number. Once serialized it looks like an ordinary field:
    // ClubAnswer(30, W::Success) sends 30 as the inner type, and the client's parser has to cope
    // with it.
    answer->mutable_unknown_fields()->AddVarint(W::kOutcomeFieldNumber, static_cast<uint64_t>(outcome));
    answer->mutable_unknown_fields()->AddVarint(W::kInnerTypeFieldNumber, static_cast<uint64_t>(innerType));
    // One member and one specific-data entry go with each answer, so that a test can see both
    // counts arrive as 1, whatever the type and outcome are.
    protocol::wrapped_member_data* member = answer->add_members();
    member->set_user_id("u-1");
    member->set_role(4);
    answer->add_specific_data()->set_failure_reason(protocol::CensoredName);
    return r;
  }

  // In order of arrival, one entry for each call of the club hook.
  std::vector<Heard> heard;
};

TEST_F(ClubTrafficTest, AnAnswerNamesItsOperationAndSucceedsOnlyByAKnownSuccess) {
  // The first two columns are sent, the other three are expected. In the row with
  // ResCreateClubResponse and 22, the operation survives, but the unlisted outcome is expected as
  // GenericFailure and the answer as no success. ApplicationSpecific counts as a success, ClubFull
  // does not.
  const struct {
    int32_t innerType;
    int32_t outcome;
    std::optional<int32_t> operation;
    std::optional<int32_t> outcomeRead;
    bool success;
  } cases[] = {
      {W::ResCreateClubResponse, W::Success, W::ResCreateClubResponse, W::Success, true},
      {W::ResJoinClubResponse, W::ApplicationSpecific, W::ResJoinClubResponse, W::ApplicationSpecific, true},
      {W::ResApplyToClubResponse, W::ClubFull, W::ResApplyToClubResponse, W::ClubFull, false},
      {W::ResListApplyToForClubEnrichedResponse, W::Success, W::ResListApplyToForClubEnrichedResponse, W::Success, true},
      // Newer than the client: no operation (the creation's would charge) and no success.
      // Lacking a field it requires, the answer is a failed one: its outcome reads as a failure.
      {30, W::Success, std::nullopt, W::GenericFailure, false},
      {W::ResCreateClubResponse, 22, W::ResCreateClubResponse, W::GenericFailure, false},
      {31, 22, std::nullopt, W::GenericFailure, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.innerType) + " " + std::to_string(c.outcome));
    // Without this, the wait below would be met at once by the previous case's entry.
    heard.clear();
    ASSERT_TRUE(Push(ClubAnswer(c.innerType, c.outcome), [&] { return !heard.empty(); }));
    // The wait ends on the first entry; this makes sure the answer was not delivered twice, and
    // that heard[0] exists.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].operation, c.operation);
    EXPECT_EQ(heard[0].outcome, c.outcomeRead);
    EXPECT_EQ(heard[0].success, c.success);
    // Follows from the expected outcome and not from the one sent: for inner type 30 with Success
    // on the wire the expected outcome is GenericFailure, so false is expected here.
    EXPECT_EQ(heard[0].outcomeSuccess, c.outcomeRead == W::Success || c.outcomeRead == W::ApplicationSpecific);
    // The members and the specific data travel whatever the operation.
    EXPECT_EQ(heard[0].members, 1);
    EXPECT_EQ(heard[0].specificData, 1);
  }
  // Unlisted values are worth a warning but never an error; the rows with 30 and 31 are the ones
  // that name an unknown operation.
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "operation the client does not know"));
}

TEST_F(ClubTrafficTest, AnAnswerWithoutAPayloadIsAFailureOfNoOperation) {
  // Only the type is set, so the client has neither an inner type nor an outcome to read and must
  // still call the hook.
  req bare;
  bare.set_type(req::ClubResponse);
  ASSERT_TRUE(Push(bare, [&] { return !heard.empty(); }));
  EXPECT_EQ(heard[0].operation, std::nullopt);
  EXPECT_FALSE(heard[0].success);
}

TEST_F(ClubTrafficTest, NoticesAndLeagueAnswersReachTheirHooksWhole) {
  // All five hooks append to this one list, so the final comparison checks the order across kinds
  // as well as the content.
  std::vector<std::string> module;
  F::clubNotification = [&](const protocol::clubs_notification_event& e) {
    module.push_back(e.type() + " from " + e.user_from_id() + " members " + std::to_string(e.members_size()) +
                     (e.club_data().has_chat_info() ? " with chat" : ""));
  };
  F::clubLeaguesClaim = [&](const protocol::club_leagues_claim_response& a) {
    module.push_back("claim " + std::to_string(a.balance_updates_size()));
  };
  F::clubLeaguesEntry = [&](const protocol::club_leagues_entry_response&, const net::AnswerStatus& s) {
    module.push_back(std::string("entry ") + (s.success ? "ok" : "failed"));
  };
  F::systemMessages = [&](const std::vector<protocol::system_message>& m) {
    module.push_back("system " + std::to_string(m.size()));
  };
  F::clubLeagues = [&](const protocol::club_leagues_response&, const net::AnswerStatus& s) {
    module.push_back(std::string("leagues ") + (s.success ? "ok" : "failed"));
  };

  // An invitation whose members lack the inviter arrives as it came; the module names the inviter.
  req invite;
  invite.set_type(req::ClubsNotificationEvent);
  protocol::clubs_notification_event* e = invite.mutable_clubs_notification_event_data();
  e->set_type("invite_received");
  e->set_user_from_id("u-9");
  // The only member is u-1 while the sender is u-9, so the expected text counts 1 member and still
  // names u-9.
  e->add_members()->set_user_id("u-1");
  e->mutable_club_data()->mutable_chat_info()->set_host("chat.example");
  req claim;
  claim.set_type(req::ClubLeaguesClaimResponse);
  claim.mutable_club_leagues_claim_response_data()->add_balance_updates()->set_delta_amount(10);
  req entry;
  entry.set_type(req::ClubLeaguesEntryResponse);
  entry.mutable_club_leagues_entry_response_data()->set_result(protocol::club_leagues_entry_response::Failure);
  req system;
  system.set_type(req::SystemMessageResponse);
  system.add_system_message_response_data()->set_id("m-1");
  system.add_system_message_response_data()->set_id("m-2");
  // NoEntry reads like a success; a result the client does not list does not.
  req noEntry;
  noEntry.set_type(req::ClubLeaguesResponse);
  noEntry.mutable_club_leagues_response_data()->set_result(protocol::club_leagues_response::NoEntry);
  // The copy keeps the type and the payload of noEntry. Its result has to be cleared first, or the
  // listed NoEntry would go out beside the raw 7 and still be read.
  req newer = noEntry;
  newer.mutable_club_leagues_response_data()->clear_result();
  newer.mutable_club_leagues_response_data()->mutable_unknown_fields()->AddVarint(1, 7);
  // The results of the pushes are not looked at; a message that fails to arrive shows up as the
  // wait below not being met.
  for (const req& message : {invite, claim, entry, system, noEntry, newer}) peer_->Push(peer_->Connections(), message);
  ASSERT_TRUE(StepUntil([&] { return module.size() >= 6; }));
  EXPECT_EQ(module, (std::vector<std::string>{"invite_received from u-9 members 1 with chat", "claim 1", "entry failed",
                                              "system 2", "leagues ok", "leagues failed"}));
}

// Kinds the client takes off the connection and does nothing with: the
// club server event, the tournaments, the old mission progress, the
// leaderboard results and the ads reward token.
TEST_F(ClubTrafficTest, KindsWithoutAHandlerAreReadAndDroppedQuietly) {
  // With no dispatch row, PostIncomingStatic returns before anything is posted to the main thread.
  for (req::type_enum type : {req::ClubsServerEvent, req::TournamentState, req::TournamentEvent,
                              req::TournamentQueueProgress, req::GetMissionProgressResponse,
                              req::GetLeaderboardResultResponse}) {
    EXPECT_EQ(net::IncomingDispatch::Find(type), nullptr) << req::type_enum_Name(type);
  }
  // The ads token differs from the six above: it has a row, so the lookup does not drop it.
  ASSERT_NE(net::IncomingDispatch::Find(req::GetAdsRewardTokenResponse), nullptr);

  // The six kinds without a row, then the ads token, each with a payload so that real content has
  // to be parsed and dropped.
  std::vector<req> dropped(7);
  dropped[0].set_type(req::ClubsServerEvent);
  dropped[0].mutable_clubs_server_event_data()->mutable_clubs_server_event_data()->set_context(
      protocol::clubs_server_event::RecipientKicked);
  dropped[1].set_type(req::TournamentState);
  dropped[1].mutable_tournament_state_data()->set_tier_id(3);
  dropped[2].set_type(req::TournamentEvent);
  dropped[2].mutable_tournament_event_data()->set_row(1);
  dropped[3].set_type(req::TournamentQueueProgress);
  dropped[3].mutable_tournament_queue_progress_data()->set_total_size(8);
  dropped[4].set_type(req::GetMissionProgressResponse);
  {
    // Whole answers: only the missing handler is under test here.
    auto* progress = dropped[4].mutable_get_mission_progress_response_data();
    progress->set_progress(0.5);
    progress->set_is_final_prize_acquired(false);
    progress->set_is_active(true);
    progress->mutable_timings()->set_mission_id(1);
    progress->mutable_timings()->set_starts_in_s(0);
    progress->mutable_timings()->set_ends_in_s(60);
  }
  dropped[5].set_type(req::GetLeaderboardResultResponse);
  dropped[5].mutable_get_leaderboard_result_response_data()->set_winnings(9);
  dropped[6].set_type(req::GetAdsRewardTokenResponse);
  dropped[6].mutable_ads_reward_token_data()->set_token("ads-reward-token");
  dropped[6].mutable_ads_reward_token_data()->set_result(protocol::ads_reward_token::Success);
  dropped[6].mutable_ads_reward_token_data()->mutable_origin()->set_origin(
      protocol::ads_reward_token_origin::FreeCoins);
  // Forgets what was logged while the session opened, so the checks below judge only the dropped
  // messages.
  log().Clear();
  for (const req& message : dropped) peer_->Push(peer_->Connections(), message);
  // A club answer after them: by the time it is handled, they have been read.
  ASSERT_TRUE(Push(ClubAnswer(W::ResGetClubDataResponse, W::Success), [&] { return !heard.empty(); }));
  // Just the closing club answer; none of the seven may reach the club hook.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(log().ErrorCount(), 0u);
  // Fails once for each warning and prints its text, which a bare count would not show.
  for (const LogEntry& e : log().At(engine::LogLevel::Warning)) ADD_FAILURE() << e.message;
  EXPECT_TRUE(sc->SessionStateArrived());
}

}  // namespace
