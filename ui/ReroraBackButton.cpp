/*
 * Decides what a press of the back key does, according to what is in front of the player.
 * HandleBackKeyPressed goes from the most urgent receiver to the least: newsfeed, waiting panel,
 * dynamic elements, front panel or popup, and last the active page. HandlePage then turns the
 * page's name into a message to its object, a quit request or a call to the dynamic manager. One
 * press goes to at most one of these. Game state the shell does not hold itself is asked through
 * hooks, which may be unbound, so they are tested before being called.
 */
#include "ui/ReroraBackButton.h"

#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace {

// A null object or one without the named method ignores the message, so callers need not check
// either.
void Send(engine::GameObject* go, const char* method) {
  if (go != nullptr) go->SendMessage(method, engine::SendMessageOptions::DontRequireReceiver);
}

void ToDynamicManager() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ManageBackButton();
}

// Needs a non-null object, unlike Send.
int32_t SiblingIndex(const engine::GameObject* go) { return go->transform()->GetSiblingIndex(); }

}  // namespace

ReroraBackButton::Hooks& ReroraBackButton::hooks() {
  static Hooks hooks;
  // The comma expression registers the reset callback once, on the first call, and yields true for
  // the static. The callback puts empty hooks back, so bindings do not survive an engine reset.
  static const bool registered = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)registered;
  return hooks;
}

// Null when there is no manager yet, and also when the current one is of another type.
ReroraBackButton* ReroraBackButton::Instance() { return dynamic_cast<ReroraBackButton*>(BackButtonManager::instance()); }

bool ReroraBackButton::InputAreDisabled() { return !UIRoot::InputsEnabled(); }
void ReroraBackButton::SetInputDisabled(bool isDisabled) {
  // Release runs whenever input is enabled again, while a hold is taken just once until then.
  if (!isDisabled) {
    outOfFocus_.Release();
  } else if (!outOfFocus_.Holds()) {
    // Asked again each frame without the focus: the deadline counts from the loss.
    outOfFocus_.Hold("application out of focus", WaitGuard::kDefaultDeadline);
  }
}

bool ReroraBackButton::ShouldSkipUpdate() {
  // A waiting shop deal purchase is asked first, so it wins over the page manager's presence. With
  // the hook unbound, the update is skipped whenever a page manager exists.
  if (hooks().isShopDealPurchaseWaiting && hooks().isShopDealPurchaseWaiting()) return false;
  return UIManager::Instance() != nullptr;
}

void ReroraBackButton::OnQuitChosen() {
  if (hooks().stopAnalytics) hooks().stopAnalytics();
}

std::string ReroraBackButton::GetQuitConfirmText() { return UIDynamic::LocalizedText("feedback_backbutton_quit_confirm"); }
std::string ReroraBackButton::GetQuitNoText() { return UIDynamic::LocalizedText("menu_no"); }
std::string ReroraBackButton::GetQuitYesText() { return UIDynamic::LocalizedText("menu_yes"); }

void ReroraBackButton::HandleBackKeyPressed() {
  // Comes before the manager checks, so the newsfeed can be dismissed without a page manager. The
  // press is used up even if dismissNewsfeed is unbound.
  if (hooks().isNewsfeedShowing && hooks().isNewsfeedShowing()) {
    if (hooks().dismissNewsfeed) hooks().dismissNewsfeed();
    return;
  }
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr) return;
  UIPopup* frontPopup = pages->FrontPopup();
  const std::string pageName = UIManager::ActivePageName();
  // Without a UIRoot the press is dropped; HandlePage relies on this when it uses the root
  // unchecked.
  if (UIRoot::Instance() == nullptr) return;
  UIPanel* frontPanel = UIRoot::IsPanelActive() ? UIRoot::GetFrontPanel(true) : nullptr;

  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // A hidden panel keeps its object active with its canvas off: ask whether it shows.
  if (dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>()) {
    // The element is used without a null check because IsElementActive has just confirmed it.
    dynamic->GetElement<UIWaitingPanel>()->OnBackButton();
    return;
  }

  // A panel whose object has no name counts as no panel. The press then goes to a dynamic panel or
  // popup, else to the front popup, else to the page.
  if (frontPanel == nullptr || frontPanel->gameObject()->name().empty()) {
    if (dynamic != nullptr && (dynamic->isDynamicPanel() || dynamic->isDynamicPopup())) {
      ToDynamicManager();
      return;
    }
    if (frontPopup != nullptr) {
      Send(frontPopup->gameObject(), "OnBackButtonAction");
      return;
    }
    // No page name means the page manager has nothing to offer, so the dynamic manager gets the
    // press.
    if (pageName.empty()) {
      ToDynamicManager();
      return;
    }
    HandlePage(pageName);
    return;
  }

  // A later sibling is drawn on top, so the higher index is in front: panel 5 against popup 3
  // favours the panel, panel 3 against popup 5 the popup. The indices compare only under a common
  // parent.
  const bool panelInFront =
      frontPopup == nullptr || SiblingIndex(frontPanel->gameObject()) >= SiblingIndex(frontPopup->gameObject());
  // A dynamic popup goes before a front panel, but a dynamic panel alone does not. When the
  // ordinary popup is in front, it gets the press whatever the dynamic manager shows.
  if (panelInFront && dynamic != nullptr && dynamic->isDynamicPopup()) {
    ToDynamicManager();
  } else if (panelInFront) {
    Send(frontPanel->gameObject(), "OnBackButtonAction");
  } else {
    Send(frontPopup->gameObject(), "OnBackButtonAction");
  }
}

void ReroraBackButton::HandlePage(const std::string& pageName) {
  UIManager* pages = UIManager::Instance();
  // May stay null, for instance for a dynamic page; Send then drops the message.
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  engine::GameObject* pageObject = page != nullptr ? page->gameObject() : nullptr;

  static const std::set<std::string> homePages = {"HubPage", "PlayWithFriendsPage", "LeaderboardPage"};
  // The country competition's waiting and end pages go by their scene names; a
  // page without the handler loses the message.
  static const std::set<std::string> backPages = {"Career3DPage",       "wcEnterPage",
                                                  "KnockoutEventProgressPage", "WCLProgressPage",
                                                  "SpecialEventProgressPage",  "WCEndRewardPage",
                                                  "WCBufferRewardPage",        "RewardPickerPage"};
  if (pageName == "MainPage") {
    // An unbound hook counts as entrance finished. Quitting from the main page also needs inputs
    // enabled, which the login page does not ask for.
    const bool entered = !hooks().isMainPageEnterDone || hooks().isMainPageEnterDone();
    if (UIRoot::InputsEnabled() && entered) QuitGame();
  } else if (pageName == "LoginPage") {
    QuitGame();
  } else if (pageName == "TutorialInGamePage") {
    // Quits only on a clear yes; with the hook unbound the press does nothing.
    if (hooks().isLessonPage && hooks().isLessonPage(pageObject)) QuitGame();
  } else if (pageName == "RewardPage") {
    // The opposite default to the lesson page: the hook returns true when it has dealt with the
    // press, and an unbound hook or false leads to quitting.
    if (!hooks().handleRewardPageBack || !hooks().handleRewardPageBack()) QuitGame();
  } else if (pageName == "IngamePage") {
    // Back acts as the pause button's release, so it is ignored while that button is inactive.
    if (hooks().isIngamePauseButtonActive && hooks().isIngamePauseButtonActive()) Send(pageObject, "Signal_BtPauseRelease");
  } else if (pageName == "MatchMakingPage") {
    if (hooks().isMatchMakingBackButtonActive && hooks().isMatchMakingBackButtonActive()) {
      Send(pageObject, "Signal_OnBackRelease");
    }
  } else if (homePages.contains(pageName)) {
    Send(pageObject, "Signal_OnHomeRelease");
  } else if (pageName == "OpenBagPage" || pageName == "OpenPiggyPage") {
    // Each press takes the next step of the opening: open, turn a card, leave.
    Send(pageObject, "OnBackKey");
  } else if (pageName == "EmotesPage" || pageName == "CustomizePage") {
    UIRoot* root = UIRoot::Instance();
    // Taken from UIRoot's own reference, not from the active page, so it is checked for being
    // active in the hierarchy. A panel that blocks input also stops the press.
    engine::GameObject* registered = pageName == "EmotesPage" ? root->EmotesPage.get() : root->CustomizePage.get();
    if (registered != nullptr && registered->activeInHierarchy() && !UIRoot::InputBlockingPanelIsActive()) {
      Send(registered, "Signal_OnBackRelease");
    }
  } else if (pageName == "UICareerPrizeMenu") {
    // A dynamic page: the page manager holds no object of it.
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIDynamic::UIElement* menu = dynamic != nullptr ? dynamic->FindElement("UICareerPrizeMenu") : nullptr;
    if (menu != nullptr && menu->gameObject()->activeInHierarchy() && !UIRoot::InputBlockingPanelIsActive()) {
      Send(menu->gameObject(), "Signal_OnBtBackRelease");
    }
  } else if (pageName == "SpecialEventCupRewardPage") {
    // Turns the cards, then collects or leaves; while the cards wait for their bundles it ends that wait.
    Send(pageObject, "OnBackButtonAction");
  } else if (pageName == "TiersPage" || pageName == "ChallengeTiersPage") {
    // A card turned to its information turns back before the page is left.
    if (!hooks().closeTierInfo || !hooks().closeTierInfo(pageObject)) Send(pageObject, "Signal_OnBackRelease");
  } else if (pageName == "UISeasonMenu") {
    Send(pageObject, "OnBackButton");
  } else if (backPages.contains(pageName)) {
    Send(pageObject, "Signal_OnBackRelease");
  } else {
    // Names matched by no branch end here: "ShopPage", for example, is in neither set, so its
    // press goes to the dynamic manager.
    ToDynamicManager();
  }
}

ENGINE_REGISTER_TYPE(ReroraBackButton, BackButtonManager);
