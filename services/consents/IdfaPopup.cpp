#include "services/consents/IdfaPopup.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "platform/DesktopTrackingDialog.h"
#include "services/PluginsUtils.h"

namespace Vel_Consents::IdfaPopup {

// The static local registers the reset hook once, however many instances are built.
DesktopIdfaPopupImplementation::DesktopIdfaPopupImplementation() {
  // The stand-in's script and answers belong to one run of the engine.
  static const bool resets = (engine::OnEngineReset([] { platform::DesktopTrackingDialog::Reset(); }), true);
  (void)resets;
}

IdfaAuthorizationStatus DesktopIdfaPopupImplementation::GetAuthorizationStatus() const {
  // The cast needs both enums to number their states alike.
  return static_cast<IdfaAuthorizationStatus>(platform::DesktopTrackingDialog::AuthorizationStatus());
}

void DesktopIdfaPopupImplementation::TriggerIdfaPopup(std::function<void()> callback) {
  // The answered status is dropped; callers read it through GetAuthorizationStatus.
  platform::DesktopTrackingDialog::Request([callback = std::move(callback)](platform::DesktopTrackingDialog::Status) {
    if (callback) callback();
  });
}

bool PlatformHasTrackingDialog() {
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
         PluginsUtils::IsIosVersionOrNewer("14.0");
}

}  // namespace Vel_Consents::IdfaPopup

