// The club, club league, advert, mission, achievement, event and leaderboard
// traffic of the shipped client against the loopback game server's shared
// answers: the signed-in client sends one request of each kind, and each
// answer reaches its feature hook once with what the server sent. The hooks
// the root binds keep their binding; the journey listens beside it.

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using protocol::req;
using F = net::FeatureServices;
using Q = protocol::clubs_wrapper_request;

// A distinctive value, so that finding it in a log line can only mean the session's token was
// written there.
constexpr const char* kSessionToken = "session-secret-token";

// Runs the client against the test peer and keeps two records to compare: sent_ holds the server's
// answers by kind, heard_ the serialised payloads by hook name. Listen must be called after the
// client has bound its hooks, or there is no binding to keep.
class ClubTrafficJourneyTest : public ClientFixture {
 protected:
  // The base set-up comes first because peer_ is used right after it. The session and the
  // responder are in place before a test calls StartClient.
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    // Set after the complete state is copied in, since the copy would overwrite it.
    session.mutable_session_state_data()->set_authentication_token(kSessionToken);
    peer_->SetSessionState(session);
    // The server's answers, kept by kind as they left.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      // replies may already hold messages, so only those from this index on are recorded as the
      // answer to this request.
      const size_t before = replies.size();
      answers_.Answer(request, replies);
      // Guards sent_, which the responder writes while the test body may be reading it through
      // Sent.
      std::lock_guard lock(sentMutex_);
      for (size_t i = before; i < replies.size(); ++i) sent_[replies[i].type()].push_back(replies[i]);
    });
  }

  // What the server sent of `kind`, as the client reads it.
  std::vector<req> Sent(req::type_enum kind) {
    // Returns a copy made under the lock, so the caller can go through it while more answers
    // arrive. A kind that was not sent gives an empty vector.
    std::lock_guard lock(sentMutex_);
    return sent_[kind];
  }

  // Listens to `hook` beside the root's binding, noting each payload under `name`.
  template <class Payload, class... Rest>
  void Listen(std::function<void(const Payload&, Rest...)>& hook, const std::string& name) {
    // Copied before the hook is overwritten. Calling through the reference instead would make the
    // new handler call itself without end.
    auto bound = hook;
    hook = [this, bound, name](const Payload& payload, Rest... rest) {
      // Noted before the bound handler runs, so the record holds the payload as it reached the
      // hook. The further arguments are passed on but not recorded.
      heard_[name].push_back(payload.SerializeAsString());
      if (bound) bound(payload, rest...);
    };
  }

  static req ClubRequest(Q::inner_type_request_enum inner, const std::function<void(Q&)>& fill) {
    req r;
    r.set_type(req::ClubRequest);
    r.mutable_clubs_wrapper_request_data()->set_inner_type(inner);
    fill(*r.mutable_clubs_wrapper_request_data());
    // Runs after fill, once the caller's own values are in the message.
    protocol::RequiredFields::FillDefaults(r);
    return r;
  }

  FeatureTrafficAnswers answers_;
  std::mutex sentMutex_;
  std::map<req::type_enum, std::vector<req>> sent_;
  std::map<std::string, std::vector<std::string>> heard_;
};

// Sends the requests, waits until the hooks have heard the answers, then checks row by row that
// one request led to one answer and one call with the same bytes. After that come the
// achievements, events, the notification and the log.
TEST_F(ClubTrafficJourneyTest, EachRequestsAnswerReachesItsHookOnceAsTheServerSentIt) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  ServerConnection* connection = ServerConnection::Instance();
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  ASSERT_NE(connection, nullptr);
  ASSERT_NE(ads, nullptr);
  // The join would open the club page, whose tabs send requests of their own: not this test's traffic.
  CorvellClubManager::hooks().showClubPage = nullptr;

  // The hooks by payload; the bound ones (adverts, the weekly leaderboard) keep their binding.
  net::ClubAnswerStatus clubStatus;
  // Listen keeps only the payload, so a second wrapper goes around it to keep the status as well.
  // A call runs from the outer wrapper to Listen's handler and then to the root's binding.
  Listen(F::clubResponse, "clubResponse");
  auto clubs = F::clubResponse;
  F::clubResponse = [&, clubs](const protocol::clubs_wrapper_response& a, const net::ClubAnswerStatus& s) {
    clubStatus = s;
    clubs(a, s);
  };
  Listen(F::clubNotification, "clubNotification");
  Listen(F::clubLeaguesClaim, "clubLeaguesClaim");
  Listen(F::clubLeaguesEntry, "clubLeaguesEntry");
  Listen(F::clubLeagues, "clubLeagues");
  // The payload is a vector, which Listen cannot serialise. The messages are joined in list order
  // into one string, and the table below builds the expected string in the same way.
  F::systemMessages = [&](const std::vector<protocol::system_message>& messages) {
    std::string all;
    for (const protocol::system_message& m : messages) all += m.SerializeAsString();
    heard_["systemMessages"].push_back(all);
  };
  Listen(F::videoAdsToken, "videoAdsToken");
  Listen(F::videoAdsResponse, "videoAdsResponse");
  Listen(F::progressiveLadderReset, "progressiveLadderReset");
  Listen(F::missionsStatus, "missionsStatus");
  Listen(F::missionScored, "missionScored");
  Listen(F::missionReplaced, "missionReplaced");
  Listen(F::missionClaimed, "missionClaimed");
  Listen(F::seasonalLeaderboard, "seasonalLeaderboard");
  Listen(F::countryLeaderboard, "countryLeaderboard");
  Listen(F::seasonalAward, "seasonalAward");
  Listen(F::leaderboard, "leaderboard");
  std::vector<std::string> achievements;
  // An accepted level-up of 31 is noted as "level 31 ok"; a refused one would be "level 31" and
  // fail the comparison below.
  F::achievementLevelUp = [&](int32_t id, bool ok) { achievements.push_back("level " + std::to_string(id) + (ok ? " ok" : "")); };
  F::achievementRewardCollected = [&](int32_t id, bool ok, const protocol::user_info_update*) {
    achievements.push_back("reward " + std::to_string(id) + (ok ? " ok" : ""));
  };
  std::vector<int32_t> events;
  auto setEvent = F::setActiveEvent;
  // The three event hooks share one list: setting or updating notes the event's id, unsetting
  // notes 0. This lets the check below tell a status with an event from a bare one.
  F::setActiveEvent = [&, setEvent](const net::SpecialEventStatus& s) {
    events.push_back(s.eventId);
    if (setEvent) setEvent(s);
  };
  auto updateEvent = F::updateActiveEvent;
  F::updateActiveEvent = [&, updateEvent](const net::SpecialEventStatus& s) {
    events.push_back(s.eventId);
    if (updateEvent) updateEvent(s);
  };
  auto unsetEvent = F::unsetActiveEvent;
  F::unsetActiveEvent = [&, unsetEvent] {
    events.push_back(0);
    if (unsetEvent) unsetEvent();
  };

  // ---- one request of each kind ----
  connection->SendRequest(ClubRequest(Q::ReqJoinClub, [](Q& q) { q.mutable_join_club_request()->set_club_id("club-1"); }),
                          false, true);
  req leagues;
  leagues.set_type(req::ClubLeaguesRequest);
  leagues.mutable_club_leagues_request_data()->set_week(protocol::LastWeek);
  req entry;
  entry.set_type(req::ClubLeaguesEntryRequest);
  entry.mutable_club_leagues_entry_request_data()->set_club_id("club-1");
  entry.mutable_club_leagues_entry_request_data()->set_type(protocol::ClubLeague);
  req system;
  system.set_type(req::SystemMessageRequest);
  req claim;
  claim.set_type(req::ClubLeaguesClaimRequest);
  // Two ids travel in one request, so one claim answer is expected, not two.
  claim.mutable_club_leagues_claim_request_data()->add_claim_ids("sm-award-1");
  claim.mutable_club_leagues_claim_request_data()->add_claim_ids("sm-league-1");
  req missions;
  missions.set_type(req::GetMissionsRequest);
  req score;
  score.set_type(req::ScoreMissionRequest);
  score.mutable_score_mission_request_data()->set_slot_id("slot_1");
  score.mutable_score_mission_request_data()->set_value(5);
  req replace;
  replace.set_type(req::ReplaceMissionRequest);
  replace.mutable_replace_mission_request_data()->set_type(protocol::replace_mission_request::Replace);
  // A different slot from the one scored and claimed, so replacing this mission does not take away
  // the one the claim needs.
  replace.mutable_replace_mission_request_data()->set_slot_id("slot_2");
  req claimMission;
  claimMission.set_type(req::ClaimMissionRequest);
  claimMission.mutable_claim_mission_request_data()->set_slot_id("slot_1");
  // The order matters for the missions: slot_1 is scored before it is claimed.
  for (const req& r : {leagues, entry, system, claim, missions, score, replace, claimMission}) {
    EXPECT_TRUE(connection->SendRequest(r, false, true)) << req::type_enum_Name(r.type());
  }
  connection->AchievementLevelUpRequest(31);
  connection->AchievementLevelRewardCollectRequest(32);
  connection->SpecialEventStatusRequest();
  connection->SeasonalLeaderboardRequest();
  connection->SeasonalLeaderboardTopContributorsRequest("GB");
  connection->SpecialEventAwardRequest();
  connection->GetLeaderboardRequest();
  connection->RequestVideoAdsResetProgressive(ReroraVideoAds::progressiveRewardAdId);
  // The advert takes two steps: the reward request carries the token from the first answer, so the
  // test has to wait between them.
  std::optional<std::string> token;
  ads->CallRequestToken(ReroraVideoAds::cupEventAdId, [&](const std::string& t) { token = t; });
  ASSERT_TRUE(RunUntil([&] { return token.has_value(); }));
  ASSERT_FALSE(token->empty());
  std::optional<bool> rewarded;
  ads->CallRequestReward(ReroraVideoAds::cupEventAdId, *token,
                         [&](bool ok, const std::optional<protocol::video_ads_response>&) { rewarded = ok; });
  // Sixteen is the number of hook names that a request leads to, one for each row of the table
  // below. The notification is the seventeenth and is not due until the server pushes it.
  // Achievements have a list of their own, hence the separate count.
  ASSERT_TRUE(RunUntil([&] { return rewarded.has_value() && heard_.size() >= 16 && achievements.size() == 2; }));
  EXPECT_TRUE(*rewarded);

  // ---- and two the server sends unasked ----
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_.Notification("invite_received", "club-2", "u-dara")));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), FeatureTrafficAnswers::BareEventStatus()));
  // Two events are the least to expect: the status asked for and the bare one just pushed.
  ASSERT_TRUE(RunUntil([&] { return heard_.count("clubNotification") == 1 && events.size() >= 2; }));
  // Gives a repeated answer time to arrive; without it the counts of exactly one could pass too
  // early.
  RunSeconds(0.2);

  // The request kind, the answer kind and the hook it reached.
  const struct {
    req::type_enum request;
    req::type_enum answer;
    const char* hook;
    // Takes from the sent message the same part that the hook is given, so the two can be compared
    // as bytes.
    std::function<std::string(const req&)> payload;
  } table[] = {
      {req::ClubRequest, req::ClubResponse, "clubResponse",
       [](const req& r) { return r.clubs_wrapper_response_data().SerializeAsString(); }},
      {req::ClubLeaguesRequest, req::ClubLeaguesResponse, "clubLeagues",
       [](const req& r) { return r.club_leagues_response_data().SerializeAsString(); }},
      {req::ClubLeaguesEntryRequest, req::ClubLeaguesEntryResponse, "clubLeaguesEntry",
       [](const req& r) { return r.club_leagues_entry_response_data().SerializeAsString(); }},
      {req::SystemMessageRequest, req::SystemMessageResponse, "systemMessages",
       [](const req& r) {
         std::string all;
         for (const protocol::system_message& m : r.system_message_response_data()) all += m.SerializeAsString();
         return all;
       }},
      {req::ClubLeaguesClaimRequest, req::ClubLeaguesClaimResponse, "clubLeaguesClaim",
       [](const req& r) { return r.club_leagues_claim_response_data().SerializeAsString(); }},
      {req::VideoAdsTokenRequest, req::VideoAdsTokenResponse, "videoAdsToken",
       [](const req& r) { return r.video_ads_token_response_data().SerializeAsString(); }},
      {req::VideoAdsEndRequest, req::VideoAdsResponse, "videoAdsResponse",
       [](const req& r) { return r.video_ads_response_data().SerializeAsString(); }},
      {req::VideoAdsResetProgressiveRequest, req::VideoAdsResetProgressiveResponse, "progressiveLadderReset",
       [](const req& r) {
         // This hook receives just the nested progressive reward, not the whole answer, so the
         // expected bytes come from that level.
         return r.video_ads_reset_progressive_response_data().video_ads_data().video_progressive_reward_data().SerializeAsString();
       }},
      {req::GetMissionsRequest, req::GetMissionsResponse, "missionsStatus",
       [](const req& r) { return r.get_missions_response_data().SerializeAsString(); }},
      {req::ScoreMissionRequest, req::ScoreMissionResponse, "missionScored",
       [](const req& r) { return r.score_mission_response_data().SerializeAsString(); }},
      {req::ReplaceMissionRequest, req::ReplaceMissionResponse, "missionReplaced",
       [](const req& r) { return r.replace_mission_response_data().SerializeAsString(); }},
      {req::ClaimMissionRequest, req::ClaimMissionResponse, "missionClaimed",
       [](const req& r) { return r.claim_mission_response_data().SerializeAsString(); }},
      {req::SeasonalLeaderboardRequest, req::SeasonalLeaderboardResponse, "seasonalLeaderboard",
       [](const req& r) { return r.seasonal_leaderboard_response_data().SerializeAsString(); }},
      {req::SeasonalLeaderboardCountryRequest, req::SeasonalLeaderboardCountryResponse, "countryLeaderboard",
       [](const req& r) { return r.seasonal_leaderboard_country_response_data().SerializeAsString(); }},
      {req::SeasonalLeaderboardAwardRequest, req::SeasonalLeaderboardAwardResponse, "seasonalAward",
       [](const req& r) { return r.seasonal_leaderboard_result_data().SerializeAsString(); }},
      {req::GetLeaderboardRequest, req::GetLeaderboardResponse, "leaderboard",
       [](const req& r) { return r.get_leaderboard_response_data().SerializeAsString(); }},
  };
  // A row ties the three ends together: the peer saw the request once, sent one answer and the
  // hook heard it once. The sizes are asserted before the first elements are read, because an
  // empty vector has none.
  for (const auto& row : table) {
    SCOPED_TRACE(row.hook);
    EXPECT_EQ(peer_->CountOf(row.request), 1u);
    const std::vector<req> sent = Sent(row.answer);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(heard_[row.hook].size(), 1u);
    EXPECT_EQ(heard_[row.hook][0], row.payload(sent[0]));
  }
  // The club answered the join with the club, and it was a success of the join.
  EXPECT_EQ(clubStatus.operation, protocol::clubs_wrapper_response::ResJoinClubResponse);
  EXPECT_TRUE(clubStatus.success);
  EXPECT_TRUE(Sent(req::ClubResponse)[0].clubs_wrapper_response_data().join_club_response().club_data().has_chat_info());
  // Achievements, the event's status and the unasked messages.
  EXPECT_EQ(achievements, (std::vector<std::string>{"level 31 ok", "reward 32 ok"}));
  // The asked status reached a hook with the event, the bare one without.
  // The event's own flow may ask for the status again by itself,
  // which only adds answers with the event.
  const auto withEvent = static_cast<size_t>(std::count(events.begin(), events.end(), 12));
  // With events 12, 0 there is one bare status and one with the event, and 1 + 1 equals the size.
  // 12, 12, 0 passes too, as 2 + 1 is 3. An id other than 12 or 0 makes the sum fall short and
  // fails.
  EXPECT_EQ(std::count(events.begin(), events.end(), 0), 1) << ::testing::PrintToString(events);
  EXPECT_GE(withEvent, 1u);
  EXPECT_EQ(withEvent + 1, events.size()) << ::testing::PrintToString(events);
  ASSERT_EQ(heard_["clubNotification"].size(), 1u);
  protocol::clubs_notification_event notice;
  // The record holds serialised bytes, so the notification is parsed back to read its fields.
  ASSERT_TRUE(notice.ParseFromString(heard_["clubNotification"][0]));
  EXPECT_EQ(notice.type(), "invite_received");
  EXPECT_EQ(notice.club_data().id(), "club-2");

  // No token of the session, the adverts or the club chat in any line.
  for (const LogEntry& entry : log().entries()) {
    SCOPED_TRACE(entry.message);
    EXPECT_EQ(entry.message.find(kSessionToken), std::string::npos);
    EXPECT_EQ(entry.message.find(*token), std::string::npos);
    EXPECT_EQ(entry.message.find("chat-secret"), std::string::npos);
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace

namespace {

// As the server may send them: a refusal with an outcome this client does
// not list, and a club record under an operation it does not know. Read as
// the wire's defaults they would be a success of the leave and a creation.
TEST_F(ClubTrafficJourneyTest, AClubAnswerTheClientCannotReadIsNoSuccessForTheClubModule) {
  using W = protocol::clubs_wrapper_response;
  // Takes the place of the fixture's responder, so sent_ stays empty in this test. The leave and
  // the creation get hand-made answers; other requests, such as the join, still go to answers_.
  peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
    const Q::inner_type_request_enum inner = request.clubs_wrapper_request_data().inner_type();
    if (request.type() != req::ClubRequest || (inner != Q::ReqLeaveClub && inner != Q::ReqCreateClub)) {
      answers_.Answer(request, replies);
      return;
    }
    req& r = replies.emplace_back();
    r.set_type(req::ClubResponse);
    W* answer = r.mutable_clubs_wrapper_response_data();
    if (inner == Q::ReqLeaveClub) {
      answer->set_inner_type(W::ResLeaveClubResponse);
      // Written as a raw varint under the outcome's own field number, so on the wire it is an
      // outcome of 99. The generated setter is meant for listed values and could not express this.
      answer->mutable_unknown_fields()->AddVarint(W::kOutcomeFieldNumber, 99);
    } else {
      answer->set_outcome(W::Success);
      // The same method for the operation: the outcome is a listed success and the club record is
      // filled in, and only the operation is unreadable. A client that went by the record alone
      // would take this for a creation.
      answer->mutable_unknown_fields()->AddVarint(W::kInnerTypeFieldNumber, 77);
      protocol::club_info* club = answer->mutable_create_club_response()->mutable_created_club_info();
      club->set_id("club-9");
      club->set_name("Nine");
    }
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  CorvellClubManager::hooks().showClubPage = nullptr;
  int spent = 0;
  // Counts payouts of this kind, not coins: the comparison adds 1 for a match and 0 otherwise.
  GrantApplier::OnGranted().Subscribe([&](const Payout& p, const GrantReport&) { spent += p.kind == "club_creation"; });
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  // The player must be in a club first, or a leave wrongly taken as done would change nothing that
  // can be checked.
  module->RequestJoinClub("club-1", nullptr);
  // Waits for the module to be idle as well, so that the later wait on IsWaiting belongs to the
  // leave alone.
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub() && !module->IsWaiting(); }));

  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !module->IsWaiting(); }));
  // The unreadable refusal must leave the membership as it was. It reaches the module as a generic
  // failure, and the warning names the field that could not be read.
  EXPECT_TRUE(manager->UserIsInAClub());
  EXPECT_EQ(manager->UserClub()->Id, "club-1");
  EXPECT_EQ(module->lastMessageOutcome, W::GenericFailure);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "clubs_wrapper_response_data.outcome"));

  RYClubs::ClubInfo club;
  club.Name = "Nine";
  club.CountryCode = "gb";
  module->RequestClubCreation(club);
  // Waits for the logged error, which shows that the odd answer itself was read, and not just that
  // the module stopped waiting.
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Error, "unknown operation"); }));
  // Leaves time for a wrong charge or a change of club to show before both are ruled out.
  RunSeconds(0.2);
  EXPECT_EQ(manager->UserClub()->Id, "club-1");
  EXPECT_EQ(spent, 0);
  EXPECT_FALSE(module->LastMessageSuccessful());
}

}  // namespace

namespace {

// The server takes a new club's cost and its answer carries no balance: the
// client's charge is keyed by the creation it answers, so a refusal charges
// nothing and a success charges once, however late it comes and however
// often the server repeats it.
TEST_F(ClubTrafficJourneyTest, AClubCreationIsChargedOnceForTheRequestItsSuccessAnswers) {
  using W = protocol::clubs_wrapper_response;
  // Atomic because the test body sets it while the responder may be reading it. The held answers
  // are guarded by sentMutex_ instead.
  std::atomic<bool> holdCreations{false};
  std::vector<req> held;
  peer_->SetResponder([&](const req& request, std::vector<req>& replies) {
    const size_t before = replies.size();
    // The server handles the creation in full before its answer is taken back, so from its side
    // the club exists while the client hears nothing.
    answers_.Answer(request, replies);
    if (!holdCreations || request.type() != req::ClubRequest ||
        request.clubs_wrapper_request_data().inner_type() != Q::ReqCreateClub)
      return;
    std::lock_guard lock(sentMutex_);
    // Moves just this request's answers aside. With no earlier replies and one answer, held gets
    // that one and replies is cut back to empty, so nothing is sent.
    held.assign(replies.begin() + static_cast<std::ptrdiff_t>(before), replies.end());
    replies.resize(before);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  CorvellClubManager::hooks().showClubPage = nullptr;
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  ASSERT_NE(manager->CurrentConfiguration(), nullptr);
  const int32_t cost = manager->CurrentConfiguration()->ClubCreationCost;
  // A cost of zero would let the coin checks pass whether or not a charge was made.
  ASSERT_GT(cost, 0);
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  std::vector<Payout> charges;
  // Keeps whole payouts, not a count, because the last checks read the late flag and the key.
  GrantApplier::OnGranted().Subscribe([&](const Payout& p, const GrantReport&) {
    if (p.kind == "club_creation") charges.push_back(p);
  });
  RYClubs::ClubInfo club;
  club.Name = "Wall Builders";
  club.CountryCode = "pt";
  club.LogoData = manager->GenerateDefaultLogo();

  // Refused: the player has a club already.
  module->RequestJoinClub("club-1", nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub() && !module->IsWaiting(); }));
  // Taken once the join has settled; both the refusal and the later success are measured against
  // this balance.
  const uint64_t coins = player->userData.softCurrency;
  module->RequestClubCreation(club);
  ASSERT_TRUE(RunUntil([&] { return !module->IsWaiting(); }));
  // The refusal must come from having a club, not from some other failure that would also leave
  // the coins alone.
  EXPECT_EQ(module->lastMessageOutcome, W::UserHasClub);
  EXPECT_EQ(manager->UserClub()->Id, "club-1");
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_TRUE(charges.empty());

  // Accepted, but the answer comes after the wait gave up, and comes twice.
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub() && !module->IsWaiting(); }));
  // Switched on only now, since the refusal above had to reach the client in the usual way.
  holdCreations = true;
  module->RequestClubCreation(club);
  // Once an answer is held, the server has accepted the request, so the wait that follows measures
  // the client's patience and not a slow server.
  ASSERT_TRUE(RunUntil([&] {
    std::lock_guard lock(sentMutex_);
    return !held.empty();
  }));
  // One second beyond the module's own limit, so the wait has surely been given up when the next
  // lines are checked.
  RunSeconds(manager->waitingTimeoutSeconds + 1.0);
  EXPECT_FALSE(module->IsWaiting());
  // Giving up must not charge anything, as the client does not yet know whether the club was
  // created.
  EXPECT_EQ(player->userData.softCurrency, coins);
  std::vector<req> late;
  {
    // Copied out so that the lock is not held while the messages are pushed.
    std::lock_guard lock(sentMutex_);
    late = held;
  }
  ASSERT_EQ(late.size(), 1u);
  // The same message goes out twice, as from a server that repeats itself. The first should
  // complete the creation, and the second should find none waiting.
  for (int repeat = 0; repeat < 2; ++repeat) ASSERT_TRUE(peer_->Push(peer_->Connections(), late[0]));
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  // The warning shows that the second copy has been handled too. Counting the charges before that
  // could miss a double one.
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Warning, "no creation waiting"); }));
  EXPECT_EQ(manager->UserClub()->Name, "Wall Builders");
  // Charged once: with 2000 coins and a cost of 500 this expects 1500, while a charge for the
  // repeat would leave 1000.
  EXPECT_EQ(player->userData.softCurrency, coins - static_cast<uint64_t>(cost));
  ASSERT_EQ(charges.size(), 1u);
  // The payout is marked as late because its answer came after the wait had ended, and its key is
  // on record as applied.
  EXPECT_TRUE(charges[0].late);
  EXPECT_TRUE(GrantApplier::Instance().WasApplied(charges[0].key));
}

}  // namespace
