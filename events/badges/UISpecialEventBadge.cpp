/*
 * Adds the extra art package to the plain badge, where the package's ticket picture decides if the
 * ticket container shows. A package not yet present hides the badge and is requested; its arrival
 * updates the tickets, ends the subscription and plays the badge in if the main art is there.
 */
#include "events/badges/UISpecialEventBadge.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventExtraDataSO.h"

ENGINE_REGISTER_TYPE(UISpecialEventBadge, UISpecialEventBadgeBase);

namespace {

void ShowTickets(const engine::Ref<engine::GameObject>& container, bool shown) {
  if (container && container->activeSelf() != shown) container->SetActive(shown);
}

}  // namespace

void UISpecialEventBadge::OnShow() {
  // The base goes first: it ends in SetupTicket, which sets the same container from the ticket
  // count, and the picture then has the last word.
  UISpecialEventBadgeBase::OnShow();
  SetupExtraData();
}

void UISpecialEventBadge::OnDestroy() {
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  UISpecialEventBadgeBase::OnDestroy();
}

void UISpecialEventBadge::SetupExtraData() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  const std::string package = ExtraPackageName();
  if (package.empty() || events->GetExtraDataIfPresent(package, extraDataSO)) {
    ShowTickets(ticketsContainer, extraDataSO != nullptr && extraDataSO->ticket != nullptr);
    return;
  }
  extraDataSO.reset();
  PlayArt(kHidden);
  // A token of 0 means not subscribed, so showing the badge repeatedly while it waits adds no
  // second handler.
  if (extraToken_ == 0) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> data) { OnExtraDataLoaded(name, data); });
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UISpecialEventBadge::OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> dataSo) {
  // Null data for the right package is accepted: the tickets are hidden, the wait ends and SetupUi
  // still runs.
  if (pckName != ExtraPackageName()) return;
  extraDataSO = std::move(dataSo);
  ShowTickets(ticketsContainer, extraDataSO != nullptr && extraDataSO->ticket != nullptr);
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  if (so != nullptr && soCup != nullptr) SetupUi(true);
}
