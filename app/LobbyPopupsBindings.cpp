#include "app/LobbyPopupsBindings.h"

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "career/tiers/UITiersPage.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIRoot.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/FooterManager.h"
#include "lobby/UIHubPage.h"
#include "ui/shell/UIBackgroundController.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIUserPanel.h"
#include "login/ReroraAccountDeletion.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "match_ui/pause/UIPausePopup.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

void BindLobbyPopups(UnwiredList& /*waiting*/) {
  // The main page's options button.
  UIMainPage::hooks().showOptionsPopup = [] {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIOptionsPopup>();
  };
  // A shop visit from the footer has seen what the point pointed at.
  FooterManager::hooks().hideExclamationPoint = [] {
    if (FooterBarBalloonRewards* hints = FooterBarBalloonRewards::Current()) hints->HideExclamationPoint();
  };
  // The background's keeper and striker on the hub: the kits entry for that character.
  UIBackgroundController::hooks().hubKitsRelease = [](int32_t filter) {
    const UIRoot* root = UIRoot::Instance();
    UIHubPage* hub = root != nullptr && root->HubPage ? root->HubPage->GetComponent<UIHubPage>() : nullptr;
    if (hub != nullptr) hub->Signal_OnKitsCharacterRelease(filter);
  };
  // The in-match page's pause button and a practice sent to the background.
  UIIngamePage::hooks().showPausePopup = [] {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIPausePopup>();
  };
  // The tiers page's player panel: made under its placeholder once, set up at each show, gone on leaving.
  UITiersPage::hooks().showUserPanel = [](engine::ui::RectTransform* placeholder) {
    if (placeholder == nullptr) return;
    UIUserPanel* panel = placeholder->gameObject()->GetComponentInChildren<UIUserPanel>(true);
    if (panel == nullptr) {
      engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIUserPanel"), placeholder->gameObject());
      panel = go != nullptr ? go->GetComponent<UIUserPanel>() : nullptr;
      if (panel == nullptr) return;
      // Fitted to the placeholder's height.
      if (auto* rect = go->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {0.62f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
    panel->SetupUserPanel();
    panel->SetupAvatar();
  };
  UITiersPage::hooks().hideUserPanel = [] {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* page = root != nullptr ? root->TiersPage.get() : nullptr;
    UIUserPanel* panel = page != nullptr ? page->GetComponentInChildren<UIUserPanel>(true) : nullptr;
    if (panel != nullptr) engine::Object::Destroy(panel->gameObject());
  };
  UIOptionsPopup::hooks().requestAccountDeletion = [] {
    if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->RequestDeletion();
  };

  // The balloon's promotion hooks are bound with the badges (ShopOffersBindings.cpp).
}

// The continue bought: its refill.
void GameControllerServices::ContinuePlayOnTryAgainRefillProductPurchased() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (auto* panel = dynamic != nullptr ? dynamic->GetElement<UIContinuePlayPanel>() : nullptr) {
    panel->OnTryAgainRefillProductPurchased();
  }
}

// A new language: the open options fill their texts again.
void GameControllerServices::OptionsPopupOnChangeLanguage() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIOptionsPopup* options = dynamic != nullptr ? dynamic->GetElement<UIOptionsPopup>() : nullptr;
  if (options != nullptr && options->IsShown()) options->OnChangeLanguage();
}

}  // namespace freekick::app
