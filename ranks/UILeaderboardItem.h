#pragma once
// One leaderboard row: rank, avatar, flag, name, level, rank title and
// winnings of an entry, or a league's promotion or relegation marker; on the
// friends board the friend's online state and the challenge button. The same
// row serves the list, the two pinned player cards and last week's results.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/events.pb.h"
#include "protocol/friends.pb.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UILeaderboardItem : public engine::MonoBehaviour {
 public:
  static inline bool CLICKABLE = true;
  static constexpr const char* promotionZoneLocalID = "leaderboard_promotion_zone";
  static constexpr const char* relegationZoneLocalID = "leaderboard_relegation_zone";
  static constexpr int32_t kAvatarSize = 128;

  engine::Ref<engine::ui::Image> bg2Image;
  std::shared_ptr<engine::Sprite> userBG, defaultBG;
  engine::Ref<engine::GameObject> rankGroup, rankBG, rankImportantBG;
  engine::Ref<engine::GameObject> importantRankGo;
  engine::Ref<engine::ui::Image> importantRankImage;
  engine::Ref<engine::ui::Text> tfImportantRank;
  engine::Ref<engine::GameObject> mediumRankGo;
  engine::Ref<engine::ui::Text> tfMediumRank;
  engine::Ref<engine::GameObject> normalRankGo;
  engine::Ref<engine::ui::Text> tfNormalRank;
  std::vector<std::shared_ptr<engine::Sprite>> ranksSprites;
  engine::Ref<engine::GameObject> avatarGo;
  engine::Ref<engine::ui::Image> avatarImage, userFlag;
  engine::Ref<engine::GameObject> doubleLinesGroup;
  engine::Ref<engine::ui::Text> tfUserName, tfExpStarsValue, tfRankName, tfTotalWinning;
  engine::Ref<engine::GameObject> tripleLinesGroup;
  engine::Ref<engine::ui::Text> tfUserNameTripleLine, tfExpStarsValueTripleLine, tfRankNameTripleLine,
      tfTotalWinningTripleLine;
  engine::Ref<engine::GameObject> winningsRightGroup;
  engine::Ref<engine::ui::Button> bt;
  engine::Ref<engine::GameObject> leaderboardZoneState, userInfo;
  engine::Ref<engine::ui::Image> leaderboardZoneImageLeft, leaderboardZoneImageRight;
  engine::Ref<engine::ui::Text> leaderboardZoneText;
  std::shared_ptr<engine::Sprite> promotionArrow, RelegationArrow;
  engine::Ref<engine::GameObject> onlineStatusGroup;
  engine::Ref<engine::ui::Text> tfOnlineStatus;
  engine::Ref<engine::GameObject> recentlyOnlineStatusGroup;
  engine::Ref<engine::ui::Text> tfRecentlyOnlineStatus;
  engine::Ref<engine::GameObject> challengeBtnsGroup;
  engine::Ref<engine::ui::Button> btChallenge, btChallengeNotChallengeable;
  engine::Ref<engine::ui::Text> tfChallenge, tfChallengeNotChallengeable;

  protocol::leaderboard_entry leaderboardEntry;
  std::string userId, facebookId, displayName;
  bool isPlayer = false;
  std::optional<protocol::friend_info> friendInfo;
  bool mustRequestAvatar = false;
  std::string avatarUrl;
  int32_t avatarFailReceivedMaxAttempts = 7;
  int32_t avatarFailReceivedAttempts = 0;
  float userNameOffsetMinX = 0.0f;
  bool initialized = false;
  float updateCanInteractWithFriendTimer = -1.0f;
  bool isAlive = false;
  // Whether the row shows a zone marker instead of an entry.
  bool IsZoneMarker() const { return leaderboardZoneState && leaderboardZoneState->activeSelf(); }

  void Setup(const protocol::leaderboard_entry& entry, bool setupAsFriend);
  void Setup(const protocol::leaderboard_entry& entry, bool isPlayerEntry, bool setupAsFriend);
  void RetrieveData();
  void SetAvatar(std::shared_ptr<engine::Sprite> sprite);
  void OnPlayerAvatarReceived();
  void UpdateFriendStatus(const protocol::friend_info& statusInfo);
  uint32_t GetRankPosition() const { return leaderboardEntry.rank(); }
  const std::optional<protocol::friend_info>& ItemFriendInfo() const { return friendInfo; }
  void SetRank(uint32_t rank);
  void SetupFlagImage(std::shared_ptr<engine::Sprite> sprite);
  void HideRank();
  void HideWinningsGroup();

  void Signal_OnClickRelease();
  void Signal_OnFriendRelease();
  void Signal_OnChallengeRelease();

  // Winnings as the row writes them: grouped below 9,999,999, abbreviated from it.
  static std::string FormatWinnings(uint64_t winnings);
  // The name a row shows (friends by their first name), cut before the last
  // `separator` unless it is a guest's or a default player name.
  static std::string ShownName(const std::string& displayName, bool friendsBoard, const std::string& separator);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void RequestAvatar();
  void SetChallengeButtons();
  static void SetName(engine::ui::Text* text, const std::string& name, bool player);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
