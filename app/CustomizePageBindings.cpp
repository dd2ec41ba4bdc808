/*
 * Joins the customise page to the hub, main page, footer, shop popup and matchmaking page by
 * assigning lambdas to the pages' static hooks. Binding only stores the lambdas; each looks up its
 * target when it is called, so it may run before that page or footer exists. Hooks that merely
 * write another page's static fields need no instance.
 */
#include "app/CustomizePageBindings.h"

#include "customization/page/UICustomizePage.h"
#include "customization/panels/UIStatsCompare.h"
#include "economy/UIShopPopup.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "protocol/match.pb.h"
#include "ui/UIRoot.h"

namespace freekick::app {

void BindCustomizePage(UnwiredList& /*waiting*/) {
  UIHubPage::hooks().selectCharacter = [](int32_t character) {
    // The number carries a CharacterFilterFlag value and is cast back unchecked. With no page
    // registered the choice is dropped, not kept for later.
    if (UICustomizePage* page = UICustomizePage::Registered()) page->SetupSelection(static_cast<CharacterFilterFlag>(character));
  };
  UIMainPage::hooks().setCustomizePrevPageMain = [] { UICustomizePage::prevPage = "MainPage"; };
  UICustomizePage::hooks().setHubForceReShow = [](bool value) { UIHubPage::forceReShow = value; };
  // The hub's entries wait while this flag is true.
  UICustomizePage::hooks().hubEntryDone = [] { UIHubPage::goingToCustomizePanel = false; };
  UICustomizePage::hooks().setHubPanelToShow = [](const std::string& panel) {
    UIHubPage::enterWithPopup = true;
    UIHubPage::panelToShow = panel;
  };
  // The lobby's footer bar, in the page's own place for it.
  UICustomizePage::hooks().showFooter = [](engine::GameObject* page, engine::Transform* parent) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr) return;
    footer->Setup(page, FooterBar::FooterStatus::customize);
    // Without a place to go the bar still takes the customize status; only the move is skipped.
    if (parent == nullptr) return;
    footer->SetParent(parent);
    // At the place's bottom edge, whatever spot the bar held under its last parent.
    if (auto* rect = engine::ui::RectTransform::Of(footer->gameObject())) rect->SetAnchoredPosition({0.0f, 0.0f});
  };
  UICustomizePage::hooks().hideFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
  };
  UICustomizePage::hooks().shopPopupFromBag = [] { UIShopPopup::fromCustomizeBag = true; };
  // The matchmaking page's comparison, once the opponent is known.
  UIMatchMakingPage::hooks().fillStatsCompare = [](const std::vector<protocol::stat>& opponentStats) {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* page = root != nullptr ? root->MatchMakingPage.get() : nullptr;
    // The true argument also searches inactive children, since the comparison may still be
    // switched off until the lines below activate it.
    UIStatsCompare* compare = page != nullptr ? page->GetComponentInChildren<UIStatsCompare>(true) : nullptr;
    if (compare == nullptr) return;
    compare->gameObject()->SetActive(true);
    // Filled before the fade starts, so the opponent's numbers are in place as it appears.
    compare->Setup(opponentStats);
    compare->FadeIn();
  };
}

}  // namespace freekick::app
