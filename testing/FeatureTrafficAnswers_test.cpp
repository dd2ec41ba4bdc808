/*
 * Drives FeatureTrafficAnswers with hand-built protocol requests and checks the replies it puts in
 * a vector. Club requests mostly go through Ask, which binds connection 1 to a player and unwraps
 * the single club answer; advert, mission and event requests use the Answer overload that takes no
 * connection. GoogleTest builds a new fixture per test, so nothing carries over between tests.
 * Within a test the club, mission and token state persists from one request to the next, so the
 * order of steps matters. Expected values come from SampleFeatureTraffic, with a changed copy
 * where a test needs other limits or an invitation.
 */
#include "testing/FeatureTrafficAnswers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using freekick::testing::FeatureTrafficAnswers;
using freekick::testing::FeatureTrafficTable;
using freekick::testing::SampleFeatureTraffic;
using protocol::req;
using Q = protocol::clubs_wrapper_request;
using W = protocol::clubs_wrapper_response;

// A club request of `inner` whose payload `fill` sets.
template <class Fill>
req Club(Q::inner_type_request_enum inner, Fill fill) {
  // The inner type is set before `fill` runs, and `fill` gets the same mutable wrapper, so it only
  // has to add the payload. An empty `fill` gives a request with an inner type and no payload.
  req r;
  r.set_type(req::ClubRequest);
  r.mutable_clubs_wrapper_request_data()->set_inner_type(inner);
  fill(*r.mutable_clubs_wrapper_request_data());
  return r;
}

class FeatureTrafficAnswersTest : public ::testing::Test {
 protected:
  // The one club answer to `request`, asked by `user`.
  W Ask(const std::string& user, const req& request) {
    // Rebinds connection 1 on each call, so one connection plays several players in turn.
    answers->Identify(1, user);
    std::vector<req> replies;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. That is why the empty case is tested before replies[0] is read.
    EXPECT_TRUE(answers->Answer(1, request, replies));
    EXPECT_EQ(replies.size(), 1u);
    if (replies.empty()) return {};
    EXPECT_EQ(replies[0].type(), req::ClubResponse);
    return replies[0].clubs_wrapper_response_data();
  }
  // Optional so that a test can call emplace with its own table; that destroys the current object,
  // along with any clubs, tokens or identities it had gathered.
  std::optional<FeatureTrafficAnswers> answers{std::in_place};
};

TEST_F(FeatureTrafficAnswersTest, EachRequestInnerTypeIsAnsweredUnderItsResponseInnerTypeWithItsPayload) {
  // Walks the numeric range of the enum with one player and one directory, so later requests meet
  // whatever earlier ones changed. Hence only the presence of an outcome is checked, not its
  // value.
  for (int32_t inner = Q::inner_type_request_enum_MIN; inner <= Q::inner_type_request_enum_MAX; ++inner) {
    SCOPED_TRACE(Q::inner_type_request_enum_Name(static_cast<Q::inner_type_request_enum>(inner)));
    const W answer = Ask("u-zoe", Club(static_cast<Q::inner_type_request_enum>(inner), [](Q&) {}));
    // Request and response numbering differ: 19 and 20 swap, values up to 21 otherwise match, and
    // later ones shift down by one. So 21 and 22 both expect response 21, and 23 expects 22.
    const int32_t expected = inner == 19 ? 20 : inner == 20 ? 19 : inner <= 21 ? inner : inner - 1;
    EXPECT_EQ(answer.inner_type(), expected);
    EXPECT_TRUE(answer.has_outcome());
    // Payload field numbers follow the response type at an offset of 4, then 6 after 27: type 27
    // is field 31, type 28 is field 34. A new inner type must fit both formulas or change them
    // here.
    const int32_t tag = expected <= 27 ? expected + 4 : expected + 6;
    const auto* field = W::descriptor()->FindFieldByNumber(tag);
    // Fatal, since HasField below must not be given a null descriptor.
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(answer.GetReflection()->HasField(answer, field)) << field->name();
  }
}

TEST_F(FeatureTrafficAnswersTest, TheDirectoryChangesByItsOperationsAndRefusesWhatItMust) {
  // Joining the open club, then leaving it.
  W joined = Ask("u-zoe", Club(Q::ReqJoinClub, [](Q& q) { q.mutable_join_club_request()->set_club_id("club-1"); }));
  EXPECT_EQ(joined.outcome(), W::Success);
  EXPECT_EQ(joined.join_club_response().club_data().id(), "club-1");
  // Three sample members plus the new one.
  EXPECT_EQ(joined.members_size(), 4);
  W mine = Ask("u-zoe", Club(Q::ReqGetClubDataForUser, [](Q& q) { q.mutable_get_club_data_for_user_request()->set_user_id("u-zoe"); }));
  EXPECT_EQ(mine.get_club_data_for_user_response().club_data().id(), "club-1");
  W twice = Ask("u-zoe", Club(Q::ReqCreateClub, [](Q& q) { q.mutable_create_club_request()->set_name("Mine"); }));
  // Checked while u-zoe is still in club-1; after the leave below, this request would no longer
  // meet the rule of one club per player.
  EXPECT_EQ(twice.outcome(), W::UserHasClub);
  W left = Ask("u-zoe", Club(Q::ReqLeaveClub, [](Q& q) { q.mutable_leave_club_request()->set_club_id("club-1"); }));
  EXPECT_EQ(left.outcome(), W::Success);
  EXPECT_EQ(left.members_size(), 3);

  // The invite-only club takes an application (no club in the answer) and no join.
  W applied = Ask("u-zoe", Club(Q::ReqApplyToClub, [](Q& q) { q.mutable_apply_to_club_request()->set_club_id("club-2"); }));
  EXPECT_EQ(applied.outcome(), W::Success);
  EXPECT_FALSE(applied.apply_to_club_response().has_club_data());
  W refused = Ask("u-zoe", Club(Q::ReqJoinClub, [](Q& q) { q.mutable_join_club_request()->set_club_id("club-2"); }));
  // u-zoe has left club-1 by now, so the refusal comes from club-2 and not from a membership she
  // already has.
  EXPECT_EQ(refused.outcome(), W::ClubConditionsNotMet);

  // Only the captain changes roles, never to captain; the captaincy moves by transfer.
  W roles = Ask("u-alba", Club(Q::ReqSetUsersRoles, [](Q& q) {
    protocol::set_users_roles* s = q.mutable_set_users_roles_request();
    s->set_club_id("club-1");
    protocol::user_role* up = s->add_new_user_roles();
    up->set_user_id("u-chen");
    up->set_role_id(3);
    protocol::user_role* captain = s->add_new_user_roles();
    captain->set_user_id("u-bruno");
    captain->set_role_id(4);
  }));
  // A batch of role changes succeeds as a whole even if some entries are refused; those come back
  // in unchanged_users. Here u-chen's change to 3 is taken and u-bruno's to 4 is not.
  EXPECT_EQ(roles.outcome(), W::Success);
  EXPECT_EQ(std::vector<std::string>(roles.set_users_roles_response().unchanged_users().begin(),
                                     roles.set_users_roles_response().unchanged_users().end()),
            std::vector<std::string>{"u-bruno"});
  W notCaptain = Ask("u-chen", Club(Q::ReqTransferLeadership, [](Q& q) {
    q.mutable_transfer_leadership_request()->set_club_id("club-1");
    q.mutable_transfer_leadership_request()->set_user_id("u-chen");
  }));
  // u-chen has just been raised to role 3, so this also shows that a vice-captain can't take the
  // captaincy.
  EXPECT_EQ(notCaptain.outcome(), W::NoPermission);
  W handed = Ask("u-alba", Club(Q::ReqTransferLeadership, [](Q& q) {
    q.mutable_transfer_leadership_request()->set_club_id("club-1");
    q.mutable_transfer_leadership_request()->set_user_id("u-chen");
  }));
  ASSERT_EQ(handed.outcome(), W::Success);
  for (const protocol::wrapped_member_data& m : handed.members()) {
    if (m.user_id() == "u-chen") { EXPECT_EQ(m.role(), 4u); }
    // The former captain drops to plain member (1), not to vice-captain (3).
    if (m.user_id() == "u-alba") { EXPECT_EQ(m.role(), 1u); }
  }

  // A club that is not there is no crash.
  W missing = Ask("u-zoe", Club(Q::ReqGetClubData, [](Q& q) { q.mutable_get_club_data_request()->set_club_id("club-404"); }));
  EXPECT_EQ(missing.outcome(), W::ClubInfoNotAvailable);
  EXPECT_EQ(missing.members_size(), 0);
}

TEST_F(FeatureTrafficAnswersTest, TheDirectoryIsBounded) {
  FeatureTrafficTable table = SampleFeatureTraffic();
  // The sample holds two clubs, so there is room for exactly one more. Both sample clubs already
  // have three members, so the limit below makes them full from the start.
  table.maxClubs = 3;
  table.maxMembersPerClub = 3;
  answers.emplace(table);
  auto create = [&](const std::string& user) {
    return Ask(user, Club(Q::ReqCreateClub, [](Q& q) { q.mutable_create_club_request()->set_name("New"); })).outcome();
  };
  EXPECT_EQ(create("u-zoe"), W::Success);
  EXPECT_EQ(create("u-yan"), W::GenericFailure);
  EXPECT_EQ(answers->Clubs().size(), 3u);
  // u-yan's own club was refused, so he is still without one and the answer turns on club-1 being
  // full.
  W full = Ask("u-yan", Club(Q::ReqJoinClub, [](Q& q) { q.mutable_join_club_request()->set_club_id("club-1"); }));
  EXPECT_EQ(full.outcome(), W::ClubFull);
}

TEST_F(FeatureTrafficAnswersTest, AFailedOrASuccessfulLeaveDecidesTheInvitationPushedAfterIt) {
  FeatureTrafficTable table = SampleFeatureTraffic();
  // The target player is left empty here. The checks below show that the kept invitation is
  // nevertheless listed for the player who left and not for others.
  table.inviteOnLeave = {"club-2", "u-dara", "", 1800000200};
  answers.emplace(table);
  const req leave = Club(Q::ReqLeaveClub, [](Q& q) { q.mutable_leave_club_request()->set_club_id("club-1"); });
  // Ask doesn't fit here, because it expects exactly one reply and a successful leave gives two.
  auto replies = [&](const std::string& user) {
    answers->Identify(1, user);
    std::vector<req> out;
    EXPECT_TRUE(answers->Answer(1, leave, out));
    return out;
  };
  auto listed = [&](const std::string& user) {
    answers->Identify(1, user);
    std::vector<req> out;
    answers->Answer(1, Club(Q::ReqListInvitesAndApplicationsForUser, [](Q&) {}), out);
    // Counts only invitations to club-2, so any other entry in the list doesn't affect the result.
    int32_t n = 0;
    for (const protocol::user_invitation& i :
         out.at(0).clubs_wrapper_response_data().list_invites_and_applications_for_user_response().invites_list())
      n += i.club_id() == "club-2" ? 1 : 0;
    return n;
  };
  // Not a member: refused, nothing pushed.
  EXPECT_EQ(replies("u-zoe").size(), 1u);
  EXPECT_EQ(listed("u-zoe"), 0);

  // A member leaves: the answer, then the invitation naming its club and inviter, kept for him only.
  const std::vector<req> left = replies("u-chen");
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].clubs_wrapper_response_data().outcome(), W::Success);
  ASSERT_EQ(left[1].type(), req::ClubsNotificationEvent);
  const protocol::clubs_notification_event& push = left[1].clubs_notification_event_data();
  EXPECT_EQ(push.type(), "invite_received");
  EXPECT_EQ(push.user_from_id(), "u-dara");
  // The table's invitation holds only ids; the name and members in the push come from the club-2
  // entry of the directory.
  EXPECT_EQ(push.club_data().name(), "Top Corner");
  EXPECT_TRUE(std::any_of(push.members().begin(), push.members().end(),
                          [](const protocol::wrapped_member_data& m) { return m.user_id() == "u-dara"; }));
  EXPECT_EQ(listed("u-chen"), 1);
  EXPECT_EQ(listed("u-bruno"), 0);

  // Leaving the inviting club itself invites nobody back into it.
  answers->Identify(1, "u-emil");
  std::vector<req> out;
  answers->Answer(1, Club(Q::ReqLeaveClub, [](Q& q) { q.mutable_leave_club_request()->set_club_id("club-2"); }), out);
  // u-emil belongs to club-2, the very club that inviteOnLeave names, so his leave succeeds with
  // no second message.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].clubs_wrapper_response_data().outcome(), W::Success);
}

TEST_F(FeatureTrafficAnswersTest, AnAdvertsRewardIsThatOfThePlacementItsTokenNamed) {
  using V = protocol::video_ads_response;
  // Plays an advert in its two steps: ask for a token with a sid that has the placement name in
  // it, then end the advert with that token. The end request carries no placement, so the server
  // has to recall it from the token.
  auto reward = [&](const std::string& sid) {
    req token;
    token.set_type(req::VideoAdsTokenRequest);
    token.mutable_video_ads_token_request_data()->set_sid(sid);
    std::vector<req> replies;
    answers->Answer(token, replies);
    req end;
    end.set_type(req::VideoAdsEndRequest);
    end.mutable_video_ads_end_request_data()->set_token(replies.at(0).video_ads_token_response_data().token());
    // Emptied so that at(0) is the reward and not the token answer.
    replies.clear();
    answers->Answer(end, replies);
    return replies.at(0).video_ads_response_data();
  };
  const V bag = reward("u-sample_openTimedBag_desktop_2");
  EXPECT_EQ(bag.placement(), V::openTimedBag);
  EXPECT_EQ(bag.result(), V::Success);
  EXPECT_EQ(bag.video_ads_data().video_open_timed_bag_data().cooldown(), 900);
  const V ladder = reward("u-sample_progressiveReward_desktop");
  // The index counts from 0: entry 2 of the sample ladder is the bag, whose first card is item
  // 8000. Counted from 1 it would be the cash prize, item 8001.
  EXPECT_EQ(ladder.video_ads_data().video_progressive_reward_data().prize_index(), 2);
  EXPECT_EQ(ladder.video_ads_data().video_progressive_reward_data().prize_list_size(), 3);
  EXPECT_EQ(ladder.video_ads_data().video_progressive_reward_data().given_items(0).items_id(), 8000);
  // A token the server never gave.
  req end;
  end.set_type(req::VideoAdsEndRequest);
  end.mutable_video_ads_end_request_data()->set_token("forged");
  std::vector<req> replies;
  answers->Answer(end, replies);
  // An unknown token still gets an answer, with a refusal as its result.
  EXPECT_EQ(replies.at(0).video_ads_response_data().result(), V::NotEligible);
}

TEST_F(FeatureTrafficAnswersTest, AClaimedMissionFillsTheBigChestAndLeavesItsSlot) {
  auto ask = [&](req r) {
    std::vector<req> replies;
    answers->Answer(r, replies);
    return replies.at(0);
  };
  req claim;
  claim.set_type(req::ClaimMissionRequest);
  // slot_1 stands at 1 of 5, while slot_2, claimed next, is at 2 of 2.
  claim.mutable_claim_mission_request_data()->set_slot_id("slot_1");
  // Not done yet.
  EXPECT_EQ(ask(claim).claim_mission_response_data().status(), protocol::claim_mission_response::Failure);
  claim.mutable_claim_mission_request_data()->set_slot_id("slot_2");
  const protocol::claim_mission_response done = ask(claim).claim_mission_response_data();
  ASSERT_EQ(done.status(), protocol::claim_mission_response::Success);
  ASSERT_EQ(done.prizes_size(), 2);
  EXPECT_EQ(done.prizes(0).type(), protocol::user_info_update::BigChestPoint);
  // final_amount is the total after the claim, not the gain: the chest starts at 20 and slot_2
  // adds 15.
  EXPECT_EQ(done.prizes(0).final_amount(), 35);
  req status;
  status.set_type(req::GetMissionsRequest);
  const protocol::get_missions_response missions = ask(status).get_missions_response_data();
  // The big chest is listed after the missions, so the sample's two missions and chest make three
  // entries before the claim and two after it.
  ASSERT_EQ(missions.missions_size(), 2);
  EXPECT_EQ(missions.missions(0).slot_id(), "slot_1");
  EXPECT_EQ(missions.missions(1).slot_id(), "big_chest");
}

TEST_F(FeatureTrafficAnswersTest, AnAnswerCanBeReplacedAndLogLinesNameKindsOnly) {
  // The sample table has an event running, so a reply without status data shows that the
  // replacement handler answered.
  answers->Replace(req::CupEventStatusRequest, [](const req&, std::vector<req>& replies) {
    replies.push_back(FeatureTrafficAnswers::BareEventStatus());
  });
  req ask;
  ask.set_type(req::CupEventStatusRequest);
  std::vector<req> replies;
  ASSERT_TRUE(answers->Answer(ask, replies));
  EXPECT_FALSE(replies.at(0).has_cup_event_status_update_data());

  const W data = Ask("u-alba", Club(Q::ReqGetClubData, [](Q& q) { q.mutable_get_club_data_request()->set_club_id("club-1"); }));
  // Makes sure the answer really carries the chat token; otherwise its absence from the log line
  // would prove nothing.
  ASSERT_EQ(data.get_club_data_response().club_data().chat_info().token(), "chat-secret-club-1");
  std::vector<req> clubReplies;
  req get = Club(Q::ReqGetClubData, [](Q& q) { q.mutable_get_club_data_request()->set_club_id("club-1"); });
  // Asked again directly, because Describe takes the whole reply messages and Ask returns only the
  // club payload.
  answers->Answer(get, clubReplies);
  const std::string line = FeatureTrafficAnswers::Describe(get, clubReplies);
  EXPECT_EQ(line, "ClubRequest ReqGetClubData answered ClubResponse Success");
  EXPECT_EQ(line.find("secret"), std::string::npos);
}

}  // namespace
