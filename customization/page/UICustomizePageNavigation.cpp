// Leaving the customise page, its buttons and tabs, and the elements it
// switches off while a large panel or the shop covers it.

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "customization/page/GenderTextWrapper.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/SectionBarHandler.h"
#include "ui/widgets/SectionBarItem.h"

namespace {

// Takes the taps that lead away from the customise page, drops those that come at a bad moment,
// and then starts a departure, opens the shop popup or swaps panels. Departures go through
// GoToPageInternal, which records the target in pageToGo and starts the exit, while OpenTarget
// makes the page change itself as a separate step. Panels and the shop that cover the page share
// disableElementsCounter: DisableElementsForFPS raises it and ReEnableElementsForFPS brings it
// down again. The shop's messages are also handed on to the skills and balls panels that show.
void Click(const char* sound = "click") {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

// Carries no arguments: what the shop should open on is set by the caller beforehand, through
// GameManager::Services() or the shopPopupFromBag hook.
void PushShop() {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

// The hub background's light goes while the hub opens with a panel over it.
void HideHubLight() {
  const UIBackgroundController* background = UIBackgroundController::Instance();
  engine::GameObject* hub = background != nullptr ? background->hubElementsGO.get() : nullptr;
  // GetChild(0) below needs at least one child.
  if (hub == nullptr || hub->transform()->childCount() == 0) return;
  engine::Transform* light = hub->transform()->GetChild(0)->Find("light");
  if (auto* image = light != nullptr ? light->GetComponent<engine::ui::Image>() : nullptr) {
    engine::Color color = image->color();
    // Only the alpha changes, so restoring it is enough to bring the light back in its own colour.
    color.a = 0.0f;
    image->SetColor(color);
  }
}

}  // namespace

// The name is also used as a message: Signal_OnEquipsRelease sends "GoToPageInternal" to the
// active page's object, so a rename has to cover that string too. The page name must not be empty,
// because an empty pageToGo means that no departure is under way.
void UICustomizePage::GoToPageInternal(const std::string& pageName) {
  // The first departure asked for wins.
  if (!pageToGo.empty()) return;
  exiting = true;
  Click("menu_panel");
  pageToGo = pageName;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (GenderTextWrapper* text = genderTextWrapper.get()) text->Hide(true);
  // Hidden at once: the next page may show a scene of its own.
  if (UI3DManagerBase* scene = UI3DManager::Get()) scene->HideScene(true);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageToGo, false);
}

// The clubs are shown as a dynamic element and not as a page. Without the dynamic manager the name
// goes to GoToPage like any other target.
void UICustomizePage::OpenTarget(const std::string& target) {
  if (target == "ClubsPage") {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->ShowElement("UIClubPage");
      return;
    }
  }
  UIManager::GoToPage(target);
}

// The bar is set up at its first use, so code here should reach it through this method and not
// through customizeFooter directly.
SectionBarHandler* UICustomizePage::GetCustomizeFooter() {
  SectionBarHandler* bar = customizeFooter.get();
  if (bar != nullptr && !footerInitialized_) SetupTabsFooter(*bar);
  return bar;
}

void UICustomizePage::SetupTabsFooter(SectionBarHandler& bar) {
  // Set before the work starts, so that a call back into GetCustomizeFooter during Initialize
  // would not attach the callbacks twice.
  footerInitialized_ = true;
  bar.Initialize();
  auto attach = [&bar, this](const char* tab, void (UICustomizePage::*handler)()) {
    if (SectionBarItem* item = bar.GetSectionItemByName(tab)) {
      // The bar keeps the callback and may outlive the page, so it holds a Ref, checked at each
      // tap, and not a bare this.
      engine::Ref<UICustomizePage> self(this);
      item->AddButtonCallback([self, handler] {
        if (UICustomizePage* page = self.get()) (page->*handler)();
      });
    }
  };
  attach(equipsTabName, &UICustomizePage::Signal_OnEquipsRelease);
  attach(ballsTabName, &UICustomizePage::Signal_OnBallsRelease);
  attach(StatsTabName, &UICustomizePage::Signal_OnSkillsRelease);
}

void UICustomizePage::Signal_OnBackRelease() {
  // Stricter than the home button: back is also refused while a gender change is running or a
  // departure has begun.
  if (!UIRoot::IsInputValid() || !pageToGo.empty() || Editing() || GenderIsChanging() || exiting) return;
  if (hooks().setHubForceReShow) hooks().setHubForceReShow(false);
  Click();
  GoToPageInternal("HubPage");
}

// A tap during a departure still makes its click, but GoToPageInternal then ignores it, so the
// first target stands.
void UICustomizePage::Signal_OnHomeRelease() {
  if (!UIRoot::IsInputValid() || Editing()) return;
  Click();
  GoToPageInternal("MainPage");
}

void UICustomizePage::Signal_OnCustomizeRelease() {
  if (!UIRoot::IsInputValid() || Editing()) return;
  Click();
  GoToPageInternal("HubPage");
}

void UICustomizePage::Signal_OnLeaderboardRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || Editing()) return;
  Click();
  GoToPageInternal("LeaderboardPage");
}

void UICustomizePage::Signal_OnClubsRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  Click();
  GoToPageInternal("ClubsPage");
}

void UICustomizePage::Signal_OnShopRelease() {
  if (!UIRoot::IsInputValid() || Editing()) return;
  Click();
  // The flag tells a shop opened from the footer from one opened by the bag button, which sets it
  // to false. Each sets it anew, so the value left by an earlier visit does not count.
  GameManager::Services().SetShopOpenedFromFooter(true);
  PushShop();
}

void UICustomizePage::Signal_OnGetMoreBagRelease() {
  if (!UIRoot::IsInputValid() || Editing()) return;
  Click();
  GameManager::Services().SetShopOpenedFromFooter(false);
  GameManager::Services().SetShopStartArea("Bags");
  PushShop();
}

void UICustomizePage::Signal_OnFriendRelease() {
  if (!UIRoot::IsInputValid() || Editing()) return;
  Click();
  // Without the hook the outcome counts as a permission request, so the player stays on this page.
  const FriendsEntry entry = hooks().enterFriends ? hooks().enterFriends() : FriendsEntry::PermissionRequested;
  if (entry == FriendsEntry::LoginInvited) Click("menu_click");
  // A permission asked for is not followed: the player taps again once it is given.
  if (entry == FriendsEntry::Open) GoToPageInternal("PlayWithFriendsPage");
}

void UICustomizePage::OnCustomizeBagClick(UICustomizeBagButton* /*bag*/) {
  if (hooks().shopPopupFromBag) hooks().shopPopupFromBag();
  GameManager::Services().SetShopStartArea("Bags");
  PushShop();
}

void UICustomizePage::OnSoftCurrencyPlusRelease() { PushShop(); }

void UICustomizePage::OnHardCurrencyPlusRelease() { PushShop(); }

// ---- the lobby's footer bar ----

void UICustomizePage::Setup() {
  // The bar is lent, not owned: OnHide is the counterpart that gives it back.
  if (hooks().showFooter) hooks().showFooter(gameObject(), globalFooterPlaceholder.get());
}

void UICustomizePage::OnHide() {
  if (hooks().hideFooter) hooks().hideFooter();
}

// Tabs are told apart by the name of their game object, which has to match the tab constants.
// Without a bar or a selected tab the answer is false, so the tap is carried out.
bool UICustomizePage::TabIs(const char* name) {
  const SectionBarHandler* bar = GetCustomizeFooter();
  const SectionBarItem* current = bar != nullptr ? bar->currentSelectedItem() : nullptr;
  return current != nullptr && current->gameObject()->name() == name;
}

void UICustomizePage::Signal_OnEquipsRelease() {
  if (!UIRoot::IsInputValid() || Editing() || TabIs(equipsTabName)) return;
  if (SectionBarHandler* bar = GetCustomizeFooter()) bar->SetSelectedByName(equipsTabName);
  // The message goes to whichever page is active, which need not be this one. A page that does not
  // handle it ignores it.
  if (UIPage* active = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr) {
    active->gameObject()->SendMessage("GoToPageInternal", std::string("CustomizePage"),
                                      engine::SendMessageOptions::DontRequireReceiver);
  }
  UIRoot::RemoveSkillsPanel();
  UIRoot::RemoveBallsPanel();
  UIRoot::RemoveAllPanels();
}

void UICustomizePage::LeaveForHubPanel(const char* tab, const char* panel) {
  if (SectionBarHandler* bar = GetCustomizeFooter()) bar->SetSelectedByName(tab);
  // Compared as a string because == on two char pointers would compare addresses. Whatever is not
  // "balls" is treated as the skills panel.
  const bool balls = std::string(panel) == "balls";
  // With a panel open no departure starts: the other panel is removed, the wanted one is shown,
  // and pageToGo stays as it was.
  if (UIRoot::IsPanelActive()) {
    if (balls) {
      UIRoot::RemoveSkillsPanel();
      UIRoot::ShowBallsPanel(-1);
    } else {
      UIRoot::RemoveBallsPanel();
      UIRoot::ShowSkillsPanel(-1);
    }
    return;
  }
  // Told before the departure starts, so the hub already knows its panel when it opens.
  if (hooks().setHubPanelToShow) hooks().setHubPanelToShow(panel);
  HideHubLight();
  GoToPageInternal("HubPage");
}

void UICustomizePage::Signal_OnBallsRelease() {
  if (!UIRoot::IsInputValid() || Editing() || TabIs(ballsTabName)) return;
  LeaveForHubPanel(ballsTabName, "balls");
}

void UICustomizePage::Signal_OnSkillsRelease() {
  if (!UIRoot::IsInputValid() || Editing() || TabIs(StatsTabName)) return;
  // Read before the call, which may itself remove and show panels.
  const bool leaves = !UIRoot::IsPanelActive();
  LeaveForHubPanel(StatsTabName, "skills");
  if (leaves) {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("HubPage", false);
  }
}

// ---- covering panels ----

void UICustomizePage::DisableElementsForFPS() {
  // Counts how many covers lie over the page. Switching the elements off again under a second
  // cover changes nothing, but the count has to rise for ReEnableElementsForFPS to wait for both.
  ++disableElementsCounter;
  for (const engine::Ref<engine::GameObject>& element : disactivablesElements) {
    if (engine::GameObject* go = element.get()) go->SetActive(false);
  }
  if (UI3DManagerBase* scene = UI3DManager::Get()) scene->HideScene(true);
  // The character comes back facing the player.
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) presenter->ResetRotInstant();
}

void UICustomizePage::ReEnableElementsForFPS(bool forced) {
  // Two panels opened one over the other need two removals.
  if (!forced && disableElementsCounter >= 2) {
    --disableElementsCounter;
    return;
  }
  // Remembered before the reset because the scene is shown again only if something was covered.
  // Closing a single shop popup calls this method twice, at the start and at the end of its
  // removal: the first call finds 1 and shows the scene, the second finds 0 and leaves it alone.
  const bool wasDisabled = disableElementsCounter > 0;
  disableElementsCounter = 0;
  for (const engine::Ref<engine::GameObject>& element : disactivablesElements) {
    if (engine::GameObject* go = element.get()) go->SetActive(true);
  }
  // A forced call switches the elements on but does not bring the 3D scene back; that is left to
  // its caller.
  if (!forced && wasDisabled) ShowCharacterScene(false);
}

void UICustomizePage::OnCoveringPanelRemoveStarted() {
  ReEnableElementsForFPS(false);
  if (engine::Animation* slots = slotsAnim.get()) {
    if (engine::AnimationState* state = slots->GetState("customize_slots_enter")) {
      // Normalised time 1 is the end of the clip. Sample applies that pose at once, so the column
      // stands in place and does not slide in again.
      state->SetNormalizedTime(1.0f);
      slots->Sample();
    }
  }
}

void UICustomizePage::PassToPanels(const char* message) {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr) return;
  for (engine::GameObject* panel : {root->skillsPanel.get(), root->ballsPanel.get()}) {
    // activeInHierarchy also leaves out a panel that is switched on itself but sits under a hidden
    // parent.
    if (panel != nullptr && panel->activeInHierarchy()) {
      panel->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
    }
  }
}

void UICustomizePage::OnShopPopupAppearing() { PassToPanels("OnShopPopupAppearing"); }

void UICustomizePage::OnShopPopupAppeared() {
  // The elements go off here and not at OnShopPopupAppearing, so the page stays visible behind the
  // popup while it is still coming in.
  DisableElementsForFPS();
  PassToPanels("OnShopPopupAppeared");
}

void UICustomizePage::OnShopPopupRemoved() {
  ReEnableElementsForFPS(false);
  PassToPanels("OnShopPopupRemoved");
}

void UICustomizePage::OnStartRemoveShopPopup() {
  // The page is brought back as the removal starts, so it is already there while the popup leaves.
  OnCoveringPanelRemoveStarted();
  PassToPanels("OnStartRemoveShopPopup");
}
