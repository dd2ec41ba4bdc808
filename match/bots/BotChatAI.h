#pragma once
// A computer opponent's quick chat after the match: when it may chat, and
// which canned phrase or emoticon it picks when it won or lost. The
// configuration sets the statics.

#include <cstdint>
#include <optional>
#include <vector>

#include "controller/GameManager.h"
#include "engine/Behaviour.h"
#include "protocol/chat.pb.h"

class BotChatAI : public engine::MonoBehaviour {
 public:
  // Chance in percent that a bot starts to chat (twice that for answering).
  static inline int32_t botChatProb = 10;
  static inline std::optional<std::vector<int32_t>> wonEmoticons;
  static inline std::optional<std::vector<int32_t>> wonPhrasesFK;
  static inline std::optional<std::vector<int32_t>> wonPhrasesSR;
  static inline std::optional<std::vector<int32_t>> loseEmoticons;
  static inline std::optional<std::vector<int32_t>> losePhrasesFK;
  static inline std::optional<std::vector<int32_t>> losePhrasesSR;

  // The interface clock's time after which the bot may chat; -1 = not armed.
  float botCanChatTimer = -1;
  int32_t maxChatResponse = 3;
  int32_t chatResponse = 0;
  int32_t previousResponse = -1;

  // When the reward page opens.
  void Initialize();
  // After the player's own message.
  void SetResponseTimer();
  bool CanBotChat() const;
  // None once the bot has said enough or the list it draws from is empty.
  std::optional<protocol::chat_message_notification> GetChatMessage(GameManager::GameplayTypes gameplayType,
                                                                    bool botWon);
  void SetLastPlayerMessage(const protocol::chat_message_notification&) {}
  static bool IsInArray(int32_t value, const std::optional<std::vector<int32_t>>& array);

  // The interface clock's total time (the page manager's clock, else the engine's real time).
  static float Now();
};
