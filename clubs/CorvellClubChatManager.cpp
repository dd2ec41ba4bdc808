#include "clubs/CorvellClubChatManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CorvellClubChatManager, engine::Component);

namespace {

const bool kResetHook = (engine::OnEngineReset([] { CorvellClubChatManager::hooks() = {}; }), true);

}  // namespace

CorvellClubChatManager::Hooks& CorvellClubChatManager::hooks() {
  static Hooks h;
  return h;
}

std::string CorvellClubChatManager::ChatScheme(const std::string& protocolHeader) {
  return protocolHeader == "http://" ? "ws" : "wss";
}

bool CorvellClubChatManager::ChatEnabled() const { return hooks().chatEnabled && hooks().chatEnabled(); }

bool CorvellClubChatManager::ChatAvailable() const { return wsChat_ && wsChat_->IsConnectionOpen(); }

void CorvellClubChatManager::TryConnectToChat(const protocol::chat_info& info) {
  if (!ChatEnabled()) return;
  chatInfo_ = info;
  if (wsChat_ && !wsChat_->IsConnecting() && !wsChat_->IsConnectionOpen()) {
    // A dead attempt: dropped, a new one follows.
    DisconnectFromChat();
    wsChat_.reset();
  }
  // One opening or open stays; it enters the room with the details just stored.
  if (wsChat_) return;
  const std::string scheme = ChatScheme(hooks().protocolHeader ? hooks().protocolHeader() : std::string());
  if (hooks().makeConnection) wsChat_ = hooks().makeConnection(scheme, info.host(), info.port());
  if (!wsChat_) {
    engine::Debug::LogWarning("[ClubChat] no chat connection for " + scheme + "://" + info.host() + ":" +
                              std::to_string(info.port()));
    return;
  }
  wsChat_->Connect();
}

void CorvellClubChatManager::DisconnectFromChat() {
  // One still opening is left to open.
  if (wsChat_ && wsChat_->IsConnectionOpen()) {
    wsChat_->DisconnectFromServer();
    wsChat_.reset();
  }
}

void CorvellClubChatManager::OnDestroy() {
  DisconnectFromChat();
  Manager::OnDestroy();
}
