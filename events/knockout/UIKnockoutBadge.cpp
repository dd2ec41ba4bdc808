#include "events/knockout/UIKnockoutBadge.h"

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutBadge, UISpecialEventBadgeBase);

void UIKnockoutBadge::Fields(engine::FieldVisitor& v) {
  UISpecialEventBadgeBase::Fields(v);
  v.Field("cupImg", cupImg);
}

void UIKnockoutBadge::OnDestroy() {
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  if (auto followed = endFollowed_.lock()) followed->OnEventEnd.Unsubscribe(endToken_);
  UISpecialEventBadgeBase::OnDestroy();
}

void UIKnockoutBadge::OnShow() {
  UISpecialEventBadgeBase::OnShow();
  if (activeEvent != nullptr && endFollowed_.lock() != activeEvent) {
    if (auto followed = endFollowed_.lock()) followed->OnEventEnd.Unsubscribe(endToken_);
    endToken_ = activeEvent->OnEventEnd.Subscribe([this](ActiveEventState*) { OnEventEnd(); });
    endFollowed_ = activeEvent;
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events != nullptr && events->GetActiveEvent(false) == nullptr && events->HasVisibleEvent()) {
    SetStateLine("special_event_ended_label", 0, false);
  }
  SetupExtraData();
  if (logo) logo->gameObject()->SetActive(false);
}

void UIKnockoutBadge::SetupExtraData() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  const std::string package = ExtraPackageName();
  if (!package.empty() && events->GetExtraDataIfPresent(package, extraDataSO) && extraDataSO != nullptr) {
    ApplyExtraData();
    return;
  }
  extraDataSO.reset();
  PlayArt(kHidden);
  if (package.empty()) return;
  if (extraToken_ == 0) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> data) { OnExtraDataLoaded(name, data); });
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UIKnockoutBadge::ApplyExtraData() {
  if (cupImg) cupImg->SetSprite(extraDataSO->cupSprite);
  if (ticketImg) ticketImg->SetSprite(extraDataSO->ticket);
}

void UIKnockoutBadge::OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> data) {
  if (pckName != ExtraPackageName() || data == nullptr) return;
  extraDataSO = std::move(data);
  ApplyExtraData();
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraToken_ != 0) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraToken_ = 0;
  if (so != nullptr && soCup != nullptr) SetupUi(true);
}

void UIKnockoutBadge::SetupTicket() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const int32_t n = events != nullptr ? events->GetTicketsQuantity() : 0;
  if (ticketsCount) ticketsCount->SetText(std::to_string(n));
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  const bool shown = n >= 1 && (active == nullptr || !active->IsInUIEndedState());
  if (ticketsContainer && ticketsContainer->activeSelf() != shown) ticketsContainer->SetActive(shown);
}

void UIKnockoutBadge::OnEventEnd() {
  if (visibleEvent == nullptr) return;
  UIWCEndRewardPage::SendServerRequest = true;
  SetStateLine("special_event_ended_label", 0, false);
}

void UIKnockoutBadge::Signal_OnEventTap(bool force) {
  if (!force && (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled())) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return;
  if (activeEvent == nullptr || activeEvent->thisEventId != active->thisEventId) OnShow();
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  const ActiveEventState& e = *activeEvent;
  const std::string tag = e.thisEvent->customEventTag.value_or("");
  if (e.IsInOngoingState(true) && e.isPlaying) {
    const std::string page = CustomViewManager::GetSpecialEventProgressPageName(tag);
    if (page.empty()) return;
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
    UIManager::GoToPage(page);
    return;
  }
  if (e.IsInOngoingState(true) && (!e.IsCompleted() || e.IsEndless())) {
    UIRoot::SetInputsEnabled(false);
    PushPopup(CustomViewManager::GetSpecialEventEnterPopupName(tag));
    return;
  }
  if (e.IsInComingSoonState()) {
    const std::string popup = CustomViewManager::GetSpecialEventStartPopupName(tag);
    if (UIManager* pages = UIManager::Instance(); pages != nullptr && !popup.empty()) pages->PushPopup(popup);
  }
}

void UIKnockoutBadge::PushPopup(const std::string& popupToPush) {
  UIManager* pages = UIManager::Instance();
  if (!popupToPush.empty()) {
    if (pages != nullptr && pages->GetPopup(popupToPush) != nullptr) {
      pages->PushPopup(popupToPush);
    } else {
      // Nothing to open: the inputs must not stay off.
      UIRoot::SetInputsEnabled(true);
    }
    return;
  }
  const std::string tag = activeEvent != nullptr && activeEvent->thisEvent != nullptr
                              ? activeEvent->thisEvent->customEventTag.value_or("")
                              : std::string();
  const std::string page = CustomViewManager::GetSpecialEventEnterPageName(tag);
  if (page.empty()) {
    UIRoot::SetInputsEnabled(true);
    return;
  }
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->ElementExists(page)) {
    dynamic->ShowElement(page);
  } else {
    UIManager::GoToPage(page);
  }
}
