#pragma once
// What the login page and its look-alike panel share: the texts and the cash
// picture (the Facebook teaser or not), the content group that a network error
// or a sign-in elsewhere hides, the Apple button, the press gate, and the leave
// that waits for the animator to come back to its start state.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

class LoginScreenContent {
 public:
  // Reported each time either screen shows (the analytics area answers it).
  static inline std::function<void()> onLoginEnter;

  engine::Ref<engine::ui::Text> tfLoginInvite, tfLoginFacebookLabel, tfPlayAsGuestLabel, tfLoginFacebookInfo, tfAppleLogin;
  engine::Ref<engine::GameObject> cashImg;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::CanvasGroup> outerPanelCG;
  engine::Ref<engine::GameObject> LoginAppleButton;

  // Non-empty while leaving.
  std::string pageToGo;
  bool inputEnabled = true;

  // Hash of "Base Layer.LoginPageStart", the state a leave waits for.
  static int32_t PageExitId();

  void Fields(engine::FieldVisitor& visitor);
  // The showing shared by both screens; `forceHideAll` is read and cleared.
  void Show(bool& forceHideAll);
  // Only the texts and the cash picture, by the teaser switch.
  void ApplyTexts() const;
  // The teaser's information line: each "$" becomes the prize's digits.
  static std::string FacebookPrizeText(std::string text, int32_t prize);
  // The gate of the Facebook, Apple and guest buttons (the click plays when it opens).
  bool AcceptsPress() const;
  void LoginWithFacebook() const;
  void LoginWithApple() const;
  // False when a leave is already pending.
  bool GoToPageInternal(const std::string& pageName);
  // The saved page once the animator is back at its start; empty otherwise.
  std::string TakeFinishedLeave();

  static void Click();
};
