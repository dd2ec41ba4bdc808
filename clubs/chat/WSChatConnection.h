#pragma once
// The club chat's transport: one websocket to the club's chat server. It
// opens within a time limit, runs a receive loop off the main thread that
// hands each decoded request to the main thread as one task, sends the
// player's session request, texts, stickers and pings, and tells a dead
// connection by unanswered pings. It never reconnects: the chat manager makes
// a new object for every attempt.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IConnectionStateListener;
class BaseData;
class ChatData;

namespace protocol {
class chat_info;
}
namespace zo::clubs::chat {
class req;
class envelope;
class session_state;
class chat_message;
class presence_message;
class chat_history_response;
class chat_message_history;
class disconnect_event;
class keep_alive_message;
class dialog_message;
}  // namespace zo::clubs::chat

class WSChatConnection {
 public:
  static constexpr uint32_t kPacketCompressTreshold = 80;
  static constexpr size_t MAXREADSIZE = 1048576;

  struct Settings {
    std::chrono::milliseconds openingLimit{3000};
    // The most one frame may hold, joined and once inflated; past it the
    // frame is dropped and the socket closed.
    size_t maxFrameBytes = MAXREADSIZE;
    // A CA trusted beside the system's (the loopback servers' own); empty:
    // the game server connection's.
    std::string extraCaFile;
  };
  static Settings& settings();
  // Sockets still alive in the process: a connection's socket outlives it
  // until its last worker (opening, reading, closing) has returned.
  static int32_t LiveSockets();

  WSChatConnection(const std::string& host, uint32_t port);
  ~WSChatConnection();
  WSChatConnection(const WSChatConnection&) = delete;
  WSChatConnection& operator=(const WSChatConnection&) = delete;

  // Plain "ws" only beside a plain game server and to a loopback host: the
  // session request carries the room's token. Root path.
  static std::string ChatAddress(const std::string& protocolHeader, const std::string& host, uint32_t port);
  const std::string& ServerUri() const { return serverUri_; }

  void Connect();
  bool IsConnecting() const;
  bool IsConnectionOpen() const;
  // A disconnect while opening: the attempt is dropped and tells nobody.
  void CancelOpening();

  void Subscribe(IConnectionStateListener* listener);
  void Unsubscribe(IConnectionStateListener* listener);

  // False when nothing went out (no open socket, or the send failed).
  bool SendRequest(const zo::clubs::chat::req& r);
  static zo::clubs::chat::envelope AddEnvelope(const zo::clubs::chat::req& request);
  static std::string EncodeMsg(const zo::clubs::chat::envelope& envelope);
  // None for an envelope without a request, a bad zlib stream, or one that
  // inflates past `maxBytes`.
  static std::optional<zo::clubs::chat::req> RemoveEnvelope(const zo::clubs::chat::envelope& env, size_t maxBytes);
  // A whole binary frame: its request, nothing for an envelope that carries
  // none, or unreadable (no envelope, or a request that does not inflate or decode).
  struct ChatFrame {
    bool readable = false;
    std::shared_ptr<zo::clubs::chat::req> request;
  };
  static ChatFrame DecodeFrame(const std::string& frame, size_t maxBytes);

  bool RequestSessionState(const protocol::chat_info& chatInfo, uint32_t lastMsgTimestamp);
  bool RequestChatMessage(const std::string& msgContent);
  bool RequestStickerMessage(const std::string& stickerId);
  bool RequestChatHistory(uint32_t lastMsg);
  bool SendPingToServer();
  // 0: ask again next frame; 1: wait the ping interval; -1: stop (a loss was reported).
  int32_t PingLoop();
  void CatchExceptionEvent();

  void OnSessionStateResponse(const zo::clubs::chat::session_state& response);
  void OnChatMessageResponse(const zo::clubs::chat::chat_message& response);
  void OnPresenceMessageResponse(const zo::clubs::chat::presence_message& response);
  void OnChatHistoryResponse(const zo::clubs::chat::chat_history_response& response);
  void OnDisconnectEvent(const zo::clubs::chat::disconnect_event& response);
  void OnPongReceived(const zo::clubs::chat::keep_alive_message& pangData);

  static std::vector<std::shared_ptr<BaseData>> ConvertHistory(const zo::clubs::chat::chat_history_response* history);
  static std::shared_ptr<ChatData> GetChatData(const zo::clubs::chat::dialog_message& msg, int32_t id,
                                               uint32_t timestamp);

  // Stops the receive loop and closes an open socket on a worker, not waited for.
  void DisconnectFromServer();

  // How long the engine's teardown waits for the workers.
  static constexpr std::chrono::milliseconds kStopWorkersBound{2000};
  // Cuts every connection's sockets and joins their workers (opening, reading,
  // closing) within `bound`; a close under way has half of it to end politely.
  // False when some did not end: they are left to run, and logged.
  static bool StopWorkers(std::chrono::milliseconds bound);

  int32_t PingResponseNotArrived() const { return pingResponseNotArrived_; }
  bool ExceptionCatched() const { return exceptionCatched_; }

  struct Shared;

 private:
  struct Life;
  void OnOpeningEnded();
  void StartReceiveLoop();
  // The receive loop, on the worker the socket's opening started.
  static void RunReceive(const std::shared_ptr<Shared>& shared, const std::weak_ptr<void>& life,
                         WSChatConnection* owner);
  void Notify(bool acquired);

  std::string serverUri_;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<Life> life_;
  std::vector<IConnectionStateListener*> allConnectionStateListener_;
  int32_t pingResponseNotArrived_ = 0;
  bool exceptionCatched_ = false;
  bool receiveStarted_ = false;
};
