/*
 * Fills the hook tables of the bag manager, the main page and the bags bar, so that each can reach
 * the others' views through plain callbacks. No page or panel is stored here: the hooks look up
 * what is on screen at the moment they are called. When the view they need is not shown, actions
 * do nothing and questions about it answer false.
 */
#include "app/TimedBagsBindings.h"

#include <memory>

#include "app/Subsystems.h"
#include "lobby/UIMainPage.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/panels/UIInfoTimedBagsPanel.h"
#include "rewards/timedbags/UITimedBagButton.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

// The result is good for immediate use only, since the active page can change between calls. Null
// also covers an active page without the UIMainPage component.
UIMainPage* ShownLobby() {
  if (UIManager::ActivePageName() != "MainPage") return nullptr;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

UITimedBagsBar* ShownBar() {
  UIMainPage* page = ShownLobby();
  return page != nullptr ? page->timedBagsBar.get() : nullptr;
}

// The bar and the button of the shown main page follow the slots.
void RedrawLobbyBags() {
  UIMainPage* page = ShownLobby();
  if (page == nullptr) return;
  if (UITimedBagsBar* bar = page->timedBagsBar.get()) bar->SetupTimedBagItems(false);
  // The button is searched for among the page's children, and is redrawn even if the page has no
  // bar.
  if (UITimedBagButton* button = page->gameObject()->GetComponentInChildren<UITimedBagButton>()) button->Setup();
}

// The information panel while the interface shows it.
UIInfoTimedBagsPanel* ShownInfoPanel() {
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->infoTimedBagPanel.get() : nullptr;
  // A panel object that exists but is switched off counts as not shown, so its callers treat it
  // like a missing one.
  return panel != nullptr && panel->activeSelf() ? panel->GetComponent<UIInfoTimedBagsPanel>() : nullptr;
}

}  // namespace

// The lambdas capture nothing, so they stay valid however long the hook tables keep them.
void BindTimedBagViews(UnwiredList& /*waiting*/) {
  TimedBagManager::Hooks& bags = TimedBagManager::hooks();
  // Both notifications lead to the same full redraw, so receiving the two in a row only repeats
  // the work.
  bags.slotsChanged = RedrawLobbyBags;
  bags.rebuildMainPageBar = RedrawLobbyBags;
  // Redraws just the one slot the bag sits in. The slotId is passed on unchanged, so it must use
  // the numbering that ItemOf expects.
  bags.setupOpeningBagItem = [](const std::shared_ptr<TimedBag>& bag) {
    UITimedBagsBar* bar = ShownBar();
    if (bar == nullptr || !bag) return;
    if (UITimedBagItem* item = bar->ItemOf(bag->slotId)) item->Setup(bag, false);
  };

  bags.infoPanelActive = [] { return ShownInfoPanel() != nullptr; };
  // Closing goes through the panel's own OnClosePanel, and asking again once it is hidden has no
  // effect.
  bags.closeInfoPanel = [] {
    if (UIInfoTimedBagsPanel* panel = ShownInfoPanel()) panel->OnClosePanel();
  };
  bags.refreshInfoPanel = [](const std::shared_ptr<TimedBag>& bag) {
    if (UIInfoTimedBagsPanel* panel = ShownInfoPanel()) panel->Refresh(bag);
  };
  bags.infoPanelAdSuccess = [] {
    if (UIInfoTimedBagsPanel* panel = ShownInfoPanel()) panel->TimedBagAdSuccess();
  };

  UIMainPage::Hooks& lobby = UIMainPage::hooks();
  lobby.isTimedBagInfoPanelVisible = [] { return ShownInfoPanel() != nullptr; };
  // Reads a static flag of the button class, so the answer does not depend on which page is shown.
  lobby.isTimedBagButtonPressed = [] { return UITimedBagButton::pressed; };
  lobby.bagToTap = [] {
    const UITimedBagsBar* bar = ShownBar();
    return bar != nullptr && bar->ShowsBagToTap();
  };

  UITimedBagsBar::Hooks& views = UITimedBagsBar::hooks();
  views.mainPageExiting = [] {
    const UIMainPage* page = ShownLobby();
    return page != nullptr && page->exiting;
  };
  // Only switches the loading on; whoever ends the wait has to switch it off.
  views.showMainPageLoading = [] {
    if (UIMainPage* page = ShownLobby()) page->ToggleLoading(true);
  };
}

}  // namespace freekick::app
