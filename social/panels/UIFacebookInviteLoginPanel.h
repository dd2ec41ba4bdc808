#pragma once
// Invites a player who is not signed in with the social network to do so,
// to reach the friends features or to get free coins. The login starts once
// the panel's exit has played, and only while the game server is connected.

#include <functional>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIFacebookInviteLoginPanel : public UIDynamic::UIDynamicPanel {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIFacebookInviteLoginPanel::Hooks", Quillon::Core::Area::kPlatform);
    // The login flow's social login, from outside the login page.
    FK_HOOK(loginWithFacebook, void());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> tfTitle, tfSubTitle, tfDescr1, tfDescr1b, tfDescr2, tfDescr3, tfDescr4, tfUpgrade,
      tfLoginFacebookBtnLabel, tfLoginFacebookDescrBtnLabel;
  engine::Ref<engine::ui::Button> closeBtn, btFacebookLogin;
  bool forFreeCoins = false;
  bool doFacebookLogin = false;

  // Fills the panel; right after it is shown.
  void Setup(bool freeCoins);
  void Signal_OnCloseRelease();
  void Signal_OnLoginWithFacebookRelease();
  void ManageBackButton() override { Signal_OnCloseRelease(); }
  void OnExitAnimationEnded() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
