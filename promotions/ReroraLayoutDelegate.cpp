/*
 * Finds the places in the interface that can show promotions and decides whether one may show now.
 * Start-page popups are sent through LobbyIsFreeForPopup, which weighs the newsfeed, popups,
 * panels, page, tutorial and input; other display types pass at once. When a display is about to
 * show, its offer is written to the log. The delegate keeps no state: every answer is read afresh
 * from the managers.
 */
#include "promotions/ReroraLayoutDelegate.h"

#include <vector>

#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "engine/Debug.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromotionComponent.h"
#include "services/ReroraNewsfeed.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

// DisplayTypeName takes its names from this registration, so a new display type has to be added
// here as well as to the enum.
ENGINE_REGISTER_ENUM(ReroraLayoutDelegate::DisplayTypes, StartPagePopup, StartPageLobbyButton, ShopOffersSection,
                     ShopPomSection, OutOfCoinsPopUp, ShopPagePopup, NoVisuals);

bool ReroraLayoutDelegate::CanShowPromotionDisplayForComponent(Quillon::PromoSystem::IPromotionComponent* component) {
  if (component == nullptr) return false;
  if (component->DisplayTypeValue() != static_cast<int32_t>(DisplayTypes::StartPagePopup)) return true;
  return LobbyIsFreeForPopup();
}

std::vector<Quillon::PromoSystem::IPromotionComponent*> ReroraLayoutDelegate::GetIPromotionComponents() {
  std::vector<Quillon::PromoSystem::IPromotionComponent*> out;
  engine::Engine* current = engine::Engine::Current();
  if (current == nullptr) return out;
  // Every loaded scene's active roots, root by root, depth first.
  for (engine::GameObject* root : current->gameObjects()) {
    // Only roots are taken, because GetComponentsInChildren already reaches what lies below them;
    // visiting children too would list their components twice.
    if (root == nullptr || root->IsDestroyed() || root->transform()->parent() != nullptr) continue;
    // An inactive root leaves out its whole tree.
    if (!root->activeInHierarchy()) continue;
    for (auto* component : root->GetComponentsInChildren<Quillon::PromoSystem::IPromotionComponent>()) out.push_back(component);
  }
  return out;
}

std::string ReroraLayoutDelegate::DisplayTypeName(int32_t value) {
  return engine::TypeRegistry::Instance().EnumName(static_cast<DisplayTypes>(value));
}

void ReroraLayoutDelegate::ComponentWillShowDisplay(Quillon::PromoSystem::IPromotionComponent* component) {
  // A component of another class, or one without an offer, has nothing to name and is passed over
  // silently.
  const auto* display = dynamic_cast<const Quillon::PromoSystem::PromotionComponent*>(component);
  if (display == nullptr || display->CurrentOffer == nullptr) return;
  engine::Debug::Log("[journey] promotion " + display->CurrentOffer->Config().offerId + " shown as " +
                     DisplayTypeName(component->DisplayTypeValue()));
}

// True only when nothing claims the player's attention. The results are gathered first and
// combined at the end, so an early refusal does not skip the later checks.
bool ReroraLayoutDelegate::LobbyIsFreeForPopup() {
  bool newsfeedWants = false;
  if (ReroraNewsfeed* newsfeed = ReroraNewsfeed::Instance()) {
    // Kept in locals because a chain of || would skip ParametersCheckIsAllowed whenever an earlier
    // term was true. Showable urgents refuse the popup only if that check allowed a look.
    const bool waiting = newsfeed->IsWaitingForUrgentToAppear();
    const bool showing = newsfeed->IsShowingNewsfeed();
    const bool looks = newsfeed->ParametersCheckIsAllowed();
    newsfeedWants = waiting || showing || (looks && newsfeed->AreThereShowableUrgents());
  }

  // The managers may be absent, and an absent one never blocks the popup.
  UIManager* ui = UIManager::Instance();
  const GameManager* game = GameManager::Instance();
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const bool somethingInFront = (ui != nullptr && ui->FrontPopup() != nullptr) || GameManager::ShowUpgradeInfoPanel ||
                                UIFader::IsActive() || (dynamic != nullptr && dynamic->isDynamicPopup());

  const std::vector<UIPanel*> panels = UIRoot::GetActivePanelList();
  // A single panel on the shop page does not count as open; with two panels only CanIgnorePanel
  // can excuse them.
  const bool onlyPanelOverShop = panels.size() == 1 && UIRoot::IsInShopPage();
  const bool panelOpen = !panels.empty() && !onlyPanelOverShop && !(game != nullptr && game->CanIgnorePanel());

  const bool notLobby = UIManager::ActivePageName() != "MainPage";
  // The soft tutorial test is a hook that may be unset, so it is checked before it is called.
  const bool inTutorial = TutorialManager::IsInTutorial() ||
                          (UIDynamic::UIDynamicManager::isSoftTutorialInProgress &&
                           UIDynamic::UIDynamicManager::isSoftTutorialInProgress());
  const bool inputsOff = !UIRoot::InputsEnabled();

  if (newsfeedWants || somethingInFront || panelOpen || notLobby || inTutorial || inputsOff) return false;
  // Offline mode refuses the popup; missing player data does not.
  const PlayerData* player = PlayerData::Instance();
  return player == nullptr || !player->loginData.offlineMode;
}
