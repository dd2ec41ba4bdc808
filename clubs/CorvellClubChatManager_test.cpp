// When the club chat connects and when it lets go: the test group, the
// scheme beside the game server's, one attempt at a time, and a close only
// of an open connection.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubChatManager.h"
#include "testing/EngineFixture.h"

namespace {

using Connection = CorvellClubChatManager::Connection;

enum class SocketState { Idle, Connecting, Open, Closed };

// A connection whose state the test sets; it notes what was asked of it.
class ScriptedConnection : public Connection {
 public:
  explicit ScriptedConnection(std::vector<std::string>& log) : log_(log) {}
  SocketState state = SocketState::Idle;
  void Connect() override {
    log_.push_back("connect");
    state = SocketState::Connecting;
  }
  bool IsConnecting() const override { return state == SocketState::Connecting; }
  bool IsConnectionOpen() const override { return state == SocketState::Open; }
  void DisconnectFromServer() override {
    log_.push_back("close");
    state = SocketState::Closed;
  }

 private:
  std::vector<std::string>& log_;
};

class ClubChatTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto& h = CorvellClubChatManager::hooks();
    h.chatEnabled = [this] { return enabled; };
    h.protocolHeader = [this] { return header; };
    h.makeConnection = [this](const std::string& scheme, const std::string& host, uint32_t port) {
      made.push_back(scheme + "://" + host + ":" + std::to_string(port));
      auto c = std::make_unique<ScriptedConnection>(asked);
      last = c.get();
      return c;
    };
    chat = CorvellClubChatManager::GetOrCreate(true);
    ASSERT_NE(chat, nullptr);
  }

  static protocol::chat_info Info(const std::string& host, uint32_t port, const std::string& room) {
    protocol::chat_info i;
    i.set_host(host);
    i.set_port(port);
    i.set_path("/ignored");
    i.set_token("t-" + room);
    i.set_room_id(room);
    return i;
  }

  bool enabled = true;
  std::string header = "https://";
  std::vector<std::string> made, asked;
  ScriptedConnection* last = nullptr;
  CorvellClubChatManager* chat = nullptr;
};

TEST_F(ClubChatTest, ConnectsOnlyInTheChatGroupWithTheSchemeOfTheGameServer) {
  struct Case {
    const char* name;
    bool enabled;
    const char* header;
    std::vector<std::string> made;
  };
  // Out of the group first, before any details were kept.
  const Case cases[] = {
      {"not in the test group", false, "https://", {}},
      {"beside a secure game server", true, "https://", {"wss://chat.example:9443"}},
      {"beside a plain game server", true, "http://", {"ws://chat.example:9443"}},
      {"no side channel known", true, "", {"wss://chat.example:9443"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enabled = c.enabled;
    header = c.header;
    made.clear();
    asked.clear();
    // The case before lost its connection.
    if (last != nullptr) last->state = SocketState::Closed;
    chat->TryConnectToChat(Info("chat.example", 9443, c.name));
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(asked.size(), c.made.size());
    // Out of the group nothing is kept either.
    EXPECT_EQ(chat->ChatInfo().room_id(), c.enabled ? c.name : "");
  }
}

TEST_F(ClubChatTest, AnAttemptUnderWayOrOpenStaysAndADeadOneIsReplaced) {
  chat->TryConnectToChat(Info("a.example", 1, "room-1"));
  ASSERT_EQ(made.size(), 1u);
  ScriptedConnection* first = last;

  // Opening, then open: the new details are kept for it, no second attempt.
  chat->TryConnectToChat(Info("b.example", 2, "room-2"));
  first->state = SocketState::Open;
  chat->TryConnectToChat(Info("c.example", 3, "room-3"));
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(chat->ChatInfo().room_id(), "room-3");
  EXPECT_EQ(chat->CurrentConnection(), first);
  EXPECT_TRUE(chat->ChatAvailable());

  // Lost: the next details make a new attempt.
  first->state = SocketState::Closed;
  EXPECT_FALSE(chat->ChatAvailable());
  chat->TryConnectToChat(Info("d.example", 4, "room-4"));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1], "wss://d.example:4");
  EXPECT_NE(chat->CurrentConnection(), nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"connect", "connect"}));
}

TEST_F(ClubChatTest, DisconnectClosesAnOpenConnectionAndLeavesOneStillOpening) {
  chat->TryConnectToChat(Info("a.example", 1, "room-1"));
  // Still opening: it stays and may still enter the room.
  chat->DisconnectFromChat();
  EXPECT_NE(chat->CurrentConnection(), nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"connect"});

  last->state = SocketState::Open;
  chat->DisconnectFromChat();
  EXPECT_EQ(chat->CurrentConnection(), nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"connect", "close"}));
  // Nothing left to close.
  chat->DisconnectFromChat();
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ClubChatTest, WithoutATransportNothingConnectsAndTheMissIsLogged) {
  CorvellClubChatManager::hooks().makeConnection = nullptr;
  chat->TryConnectToChat(Info("a.example", 1, "room-1"));
  EXPECT_EQ(chat->CurrentConnection(), nullptr);
  EXPECT_FALSE(chat->ChatAvailable());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no chat connection for wss://a.example:1"));
}

}  // namespace
