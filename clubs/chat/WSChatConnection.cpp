/*
 * Carries club chat over a WebSocket: requests are wrapped in an envelope and sent on the caller's
 * thread, while worker threads do the opening, receiving and closing. Connect starts a worker
 * whose result comes back as a posted task; if the socket is open, that task starts the receive
 * loop and tells the listeners. Decoded frames return the same way and become chat items for the
 * manager. Workers keep the shared socket block alive, not the connection object, and tasks for a
 * destroyed object are dropped. PingLoop counts unanswered pings, and past the limit the socket is
 * cut and the loss reported.
 */
#include "clubs/chat/WSChatConnection.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <list>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <utility>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/chat/BaseData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "net/IConnectionStateListener.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/WebSocketClient.h"
#include "platform/Zlib.h"
#include "protocol/chat.pb.h"
#include "protocol/club_chat.pb.h"
#include "ui/shell/UIManager.h"

namespace chat = zo::clubs::chat;

namespace {
// Counts the Shared blocks still alive, which can exceed the number of connection objects while
// workers finish.
std::atomic<int32_t> liveSockets{0};
}  // namespace

int32_t WSChatConnection::LiveSockets() { return liveSockets.load(); }

// What the worker threads share with the object; it lives until the last of
// them lets go, so a loop never outlives the socket it reads.
struct WSChatConnection::Shared {
  explicit Shared(platform::WebSocketSettings s) : ws(std::move(s)) {}
  // First member, so it is let go last: after the socket.
  struct Counted {
    Counted() { ++liveSockets; }
    ~Counted() { --liveSockets; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
  } counted;
  platform::WebSocketClient ws;
  // The receive loop reads this only between frames. A loop blocked in Receive needs the socket
  // cut or closed as well, which is why the flag is usually set together with an Abort.
  std::atomic<bool> killThread{false};
  // Once set it stays set, like the stop request below, so a cancelled connection posts no opening
  // result afterwards.
  std::atomic<bool> openingCancelled{false};
  // Marks a close handshake in progress, which the destructor and CatchExceptionEvent must not cut
  // short with an Abort.
  std::atomic<bool> closing{false};
  // From Connect until the attempt has ended: the socket reads None before
  // the worker starts the handshake.
  std::atomic<bool> openingUnderWay{false};
  std::stop_source opening;
  size_t maxFrameBytes = MAXREADSIZE;
};

// Tasks posted by the workers run only while the object that posted them lives.
struct WSChatConnection::Life {
  WSChatConnection* owner = nullptr;
};

namespace {

using Task = std::function<void(WSChatConnection&)>;

// The owner pointer may dangle by the time the task runs, so it is used only after the expiry
// check. That check covers the whole task only if the object is not destroyed on another thread
// meanwhile.
void Post(const std::weak_ptr<void>& life, WSChatConnection* owner, Task task) {
  Quillon::Core::EngineThreadDispatcher::Invoke(
      [life, owner, task = std::move(task)] {
        if (life.expired()) return;
        task(*owner);
      },
      false);
}

// Gives an empty string when no player data exists; GetChatData tests for that before comparing
// ids.
std::string PlayerId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

bool OfflineMode() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.offlineMode;
}

bool OnLoginPage() { return UIManager::Instance() != nullptr && UIManager::ActivePageName() == "LoginPage"; }

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

// Every worker thread of every connection, so that the client's end can stop
// and join them: one still inside its socket call when the process exits
// leaves the socket's TLS state to the exit's teardown.
struct Workers {
  struct Worker {
    std::thread thread;
    std::weak_ptr<WSChatConnection::Shared> shared;
    bool ended = false;
  };
  // Guards the list and the ended flags, and is the mutex the condition variable waits on.
  std::mutex mutex;
  std::condition_variable ended;
  // A list, because each thread keeps a pointer to its own entry, and that pointer must survive
  // entries being added or erased around it.
  std::list<Worker> all;
};

Workers& workers() {
  static Workers* w = new Workers();  // never destroyed: a worker may end during the exit
  return *w;
}

// Joins the workers that have ended; the lock is held.
void JoinEnded(Workers& w) {
  for (auto it = w.all.begin(); it != w.all.end();) {
    if (!it->ended) {
      ++it;
      continue;
    }
    // Joining under the lock cannot deadlock: a worker marks itself ended while holding the lock,
    // and afterwards only notifies, which needs no lock.
    if (it->thread.joinable()) it->thread.join();
    it = w.all.erase(it);
  }
}

void StartWorker(const std::shared_ptr<WSChatConnection::Shared>& shared, std::function<void()> body) {
  Workers& w = workers();
  // Held until the thread is stored in its entry. A very short worker must wait for this lock
  // before it can mark itself ended, so no one sees an ended entry whose thread is not yet
  // assigned.
  std::lock_guard lock(w.mutex);
  JoinEnded(w);
  Workers::Worker& worker = w.all.emplace_back();
  // Held weakly, so the list does not keep a socket alive after its worker and its connection have
  // let go.
  worker.shared = shared;
  Workers::Worker* self = &worker;
  worker.thread = std::thread([self, body = std::move(body)]() mutable {
    body();
    // The socket goes with the body's hold on it, before the worker counts as ended.
    body = nullptr;
    Workers& all = workers();
    {
      std::lock_guard done(all.mutex);
      self->ended = true;
    }
    all.ended.notify_all();
  });
}

enum class FrameOutcome { Frame, NotBinary, Ended, TooLarge };

// Any type other than UncompressedReqT is treated as compressed, the same split RemoveEnvelope
// makes; the two must stay in step.
bool CarriesRequest(const chat::envelope& env) {
  return env.type() == chat::envelope::UncompressedReqT ? env.has_uncompressed() : env.has_compressed();
}

// One websocket message, its fragments joined.
FrameOutcome ReceiveFrame(WSChatConnection::Shared& shared, std::string& frame) {
  frame.clear();
  if (shared.ws.State() != platform::WebSocketState::Open) return FrameOutcome::Ended;
  std::vector<uint8_t> buffer(4096);
  for (;;) {
    const platform::WebSocketReceiveResult got = shared.ws.Receive(std::span<uint8_t>(buffer));
    if (got.type == platform::WebSocketMessageType::Close) return FrameOutcome::Ended;
    // Tested before appending, so the frame never grows past the limit. With a limit of 10000 and
    // full reads of 4096, the first two bring it to 8192 and the third, which would make 12288,
    // ends in TooLarge.
    if (frame.size() + got.count > shared.maxFrameBytes) return FrameOutcome::TooLarge;
    frame.append(reinterpret_cast<const char*>(buffer.data()), got.count);
    // The type is judged on the last fragment, once the whole message has been read, so a text
    // message is consumed completely before it is skipped.
    if (got.endOfMessage)
      return got.type == platform::WebSocketMessageType::Binary ? FrameOutcome::Frame : FrameOutcome::NotBinary;
  }
}

}  // namespace

WSChatConnection::Settings& WSChatConnection::settings() {
  static Settings s;
  return s;
}

namespace {
// The comma expression registers the callback during static initialisation; the bool exists only
// to give that call a place to run.
const bool kResetSettings = (engine::OnEngineReset([] { WSChatConnection::settings() = {}; }), true);
// The client's end (and each test's) waits for the chat's threads, the objects being gone by then.
const bool kStopWorkers =
    (engine::OnEngineReset([] { WSChatConnection::StopWorkers(WSChatConnection::kStopWorkersBound); }), true);
}  // namespace

std::string WSChatConnection::ChatAddress(const std::string& protocolHeader, const std::string& host, uint32_t port) {
  const bool plain = protocolHeader == "http://" && IsLoopbackHost(host);
  return std::string(plain ? "ws" : "wss") + "://" + host + ":" + std::to_string(port) + "/";
}

WSChatConnection::WSChatConnection(const std::string& host, uint32_t port) : life_(std::make_shared<Life>()) {
  life_->owner = this;
  serverUri_ = ChatAddress(ServerConnection::HTTP_PROTOCOL_HEADER(), host, port);
  // The settings are copied here, so later changes to them reach only connections built
  // afterwards.
  platform::WebSocketSettings ws;
  ws.connectTimeout = settings().openingLimit;
  ws.extraCaFile = settings().extraCaFile;
  // With no file of its own set, the chat takes over the extra CA file of the game server's
  // connection, if there is one.
  if (ws.extraCaFile.empty()) {
    if (const ServerConnection* connection = ServerConnection::Instance()) ws.extraCaFile = connection->extraCaFile;
  }
  shared_ = std::make_shared<Shared>(std::move(ws));
  shared_->maxFrameBytes = settings().maxFrameBytes;
}

WSChatConnection::~WSChatConnection() {
  // Released before anything else, so tasks already queued for this object find it expired and do
  // nothing.
  life_.reset();
  shared_->killThread = true;
  shared_->openingCancelled = true;
  shared_->opening.request_stop();
  // A close under way is left to finish; anything else is cut at once so the
  // loop ends.
  if (!shared_->closing) shared_->ws.Abort();
}

void WSChatConnection::Connect() {
  std::weak_ptr<void> life = life_;
  // Set on the caller's side, so IsConnecting is true as soon as Connect returns, even if the
  // thread has not run yet.
  shared_->openingUnderWay = true;
  StartWorker(shared_, [shared = shared_, life, owner = this, url = serverUri_] {
    // The guard clears the flag on every way out of the worker, the early returns in the handlers
    // included.
    struct Ended {
      Shared& s;
      ~Ended() { s.openingUnderWay = false; }
    } ended{*shared};
    try {
      shared->ws.Connect(url, shared->opening.get_token());
    } catch (const platform::WebSocketError& e) {
      if (shared->openingCancelled) return;
      // A timeout is not logged but falls through to the posted task, which finds the socket not
      // open and tells the listeners of a loss. Other failures are logged and end here.
      if (e.GetKind() != platform::WebSocketError::Kind::TimedOut) {
        // The address names no secret: the token travels only in the session request.
        engine::Debug::LogError(std::string("[ClubChat] could not open the chat: ") + e.what());
        return;
      }
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("[ClubChat] could not open the chat: ") + e.what());
      return;
    }
    if (shared->openingCancelled) return;
    Post(life, owner, [](WSChatConnection& c) { c.OnOpeningEnded(); });
  });
}

void WSChatConnection::CancelOpening() {
  shared_->openingCancelled = true;
  shared_->opening.request_stop();
}

bool WSChatConnection::IsConnecting() const {
  if (shared_->openingCancelled) return false;
  return shared_->openingUnderWay || shared_->ws.State() == platform::WebSocketState::Connecting;
}

bool WSChatConnection::IsConnectionOpen() const { return shared_->ws.State() == platform::WebSocketState::Open; }

void WSChatConnection::OnOpeningEnded() {
  if (IsConnectionOpen()) {
    // Cleared before the loop starts; a flag left over from an earlier stop would end the loop
    // before its first frame.
    shared_->killThread = false;
    // Lets CatchExceptionEvent report again, since it fires once for each opening.
    exceptionCatched_ = false;
    // Started before the listeners are told, so a request they send straight away already has a
    // reader for its answer.
    StartReceiveLoop();
    Notify(true);
  } else {
    Notify(false);
  }
}

void WSChatConnection::Notify(bool acquired) {
  // Works on a copy because a listener may subscribe or unsubscribe from inside its callback.
  const std::vector<IConnectionStateListener*> listeners = allConnectionStateListener_;
  for (IConnectionStateListener* l : listeners) {
    // Skips a listener removed earlier in the same round, whose pointer may no longer be valid.
    // One added during the round is not called until the next.
    if (std::find(allConnectionStateListener_.begin(), allConnectionStateListener_.end(), l) ==
        allConnectionStateListener_.end())
      continue;
    if (acquired)
      l->OnConnectionAcquired();
    else
      l->OnConnectionLost(false);
  }
}

void WSChatConnection::StartReceiveLoop() {
  // Guards against a second loop on the same socket; two readers would split the fragments of one
  // message between them.
  if (receiveStarted_) return;
  receiveStarted_ = true;
  std::weak_ptr<void> life = life_;
  StartWorker(shared_, [shared = shared_, life, owner = this] { RunReceive(shared, life, owner); });
}

// Off the main thread: touches only the socket, the frame buffer, the stop
// flag and the task queue; each decoded request reaches `owner` as one task.
void WSChatConnection::RunReceive(const std::shared_ptr<Shared>& shared, const std::weak_ptr<void>& life,
                                  WSChatConnection* owner) {
  std::string frame;
  while (!shared->killThread) {
    FrameOutcome outcome;
    try {
      outcome = ReceiveFrame(*shared, frame);
    } catch (const std::exception&) {
      // A receive error ends the loop; the pings tell the loss.
      break;
    }
    if (outcome == FrameOutcome::Ended) break;
    if (outcome == FrameOutcome::TooLarge) {
      engine::Debug::LogWarning("[ClubChat] a chat frame passed the size limit: dropped, socket closed");
      shared->ws.Abort();
      break;
    }
    // Text messages are ignored without ending the loop; only binary ones carry envelopes.
    if (outcome == FrameOutcome::NotBinary) continue;
    ChatFrame decoded = DecodeFrame(frame, shared->maxFrameBytes);
    if (!decoded.readable) {
      engine::Debug::LogWarning("[ClubChat] an undecodable chat frame: socket closed");
      shared->ws.Abort();
      break;
    }
    // An envelope without its request is the server's business: dropped, the socket kept.
    if (!decoded.request) continue;
    // Held by shared_ptr so the posted std::function can be copied without copying the request,
    // and the request lives until its task has run.
    std::shared_ptr<chat::req> payload = std::move(decoded.request);
    switch (payload->data_case()) {
      case chat::req::kSessionStateData:
        Post(life, owner, [payload](WSChatConnection& c) { c.OnSessionStateResponse(payload->session_state_data()); });
        break;
      case chat::req::kChatMessageData:
        Post(life, owner, [payload](WSChatConnection& c) { c.OnChatMessageResponse(payload->chat_message_data()); });
        break;
      case chat::req::kPresenceMessageData:
        Post(life, owner,
             [payload](WSChatConnection& c) { c.OnPresenceMessageResponse(payload->presence_message_data()); });
        break;
      case chat::req::kChatHistoryResponseData:
        Post(life, owner,
             [payload](WSChatConnection& c) { c.OnChatHistoryResponse(payload->chat_history_response_data()); });
        break;
      case chat::req::kDisconnectEventData:
        Post(life, owner, [payload](WSChatConnection& c) { c.OnDisconnectEvent(payload->disconnect_event_data()); });
        break;
      case chat::req::kPong:
        Post(life, owner, [payload](WSChatConnection& c) { c.OnPongReceived(payload->pong()); });
        break;
      // Other request kinds, such as those the client itself sends, are ignored and the loop goes
      // on.
      default:
        break;
    }
  }
  shared->killThread = false;
}

// Null and duplicate listeners are ignored, so each is called once per change. The list holds
// plain pointers without owning them, so a listener must unsubscribe before it is destroyed.
void WSChatConnection::Subscribe(IConnectionStateListener* listener) {
  if (listener == nullptr) return;
  if (std::find(allConnectionStateListener_.begin(), allConnectionStateListener_.end(), listener) ==
      allConnectionStateListener_.end())
    allConnectionStateListener_.push_back(listener);
}

void WSChatConnection::Unsubscribe(IConnectionStateListener* listener) {
  auto it = std::find(allConnectionStateListener_.begin(), allConnectionStateListener_.end(), listener);
  if (it != allConnectionStateListener_.end()) allConnectionStateListener_.erase(it);
}

chat::envelope WSChatConnection::AddEnvelope(const chat::req& request) {
  chat::envelope env;
  const std::string encoded = request.SerializeAsString();
  // The comparison is strict: a request of exactly the threshold size still goes uncompressed.
  if (encoded.size() > kPacketCompressTreshold) {
    env.set_type(chat::envelope::CompressedReqT);
    env.set_compressed(platform::Zlib::Compress(encoded, -1));
  } else {
    env.set_type(chat::envelope::UncompressedReqT);
    *env.mutable_uncompressed() = request;
  }
  // The size of the serialized request before compression, set for both envelope types.
  env.set_uncompressed_size(static_cast<uint32_t>(encoded.size()));
  return env;
}

std::string WSChatConnection::EncodeMsg(const chat::envelope& envelope) { return envelope.SerializeAsString(); }

std::optional<chat::req> WSChatConnection::RemoveEnvelope(const chat::envelope& env, size_t maxBytes) {
  if (env.type() == chat::envelope::UncompressedReqT) {
    if (!env.has_uncompressed()) return std::nullopt;
    return env.uncompressed();
  }
  if (!env.has_compressed()) return std::nullopt;
  std::string inflated;
  try {
    // The limit is passed on for the inflated bytes too, since a small compressed frame can expand
    // to many times its size.
    inflated = platform::Zlib::Decompress(env.compressed(), maxBytes);
  } catch (const platform::ZlibError&) {
    return std::nullopt;
  }
  chat::req request;
  // A field the server leaves out reads as its default, as on the game server's frames.
  if (!request.ParsePartialFromString(inflated)) return std::nullopt;
  return request;
}

// Has three results that RunReceive treats differently: not readable closes the socket, readable
// without a request is dropped, and readable with a request is dispatched.
WSChatConnection::ChatFrame WSChatConnection::DecodeFrame(const std::string& frame, size_t maxBytes) {
  if (frame.size() > maxBytes) return {};
  chat::envelope env;
  if (!env.ParsePartialFromString(frame)) return {};
  // Asked before unwrapping, so that an empty result from RemoveEnvelope below can only mean
  // damaged data and not a missing request.
  if (!CarriesRequest(env)) return {true, nullptr};
  std::optional<chat::req> request = RemoveEnvelope(env, maxBytes);
  if (!request) return {};
  return {true, std::make_shared<chat::req>(std::move(*request))};
}

// True means the bytes were handed to the socket, not that the server answered. A socket that is
// not open is reported as a loss at once, while an exception during sending is only logged and
// left for the pings to notice.
bool WSChatConnection::SendRequest(const chat::req& r) {
  if (!IsConnectionOpen()) {
    CatchExceptionEvent();
    return false;
  }
  try {
    const std::string bytes = EncodeMsg(AddEnvelope(r));
    shared_->ws.SendBinary(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("[ClubChat] a chat request was not sent: ") + e.what());
    return false;
  }
}

bool WSChatConnection::RequestSessionState(const protocol::chat_info& chatInfo, uint32_t lastMsgTimestamp) {
  chat::req r;
  chat::session_request* s = r.mutable_session_request_data();
  s->set_token(chatInfo.token());
  s->set_room_id(chatInfo.room_id());
  s->set_user_id(PlayerId());
  s->set_last_msg_timestamp(lastMsgTimestamp);
  return SendRequest(r);
}

bool WSChatConnection::RequestChatMessage(const std::string& msgContent) {
  chat::req r;
  r.mutable_user_input_data()->set_content(msgContent);
  r.mutable_user_input_data()->set_client_id(PlayerId());
  return SendRequest(r);
}

bool WSChatConnection::RequestStickerMessage(const std::string& stickerId) {
  chat::req r;
  r.mutable_sticker_input_data()->set_content(stickerId);
  r.mutable_sticker_input_data()->set_client_id(PlayerId());
  return SendRequest(r);
}

// The entries arrive later as a separate frame, through OnChatHistoryResponse.
bool WSChatConnection::RequestChatHistory(uint32_t lastMsg) {
  chat::req r;
  r.mutable_chat_history_request_data()->set_timestamp(lastMsg);
  return SendRequest(r);
}

bool WSChatConnection::SendPingToServer() {
  chat::req r;
  r.mutable_ping()->set_user_id(PlayerId());
  return SendRequest(r);
}

void WSChatConnection::CatchExceptionEvent() {
  // Reports a loss once; OnOpeningEnded arms it again after a successful opening.
  if (exceptionCatched_) return;
  if (OnLoginPage()) {
    const ServerConnection* connection = ServerConnection::Instance();
    // On the login page only a failed game server counts.
    if (connection == nullptr || !connection->ExceptionCatched()) return;
  }
  if (OfflineMode()) return;
  pingResponseNotArrived_ = 0;
  // Set before Notify, so a listener that tries to send from its callback does not come back in
  // here and notify again.
  exceptionCatched_ = true;
  // A socket left as it was would still read as open and keep the next
  // chat details from connecting anew.
  shared_->killThread = true;
  if (!shared_->closing) shared_->ws.Abort();
  Notify(false);
}

// Returns 0 when no ping is due in the present state, 1 when the pings should go on, and -1 when
// the connection has been given up.
int32_t WSChatConnection::PingLoop() {
  if (OfflineMode() || OnLoginPage() || exceptionCatched_) return 0;
  // Counted before sending, and set back by a matching pong. With a limit of 3 and no answers, the
  // first three calls return 1; the fourth raises the count to 4 and ends the connection.
  ++pingResponseNotArrived_;
  SendPingToServer();
  // If the socket was no longer open, the send above has already reported the loss.
  if (exceptionCatched_) return -1;
  // While the game is paused or nearly so, unanswered pings are not held against the connection.
  if (engine::Time::timeScale() < 0.2f) pingResponseNotArrived_ = 0;
  int32_t maxUnanswered = 3;
  if (ConfigurationManager* config = ConfigurationManager::Instance()) {
    try {
      maxUnanswered = config->GetMaxPingInactivityTime();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("[ClubChat] no ping limit configured, 3 kept: ") + e.what());
    }
  }
  const GameManager* game = GameManager::Instance();
  // In practice gameplay the count still grows but is not acted on, so without a pong the loss is
  // reported at the first ping after practice ends.
  if (pingResponseNotArrived_ <= maxUnanswered || (game != nullptr && game->IsInPracticeGameplay())) return 1;
  CatchExceptionEvent();
  pingResponseNotArrived_ = 0;
  return -1;
}

void WSChatConnection::OnPongReceived(const chat::keep_alive_message& pangData) {
  // A pong that names another user leaves the count as it is.
  if (pangData.user_id() == PlayerId()) pingResponseNotArrived_ = 0;
}

void WSChatConnection::OnSessionStateResponse(const chat::session_state& response) {
  CorvellClubChatManager* manager = CorvellClubChatManager::Instance();
  if (manager == nullptr) return;
  if (response.state_data() == chat::session_state::Success) {
    // The history is handed over before the session is declared ready; when the response has none,
    // the manager gets an empty list.
    manager->OnChatHistoryReceived(ConvertHistory(response.has_history() ? &response.history() : nullptr));
    manager->SessionStateReceived();
  } else {
    manager->DisconnectFromChat();
  }
}

void WSChatConnection::OnChatHistoryResponse(const chat::chat_history_response& response) {
  if (CorvellClubChatManager* manager = CorvellClubChatManager::Instance())
    manager->OnChatHistoryReceived(ConvertHistory(&response));
}

void WSChatConnection::OnDisconnectEvent(const chat::disconnect_event&) {
  if (CorvellClubChatManager* manager = CorvellClubChatManager::Instance()) manager->DisconnectFromChat();
}

void WSChatConnection::OnPresenceMessageResponse(const chat::presence_message&) {}

std::shared_ptr<ChatData> WSChatConnection::GetChatData(const chat::dialog_message& msg, int32_t id, uint32_t timestamp) {
  const std::string player = PlayerId();
  // The empty check matters: without player data, a message lacking a user id would otherwise
  // match and show as the player's own.
  if (!player.empty() && msg.user_id() == player)
    return std::make_shared<ChatDataSentStandard>(msg.content(), id, msg.user_id(), false, timestamp);
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  // Messages from others need a current club; the null result makes both callers leave the message
  // out.
  if (clubs == nullptr || !clubs->UserIsInAClub()) return nullptr;
  return std::make_shared<ChatDataReceivedStandard>(msg.content(), id, msg.user_id(), false, timestamp);
}

// Keeps the order of the server's entries and leaves out those that give no item. Text lines are
// converted even without a manager, whereas stickers and news need one to build them.
std::vector<std::shared_ptr<BaseData>> WSChatConnection::ConvertHistory(const chat::chat_history_response* history) {
  std::vector<std::shared_ptr<BaseData>> items;
  if (history == nullptr) return items;
  CorvellClubChatManager* manager = CorvellClubChatManager::Instance();
  for (const chat::chat_message_history& entry : history->history()) {
    const chat::chat_message& line = entry.msg();
    std::shared_ptr<BaseData> item;
    if (line.has_dialog_msg_data())
      item = GetChatData(line.dialog_msg_data(), ClubChatItems::MessageIdOf(line.id()), line.timestamp());
    else if (line.has_sticker_msg_data())
      item = manager != nullptr ? manager->CreateStickerMessage(line, true) : nullptr;
    else
      item = manager != nullptr ? manager->CreateNewsMessage(line, true) : nullptr;
    if (item) items.push_back(std::move(item));
  }
  return items;
}

void WSChatConnection::OnChatMessageResponse(const chat::chat_message& response) {
  CorvellClubChatManager* manager = CorvellClubChatManager::Instance();
  if (manager == nullptr) return;
  if (response.has_dialog_msg_data()) {
    std::shared_ptr<ChatData> text =
        GetChatData(response.dialog_msg_data(), ClubChatItems::MessageIdOf(response.id()), response.timestamp());
    if (text) manager->OnMessageReceived(text);
    return;
  }
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  // Requests to join are withheld from players with the plain Member role, and also when the role
  // cannot be looked up because there is no club manager.
  if (response.has_request_to_join_msg_data() &&
      (clubs == nullptr || clubs->IsUserRole(PlayerId(), RYClubs::MemberRole::Member)))
    return;
  if (response.has_sticker_msg_data()) {
    if (std::shared_ptr<ChatStickerData> sticker = manager->CreateStickerMessage(response, false))
      manager->OnStickerReceived(sticker);
    return;
  }
  // What remains, including the join requests let through above, is treated as news and shown only
  // to a player in a club.
  if (clubs == nullptr || !clubs->UserIsInAClub()) return;
  std::shared_ptr<ChatNewsData> news = manager->CreateNewsMessage(response, true);
  // Leaves before the unread count and the latest id change, so both only ever reflect news that
  // is really added.
  if (!news) return;
  manager->SetUnreadMessageCount(manager->unreadChatMessages + 1);
  manager->mostRecentMessageID = news->MessageId;
  manager->AddMessage(news);
}

void WSChatConnection::DisconnectFromServer() {
  // Set even when the socket is not open, so a loop still running stops at its next check.
  shared_->killThread = true;
  if (!IsConnectionOpen()) return;
  // Set before the worker starts, so destroying the object right after this call does not abort
  // the socket ahead of the close.
  shared_->closing = true;
  // Closing may wait for the server, so it runs on a worker. The captured block keeps the socket
  // alive even if the connection object goes first.
  StartWorker(shared_, [shared = shared_] {
    try {
      shared->ws.Close(1000, "");
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("[ClubChat] closing the chat: ") + e.what());
    }
  });
}

bool WSChatConnection::StopWorkers(std::chrono::milliseconds bound) {
  Workers& w = workers();
  // A unique_lock, because the waits below must release the mutex for the workers to mark
  // themselves ended.
  std::unique_lock lock(w.mutex);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // Cuts the sockets; with `closes`, those whose close is under way too.
  auto cut = [&w](bool closes) {
    for (Workers::Worker& worker : w.all) {
      const std::shared_ptr<Shared> shared = worker.shared.lock();
      // No block left means the socket is already gone and there is nothing to cut.
      if (!shared) continue;
      shared->killThread = true;
      shared->openingCancelled = true;
      shared->opening.request_stop();
      if (closes || !shared->closing) shared->ws.Abort();
    }
  };
  // True for an empty list, so with no workers the first wait returns at once.
  auto allEnded = [&w] { return std::all_of(w.all.begin(), w.all.end(), [](const auto& x) { return x.ended; }); };
  cut(false);
  // A close under way may take half the time to hear the server's answer.
  if (!w.ended.wait_until(lock, deadline - bound / 2, allEnded)) {
    cut(true);
    w.ended.wait_until(lock, deadline, allEnded);
  }
  JoinEnded(w);
  // Entries still listed after the join belong to workers that missed the deadline, so success
  // means that none are left.
  if (w.all.empty()) return true;
  engine::Debug::LogError("[ClubChat] " + std::to_string(w.all.size()) + " chat workers did not end in time");
  for (Workers::Worker& worker : w.all) {
    if (worker.thread.joinable()) worker.thread.detach();
  }
  // Detached entries stay listed until they end, so the exit still sees them counted.
  return false;
}
