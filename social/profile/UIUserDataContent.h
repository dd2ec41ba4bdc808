#pragma once
// The lower half of a player profile: the statistics as rich-text rows, the
// equipped ball with its level, and the club section, whose look and buttons
// follow the viewer's and the player's clubs and roles.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "customization/BallById.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/player.pb.h"
#include "social/profile/ProfileClub.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine
class BallObj;

class UIUserDataContent : public engine::MonoBehaviour,
                          public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  // The club manager's roles.
  enum class MemberRole : int32_t { None = 0, Member = 1, ViceCaptain = 3, Captain = 4 };
  struct ClubButtons {
    bool kick = false;
    bool promoteToCaptain = false;
    bool promoteToViceCaptain = false;
    bool demoteToMember = false;
    bool scrolling = false;
    bool operator==(const ClubButtons&) const = default;
  };

  struct Hooks {
    FK_HOOKS_OF("UIUserDataContent::Hooks", Quillon::Core::Area::kFriends);
    // Whether the career feature is on, and its last stage.
    FK_HOOK(careerEnabled, bool());
    FK_HOOK(careerMaxStage, int32_t());
  };
  static Hooks& hooks();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ResetData();
  // Nothing more comes for the profile (no answer in time): the spinners stop.
  void EndLoading();
  // The mark that says the shown user was invited to the player's club.
  void ShowInvitedFeedback(bool success);
  void FillData(const protocol::user_data& userData, bool forceIsInSameClub);
  void SetupClubSection(const protocol::user_data& userData, bool forceIsInSameClub);
  void OnClubInfoReceived(const ProfileClub& club);
  // Hides the member-management buttons with their parents.
  void DisableAllButtons();
  // The member and its 0-based place among the club's members, richest first; none and -1 when absent.
  static std::optional<ProfileClubMember> GetMemberDatasById(const std::string& memberId, const ProfileClub& club, int32_t& place);
  void SetBadges(int32_t place);
  void SetLastOnlineText(const protocol::user_data& userData);
  void ResetScrollerContentY();
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;

  // "12%": won of played, halves to the even neighbour; "0%" without games.
  static std::string WinRate(int32_t won, int32_t played);
  // "-" for no rank, else "#" and the rank.
  static std::string Rank(int32_t rank);
  // The last-online text's key and its number ("$"), for seconds since the last login.
  static std::pair<std::string, int64_t> LastOnline(int64_t elapsedSeconds);
  static ClubButtons ClubButtonsFor(MemberRole viewer, MemberRole player);
  // "1,234,567".
  static std::string Grouped(uint64_t value);

  engine::Ref<engine::ui::Text> tfTotalWinningsLabel, tfTotalWinningsValue, tfCareerProgress, tfCareerStars;
  engine::Ref<engine::GameObject> StarsIcon;
  engine::Ref<engine::ui::Text> tfWinRate, tfWinStreak, tfWorldRank, tfCountryRank, tfShootingRaceRecord, tfAchievements;
  engine::Ref<engine::ui::Image> ballIcon;
  engine::Ref<engine::ui::Text> tfBallLabel, tfBallDescription;
  engine::Ref<engine::GameObject> BallRoot, loadingInfo, loadingBall, careerRow, shootingRaceRecordRow;
  engine::Ref<engine::GameObject> clubsRoot, lockedGO, notInAClubGO, inAClubGO, inMyClubGO, invitedInMyClubGO;
  // Carries the clubs' logo drawer; the clubs draw into it.
  engine::Ref<engine::GameObject> clubLogo;
  engine::Ref<engine::ui::Text> tfClubUnlockedAt, tfClubName, tfClubMembers;
  engine::Ref<engine::ui::Image> clubCountry;
  engine::Ref<engine::ui::Text> tfOtherUserNotInClub;
  engine::Ref<engine::ui::Button> inviteToClubBt;
  engine::Ref<engine::ui::Image> inviteToClubBtImage;
  std::shared_ptr<engine::Sprite> clubBtnEnabled, clubBtnDisabled;
  engine::Ref<engine::ui::Button> joinClubBt;
  engine::Ref<engine::ui::Image> joinClubBtImage;
  engine::Ref<engine::ui::Button> requestJoinClubBt;
  engine::Ref<engine::ui::Image> requestJoinClubBtImage;
  std::vector<engine::Ref<engine::GameObject>> badges;
  engine::Ref<engine::GameObject> captainGo, viceCaptainGo;
  engine::Ref<engine::ui::Text> positionText, tfLastSeenMember, tfTotalCoinsMember;
  engine::Ref<engine::ui::ScrollRect> scroll;
  engine::Ref<engine::ui::RectTransform> scrollerContent;
  engine::Ref<engine::GameObject> scrollbar;
  engine::Ref<engine::ui::Button> promoteToCaptainBt, promoteToViceCaptainBt, demoteToMemberBt, kickBt;
  engine::Ref<engine::GameObject> badgeHolder;
  std::string colorLabel = "#FFFFFFFF";
  std::string colorInfo = "#FFDF00FF";
  std::string sizeInfo = "32";
  // Read by the own profile to open the ball page.
  int32_t BallId = -1;
  bool assetBundleSubscribed = false;
  // By id: a new session rebuilds the balls' table while the profile shows.
  BallById ballData;
  bool ballIconLoaded = false;
  int32_t EffectAmountId = 0;
  protocol::user_data cachedUserData;
  bool forceIsInSameClub = false;

 private:
  std::string Row(const std::string& caption, const std::string& value, const char* after = ": ") const;
  void FillBall(const protocol::user_data& userData);
  void Subscribe(bool on);
  void ListenToClubs(bool on);
  void ShowClub(const ProfileClub& club);
  void SetGrey(const engine::Ref<engine::ui::Image>& image, float amount, bool enabledLook);
  void SetScrolling(bool on);

  std::function<void()> stopWatchingClubs_;
  std::function<void()> stopWatchingInvites_;
};
