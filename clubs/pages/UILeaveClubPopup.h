#pragma once
// Asks the player to confirm leaving his club. A confirm sends the leave
// request and the popup stays until its answer closes it.

#include <functional>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}
namespace RYClubs {
class UIClubLogo;
}

class UILeaveClubPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* MEMBER_DESCRIPTION_ID = "clubs_leave_club_description";
  static constexpr const char* CAPTAIN_DESCRIPTION_ID = "clubs_captain_leave_club_description";

  engine::Ref<engine::ui::Text> clubNameText, descriptionText;
  engine::Ref<RYClubs::UIClubLogo> clubLogo;

  void Show() override;
  void Signal_OnCancelRelease();
  void Signal_OnLeaveClubRelease();
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static bool LeaveStillOut();
  // The leave is asked once while its answer is on the way: taps meanwhile
  // would ask again, and the server refuses a player no longer in the club.
  bool leaveAsked_ = false;
};
