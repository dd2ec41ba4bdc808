#pragma once
// The rate bridge over the platform's in-app review (Android, interface level
// 21 and above). It starts its review library once per process.

#include <memory>

#include "engine/Behaviour.h"
#include "services/rate/RateImplementation.h"

namespace Vel_ServicesUtils {
class CallbackEvents;
}
namespace Plugins::Services::InAppReview {
class InAppReviewManager;
}

namespace Vel_ZoServices::Rate::Implementations {

class AndroidInAppReviewImplementation : public engine::MonoBehaviour, public RateImplementation {
 public:
  void StartWithDelegate(ManagerDelegate::RateManagerDeleagate* managerDelegate) override;
  bool CanShowRatePopup() override;
  bool ShowRatePopup() override;
  bool ShowRatePopupWithId(const std::string&) override { return ShowRatePopup(); }
  void Disable() override;
  void Enable() override;
  void ExperienceCompleted() override;
  bool RequestIgnoreAppOnBackgroundOnce() override { return true; }
  void SetLogsEnabled(bool) override {}

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static void Queue(void (ManagerDelegate::RateManagerDeleagate::*operation)());
};

}  // namespace Vel_ZoServices::Rate::Implementations
