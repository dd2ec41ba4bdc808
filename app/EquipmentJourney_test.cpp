// The equipment slot store in the shipped client: the session state fills it,
// a first login ever sends the starting look back at once, and every queue
// request carries the slots and shirt texts.

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/GameMatchServices.h"
#include "career/core/CareerManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/lifecycle.pb.h"
#include "protocol/match.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/purchases.pb.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;
using Holder = PlayerCustomizationDataHolder;
using protocol::req;

// Each test here runs the client against a scripted peer and follows equipment, ball and stat data
// from the session state into the client's stores and back out as requests. A test calls
// ServeSession before StartClient, so that the responder is in place when CreateSession arrives.
// It then runs frames until a condition holds, and uses Of to check the count, order and content
// of what the peer received. Requests go out over frames, so a check that nothing was sent comes
// after some extra running time.
class EquipmentJourneyTest : public ClientFixture {
 protected:
  // products: what the session state lists; answers: replies to the client's other requests.
  void ServeSession(bool firstLoginEver, std::vector<std::pair<int32_t, int32_t>> products = {},
                    std::function<void(const req&, std::vector<req>&)> answers = {}) {
    // The lambda copies its three captures because it is called long after ServeSession has
    // returned. Whatever the answers function itself captures by reference must still outlive the
    // client's requests.
    peer_->SetResponder([firstLoginEver, products, answers](const req& request, std::vector<req>& replies) {
      if (request.type() != req::CreateSession) {
        if (answers) answers(request, replies);
        return;
      }
      req reply;
      reply.set_type(req::SessionState);
      auto* state = reply.mutable_session_state_data();
      // A client that already holds a token gets the same one back, so signing in again keeps its
      // identity; only an empty token is replaced by the fixed one.
      const std::string& token = request.create_session_data().authentication_token();
      state->set_authentication_token(token.empty() ? "equipment-token" : token);
      state->set_user_id("u-equipment");
      // Slots 1 and 3 come empty on purpose: they show what the store puts in by itself. With slot
      // 10 below, a returning player gets six entries and a first login five.
      std::vector<std::pair<int32_t, std::string>> items = {{1, ""}, {2, "100"}, {3, ""}, {4, "8"}, {5, "7"}};
      // A returning player has the emotes put on at the first login: nothing to send for them.
      if (!firstLoginEver) items.emplace_back(10, "35001,35000");
      for (const auto& [slot, text] : items) {
        auto* info = state->add_equipped_items();
        info->set_slot_id(slot);
        info->set_equipped_items(text);
      }
      auto* writing = state->add_back_writing();
      writing->set_slot_id(2);
      // The name carries a quote and a piece shaped like another slot's entry, the 9 with its
      // colons. Stored as it is, it could read back as a second slot.
      writing->set_equipped_items("Jo\";9::\"1, 10");
      state->set_equipment_selected_slots("1,2,3");
      if (firstLoginEver) state->set_is_first_login_ever(true);
      for (const auto& [id, quantity] : products) {
        auto* product = state->add_products();
        product->set_id(id);
        product->set_quantity(quantity);
      }
      replies.push_back(reply);
    });
    // The responder above answers CreateSession itself, so the peer's own answer is turned off.
    // With neither in place no session opens, which the device-only test below relies on.
    peer_->SetAnswerCreateSession(false);
  }

  // Returns copies in the order the peer received them, so front() is the first request of that
  // type and back() the latest. The vector is a temporary at most call sites: copy a message out
  // of it before keeping references into it.
  std::vector<req> Of(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }
};

// Follows one first login through the slot store, the update requests, the queue request and the
// match start. The steps build on each other: the queue must carry the look that the updates
// settled, and the opponent's half stays empty until the match start.
TEST_F(EquipmentJourneyTest, AFirstLoginEverSendsTheStartingLookAndTheQueueCarriesIt) {
  ServeSession(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  Holder* holder = Holder::Get();
  ASSERT_NE(holder, nullptr) << "the main scene holds the slot store";
  ASSERT_TRUE(RunUntil([&] { return holder->PlayerDataReady(); }));
  // The empty ball slot gets the default ball and trail; putting them on adds the default goal effect.
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000,30034") << "the ball slot always gets the default ball";
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (std::vector<int32_t>{1, 2, 3}));
  // Selected 2 and 3 of the scene's man striker 2 and man keeper 3; the women's 4 and 5 are not selected.
  using Character = EventCustomVisualHandler::Character;
  EXPECT_EQ(EventCustomVisualHandler::hooks().playerBestFitSlot(Character::Striker), 2);
  EXPECT_EQ(EventCustomVisualHandler::hooks().playerBestFitSlot(Character::Goalkeeper), 3);
  EXPECT_EQ(EventCustomVisualHandler::hooks().opponentBestFitSlot(Character::Striker), -1) << "no match yet";

  // The emotes are put on over frames: frames run until all three have come, then a little longer.
  ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(req::EquipmentUpdateRequest) >= 3; }));
  // RunUntil stops at the third update, so a fourth would go unseen. This extra time lets one
  // arrive before the exact count is checked.
  RunSeconds(0.2);
  const std::vector<req> updates = Of(req::EquipmentUpdateRequest);
  // The starting look, then once per default emote put on (no emote slot yet).
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_EQ(updates[0].equipment_selected_slots(), "1,2,3");
  // One entry for each of the five slots the session state listed, in the same order: index 0 is
  // slot 1 and index 1 is slot 2. Only slot 2 was given a shirt text, so entry 0 must have none.
  ASSERT_EQ(updates[0].equipment_update_data_size(), 5);
  EXPECT_EQ(updates[0].equipment_update_data(0).equipped_items_slot(), 1);
  EXPECT_EQ(updates[0].equipment_update_data(0).equipped_items_data(), "5000,30000,30034");
  EXPECT_FALSE(updates[0].equipment_update_data(0).has_equipped_backwriting_data());
  // The shirt name's quote is dropped, so the stored text plants no slot of its own.
  EXPECT_EQ(updates[0].equipment_update_data(1).equipped_backwriting_data(), "Jo;9::1, 10");
  // Checks the copy kept on the device as well as the one sent: the text must parse back to a
  // single slot, although the name still contains the semicolon, the 9 and the colons.
  const std::string stored = RYPlayerPref::PlayerPrefWrapper::GetString(Holder::PLAYER_PREF_WRITING_KEY, "");
  ASSERT_EQ(Holder::ReadSlotText(stored).size(), 1u) << stored;

  ServerConnection::Instance()->EnterGameQueue(1);
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  // The message is copied because the vector from Of is gone after this statement. The reference
  // taken next points into this copy.
  const req queue = Of(req::EnterGameQueueRequest).front();
  const auto& worn = queue.enter_game_queue_request_data().player_customization();
  ASSERT_EQ(worn.equipped_items_size(), 5);
  EXPECT_EQ(worn.equipped_items(0).equipped_items(), "5000,30000,30034");
  // The five slots travel as equipped items, but the shirt texts hold only the one slot that has a
  // text, so the two lists differ in length and are matched by slot id, not by index.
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
  // The handler is called directly instead of through the peer, so the opponent's data can be read
  // on the next line without running frames.
  net::ServerConnectionServices::onGameStarting(start, false);
  EXPECT_EQ(holder->GetOpponentDataList(1), (std::vector<int32_t>{5006, 30000}));
  // The spaces around the text are trimmed, while the one after the comma stays.
  EXPECT_EQ(holder->GetOpponentWritingCsv(4), "Rival, 9");
  // The opponent selected 1 and 4. Slot 1 holds the ball, so 4 is the slot left for a striker,
  // where the same call gave -1 before the match start.
  EXPECT_EQ(EventCustomVisualHandler::hooks().opponentBestFitSlot(Character::Striker), 4);
}

// A returning player gets the same filled ball slot as a first login, but the filling stays on the
// device. The session state lacks the first-login flag and already lists the emotes of slot 10, so
// neither the starting look nor an emote has to be sent.
TEST_F(EquipmentJourneyTest, ALaterLoginFillsEmptySlotsAndSendsNothingItself) {
  ServeSession(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen() && Holder::Get() != nullptr && Holder::Get()->PlayerDataReady(); }));
  Holder* holder = Holder::Get();
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000,30034");
  EXPECT_EQ(holder->GetDataCSV(2), "100");
  // Slot 3 came empty. It must hold some value after loading, and which one is left open here.
  EXPECT_TRUE(holder->GetDataCSV(3).has_value());
  RunSeconds(0.5);
  EXPECT_TRUE(Of(req::EquipmentUpdateRequest).empty());
  ASSERT_NE(BundleIdsServerSyncher::Get(), nullptr);
  // The two checks belong together: a time above zero shows that the syncher ran, so the missing
  // report below means it had nothing to tell, not that it was never asked.
  EXPECT_GT(BundleIdsServerSyncher::Get()->LastSyncWithServerTime(), 0.0f) << "the session state asked for a report";
  EXPECT_TRUE(Of(req::BundlesStatus).empty()) << "no cached bundle: no report";
}

// The server's levels before a match, the ball reset and an upgrade, each
// through the client's own connection.
TEST_F(EquipmentJourneyTest, TheStatReportBallResetAndUpgradeReachTheBallsAndTheStats) {
  // Power 2, the rest 1; ball 5006 at level 2 with 9 cards and 5000 at level 1.
  const std::vector<std::pair<int32_t, int32_t>> products = {{9001, 2}, {9002, 1}, {9003, 1}, {9004, 1}, {5000, 1},
                                                             {6000, 1}, {5006, 2}, {6006, 9}};
  // The responder refers to this local, so it must live as long as the client may ask for a
  // report. Its 3 is above the level 1 the products give stat 9003, so the report has something to
  // change.
  uint32_t reportedCurve = 3;
  ServeSession(false, products, [&reportedCurve](const req& request, std::vector<req>& replies) {
    // Only requests with active false get a report. The client confirms a changed level with
    // active true, and that confirmation is left unanswered.
    if (request.type() == req::StatReportRequest && !request.stat_report_request_data().active()) {
      req report;
      report.set_type(req::StatReportResponse);
      auto* stats = report.mutable_stat_report_response_data();
      for (const auto& [kind, level] : std::vector<std::pair<protocol::stat::st, uint32_t>>{
               {protocol::stat::Sp, 2}, {protocol::stat::Sa, 1}, {protocol::stat::Sc, reportedCurve},
               {protocol::stat::Sg, 1}, {protocol::stat::Bb, 1}}) {
        protocol::stat* s = stats->add_stats();
        s->set_t(kind);
        s->set_l(level);
        s->set_bid(5000);
      }
      replies.push_back(report);
    }
    if (request.type() == req::PurchaseOtherRequest) {
      req answer;
      answer.set_type(req::PurchaseOtherResponse);
      // The answer names whatever the request put first in its additional data, so the client can
      // match it to the ball it is upgrading. That first entry has to exist.
      answer.mutable_purchase_other_response_data()->set_purchase_id(
          request.purchase_other_request_data().additional_data(0));
      answer.mutable_purchase_other_response_data()->set_result(protocol::purchase_other_result::Success);
      replies.push_back(answer);
    }
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen() && Holder::Get() != nullptr && Holder::Get()->PlayerDataReady(); }));
  BallsManager* balls = BallsManager::Get();
  ASSERT_NE(balls, nullptr);
  ASSERT_NE(balls->CurrentBall(), nullptr) << "the ball slot's ball is put on";
  EXPECT_EQ(balls->CurrentBall()->ID, 5000);
  // A ball's level and its cards arrive as two products, the cards under the ball's id plus 1000:
  // 5006 with 2 gives level 2, and 6006 with 9 gives nine cards.
  EXPECT_EQ(balls->GetBall(5006)->level, 2);
  EXPECT_EQ(balls->GetBall(5006)->Quantity, 9);
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  EXPECT_EQ(skills.GetSkill(9001)->Level, 2);
  // An unbound hook ends the test here instead of failing inside the call on the next line.
  ASSERT_TRUE(CareerManager::skillFacts);
  const auto facts = CareerManager::skillFacts(9001);
  ASSERT_TRUE(facts.has_value()) << "the career's reward texts read the stat";
  EXPECT_EQ(facts->level, 2);
  EXPECT_EQ(facts->title, "Power");
  EXPECT_FALSE(CareerManager::skillFacts(9501).has_value()) << "a card id is no stat";
  // Ball 5000 at level 1: power 12 + 1, accuracy 10, curve 8.
  EXPECT_EQ(skills.LastShotStats().ballPower, 13);

  // A curve level of 3 on the server: it wins and the client says so.
  ServerConnection::Instance()->SendStatReportRequest(false);
  // The first request is the one sent above with active false; the second is the client's own
  // confirmation after it took over the changed level.
  ASSERT_TRUE(RunUntil([&] { return Of(req::StatReportRequest).size() >= 2; }));
  EXPECT_EQ(skills.GetSkill(9003)->Level, 3);
  // A stat adds its level less one to the ball's base value. Power at level 2 gave 12 + 1 = 13
  // above; curve at level 3 gives 8 + 2 = 10.
  EXPECT_EQ(skills.LastShotStats().ballCurve, 8 + 2);
  EXPECT_TRUE(Of(req::StatReportRequest).back().stat_report_request_data().active());

  // The same levels again: nothing more is sent.
  ServerConnection::Instance()->SendStatReportRequest(false);
  // The third request is the call just made. Its report matches what the client already holds, so
  // a fourth, the confirmation, must not follow in the half second after it.
  ASSERT_TRUE(RunUntil([&] { return Of(req::StatReportRequest).size() >= 3; }));
  RunSeconds(0.5);
  EXPECT_EQ(Of(req::StatReportRequest).size(), 3u);

  // Buying ball 5006's third level: 125 carries its upgrade product and its id.
  PlayerData::Instance()->userData.softCurrency = 1000;
  balls->SendUpgradeBall(*balls->GetBall(5006));
  ASSERT_TRUE(RunUntil([&] { return !Of(req::PurchaseOtherRequest).empty(); }));
  const protocol::purchase_other asked = Of(req::PurchaseOtherRequest).front().purchase_other_request_data();
  EXPECT_EQ(asked.id(), "106");
  EXPECT_EQ(asked.quantity(), 1);
  // The flag drops once the answer has been handled. The result is not asserted here because the
  // level check below fails if no answer came.
  RunUntil([&] { return !balls->waitingUpdateData; });
  EXPECT_EQ(balls->GetBall(5006)->level, 3);
  // Exactly one charge: 1000 less 300 leaves 700. The price is that of the level being left, not
  // of the level reached.
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 1000u - 300u) << "the level-2 price, in coins";

  // The server resets the ball: ball 5000 with the default cosmetics, sent at once.
  const size_t before = Of(req::EquipmentUpdateRequest).size();
  // Choosing a ball replaces only the first id of slot 1; the trail 30000 and goal effect 30034
  // stay. The count is taken beforehand so that only a new update ends the wait.
  balls->onEquipBall(5006);
  ASSERT_TRUE(RunUntil([&] { return Of(req::EquipmentUpdateRequest).size() > before; })) << "choosing a ball sends it";
  EXPECT_EQ(Of(req::EquipmentUpdateRequest).back().equipment_update_data(0).equipped_items_data(), "5006,30000,30034");
  const size_t sentBefore = Of(req::EquipmentUpdateRequest).size();
  req tweak;
  // The push carries nothing but its type. The client itself picks ball 5000 with the default
  // trail and goal effect, and sends the slot back.
  tweak.set_type(req::BallTweak);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), tweak));
  ASSERT_TRUE(RunUntil([&] { return Of(req::EquipmentUpdateRequest).size() > sentBefore; }));
  EXPECT_EQ(balls->CurrentBall()->ID, 5000);
  const req update = Of(req::EquipmentUpdateRequest).back();
  EXPECT_EQ(update.equipment_update_data(0).equipped_items_data(), "5000,30000,30034");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// No client is started, since the list can be asked for on its own. Entries are looked up by kind
// and exact text, so a name here has to be spelled as the list spells it.
TEST_F(EquipmentJourneyTest, TheUnwiredListNoLongerNamesTheBoundHooks) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "FeatureServices::upgradeBallResult"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "FeatureServices::upgradeSkillResult"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "UIWaitConnectionPanel::equippedItemsLoaded"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "GameManagerServices::SendStatReportRequest"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, "Rerora::SkillsManager"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "ServerConnectionServices::fillPlayerCustomization"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "CharacterCustomizationManager::Hooks::playerSelectedSlots"));
  for (const char* hook : {"BallEffects::Hooks::equippedGoalEffect", "ServerConnectionServices::goalEffectRemaining",
                           "UIData::Hooks::ballIcon", "PlayerData::profileExtras", "BallsManager::Hooks::refreshAllDeals",
                           "Rerora::SkillsManager::Hooks::refreshAllDeals", "CareerManager::skillFacts",
                           "BallsManager::Hooks::refreshDealCards", "MatchOutcome::trailRarity"})
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, hook)) << hook;
}

}  // namespace

namespace {

// Covers playing before any sign-in: the store exists but is not ready until the match asks for
// the equipment.
TEST_F(EquipmentJourneyTest, AMatchBeforeAnySessionDressesFromTheDevice) {
  peer_->SetAnswerCreateSession(false);  // no session ever opens
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return Holder::Get() != nullptr; }));
  EXPECT_FALSE(Holder::Get()->PlayerDataReady());
  // Loads the store within the call, so readiness is checked straight away with no frames in
  // between.
  freekick::app::GameMatchServices().EnsurePlayerEquipmentLoaded();
  ASSERT_TRUE(Holder::Get()->PlayerDataReady());
  // Ball and trail only. The goal effect 30034 that follows them in the session tests is not added
  // on this path.
  EXPECT_EQ(Holder::Get()->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(Holder::Get()->GetActiveSlotsForPlayer(), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace

#include "app/HeadlessPlayer.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "match/ball/BallEffects.h"
#include "match/ball/BallGraphics.h"
#include "engine/render/Material.h"
#include "match_ui/UIMatchMakingPage.h"
#include "presentation/effects/BallCustomizationItemTrail.h"
#include "match_ui/UIRewardPage.h"
#include "match/control/MatchOutcome.h"
#include "testing/BotMatchAnswers.h"

namespace {

// The equipped goal effect in the match scene: the cosmetic sheet and the
// game's own goal-effect asset through the client's start-up, then a bot race.
class BallCosmeticsJourneyTest : public ClientFixture {
 protected:
  // The base set-up comes first because peer_ is used right after it. The match answers get each
  // request before the session reply does, and what neither handles stays unanswered.
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_authentication_token("cosmetics-journey-token");
      auto* slot = reply.mutable_session_state_data()->add_equipped_items();
      slot->set_slot_id(1);
      // Ball, trail and goal effect, in that order. Trail and goal effect differ from the defaults
      // 30000 and 30034, so finding them later proves they came from the session.
      slot->set_equipped_items("5000,30007,30040");
      reply.mutable_session_state_data()->set_equipment_selected_slots("1,2,3");
      replies.push_back(reply);
    });
  }

  freekick::testing::BotMatchAnswers answers_{"cosmetics"};
  freekick::testing::ClosedPort noContentHost_;
};

TEST_F(BallCosmeticsJourneyTest, TheEquippedGoalEffectIsMadeOnThePlayersBall) {
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
  // The content host address leads to a closed port, so nothing can be fetched and the client must
  // manage with the assets it already has.
  options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
  ASSERT_TRUE(CompositionRoot::Start(options));
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));

  using Type = BallsCustomizationDataManager::BallCustomizationItemType;
  BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  ASSERT_NE(cosmetics, nullptr);
  EXPECT_EQ(cosmetics->GetAllIdsOfType(Type::GoalEffect), (std::vector<int32_t>{30034, 30040}));
  // The cosmetics leave out the ball: of 5000,30007,30040 only the last two ids remain.
  EXPECT_EQ(cosmetics->GetPlayerEquippedItemsCsv(), "30007,30040") << "the session's ball slot";
  // 30040 has no asset of its own: the default confetti stands in.
  ASSERT_NE(cosmetics->GetSOOfEquippedCustomizationItem(Type::GoalEffect), nullptr);
  EXPECT_EQ(cosmetics->GetSOOfEquippedCustomizationItem(Type::GoalEffect)->name, "goal_effect_confetti");

  freekick::app::HeadlessPlayer* player =
      freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 5);
  player->quitWhenDone = false;
  ASSERT_TRUE(RunUntil([&] { return player->MatchStarted(); }, 9000));
  // The player's ball wakes with the first turn.
  Rerora::Ball::BallEffects* effects = nullptr;
  // The search repeats until the ball exists. The opponent's ball may carry the same component, so
  // the physics must be present and marked as the player's. The assertion after the loop decides,
  // not the loop's own result.
  RunUntil([&] {
    for (auto* candidate : engine::Object::FindObjectsOfType<Rerora::Ball::BallEffects>())
      if (candidate->physics && candidate->physics->isPlayerBall) effects = candidate;
    return effects != nullptr;
  }, 3000);
  ASSERT_NE(effects, nullptr);
  RunSeconds(0.5);
  EXPECT_TRUE(effects->GoalEffectIsEquiped());
  // The order matters: the equipped effect's object comes first, and the one for the final shot
  // second.
  ASSERT_EQ(effects->allGoalEffects.size(), 2u);
  EXPECT_EQ(effects->allGoalEffects[0].object->name(), "Goal_Effect_GoalConfetti");
  EXPECT_TRUE(effects->allGoalEffects[1].element.isFinalShotEffect);
  using net::ServerConnectionServices;
  ASSERT_TRUE(MatchOutcome::trailRarity);
  EXPECT_EQ(MatchOutcome::trailRarity(30007), std::optional<int32_t>(1)) << "a premium trail";
  // A ball's id is no trail, so the answer is empty, which differs from the 0 that a basic item
  // gets from the ball lookup below.
  EXPECT_EQ(MatchOutcome::trailRarity(5000), std::nullopt);
  ASSERT_TRUE(MatchOutcome::ballRarity);
  EXPECT_EQ(MatchOutcome::ballRarity(5006), std::optional<int32_t>(1)) << "a premium ball";
  EXPECT_EQ(MatchOutcome::ballRarity(5000), std::optional<int32_t>(0)) << "the basic ball";
  ASSERT_TRUE(ServerConnectionServices::goalEffectRemaining);
  // Zero, not an empty value: with a goal effect equipped the hook does answer, even before one
  // has played.
  EXPECT_EQ(ServerConnectionServices::goalEffectRemaining(), std::optional<float>(0.0f)) << "nothing played yet";

  // The comet trail and the basic ball's model are on the player's ball of the
  // match scene, and the comet's badge is the one the pages show first after a kit.
  Rerora::Ball::BallGraphics* graphics = effects->GetComponent<Rerora::Ball::BallGraphics>();
  ASSERT_NE(graphics, nullptr);
  ASSERT_TRUE(graphics->trailItem);
  EXPECT_EQ(graphics->trailItem->name(), "effects/trails/TrailComet");
  auto* trail = graphics->trailItem->GetComponent<BallCustomizationItemTrail>();
  ASSERT_NE(trail, nullptr);
  ASSERT_FALSE(trail->defaultColors.empty());
  EXPECT_EQ(trail->defaultColors[0], (engine::Color{1, 0.45f, 0.05f, 0.8f})) << "the comet's own tint";
  ASSERT_NE(graphics->ballMats[0], nullptr);
  EXPECT_EQ(graphics->ballMats[0]->GetColor("_Color"), (engine::Color{0.97f, 0.97f, 1, 1})) << "the basic ball's model";
  ASSERT_TRUE(UIMatchMakingPage::hooks().badgeSprite);
  const auto badge = UIMatchMakingPage::hooks().badgeSprite(false, "trail");
  ASSERT_NE(badge, nullptr);
  // Compares the sprite itself with the equipped trail's badge, so another trail's badge would not
  // pass.
  EXPECT_EQ(badge, cosmetics->GetSOOfEquippedCustomizationItem(Type::Trail)->CustomBadgeIcon);
  EXPECT_EQ(UIMatchMakingPage::hooks().badgeSprite(false, "ok"), nullptr) << "no official kit worn";
  EXPECT_EQ(UIRewardPage::hooks().badgeSprite(false, "sparkles"), nullptr);
}

}  // namespace
