/*
 * Fills the callbacks through which the club manager, the club pages, the main page and the unlock
 * popup reach the footer, the page shell and the soft tutorial without knowing them directly.
 * BindClubPages installs the whole set and has to run before any of these callbacks is needed. The
 * callbacks set here look up their managers when they run, not when they are bound, so they can be
 * installed before those managers exist. Footer clicks travel the other way: a component placed on
 * the club page's own object receives them and passes them to the page.
 */
#include "app/ClubPagesBindings.h"

#include <memory>

#include "app/ClubLeagueBindings.h"
#include "app/Subsystems.h"
#include "clubs/ClubLogoData.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubUnlockPopup.h"
#include "clubs/pages/UIGenericClubPopup.h"
#include "clubs/pages/UILeaveClubPopup.h"
#include "controller/GameManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "lobby/FooterBar.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "lobby/WhatsNewPopup.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

// The footer bar's clicks, handed to the club page it is lent to (the
// footer's handler interface lives above the club pages).
class ClubPageFooterHandler : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  void Setup() override { if (UIClubPage* p = Page()) p->FooterSetup(); }
  void OnHide() override { if (UIClubPage* p = Page()) p->FooterOnHide(); }
  void OnHomeClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnHomeClick(); }
  void OnFriendClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnFriendClick(); }
  void OnCustomizeClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnCustomizeClick(); }
  void OnShopClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnShopClick(); }
  void OnLeaderboardClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnLeaderboardClick(); }
  void OnClubsClick(engine::Object*) override { if (UIClubPage* p = Page()) p->OnClubsClick(); }

 private:
  // Looks the page up on the handler's own object at every call, so nothing is stored that could
  // go stale, and a click is dropped when no club page is there.
  UIClubPage* Page() const { return gameObject()->GetComponent<UIClubPage>(); }
};

namespace {

constexpr const char* kClubPages = "Club pages";

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// Shown again when it is the active page (it re-evaluates its tabs), opened otherwise.
void ShowClubPage() {
  // An active page is only refreshed. The game manager is not told, because no change of page
  // takes place.
  if (UIClubPage* page = UIClubPage::Active()) {
    page->Show();
    return;
  }
  // The game manager hears of the change before the page is shown.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("ClubsPage", false);
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<UIClubPage>();
}

// Does nothing unless the element is active, so callers may ask for a hide without knowing whether
// it is open.
template <class T>
void HideIfShown(bool animate) {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  if (dynamic != nullptr && dynamic->IsElementActive<T>()) dynamic->Hide<T>(animate);
}

void ShowGenericClubPopup(const CorvellClubManager::ClubPopup& popup) {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UIGenericClubPopup* shown = dynamic != nullptr ? dynamic->Show<UIGenericClubPopup>() : nullptr;
  // Show can yield nothing, and the request is then dropped without its onClose being called.
  if (shown == nullptr) return;
  // A new club is the typed popup: its close opens the club page.
  if (popup.title == "popup_created_club_title") {
    // Only the logo is passed on for a created club; the request's text, button, club name and
    // onClose are not used on this path.
    shown->SetupPopup(UIGenericClubPopup::ClubPopupType::Created, popup.logo);
    return;
  }
  shown->SetupPopup(popup.title, popup.text, popup.logo, popup.button, popup.clubName, false, popup.onClose);
}

void BindPageHooks(UnwiredList& /*waiting*/) {
  ClubPagesHooks& h = ClubPagesHooks::Get();
  h.setupFooter = [](engine::GameObject* page) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr || page == nullptr) return;
    // The footer is set up each time a page asks, so the handler is added only if missing;
    // otherwise handlers would pile up on the object. It goes on before Setup, which receives just
    // the page's object.
    if (page->GetComponent<ClubPageFooterHandler>() == nullptr) page->AddComponent<ClubPageFooterHandler>();
    footer->Setup(page, FooterBar::FooterStatus::clubs);
  };
  h.hideFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
  };
  h.softTutorialInProgress = [] { return SoftTutorialManager::InProgress(); };
  h.softTutorialNextStep = [] {
    if (SoftTutorialManager* tutorial = SoftTutorialManager::Get()) tutorial->GoToNextStep();
  };
  h.activeLegacyPage = [] { return UIManager::ActivePageName(); };
  // An empty string stands both for no popup in front and for no manager, so callers cannot tell
  // the two apart.
  h.frontLegacyPopup = [] {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->gameObject()->name() : std::string();
  };
  h.goToPage = [](const std::string& page) { UIManager::GoToPage(page); };
  h.pushPopup = [](const std::string& popup) {
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup(popup);
  };
  // A page without a method of that name ignores the message.
  h.messageActivePage = [](const std::string& message) {
    UIManager* pages = UIManager::Instance();
    if (UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr)
      page->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  };
  // Before there is player data this answers false, the same as for a guest.
  h.signedInWithSocialNetwork = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
  };
  h.showSocialLoginInvite = [] { UIRoot::ShowFacebookInviteLoginPanel(false); };
  // The flag is static, so it can be set before a shop page exists.
  h.setShopOpenedFromFooter = [] { UIShopScrollerPage::shopOpenedFromFooter = true; };
}

}  // namespace

// Unlike ShowClubPage, this does not look for an active club page first: the change of page is
// announced every time.
void OpenClubsFromWhatsNew() {
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("ClubsPage", false);
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<UIClubPage>();
}

void StartClubsTutorialFromWhatsNew() {
  // Not over a competition's results, nor over another popup than the notice itself.
  const auto& awards = GameManager::CompetitionAwardResultList;
  // A list that is present but empty does not block the tutorial; a list with one result does, and
  // so does the league flag on its own.
  if ((awards.has_value() && !awards->empty()) || GameManager::ShowLastCompetitionLeagueResult) return;
  UIManager* pages = UIManager::Instance();
  const UIDynamic::UIDynamicManager* dynamic = Dynamic();
  const bool popupInFront = pages != nullptr && pages->FrontPopup() != nullptr;
  // With a popup in front, the start goes ahead only if the notice exists as a dynamic element.
  // Without a dynamic manager that cannot be established, so any front popup blocks.
  if (popupInFront && (dynamic == nullptr || dynamic->GetElement<WhatsNewPopup>() == nullptr)) return;
  if (SoftTutorialManager* tutorial = SoftTutorialManager::Get()) tutorial->StartSoftTutorial(0);
}

// The list of waiting items is handed on to both helpers. Calling this again replaces the
// callbacks set here instead of adding to them.
void BindClubPages(UnwiredList& waiting) {
  BindPageHooks(waiting);
  BindClubLeague(waiting);
  CorvellClubManager::Hooks& clubs = CorvellClubManager::hooks();
  clubs.clubPageActive = [] { return UIClubPage::Active() != nullptr; };
  clubs.showClubPage = ShowClubPage;
  // The broadcast goes to the manager's object and those below it, and objects without the method
  // are passed over.
  clubs.updateInterface = [] {
    if (UIManager* manager = UIManager::Instance())
      manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  };
  // Bound directly, so the caller decides about the animation; the leave popup below is always
  // hidden without it.
  clubs.hideClubInfoPanel = HideIfShown<UIClubInfoPanel>;
  clubs.closeUserProfilePanel = [] { UIRoot::RemoveUserInfoPanel(false); };
  clubs.hideLeaveClubPopup = [] { HideIfShown<UILeaveClubPopup>(false); };
  clubs.showPopup = ShowGenericClubPopup;
  // Only the generic club popup counts here; the leave and unlock popups do not make this true.
  clubs.popupActive = [] {
    const UIDynamic::UIDynamicManager* dynamic = Dynamic();
    return dynamic != nullptr && dynamic->IsElementActive<UIGenericClubPopup>();
  };
  // Shares the manager's function, so closing the popup over an open club page refreshes that page
  // instead of opening it anew.
  UIGenericClubPopup::showClubPage = ShowClubPage;

  UIMainPage::hooks().showClubsUnlock = [] {
    if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<UIClubUnlockPopup>();
  };
  // The same condition guards StartClubsTutorialFromWhatsNew, so a change to one belongs in the
  // other as well.
  UIClubUnlockPopup::competitionResultPending = [] {
    const auto& awards = GameManager::CompetitionAwardResultList;
    return (awards.has_value() && !awards->empty()) || GameManager::ShowLastCompetitionLeagueResult;
  };
  UIClubUnlockPopup::startClubsSoftTutorial = [] {
    if (SoftTutorialManager* tutorial = SoftTutorialManager::Get()) tutorial->StartSoftTutorial(0);
  };
}

}  // namespace freekick::app

ENGINE_REGISTER_TYPE(freekick::app::ClubPageFooterHandler, engine::Component);
