#pragma once
// Inviting friends into the player's club, and (for a captain or
// vice-captain of an invite-only club) the applications to it. A player not
// signed in through the social network sees the sign-in offer instead of
// his friends.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class ButtonStateSwapper;
class UIClubsInviteFriendsTab;
class UIClubsRequestTab;

class UIClubInvitesPopup : public UIDynamic::UIDynamicPopup {
 public:
  enum class Tab : int32_t { Friends = 0, Request = 1 };

  Tab currentTab = Tab::Friends;
  engine::Ref<UIClubsInviteFriendsTab> friendsTab;
  engine::Ref<UIClubsRequestTab> requestTab;
  engine::Ref<ButtonStateSwapper> btFriendsTab, btRequestTab;
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<engine::ui::Text> tfDescr1, tfDescr1b, tfDescr2, tfDescr3, tfDescr4, tfLoginFacebookBtnLabel,
      tfLoginFacebookDescrBtnLabel;
  bool requestButtonActive = false;
  bool friendsButtonActive = false;
  engine::Ref<engine::GameObject> guestContent, fbContent;
  engine::Ref<engine::ui::RectTransform> layoutRoot;

  void Show() override;
  void SetupFbTexts();
  void SetupTabs(bool openRequest);
  void ShowTab(Tab newTab);
  void Signal_ClosePopup();
  void Signal_ShowFriendsTab();
  void Signal_ShowRequestTab();
  void Signal_OnLoginWithFacebookRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool shownOnce_ = false;
};
