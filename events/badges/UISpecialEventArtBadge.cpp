/*
 * Keeps a badge hidden until its event's extra art package is there, then applies it and plays the
 * badge in. SetupExtraData takes the package from the manager if present; otherwise it subscribes,
 * requests it and waits for OnExtraDataLoaded. The event's end is followed separately and turns
 * the state line to ended.
 */
#include "events/badges/UISpecialEventArtBadge.h"

#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"

ENGINE_REGISTER_TYPE(UISpecialEventArtBadge, UISpecialEventBadgeBase);

void UISpecialEventArtBadge::OnDestroy() {
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  // The event is held weakly: if it no longer exists, its subscriber list went with it and there
  // is nothing to undo.
  if (auto followed = endFollowed_.lock()) followed->OnEventEnd.Unsubscribe(endToken_);
  UISpecialEventBadgeBase::OnDestroy();
}

void UISpecialEventArtBadge::FollowEventEnd() {
  if (activeEvent == nullptr || endFollowed_.lock() == activeEvent) return;
  // endToken_ belongs to the earlier event, so it is used up before the new subscription
  // overwrites it.
  if (auto followed = endFollowed_.lock()) followed->OnEventEnd.Unsubscribe(endToken_);
  endToken_ = activeEvent->OnEventEnd.Subscribe([this](ActiveEventState*) { OnEventEnd(); });
  endFollowed_ = activeEvent;
}

void UISpecialEventArtBadge::SetupExtraData() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  const std::string package = ExtraPackageName();
  if (!package.empty() && events->GetExtraDataIfPresent(package, extraDataSO) && extraDataSO != nullptr) {
    ApplyExtraData();
    return;
  }
  extraDataSO.reset();
  // With no package name the badge stays hidden, since IsReadyToShow needs extraDataSO.
  PlayArt(kHidden);
  if (package.empty()) return;
  if (extraToken_ == 0) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> data) { OnExtraDataLoaded(name, data); });
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UISpecialEventArtBadge::OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> data) {
  // Other packages and null data leave the subscription in place, so a later load can still be
  // taken.
  if (pckName != ExtraPackageName() || data == nullptr) return;
  extraDataSO = std::move(data);
  ApplyExtraData();
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  if (so != nullptr && soCup != nullptr) SetupUi(true);
}

void UISpecialEventArtBadge::OnEventEnd() {
  if (visibleEvent == nullptr) return;
  UIWCEndRewardPage::SendServerRequest = true;
  SetStateLine("special_event_ended_label", 0, false);
}
