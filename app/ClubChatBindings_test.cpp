// The club chat as the client binds it: only the players the server put in
// the chat's test group connect, and the game server's loss closes the chat.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameMatchServices.h"
#include "app/OnlineMatchBindings.h"
#include "clubs/CorvellClubChatManager.h"
#include "config/ReroraABTests.h"
#include "testing/EngineFixture.h"

namespace {

class OpenConnection : public CorvellClubChatManager::Connection {
 public:
  explicit OpenConnection(bool& closed) : closed_(closed) {}
  bool open = false;
  void Connect() override { open = true; }
  bool IsConnecting() const override { return false; }
  bool IsConnectionOpen() const override { return open; }
  void DisconnectFromServer() override { closed_ = true; }

 private:
  bool& closed_;
};

class ClubChatBindingsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindClubChat(waiting);
    CorvellClubChatManager::hooks().makeConnection = [this](const std::string&, const std::string&, uint32_t) {
      ++made;
      return std::make_unique<OpenConnection>(closed);
    };
    tests = ReroraABTests::GetOrCreate(true);
    chat = CorvellClubChatManager::GetOrCreate(true);
    info.set_host("chat.example");
    info.set_port(9443);
    info.set_path("/");
    info.set_token("t");
    info.set_room_id("r");
  }
  ReroraABTests* tests = nullptr;
  CorvellClubChatManager* chat = nullptr;
  protocol::chat_info info;
  int32_t made = 0;
  bool closed = false;
};

TEST_F(ClubChatBindingsTest, OnlyTheChatGroupConnects) {
  struct Case {
    const char* name;
    std::vector<ReroraABTests::Registration> groups;
    bool connects;
  };
  const Case cases[] = {
      {"no groups", {}, false},
      {"the other group", {{"clubs_chat", "B"}}, false},
      {"another test's A", {{"clubs_chat_v2", "A"}}, false},
      {"the chat group", {{"clubs_chat", "A"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    made = 0;
    tests->TreatABTestData(c.groups);
    chat->TryConnectToChat(info);
    EXPECT_EQ(made, c.connects ? 1 : 0);
  }
}

TEST_F(ClubChatBindingsTest, TheGameServersLossClosesTheChat) {
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"clubs_chat", "A"}});
  chat->TryConnectToChat(info);
  ASSERT_TRUE(chat->ChatAvailable());
  freekick::app::GameMatchServices services;
  services.DisconnectFromClubChat();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(chat->ChatAvailable());
}

}  // namespace
