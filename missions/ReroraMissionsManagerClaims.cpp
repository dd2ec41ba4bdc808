// The player's operations on missions: claiming one, claiming the big prize,
// replacing one (free once per period, else with product 100025) and buying
// one for an empty slot (product 100026). Each sends one request and is
// pending until its answer; a confirmed claim plays the missions popup's
// feedback, when the popup is up, before the list changes.

#include <string>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "net/RequestLedger.h"
#include "ui/shell/UIManager.h"
#include "net/ServerConnection.h"
#include "persistence/GrantAnswers.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/missions.pb.h"
#include "protocol/req.pb.h"

using RYMissions::Mission;

namespace {

bool Owns(int32_t productId) {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return false;
  const std::optional<PlayerData::ProductInfo> info = player->GetProductInfo(productId);
  return info && info->quantity > 0;
}

std::string PurchaseIdOf(int32_t productId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  return product ? product->id : std::string();
}

// A confirmed claim's currencies and items, paid on its answer whether or not
// the popup shows them; a repeat of the answer pays nothing.
void PayClaim(const protocol::claim_mission_response& answer, bool late) {
  Payout payout;
  payout.kind = "mission";
  payout.key = net::RequestLedger::KeyOfAnswer("mission");
  payout.late = late;
  for (const protocol::user_info_update& prize : answer.prizes())
    if (prize.type() != protocol::user_info_update::BigChestPoint) payout.AddUpdate(prize);
  GrantAnswers::AddItemsWon(payout, answer.items_won());
  GrantApplier::Instance().Apply(payout);
}

}  // namespace

// ---------------------------------------------------------------- claims

void ReroraMissionsManager::SendClaimMissionPrizeRequest(Mission& mission) {
  if (!AreInputsEnabled()) return;
  claimingBigPrize = false;
  WaitingForClaimMissionResponse = true;
  ClaimingMissionId = mission.Id;
  protocol::req request;
  request.set_type(protocol::req::ClaimMissionRequest);
  request.mutable_claim_mission_request_data()->set_slot_id(mission.SlotId);
  SendRequest(request);
  ArmAnswerTimeout();
}

void ReroraMissionsManager::SendClaimBigPrizeRequest() {
  if (WaitingForClaimBigPrizeResponse) return;
  claimingBigPrize = true;
  WaitingForClaimBigPrizeResponse = true;
  protocol::req request;
  request.set_type(protocol::req::ClaimMissionRequest);
  request.mutable_claim_mission_request_data()->set_slot_id(BIG_CHEST_SLOT);
  SendRequest(request);
  ArmAnswerTimeout();
}

void ReroraMissionsManager::ReceiveClaimPrizeResponse(const protocol::claim_mission_response& answer, bool success) {
  if (!WaitingForClaimMissionResponse && !WaitingForClaimBigPrizeResponse) {
    // After the wait gave up, the server's prizes are still the player's; the
    // missions asked for at the time-out show the rest. Any other answer is a repeat.
    if (!lateClaim_) return;
    lateClaim_ = false;
    if (success) PayClaim(answer, true);
    return;
  }
  WaitingForClaimMissionResponse = false;
  if (claimingBigPrize) {
    ReceiveClaimBigPrizeResponse(answer, success);
    return;
  }
  answerDeadline_.reset();
  if (!success) {
    ClaimingMissionId.reset();
    return;
  }
  PayClaim(answer, false);
  StopClaimRoutine();
  claimRoutineRunning_ = true;
  claimPrizeRoutine_ = StartRoutine(ClaimRoutine(answer));
}

void ReroraMissionsManager::StopClaimRoutine() {
  if (claimPrizeRoutine_.valid()) StopRoutine(claimPrizeRoutine_);
  claimPrizeRoutine_ = {};
  claimRoutineRunning_ = false;
}

engine::Routine ReroraMissionsManager::ClaimRoutine(protocol::claim_mission_response answer) {
  const protocol::user_info_update* points = nullptr;
  const protocol::user_info_update* shown = nullptr;
  int32_t coins = 0;
  for (const protocol::user_info_update& prize : answer.prizes()) {
    if (prize.type() == protocol::user_info_update::BigChestPoint) {
      points = &prize;
      continue;
    }
    shown = &prize;
    if (prize.type() == protocol::user_info_update::Coins) coins += prize.delta_amount();
  }
  int32_t index = -1;
  std::shared_ptr<Mission> mission = ClaimingMissionId ? GetMissionByMissionId(*ClaimingMissionId, index) : nullptr;
  if (mission) RYPlayerPref::PlayerPrefWrapper::DeleteUserKeyIfPresent(mission->Id + "_seen");
  const bool willBeReplaced = answer.has_skip_timestamp() && answer.skip_timestamp();

  if (UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing();
      popup != nullptr && (shown != nullptr || answer.timed_bag_id() != 0)) {
    popup->ShowClaimPrizeFeedback(shown, answer, mission.get());
    // The product's prize popup covers the missions popup until it is collected.
    auto prizePopupShown = [] {
      return UIDailyMissionPopup::Hooks::prizeShown && UIDailyMissionPopup::Hooks::prizeShown();
    };
    while ((UIDailyMissionPopup::Showing() != nullptr && UIDailyMissionPopup::Showing()->isShowingClaimPrizeFeedback) ||
           prizePopupShown() || UIManager::ActivePageName() == "OpenBagPage")
      co_await engine::NextFrame{};
  }
  if (points != nullptr) {
    OnBigPointsProgressChanged(static_cast<uint32_t>(points->final_amount() - points->delta_amount()),
                               static_cast<uint32_t>(points->final_amount()));
    if (UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing()) popup->ShowBigPointsFeedback(mission.get(), *points);
    co_await engine::NextFrame{};
  }
  if (UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing()) {
    popup->ShowRemoveMissionFeedback(mission.get());
    while (UIDailyMissionPopup::Showing() != nullptr && UIDailyMissionPopup::Showing()->isShowingRemoveAnimationFeedback)
      co_await engine::NextFrame{};
  }
  // Looked up again: a status may have come while the feedback played.
  mission = ClaimingMissionId ? GetMissionByMissionId(*ClaimingMissionId, index) : nullptr;
  if (mission) {
    OnMissionClaimedAction.Invoke(*mission, coins);
    const std::vector<std::string> previousIds = GetMissionsIdList();
    RemoveMission(index);
    // Its icons go with it when no other mission uses them.
    CheckBundles(previousIds);
    if (!willBeReplaced) InvokeOnStatusChanged();
  }
  if (!willBeReplaced) {
    if (status) status->secsToNextGeneration = answer.has_secs_to_next_timestamp() ? answer.secs_to_next_timestamp() : 0;
    baseTime = GetTime();
  } else {
    RequestStatusUpdateDelayed(0.0f, false);
  }
  ClaimingMissionId.reset();
  claimRoutineRunning_ = false;
  claimPrizeRoutine_ = {};
  onMissionPrizeClaimed.Invoke();
}

void ReroraMissionsManager::ReceiveClaimBigPrizeResponse(const protocol::claim_mission_response& answer, bool success) {
  WaitingForClaimBigPrizeResponse = false;
  claimingBigPrize = false;
  answerDeadline_.reset();
  if (!success) return;
  // Paid now; the popup only opens the bag page with the items.
  PayClaim(answer, false);
  if (UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing()) popup->ClaimBigPrize(answer);
  RequestStatusUpdateDelayed(0.0f, false);
}

// ---------------------------------------------------------------- replacement and new missions

void ReroraMissionsManager::SendReplaceMissionRequest(Mission& mission) {
  if (!AreInputsEnabled()) return;
  WaitingForReplaceMissionResponse = true;
  PendingOperation op;
  op.slot = mission.SlotId;
  op.productId = REPLACE_MISSION_PRODUCT_ID;
  op.free = status && status->CanReplace;
  StartOperation(std::move(op));
}

void ReroraMissionsManager::SendGetNewMissionRequest() {
  if (!AreInputsEnabled()) return;
  WaitingForGetNewMissionResponse = true;
  PendingOperation op;
  op.isNew = true;
  op.productId = REQUEST_NEW_MISSION_PRODUCT_ID;
  for (int32_t n = 1; n <= MaxMissions; ++n) {
    op.slot = "slot_" + std::to_string(n);
    int32_t index = -1;
    if (!GetMissionBySlotId(op.slot, index)) break;
  }
  StartOperation(std::move(op));
}

void ReroraMissionsManager::StartOperation(PendingOperation op) {
  if (op.free || Owns(op.productId)) {
    SendOperation(op);
    return;
  }
  const std::string purchaseId = PurchaseIdOf(op.productId);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> priced = config != nullptr && !purchaseId.empty() ? config->GetProductInfo(purchaseId) : nullptr;
  PlayerData* player = PlayerData::Instance();
  GameManager* game = GameManager::Instance();
  if (!priced || player == nullptr || game == nullptr) {
    engine::Debug::LogWarning("Missions: product " + std::to_string(op.productId) + " cannot be bought here");
    EndOperation();
    return;
  }
  const auto currency = priced->currency == "cash" ? PlayerData::CurrencyType::HardCurrency : PlayerData::CurrencyType::SoftCurrency;
  const bool affordable = player->CanAfford(currency, priced->price);
  // Waiting before the purchase goes: one that cannot be sent is refused at once.
  waitingForPurchaseResponse = true;
  op.purchaseDeadline = engine::Time::timeAsDouble() + purchaseTimeoutSeconds;
  operation_ = std::move(op);
  game->BuyProductByPurchaseId(purchaseId, -1, 0.2f);
  // The purchase call has opened the shop for a player who cannot pay.
  if (!affordable) EndOperation();
}

void ReroraMissionsManager::OnSoftPurchaseResponse(const std::string& purchaseId, bool success) {
  if (!waitingForPurchaseResponse || !operation_) return;
  // A late answer to an earlier purchase given up on is not this one's.
  if (purchaseId != PurchaseIdOf(operation_->productId)) return;
  waitingForPurchaseResponse = false;
  PendingOperation op = std::move(*operation_);
  operation_.reset();
  if (!success) {
    EndOperation();
    return;
  }
  SendOperation(op);
}

void ReroraMissionsManager::SendOperation(const PendingOperation& op) {
  protocol::req request;
  request.set_type(protocol::req::ReplaceMissionRequest);
  protocol::replace_mission_request* replace = request.mutable_replace_mission_request_data();
  replace->set_type(op.isNew ? protocol::replace_mission_request::NewMission : protocol::replace_mission_request::Replace);
  replace->set_slot_id(op.slot);
  if (!op.free) replace->set_purchase_id(static_cast<uint32_t>(op.productId));
  SendRequest(request);
  ArmAnswerTimeout();
}

void ReroraMissionsManager::EndOperation() {
  operation_.reset();
  waitingForPurchaseResponse = false;
  WaitingForReplaceMissionResponse = false;
  WaitingForGetNewMissionResponse = false;
}

void ReroraMissionsManager::ReceiveReplaceMissionResponse(const protocol::replace_mission_response& answer, bool success) {
  if (WaitingForReplaceMissionResponse) {
    WaitingForReplaceMissionResponse = false;
    answerDeadline_.reset();
    if (!success) return;
    // Only a replacement the server made uses up the bought product.
    if (status && !status->CanReplace) ConsumeReplaceMissionProduct();
    if (status) status->CanReplace = false;
    PlaceMission(answer);
  } else if (WaitingForGetNewMissionResponse) {
    ReceiveGetNewMissionResponse(answer, success);
  }
}

void ReroraMissionsManager::ReceiveGetNewMissionResponse(const protocol::replace_mission_response& answer, bool success) {
  WaitingForGetNewMissionResponse = false;
  answerDeadline_.reset();
  if (!success) return;
  ConsumeGetNewMissionProduct();
  PlaceMission(answer);
}

void ReroraMissionsManager::PlaceMission(const protocol::replace_mission_response& answer) {
  if (!answer.has_mission() || !status) return;
  std::shared_ptr<Mission> made = ConvertProtoMission(answer.mission());
  if (!made) return;
  if (placeRoutine_.valid()) StopRoutine(placeRoutine_);
  placingMission_ = true;
  placeRoutine_ = StartRoutine(PlaceMissionRoutine(made));
}

engine::Routine ReroraMissionsManager::PlaceMissionRoutine(std::shared_ptr<Mission> made) {
  int32_t index = -1;
  // The old mission leaves its cell with the removal feedback first.
  if (std::shared_ptr<Mission> old = GetMissionBySlotId(made->SlotId, index)) {
    if (UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing()) {
      popup->ShowRemoveMissionFeedback(old.get());
      while (UIDailyMissionPopup::Showing() != nullptr && UIDailyMissionPopup::Showing()->isShowingRemoveAnimationFeedback)
        co_await engine::NextFrame{};
    }
  }
  placingMission_ = false;
  if (!status) co_return;
  const std::vector<std::string> previousIds = GetMissionsIdList();
  index = -1;
  if (GetMissionBySlotId(made->SlotId, index)) {
    RemoveMission(index);
    status->missions.insert(status->missions.begin() + index, made);
  } else {
    status->missions.push_back(made);
  }
  RYGameEvents::GameEventsSystem::AddGameEventItem(made, this);
  // Asked for here: the next status already counts this mission as known, so would never load its icons.
  CheckBundles(previousIds);
  InvokeOnStatusChanged();
}

void ReroraMissionsManager::ConsumeReplaceMissionProduct() {
  if (PlayerData* player = PlayerData::Instance())
    if (Owns(REPLACE_MISSION_PRODUCT_ID)) player->ConsumeProduct(REPLACE_MISSION_PRODUCT_ID, 1);
}

void ReroraMissionsManager::ConsumeGetNewMissionProduct() {
  if (PlayerData* player = PlayerData::Instance())
    if (Owns(REQUEST_NEW_MISSION_PRODUCT_ID)) player->ConsumeProduct(REQUEST_NEW_MISSION_PRODUCT_ID, 1);
}
