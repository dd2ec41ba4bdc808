/*
 * Decides at the end of a match whether the players may chat, and carries phrases between the
 * local player and the opponent. RefreshActiveFlags copies the configuration into static flags
 * which InitializeRewardChat and GetFilteredChatId read, so a changed setting counts only after it
 * has run. In a bot match SendChat sends no request; it arms the bot's reply timer. Update then
 * asks the bot for its answer while ChatActive is set, and by default that answer takes the path
 * of a received message.
 */
#include "match/chat/ChatManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "match/bots/BotChatAI.h"
#include "match/chat/UIChatMenu.h"
#include "match/control/FakeServer.h"
#include "match/control/TurnManager.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(ChatManager, engine::Component);

namespace {

using Id = ChatManager::ChatIDs;

// In declaration order.
constexpr std::array<std::pair<Id, const char*>, 17> kChatIds = {{
    {Id::chat_fk_1, "chat_fk_1"}, {Id::chat_fk_2, "chat_fk_2"}, {Id::chat_fk_3, "chat_fk_3"},
    {Id::chat_fk_4, "chat_fk_4"}, {Id::chat_fk_5, "chat_fk_5"}, {Id::chat_fk_6, "chat_fk_6"},
    {Id::chat_sr_1, "chat_sr_1"}, {Id::chat_sr_2, "chat_sr_2"}, {Id::chat_sr_3, "chat_sr_3"},
    {Id::chat_sr_4, "chat_sr_4"}, {Id::chat_sr_5, "chat_sr_5"}, {Id::chat_sr_6, "chat_sr_6"},
    {Id::emoticon_1, "emoticon_1"}, {Id::emoticon_2, "emoticon_2"}, {Id::emoticon_3, "emoticon_3"},
    {Id::emoticon_4, "emoticon_4"}, {Id::emoticon_5, "emoticon_5"},
}};

// GetPhrasesList searches the names in kChatIds for these texts, so they must stay in step with
// the names there: "chat_sr" finds chat_sr_1 to chat_sr_6.
const char* CategoryName(ChatManager::ChatCategories category) {
  switch (category) {
    case ChatManager::ChatCategories::chat_fk: return "chat_fk";
    case ChatManager::ChatCategories::chat_sr: return "chat_sr";
    case ChatManager::ChatCategories::emoticon: return "emoticon";
  }
  return "";
}

GameManager::GameplayTypes CurrentGameplay() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->CurrentGameplay() : GameManager::GameplayTypes::None;
}

}  // namespace

// Looks the number up in kChatIds: 53 gives "chat_sr_3", while 57 or -1 (invalid) gives none.
std::optional<std::string> ChatManager::ChatIdName(int32_t id) {
  for (const auto& [value, name] : kChatIds)
    if (static_cast<int32_t>(value) == id) return std::string(name);
  return std::nullopt;
}

std::vector<std::string> ChatManager::GetPhrasesList(ChatCategories category) {
  std::vector<std::string> out;
  const std::string part = CategoryName(category);
  for (const auto& [value, name] : kChatIds)
    if (std::string(name).find(part) != std::string::npos) out.emplace_back(name);
  return out;
}

// With the hook unset everyone counts as a stranger, so a friends-only chat stays closed.
bool ChatManager::IsFriend(const std::string& userId) { return Hooks::isFriend && Hooks::isFriend(userId); }

// Without hook and connection the match counts as not won, which leaves the mocking filter in
// force.
bool ChatManager::LocalPlayerWon() {
  if (Hooks::localPlayerWon) return Hooks::localPlayerWon();
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->CurrentEndGameStatus.GetGameWon();
}

bool ChatManager::IsBotMatch() { return Hooks::opponentIsBot && Hooks::opponentIsBot(); }

void ChatManager::RefreshActiveFlags() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The defaults differ when there is no configuration: chat is open to strangers, but the mocking
  // filter stays on.
  chatOnlyForFriends = config != nullptr && config->MiniChatEnabledForFriendsOnly();
  noDerisionFilterActive = config == nullptr || config->NoDerisionChatEnabled();
}

void ChatManager::InitializeRewardChat() {
  // A reply still armed from an earlier bot match would speak for this match's opponent.
  if (botChatAI) botChatAI->botCanChatTimer = -1;
  const TurnManager* turns = TurnManager::Instance();
  const std::string opponent = turns != nullptr ? turns->RealOpponentId() : std::string();
  if (chatOnlyForFriends && !IsFriend(opponent)) {
    LOCAL_CHAT_ENABLED = false;
    return;
  }
  LOCAL_CHAT_ENABLED = true;
  const FakeServer* fake = FakeServer::Instance();
  // Chat is already enabled here; only the bot's setup is skipped, against a person or in the
  // first match after the tutorial.
  if (!IsBotMatch() || (fake != nullptr && fake->firstMatchAfterTutorial)) return;
  rematchPlayerRequested = false;
  if (!botChatAI) {
    // Looks for an existing component before adding one, so that the object doesn't gain a second
    // bot chat. The reference is kept for later matches, but Initialize runs for each bot match.
    botChatAI = GetComponent<BotChatAI>();
    if (!botChatAI) botChatAI = gameObject()->AddComponent<BotChatAI>();
  }
  botChatAI->Initialize();
}

// Returns the id unchanged, or -1 for a phrase to be withheld. With a mocking list of {53}, a
// loser who gets 53 from a stranger is given -1, but 51 passes; a winner or a friend's opponent
// gets both.
int32_t ChatManager::GetFilteredChatId(int32_t receivedChatId) const {
  if (!noDerisionFilterActive || LocalPlayerWon()) return receivedChatId;
  const TurnManager* turns = TurnManager::Instance();
  if (IsFriend(turns != nullptr ? turns->RealOpponentId() : std::string())) return receivedChatId;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // A set hook replaces the configuration's list even when it returns nothing, and an empty list
  // lets every phrase through.
  const std::vector<int32_t> mocking = Hooks::noDerisionChat ? Hooks::noDerisionChat()
                                       : config != nullptr   ? config->NoDerisionChat()
                                                             : std::vector<int32_t>{};
  if (mocking.empty()) return receivedChatId;
  return std::find(mocking.begin(), mocking.end(), receivedChatId) != mocking.end() ? -1 : receivedChatId;
}

// What the player said has no influence here: any phrase just arms the reply timer.
void ChatManager::NotifyBotChat(const protocol::chat_message_notification& /*chatMessage*/) {
  if (botChatAI) botChatAI->SetResponseTimer();
}

void ChatManager::SendChat(int32_t chatId, int32_t category) {
  if (IsBotMatch()) {
    protocol::chat_message_notification message;
    message.set_user_id_from("player");
    message.set_message_type(chatId);
    message.set_message_category(category);
    NotifyBotChat(message);
    return;
  }
  // Against a person the phrase is dropped silently if the hook is unset.
  if (Hooks::sendChat) Hooks::sendChat(chatId, category);
}

void ChatManager::UpdateBotChat() {
  // Once the player has asked for a rematch the bot stays silent, even with a reply armed.
  if (rematchPlayerRequested || !botChatAI || !botChatAI->CanBotChat()) return;
  // The result is passed from the bot's side, hence the negation.
  std::optional<protocol::chat_message_notification> message =
      botChatAI->GetChatMessage(CurrentGameplay(), !LocalPlayerWon());
  if (!message) return;
  if (Hooks::onBotChat)
    Hooks::onBotChat(*message);
  else
    OnChatMessageReceived(*message);
}

void ChatManager::OnChatMessageReceived(const protocol::chat_message_notification& message) {
  UIChatMenu* menu = engine::Object::FindObjectOfType<UIChatMenu>();
  if (menu == nullptr) {
    engine::Debug::LogWarning("[ChatManager] a chat message arrived without the reward page's chat; not shown");
    return;
  }
  // The message type field carries the chat id, as SendChat fills it.
  menu->ShowChat(GameManager::PlayerRole::Opponent, message.message_type());
}

void ChatManager::Update() {
  if (!ChatActive) return;
  // The UI manager may not exist yet, so the lookup repeats each frame and bot replies wait until
  // it succeeds.
  if (!uiMng) uiMng = UIManager::Instance();
  if (uiMng) UpdateBotChat();
}
