// The shipped client keeps the four timed bag slots and the running boosts
// from what the game server says: the session fills them, an unlock asks the
// server and runs its countdown, and the boosts' answers and pushes replace
// what they carry.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "match/control/TurnManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "rewards/BoostsHandler.h"
#include "match_ui/UIMatchMakingPage.h"
#include "rewards/LevelPerceptionManager.h"
#include "rewards/TimedBagManager.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using protocol::user_timed_bag;
using State = TimedBag::TimedBagState;
using Kind = BoostsHandler::Boosts;
using S = net::ServerConnectionServices;

int64_t UnixNow() { return platform::DateTime::UtcNow().ToUnixTimeSeconds(); }

user_timed_bag Slot(int32_t slot, user_timed_bag::status_enum status, uint32_t id, uint32_t secondsRemaining = 0) {
  user_timed_bag bag;
  bag.set_slot(slot);
  bag.set_status(status);
  bag.set_id(id);
  bag.set_expiration_time(static_cast<uint32_t>(UnixNow() + secondsRemaining));
  bag.set_category("common");
  bag.set_tier_id(1);
  if (secondsRemaining > 0) bag.set_seconds_remaining(secondsRemaining);
  return bag;
}

protocol::boost Boost(const std::string& type, int64_t secondsAhead) {
  protocol::boost b;
  b.set_type(type);
  b.set_timer(static_cast<uint64_t>(UnixNow() + secondsAhead));
  return b;
}

class RewardsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    protocol::session_state* data = session.mutable_session_state_data();
    data->set_server_timestamp(static_cast<uint64_t>(UnixNow()) * 1000);
    for (const user_timed_bag& bag : {Slot(1, user_timed_bag::Empty, 0), Slot(2, user_timed_bag::Collected, 3102),
                                      Slot(3, user_timed_bag::Waiting, 3101, 3600), Slot(4, user_timed_bag::Ready, 3100)})
      *data->add_user_timed_bags() = bag;
    *data->add_available_boosts() = Boost("bag_boost", 900);
    protocol::product_info* owned = data->add_products();
    owned->set_id(7002);  // a season boost product
    owned->set_quantity(1);
    data->set_user_bucks(100);
    data->set_user_level(26);
    protocol::RequiredFields::FillDefaults(session);
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::OpenTimedBagForProductRequest) {
        req reply;
        reply.set_type(req::OpenTimedBagForProductResponse);
        reply.mutable_open_timed_bag_for_product_response_field()->set_result(openNowResult.load());
        replies.push_back(reply);
      } else if (request.type() == req::StartTimedBagForSlotRequest) {
        req reply;
        reply.set_type(req::StartTimedBagForSlotResponse);
        auto* answer = reply.mutable_start_timed_bag_for_slot_response_field();
        answer->set_result(protocol::start_timed_bag_for_slot_response::Success);
        *answer->add_user_timed_bags() =
            Slot(request.start_timed_bag_for_slot_request_field().slot(), user_timed_bag::Waiting, 3102, 10800);
        replies.push_back(reply);
      } else if (request.type() == req::BoosterRequest) {
        req reply;
        reply.set_type(req::BoosterResponse);
        auto* answer = reply.mutable_booster_response_data();
        answer->set_type(request.booster_request_data().type());
        answer->set_result("success");
        *answer->add_available_boosts() = Boost(request.booster_request_data().type(), 5000);
        protocol::RequiredFields::FillDefaults(reply);
        replies.push_back(reply);
      }
    });
  }

  std::atomic<protocol::open_timed_bag_for_product_response::result_enum> openNowResult{
      protocol::open_timed_bag_for_product_response::Success};

  std::vector<req> ReceivedOf(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }
  static std::optional<State> SlotState(const TimedBagManager& bags, int32_t slot) {
    const auto& bag = bags.BagsSlots.at(slot);
    return bag ? std::optional<State>(bag->state) : std::nullopt;
  }
};

TEST_F(RewardsJourneyTest, TheSessionFillsTheSlotsAndAnUnlockRunsTheServersCountdown) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  TimedBagManager* bags = TimedBagManager::Instance();
  ASSERT_NE(bags, nullptr);
  ASSERT_EQ(bags->BagsSlots.size(), 4u);
  EXPECT_EQ(SlotState(*bags, 0), std::nullopt);
  EXPECT_EQ(SlotState(*bags, 1), State::Collected);
  EXPECT_EQ(SlotState(*bags, 2), State::Waiting);
  EXPECT_EQ(SlotState(*bags, 3), State::Ready);
  EXPECT_NEAR(bags->CurrentOpeningBagTimer(), 3600, 1);

  // The collected bag is the packaged 10,800 s common bag at 1 per 600 s.
  const std::shared_ptr<TimedBag> collected = bags->BagsSlots[1];
  EXPECT_EQ(collected->timeMax, 10800);
  EXPECT_EQ(collected->data->MaxPriceToOpen(), 18);

  bags->SendStartTimedBag(collected);
  ASSERT_TRUE(RunUntil([&] { return collected->state == State::Waiting; }));
  const std::vector<req> starts = ReceivedOf(req::StartTimedBagForSlotRequest);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].start_timed_bag_for_slot_request_field().slot(), 2);
  EXPECT_EQ(bags->currentOpeningBag, collected);
  EXPECT_NEAR(bags->CurrentOpeningBagTimer(), 10800, 1);
  EXPECT_EQ(bags->CurrentOpeningPrice(), 18);

  // Starting the bag already unlocking asks nothing.
  bags->SendStartTimedBag(collected);
  RunSeconds(0.5);
  EXPECT_EQ(ReceivedOf(req::StartTimedBagForSlotRequest).size(), 1u);

  // 1,000 s later (one long frame, as after a pause) it costs 17.
  Step(1000);
  EXPECT_NEAR(bags->CurrentOpeningBagTimer(), 9800, 1);
  EXPECT_EQ(bags->CurrentOpeningPrice(), 17);
}

TEST_F(RewardsJourneyTest, TheSessionsBoostsRunAndTheServersAnswersAndPushesReplaceThem) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  BoostsHandler* boosts = BoostsHandler::Instance();
  ASSERT_NE(boosts, nullptr);
  EXPECT_TRUE(boosts->ProductIsBoost(7002));
  EXPECT_TRUE(boosts->HasBoostActive(Kind::BagAcceleration));

  // The owned season boost is spent once; the server's answer starts it.
  ASSERT_TRUE(RunUntil([&] { return boosts->HasBoostActive(Kind::SeasonBoost); }));
  const std::vector<req> spends = ReceivedOf(req::BoosterRequest);
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0].booster_request_data().type(), "season_boost");
  // The server stamps its timers by its own clock and the client counts by
  // the test's frames: on a slow (sanitizer) run the two drift by seconds.
  EXPECT_NEAR(boosts->GetBoostRemainingTime(Kind::SeasonBoost), 5000, 30);
  EXPECT_NEAR(boosts->GetBoostRemainingTime(Kind::BagAcceleration), 900, 30);
  // Taken off the owned products once, on the answer.
  EXPECT_FALSE(PlayerData::Instance()->OwnProduct(7002));

  // A push without slots keeps them; one with slots replaces all four.
  TimedBagManager* bags = TimedBagManager::Instance();
  req push;
  push.set_type(req::BoosterUpdate);
  *push.mutable_booster_update_data()->add_available_boosts() = Boost("bag_boost", 2000);
  protocol::RequiredFields::FillDefaults(push);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([&] { return boosts->GetBoostRemainingTime(Kind::BagAcceleration) > 1000; }));
  EXPECT_EQ(bags->FullSlotsNumber(), 3);

  *push.mutable_booster_update_data()->add_user_timed_bags_update() = Slot(1, user_timed_bag::Waiting, 3102, 1200);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([&] { return bags->FullSlotsNumber() == 1; }));
  EXPECT_EQ(SlotState(*bags, 0), State::Waiting);
  EXPECT_NEAR(bags->CurrentOpeningBagTimer(), 1200, 1);
}

// The unlocking bag is paid at its price of the moment, once; a refusal
// charges nothing and leaves the bag where it was.
TEST_F(RewardsJourneyTest, OpeningABagNowChargesOnceOnSuccessAndNothingOnARefusal) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  TimedBagManager* bags = TimedBagManager::Instance();
  PlayerData* player = PlayerData::Instance();
  ASSERT_EQ(player->userData.hardCurrency, 100u);

  openNowResult = protocol::open_timed_bag_for_product_response::InsufficientFunds;
  bags->currentSelectedBag = bags->BagsSlots[1];
  ServerConnection::Instance()->SendOpenWaitingTimedBag(2);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(req::OpenTimedBagForProductRequest).empty(); }));
  RunSeconds(0.5);
  EXPECT_EQ(player->userData.hardCurrency, 100u);
  EXPECT_EQ(SlotState(*bags, 1), State::Collected);

  // 3,600 s left of a bag at 1 per 600 s.
  openNowResult = protocol::open_timed_bag_for_product_response::Success;
  bags->currentSelectedBag = bags->getCurrentOpeningBag();
  ASSERT_EQ(bags->currentSelectedBag, bags->BagsSlots[2]);
  ServerConnection::Instance()->SendOpenWaitingTimedBag(3);
  ASSERT_TRUE(RunUntil([&] { return SlotState(*bags, 2) == State::Ready; }));
  EXPECT_EQ(player->userData.hardCurrency, 94u);
  RunSeconds(0.5);
  EXPECT_EQ(player->userData.hardCurrency, 94u);
  EXPECT_FALSE(bags->TimerStarted);
}

// A real opponent six levels below is shown three levels lower from the
// match's start, and the record is kept in the shared store. (The pairing
// itself is the matchmaking journeys' business.)
TEST_F(RewardsJourneyTest, AMatchStartRecordsTheOpponentsPerceivedLevel) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  req starting;
  starting.set_type(req::GameStarting);
  protocol::game_starting* game = starting.mutable_game_starting_data();
  game->set_user_id(0);
  game->set_opponent_id("rival-7");
  game->set_opponent_display_name("Rival");
  game->set_opponent_level(20);
  protocol::RequiredFields::FillDefaults(starting);
  // As the connection hands the opponent on once the match is starting.
  ASSERT_TRUE(S::onOpponentChosen);
  S::onOpponentChosen({*game, false, false, -1});
  ASSERT_NE(TurnManager::Instance(), nullptr);
  EXPECT_EQ(TurnManager::Instance()->RealOpponentId(), "rival-7");
  EXPECT_EQ(TurnManager::Instance()->VisibleOpponentLevel(), 17);
  // The matchmaking page's card shows the same remembered level.
  ASSERT_TRUE(UIMatchMakingPage::hooks().visibleLevel);
  EXPECT_EQ(UIMatchMakingPage::hooks().visibleLevel("rival-7", 20), 17);
  const LevelPerceptionManager* perception = LevelPerceptionManager::Instance();
  ASSERT_NE(perception, nullptr);
  ASSERT_EQ(perception->Records().count("rival-7"), 1u);
  EXPECT_EQ(perception->Records().at("rival-7").variation, -3);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString(LevelPerceptionManager::PP_LEVEL_PERCEPTION_ALTERED_USER_KEY, "")
                .rfind("rival-7:20,-3,", 0),
            0u);
}

}  // namespace
