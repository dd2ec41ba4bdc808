#pragma once
// The club chat: decides when the chat connection is made and dropped, turns
// the room's history and live lines into the chat list's items, counts the
// unread ones (remembering across sessions the last one seen), sends the
// player's texts and stickers with an at-once local echo, runs the pings,
// and raises the events the club page, the chat list and the footer follow.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/IConnectionStateListener.h"
#include "protocol/chat.pb.h"

class WSChatConnection;
class BaseData;
class ChatData;
class ChatNewsData;
class ChatStickerData;
class IListItemData;
namespace zo::clubs::chat {
class chat_message;
}

class CorvellClubChatManager : public Manager<CorvellClubChatManager>, public IConnectionStateListener {
 public:
  static constexpr const char* CHAT_AB_TEST = "clubs_chat";
  static constexpr const char* LAST_SEEN_KEY = "ClubChatLastMessageIDSeen";
  static constexpr int32_t kNoLastSeen = -5;
  // The news lines' text keys: the real text names the members, the generic one stands when a name is unknown.
  static constexpr const char* CHAT_NEWS_JOIN_ID = "clubs_chat_user_joined_message";
  static constexpr const char* CHAT_NEWS_LEAVE_ID = "clubs_chat_user_left_message";
  static constexpr const char* CHAT_NEWS_KICK_ID = "clubs_chat_kicked_message";
  static constexpr const char* CHAT_NEWS_PROMOTE_ID = "clubs_chat_promoted_message";
  static constexpr const char* CHAT_NEWS_DEMOTE_ID = "clubs_chat_demoted_message";
  static constexpr const char* CHAT_NEWS_CHANGE_LEADERSHIP_ID = "clubs_chat_change_leadership_message";
  static constexpr const char* CHAT_NEWS_REQUEST_TO_JOIN_ID = "clubs_chat_request_to_join_message";
  static constexpr const char* CHAT_NEWS_USER_JOIN_GENERIC = "club_chat_user_join_generic_message";
  static constexpr const char* CHAT_NEWS_USER_LEAVE_GENERIC = "club_chat_user_leave_generic_message";
  static constexpr const char* CHAT_NEWS_USER_KICKED_GENERIC = "club_chat_user_kicked_generic_message";
  static constexpr const char* CHAT_NEWS_USER_REQUEST_GENERIC = "club_chat_user_request_generic_message";
  static constexpr const char* CHAT_NEWS_USER_DEMOTED_GENERIC = "club_chat_user_demoted_generic_message";
  static constexpr const char* CHAT_NEWS_USER_PROMOTED_GENERIC = "club_chat_user_promoted_generic_message";
  static constexpr const char* CHAT_NEWS_USER_LEADERSHIP_CHANGE_GENERIC = "club_chat_user_leadership_change_generic_message";
  static constexpr const char* USERS_ONLINE_ID = "user_club_online_number";
  static constexpr const char* UNREAD_MESSAGES_COUNT_ID = "clubs_unread_message_count";
  // The sticker buttons' pause after a sticker is sent.
  static inline float WaitTimeBetweenStickers = 0.5f;

  struct Hooks {
    FK_HOOKS_OF("CorvellClubChatManager::Hooks", Quillon::Core::Area::kClubs);
    // The player is in the test group that has the chat.
    FK_HOOK(chatEnabled, bool());
    // The footer's club badge shows the unread count.
    FK_HOOK(refreshFooterBadge, void());
    // The analytics of a sticker the player sent, once the room echoes it.
    FK_HOOK(stickerSent, void(const ChatStickerData&));
  };
  static Hooks& hooks();

  static CorvellClubChatManager* Instance() { return Get(); }

  using Items = std::vector<std::shared_ptr<IListItemData>>;

  engine::Event<const std::shared_ptr<IListItemData>&> OnNewMessage;
  engine::Event<> OnUserOnlineChange;
  engine::Event<> OnChatHistoryRecieved;
  engine::Event<> OnUnreadMessageCountChanged;
  engine::Event<> OnChatMessagesCleared;
  engine::Event<> OnChatStickerSent;

  // Set by the club operations when the player has just joined a club.
  bool justJoinedClub = false;
  bool chatHistoryLoaded = false;
  int32_t unreadChatMessages = 0;
  int32_t mostRecentMessageID = 0;
  float frequencyRTTTime = 5.0f;
  int32_t onlineUsersCount = 0;

  void TryConnectToChat(const protocol::chat_info& info);
  void DisconnectFromChat();
  bool ChatEnabled() const;
  bool ChatAvailable() const;

  void OnConnectionAcquired() override;
  void OnConnectionLost(bool requested) override;
  void SessionStateReceived();
  void RequestChatHistory(uint32_t lastMsgTimestamp);

  void OnChatHistoryReceived(const std::vector<std::shared_ptr<BaseData>>& history);
  void OnMessageReceived(const std::shared_ptr<ChatData>& chatData);
  void OnStickerReceived(const std::shared_ptr<ChatStickerData>& stickerData);
  void AddMessage(const std::shared_ptr<IListItemData>& chatItem);
  // The list itself: the chat list places its divider in it.
  Items& GetMessages() { return chatItems_; }
  void ClearChat() { chatItems_.clear(); }
  void ClearAllMessages();
  void SetUnreadMessageCount(int32_t num);
  void SetUnreadMessagesFromHistory();
  std::string GetUnreadChatMessageString(int32_t numOfUnreadMessages) const;
  std::string GetOnlineUsersString() const;
  int32_t OnlineUsersCount() const { return onlineUsersCount; }
  bool IsUserOnline(const std::string& userId) const;
  void OnUserOnline(const std::string& userId, int32_t onlineUserUpdatedCount);
  void OnUserOffline(const std::string& userId, int32_t onlineUserUpdatedCount);

  // The echo is marked unsent (and logged) when nothing went out; it stays in
  // the list, shown as unsent, until ResendUnsent sends it.
  void TrySendMessage(const std::string& content);
  void TrySendSticker(int32_t stickerId);
  // Sends an unsent echo again, in its place in the list; false (and it stays
  // unsent) while there is no open chat connection.
  bool ResendUnsent(const std::shared_ptr<IListItemData>& echo);

  std::shared_ptr<ChatNewsData> CreateNewsMessage(const zo::clubs::chat::chat_message& response,
                                                  bool messageIsFromHistory) const;
  std::shared_ptr<ChatStickerData> CreateStickerMessage(const zo::clubs::chat::chat_message& response,
                                                        bool messageIsFromHistory) const;

  const protocol::chat_info& ChatInfo() const { return chatInfo_; }
  WSChatConnection* CurrentConnection() const { return wsChat_.get(); }
  const std::vector<std::shared_ptr<BaseData>>& CachedHistory() const { return cachedHistory_; }
  // Message ids of echoes that never went out.
  const std::vector<std::shared_ptr<IListItemData>>& UnsentEchoes() const { return unsent_; }
  int32_t MaxChatHistoryMessages() const;

  void OnDestroy() override;

 private:
  void StopPingRoutine();
  void DropConnection();
  engine::Routine PingRoutine();
  void MarkUnsent(const std::shared_ptr<IListItemData>& echo);

  protocol::chat_info chatInfo_;
  std::unique_ptr<WSChatConnection> wsChat_;
  Items chatItems_;
  std::vector<std::string> onlineUsers_;
  std::vector<std::shared_ptr<BaseData>> cachedHistory_;
  std::vector<std::shared_ptr<IListItemData>> unsent_;
  engine::RoutineHandle pingRoutine_;
  bool pinging_ = false;
};
