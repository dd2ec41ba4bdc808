/*
 * Takes a request from the receive thread to its handler on the main thread. PostIncomingStatic
 * looks up the kind's dispatch row, tests its condition and posts a task; that task either parks
 * the message behind a pairing that waits for the stadium or hands it to HandleIncoming. Parked
 * messages move on only when ReleaseHeldIncoming is called, so it has to be called repeatedly
 * while any wait. HandleIncoming makes the arrival time and the answered requests available for as
 * long as the handler runs.
 */
#include "net/ServerConnection.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "net/IncomingDispatch.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

// Starts from a clean map, so handlers set earlier through SetMessageHandler are lost. The rows
// come first because their empty entries would otherwise wipe out the real bindings that follow.
void ServerConnection::BindDefaultHandlers() {
  // Kinds whose features are not built yet keep an empty handler: the task
  // still runs, in order, and does nothing.
  handlers_.clear();
  for (const net::DispatchRow& row : net::IncomingDispatch::Rows()) handlers_[row.type] = {};
  handlers_[req::SessionState] = [this](const req& r) { SessionStateReceived(r); };
  handlers_[req::Disconnect] = [this](const req& r) { ClientDisconnectReceived(r); };
  handlers_[req::UpgradeGuestResponse] = [this](const req& r) { UpgradeGuestResponse(r.upgrade_guest_response_data()); };
  handlers_[req::UserInfoResponse] = [this](const req& r) { UserInfoReceived(r.user_info_response_data()); };
  handlers_[req::UserInfoUpdate] = [this](const req& r) { UserInfoUpdated(r.user_info_update_data()); };
  handlers_[req::ServerTimeResponse] = [this](const req& r) { ServerTimeReceived(r.server_timestamp()); };
  handlers_[req::ConfigurationChanged] = [this](const req& r) { ConfigurationChangedReceived(r); };
  handlers_[req::ClientTriggerResponse] = [this](const req& r) { OnTriggerResponse(r); };
  handlers_[req::MinimizeGame] = [this](const req& r) { MinimizeGameReceived(r); };
  // A Pang that cannot be read leaves the round-trip time as it was.
  handlers_[req::Pang] = [this](const req& r) {
    if (auto pang = net::PingCodec::ReadPang(r)) UpdateRTT(*pang);
  };
  BindMatchHandlers();
  BindFeatureHandlers();
  BindCareerHandlers();
  BindBagHandlers();
  BindClubHandlers();
  BindMissionHandlers();
  BindSeasonPassHandlers();
  BindPiggyBankHandlers();
}


void ServerConnection::SetMessageHandler(int32_t type, MessageHandler handler) {
  // A kind without a row is dropped in PostIncomingStatic, so a handler for it would never run; it
  // is refused with an error instead.
  if (net::IncomingDispatch::Find(type) == nullptr) {
    engine::Debug::LogError("[ServerConnection] no incoming kind " + std::to_string(type) + " to bind a handler to");
    return;
  }
  handlers_[type] = std::move(handler);
}

// ---------------------------------------------------------------- incoming

void ServerConnection::PostIncomingStatic(const std::weak_ptr<net::ServerLink>& weak, protocol::req request) {
  // Kinds without a row end here, with nothing logged.
  const net::DispatchRow* row = net::IncomingDispatch::Find(static_cast<int32_t>(request.type()));
  if (row == nullptr) return;
  // Read on the receive thread; the component outlives its links' threads.
  ServerConnection* self = instanceForReceiver_.load();
  if (self == nullptr) return;
  bool post = true;
  switch (row->when) {
    case net::PostCondition::Always:
      break;
    case net::PostCondition::MatchActive:
      post = self->multiplayerMatchActive_.load();
      break;
    case net::PostCondition::MatchActiveOrPlaying:
      post = self->multiplayerMatchActive_.load() || self->state_.load() == ClientState::Playing;
      break;
    case net::PostCondition::StatePlaying:
      post = self->state_.load() == ClientState::Playing;
      break;
    case net::PostCondition::ShotTaken:
      // Three ways: with a match active the shot is posted; with one about to start it is kept for
      // TakePooledShot, replacing an earlier one; otherwise it is dropped.
      if (self->multiplayerMatchActive_.load()) break;
      if (self->multiplayerMatchWillStart_.load()) {
        std::lock_guard<std::mutex> lock(self->pooledShotMutex_);
        // This empties `request`, so it must not be posted afterwards; `post` is false on this
        // path.
        self->pooledShot_ = std::make_unique<protocol::req>(std::move(request));
      }
      post = false;
      break;
  }
  if (!post) return;
  // The moment it arrived: a handler that times from the message (the start
  // signal) must not count the wait for the main thread.
  const double arrivalMs = self->NowMs();
  // The task owns the request but holds the link weakly. Both the component and the link are
  // checked again when it runs, since either may have gone or been replaced by then.
  Post([weak, arrivalMs, request = std::move(request)] {
    ServerConnection* sc = Instance();
    auto l = weak.lock();
    if (sc == nullptr || !sc->IsCurrent(l)) return;
    if (sc->HoldIncoming(weak, request, arrivalMs)) return;
    sc->HandleIncoming(request, arrivalMs);
  });
}

// A stadium loaded from inside a frame wakes on the next one; a pairing handled
// before then would find no match to set up and be lost, so it waits, and what
// the server sent after it waits behind it.
bool ServerConnection::HoldIncoming(const std::weak_ptr<net::ServerLink>& link, const protocol::req& request,
                                    double arrivalMs) {
  // Only a GameStarting can begin a wait. Once one is parked, each later message joins the queue
  // whatever its kind, even if the stadium has loaded meanwhile, so nothing overtakes the pairing.
  if (heldIncoming_.empty()) {
    if (request.type() != req::GameStarting || !S::matchStageComing || !S::matchStageComing()) return false;
    // Set for the first message only; later arrivals do not extend the time limit.
    heldSince_ = engine::Time::unscaledTimeAsDouble();
  }
  engine::Debug::Log("[ServerConnection] " + req::type_enum_Name(request.type()) + " waits for the stadium to load");
  heldIncoming_.push_back({link, std::make_unique<protocol::req>(request), arrivalMs});
  return true;
}

void ServerConnection::ReleaseHeldIncoming() {
  if (heldIncoming_.empty()) return;
  if (S::matchStageComing && S::matchStageComing()) {
    if (engine::Time::unscaledTimeAsDouble() - heldSince_ < kStageWaitLimitSeconds) return;
    engine::Debug::LogWarning("[ServerConnection] the stadium is still loading; the pairing is handled without it");
  }
  // Handlers may cause new messages to be parked, so the loop runs over a list of its own and the
  // member is emptied first.
  std::vector<HeldIncoming> held = std::move(heldIncoming_);
  heldIncoming_.clear();
  for (HeldIncoming& message : held) {
    // The link may have been replaced during the wait; its messages are then skipped.
    if (!IsCurrent(message.link.lock())) continue;
    HandleIncoming(*message.request, message.arrivalMs);
  }
}

void ServerConnection::HandleIncoming(const protocol::req& request, double arrivalMs) {
  auto it = handlers_.find(static_cast<int32_t>(request.type()));
  // An empty handler stops here, before the ledger is consulted.
  if (it == handlers_.end() || !it->second) return;
  handlingArrivalMs_ = arrivalMs;
  const bool answer = net::RequestLedger::Answers(static_cast<int32_t>(request.type()));
  if (answer) {
    // The lock covers just this assignment, so the handler runs without it and can itself use what
    // ledgerMutex_ guards.
    std::lock_guard<std::mutex> lock(ledgerMutex_);
    answering_ = ledger_.Answer(static_cast<int32_t>(request.type()));
  }
  const auto done = [this, answer] {
    handlingArrivalMs_.reset();
    if (!answer) return;
    std::lock_guard<std::mutex> lock(ledgerMutex_);
    answering_.clear();
  };
  try {
    it->second(request);
  } catch (...) {
    // A handler that throws must not leave its arrival time or answered requests behind for the
    // next message.
    done();
    throw;
  }
  done();
}

// Zero outside a handler. Arrived at 1000 ms and asked at 3500 ms gives 2.5; a negative difference
// is raised to 0.
float ServerConnection::SecondsSinceArrival() const {
  if (!handlingArrivalMs_) return 0.0f;
  return static_cast<float>(std::max(0.0, NowMs() - *handlingArrivalMs_) / 1000.0);
}

// Hands the kept shot over once: it is moved out and cleared under the lock, so a second call
// finds nothing.
std::optional<protocol::req> ServerConnection::TakePooledShot() {
  std::lock_guard<std::mutex> lock(pooledShotMutex_);
  if (!pooledShot_) return std::nullopt;
  std::optional<protocol::req> shot = std::move(*pooledShot_);
  pooledShot_.reset();
  return shot;
}

