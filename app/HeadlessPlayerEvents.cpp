// The headless player's visit to the special event: it takes the entry the
// event's popup offers, looks at the progress page and goes back.

#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {
// Seconds the player looks at a view before acting.
constexpr float kEventLookSeconds = 1.0f;
}  // namespace

bool HeadlessPlayer::VisitEvent() {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || eventVisit_ >= 2) return false;
  if (eventVisit_ == 0) {
    UIPopup* front = pages->FrontPopup();
    auto* popup = front != nullptr ? front->GetComponent<UISpecialEventEnterPopup>() : nullptr;
    if (popup == nullptr || popup->exiting || !UIRoot::InputsEnabled()) {
      eventWait_ = 0;
      return false;
    }
    eventWait_ += engine::Time::unscaledDeltaTime();
    if (eventWait_ < kEventLookSeconds || !popup->enterBtn) return true;
    if (TapObject(popup->enterBtn->gameObject(), "the event's enter button")) {
      eventVisit_ = 1;
      eventWait_ = 0;
    }
    return true;
  }
  if (UIManager::ActivePageName() != "SpecialEventProgressPage") return false;
  eventWait_ += engine::Time::unscaledDeltaTime();
  if (eventWait_ < kEventLookSeconds) return true;
  if (auto* page = engine::FindObjectOfType<UISpecialEventProgressPage>()) page->Signal_OnBackRelease();
  Record("special event progress page left");
  eventVisit_ = 2;
  return true;
}

}  // namespace freekick::app
