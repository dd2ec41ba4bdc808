// The game controller's calls to the first-session gift, the welcome bonus and the wheel.
#include "app/ControllerFeatureServices.h"
#include "engine/GameObject.h"
#include "rewards/WelcomeBonusManager.h"
#include "rewards/panels/UIDailyBonusPanel.h"
#include "rewards/panels/UIWheelPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

// Passes each call on to the object that owns the feature at that moment and keeps nothing between
// calls. The calls that need a panel look it up afresh and end quietly when it can't be reached.
// The welcome bonus calls go straight to their manager's instance, with no such check.
void ControllerFeatureServices::ShowDailyBonusPanel(const std::string& title, const std::string& description,
                                                    int32_t amount, bool isGold, int32_t productIndex) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIDailyBonusPanel* panel = dynamic != nullptr ? dynamic->Show<UIDailyBonusPanel>() : nullptr)
    panel->Setup(title, description, amount, isGold, productIndex);
}

bool ControllerFeatureServices::WelcomeBonusEnabled() { return WelcomeBonusManager::Instance().WelcomeBonusEnabled; }

bool ControllerFeatureServices::WelcomeBonusStillValuableForLevel(int32_t level) {
  return WelcomeBonusManager::Instance().StillValuableForLevel(level);
}

float ControllerFeatureServices::WelcomeBonusRemainingTime() { return WelcomeBonusManager::Instance().GetRemainingTime(); }

void ControllerFeatureServices::ShowWelcomeBonus() { WelcomeBonusManager::Instance().ShowWelcomeBonus(); }

// Whatever the purchase's outcome, the wheel gets one answer: a spin if it was bought, otherwise
// its buttons back.
void ControllerFeatureServices::WheelSpinPurchaseEnded(bool bought) {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->wheelPanel.get() : nullptr;
  // The panel must be active in the hierarchy, so a result arriving after it was hidden starts no
  // spin and frees no buttons.
  UIWheelPanel* wheel = panel != nullptr && panel->activeInHierarchy() ? panel->GetComponent<UIWheelPanel>() : nullptr;
  if (wheel == nullptr) return;
  if (bought) {
    wheel->StartWheel();
  } else {
    wheel->UnfreezeButtons();
  }
}

}  // namespace freekick::app
