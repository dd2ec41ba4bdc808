#pragma once
// How often computer-controlled opponents chat and which quick-chat messages
// they pick when they win or lose. The configuration sets these.

#include <cstdint>
#include <optional>
#include <vector>

class BotChatAI {
 public:
  // Chance in percent that a bot starts to chat (twice that for answering).
  static inline int32_t botChatProb = 10;
  static inline std::optional<std::vector<int32_t>> wonEmoticons;
  static inline std::optional<std::vector<int32_t>> wonPhrasesFK;
  static inline std::optional<std::vector<int32_t>> wonPhrasesSR;
  static inline std::optional<std::vector<int32_t>> loseEmoticons;
  static inline std::optional<std::vector<int32_t>> losePhrasesFK;
  static inline std::optional<std::vector<int32_t>> losePhrasesSR;
};
