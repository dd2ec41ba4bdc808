#pragma once
// The club chat: decides when the chat connection is made and dropped. The
// club records hand in where the club's chat runs (TryConnectToChat); the
// match drops the chat when the game-server connection goes. The chat's room
// (history, lines, pings, stickers) comes with the rest of the clubs; until
// then only the connection's making and closing live here, and the
// websocket itself is whatever `hooks.makeConnection` gives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Manager.h"
#include "protocol/chat.pb.h"

class CorvellClubChatManager : public Manager<CorvellClubChatManager> {
 public:
  static constexpr const char* CHAT_AB_TEST = "clubs_chat";

  // One attempt at the chat server: made, opened once, then closed or lost.
  class Connection {
   public:
    virtual ~Connection() = default;
    // Starts opening and returns at once.
    virtual void Connect() = 0;
    virtual bool IsConnecting() const = 0;
    virtual bool IsConnectionOpen() const = 0;
    virtual void DisconnectFromServer() = 0;
  };

  struct Hooks {
    // The player is in the test group that has the chat.
    std::function<bool()> chatEnabled;
    // The scheme of the game server's HTTP side channel, "http://" or "https://".
    std::function<std::string()> protocolHeader;
    // A connection to `scheme`://`host`:`port`; none while no transport exists.
    std::function<std::unique_ptr<Connection>(const std::string& scheme, const std::string& host, uint32_t port)>
        makeConnection;
  };
  static Hooks& hooks();

  static CorvellClubChatManager* Instance() { return Get(); }

  // "ws" beside a plain game server, else "wss".
  static std::string ChatScheme(const std::string& protocolHeader);

  // Set when the player has just joined a club: the chat's first page greets them.
  bool justJoinedClub = false;

  void TryConnectToChat(const protocol::chat_info& info);
  // Forgets the chat lines of the club left (the room keeps none yet).
  void ClearAllMessages() {}
  void DisconnectFromChat();
  bool ChatEnabled() const;
  // A connection exists and is open.
  bool ChatAvailable() const;

  const protocol::chat_info& ChatInfo() const { return chatInfo_; }
  Connection* CurrentConnection() const { return wsChat_.get(); }

  void OnDestroy() override;

 private:
  protocol::chat_info chatInfo_;
  std::unique_ptr<Connection> wsChat_;
};
