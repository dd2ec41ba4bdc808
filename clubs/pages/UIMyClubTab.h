/*
 * Declares a tab that keeps one club record, userClubInfo, and draws most of its sections from it.
 * Fields exposes the public references for wiring, and Messages exposes the button handlers by
 * name. The public handlers either replace the record or show a single piece of news, and they
 * call the private section methods for the drawing. The tokens at the end tie the tab to its event
 * sources and have to be released before it is destroyed.
 */
#pragma once
// The player's club: logo, name, description and flag, its league standing
// (category, rank badge, arrows, winnings, the player's share of the prize),
// the members online, the waiting applications and the members themselves,
// the eleven with the highest totals on the pitch and the rest in a list.
// League prizes are claimed when it fills.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "clubs/ClubInfo.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/widgets/UITab.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class UIClubLogo;
}
class FieldPlayerElement;
class UIPlayerFieldListAdapter;

class UIMyClubTab : public UITab {
 public:
  // Indexes 0 to 10 belong to the pitch and the list starts at index 11, whatever the size of
  // fieldPlayers.
  static constexpr int32_t kPitchPlaces = 11;

  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<engine::ui::Image> clubFlagImage;
  engine::Ref<engine::ui::Text> clubNameText, clubDescriptionText;
  engine::Ref<engine::GameObject> notificationGo;
  engine::Ref<engine::ui::Text> notificationText, leagueNameText;
  engine::Ref<engine::ui::Image> clubBadgeImage;
  engine::Ref<engine::ui::Text> clubBadgeRankText;
  engine::Ref<engine::GameObject> promotionArrowImage, demotionArrowImage;
  engine::Ref<engine::ui::Text> totalCoinText;
  engine::Ref<engine::ui::Image> currentPrizeImage;
  engine::Ref<engine::ui::Text> currentPrizeText;
  engine::Ref<engine::GameObject> prizeAreaGo, noPrizeAreaGo;
  engine::Ref<engine::ui::Text> membersNumberText;
  // The index is the place: element 0 shows the member with the most coins. A null entry is
  // skipped.
  std::vector<engine::Ref<FieldPlayerElement>> fieldPlayers;
  engine::Ref<UIPlayerFieldListAdapter> scrollerAdapter;
  engine::Ref<engine::GameObject> bigInviteButtonGo, inviteButtonGo;
  engine::Ref<engine::ui::Text> usersOnlineText;
  // Shared ownership keeps the record alive while the tab draws from it. It can be null, so the
  // section methods test it first.
  std::shared_ptr<RYClubs::ClubInfo> userClubInfo;
  // True when the player's role is not Member. It decides whether the applications already stored
  // in the manager are shown by Setup and after club news.
  bool requestButtonActive = false;

  void OnShow() override;
  void OnHide() override;
  void Setup(std::shared_ptr<RYClubs::ClubInfo> clubInfo);
  void RefreshAfterEdit();
  void OnClubInfoReceived(const RYClubs::ClubInfo& club);
  void OnApplicationsForClubReceived(const std::vector<RYClubs::UserApplicationData>& applications);
  void ShowWeeklyPrize(int32_t prize, int32_t prizeType, int32_t rank, int32_t division);
  void OnUserAdmittedToClub(const RYClubs::ClubInfo* club, const std::vector<std::string>& usersNotAdmitted);
  void UpdateLeagueEntryInfo(const RYClubs::ClubLeagueEntry& entry);
  void OnUserOnlineChange();

  static std::shared_ptr<engine::Sprite> GetFlagSprite(const std::string& langId);
  static std::shared_ptr<engine::Sprite> GetPrizeSprite(int32_t currencyType);
  static int32_t GetRankById(const std::string& id, const RYClubs::ClubInfo& club);

  void Signal_InfoButtonReleased();
  void Signal_InfoPrizeButtonReleased();
  void Signal_InviteFriendReleasedSmall();
  void Signal_InviteFriendReleasedMain();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupClubInformation();
  void SetupLeagueInformation();
  void SetupFieldSide();
  void SetLeagueArrow();
  void SetCurrentPrize();
  engine::Routine SetupScroller(std::vector<RYClubs::MemberDatas> members);
  void Subscribe();
  void Unsubscribe();
  void OpenInvites(bool openRequest);

  // Valid while a list refill is waiting for the end of the frame.
  engine::RoutineHandle scrollerRoutine_;
  // 0 means not subscribed. The first five are set and cleared together, onlineToken_ on its own.
  engine::EventToken clubToken_ = 0, applicationsToken_ = 0, claimToken_ = 0, admittedToken_ = 0, entryToken_ = 0,
                     onlineToken_ = 0;
};
