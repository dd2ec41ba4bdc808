#pragma once
// A loopback game server for tests and benchmarks: a TLS server on 127.0.0.1
// that speaks the frame and the union request. It answers create_session with
// a scripted session state and each ping with its pang, records every request
// in order, and on cue goes silent, closes the connection or sends garbage.
//
// Header-only: the protocol classes live in the game library, which the
// testing library does not link; the executables that use this peer do. Its
// session state starts as the complete sample (testing/SessionStateSample.h).
//
// All socket I/O of a connection runs on that connection's handler thread
// (the TLS layer allows one thread per stream), so every answer and every cue
// is carried out when the next request arrives. Messages the server sends of
// its own accord (Push) wake that thread, which writes them between requests.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <map>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

#include "net/FrameCodec.h"
#include "net/PingCodec.h"
#include "protocol/req.pb.h"
#include "testing/SessionStateSample.h"
#include "testing/TestCertificates.h"
#include "testing/TlsTestServer.h"

namespace freekick::testing {

class GameServerTestPeer {
 public:
  // Extra answers to one request, written after the built-in ones.
  using Responder = std::function<void(const protocol::req& request, std::vector<protocol::req>& replies)>;
  // The same, told which connection asked (1, 2, ... in the order they came).
  using ConnectionResponder =
      std::function<void(int32_t connection, const protocol::req& request, std::vector<protocol::req>& replies)>;
  // What one request meets instead of its plain answers: they are written late (the stream
  // holds everything behind them meanwhile, as a slow server's would), the request is never
  // answered nor handled, or the connection is closed on it.
  struct Fault {
    // Twice: the answer is sent, then sent again (a server's retry).
    enum class Kind { None, Late, Drop, Close, Twice };
    Kind kind = Kind::None;
    std::chrono::milliseconds delay{0};
  };
  using FaultPicker = std::function<Fault(int32_t connection, const protocol::req& request)>;

  explicit GameServerTestPeer(const CertificateFiles& certificate)
      : state_(std::make_shared<State>()),
        server_(certificate, [state = state_](TlsTestConnection& connection) { Serve(*state, connection); }) {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    *session.mutable_session_state_data() = CompleteSessionState();
    state_->sessionState = session;
  }

  // The guided tutorial's progress of a player who finished it, as the end of
  // the chain reports it: every state done and the index past the last one.
  // Ids the chain does not use yet are listed too, so the default stays a
  // finished player when states are added.
  static constexpr int32_t kFinishedTutorialIndex = 16;
  static void SetTutorialsFinished(protocol::req& session) {
    protocol::tutorial_shown* tutorial = session.mutable_session_state_data()->mutable_tutorial_data();
    tutorial->Clear();
    tutorial->set_index(kFinishedTutorialIndex);
    for (int32_t id = 0; id < kFinishedTutorialIndex; ++id) tutorial->add_completed_states(id);
  }

  ~GameServerTestPeer() { Stop(); }

  // Ends every connection and joins its thread; no handler or callback runs after it.
  void Stop() {
    ReleaseHeld();
    server_.Stop();
  }

  uint16_t Port() const { return server_.Port(); }
  int32_t FailedHandshakes() const { return server_.FailedHandshakes(); }
  int32_t Connections() const { return state_->connections.load(); }

  // ---- script ----
  // A session state without tutorial progress gets that of a finished player:
  // tests that want a new player (index 0) set the progress themselves.
  void SetSessionState(protocol::req sessionState) {
    ApplyTestDefaults(sessionState);
    std::lock_guard lock(state_->mutex);
    state_->sessionState = std::move(sessionState);
  }
  void SetAnswerCreateSession(bool answer) { state_->answerCreateSession.store(answer); }
  void SetAnswerPings(bool answer) { state_->answerPings.store(answer); }
  void SetOpponentRtt(double rtt) {
    std::lock_guard lock(state_->mutex);
    state_->opponentRtt = rtt;
  }
  void SetResponder(Responder responder) {
    std::lock_guard lock(state_->mutex);
    state_->responder = std::move(responder);
  }
  void SetConnectionResponder(ConnectionResponder responder) {
    std::lock_guard lock(state_->mutex);
    state_->connectionResponder = std::move(responder);
  }
  // Asked about every request before the responders, on the connection's thread.
  void SetFaultPicker(FaultPicker picker) {
    std::lock_guard lock(state_->mutex);
    state_->faultPicker = std::move(picker);
  }
  // Told, on the connection's thread, when a connection has ended.
  void SetOnDisconnected(std::function<void(int32_t connection)> onDisconnected) {
    std::lock_guard lock(state_->mutex);
    state_->onDisconnected = std::move(onDisconnected);
  }

  // Sends `message` to a connection unasked, from any thread; false when the
  // connection is gone.
  bool Push(int32_t connection, protocol::req message) {
    std::shared_ptr<Outbox> outbox;
    {
      std::lock_guard lock(state_->mutex);
      const auto it = state_->outboxes.find(connection);
      if (it == state_->outboxes.end()) return false;
      outbox = it->second;
    }
    {
      std::lock_guard lock(outbox->mutex);
      outbox->messages.push_back(std::move(message));
    }
    const uint64_t one = 1;
    return ::write(outbox->wakeFd, &one, sizeof one) == sizeof one;
  }

  // Keeps the answers to create_session back until ReleaseSessionState: the
  // session is then on its way but has not arrived.
  void HoldSessionState() {
    std::lock_guard lock(state_->mutex);
    state_->holdSession = true;
  }
  void ReleaseSessionState() {
    {
      std::lock_guard lock(state_->mutex);
      state_->holdSession = false;
    }
    state_->changed.notify_all();
  }
  // A create_session has arrived and its answer is being held.
  bool SessionStateHeld() const {
    std::lock_guard lock(state_->mutex);
    return state_->heldAnswers > 0;
  }

  // ---- cues, carried out at the next request ----
  // Reads on but never answers again.
  void GoSilent() { state_->silent.store(true); }
  // Closes the connection cleanly (the client reads the end of the stream).
  void CloseOnNextRequest() { state_->closeOnNext.store(true); }
  // Answers the next request with bytes that are no envelope.
  void SendGarbageOnNextRequest() { state_->garbageOnNext.store(true); }
  // Breaks every open connection at once, from this thread.
  void DropAll() {
    ReleaseHeld();
    server_.Stop();
  }

  // ---- what arrived ----
  std::vector<protocol::req> Received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
  }
  size_t ReceivedCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->received.size();
  }
  size_t CountOf(protocol::req::type_enum type) const {
    std::lock_guard lock(state_->mutex);
    return CountLocked(type);
  }
  // Waits (real time, bounded) until `count` requests have arrived.
  bool WaitForReceived(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return state_->received.size() >= count; });
  }
  // The same for requests of one kind, whatever else arrives meanwhile.
  bool WaitForCountOf(protocol::req::type_enum type, size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return CountLocked(type) >= count; });
  }

 private:
  struct Outbox {
    Outbox() : wakeFd(::eventfd(0, EFD_CLOEXEC)) {}
    ~Outbox() { ::close(wakeFd); }
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;
    std::mutex mutex;
    std::vector<protocol::req> messages;
    const int wakeFd;
  };

  static void ApplyTestDefaults(protocol::req& session) {
    if (session.type() != protocol::req::SessionState) return;
    // A due free spin opens the wheel on the main page: due only when a test says so.
    protocol::session_state* data = session.mutable_session_state_data();
    if (!data->has_secs_until_next_free_bonus_spin()) data->set_secs_until_next_free_bonus_spin(3600);
    if (data->has_tutorial_data()) return;
    SetTutorialsFinished(session);
  }

  struct State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<protocol::req> received;
    protocol::req sessionState;
    double opponentRtt = 0.0;
    Responder responder;
    ConnectionResponder connectionResponder;
    FaultPicker faultPicker;
    std::function<void(int32_t)> onDisconnected;
    std::map<int32_t, std::shared_ptr<Outbox>> outboxes;
    std::atomic<int32_t> connections{0};
    std::atomic<bool> answerCreateSession{true};
    std::atomic<bool> answerPings{true};
    std::atomic<bool> silent{false};
    std::atomic<bool> closeOnNext{false};
    std::atomic<bool> garbageOnNext{false};
    bool holdSession = false;
    int32_t heldAnswers = 0;
    // Stopping: held answers are dropped, so the handlers can end.
    bool stopping = false;
  };

  size_t CountLocked(protocol::req::type_enum type) const {
    size_t n = 0;
    for (const auto& r : state_->received) n += r.type() == type ? 1 : 0;
    return n;
  }

  void ReleaseHeld() {
    {
      std::lock_guard lock(state_->mutex);
      state_->stopping = true;
    }
    state_->changed.notify_all();
  }

  // Ends a connection's book-keeping however its handler leaves.
  struct ConnectionScope {
    State& state;
    int32_t id;
    ~ConnectionScope() {
      std::function<void(int32_t)> onDisconnected;
      {
        std::lock_guard lock(state.mutex);
        state.outboxes.erase(id);
        onDisconnected = state.onDisconnected;
      }
      if (onDisconnected) onDisconnected(id);
    }
  };

  static void FlushOutbox(Outbox& outbox, TlsTestConnection& connection) {
    std::vector<protocol::req> messages;
    {
      std::lock_guard lock(outbox.mutex);
      messages.swap(outbox.messages);
    }
    std::string out;
    for (const auto& message : messages) net::FrameCodec::AppendFrame(message, out);
    if (!out.empty()) connection.Write(out);
  }

  static void Serve(State& state, TlsTestConnection& connection) {
    const int32_t id = state.connections.fetch_add(1) + 1;
    auto outbox = std::make_shared<Outbox>();
    {
      std::lock_guard lock(state.mutex);
      state.outboxes[id] = outbox;
    }
    const ConnectionScope scope{state, id};
    const net::FrameLimits limits;
    std::string out;
    for (;;) {
      while (!connection.WaitReadable(outbox->wakeFd)) FlushOutbox(*outbox, connection);
      const std::vector<uint8_t> prefix = connection.ReadExactly(net::FrameCodec::kLengthPrefixBytes);
      const uint32_t length = net::FrameCodec::ReadLength(prefix.data(), limits);
      const std::vector<uint8_t> body = connection.ReadExactly(length);
      const net::DecodedFrame frame =
          net::FrameCodec::DecodeEnvelope(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
      if (!frame.request) continue;
      const protocol::req& request = *frame.request;

      std::vector<protocol::req> replies;
      Responder responder;
      ConnectionResponder connectionResponder;
      FaultPicker faultPicker;
      {
        std::lock_guard lock(state.mutex);
        state.received.push_back(request);
        if (request.type() == protocol::req::CreateSession && state.answerCreateSession.load()) {
          replies.push_back(state.sessionState);
        }
        if (request.type() == protocol::req::Ping && state.answerPings.load()) {
          if (auto ping = net::PingCodec::ReadPing(request)) {
            protocol::req pang;
            pang.set_type(protocol::req::Pang);
            net::PingCodec::WritePang(pang, {ping->id, state.opponentRtt, ping->timestamp});
            replies.push_back(std::move(pang));
          }
        }
        responder = state.responder;
        connectionResponder = state.connectionResponder;
        faultPicker = state.faultPicker;
      }
      state.changed.notify_all();

      if (state.closeOnNext.exchange(false)) {
        connection.Close();
        return;
      }
      if (state.garbageOnNext.exchange(false)) {
        // A length prefix of 5 and five bytes that decode as no envelope.
        connection.Write(std::string_view("\x00\x00\x00\x05\xff\xff\xff\xff\xff", 9));
        continue;
      }
      if (state.silent.load()) continue;
      const Fault fault = faultPicker ? faultPicker(id, request) : Fault{};
      if (fault.kind == Fault::Kind::Close) {
        connection.Close();
        return;
      }
      if (fault.kind == Fault::Kind::Drop) continue;
      if (responder) responder(request, replies);
      if (connectionResponder) connectionResponder(id, request, replies);
      if (request.type() == protocol::req::CreateSession) {
        std::unique_lock lock(state.mutex);
        if (state.holdSession) {
          ++state.heldAnswers;
          state.changed.wait(lock, [&] { return !state.holdSession || state.stopping; });
          --state.heldAnswers;
          if (state.stopping) return;
        }
      }
      if (fault.kind == Fault::Kind::Late) {
        std::unique_lock lock(state.mutex);
        state.changed.wait_for(lock, fault.delay, [&] { return state.stopping; });
        if (state.stopping) return;
      }
      out.clear();
      // A scripted session state without tutorial progress is a finished player's too.
      for (auto& reply : replies) ApplyTestDefaults(reply);
      for (const auto& reply : replies) net::FrameCodec::AppendFrame(reply, out);
      if (!out.empty()) connection.Write(out);
      if (!out.empty() && fault.kind == Fault::Kind::Twice) connection.Write(out);
    }
  }

  std::shared_ptr<State> state_;
  TlsTestServer server_;
};

}  // namespace freekick::testing
