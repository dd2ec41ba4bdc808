// The club chat manager's own rules, without a connection: the unread count
// after a history load, the badge texts, the local echoes and the events.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/WSChatConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace club_chat_manager {

using Pref = RYPlayerPref::PlayerPrefWrapper;

// Gives each test a chat manager with ready preferences, a known player and counters on its
// events. No connection is made, so the tests call the receiving methods directly, as if the room
// had answered.
class ClubChatManagerTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Pref::InitializeUser("u-me");
    // The manager reads and writes the last seen id through the preferences, so the user's data
    // must be ready before a test goes on.
    ASSERT_TRUE(Pump([] { return Pref::AreCurrentUserDataReady(); }));
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    // The echoes take their sender id from here; the tests compare it with "u-me".
    PlayerData::Instance()->userData.id = "u-me";
    chat = CorvellClubChatManager::GetOrCreate(true);
    chat->OnUnreadMessageCountChanged.Subscribe([this] { ++unreadEvents; });
    chat->OnNewMessage.Subscribe([this](const std::shared_ptr<IListItemData>&) { ++newMessages; });
    CorvellClubChatManager::hooks().refreshFooterBadge = [this] { ++footerRefreshes; };
  }
  // Ten texts of another member with ids 10, 20, ... 100.
  static std::vector<std::shared_ptr<BaseData>> TenLines() {
    // The gaps of ten leave room for a stored id that falls between two lines, such as 45.
    std::vector<std::shared_ptr<BaseData>> lines;
    for (int32_t i = 1; i <= 10; ++i)
      lines.push_back(std::make_shared<ChatDataReceivedStandard>("line", i * 10, "u-other", false, 0u));
    return lines;
  }
  CorvellClubChatManager* chat = nullptr;
  int32_t unreadEvents = 0;
  int32_t newMessages = 0;
  int32_t footerRefreshes = 0;
};

TEST_F(ClubChatManagerTest, UnreadCountAfterAHistoryLoad) {
  struct Case {
    const char* name;
    int32_t stored;  // kNoLastSeen: none stored
    bool justJoined;
    // The count planted before the load, which shows whether the load wrote a new one or left it
    // alone.
    int32_t before;
    int32_t unread;
    int32_t storedAfter;
  };
  // For 70 the match is at index 6, so 10 - 1 - 6 = 3. For 45 the nearest older line is 40 at
  // index 3, so 6. For 5 no line is old enough, and the planted 9 stays. The first two cases move
  // the stored id to 100, the newest line.
  const Case cases[] = {
      {"first history ever", CorvellClubChatManager::kNoLastSeen, false, 7, 0, 100},
      {"just joined", 70, true, 7, 0, 100},
      {"seen the 7th", 70, false, 0, 3, 70},
      {"seen the newest", 100, false, 4, 0, 100},
      {"between the 4th and 5th", 45, false, 0, 6, 45},
      {"every line newer", 5, false, 9, 9, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saving no value removes what the previous case stored, so the manager reads its own
    // fallback, kNoLastSeen.
    if (c.stored == CorvellClubChatManager::kNoLastSeen)
      Pref::SaveString(CorvellClubChatManager::LAST_SEEN_KEY, std::nullopt);
    else
      Pref::SaveInt(CorvellClubChatManager::LAST_SEEN_KEY, c.stored);
    chat->justJoinedClub = c.justJoined;
    chat->unreadChatMessages = c.before;
    chat->OnChatHistoryReceived(TenLines());
    EXPECT_EQ(chat->unreadChatMessages, c.unread);
    // The fallback -1 differs from kNoLastSeen and from the ids in use, so a missing value cannot
    // pass for a stored one.
    EXPECT_EQ(Pref::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, -1), c.storedAfter);
    EXPECT_FALSE(chat->justJoinedClub);
    EXPECT_TRUE(chat->chatHistoryLoaded);
    // Still ten after every case, since each load empties the list first.
    EXPECT_EQ(chat->GetMessages().size(), 10u);
    EXPECT_EQ(chat->mostRecentMessageID, 100);
  }
}

// The limit of 50 is the manager's default without a club configuration; 50 is the last number
// shown as it is and 51 the first to be capped.
TEST_F(ClubChatManagerTest, BadgeTextsAroundTheHistoryMaximum) {
  EXPECT_EQ(chat->GetUnreadChatMessageString(0), "");
  EXPECT_EQ(chat->GetUnreadChatMessageString(-3), "");
  EXPECT_EQ(chat->GetUnreadChatMessageString(1), "1");
  EXPECT_EQ(chat->GetUnreadChatMessageString(50), "50");
  // The capped text is localized, so only two things are checked: it is not the bare number, and
  // its placeholder has been filled.
  const std::string many = chat->GetUnreadChatMessageString(51);
  EXPECT_NE(many, "51");
  EXPECT_EQ(many.find('$'), std::string::npos);
}

TEST_F(ClubChatManagerTest, TwoTextsBeforeAnyLineShareOneEchoIdAndAreMarkedUnsentWithoutAConnection) {
  // Both echoes must become 42, one past this id, because sending does not move the newest id;
  // only the room's lines do.
  chat->mostRecentMessageID = 41;
  chat->TrySendMessage("one");
  chat->TrySendMessage("two");
  const auto& items = chat->GetMessages();
  ASSERT_EQ(items.size(), 2u);
  for (const auto& item : items) {
    const auto* sent = dynamic_cast<const ChatDataSentStandard*>(item.get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->MessageId, 42);
    EXPECT_TRUE(sent->firstTimeShowingMessage);
    EXPECT_EQ(sent->SenderId, "u-me");
  }
  EXPECT_EQ(chat->mostRecentMessageID, 41);
  // The echoes are in the list and among the unsent ones at the same time.
  EXPECT_EQ(chat->UnsentEchoes().size(), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not sent"));
}

// A line written while the room was away, kept below the history that comes
// after: looking at the chat stores the last item's id, and the same history
// loaded again then counts nothing unread.
TEST_F(ClubChatManagerTest, AnUnsentLineBelowALaterHistoryKeepsTheSeenLinesSeen) {
  std::vector<std::shared_ptr<BaseData>> early = TenLines();
  // Three lines leave 30 as the newest id, so the sticker's echo starts out as 31.
  early.resize(3);
  chat->OnChatHistoryReceived(early);
  chat->TrySendSticker(25001);
  ASSERT_EQ(chat->UnsentEchoes().size(), 1u);

  chat->OnChatHistoryReceived(TenLines());
  const auto& items = chat->GetMessages();
  ASSERT_EQ(items.size(), 11u);
  const auto* echo = dynamic_cast<const BaseData*>(items.back().get());
  ASSERT_NE(echo, nullptr);
  EXPECT_TRUE(echo->unsent);
  // Had it kept 31, storing that as seen would make the next load stop at 30, index 2, and count
  // 10 - 1 - 2 = 7 lines unread.
  EXPECT_EQ(echo->MessageId, 101) << "numbered after the newest line";

  Pref::SaveInt(CorvellClubChatManager::LAST_SEEN_KEY, echo->MessageId);
  // Planted so that the 0 below can only come from the load. The stored 101 matches no line, but
  // the newest one, 100, is not above it, so nothing is left unread.
  chat->unreadChatMessages = 5;
  chat->OnChatHistoryReceived(TenLines());
  EXPECT_EQ(chat->unreadChatMessages, 0);
}

TEST_F(ClubChatManagerTest, ASentStickerRaisesItsEventAndTheRoomsCopyIsNotAddedAgain) {
  int32_t stickerEvents = 0;
  chat->OnChatStickerSent.Subscribe([&] { ++stickerEvents; });
  int32_t reported = 0;
  CorvellClubChatManager::hooks().stickerSent = [&](const ChatStickerData&) { ++reported; };
  chat->TrySendSticker(25003);
  // The event comes even though there is no connection and the echo is marked unsent.
  EXPECT_EQ(stickerEvents, 1);
  ASSERT_EQ(chat->GetMessages().size(), 1u);
  // The last argument marks the sticker as the player's own. That sends it to the stickerSent hook
  // instead of the list, while the newest id still moves to 77.
  chat->OnStickerReceived(std::make_shared<ChatStickerData>(25003, "u-me", 77, false, true));
  EXPECT_EQ(chat->GetMessages().size(), 1u);
  EXPECT_EQ(chat->mostRecentMessageID, 77);
  EXPECT_EQ(reported, 1);
  // Taken here so that only the other member's sticker is measured.
  const int32_t before = unreadEvents;
  chat->OnStickerReceived(std::make_shared<ChatStickerData>(25004, "u-other", 78, true, false));
  EXPECT_EQ(chat->GetMessages().size(), 2u);
  EXPECT_EQ(chat->unreadChatMessages, 1);
  EXPECT_EQ(unreadEvents, before + 1);
}

TEST_F(ClubChatManagerTest, AnotherMembersTextCountsAndTheOwnTextOnlyMovesTheNewestId) {
  // The item's type, not its sender id, makes this the player's own text. No echo was written
  // first, so the list stays empty.
  chat->OnMessageReceived(std::make_shared<ChatDataSentStandard>("mine", 5, "u-me", false, 0u));
  EXPECT_TRUE(chat->GetMessages().empty());
  EXPECT_EQ(chat->mostRecentMessageID, 5);
  chat->OnMessageReceived(std::make_shared<ChatDataReceivedStandard>("theirs", 6, "u-other", false, 0u));
  EXPECT_EQ(chat->GetMessages().size(), 1u);
  EXPECT_EQ(chat->unreadChatMessages, 1);
}

TEST_F(ClubChatManagerTest, ADividerRaisesNoNewMessageNorFooterRefresh) {
  // The footer is refreshed only once a history is loaded; without this, the ordinary line at the
  // end would not refresh it either.
  chat->OnChatHistoryReceived(TenLines());
  // The load has already raised ten new-message events, so the checks compare with the counts from
  // here on.
  const int32_t messages = newMessages;
  const int32_t refreshes = footerRefreshes;
  chat->AddMessage(std::make_shared<ChatDataDivider>());
  EXPECT_EQ(newMessages, messages);
  EXPECT_EQ(footerRefreshes, refreshes);
  chat->AddMessage(std::make_shared<ChatDataReceivedStandard>("x", 200, "u-other", false, 0u));
  EXPECT_EQ(newMessages, messages + 1);
  EXPECT_EQ(footerRefreshes, refreshes + 1);
}

TEST_F(ClubChatManagerTest, ClearingAllMessagesStoresZeroWithoutAnUnreadEvent) {
  chat->OnChatHistoryReceived(TenLines());
  // A count other than zero shows that clearing resets it, and that it does so without telling the
  // unread listeners.
  chat->unreadChatMessages = 4;
  int32_t cleared = 0;
  chat->OnChatMessagesCleared.Subscribe([&] { ++cleared; });
  const int32_t before = unreadEvents;
  chat->ClearAllMessages();
  EXPECT_TRUE(chat->GetMessages().empty());
  EXPECT_EQ(chat->unreadChatMessages, 0);
  EXPECT_EQ(Pref::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, -1), 0);
  EXPECT_EQ(unreadEvents, before);
  EXPECT_EQ(cleared, 1);
}

TEST_F(ClubChatManagerTest, OnlyTheChatGroupConnects) {
  CorvellClubChatManager::hooks().chatEnabled = [] { return false; };
  // The details are filled in completely, so the missing connection is due to the hook's answer
  // and not to an empty field.
  protocol::chat_info info;
  info.set_host("127.0.0.1");
  info.set_port(1);
  info.set_path("/");
  info.set_token("t");
  info.set_room_id("r");
  chat->TryConnectToChat(info);
  EXPECT_EQ(chat->CurrentConnection(), nullptr);
  EXPECT_FALSE(chat->ChatAvailable());
}

}  // namespace club_chat_manager
