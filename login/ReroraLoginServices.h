#pragma once
// What the game's login graphs ask of areas that plug in from outside (the
// server connection's link request and flags, the connection panel, the
// yes/no panel, configuration values, device facts). Each hook has a default
// that does the least the graphs rely on; the owning area replaces it at
// start-up. Main thread only. Reset when the engine is torn down.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "login/IdSource.h"
#include "protocol/session.pb.h"

namespace ReroraRyLoginFlow {

struct YesNoPanelConfig {
  std::string titleKey;
  std::string textKey;
  std::string secondTextKey;
  std::string yesLabelKey;
  std::string noLabelKey;
};

struct LoginServices {
  FK_HOOKS_OF("LoginServices", Quillon::Core::Area::kLogin);
  using IdSource = Quillon::RYLoginFlow::IdSource;
  using UpgradeGuestCallback = std::function<void(const protocol::upgrade_guest_result&)>;

  // ---- server connection ----
  // Sends upgrade_guest and calls back once with its result. Default: not
  // available, nothing is sent (the link step then times out).
  FK_STATIC_HOOK(sendUpgradeGuestRequest, void(IdSource target, const std::string& token, const std::string& firstName, UpgradeGuestCallback callback));
  // Drops the pending link callback so that a late result reaches nobody.
  FK_STATIC_HOOK(invalidateUpgradeGuestRequest, void());
  // A link is over without a new sign-in: the connection, which ignores a loss
  // while a link runs, watches for one again.
  FK_STATIC_HOOK(linkEnded, void());
  // The connection's class-wide "first session state of a login handled" flag.
  FK_STATIC_HOOK(setInitSessionStateArrived, void(bool));
  // Fetch the avatar again after the realm switched to a social identity.
  FK_STATIC_HOOK(requestUserAvatarAgain, void());
  // The account-linked or account-restored message; resets the final feedback.
  FK_STATIC_HOOK(showLoginFinalFeedbackPopup, void());

  // ---- connection panel ----
  FK_STATIC_HOOK(onAppleLoginError, void());
  FK_STATIC_HOOK(onFacebookLoginError, void());
  FK_STATIC_HOOK(gentlyDismissConnectionPanel, void());

  // ---- yes/no panel ----
  // Asks the player; the answer comes later on the main thread. Default:
  // no panel to ask with, so the answer is "no" at once.
  FK_STATIC_HOOK(askYesNo, void(const YesNoPanelConfig&, std::function<void(bool yes)>));

  // ---- configuration and device ----
  // A float general parameter; the default when there is none.
  FK_STATIC_HOOK(generalParameterFloat, float(const std::string& name, float defaultValue));
  FK_STATIC_HOOK_WAITING(remoteNotificationToken, Quillon::Core::Area::kConsents, "remote notifications (a native push SDK)", std::string());
  // Marks the local products for a reset after a log-out.
  FK_STATIC_HOOK(resetLocalProducts, void());

  static void SendUpgradeGuestRequest(IdSource target, const std::string& token, const std::string& firstName,
                                      UpgradeGuestCallback callback);
  static void InvalidateUpgradeGuestRequest();
  static void LinkEnded();
  static void SetInitSessionStateArrived(bool value);
  static void RequestUserAvatarAgain();
  static void ShowLoginFinalFeedbackPopup();
  static void OnAppleLoginError();
  static void OnFacebookLoginError();
  static void GentlyDismissConnectionPanel();
  static void AskYesNo(const YesNoPanelConfig& config, std::function<void(bool yes)> answer);
  static float GeneralParameterFloat(const std::string& name, float defaultValue);
  static std::string RemoteNotificationToken();
  static void ResetLocalProducts();

  static void ResetAll();
};

}  // namespace ReroraRyLoginFlow
