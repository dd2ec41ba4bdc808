/*
 * Feeds server messages to a ServerConnection and checks what reaches the callbacks of
 * net::FeatureServices, the wallet and the wire. The fixture binds the event callbacks to lambdas
 * that append to one shared log, so the tests check the order of the calls as well as their
 * number. Some tests call the connection's methods directly and look at the result at once. Those
 * that involve traffic step the session until a request has reached the peer or an answer has come
 * back.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "missions/AchievementsManager.h"
#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;

// Builds the status of a running event. The counters hold their position plus one, so three of
// them read 1, 2, 3 and a shifted or lost entry shows up in the values. The lives and the seconds
// to the last continue are read back by the padding test and must change together with it.
protocol::cup_event_status_data Status(int32_t chapter, int32_t counters) {
  protocol::cup_event_status_data d;
  d.set_current_chapter_id(chapter);
  d.set_current_stage_id(1);
  d.set_secs_to_coming_soon(1);
  d.set_secs_to_start(2);
  d.set_secs_to_end(3);
  d.set_secs_to_end_session(4);
  d.set_secs_to_last_continue(5);
  d.set_free_ticket_available(false);
  d.set_lives(3);
  d.set_is_playing(true);
  d.set_max_stage_id(4);
  d.set_previous_stage_id(2);
  for (int32_t i = 0; i < counters; ++i) d.add_winnings_count(i + 1);
  return d;
}

// The fixture for the event tests: it holds the player whose wallet is paid, the switch for the
// event's visibility and the log of the callbacks. Tests bind further callbacks of their own where
// they need them.
class EventsTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    // Read afresh on each call, so a test can flip the flag between two messages.
    F::hasVisibleActiveEvent = [this] { return visible; };
    F::dropPendingEvent = [this] { heard.push_back("drop pending"); };
    F::endPendingEvent = [this] { heard.push_back("end pending"); };
    // Set and update log different words with the event id, which tells a newly set event from a
    // refreshed one.
    F::setActiveEvent = [this](const net::SpecialEventStatus& s) {
      heard.push_back("set " + std::to_string(s.eventId));
      last = s;
    };
    F::updateActiveEvent = [this](const net::SpecialEventStatus& s) {
      heard.push_back("update " + std::to_string(s.eventId));
      last = s;
    };
    F::unsetActiveEvent = [this] { heard.push_back("unset"); };
    F::cupEventAnalytics = [this] { heard.push_back("analytics"); };
  }
  PlayerData* player = nullptr;
  bool visible = false;
  // The callbacks in the order they ran. Tests clear it between messages so that each comparison
  // covers only what the next message caused.
  std::vector<std::string> heard;
  // The status last passed to set or update. Unsetting the event leaves it as it was.
  net::SpecialEventStatus last;
};

// Three given counters come out as 1, 2, 3 and seven zeros, none as ten zeros, and twelve stay
// twelve: the padding only ever lengthens a list.
TEST_F(EventsTest, CounterListsArePaddedToTenAndLongerOnesKeptWhole) {
  for (auto [given, expected] : {std::pair{0, 10}, std::pair{3, 10}, std::pair{12, 12}}) {
    // A null status unsets the event of the row before, so no row builds on its predecessor.
    sc->OnSpecialEventUpdate(nullptr);
    const protocol::cup_event_status_data d = Status(7, given);
    sc->OnSpecialEventUpdate(&d);
    // This has to stop the test on a mismatch, because the loop below indexes up to the expected
    // size.
    ASSERT_EQ(last.rewardCollectedCounters.size(), static_cast<size_t>(expected));
    // Status fills no VIP counters, so their list is ten zeros in every row.
    ASSERT_EQ(last.vipRewardCollectedCounters, std::vector<int32_t>(10, 0));
    for (int32_t i = 0; i < expected; ++i) EXPECT_EQ(last.rewardCollectedCounters[i], i < given ? i + 1 : 0);
  }
  EXPECT_FLOAT_EQ(last.secsToLastContinue, 5.0f);
  EXPECT_EQ(last.lifesRemaining, 3u);
}

// The same status is sent twice, so the difference between update and set comes from the
// visibility flag alone.
TEST_F(EventsTest, AVisibleEventDropsThePendingOneAndOtherwiseItEndsFirst) {
  const protocol::cup_event_status_data d = Status(7, 0);
  visible = true;
  sc->OnSpecialEventUpdate(&d);
  EXPECT_EQ(heard, (std::vector<std::string>{"drop pending", "update 7", "analytics"}));
  heard.clear();
  visible = false;
  sc->OnSpecialEventUpdate(&d);
  EXPECT_EQ(heard, (std::vector<std::string>{"end pending", "set 7", "analytics"}));
  heard.clear();
  // With no event the pending one is still ended, but there is nothing to report to the analytics.
  sc->OnSpecialEventUpdate(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"end pending", "unset"}));
}

// The cup track wins 300 coins and product 150, the VIP track 20 cash. The balances therefore go
// from 10 to 310 coins and from 3 to 23 cash.
TEST_F(EventsTest, ACupRewardOfCoinsSetsTheFlagUnappliedAndVipCashBecomesACashRecord) {
  int32_t flagged = 0;
  std::vector<BagsProduct> cup;
  net::ProductUpdates vip;
  F::setReceivedSpecialEventReward = [&] { ++flagged; };
  F::cupReward = [&](const std::vector<BagsProduct>& c) { cup = c; };
  F::vipReward = [&](const net::ProductUpdates& v) { vip = v; };
  player->userData.softCurrency = 10;
  player->userData.hardCurrency = 3;
  protocol::bag_response a;
  protocol::item_won* coins = a.add_items_won();
  coins->set_items_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins->set_quantity(300);
  protocol::item_won* look = a.add_items_won();
  look->set_items_id(150);
  look->set_quantity(1);
  protocol::item_won* cash = a.add_vip_items_won();
  cash->set_items_id(PlayerData::HARD_CURRENCY_PRODUCT_ID);
  cash->set_quantity(20);
  // The status has to come before the reward: it tells the connection which stage, here 701 of
  // chapter 7, the prize is paid for.
  protocol::cup_event_status_data playing;
  playing.set_current_chapter_id(7);
  playing.set_current_stage_id(701);
  sc->OnSpecialEventUpdate(&playing);
  sc->OnSpecialEventReward(a);

  EXPECT_EQ(flagged, 1);
  // Both cup items reach the page in the order of the message, so the coins come first and the
  // product second.
  ASSERT_EQ(cup.size(), 2u);
  EXPECT_EQ(cup[0].type, BagsProduct::BagsProductType::softCurr);
  // The answer pays both tracks; the pages that show them add nothing.
  EXPECT_EQ(player->userData.softCurrency, 310u);
  EXPECT_TRUE(player->OwnProduct(150));
  ASSERT_EQ(vip.size(), 1u);
  EXPECT_EQ(vip[0].type(), user_info_update::Cash);
  // The record carries the amount won, 20, and not the new balance of 23.
  EXPECT_EQ(vip[0].delta_amount(), 20);
  EXPECT_EQ(player->userData.hardCurrency, 23u);
  // The same answer again for the same stage pays and shows nothing more.
  cup.clear();
  vip.clear();
  sc->OnSpecialEventReward(a);
  EXPECT_EQ(player->userData.softCurrency, 310u);
  EXPECT_EQ(player->userData.hardCurrency, 23u);
  EXPECT_TRUE(cup.empty());
  // The count stays at one because the repeated answer does not raise the reward flag again
  // either.
  EXPECT_EQ(flagged, 1);
}

// A push that names no request is keyed by the stage it pays for: the same
// prize won on a re-entry or in the next edition is paid each time.
TEST_F(EventsTest, TheSamePrizeWonOnAReEntryOrInTheNextEditionIsPaidEachTime) {
  protocol::bag_response prize;
  protocol::item_won* coins = prize.add_items_won();
  coins->set_items_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins->set_quantity(200);
  // Starting from zero makes each expected balance 200 times the number of prizes paid so far.
  player->userData.softCurrency = 0;
  // Chapter and stage are the same in each status. Only the attempt and the time to the end
  // differ, so these two have to tell one win from another.
  const auto status = [](int32_t attempt, int64_t secsToEnd) {
    protocol::cup_event_status_data d;
    d.set_current_chapter_id(3);
    d.set_current_stage_id(301);
    d.set_attempt_count(attempt);
    d.set_secs_to_end(secsToEnd);
    d.set_is_playing(true);
    return d;
  };
  struct Row {
    const char* what;
    std::optional<protocol::cup_event_status_data> before;  // the status the server sent before the prize
    // The balance once this row's prize has been handled, counted over all rows up to it.
    uint64_t coinsAfter;
  };
  const int64_t day = 24 * 3600;
  // The rows build on each other and must keep their order. The re-entry raises the attempt to 2
  // while the end is 600 seconds nearer, as it would be ten minutes later in the same edition. The
  // next edition is back at attempt 1, and only its end, ten days away instead of three, sets it
  // apart from the first win.
  const Row rows[] = {
      {"first win of stage 1", status(1, 3 * day), 200},
      {"the same push again", std::nullopt, 200},
      {"a re-entry wins stage 1 again", status(2, 3 * day - 600), 400},
      {"the next edition's stage 1", status(1, 10 * day), 600},
  };
  for (const Row& row : rows) {
    // A row without a status leaves the connection at the stage it already knows, which makes the
    // prize that follows a repeat.
    if (row.before) sc->OnSpecialEventUpdate(&*row.before);
    sc->OnSpecialEventReward(prize);
    EXPECT_EQ(player->userData.softCurrency, row.coinsAfter) << row.what;
  }
}

// Of the current entries 1 and 2 the later one is set, and of the next entries 10 and 11 the
// earlier one. The upcoming entry 20 appears in neither list.
TEST_F(EventsTest, TheSessionStatePicksTheLastCurrentAndTheFirstNextEvent) {
  std::vector<int32_t> next;
  F::setNextEvent = [&](const net::SpecialEventStatus& s) { next.push_back(s.eventId); };
  // Unsetting is logged as -1 in the same list as the ids, so one comparison covers both calls and
  // their number.
  F::unsetNextEvent = [&] { next.push_back(-1); };
  protocol::session_state data;
  auto add = [&](const char* type, int32_t chapter) {
    protocol::cup_event_wrapped_data* e = data.add_cup_event_status_list();
    e->set_cup_event_type(type);
    *e->mutable_cup_event_status() = Status(chapter, 0);
  };
  add("current", 1);
  add("next", 10);
  add("upcoming", 20);
  add("current", 2);
  add("next", 11);
  F::competitionRequestTimerReset = [this] { heard.push_back("competition timer"); };
  F::cacheActiveEventLoopPrizes = [this] { heard.push_back("loop prizes"); };
  for (int32_t step = 31; step <= 35; ++step) sc->ApplySpecialEventSessionSteps(data, step);
  // The loop prizes are read ahead only while the event is visible.
  EXPECT_EQ(heard, (std::vector<std::string>{"set 2", "competition timer", "analytics"}));
  EXPECT_EQ(next, std::vector<int32_t>{10});
  heard.clear();
  visible = true;
  // Step 32 alone produces the whole sequence for the active event. It sets the event even though
  // one is visible, where a pushed status would update it.
  sc->ApplySpecialEventSessionSteps(data, 32);
  EXPECT_EQ(heard, (std::vector<std::string>{"set 2", "competition timer", "loop prizes", "analytics"}));
  visible = false;

  heard.clear();
  next.clear();
  // A session state without events clears both places, once each over the five steps, and starts
  // neither the timer nor the analytics.
  const protocol::session_state none;
  for (int32_t step = 31; step <= 35; ++step) sc->ApplySpecialEventSessionSteps(none, step);
  EXPECT_EQ(heard, std::vector<std::string>{"unset"});
  EXPECT_EQ(next, std::vector<int32_t>{-1});
}

// An achievement that was already awarded reaches its callback as not ok, hence "level 42 no".
TEST_F(EventsTest, AnswersFromTheServerReachTheirManagers) {
  std::vector<std::string> managers;
  F::achievementLevelUp = [&](int32_t id, bool ok) { managers.push_back("level " + std::to_string(id) + (ok ? " ok" : " no")); };
  F::careerStatus = [&](const protocol::career_status_data&) { managers.push_back("career"); };
  F::leaderboard = [&](const protocol::leaderboard&) { managers.push_back("leaderboard"); };
  F::friendOnline = [&](const protocol::friend_online&, bool) { managers.push_back("friend"); };
  int32_t careerWaits = 0;
  net::ServerConnectionServices::setCareerWaitingUpdateStatus = [&] { ++careerWaits; };
  // One achievement request is answered with three messages: the real answer, then a leaderboard
  // and a friend message without their data. The other requests get no reply, so the career
  // callback stays silent too.
  peer_->SetResponder([](const req& r, std::vector<req>& replies) {
    if (r.type() == req::NewAchievements) {
      req a;
      a.set_type(req::NewAchievementResponse);
      a.mutable_new_achievement_response_data()->set_id(r.achievement_id());
      a.mutable_new_achievement_response_data()->set_status(protocol::new_achievement_response::AlreadyAwarded);
      replies.push_back(a);
      // No payload: the leaderboard and friend answers are ignored.
      req empty;
      empty.set_type(req::GetLeaderboardResponse);
      replies.push_back(empty);
      empty.set_type(req::FriendOnline);
      replies.push_back(empty);
    }
  });
  sc->SendCareerStatusRequest();
  sc->AchievementLevelUpRequest(42);
  ASSERT_TRUE(StepUntil([&] { return !managers.empty(); }));
  sc->GetLeaderboardRequest();
  ASSERT_TRUE(Reaches(req::GetLeaderboardRequest, 1));
  // That nothing arrives cannot be waited for, so a few more steps give the empty answers time to
  // come in. One that got through would add an entry to the list.
  for (int32_t i = 0; i < 5; ++i) Step();
  EXPECT_EQ(managers, std::vector<std::string>{"level 42 no"});
  EXPECT_EQ(careerWaits, 1);
}

TEST_F(EventsTest, TheAchievementsManagersRequestsReachTheServer) {
  // An event raised before the connection has subscribed would reach nobody, so the test first
  // steps until there is a listener.
  ASSERT_TRUE(StepUntil([&] { return AchievementsManager::Instance().OnAchievementLevelUpRequest.Count() == 1; }));
  AchievementsManager::AchievementEventArgs args;
  args.achiLevelId = 31;
  AchievementsManager::Instance().OnAchievementLevelUpRequest(args);
  args.achiLevelId = 32;
  AchievementsManager::Instance().OnAchievementRewardCollectRequest(args);
  // The reward request is raised last, so its arrival is the moment to look at both kinds.
  ASSERT_TRUE(Reaches(req::AchievementRewardRequest, 1));
  const std::vector<req> levels = SentOf(req::NewAchievements);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].achievement_id(), 31);
  EXPECT_EQ(SentOf(req::AchievementRewardRequest)[0].achievement_id(), 32);

  // A destroyed connection no longer listens.
  engine::Object::DestroyImmediate(sc->gameObject());
  EXPECT_EQ(AchievementsManager::Instance().OnAchievementLevelUpRequest.Count(), 0u);
  EXPECT_EQ(AchievementsManager::Instance().OnAchievementRewardCollectRequest.Count(), 0u);
}

// Each challenge callback must run while the stored activity is still unset, and the activity is
// kept only after both.
TEST_F(EventsTest, FriendsChallengesGoOutInOrderBeforeTheActivityIsKept) {
  std::vector<std::string> challenges;
  F::friendChallengeReceived = [&](const protocol::friend_challenge& c) {
    // The suffix records whether the activity was already stored at the moment of the call.
    challenges.push_back(c.user_id() + (sc->FriendsActivityData ? " after" : " before"));
  };
  protocol::friends_activity activity;
  activity.add_friend_challenge_activity_data()->set_user_id("f1");
  activity.add_friend_challenge_activity_data()->set_user_id("f2");
  // An entry without any fields, there only to be counted in the activity that is kept.
  activity.add_friend_online_activity_data();
  sc->FriendsActivityReceived(activity);
  EXPECT_EQ(challenges, (std::vector<std::string>{"f1 before", "f2 before"}));
  ASSERT_TRUE(sc->FriendsActivityData != nullptr);
  EXPECT_EQ(sc->FriendsActivityData->friend_online_activity_data_size(), 1);
}

// The promotions hear a pairing after the challenge's bookkeeping and the start after it;
// a pairing that comes after the player left the matchmaking is no match for them.
TEST_F(EventsTest, APairingAndTheMatchStartAreMomentsOfThePromotions) {
  using S = net::ServerConnectionServices;
  S::onChallengeMatched = [this](const std::string& opponent) { heard.push_back("challenge " + opponent); };
  S::promoMatchStarting = [this] { heard.push_back("starting"); };
  S::promoMatchStarted = [this] { heard.push_back("started"); };
  protocol::game_starting pairing;
  pairing.set_opponent_id("p2");
  // The seat must be 0 or 1, since any other pairing is refused before a callback runs.
  pairing.set_user_id(0);
  sc->GameStartingReceived(pairing, false);
  protocol::game_started start;
  start.set_turn_timeout(10000);
  // No step follows this call, so the start has to be announced at once and not after the
  // synchronisation wait.
  sc->GameStartedReceived(start);
  EXPECT_EQ(heard, (std::vector<std::string>{"challenge p2", "starting", "started"}));

  heard.clear();
  // The flag makes the next pairing return before the challenge and the notices are told.
  sc->justExitFromMatchMaking = true;
  sc->GameStartingReceived(pairing, false);
  EXPECT_TRUE(heard.empty());
}

// The list belongs to the test and the connection appends to it through the pointer it is given.
// It grows from one row to three, and each report carries all rows so far.
TEST_F(EventsTest, EachKnockoutMatchAddsItsRecordAndResendsTheWholeList) {
  std::vector<protocol::cup_event_knockout_metadata> record(1);
  record[0].set_match_num(1);
  record[0].set_user_id("earlier");
  record[0].set_level(4);
  bool eventRuns = true;
  std::optional<uint32_t> stage = 2;
  std::optional<std::string> opponent;
  // A null pointer stands for no event that could keep the record.
  F::knockoutCupMatches = [&]() { return eventRuns ? &record : nullptr; };
  F::knockoutCupStagePosition = [&] { return stage; };
  // While this is empty the opponent is reported as "bot"; once it holds an id, that id is
  // reported.
  F::opponentIdForImage = [&] { return opponent; };
  protocol::game_starting pairing;
  pairing.set_opponent_id("p2");
  pairing.set_opponent_display_name("Rival");
  pairing.set_opponent_level(9);
  pairing.set_user_id(0);
  // The match start reports it; a computer opponent without a borrowed avatar is reported as "bot".
  sc->GameStartingReceived(pairing, false);
  ASSERT_TRUE(Reaches(req::CupEventKnockoutMetadataRequest, 1));
  opponent = "p2";
  stage = 3;
  sc->ReportKnockoutCupMatch(pairing);
  ASSERT_TRUE(Reaches(req::CupEventKnockoutMetadataRequest, 2));
  const std::vector<req> sent = SentOf(req::CupEventKnockoutMetadataRequest);
  // Turns each match into text of number, user and level, such as "2 bot 9", so that whole lists
  // can be compared.
  auto rows = [](const req& r) {
    std::vector<std::string> out;
    for (const auto& m : r.cup_event_knockout_metadata_matches()) {
      out.push_back(std::to_string(m.match_num()) + " " + m.user_id() + " " + std::to_string(m.level()));
    }
    return out;
  };
  EXPECT_EQ(rows(sent[0]), (std::vector<std::string>{"1 earlier 4", "2 bot 9"}));
  EXPECT_EQ(rows(sent[1]), (std::vector<std::string>{"1 earlier 4", "2 bot 9", "3 p2 9"}));
  EXPECT_EQ(record.size(), 3u);

  // Outside a knockout cup, or with no event to keep the record, nothing goes out.
  stage.reset();
  sc->ReportKnockoutCupMatch(pairing);
  stage = 4;
  eventRuns = false;
  sc->ReportKnockoutCupMatch(pairing);
  // A request sent after the two silent reports. Once it has arrived, an earlier report would have
  // arrived as well, so the count of two shows that none went out.
  sc->SpecialEventStatusRequest();
  ASSERT_TRUE(Reaches(req::CupEventStatusRequest, 1));
  EXPECT_EQ(CountOf(req::CupEventKnockoutMetadataRequest), 2u);
}

}  // namespace
