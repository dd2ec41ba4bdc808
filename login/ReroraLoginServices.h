#pragma once
// What the game's login graphs ask of areas that plug in from outside (the
// server connection's link request and flags, the connection panel, the
// yes/no panel, configuration values, device facts). Each hook has a default
// that does the least the graphs rely on; the owning area replaces it at
// start-up. Main thread only. Reset when the engine is torn down.

#include <functional>
#include <string>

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
  using IdSource = Quillon::RYLoginFlow::IdSource;
  using UpgradeGuestCallback = std::function<void(const protocol::upgrade_guest_result&)>;

  // ---- server connection ----
  // Sends upgrade_guest and calls back once with its result. Default: not
  // available, nothing is sent (the link step then times out).
  static inline std::function<void(IdSource target, const std::string& token, const std::string& firstName,
                                   UpgradeGuestCallback callback)>
      sendUpgradeGuestRequest;
  // Drops the pending link callback so that a late result reaches nobody.
  static inline std::function<void()> invalidateUpgradeGuestRequest;
  // The connection's class-wide "first session state of a login handled" flag.
  static inline std::function<void(bool)> setInitSessionStateArrived;
  // Fetch the avatar again after the realm switched to a social identity.
  static inline std::function<void()> requestUserAvatarAgain;
  // The account-linked or account-restored message; resets the final feedback.
  static inline std::function<void()> showLoginFinalFeedbackPopup;

  // ---- connection panel ----
  static inline std::function<void()> onAppleLoginError;
  static inline std::function<void()> onFacebookLoginError;
  static inline std::function<void()> gentlyDismissConnectionPanel;

  // ---- yes/no panel ----
  // Asks the player; the answer comes later on the main thread. Default:
  // no panel to ask with, so the answer is "no" at once.
  static inline std::function<void(const YesNoPanelConfig&, std::function<void(bool yes)>)> askYesNo;

  // ---- configuration and device ----
  // A float general parameter; the default when there is none.
  static inline std::function<float(const std::string& name, float defaultValue)> generalParameterFloat;
  static inline std::function<std::string()> remoteNotificationToken;
  // Marks the local products for a reset after a log-out.
  static inline std::function<void()> resetLocalProducts;

  static void SendUpgradeGuestRequest(IdSource target, const std::string& token, const std::string& firstName,
                                      UpgradeGuestCallback callback);
  static void InvalidateUpgradeGuestRequest();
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
