/*
 * Tracks the gift flow in progress, counts the gift inbox and carries gift actions to and from the
 * server. Outgoing actions are built by one helper and leave through OnGiftAction::Send. Incoming
 * gifts and gift requests go to the RoreviVozer instance, while results of own actions go to the
 * registered response listeners. The hooks, the instance and the listener list are statics created
 * on first use and cleared at an engine reset. A new session also clears the listeners, so they
 * must register after OnSessionStarted.
 */
#include "social/friends/RoreviVozer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "protocol/req.pb.h"
#include "social/PlayWithFriendsManager.h"

RoreviVozer::Hooks& RoreviVozer::hooks() {
  static Hooks h;
  // The static initializer registers the reset once, on the first call. The reset assigns to the
  // same object, so a reference held by a caller stays valid but finds its hooks cleared.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

RoreviVozer* RoreviVozer::Instance() {
  static RoreviVozer manager;
  static const bool registered = (engine::OnEngineReset([] { manager = RoreviVozer(); }), true);
  (void)registered;
  return &manager;
}

int32_t RoreviVozer::CooldownSeconds() {
  const std::optional<int32_t> seconds = hooks().giftCooldown ? hooks().giftCooldown() : std::nullopt;
  // Without a hook or a configured value the cooldown is 86400 s, one day.
  return seconds.value_or(86400);
}

void RoreviVozer::RequestUiRefresh() {
  uiRefreshRequestEvents_.Tell([](UiRefreshRequestListener& l) { l.OnUiRefreshRequested(); });
}

void RoreviVozer::OnFlowBegin(Flow flow) {
  // State is set before the listeners hear of it, so one that asks during the call sees the flow
  // as running.
  FlowIsInProgress_ = true;
  flowInProgress_ = flow;
  flowEvents_.Tell([flow](FlowEventsListener& l) { l.OnGiftFlowBegin(flow); });
  if (hooks().report) hooks().report(true);
}

void RoreviVozer::OnFlowEnd(Flow flow, bool success) {
  // Only the flag is cleared; flowInProgress_ keeps the last flow and means nothing while the flag
  // is false. The refresh follows the listeners, so the interface redraws after their changes.
  FlowIsInProgress_ = false;
  flowEvents_.Tell([flow, success](FlowEventsListener& l) { l.OnGiftFlowEnd(flow, success); });
  RequestUiRefresh();
  if (hooks().report) hooks().report(false);
}

void RoreviVozer::OnGiftAlreadyConsumed() {
  if (hooks().showAlreadyCollected) hooks().showAlreadyCollected();
}

int32_t RoreviVozer::GetInboxCount() const {
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // While either request is under way the count is 0 instead of a partial sum.
  if (friends.IsAskingForPendingApprequests || friends.IsFriendsRequesting) return 0;
  return static_cast<int32_t>(GetAllReceivedGifts().size() + GetAllFulfillableGiftRequests().size() +
                              GetAllFulfillableGiftSuggestedRequests().size());
}

// ---------------------------------------------------------------- gift actions

namespace {

std::vector<OnGiftAction::GiftActionResponseListener*>& ActionListeners() {
  static std::vector<OnGiftAction::GiftActionResponseListener*> listeners;
  static const bool reset = (engine::OnEngineReset([] { listeners.clear(); }), true);
  (void)reset;
  return listeners;
}

protocol::gift_action Action(protocol::gift_action_type type, const std::string& userId, const std::string& name) {
  protocol::gift_action action;
  action.set_type(type);
  action.mutable_other_party()->set_user_id(userId);
  action.mutable_other_party()->set_display_name(name);
  return action;
}

}  // namespace

void OnGiftAction::OnSessionStarted() {
  // Runs at every session start, even when the connection listener is already subscribed.
  ClearListeners();
  static GiftActionConnectionStateListener connectionListener;
  static bool subscribed = false;
  static const bool reset = (engine::OnEngineReset([] { subscribed = false; }), true);
  (void)reset;
  // One subscription lasts over many sessions until the engine resets. If the hook is not set yet,
  // the flag stays false and the next session tries again.
  if (subscribed || !subscribeConnection) return;
  subscribeConnection(&connectionListener);
  subscribed = true;
}

void OnGiftAction::AddListener(GiftActionResponseListener* listener) {
  auto& all = ActionListeners();
  // Null and repeated listeners are ignored, so each listener hears a result once.
  if (listener != nullptr && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

void OnGiftAction::RemoveListener(GiftActionResponseListener* listener) { std::erase(ActionListeners(), listener); }
void OnGiftAction::ClearListeners() { ActionListeners().clear(); }
size_t OnGiftAction::ListenerCount() { return ActionListeners().size(); }

void OnGiftAction::SendGift(const std::string& recipientId) {
  protocol::gift_action action = Action(protocol::SendGift, recipientId, "");
  action.set_amount(0);
  Send(action);
}

void OnGiftAction::SendGiftRequest(const std::string& recipientId) {
  protocol::gift_action action = Action(protocol::SendGiftRequest, recipientId, "");
  action.set_amount(0);
  Send(action);
}

void OnGiftAction::ConsumeGift(const GiftData& gift) {
  protocol::gift_action action = Action(protocol::ConsumeGift, gift.CoreDetails.Id, gift.CoreDetails.DisplayName);
  action.set_amount(gift.Amount);
  Send(action);
}

void OnGiftAction::ConsumeGiftRquest(const GiftData& gift) {
  Send(Action(protocol::ConsumeGiftRequest, gift.CoreDetails.Id, gift.CoreDetails.DisplayName));
}

void OnGiftAction::Send(const protocol::gift_action& requestData) {
  protocol::req r;
  r.set_type(protocol::req::GiftActionRequest);
  *r.mutable_gift_action_request_data() = requestData;
  // A missing send hook is treated like a refused send: a warning, and no response listener is
  // told.
  if (!(send && send(r))) engine::Debug::LogWarning("[OnGiftAction] a gift action could not be sent");
}

void OnGiftAction::OnGiftActionRequestReceived(const protocol::gift_action& data) {
  RoreviVozer* gifts = RoreviVozer::Instance();
  // A kind this client does not list arrives unset and would read as a sent gift.
  if (!data.has_type()) return;
  // Only a gift and a request for one are taken from the server here; the consume kinds fall
  // through without effect.
  if (data.type() == protocol::SendGift) {
    gifts->OnNewGiftReceived(data);
  } else if (data.type() == protocol::SendGiftRequest) {
    gifts->OnNewGiftRequestReceived(data);
  }
}

OnGiftAction::GiftActionResponseResult OnGiftAction::DetermineResult(const protocol::gift_action_result& data) {
  return data.status() == protocol::gift_action_result::Success ? GiftActionResponseResult::Success
                                                                : GiftActionResponseResult::Failure;
}

void OnGiftAction::OnGiftActionResponseReceived(const protocol::gift_action_result& data) {
  // A type this client does not know reads as absent.
  const int32_t type = data.has_type() ? static_cast<int32_t>(data.type()) : 0;
  // An absent type became 0 above, so this one check covers both absent and out-of-range types.
  if (type < 1 || type > 4) {
    engine::Debug::LogWarning("[OnGiftAction] a gift action result of unknown type " + std::to_string(type) + " is dropped");
    return;
  }
  // The protocol counts from 1 and the enum from 0, so type 1 becomes value 0 and type 4 value 3.
  // The range check above keeps the cast within these four.
  const auto response = static_cast<GiftActionResponse>(type - 1);
  const GiftActionResponseResult result = DetermineResult(data);
  // Listeners may add or remove themselves while being told, which would upset a loop over the
  // live list. Such changes count from the next result on.
  const std::vector<GiftActionResponseListener*> copy = ActionListeners();
  for (GiftActionResponseListener* l : copy)
    if (l != nullptr) l->OnGiftActionReceivedEvent(response, result);
}
