// The chat's websocket against the scripted loopback room (TLS, the test CA):
// the address, the session, opening limits and cancels, losses from sends and
// unanswered pings, the frame cap, and the normal closure.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/WSChatConnection.h"
#include "net/IConnectionStateListener.h"
#include "persistence/PlayerData.h"
#include "protocol/chat.pb.h"
#include "protocol/club_chat.pb.h"
#include "testing/ClubChatRoom.h"
#include "testing/EngineFixture.h"
#include "testing/LoopbackListener.h"
#include "testing/TestCertificates.h"

namespace ws_chat_connection {

using freekick::testing::ClubChatRoom;
using freekick::testing::ClubChatRoomScript;

// Counts what the connection reports. The expectation inside OnConnectionLost applies to each test
// that subscribes this listener: a loss flagged as requested fails it, even where the test only
// checks the number of losses.
struct RecordingListener : IConnectionStateListener {
  int32_t acquired = 0;
  int32_t lost = 0;
  void OnConnectionAcquired() override { ++acquired; }
  void OnConnectionLost(bool requested) override {
    EXPECT_FALSE(requested);
    ++lost;
  }
};

// Accepts TCP connections and never says a word: an opening that hangs.
class SilentPeer {
 public:
  // The constructor only listens; the class never reads, writes or runs io_. A client can
  // therefore finish its TCP connect and then wait for a TLS answer that doesn't come, which keeps
  // the opening pending until its limit or a cancel.
  SilentPeer() : acceptor_(io_) { port_ = freekick::testing::ListenOnLoopback(acceptor_); }
  uint16_t Port() const { return port_; }

 private:
  // Must stay declared before acceptor_: members are built in order of declaration and destroyed
  // in reverse, and the acceptor needs a living io_context at both ends.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  uint16_t port_ = 0;
};

class WSChatConnectionTest : public EngineFixture {
 protected:
  // The test CA has to be in the settings before a connection opens, and the player "u-me" has to
  // exist before the chat manager connects, since the session request carries that id. StartRoom
  // is left to each test, because the scripts differ.
  void SetUp() override {
    EngineFixture::SetUp();
    certificates_ = std::make_unique<freekick::testing::TestCertificates>();
    WSChatConnection::settings().extraCaFile = certificates_->CaFile().string();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "u-me";
    CorvellClubChatManager::hooks().chatEnabled = [] { return true; };
    chat_ = CorvellClubChatManager::GetOrCreate(true);
  }
  // The order matters. The borrowed chat_ pointer is dropped before the engine goes, and the room
  // stays up during the engine's teardown so that closing sockets still have a peer. The wait
  // comes last because a socket can outlive its connection object until its last worker returns.
  void TearDown() override {
    chat_ = nullptr;
    EngineFixture::TearDown();
    room_.reset();
    freekick::testing::WaitForChatSocketsToClose();
  }

  // Read the port again after each call. The assignment builds the new room before it destroys the
  // old one, so a test that needs the first room gone resets room_ itself.
  void StartRoom(ClubChatRoomScript script) {
    room_ = std::make_unique<ClubChatRoom>(std::move(script), certificates_->Good());
  }
  // The ids 1 to 3 are relied on elsewhere: tests expect three shown items, a newest id of 3 and a
  // local echo numbered 4. The token and room id must match those in Info.
  static ClubChatRoomScript Script() {
    ClubChatRoomScript s;
    s.token = "secret-token";
    s.roomId = "room-1";
    s.history = {ClubChatRoom::Dialog(1, "u-me", "first"), ClubChatRoom::Sticker(2, "u-me", "25001"),
                 ClubChatRoom::Join(3, "u-other")};
    return s;
  }
  // The default token is the one Script() expects; passing another gives the refused session.
  protocol::chat_info Info(uint16_t port, const std::string& token = "secret-token") const {
    protocol::chat_info i;
    i.set_host("127.0.0.1");
    i.set_port(port);
    i.set_path("/chat");
    i.set_token(token);
    i.set_room_id("room-1");
    return i;
  }
  // Frames of the manual clock, each with a short real pause for the peers.
  bool RunUntil(const std::function<bool()>& condition, int32_t maxFrames = 4000) {
    // The condition is tested before each step, so one that already holds costs no frame. The real
    // sleep is needed because sockets work on their own threads: 4000 frames of manual clock alone
    // could pass before a peer answers. The check after the loop catches a change made by the last
    // step.
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  bool InRoom() {
    return RunUntil([&] { return chat_->chatHistoryLoaded; });
  }

  std::unique_ptr<freekick::testing::TestCertificates> certificates_;
  std::unique_ptr<ClubChatRoom> room_;
  CorvellClubChatManager* chat_ = nullptr;
};

// Each of the two conditions is broken on its own: a plain header with a foreign host, then a
// loopback host with a secure header. Both must fall back to wss.
TEST(WSChatConnectionAddressTest, PlainOnlyBesideAPlainGameServerAndToALoopbackHost) {
  EXPECT_EQ(WSChatConnection::ChatAddress("http://", "127.0.0.1", 9000), "ws://127.0.0.1:9000/");
  EXPECT_EQ(WSChatConnection::ChatAddress("http://", "localhost", 9000), "ws://localhost:9000/");
  EXPECT_EQ(WSChatConnection::ChatAddress("http://", "chat.example", 9000), "wss://chat.example:9000/");
  EXPECT_EQ(WSChatConnection::ChatAddress("https://", "127.0.0.1", 9000), "wss://127.0.0.1:9000/");
  EXPECT_EQ(WSChatConnection::ChatAddress("", "chat.example", 443), "wss://chat.example:443/");
}

TEST_F(WSChatConnectionTest, TheSessionRequestCarriesTheRoomsDetailsAndLoadsTheHistory) {
  StartRoom(Script());
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  const auto received = room_->Received();
  ASSERT_FALSE(received.empty());
  ASSERT_TRUE(received.front().has_session_request_data());
  const auto& s = received.front().session_request_data();
  EXPECT_EQ(s.token(), "secret-token");
  EXPECT_EQ(s.room_id(), "room-1");
  EXPECT_EQ(s.user_id(), "u-me");
  // Presence is checked apart from the value, because a protobuf getter returns 0 for an unset
  // field too and the next check alone would pass without it.
  EXPECT_TRUE(s.has_last_msg_timestamp());
  EXPECT_EQ(s.last_msg_timestamp(), 0u);
  // The player's own text and sticker; the join line is news, shown though the player is in no club.
  const auto& items = chat_->GetMessages();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NE(dynamic_cast<ChatDataSentStandard*>(items[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<ChatStickerData*>(items[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<ChatNewsData*>(items[2].get()), nullptr);
  EXPECT_EQ(chat_->mostRecentMessageID, 3);
  // The token never reaches the log.
  for (const LogEntry& e : log().entries()) EXPECT_EQ(e.message.find("secret-token"), std::string::npos) << e.message;
}

TEST_F(WSChatConnectionTest, AWrongTokenDisconnectsTheChat) {
  StartRoom(Script());
  chat_->TryConnectToChat(Info(room_->Port(), "stale"));
  // A null connection alone would also follow from never reaching the room; the session count
  // shows that the room itself saw the attempt.
  ASSERT_TRUE(RunUntil([&] { return room_->Sessions() == 1 && chat_->CurrentConnection() == nullptr; }));
  EXPECT_FALSE(chat_->chatHistoryLoaded);
}

TEST_F(WSChatConnectionTest, AnOpeningPastItsLimitIsCancelledAndReportedAsALoss) {
  // Shortened from the default 3000 ms. The settings object is shared by the whole process, so it
  // has to be changed before Connect().
  WSChatConnection::settings().openingLimit = std::chrono::milliseconds(200);
  SilentPeer silent;
  RecordingListener listener;
  WSChatConnection connection("127.0.0.1", silent.Port());
  connection.Subscribe(&listener);
  connection.Subscribe(&listener);  // told once
  connection.Connect();
  ASSERT_TRUE(RunUntil([&] { return listener.lost > 0; }));
  // Extra frames after the first loss give a second, wrongly repeated report the chance to show up
  // in the count.
  StepFrames(5);
  EXPECT_EQ(listener.lost, 1);
  EXPECT_EQ(listener.acquired, 0);
  EXPECT_FALSE(connection.IsConnecting());
  EXPECT_FALSE(connection.IsConnectionOpen());
}

TEST_F(WSChatConnectionTest, ATextSentWhileConnectingIsNotSentAndReportsOneLoss) {
  SilentPeer silent;
  RecordingListener listener;
  WSChatConnection connection("127.0.0.1", silent.Port());
  connection.Subscribe(&listener);
  connection.Connect();
  // Connecting may not be visible at once after Connect(), so up to 200 frames are allowed. No
  // frame runs between the two sends and the count, so the loss must be reported from within the
  // send itself, and only by the first.
  ASSERT_TRUE(RunUntil([&] { return connection.IsConnecting(); }, 200));
  EXPECT_FALSE(connection.RequestChatMessage("hello"));
  EXPECT_FALSE(connection.RequestChatMessage("again"));
  EXPECT_EQ(listener.lost, 1);
  connection.Unsubscribe(&listener);
}

TEST_F(WSChatConnectionTest, DisconnectingWhileOpeningCancelsItAndTheNextDetailsConnectAnew) {
  SilentPeer silent;
  chat_->TryConnectToChat(Info(silent.Port()));
  ASSERT_NE(chat_->CurrentConnection(), nullptr);
  chat_->DisconnectFromChat();
  EXPECT_EQ(chat_->CurrentConnection(), nullptr);
  StartRoom(Script());
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  EXPECT_EQ(room_->Sessions(), 1);
}

TEST_F(WSChatConnectionTest, UnansweredPingsLoseTheConnectionAfterTheFourthAndTheNextDetailsConnectAnew) {
  StartRoom(Script());
  room_->SetAnswerPings(false);
  // Pings only when the test asks.
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  WSChatConnection* connection = chat_->CurrentConnection();
  ASSERT_NE(connection, nullptr);
  RecordingListener listener;
  connection->Subscribe(&listener);
  // The manager's routine sent the first ping at once; start the count afresh.
  zo::clubs::chat::keep_alive_message mine;
  mine.set_user_id("u-me");
  zo::clubs::chat::keep_alive_message other;
  other.set_user_id("u-other");
  // Brings the count to 0. No frame is stepped from here to the fourth PingLoop() call, so only
  // the calls below move it: three return 1 and leave it at 3, and the fourth returns -1 and
  // reports the loss.
  connection->OnPongReceived(mine);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(connection->PingLoop(), 1) << i;
    connection->OnPongReceived(other);  // another user's pong counts for nothing
  }
  EXPECT_EQ(connection->PingResponseNotArrived(), 3);
  EXPECT_EQ(listener.lost, 0);
  EXPECT_EQ(connection->PingLoop(), -1);
  EXPECT_EQ(listener.lost, 1);
  // The listener is a local and the connection belongs to the manager, which holds plain listener
  // pointers; it has to be taken out before the test ends.
  connection->Unsubscribe(&listener);
  // The lost socket is cut, so the next chat details make a fresh connection.
  EXPECT_FALSE(connection->IsConnectionOpen());
  chat_->TryConnectToChat(Info(room_->Port()));
  // The session count is part of the condition because chatHistoryLoaded was already true from the
  // first session.
  ASSERT_TRUE(RunUntil([&] { return room_->Sessions() == 2 && chat_->chatHistoryLoaded; }));
}

TEST_F(WSChatConnectionTest, APongForThePlayerStartsTheCountAgain) {
  StartRoom(Script());
  room_->SetAnswerPings(false);
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  WSChatConnection* connection = chat_->CurrentConnection();
  zo::clubs::chat::keep_alive_message mine;
  mine.set_user_id("u-me");
  connection->OnPongReceived(mine);
  // Three unanswered pings are the most that are tolerated. The three after the pong make six in
  // all, so they can only return 1 if the pong really cleared the count.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(connection->PingLoop(), 1);
  connection->OnPongReceived(mine);
  EXPECT_EQ(connection->PingResponseNotArrived(), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(connection->PingLoop(), 1);
}

TEST_F(WSChatConnectionTest, AFramePastTheCapIsDroppedAndTheSocketClosed) {
  WSChatConnection::settings().maxFrameBytes = 2000;
  ClubChatRoomScript script = Script();
  // A history whose frame, even compressed, is far past the cap.
  std::string noise;
  for (int32_t i = 0; i < 400; ++i) noise += std::to_string(i * 7919 % 104729);
  // Each text is nearly 2000 digits long, so the twenty together inflate to about 40000 bytes
  // against a cap of 2000.
  for (int32_t i = 0; i < 20; ++i) script.history.push_back(ClubChatRoom::Dialog(10 + i, "u-me", noise));
  StartRoom(script);
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(RunUntil([&] { return room_->Sessions() == 1; }));
  // Waiting for the session first matters: a connection that is still opening isn't open either,
  // so this condition would hold too early.
  ASSERT_TRUE(RunUntil([&] {
    return chat_->CurrentConnection() == nullptr || !chat_->CurrentConnection()->IsConnectionOpen();
  }));
  StepFrames(10);
  EXPECT_FALSE(chat_->chatHistoryLoaded);
  EXPECT_TRUE(chat_->GetMessages().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "chat frame"));
}

// An envelope that carries no request is dropped; the frames behind it still
// arrive on the same socket. Bytes that are no envelope at all close it.
TEST_F(WSChatConnectionTest, AnEnvelopeWithoutItsRequestIsDroppedAndTheSocketKept) {
  zo::clubs::chat::envelope embeddedWithout;
  embeddedWithout.set_type(zo::clubs::chat::envelope::UncompressedReqT);
  zo::clubs::chat::envelope compressedWithout;
  compressedWithout.set_type(zo::clubs::chat::envelope::CompressedReqT);
  compressedWithout.set_uncompressed_size(12);
  ClubChatRoomScript script = Script();
  script.rawBeforeSession = {embeddedWithout.SerializeAsString(), compressedWithout.SerializeAsString()};
  StartRoom(script);
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  EXPECT_EQ(chat_->GetMessages().size(), 3u);
  ASSERT_NE(chat_->CurrentConnection(), nullptr);
  EXPECT_TRUE(chat_->CurrentConnection()->IsConnectionOpen());
  // Tells the two outcomes apart: an envelope without a request is dropped silently, while an
  // unreadable frame is logged as undecodable. It also shows that the log is free of that word
  // before the second half waits for it.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "undecodable"));
  EXPECT_EQ(room_->Sessions(), 1);

  // The second half needs a clean start: the old session is left, its messages cleared and its
  // sockets gone before another room opens.
  chat_->DisconnectFromChat();
  chat_->ClearAllMessages();
  room_.reset();
  freekick::testing::WaitForChatSocketsToClose();
  script = Script();
  script.rawBeforeSession = {"\xff\xff\xff"};
  StartRoom(script);
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Warning, "undecodable"); }));
  StepFrames(10);
  // Either result is right: the manager has let go of the connection, or it still holds one whose
  // socket is closed.
  EXPECT_FALSE(chat_->CurrentConnection() != nullptr && chat_->CurrentConnection()->IsConnectionOpen());
}

TEST_F(WSChatConnectionTest, TheOwnTextShowsOnceAndLeavingClosesWithANormalClosure) {
  StartRoom(Script());
  chat_->TryConnectToChat(Info(room_->Port()));
  ASSERT_TRUE(InRoom());
  chat_->TrySendMessage("hello room");
  // Checked without stepping a frame: the echo is added by TrySendMessage itself, numbered one
  // past the newest id, 3 + 1 = 4. The room's copy comes later under id 1000 and must not add a
  // fifth item.
  ASSERT_EQ(chat_->GetMessages().size(), 4u);
  const auto* echo = dynamic_cast<const ChatDataSentStandard*>(chat_->GetMessages().back().get());
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->MessageId, 4);
  // The room's copy of the text only moves the newest id.
  ASSERT_TRUE(RunUntil([&] { return chat_->mostRecentMessageID == 1000; }));
  EXPECT_EQ(chat_->GetMessages().size(), 4u);
  EXPECT_TRUE(chat_->UnsentEchoes().empty());
  chat_->DisconnectFromChat();
  EXPECT_EQ(chat_->CurrentConnection(), nullptr);
  // The manager forgets the connection at once, but the closing handshake runs on a worker, so the
  // room learns of it some frames later.
  ASSERT_TRUE(RunUntil([&] { return !room_->Closes().empty(); }));
  // This 1000 is the websocket status code for a normal closure and has nothing to do with the
  // message id above.
  EXPECT_EQ(room_->Closes().front().code, 1000);
}

}  // namespace ws_chat_connection
