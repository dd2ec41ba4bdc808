#pragma once
// The rate bridge over the maker's native rate popup library. Library
// callbacks may come on its threads: they only queue, and the component runs
// the queue on the main thread each frame.

#include <memory>

#include "engine/Behaviour.h"
#include "services/rate/RateImplementation.h"

namespace Vel_ServicesUtils {
class CallbackEvents;
}

namespace Vel_ZoServices::Rate::Implementations {

class CApiRateImplementation : public engine::MonoBehaviour, public RateImplementation {
 public:
  static constexpr bool LOGS_ARE_ENABLED = false;

  void StartWithDelegate(ManagerDelegate::RateManagerDeleagate* managerDelegate) override;
  bool CanShowRatePopup() override;
  bool ShowRatePopup() override;
  bool ShowRatePopupWithId(const std::string& identifier) override;
  void Disable() override {}
  void Enable() override {}
  void ExperienceCompleted() override {}
  bool RequestIgnoreAppOnBackgroundOnce() override { return false; }
  void SetLogsEnabled(bool enabled) override;

  void Update() override;
  void OnDestroy() override;

 private:
  static ManagerDelegate::RateManagerDeleagate*& manager();
  static std::shared_ptr<Vel_ServicesUtils::CallbackEvents>& callbackEvents();
  static void Queue(void (ManagerDelegate::RateManagerDeleagate::*operation)());
  static void OnWillAppear();
  static void OnWillDisappear();
  static void OnDidDisappear();
  static void OnShowRatePopup(void (*rateBehaviour)(), void (*cancelBehaviour)());
};

}  // namespace Vel_ZoServices::Rate::Implementations
