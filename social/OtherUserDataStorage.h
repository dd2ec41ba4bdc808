#pragma once
// The current opponent: who the player plays (or last played) against, real
// or computer, the facts of the finished match and the opponent's profile
// once fetched from the server or made up on the device.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "match/bots/BotProfileCreator.h"
#include "match/control/MatchOutcome.h"
#include "match/control/Rerora.h"
#include "protocol/player.pb.h"
#include "social/friends/OtherUserRepresentation.h"

namespace engine {
class Sprite;
}

class OtherUserDataStorage {
 public:
  struct Hooks {
    FK_HOOKS_OF("OtherUserDataStorage::Hooks", Quillon::Core::Area::kFriends);
    // The player signed in as a guest (its name then carries its guest number).
    FK_HOOK(playerIsGuest, bool());
    // "newAvatarIdCharsLimit"; none when the configuration lacks it.
    FK_HOOK(avatarIdCharsLimit, std::optional<int32_t>());
    // The facts of the match that just ended.
    FK_HOOK(matchOutcome, std::optional<MatchOutcome>());
    // The tier row of a match's tier; none for a tier the table lacks.
    FK_HOOK(tierRow, std::optional<::Rerora::TierData>(int32_t tierId));
    // Asks the game server for a player's profile (with a second id for a borrowed avatar).
    FK_HOOK(requestUserInfo, void(const std::string& userId, const std::string& additionalId));
    // The opponent of a new match was set.
    FK_HOOK(opponentSet, void(const OtherUserRepresentation&));
    FK_HOOK(playerCountryCode, std::string());
  };
  static Hooks& hooks();

  // The single store; reset when the engine is torn down.
  static OtherUserDataStorage& Instance();

  // A computer opponent: a made-up guest name (never the player's own guest
  // name), the level given or, below 1, a random one near the player's.
  void SetBotOpponent(const std::string& fakeAvatarId, const std::string& displayName, int32_t botLevel,
                      const std::string& difficulty, int32_t levelLock);
  // A human opponent; a rematch against the same player keeps its representation.
  void SetRealOpponent(const std::string& userId, const std::optional<std::string>& fakeAvatarId,
                       const std::string& displayName, const std::optional<std::string>& fakeDisplayName,
                       int32_t level);
  void MatchEnded();
  const std::optional<MatchOutcome>& GetLastMatchOutcome() const { return matchOutcome_; }
  const std::optional<OtherUserRepresentation>& GetCurrentOpponent() const { return currentOpponent_; }

  bool CurrentOpponentHasFakeAvatar() const { return currentOpponent_ && currentOpponent_->HasFakeAvatar; }
  // Empty without an opponent.
  std::string GetRealOpponentId() const { return currentOpponent_ ? currentOpponent_->UserId : std::string(); }
  std::string GetOpponentIdForServer() const;
  // The picture's id; none for a computer opponent without a borrowed avatar.
  std::optional<std::string> GetOpponentIdForImage() const;
  std::optional<std::string> GetFakeAvatarId() const;
  std::string GetOpponentDisplayName() const;
  int32_t GetOpponentLevel() const { return currentOpponent_ ? currentOpponent_->Level : 0; }
  ::Rerora::Rerora::AISkillLevel BotAiSkillLevel() const {
    return currentOpponent_ ? currentOpponent_->BotAiSkillLevel : ::Rerora::Rerora::AISkillLevel::medium;
  }
  bool IsBot() const { return currentOpponent_ && currentOpponent_->isBot; }

  void ComputeUserData();
  rerora::BotRequiredInformations BuildCurrentBotInfo() const;
  void ComputeUserDataResponse(const protocol::user_data& data);
  void OnUserDataReceived(const protocol::user_data& data);
  const std::optional<protocol::user_data>& GetUserData() const { return userData_; }
  const std::optional<std::string>& AwaitedUserId() const { return serverRequestedUserId_; }

  // The opponent's picture from the image cache: its own or its borrowed
  // avatar's, the default one for a computer; the default once more when it fails.
  void DownloadUserSprite();
  void OnOpponentImageReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnOpponentImageFailedReceived(const std::string& requestedUrl);
  const std::shared_ptr<engine::Sprite>& GetUserSprite() const { return userSprite_; }
  const std::string& RequestedSpriteId() const { return serverRequestedSpriteId_; }

  // Forgets everything (a new session).
  void Clear();

 private:
  void ForgetMatch();
  ::Rerora::TierData TierRowOfOutcome() const;
  rerora::BotProfileCreator::EndGameStatus BotResult() const;

  std::optional<OtherUserRepresentation> currentOpponent_;
  std::optional<MatchOutcome> matchOutcome_;
  std::optional<std::string> serverRequestedUserId_;
  std::optional<protocol::user_data> userData_;
  std::string serverRequestedSpriteId_;
  std::shared_ptr<engine::Sprite> userSprite_;
};
