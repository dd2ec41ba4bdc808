/*
 * Keeps at most one deal request open, in a State built on first use, from Send until an answer, a
 * time-out or a lost connection ends it. Send fills the State, starts the time-out and then sends.
 * Both ways out, OnResponseReceived and EndWithoutAnswer, call EndWait first, then move the
 * callback out and clear the State before running it, so a callback can already Send the next
 * deal.
 */
#include "economy/OnShopDealPurchaseRequest.h"

#include <memory>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/IConnectionStateListener.h"
#include "net/ServerConnection.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "services/TimeOut.h"

namespace {

class OnShopDealPurchaseRequestConnectionStateListener : public IConnectionStateListener {
 public:
  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool /*requested*/) override { OnShopDealPurchaseRequest::OnDisconnectReceived(); }
};

class OnShopDealPurchaseRequestTimeOutListener : public Vel_ServicesUtils::TimeOut::TimeOutListener {
 public:
  void OnTimeOut(const std::string& /*timeoutId*/) override { OnShopDealPurchaseRequest::OnMessageTimeOut(); }
};

struct State {
  OnShopDealPurchaseRequestConnectionStateListener ConnectionStateListener;
  OnShopDealPurchaseRequestTimeOutListener timeOutListener;
  Vel_ServicesUtils::TimeOut::TimeOut timeout{"OnShopDealPurchaseRequest"};
  OnShopDealPurchaseRequest::Callback callback;
  std::string dealId;
  bool waiting = false;
  // The connection the listener was added to, so that it leaves the same one.
  ServerConnection* subscribedTo = nullptr;
};

std::unique_ptr<State>& StatePtr() {
  static std::unique_ptr<State> state;
  return state;
}

State& S() {
  if (!StatePtr()) StatePtr() = std::make_unique<State>();
  return *StatePtr();
}

// Initialized for its side effect: the comma expression registers the handler and yields true. A
// reset destroys the State with its callback, which is then not called; the next S() builds a
// fresh one.
const bool registeredReset = (engine::OnEngineReset([] { StatePtr().reset(); }), true);

}  // namespace

OnShopDealPurchaseRequest::Response OnShopDealPurchaseRequest::Response::Success(const protocol::shop_deal_response& answer) {
  return {answer.id(), answer.transaction_id(), true};
}

OnShopDealPurchaseRequest::Response OnShopDealPurchaseRequest::Response::Failed(const std::string& dealId) {
  return {dealId, {}, false};
}

// Looks at StatePtr() rather than S(), so that asking does not create a State.
bool OnShopDealPurchaseRequest::IsWaitingForResponse() { return StatePtr() && StatePtr()->waiting; }

bool OnShopDealPurchaseRequest::Send(const std::string& id, Callback callback) {
  State& state = S();
  if (state.waiting) {
    engine::Debug::LogWarning("[OnShopDealPurchaseRequest] deal " + id + " refused: deal " + state.dealId + " still waits");
    return false;
  }
  ServerConnection* connection = ServerConnection::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  state.timeout.SetComponent(connection);
  state.timeout.SetTimeOutListener(&state.timeOutListener);
  state.timeout.SetTimeOutSeconds(config != nullptr ? config->GetGeneralParameter("dealInappServerMessagesTimeoutSeconds", 5.0f)
                                                    : 5.0f);
  if (connection != nullptr) {
    connection->Subscribe(&state.ConnectionStateListener);
    state.subscribedTo = connection;
  }
  // Callback, id and flag are set before the request goes out, so an end reported from inside
  // SendRequest already finds the wait it belongs to.
  state.callback = std::move(callback);
  state.dealId = id;
  state.waiting = true;
  state.timeout.StartTimeOut();
  if (connection != nullptr) {
    protocol::req request;
    request.set_type(protocol::req::ShopDealRequest);
    request.mutable_shop_deal_request_data()->set_id(id);
    connection->SendRequest(request, false, true);
  }
  return true;
}

void OnShopDealPurchaseRequest::EndWait() {
  State& state = S();
  // The stored pointer is only compared until it proves to be the current instance. A connection
  // that was replaced meanwhile is not touched, just forgotten.
  if (state.subscribedTo != nullptr && state.subscribedTo == ServerConnection::Instance())
    state.subscribedTo->Unsubscribe(&state.ConnectionStateListener);
  state.subscribedTo = nullptr;
  state.waiting = false;
  state.timeout.StopTimeOut();
}

void OnShopDealPurchaseRequest::OnResponseReceived(const protocol::shop_deal_response& data) {
  State& state = S();
  // Late, or for another deal: nothing of ours to buy with it.
  if (!state.waiting || data.id() != state.dealId) {
    engine::Debug::LogWarning("[OnShopDealPurchaseRequest] answer for deal " + data.id() + " ignored");
    return;
  }
  EndWait();
  // A moved-from std::function is valid but unspecified, hence the explicit nullptr. Running the
  // local copy also keeps it alive if the callback calls Send and fills state.callback again.
  Callback callback = std::move(state.callback);
  state.callback = nullptr;
  state.dealId.clear();
  if (callback) callback(Response::Success(data));
}

void OnShopDealPurchaseRequest::EndWithoutAnswer(bool connectionEnded) {
  State& state = S();
  // Makes a second end harmless. On a time-out, EndWait has cleared the flag before OnThreadEnded
  // runs, so a disconnect reported from there returns here and the buyer hears of one failure, not
  // two.
  if (!state.waiting) return;
  EndWait();
  Callback callback = std::move(state.callback);
  state.callback = nullptr;
  // Taken before the clear because Failed still needs the id after the State is emptied.
  const std::string dealId = std::move(state.dealId);
  state.dealId.clear();
  // The lost connection sweeps the panels first, so the failure shown stays.
  if (connectionEnded)
    if (ServerConnection* connection = ServerConnection::Instance()) connection->OnThreadEnded();
  if (callback) callback(Response::Failed(dealId));
}

void OnShopDealPurchaseRequest::OnMessageTimeOut() {
  engine::Debug::LogWarning("[OnShopDealPurchaseRequest] deal " + S().dealId + ": no answer in time");
  EndWithoutAnswer(true);
}

void OnShopDealPurchaseRequest::OnDisconnectReceived() { EndWithoutAnswer(false); }
