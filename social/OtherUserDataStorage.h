#pragma once
// The current opponent: who the player plays against, real or computer. So
// far what a match against the computer needs: the bot made the opponent
// with a made-up identity, its level and its skill. Profiles, borrowed
// avatars and the match outcome record come with the friends area.

#include <cstdint>
#include <optional>
#include <string>

#include "match/control/Rerora.h"

class OtherUserDataStorage {
 public:
  // The single store; reset when the engine is torn down.
  static OtherUserDataStorage& Instance();

  // A guest-style name from the configured number range (redrawn while it
  // matches the player's own guest number), the level given or, below 1, a
  // random one near the player's, and the skill level of the difficulty text.
  void SetBotOpponent(const std::string& fakeAvatarId, const std::string& displayName, int32_t botLevel,
                      const std::string& difficulty, int32_t levelLock);

  // A human opponent; with a fake avatar the server shows it under that identity.
  void SetRealOpponent(const std::string& userId, const std::optional<std::string>& fakeAvatarId,
                       const std::string& displayName, const std::optional<std::string>& fakeDisplayName,
                       int32_t level) {
    opponentId_ = userId;
    fakeAvatarId_ = fakeAvatarId.value_or(std::string());
    displayName_ = fakeDisplayName.value_or(displayName);
    level_ = level;
    isBot_ = false;
  }
  // Forgets the opponent (a new session).
  void Clear() { *this = OtherUserDataStorage(); }
  bool CurrentOpponentHasFakeAvatar() const { return !fakeAvatarId_.empty(); }

  std::string GetOpponentIdForServer() const { return opponentId_; }
  std::string GetRealOpponentId() const { return opponentId_; }
  // The picture of a borrowed avatar; none for a computer opponent without one.
  std::optional<std::string> GetOpponentIdForImage() const {
    if (!fakeAvatarId_.empty()) return fakeAvatarId_;
    if (isBot_ || opponentId_.empty()) return std::nullopt;
    return opponentId_;
  }
  std::string GetOpponentDisplayName() const { return displayName_; }
  int32_t GetOpponentLevel() const { return level_; }
  const std::string& FakeAvatarId() const { return fakeAvatarId_; }
  ::Rerora::Rerora::AISkillLevel BotAiSkillLevel() const { return skill_; }
  bool IsBot() const { return isBot_; }

 private:
  std::string opponentId_;
  std::string fakeAvatarId_;
  std::string displayName_;
  int32_t level_ = 0;
  ::Rerora::Rerora::AISkillLevel skill_ = ::Rerora::Rerora::AISkillLevel::medium;
  bool isBot_ = false;
};
