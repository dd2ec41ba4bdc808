#pragma once
// One row of the club search list: the club's logo, name, flag and a line
// of text, and the one action the entry allows (accept or dismiss an
// invitation, join, apply, withdraw an application); a tap on the row asks
// for the club's information. A row acts only on the answer to its own
// request, and forgets every request when it is set up for another entry.

#include <cstdint>
#include <memory>
#include <string>

#include "clubs/ClubEntryItem.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubInfo;
class ClubManager;
class UIClubLogo;
}  // namespace RYClubs
class UICustomBalloon;
class UIClubsSearchTab;

class UIClubItem : public engine::MonoBehaviour {
 public:
  enum class ClubItemType : int32_t { None = 0, Invite = 1, PendingJoin = 2, Join = 3, RequestJoin = 4 };
  static constexpr float kBalloonSeconds = 5.0f;

  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<engine::ui::Image> flag;
  engine::Ref<engine::ui::Text> clubName;
  engine::Ref<engine::ui::Text> info;
  engine::Ref<engine::GameObject> defaultBg, highlightedBg;
  engine::Ref<engine::GameObject> acceptInviteGo, joinGo, requestJoinGo, pendingJoinGo;
  engine::Ref<UICustomBalloon> errorBaloon;
  std::shared_ptr<RYClubs::ClubEntryItem> clubItem;
  engine::Ref<UIClubsSearchTab> uiClubsSearchTab;
  ClubItemType type = ClubItemType::None;

  static ClubItemType KindOf(const RYClubs::ClubEntryItem* entry);

  void Setup(UIClubsSearchTab* tab, std::shared_ptr<RYClubs::ClubEntryItem> entry);

  void Signal_OnAcceptInviteRelease();
  void Signal_OnDismissInvitationRelease();
  void Signal_OnJoinRelease();
  void Signal_OnRequestJoinRelease();
  void Signal_OnDeleteApplicationRelease();
  void Signal_OnClubInfo();

  void OnClubInfoReceived(const RYClubs::ClubInfo& club);
  void OnAcceptJoinInvitation(const RYClubs::ClubInfo* club, int32_t errorCode);
  void OnJoinSuccessful();
  void OnApplySuccessful();
  void OnRequestError(int32_t errorCode);

  // The last balloon key shown (tests and the journey read it).
  const std::string& lastBalloon() const { return lastBalloon_; }

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool RequirementMet() const;
  // The club manager a join or an application goes through, once the
  // requirement holds (its balloon otherwise); the old answers let go.
  RYClubs::ClubManager* ManagerForRequest();
  void ShowBalloon(const std::string& key);
  // Sends a request for this row's club and notes it on the tab.
  void Sent();
  // True when the answer is this row's: its request is the tab's one in flight.
  bool Answering() const;
  void UnsubscribeAll();
  engine::Routine DismissLater(std::string clubId);

  engine::EventToken infoToken_ = 0, acceptToken_ = 0, joinToken_ = 0, applyToken_ = 0, errorToken_ = 0;
  std::string requestedClubId_;
  std::string lastBalloon_;
};
