/*
 * Keeps the club chat's state between the connection and the screens that show it.
 * TryConnectToChat stores the room details and opens a connection; once that is open,
 * OnConnectionAcquired asks for the session, and SessionStateReceived starts the pings. A history
 * load rebuilds the item list, puts the unsent echoes below it and works out the unread count,
 * while live lines are appended one at a time. The newest message id ties these together: it
 * numbers the local echoes and moves with each text or sticker that arrives.
 */
#include "clubs/CorvellClubChatManager.h"

#include <algorithm>

#include "clubs/CorvellClubManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/WSChatConnection.h"
#include "core/TextPlaceholders.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/club_chat.pb.h"

ENGINE_REGISTER_TYPE(CorvellClubChatManager, engine::Component);

namespace {

using Quillon::Core::ReplacedAll;

// Runs once at static initialisation and registers a reset that empties the hooks, so callbacks
// set before an engine reset are not called after it.
const bool kResetHook = (engine::OnEngineReset([] { CorvellClubChatManager::hooks() = {}; }), true);

std::string PlayerId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

// Null when there is no club manager, so callers bring their own defaults: 50 history messages and
// 5 seconds between pings.
const CorvellClubConfigurationData* ClubSettings() {
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  return clubs != nullptr ? clubs->GameConfiguration() : nullptr;
}

}  // namespace

CorvellClubChatManager::Hooks& CorvellClubChatManager::hooks() {
  static Hooks h;
  return h;
}

// An unset hook counts as chat disabled.
bool CorvellClubChatManager::ChatEnabled() const { return hooks().chatEnabled && hooks().chatEnabled(); }

bool CorvellClubChatManager::ChatAvailable() const { return wsChat_ && wsChat_->IsConnectionOpen(); }

int32_t CorvellClubChatManager::MaxChatHistoryMessages() const {
  const CorvellClubConfigurationData* settings = ClubSettings();
  return settings != nullptr ? settings->maxChatHistoryMessages : 50;
}

// Unsubscribes before the connection is released, so that it no longer holds this object as a
// listener while it is torn down.
void CorvellClubChatManager::DropConnection() {
  if (!wsChat_) return;
  wsChat_->Unsubscribe(this);
  wsChat_.reset();
}

void CorvellClubChatManager::TryConnectToChat(const protocol::chat_info& info) {
  if (!ChatEnabled()) return;
  chatInfo_ = info;
  if (wsChat_ && !wsChat_->IsConnecting() && !wsChat_->IsConnectionOpen()) {
    // A dead attempt is dropped; a new one follows.
    onlineUsers_.clear();
    // This closes only a connection that is open or opening. A dead one passes through untouched,
    // so DropConnection must follow, or the check below would find it and return.
    DisconnectFromChat();
    DropConnection();
    StopPingRoutine();
  }
  // One opening or open stays; it enters the room with the details just stored.
  if (wsChat_) return;
  onlineUsers_.clear();
  wsChat_ = std::make_unique<WSChatConnection>(info.host(), info.port());
  wsChat_->Subscribe(this);
  wsChat_->Connect();
}

// The item list and the unsent echoes are kept, so a line that never went out survives until the
// next history load. Clearing chatHistoryLoaded holds back footer refreshes until then.
void CorvellClubChatManager::DisconnectFromChat() {
  chatHistoryLoaded = false;
  onlineUsers_.clear();
  StopPingRoutine();
  if (!wsChat_) return;
  if (wsChat_->IsConnectionOpen()) {
    wsChat_->DisconnectFromServer();
    DropConnection();
  } else if (wsChat_->IsConnecting()) {
    // Left to open, it would enter the room just left.
    wsChat_->CancelOpening();
    DropConnection();
  }
}

void CorvellClubChatManager::OnConnectionAcquired() {
  // Uses the details stored last, which may be newer than those the connection was opened with.
  if (wsChat_) wsChat_->RequestSessionState(chatInfo_, 0);
}

// The lost connection object stays in place; the next TryConnectToChat finds it neither open nor
// opening and replaces it.
void CorvellClubChatManager::OnConnectionLost(bool) { StopPingRoutine(); }

void CorvellClubChatManager::SessionStateReceived() {
  const CorvellClubConfigurationData* settings = ClubSettings();
  frequencyRTTTime = static_cast<float>(settings != nullptr ? settings->clubChatPingWaitTime : 5);
  // A session state can arrive again while pings run. Stopping the old routine first keeps a
  // single one going.
  StopPingRoutine();
  pinging_ = true;
  pingRoutine_ = StartRoutine(PingRoutine());
}

engine::Routine CorvellClubChatManager::PingRoutine() {
  for (;;) {
    // The connection is read afresh on each round, because it may have been dropped or replaced
    // during the wait. A missing one gives -1 and ends the loop; 0 means try again next frame, and
    // a positive step waits the full ping interval.
    WSChatConnection* connection = wsChat_.get();
    const int32_t step = connection != nullptr ? connection->PingLoop() : -1;
    if (step < 0) break;
    if (step == 0)
      co_await engine::NextFrame{};
    else
      co_await engine::WaitForSecondsRealtime{frequencyRTTTime};
  }
  pinging_ = false;
}

// The flag tells whether the handle still belongs to a running routine, so one that ended by
// itself is not stopped again.
void CorvellClubChatManager::StopPingRoutine() {
  if (!pinging_) return;
  pinging_ = false;
  StopRoutine(pingRoutine_);
}

void CorvellClubChatManager::RequestChatHistory(uint32_t lastMsgTimestamp) {
  if (wsChat_) wsChat_->RequestChatHistory(lastMsgTimestamp);
}

void CorvellClubChatManager::OnChatHistoryReceived(const std::vector<std::shared_ptr<BaseData>>& history) {
  cachedHistory_ = history;
  // The list is rebuilt from nothing, so a repeated load does not double its lines.
  ClearChat();
  for (const std::shared_ptr<BaseData>& item : history) AddMessage(item);
  // An empty history leaves the newest id as it was.
  if (!history.empty()) mostRecentMessageID = history.back()->MessageId;
  // Lines that never went out stay below the history, to be sent again, numbered
  // as echoes written now: the id they had is older than the history above them,
  // and the last seen line is stored by the id of the list's last item.
  for (const std::shared_ptr<IListItemData>& echo : unsent_) {
    if (auto* line = dynamic_cast<BaseData*>(echo.get())) line->MessageId = mostRecentMessageID + 1;
    AddMessage(echo);
  }
  // Must run before justJoinedClub is cleared below, since it reads that flag.
  SetUnreadMessagesFromHistory();
  chatHistoryLoaded = true;
  OnChatHistoryRecieved.Invoke();
  justJoinedClub = false;
}

void CorvellClubChatManager::SetUnreadMessagesFromHistory() {
  const int32_t seen = RYPlayerPref::PlayerPrefWrapper::GetInt(LAST_SEEN_KEY, kNoLastSeen);
  const int32_t n = static_cast<int32_t>(cachedHistory_.size());
  // With nothing seen yet, or in a new club, the whole history counts as read and its newest id
  // becomes the last seen one. An empty history stores nothing.
  if (seen == kNoLastSeen || justJoinedClub) {
    unreadChatMessages = 0;
    OnUnreadMessageCountChanged.Invoke();
    if (n > 0) {
      RYPlayerPref::PlayerPrefWrapper::SaveInt(LAST_SEEN_KEY, cachedHistory_.back()->MessageId);
      RYPlayerPref::PlayerPrefWrapper::SaveUserData();
    }
    return;
  }
  // Exact match first: with ids 10 to 100 in tens and 70 seen, i is 6 and 10 - 1 - 6 leaves 3
  // unread.
  for (int32_t i = 0; i < n; ++i) {
    if (cachedHistory_[static_cast<size_t>(i)]->MessageId == seen) {
      unreadChatMessages = n - 1 - i;
      OnUnreadMessageCountChanged.Invoke();
      return;
    }
  }
  // The seen id may not be in the history, as with an echo's own number. The newest line not above
  // it is then taken: for 45 that is 40 at j = 3, giving 6 unread; for 101 it is the last line,
  // giving 0.
  for (int32_t j = n - 1; j >= 0; --j) {
    if (cachedHistory_[static_cast<size_t>(j)]->MessageId <= seen) {
      unreadChatMessages = n - 1 - j;
      OnUnreadMessageCountChanged.Invoke();
      return;
    }
  }
}

void CorvellClubChatManager::AddMessage(const std::shared_ptr<IListItemData>& chatItem) {
  if (!chatItem) return;
  chatItems_.push_back(chatItem);
  // A divider goes into the list silently: it is no message, so neither the event nor the badge
  // follows.
  if (dynamic_cast<const ChatDataDivider*>(chatItem.get()) != nullptr) return;
  OnNewMessage.Invoke(chatItem);
  if (chatHistoryLoaded && hooks().refreshFooterBadge) hooks().refreshFooterBadge();
}

void CorvellClubChatManager::OnMessageReceived(const std::shared_ptr<ChatData>& chatData) {
  if (!chatData) return;
  mostRecentMessageID = chatData->MessageId;
  // The player's own text is in the list already as its echo.
  if (dynamic_cast<const ChatDataSentStandard*>(chatData.get()) != nullptr) return;
  // The count is raised before the line is added, so listeners to OnNewMessage and the footer
  // badge already see the new number.
  ++unreadChatMessages;
  OnUnreadMessageCountChanged.Invoke();
  AddMessage(chatData);
}

void CorvellClubChatManager::OnStickerReceived(const std::shared_ptr<ChatStickerData>& stickerData) {
  if (!stickerData) return;
  mostRecentMessageID = stickerData->MessageId;
  if (!stickerData->isUserMessage) {
    ++unreadChatMessages;
    OnUnreadMessageCountChanged.Invoke();
    AddMessage(stickerData);
    return;
  }
  // The sticker is in the list already as its echo, so the room's copy is only reported.
  if (hooks().stickerSent) hooks().stickerSent(*stickerData);
}

void CorvellClubChatManager::ClearAllMessages() {
  chatItems_.clear();
  unsent_.clear();
  RYPlayerPref::PlayerPrefWrapper::SaveInt(LAST_SEEN_KEY, 0);
  unreadChatMessages = 0;
  // Listeners get this event alone; OnUnreadMessageCountChanged is not raised although the count
  // drops to 0.
  OnChatMessagesCleared.Invoke();
}

void CorvellClubChatManager::SetUnreadMessageCount(int32_t num) {
  unreadChatMessages = num;
  OnUnreadMessageCountChanged.Invoke();
}

// Below 1 the text is empty. With a maximum of 50, 50 gives "50", while 51 gives the localized
// text with 50 in place of "$".
std::string CorvellClubChatManager::GetUnreadChatMessageString(int32_t numOfUnreadMessages) const {
  if (numOfUnreadMessages < 1) return std::string();
  const int32_t most = MaxChatHistoryMessages();
  if (numOfUnreadMessages <= most) return std::to_string(numOfUnreadMessages);
  return ReplacedAll(LocalizationManager::Localized(UNREAD_MESSAGES_COUNT_ID), "$", std::to_string(most));
}

std::string CorvellClubChatManager::GetOnlineUsersString() const {
  return ReplacedAll(LocalizationManager::Localized(USERS_ONLINE_ID), "$", std::to_string(onlineUsersCount));
}

bool CorvellClubChatManager::IsUserOnline(const std::string& userId) const {
  return std::find(onlineUsers_.begin(), onlineUsers_.end(), userId) != onlineUsers_.end();
}

void CorvellClubChatManager::OnUserOnline(const std::string& userId, int32_t onlineUserUpdatedCount) {
  onlineUsers_.push_back(userId);
  // The total is taken as reported by the caller, not from the size of the list, which only
  // answers IsUserOnline.
  onlineUsersCount = onlineUserUpdatedCount;
  OnUserOnlineChange.Invoke();
}

void CorvellClubChatManager::OnUserOffline(const std::string& userId, int32_t onlineUserUpdatedCount) {
  auto it = std::find(onlineUsers_.begin(), onlineUsers_.end(), userId);
  if (it != onlineUsers_.end()) onlineUsers_.erase(it);
  onlineUsersCount = onlineUserUpdatedCount;
  OnUserOnlineChange.Invoke();
}

void CorvellClubChatManager::MarkUnsent(const std::shared_ptr<IListItemData>& echo) {
  if (auto* line = dynamic_cast<BaseData*>(echo.get())) line->unsent = true;
  // The same object is held here and in the chat list, so changing its flag or id changes the line
  // shown.
  unsent_.push_back(echo);
  engine::Debug::LogWarning("[ClubChat] a chat line was not sent: no open chat connection");
}

bool CorvellClubChatManager::ResendUnsent(const std::shared_ptr<IListItemData>& echo) {
  // Matched by pointer, not by content or id, because echoes can share an id and two lines can
  // have the same text.
  const auto held = std::find(unsent_.begin(), unsent_.end(), echo);
  if (held == unsent_.end()) return false;
  bool sent = false;
  if (wsChat_) {
    if (const auto* text = dynamic_cast<const ChatData*>(echo.get())) {
      sent = wsChat_->RequestChatMessage(text->MessageContent);
    } else if (const auto* sticker = dynamic_cast<const ChatStickerData*>(echo.get())) {
      sent = wsChat_->RequestStickerMessage(std::to_string(sticker->stickerId));
    }
  }
  if (!sent) {
    engine::Debug::LogWarning("[ClubChat] a chat line was not sent again: no open chat connection");
    return false;
  }
  // Sent is true only for a text or a sticker, so the cast needs no check. The item keeps its
  // place, and no event is raised.
  static_cast<BaseData*>(echo.get())->unsent = false;
  unsent_.erase(held);
  return true;
}

void CorvellClubChatManager::TrySendMessage(const std::string& content) {
  // The id is one past the newest known, but the newest is not advanced: after 41, two texts sent
  // in a row both get 42. Only a line from the room moves it on.
  auto echo = std::make_shared<ChatDataSentStandard>(content, mostRecentMessageID + 1, PlayerId(), true, 0u);
  AddMessage(echo);
  if (!wsChat_ || !wsChat_->RequestChatMessage(content)) MarkUnsent(echo);
}

void CorvellClubChatManager::TrySendSticker(int32_t stickerId) {
  auto echo = std::make_shared<ChatStickerData>(stickerId, PlayerId(), mostRecentMessageID + 1, true, true);
  AddMessage(echo);
  if (!wsChat_ || !wsChat_->RequestStickerMessage(std::to_string(stickerId))) MarkUnsent(echo);
  // Raised whether or not the sticker went out.
  OnChatStickerSent.Invoke();
}

std::shared_ptr<ChatNewsData> CorvellClubChatManager::CreateNewsMessage(const zo::clubs::chat::chat_message& response,
                                                                        bool messageIsFromHistory) const {
  (void)messageIsFromHistory;
  // News lines appear without the enter animation, live or not.
  return ClubChatItems::MakeNews(response, false);
}

std::shared_ptr<ChatStickerData> CorvellClubChatManager::CreateStickerMessage(
    const zo::clubs::chat::chat_message& response, bool messageIsFromHistory) const {
  // Unlike news lines, stickers pass the flag on: true for a live one, false for one from the
  // history.
  return ClubChatItems::MakeSticker(response, !messageIsFromHistory, PlayerId());
}

void CorvellClubChatManager::OnDestroy() {
  DisconnectFromChat();
  // Releases a connection that DisconnectFromChat left because it was neither open nor opening;
  // after the other cases it does nothing.
  DropConnection();
  Manager::OnDestroy();
}
