#pragma once
// The post-match quick chat: whether it is allowed for this match, the filter
// of mocking messages from a stranger after a defeat, and the computer
// opponent's canned answers in a bot match.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Ref.h"
#include "protocol/chat.pb.h"

class BotChatAI;
class UIManager;

class ChatManager : public Manager<ChatManager> {
 public:
  enum class ChatIDs : int32_t {
    invalid = -1,
    chat_fk_1 = 1, chat_fk_2 = 2, chat_fk_3 = 3, chat_fk_4 = 4, chat_fk_5 = 5, chat_fk_6 = 6,
    chat_sr_1 = 51, chat_sr_2 = 52, chat_sr_3 = 53, chat_sr_4 = 54, chat_sr_5 = 55, chat_sr_6 = 56,
    emoticon_1 = 100, emoticon_2 = 101, emoticon_3 = 102, emoticon_4 = 103, emoticon_5 = 104,
  };
  enum class ChatCategories : int32_t { chat_fk = 11, chat_sr = 22, emoticon = 33 };

  // What the chat asks of the connection and the friends list.
  struct Hooks {
    FK_HOOKS_OF("ChatManager::Hooks", Quillon::Core::Area::kClubs);
    // A chat_message request (kind 32) with the id and category.
    FK_STATIC_HOOK(sendChat, void(int32_t chatId, int32_t category));
    // The connection's receiving path for a message from the computer opponent;
    // unset, it goes straight to OnChatMessageReceived.
    FK_STATIC_HOOK(onBotChat, void(const protocol::chat_message_notification&));
    FK_STATIC_HOOK(isFriend, bool(const std::string& userId));
    // The opponent of this match is the computer; unset, it is a person.
    FK_STATIC_HOOK(opponentIsBot, bool());
    // Unset: the connection's end-of-game record and the configuration.
    FK_STATIC_HOOK_SEAM(localPlayerWon, "the connection's end-of-game status", bool());
    FK_STATIC_HOOK_SEAM(noDerisionChat, "the configuration's no-derision chat list", std::vector<int32_t>());
  };

  static inline bool LOCAL_CHAT_ENABLED = false;
  static inline bool chatOnlyForFriends = false;
  static inline bool noDerisionFilterActive = true;
  static inline bool chatForSpecificGameplay = false;

  static ChatManager* Instance() { return GetOrCreate(true); }

  engine::Ref<UIManager> uiMng;
  bool rematchPlayerRequested = false;
  engine::Ref<BotChatAI> botChatAI;
  // Set by the reward page while it is shown.
  bool ChatActive = false;

  // The id's name ("chat_fk_3"); none for a value ChatIDs does not list.
  static std::optional<std::string> ChatIdName(int32_t id);
  static std::vector<std::string> GetPhrasesList(ChatCategories category);

  void RefreshActiveFlags();
  void InitializeRewardChat();
  int32_t GetFilteredChatId(int32_t receivedChatId) const;
  void NotifyPlayerRematchRequested() { rematchPlayerRequested = true; }
  // The local player chatted in a bot match: the bot may answer.
  void NotifyBotChat(const protocol::chat_message_notification& chatMessage);
  // The player's phrase: to the opponent, or to the bot in a bot match.
  void SendChat(int32_t chatId, int32_t category);
  void UpdateBotChat();
  // The receiving path of a message from the opponent (or the computer
  // opponent): the opponent's balloon on the reward page shows it.
  static void OnChatMessageReceived(const protocol::chat_message_notification& message);

  void Update() override;

 private:
  static bool IsFriend(const std::string& userId);
  static bool LocalPlayerWon();
  static bool IsBotMatch();
};
