/*
 * Runs one server step of a gift flow: sends its requests, waits for the answers and, where the
 * step asks for them, the coin updates, then hands the parameter bag to the callback. Answers,
 * coin updates, the timeout and a lost connection all lead to OnAllEventsReceived, which stops the
 * listening and writes the outcome into the bag. The bag carries state between steps: "success"
 * stays false once a step has failed, and "unanswered" makes later server steps pass the bag on
 * without sending. The derived steps at the end read the lists they work on from it.
 */
#include "social/gifts/SendMessagesToServerAction.h"

#include <algorithm>

#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "missions/gift.h"
#include "protocol/player.pb.h"

namespace {

constexpr const char* kTimeoutId = "SendMessagesToServer";
constexpr float kDefaultTimeoutSeconds = 5.0f;

// The steps waiting for coin updates now, in the order they started.
std::vector<SendMessagesToServerAction*>& CoinListeners() {
  static std::vector<SendMessagesToServerAction*> listeners;
  return listeners;
}

// Erasing first keeps a step in the list at most once. The pointers are not owned, so a step must
// leave before it is destroyed.
void ListenForCoins(SendMessagesToServerAction* step, bool join) {
  std::vector<SendMessagesToServerAction*>& all = CoinListeners();
  std::erase(all, step);
  if (join) all.push_back(step);
}

}  // namespace

SendMessagesToServerAction::Hooks& SendMessagesToServerAction::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] {
                               h = Hooks{};
                               CoinListeners().clear();
                             }),
                             true);
  (void)reset;
  return h;
}

SendMessagesToServerAction::SendMessagesToServerAction()
    : timeout(std::make_unique<Vel_ServicesUtils::TimeOut::TimeOut>(kTimeoutId)) {}

SendMessagesToServerAction::~SendMessagesToServerAction() {
  ListenForCoins(this, false);
  OnGiftAction::RemoveListener(this);
  // Only a waiting step is among the connection's listeners (never at teardown, when the connection may be gone).
  if (Waiting() && hooks().connectionListener) hooks().connectionListener(this, false);
}

// Goes over a copy, as a step may finish during its turn and change the list. Asking the live list
// before each call skips a step that has left meanwhile; one that joins meanwhile does not get
// this update.
void SendMessagesToServerAction::DispatchUserInfoUpdate(const protocol::user_info_update& data) {
  const std::vector<SendMessagesToServerAction*> copy = CoinListeners();
  for (SendMessagesToServerAction* step : copy) {
    const std::vector<SendMessagesToServerAction*>& now = CoinListeners();
    if (std::find(now.begin(), now.end(), step) != now.end()) step->OnUserInfoUpdateReceived(data);
  }
}

void SendMessagesToServerAction::RunAction(GenericParameters parameters, ParametersCallback callback) {
  // A step before this one went unanswered: the flow ends failed, nothing more goes out.
  if (parameters.TryGetParamterValue<bool>("unanswered", false)) {
    SafeCall(callback, std::move(parameters));
    return;
  }
  // Listening starts before anything is sent, so that an answer arriving during the sending is
  // counted.
  OnGiftAction::AddListener(this);
  if (hooks().connectionListener) hooks().connectionListener(this, true);
  actionParameters = std::move(parameters);
  actionCallback = std::move(callback);
  anyFailure_ = false;
  // The derived steps read their lists from actionParameters here, so the bag must be stored
  // before this call.
  OnActionStart();
  numMessagesToSend = GetNumMessagesToSend();
  userInfoUpdateData = UserInfoUpdateData(ShouldWaitForUserInfoUpdates(), numMessagesToSend);
  if (ShouldWaitForUserInfoUpdates()) ListenForCoins(this, true);
  SetupTimeout();
  // Nothing to send counts as success, and ends by the common way so that the listeners and the
  // timeout just set up are released.
  if (numMessagesToSend < 1) {
    OnAllEventsReceived(true);
    return;
  }
  // All at once: no request waits for the answer of the one before.
  const int32_t count = numMessagesToSend;
  // The counter falls with each answer, so the loop runs on a copy of it. If 3 requests were
  // answered while being sent, a loop on the counter itself would stop after 2.
  for (int32_t i = 0; i < count; ++i) SendMessageToServer(i);
}

// One time span covers the whole step, and answers do not extend it. The timer object is reused,
// so an earlier run is stopped first.
void SendMessagesToServerAction::SetupTimeout() {
  timeout->StopTimeOut();
  timeout->SetComponent(hooks().timeoutHost ? hooks().timeoutHost() : nullptr);
  timeout->SetTimeOutListener(this);
  timeout->SetTimeOutSeconds(hooks().timeoutSeconds ? hooks().timeoutSeconds() : kDefaultTimeoutSeconds);
  timeout->StartTimeOut();
}

void SendMessagesToServerAction::OnGiftActionReceivedEvent(OnGiftAction::GiftActionResponse giftActionResponse,
                                                           OnGiftAction::GiftActionResponseResult result) {
  if (!Waiting() || giftActionResponse != GiftActionResponseToListenTo()) return;
  // Of 3 requests with one refused, a step that waits for coins then expects two updates; without
  // the correction it would wait for the third until the timeout. A refusal fails the step but
  // does not cut short the wait for the other answers.
  if (result == OnGiftAction::GiftActionResponseResult::Failure) {
    // No coin update follows a refused action.
    userInfoUpdateData.CountOneLessEventToExpect();
    anyFailure_ = true;
  }
  --numMessagesToSend;
  EvaluateActionFinished();
}

void SendMessagesToServerAction::OnUserInfoUpdateReceived(const protocol::user_info_update& data) {
  if (!Waiting()) return;
  // Coins from an ad reward, or an update of another type, do not answer a gift action; counting
  // them would end the wait too early.
  if (data.origin() == protocol::user_info_update::AdsReward || data.type() != protocol::user_info_update::Coins) return;
  userInfoUpdateData.CountOneLessEventToExpect();
  // A negative balance has already counted as an arrived update, so the step can still end. Cast
  // to unsigned, -1 would turn into 18446744073709551615 coins.
  if (data.final_amount() >= 0) {
    userInfoUpdateData.UpdateWallet(static_cast<uint64_t>(data.final_amount()));
    userInfoUpdateData.ReceivedAny = true;
  } else {
    engine::Debug::LogWarning("[Gifts] a negative coin balance from the server is not applied");
  }
  EvaluateActionFinished();
}

// Answers and coin updates may come in either order, so both handlers call this and the later one
// finishes the step.
void SendMessagesToServerAction::EvaluateActionFinished() {
  if (numMessagesToSend >= 1 || userInfoUpdateData.HasToBlockAction()) return;
  // The balance is set before the callback runs, so what follows in the flow finds it updated.
  // When no usable update came, for instance because each request was refused, it is left alone.
  if (userInfoUpdateData.ShouldWaitForUserInfoUpdates) {
    ListenForCoins(this, false);
    // The connection holds coin updates back while a gift flow runs: the balance follows here, once.
    if (userInfoUpdateData.ReceivedAny && hooks().setCoins) hooks().setCoins(userInfoUpdateData.HighestReceivedSoftCurrencyWallet);
  }
  OnAllEventsReceived(!anyFailure_);
}

void SendMessagesToServerAction::StopListening() {
  timeout->StopTimeOut();
  OnGiftAction::RemoveListener(this);
  if (hooks().connectionListener) hooks().connectionListener(this, false);
  ListenForCoins(this, false);
}

void SendMessagesToServerAction::OnAllEventsReceived(bool success, bool unanswered) {
  StopListening();
  if (unanswered) actionParameters.AddParameter("unanswered", true);
  // A bag without the entry counts as successful so far. With false from an earlier step and true
  // now, false is stored.
  const bool before = actionParameters.TryGetParamterValue<bool>("success", true);
  actionParameters.AddParameter("success", before && success);
  // Callback and bag move to locals and the fields are cleared before the call, because the
  // callback may start this step again or destroy it. Nothing after the call may touch a member.
  ParametersCallback callback = std::move(actionCallback);
  GenericParameters parameters = std::move(actionParameters);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  actionCallback = nullptr;
  actionParameters = GenericParameters();
  numMessagesToSend = 0;
  SafeCall(callback, std::move(parameters));
}

void SendMessagesToServerAction::OnTimeOut(const std::string& /*timeoutId*/) {
  if (!Waiting()) return;
  // The number can be 0: each request was answered, but a coin update is still missing.
  engine::Debug::LogWarning("[Gifts] the server did not answer every gift action in time (" +
                            std::to_string(numMessagesToSend) + " left)");
  // The flow ends failed first, so that its page unblocks; then the session
  // starts again, and its state says what the server did with the gifts.
  OnAllEventsReceived(false, true);
  if (hooks().timedOut) hooks().timedOut();
}

void SendMessagesToServerAction::OnConnectionLost(bool /*requested*/) {
  if (!Waiting()) return;
  // Ends the flow as a timeout does, but without the timedOut hook.
  OnAllEventsReceived(false, true);
}

// ---------------------------------------------------------------- the four steps

namespace {

// Gives an empty list when the bag has no entry of that name.
template <class T>
std::vector<T> ListParameter(const Vel_ServicesUtils::GenericParameters& parameters, const std::string& name) {
  return parameters.TryGetParamterValue<std::vector<T>>(name, {});
}

}  // namespace

void ServerSendGiftsAction::OnActionStart() {
  recipientIds = ListParameter<std::string>(actionParameters, "gifts_recipient_user_ids_list");
  // Missions and achievements count the gifts sent, even none.
  RYGameEvents::GameEventTriggerData data;
  // Counted before the first request goes out, so the number does not depend on the server's
  // answers. A step skipped as unanswered does not get here and triggers no event.
  data.AddData("count", static_cast<int32_t>(recipientIds.size()));
  data.AddData("isSent", true);
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::gift>(data);
}

void ServerSendGiftRequestsAction::OnActionStart() {
  recipientIds = ListParameter<std::string>(actionParameters, "gift_requests_recipient_user_ids_list");
}

void ServerConsumeGiftsAction::OnActionStart() { giftsList = ListParameter<GiftData>(actionParameters, "gifts_to_consume"); }

// Relies on the list read at the start staying unchanged while the requests go out; at() throws
// for an index beyond it.
void ServerConsumeGiftsAction::SendMessageToServer(int32_t currentIndex) { OnGiftAction::ConsumeGift(giftsList.at(currentIndex)); }

// Reads its own entry, apart from that of the gifts, so one bag can carry both lists through a
// flow.
void ServerConsumeGiftRequestsAction::OnActionStart() {
  giftsList = ListParameter<GiftData>(actionParameters, "gift_requests_to_consume");
}
