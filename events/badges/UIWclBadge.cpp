/*
 * Extends the event badge for an event whose results stay viewable after it ends. Showing the
 * badge lets the base set itself up first and then replaces parts of the result. A tap is sorted
 * by the state of the active and the visible event: to the waiting page, to the results page, or
 * on to the base class. Both pages are handed their event before the navigation starts.
 */
#include "events/badges/UIWclBadge.h"

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCBufferRewardPage.h"
#include "events/UIWCEndRewardPage.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UIWclBadge, UISpecialEventArtBadge);

namespace {

// Gives null when there is no manager, the name is empty, the page is unknown or it lacks the
// component, so callers test a single pointer.
template <class T>
T* PageComponent(const std::string& name) {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr && !name.empty() ? pages->GetPage(name) : nullptr;
  return page != nullptr ? page->GetComponent<T>() : nullptr;
}

// The controller hears of the change before the page is switched; without a controller the switch
// still happens.
void GoTo(const std::string& page) {
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage(page, false);
  UIManager::GoToPage(page);
}

}  // namespace

void UIWclBadge::Fields(engine::FieldVisitor& v) {
  UISpecialEventBadgeBase::Fields(v);
  v.Field("cupImg", cupImg);
  v.Field("maskImage", maskImage);
}

// The base runs first because the lines after it override its work: the state line when only a
// visible event is left, and the logo, which this badge keeps hidden.
void UIWclBadge::OnShow() {
  UISpecialEventBadgeBase::OnShow();
  FollowEventEnd();
  if (activeEvent == nullptr && visibleEvent != nullptr) {
    SetStateLine("special_event_ended_label", 0, false);
  }
  SetupExtraData();
  if (logo) logo->gameObject()->SetActive(false);
}

// Reads extraDataSO without a check, so it may be called only once that asset is set. An asset
// without a mask of its own uses the cup's sprite as the mask.
void UIWclBadge::ApplyExtraData() {
  const SpecialEventExtraDataSO& extra = *extraDataSO;
  if (cupImg) cupImg->SetSprite(extra.cupSprite);
  if (maskImage) maskImage->SetSprite(extra.logoMask != nullptr ? extra.logoMask : extra.cupSprite);
  if (ticketImg) ticketImg->SetSprite(extra.ticket);
}

// A forced tap skips the input checks here; an ordinary one is dropped while input is invalid or
// switched off.
void UIWclBadge::Signal_OnEventTap(bool force) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active != nullptr && active->IsInUIEndedState()) {
    if (!force && (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled())) return;
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
    const std::string tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
    const std::string name = CustomViewManager::GetSpecialEventBufferRewardPageName(tag);
    if (name.empty()) return;
    // The navigation goes ahead even if the page lacks this component; it is then just not given
    // the event.
    if (auto* waiting = PageComponent<UIWCBufferRewardPage>(name)) waiting->SetVisibleEvent(active->thisEvent);
    GoTo(name);
    return;
  }
  // The next edition only coming soon while the last one's results are still shown: the results.
  const bool visibleOther = active != nullptr && active->IsInComingSoonState() && events->HasVisibleEvent() &&
                            events->GetVisibleEvent()->thisEvent != nullptr &&
                            events->GetVisibleEvent()->thisEventId != active->thisEventId;
  // For example, with event 4 active but coming soon and event 3 still visible, the tap shows the
  // results of 3. If both ids are the same, the tap goes on to the base class.
  if (active == nullptr || visibleOther) {
    if (!force && (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled())) return;
    if (events == nullptr || !events->HasVisibleEvent() || events->GetVisibleEvent()->thisEvent == nullptr) return;
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
    const std::shared_ptr<SpecialEventDescription> edition = events->GetVisibleEvent()->thisEvent;
    const std::string name = CustomViewManager::GetSpecialEventEndRewardPageName(edition->customEventTag.value_or(""));
    if (name.empty()) return;
    if (auto* end = PageComponent<UIWCEndRewardPage>(name)) {
      // Collecting is switched off before the event is handed over, so the page already has the
      // setting when it receives the edition.
      end->ShowCollect = false;
      end->SetVisibleEvent(edition);
    }
    GoTo(name);
    return;
  }
  UISpecialEventBadgeBase::Signal_OnEventTap(force);
}
