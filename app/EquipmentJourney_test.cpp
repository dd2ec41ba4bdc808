// The equipment slot store in the shipped client: the session state fills it,
// a first login ever sends the starting look back at once, and every queue
// request carries the slots and shirt texts.

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/GameMatchServices.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/lifecycle.pb.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;
using Holder = PlayerCustomizationDataHolder;
using protocol::req;

class EquipmentJourneyTest : public ClientFixture {
 protected:
  void ServeSession(bool firstLoginEver) {
    peer_->SetResponder([firstLoginEver](const req& request, std::vector<req>& replies) {
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      auto* state = reply.mutable_session_state_data();
      const std::string& token = request.create_session_data().authentication_token();
      state->set_authentication_token(token.empty() ? "equipment-token" : token);
      state->set_user_id("u-equipment");
      const std::vector<std::pair<int32_t, std::string>> items = {{1, ""}, {2, "100"}, {3, ""}, {4, "8"}, {5, "7"}};
      for (const auto& [slot, text] : items) {
        auto* info = state->add_equipped_items();
        info->set_slot_id(slot);
        info->set_equipped_items(text);
      }
      auto* writing = state->add_back_writing();
      writing->set_slot_id(2);
      writing->set_equipped_items("Jo\";9::\"1, 10");
      state->set_equipment_selected_slots("1,2,3");
      if (firstLoginEver) state->set_is_first_login_ever(true);
      replies.push_back(reply);
    });
    peer_->SetAnswerCreateSession(false);
  }

  std::vector<req> Of(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }
};

TEST_F(EquipmentJourneyTest, AFirstLoginEverSendsTheStartingLookAndTheQueueCarriesIt) {
  ServeSession(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  Holder* holder = Holder::Get();
  ASSERT_NE(holder, nullptr) << "the main scene holds the slot store";
  ASSERT_TRUE(RunUntil([&] { return holder->PlayerDataReady(); }));
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000") << "the ball slot always gets the default ball";
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (std::vector<int32_t>{1, 2, 3}));
  // Selected 2 and 3 of the scene's man striker 2 and man keeper 3; the women's 4 and 5 are not selected.
  using Character = EventCustomVisualHandler::Character;
  EXPECT_EQ(EventCustomVisualHandler::hooks().playerBestFitSlot(Character::Striker), 2);
  EXPECT_EQ(EventCustomVisualHandler::hooks().playerBestFitSlot(Character::Goalkeeper), 3);
  EXPECT_EQ(EventCustomVisualHandler::hooks().opponentBestFitSlot(Character::Striker), -1) << "no match yet";

  ASSERT_TRUE(peer_->WaitForCountOf(req::EquipmentUpdateRequest, 1));
  RunSeconds(0.2);
  const std::vector<req> updates = Of(req::EquipmentUpdateRequest);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].equipment_selected_slots(), "1,2,3");
  ASSERT_EQ(updates[0].equipment_update_data_size(), 5);
  EXPECT_EQ(updates[0].equipment_update_data(0).equipped_items_slot(), 1);
  EXPECT_EQ(updates[0].equipment_update_data(0).equipped_items_data(), "5000,30000");
  EXPECT_FALSE(updates[0].equipment_update_data(0).has_equipped_backwriting_data());
  // The shirt name's quote is dropped, so the stored text plants no slot of its own.
  EXPECT_EQ(updates[0].equipment_update_data(1).equipped_backwriting_data(), "Jo;9::1, 10");
  const std::string stored = RYPlayerPref::PlayerPrefWrapper::GetString(Holder::PLAYER_PREF_WRITING_KEY, "");
  ASSERT_EQ(Holder::ReadSlotText(stored).size(), 1u) << stored;

  ServerConnection::Instance()->EnterGameQueue(1);
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  const req queue = Of(req::EnterGameQueueRequest).front();
  const auto& worn = queue.enter_game_queue_request_data().player_customization();
  ASSERT_EQ(worn.equipped_items_size(), 5);
  EXPECT_EQ(worn.equipped_items(0).equipped_items(), "5000,30000");
  ASSERT_EQ(queue.enter_game_queue_request_data().player_back_writing().equipped_items_size(), 1);
  EXPECT_EQ(queue.enter_game_queue_request_data().player_back_writing().equipped_items(0).slot_id(), 2);
  EXPECT_EQ(log().ErrorCount(), 0u);

  // The match start fills the opponent's half.
  protocol::game_starting start;
  start.set_opponent_selected_slots("1,4");
  auto* ball = start.mutable_opponent_customization()->add_equipped_items();
  ball->set_slot_id(1);
  ball->set_equipped_items("5006,30000");
  auto* shirt = start.mutable_opponent_back_writing()->add_equipped_items();
  shirt->set_slot_id(4);
  shirt->set_equipped_items(" Rival, 9 ");
  net::ServerConnectionServices::onGameStarting(start, false);
  EXPECT_EQ(holder->GetOpponentDataList(1), (std::vector<int32_t>{5006, 30000}));
  EXPECT_EQ(holder->GetOpponentWritingCsv(4), "Rival, 9");
  EXPECT_EQ(EventCustomVisualHandler::hooks().opponentBestFitSlot(Character::Striker), 4);
}

TEST_F(EquipmentJourneyTest, ALaterLoginFillsEmptySlotsAndSendsNothingItself) {
  ServeSession(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen() && Holder::Get() != nullptr && Holder::Get()->PlayerDataReady(); }));
  Holder* holder = Holder::Get();
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(holder->GetDataCSV(2), "100");
  EXPECT_TRUE(holder->GetDataCSV(3).has_value());
  RunSeconds(0.5);
  EXPECT_TRUE(Of(req::EquipmentUpdateRequest).empty());
  ASSERT_NE(BundleIdsServerSyncher::Get(), nullptr);
  EXPECT_GT(BundleIdsServerSyncher::Get()->LastSyncWithServerTime(), 0.0f) << "the session state asked for a report";
  EXPECT_TRUE(Of(req::BundlesStatus).empty()) << "no cached bundle: no report";
}

TEST_F(EquipmentJourneyTest, TheUnwiredListNoLongerNamesTheBoundHooks) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "ServerConnectionServices::fillPlayerCustomization"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "CharacterCustomizationManager::Hooks::playerSelectedSlots"));
}

}  // namespace

namespace {

TEST_F(EquipmentJourneyTest, AMatchBeforeAnySessionDressesFromTheDevice) {
  peer_->SetAnswerCreateSession(false);  // no session ever opens
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return Holder::Get() != nullptr; }));
  EXPECT_FALSE(Holder::Get()->PlayerDataReady());
  freekick::app::GameMatchServices().EnsurePlayerEquipmentLoaded();
  ASSERT_TRUE(Holder::Get()->PlayerDataReady());
  EXPECT_EQ(Holder::Get()->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(Holder::Get()->GetActiveSlotsForPlayer(), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
