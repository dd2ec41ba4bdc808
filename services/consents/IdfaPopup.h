#pragma once
// The system's tracking-permission dialog behind a contract. Only Apple's
// mobile system from 14.0 on has one; the consent flow installs the void
// dialog, and a build that has a dialog installs its own.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

namespace Vel_Consents::IdfaPopup {

enum class IdfaAuthorizationStatus : int32_t { NotDetermined = 0, Authorized, Denied, Restricted, Unknown };

class IdfaPopupImplementation : public engine::MonoBehaviour {
 public:
  virtual IdfaAuthorizationStatus GetAuthorizationStatus() const = 0;
  // Shows the dialog; `callback` runs once the player has answered.
  virtual void TriggerIdfaPopup(std::function<void()> callback) = 0;
  bool IsAuthorized() const { return GetAuthorizationStatus() == IdfaAuthorizationStatus::Authorized; }
};

class VoidIdfaPopupImplementation : public IdfaPopupImplementation {
 public:
  IdfaAuthorizationStatus GetAuthorizationStatus() const override { return IdfaAuthorizationStatus::Unknown; }
  void TriggerIdfaPopup(std::function<void()> callback) override {
    if (callback) callback();
  }
};

// Over the desktop's stand-in dialog, for a desktop that plays an Apple device.
class DesktopIdfaPopupImplementation : public IdfaPopupImplementation {
 public:
  DesktopIdfaPopupImplementation();
  IdfaAuthorizationStatus GetAuthorizationStatus() const override;
  void TriggerIdfaPopup(std::function<void()> callback) override;
};

// The device has the system dialog: Apple's mobile system, 14.0 or later.
bool PlatformHasTrackingDialog();

}  // namespace Vel_Consents::IdfaPopup
