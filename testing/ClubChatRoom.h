#pragma once
// A scripted club chat room on the loopback websocket server: it checks the
// session request's token, answers it with the room's history, echoes texts
// and stickers as the room's lines with rising ids, answers pings with pongs
// (unless told not to), and sends queued lines to every member after the
// next request it reads from them. Frames over 80 bytes travel compressed,
// as the chat server's do.
//
// Header only: the protocol classes live in the game library, which the
// tests and the dev server link.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "clubs/chat/WSChatConnection.h"
#include "platform/Zlib.h"
#include "protocol/club_chat.pb.h"
#include "testing/WebSocketTestServer.h"

namespace freekick::testing {

struct ClubChatRoomScript {
  std::string token;
  std::string roomId;
  // Other rooms this server holds, empty: whether a session's token opens its room.
  std::function<bool(const std::string& token, const std::string& roomId)> quietRoom;
  // The lines of the session's history, oldest first.
  std::vector<zo::clubs::chat::chat_message> history;
  // Live lines sent right after the session state.
  std::vector<zo::clubs::chat::chat_message> afterSession;
  // Frames sent as they stand just before a scripted session state.
  std::vector<std::string> rawBeforeSession;
  // The id of the first echo.
  uint64_t nextId = 1000;
};

class ClubChatRoom {
 public:
  using chat_message = zo::clubs::chat::chat_message;
  using req = zo::clubs::chat::req;

  explicit ClubChatRoom(ClubChatRoomScript script, std::optional<CertificateFiles> tls = std::nullopt)
      : script_(std::move(script)),
        nextId_(script_.nextId),
        server_([this](WebSocketTestConnection& c) { Serve(c); }, std::move(tls)) {}

  uint16_t Port() const { return server_.Port(); }
  void SetAnswerPings(bool answer) { answerPings_ = answer; }
  // Sent to every member after the next request the room reads from them.
  void Push(const chat_message& line) {
    std::lock_guard lock(mutex_);
    pushes_.push_back(line);
  }
  std::vector<req> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // Raw frames as they arrived, for checking the envelope.
  std::vector<std::string> Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  int32_t Sessions() const { return sessions_; }
  int32_t Pings() const { return pings_; }
  std::vector<WebSocketCloseRecord> Closes() const { return server_.ReceivedCloses(); }
  int32_t FinishedConnections() const { return server_.FinishedConnections(); }

  // ---- lines ----
  static chat_message Dialog(uint64_t id, const std::string& user, const std::string& text, uint32_t stamp = 0) {
    chat_message m;
    m.set_id(id);
    m.set_timestamp(stamp);
    m.mutable_dialog_msg_data()->set_user_id(user);
    m.mutable_dialog_msg_data()->set_content(text);
    return m;
  }
  static chat_message Sticker(uint64_t id, const std::string& user, const std::string& content) {
    chat_message m;
    m.set_id(id);
    m.set_timestamp(0);
    m.mutable_sticker_msg_data()->set_user_id(user);
    m.mutable_sticker_msg_data()->set_content(content);
    return m;
  }
  static chat_message Join(uint64_t id, const std::string& user) {
    chat_message m;
    m.set_id(id);
    m.set_timestamp(0);
    m.mutable_join_msg_data()->set_user_id(user);
    return m;
  }

  // ---- frames ----
  static std::string Frame(const req& request) {
    zo::clubs::chat::envelope env;
    const std::string encoded = request.SerializeAsString();
    if (encoded.size() > 80) {
      env.set_type(zo::clubs::chat::envelope::CompressedReqT);
      env.set_compressed(platform::Zlib::Compress(encoded, -1));
    } else {
      env.set_type(zo::clubs::chat::envelope::UncompressedReqT);
      *env.mutable_uncompressed() = request;
    }
    env.set_uncompressed_size(static_cast<uint32_t>(encoded.size()));
    return env.SerializeAsString();
  }
  static std::optional<req> Unwrap(const std::string& frame) {
    zo::clubs::chat::envelope env;
    if (!env.ParseFromString(frame)) return std::nullopt;
    if (env.type() == zo::clubs::chat::envelope::UncompressedReqT) {
      if (!env.has_uncompressed()) return std::nullopt;
      return env.uncompressed();
    }
    try {
      req r;
      if (r.ParseFromString(platform::Zlib::Decompress(env.compressed(), 1 << 20))) return r;
    } catch (const platform::ZlibError&) {
    }
    return std::nullopt;
  }

 private:
  static void Send(WebSocketTestConnection& c, const req& r) { c.Write({true, Frame(r)}); }
  static void SendLine(WebSocketTestConnection& c, const chat_message& line) {
    req r;
    *r.mutable_chat_message_data() = line;
    Send(c, r);
  }

  void Serve(WebSocketTestConnection& c) {
    size_t pushesSent = 0;
    {
      std::lock_guard lock(mutex_);
      pushesSent = pushes_.size();  // a member gets only what is pushed after it came
    }
    while (std::optional<WebSocketTestMessage> message = c.Read()) {
      if (!message->binary) continue;
      std::optional<req> request = Unwrap(message->data);
      {
        std::lock_guard lock(mutex_);
        frames_.push_back(message->data);
        if (request) received_.push_back(*request);
      }
      if (!request) continue;
      if (request->has_session_request_data()) {
        ++sessions_;
        req answer;
        zo::clubs::chat::session_state* state = answer.mutable_session_state_data();
        const auto& s = request->session_request_data();
        const bool scripted = s.token() == script_.token && s.room_id() == script_.roomId;
        if (!scripted && !(script_.quietRoom && script_.quietRoom(s.token(), s.room_id()))) {
          state->set_state_data(zo::clubs::chat::session_state::InvalidToken);
          Send(c, answer);
          continue;
        }
        if (!scripted) {
          state->set_state_data(zo::clubs::chat::session_state::Success);
          Send(c, answer);
          continue;
        }
        for (const std::string& raw : script_.rawBeforeSession) c.Write({true, raw});
        state->set_state_data(zo::clubs::chat::session_state::Success);
        for (const chat_message& line : script_.history) {
          zo::clubs::chat::chat_message_history* h = state->mutable_history()->add_history();
          h->set_user_id(line.has_dialog_msg_data() ? line.dialog_msg_data().user_id() : std::string());
          *h->mutable_msg() = line;
        }
        Send(c, answer);
        for (const chat_message& line : script_.afterSession) SendLine(c, line);
      } else if (request->has_chat_history_request_data()) {
        req answer;
        zo::clubs::chat::chat_history_response* history = answer.mutable_chat_history_response_data();
        for (const chat_message& line : script_.history) {
          zo::clubs::chat::chat_message_history* h = history->add_history();
          h->set_user_id(line.has_dialog_msg_data() ? line.dialog_msg_data().user_id() : std::string());
          *h->mutable_msg() = line;
        }
        Send(c, answer);
      } else if (request->has_user_input_data()) {
        SendLine(c, Dialog(nextId_++, request->user_input_data().client_id(), request->user_input_data().content()));
      } else if (request->has_sticker_input_data()) {
        SendLine(c, Sticker(nextId_++, request->sticker_input_data().client_id(), request->sticker_input_data().content()));
      } else if (request->has_ping()) {
        ++pings_;
        if (answerPings_) {
          req pong;
          pong.mutable_pong()->set_user_id(request->ping().user_id());
          Send(c, pong);
        }
      }
      std::vector<chat_message> due;
      {
        std::lock_guard lock(mutex_);
        due.assign(pushes_.begin() + static_cast<std::ptrdiff_t>(pushesSent), pushes_.end());
        pushesSent = pushes_.size();
      }
      for (const chat_message& line : due) SendLine(c, line);
    }
  }

  ClubChatRoomScript script_;
  std::atomic<uint64_t> nextId_;
  std::atomic<bool> answerPings_{true};
  std::atomic<int32_t> sessions_{0};
  std::atomic<int32_t> pings_{0};
  mutable std::mutex mutex_;
  std::vector<chat_message> pushes_;
  std::vector<req> received_;
  std::vector<std::string> frames_;
  WebSocketTestServer server_;
};

// A test ends once the chat's sockets are gone: a worker still inside its
// socket call when the process exits leaves the socket's TLS state behind.
inline void WaitForChatSocketsToClose() {
  for (int32_t i = 0; i < 1000 && WSChatConnection::LiveSockets() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace freekick::testing
