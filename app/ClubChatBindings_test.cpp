// The club chat as the client binds it: only the players the server put in
// the chat's test group connect, and the game server's loss closes the chat.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameMatchServices.h"
#include "app/OnlineMatchBindings.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/WSChatConnection.h"
#include "config/ReroraABTests.h"
#include "testing/ClubChatRoom.h"
#include "testing/EngineFixture.h"
#include "testing/TestCertificates.h"

namespace club_chat_bindings {

// Runs the client's chat manager against a loopback room over TLS. The token "t" and room id "r"
// appear both in the room's script and in the info handed to the client, so change them together.
class ClubChatBindingsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindClubChat(waiting);
    // The room presents a certificate from the test's own CA, so the chat's sockets are given that
    // CA file before a test connects.
    WSChatConnection::settings().extraCaFile = certificates.CaFile().string();
    freekick::testing::ClubChatRoomScript script;
    script.token = "t";
    script.roomId = "r";
    room = std::make_unique<freekick::testing::ClubChatRoom>(script, certificates.Good());
    tests = ReroraABTests::GetOrCreate(true);
    chat = CorvellClubChatManager::GetOrCreate(true);
    info.set_host("127.0.0.1");
    // The port is read from the running room, which is why the room is built before this info.
    info.set_port(room->Port());
    info.set_path("/");
    info.set_token("t");
    info.set_room_id("r");
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // A socket's worker still setting up TLS when the process exits races its clean-up.
    freekick::testing::WaitForChatSocketsToClose();
    // The room goes last, after the wait, so it is still there while the sockets close.
    room.reset();
  }
  freekick::testing::TestCertificates certificates;
  std::unique_ptr<freekick::testing::ClubChatRoom> room;
  // Plain pointers to what GetOrCreate returned; the fixture does not delete them.
  ReroraABTests* tests = nullptr;
  CorvellClubChatManager* chat = nullptr;
  protocol::chat_info info;
};

// The cases share one manager and nothing disconnects between them, so the connecting case has to
// stay last: a connection left by it would spoil a later case that expects null.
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
    tests->TreatABTestData(c.groups);
    chat->TryConnectToChat(info);
    // No frame is stepped first, so this checks that a connection object exists, not that the room
    // has accepted it.
    EXPECT_EQ(chat->CurrentConnection() != nullptr, c.connects);
  }
}

TEST_F(ClubChatBindingsTest, TheGameServersLossClosesTheChat) {
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"clubs_chat", "A"}});
  chat->TryConnectToChat(info);
  // Up to 4000 rounds with a sleep of at least 1 ms each, so roughly four seconds or more. Running
  // out does not fail here; the assertion below does that.
  for (int32_t i = 0; i < 4000 && !chat->chatHistoryLoaded; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(chat->ChatAvailable());
  freekick::app::GameMatchServices services;
  services.DisconnectFromClubChat();
  EXPECT_FALSE(chat->ChatAvailable());
  // The close has to reach the room without further engine steps; this loop only sleeps.
  for (int32_t i = 0; i < 4000 && room->Closes().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(room->Closes().empty());
  // 1000 is WebSocket's normal closure code, so the room sees a deliberate goodbye, not a dropped
  // line.
  EXPECT_EQ(room->Closes().front().code, 1000);
}

}  // namespace club_chat_bindings
