/*
 * Fills the callback slots through which the network side, the wheel panel and the reward picker
 * reach pages, popups and promotion events without calling each other directly. BindWheel is the
 * entry and installs the picker's slots first. The functions look up their panel or page when they
 * are called and keep no pointer, because a panel can close between a request and its answer. The
 * slots are static, so binding again replaces what was there.
 */
#include "app/WheelBindings.h"

#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "engine/ui/Selectable.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIStartPageMenu.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "net/FeatureServices.h"
#include "promotions/ReroraPromoEvents.h"
#include "rewards/panels/UIWheelPanel.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// The wheel panel while it is up; a result for a panel that went is only logged.
UIWheelPanel* ShownWheel() {
  // Null stands for three cases alike: no root, no panel object, or a panel that exists but is not
  // active.
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->wheelPanel.get() : nullptr;
  if (go == nullptr || !go->activeInHierarchy()) return nullptr;
  return go->GetComponent<UIWheelPanel>();
}

}  // namespace

void BindRewardPicker(UnwiredList& /*waiting*/) {
  using Picker = UIRewardPickerPage;
  // True means that the picker took the answer, which needs its page to be the active one; false
  // leaves the answer to the caller. The picker is only told that an answer came, the answer
  // itself is not passed on.
  F::rewardPickerTakesBag = [](const protocol::bag_response& /*answer*/) {
    if (UIManager::ActivePageName() != "RewardPickerPage") return false;
    UIPage* page = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr;
    Picker* picker = page != nullptr ? page->GetComponent<Picker>() : nullptr;
    if (picker == nullptr) return false;
    picker->OnBagDataResponse();
    return true;
  };
  // This only leaves a request in the hub page's statics; going to that page is a separate step.
  Picker::hooks().openHubOn = [](const std::string& panel, int32_t item) {
    UIHubPage::panelToShow = panel;
    UIHubPage::itemToShowInPanel = item;
    UIHubPage::forcePanel = true;
  };
  Picker::hooks().goToPage = [](const std::string& next) {
    // The controller hears of the change before the page changes; without a controller the page
    // still changes.
    if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage(next, false);
    UIManager::GoToPage(next);
  };
  Picker::hooks().showError = [](const std::string& title, const std::string& text) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIFeedbackMessage* panel = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr)
      panel->Setup(title, text, 1.0f, nullptr, false, true, "menu_continue");
  };
}

void BindWheel(UnwiredList& waiting) {
  BindRewardPicker(waiting);
  F::spinResult = [](const std::string& prizeName, int32_t amount, bool notGold, bool isTimedBag,
                     const TimedBagReward& reward) {
    UIWheelPanel* wheel = ShownWheel();
    if (wheel == nullptr) {
      engine::Debug::LogWarning("[UIWheelPanel] a spin result with the wheel closed: " + prizeName);
      return;
    }
    // Bags come with their reward record; currency prizes carry none.
    const bool bag = prizeName.rfind("bag", 0) == 0 || prizeName.rfind("timed_bag", 0) == 0;
    // The test above is a starts-with test: "timed_bag_common" hands the record on, "coins" hands
    // on nullopt, so the panel can tell no record from an empty one.
    wheel->OnSpinResult(prizeName, amount, notGold, isTimedBag, bag ? std::optional(reward) : std::nullopt);
  };
  UIWheelPanel::hooks().enteredMiniGame = [](const std::string& miniGame) {
    ReroraPromoEvents::TriggerEnterMiniGameEvent(miniGame);
  };
  UIWheelPanel::hooks().leftMiniGame = [](const std::string& miniGame) {
    ReroraPromoEvents::TriggerLeaveMiniGameEvent(miniGame);
  };
  // Spun: the more button may feature the free spin again; backed out of: not until spun.
  UIWheelPanel::hooks().freeSpinSpun = [] { UIStartPageMenu::spinDeclined = false; };
  // With canBeSetAsDeclined off, backing out leaves spinDeclined as it was; it does not clear it.
  UIWheelPanel::hooks().freeSpinTurnedDown = [] {
    if (UIStartPageMenu::canBeSetAsDeclined) UIStartPageMenu::spinDeclined = true;
  };
  // Unlike a result, a failure that finds the wheel closed is dropped without a log line.
  F::spinResultFail = [] {
    if (UIWheelPanel* wheel = ShownWheel()) wheel->OnSpinResultFail();
  };
}

}  // namespace freekick::app
