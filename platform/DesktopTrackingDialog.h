#pragma once
// The desktop stand-in of the system's tracking-permission dialog. Like a
// device that was never asked, it reports "not determined" until a dialog is
// answered; each dialog is recorded in the native call log and answered at
// once with the scripted answer, unless a test holds it back. The answer
// becomes the status, as on a device.

#include <cstdint>
#include <functional>

namespace platform {

class DesktopTrackingDialog {
 public:
  // The system's authorisation values, in its order.
  enum class Status : int32_t { NotDetermined = 0, Authorized, Denied, Restricted, Unknown };

  static Status AuthorizationStatus();
  // Shows the dialog; `answered` is called once, with the player's answer.
  static void Request(std::function<void(Status)> answered);

  // Scripts.
  static void SetStatus(Status status);
  static void SetAnswer(Status answer);
  static void SetHoldAnswer(bool hold);
  // Answers a held dialog with the scripted answer; false when none waits.
  static bool AnswerHeldDialog();
  static int32_t DialogsShown();
  static void Reset();
};

}  // namespace platform
