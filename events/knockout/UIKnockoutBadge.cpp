/*
 * Fills the knockout badge and routes its tap by the state of the active event. OnShow refreshes
 * the state line and the art; a tap first makes sure the badge holds the manager's current event,
 * then opens the progress page, the way into the event or the start popup. Entering starts a wait
 * that blocks input, so PushPopup has to end it whenever it finds nothing to open.
 */
#include "events/knockout/UIKnockoutBadge.h"

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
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
#include "ui/WaitHandover.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutBadge, UISpecialEventArtBadge);

void UIKnockoutBadge::Fields(engine::FieldVisitor& v) {
  UISpecialEventBadgeBase::Fields(v);
  v.Field("cupImg", cupImg);
}

void UIKnockoutBadge::OnShow() {
  UISpecialEventBadgeBase::OnShow();
  FollowEventEnd();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // An event can still be visible when none is active any more; the badge then shows the ended
  // label.
  if (events != nullptr && events->GetActiveEvent(false) == nullptr && events->HasVisibleEvent()) {
    SetStateLine("special_event_ended_label", 0, false);
  }
  SetupExtraData();
  // Done last, so the logo ends up hidden whatever the calls above set.
  if (logo) logo->gameObject()->SetActive(false);
}

void UIKnockoutBadge::ApplyExtraData() {
  // extraDataSO is read without a check, so it must be set before this runs.
  if (cupImg) cupImg->SetSprite(extraDataSO->cupSprite);
  if (ticketImg) ticketImg->SetSprite(extraDataSO->ticket);
}

void UIKnockoutBadge::SetupTicket() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const int32_t n = events != nullptr ? events->GetTicketsQuantity() : 0;
  if (ticketsCount) ticketsCount->SetText(std::to_string(n));
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Tickets show from one upwards, unless the active event has ended for the UI. With 2 tickets
  // and an ended event the text is set to 2 but its container is hidden; with no active event the
  // container shows.
  const bool shown = n >= 1 && (active == nullptr || !active->IsInUIEndedState());
  if (ticketsContainer && ticketsContainer->activeSelf() != shown) ticketsContainer->SetActive(shown);
}

void UIKnockoutBadge::Signal_OnEventTap(bool force) {
  // A forced tap skips the input checks.
  if (!force && (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled())) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return;
  // The badge may still hold no event or an earlier one. OnShow refreshes it, and the next line
  // checks again because that can leave it without an event.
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
  // Reached when the player is not in a run. A completed event lets them in again only if it is
  // endless; otherwise the tap opens nothing here.
  if (e.IsInOngoingState(true) && (!e.IsCompleted() || e.IsEndless())) {
    // The wait starts before the popup is looked up, which is why PushPopup ends it on its failing
    // paths.
    WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
    PushPopup(CustomViewManager::GetSpecialEventEnterPopupName(tag));
    return;
  }
  if (e.IsInComingSoonState()) {
    const std::string popup = CustomViewManager::GetSpecialEventStartPopupName(tag);
    // Goes straight to the manager: no wait was started on this path, so PushPopup's clean-up
    // isn't needed.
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
      WaitHandover::End(UISpecialEventEnterPopup::kOpeningWait);
    }
    return;
  }
  // An empty popup name means the event is entered through a page, looked up by the same tag.
  const std::string tag = activeEvent != nullptr && activeEvent->thisEvent != nullptr
                              ? activeEvent->thisEvent->customEventTag.value_or("")
                              : std::string();
  const std::string page = CustomViewManager::GetSpecialEventEnterPageName(tag);
  if (page.empty()) {
    WaitHandover::End(UISpecialEventEnterPopup::kOpeningWait);
    return;
  }
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // A page known to the dynamic manager is shown through it; any other goes through the normal
  // page change.
  if (dynamic != nullptr && dynamic->ElementExists(page)) {
    dynamic->ShowElement(page);
  } else {
    UIManager::GoToPage(page);
  }
}
