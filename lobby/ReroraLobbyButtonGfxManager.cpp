/*
 * Keeps one entry for each active lobby button and spreads it to the subscribed side-badge
 * columns. OnLobbyButtonReady stores the view under an inactive holder and offers its badge as a
 * template; a column that subscribes later is given the stored entries by SubscribeHandler.
 * OnLobbyButtonDeactivated reverses this: the columns drop their copies, then the view is
 * destroyed and the entry erased. Columns are held by reference and checked for null before each
 * use.
 */
#include "lobby/ReroraLobbyButtonGfxManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "lobby/ReroraLobbyButtonSideBadgesHandler.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/UIMainPage.h"
#include "promotions/ReroraLobbyButtonItem.h"
#include "promotions/engine/PromotionComponent.h"

ENGINE_REGISTER_TYPE(ReroraLobbyButtonGfxManager, engine::Behaviour);

namespace {

// The lobby's two top badges take the slots the button would use otherwise.
bool MainPageHasTrickshotsAndSpecialEventBadges() {
  const UIMainPage* page = engine::FindObjectOfType<UIMainPage>(true);
  return page != nullptr && page->HasTrickshotsAndSpecialEventBadges();
}

}  // namespace

void ReroraLobbyButtonGfxManager::Start() {
  allHandler.clear();
  allActiveLobbyButtons.clear();
  if (ReroraLobbyButton* button = ReroraLobbyButton::Get()) {
    button->AddListener(this);
    listening_ = true;
  }
  // This object outlives scene changes while columns come and go, which is why they subscribe and
  // unsubscribe themselves.
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ReroraLobbyButtonGfxManager::OnDestroy() {
  if (listening_)
    if (ReroraLobbyButton* button = ReroraLobbyButton::Get()) button->RemoveListener(this);
  Manager<ReroraLobbyButtonGfxManager>::OnDestroy();
}

void ReroraLobbyButtonGfxManager::OnLobbyButtonReady(const std::string& lobbyButtonId, const std::any& holder) {
  // A repeated call for an active id stops here, so an id has at most one entry and one stored
  // view.
  if (lobbyButtonId.empty() || IsLobbyButtonGfxActive(lobbyButtonId)) return;
  const bool forced = MainPageHasTrickshotsAndSpecialEventBadges();
  // With both badges on the page, 2 and 2 force the second positioning set and its second slot,
  // since the values are 1-based. Otherwise -1 and -1 lift an earlier force. This must come before
  // the badge is added, because a column reads the values when it lays out.
  for (const auto& handler : allHandler)
    if (ReroraLobbyButtonSideBadgesHandler* column = handler.get())
      column->ForcePositioningSetAndIndex(forced ? 2 : -1, forced ? 2 : -1);
  engine::GameObject* view = Quillon::PromoSystem::PromotionComponent::ViewObject(holder);
  if (view == nullptr) return;
  // The columns copy the view: it waits active under a hidden holder, so the copies come up active.
  if (!templates_) {
    templates_ = engine::GameObject::Create("LobbyButtonTemplates", gameObject());
    templates_->SetActive(false);
  }
  view->transform()->SetParent(templates_->transform(), false);
  view->SetActive(true);
  // The id is written before the columns receive the template, so it is in place when they copy it
  // in a later LateUpdate.
  if (auto* item = view->GetComponentInChildren<ReroraLobbyButtonItem>(true)) item->LobbyButtonId = lobbyButtonId;
  SideBadgeItem* badge = view->GetComponentInChildren<SideBadgeItem>(true);
  if (badge == nullptr) return;
  allActiveLobbyButtons.push_back({lobbyButtonId, badge, view});
  // Walks a copy, because adding a badge can initialize a column, which calls SubscribeHandler and
  // may change allHandler.
  const auto handlers = allHandler;
  for (const auto& handler : handlers)
    if (ReroraLobbyButtonSideBadgesHandler* column = handler.get()) column->AddBadgeWithTemplate(lobbyButtonId, 1, true, badge);
}

bool ReroraLobbyButtonGfxManager::IsLobbyButtonGfxActive(const std::string& lobbyButtonId) const {
  return std::any_of(allActiveLobbyButtons.begin(), allActiveLobbyButtons.end(),
                     [&](const ActiveLobbyButtonDescriptor& d) { return d.lobbyButtonId == lobbyButtonId; });
}

void ReroraLobbyButtonGfxManager::OnLobbyButtonDeactivated(const std::string& lobbyButtonId) {
  if (lobbyButtonId.empty() || !IsLobbyButtonGfxActive(lobbyButtonId)) return;
  const auto handlers = allHandler;
  // The column plays its exit animation on its own copy, so the stored view can be destroyed right
  // after this loop.
  for (const auto& handler : handlers)
    if (ReroraLobbyButtonSideBadgesHandler* column = handler.get()) column->RemoveBadge(lobbyButtonId, false, true);
  // The display forgets the view it handed over: nobody else would ever destroy it.
  for (const ActiveLobbyButtonDescriptor& d : allActiveLobbyButtons)
    if (d.lobbyButtonId == lobbyButtonId && d.view) engine::Destroy(d.view.get());
  std::erase_if(allActiveLobbyButtons, [&](const ActiveLobbyButtonDescriptor& d) { return d.lobbyButtonId == lobbyButtonId; });
}

void ReroraLobbyButtonGfxManager::SubscribeHandler(ReroraLobbyButtonSideBadgesHandler* handler) {
  if (handler == nullptr) return;
  // Clears out columns that have been destroyed, so the list does not grow with each scene change.
  std::erase_if(allHandler, [](const auto& h) { return h.get() == nullptr; });
  if (std::any_of(allHandler.begin(), allHandler.end(), [handler](const auto& h) { return h.get() == handler; })) return;
  allHandler.emplace_back(handler);
  // Brings a late column up to date with the buttons that became ready before it subscribed.
  for (const ActiveLobbyButtonDescriptor& active : allActiveLobbyButtons)
    if (SideBadgeItem* badge = active.lobbyButtonTemplate.get()) handler->AddBadgeWithTemplate(active.lobbyButtonId, 1, true, badge);
}

void ReroraLobbyButtonGfxManager::UnsubscribeHandler(ReroraLobbyButtonSideBadgesHandler* handler) {
  std::erase_if(allHandler, [handler](const auto& h) { return h.get() == nullptr || h.get() == handler; });
}
