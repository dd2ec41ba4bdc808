/*
 * Declares the two interfaces through which a rate manager and a bridge call each other. The
 * manager passes itself to StartWithDelegate; the bridge asks it for GetSettings and later reports
 * the popup's progress through the Behaviour methods. The link is a raw pointer without ownership,
 * so a bridge must stop using it once the manager is gone.
 */
#pragma once
// The two sides of a rate bridge: what the manager offers the bridge, and
// what a bridge offers the manager.

#include <functional>
#include <string>

#include "services/rate/RateSettings.h"

namespace Vel_ZoServices::Rate::ManagerDelegate {

class RateManagerDeleagate {
 public:
  virtual ~RateManagerDeleagate() = default;
  virtual Settings::RateSettings GetSettings() = 0;
  virtual void PopupWillAppearBehaviour() = 0;
  virtual void PopupDidAppearBehaviour() = 0;
  virtual void PopupWillDisappearBehaviour() = 0;
  virtual void PopupDidDisappearBehaviour() = 0;
  // For a popup drawn by the game: the receiver runs the action that matches the player's choice.
  virtual void ShowRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) = 0;
};

}  // namespace Vel_ZoServices::Rate::ManagerDelegate

namespace Vel_ZoServices::Rate::Implementations {

class RateImplementation {
 public:
  virtual ~RateImplementation() = default;
  virtual void StartWithDelegate(ManagerDelegate::RateManagerDeleagate* managerDelegate) = 0;
  virtual bool CanShowRatePopup() = 0;
  virtual bool ShowRatePopup() = 0;
  virtual bool ShowRatePopupWithId(const std::string& identifier) = 0;
  virtual void Disable() = 0;
  virtual void Enable() = 0;
  virtual void ExperienceCompleted() = 0;
  virtual bool RequestIgnoreAppOnBackgroundOnce() = 0;
  virtual void SetLogsEnabled(bool enabled) = 0;
};

}  // namespace Vel_ZoServices::Rate::Implementations
