#include "app/WheelBindings.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "net/FeatureServices.h"
#include "rewards/panels/UIWheelPanel.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// The wheel panel while it is up; a result for a panel that went is only logged.
UIWheelPanel* ShownWheel() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->wheelPanel.get() : nullptr;
  if (go == nullptr || !go->activeInHierarchy()) return nullptr;
  return go->GetComponent<UIWheelPanel>();
}

}  // namespace

void BindWheel(UnwiredList& /*waiting*/) {
  F::spinResult = [](const std::string& prizeName, int32_t amount, bool notGold, bool isTimedBag,
                     const TimedBagReward& reward) {
    UIWheelPanel* wheel = ShownWheel();
    if (wheel == nullptr) {
      engine::Debug::LogWarning("[UIWheelPanel] a spin result with the wheel closed: " + prizeName);
      return;
    }
    // Bags come with their reward record; currency prizes carry none.
    const bool bag = prizeName.rfind("bag", 0) == 0 || prizeName.rfind("timed_bag", 0) == 0;
    wheel->OnSpinResult(prizeName, amount, notGold, isTimedBag, bag ? std::optional(reward) : std::nullopt);
  };
  F::spinResultFail = [] {
    if (UIWheelPanel* wheel = ShownWheel()) wheel->OnSpinResultFail();
  };
}

}  // namespace freekick::app
