// The headless player's visit to the special event: it looks at the start
// popup while the event is announced, takes the entry the event's popup
// offers, looks at the progress page, goes back and looks at the enter page.
// After its own match it plays the event's, while the event is being played.

#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "events/ActiveEventState.h"
#include "events/ActiveEventProgress.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "events/cups/UIKnockoutCupCollectBase.h"
#include "events/knockout/UIKnockoutCupProgressPage.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "events/panels/UISpecialEventStartPopup.h"
#include "events/UIWCProgressPage.h"
#include "engine/Transform.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {
// Seconds the player looks at a view before acting.
constexpr float kEventLookSeconds = 1.0f;
// The progress page comes after the entry's answer: a slow server is no reason to end the visit.
constexpr float kEventPageWaitSeconds = 20.0f;
}  // namespace

// While the event is announced, a tap on its badge shows when it starts. The
// main page's wheel offer stands over the badge: the player taps it once it is gone.
bool HeadlessPlayer::LookAtStartPopup() {
  if (eventStartPopupSeen_ || UIManager::ActivePageName() != "MainPage" || WheelShown() ||
      GameManager::freeSpinPopupOpening)
    return false;
  UISpecialEventBadgeBase* badge = engine::FindObjectOfType<UISpecialEventBadgeBase>();
  if (badge == nullptr || badge->activeEvent == nullptr || !badge->activeEvent->IsInComingSoonState() ||
      badge->so == nullptr || !UIRoot::InputsEnabled()) {
    return false;
  }
  eventStartPopupSeen_ = true;
  badge->Signal_OnEventTap(true);
  Record("special event start popup looked at");
  return true;
}

bool HeadlessPlayer::EventEntryInFront() {
  if (eventVisit_ > 0 && eventVisit_ < 4) return true;
  if (eventVisit_ != 0) return false;
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  if (front != nullptr && front->GetComponent<UISpecialEventEnterPopup>() != nullptr) return true;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* page = dynamic != nullptr ? dynamic->GetElement<UISpecialEventEnterPage>() : nullptr;
  return page != nullptr && page->IsShown();
}

// A tag with an enter page and no popup (the country competition's) shows the full page by
// itself: the player enters from it as from the popup.
bool HeadlessPlayer::EnterAtTheEnterPage() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* page = dynamic != nullptr ? dynamic->GetElement<UISpecialEventEnterPage>() : nullptr;
  if (page == nullptr || !page->IsShown() || page->activeEvent == nullptr) return false;
  if (ReleaseHeldTap()) return true;
  if (!UIRoot::InputsEnabled()) return true;
  eventWait_ += engine::Time::unscaledDeltaTime();
  if (eventWait_ < kEventLookSeconds) return true;
  engine::GameObject* enter = page->enterBtn ? page->enterBtn->gameObject() : nullptr;
  if (TapObject(enter, "the event's enter page's enter button")) {
    eventVisit_ = 1;
    eventWait_ = 0;
    return true;
  }
  // An entry the page cannot take (no ticket, a level short) leaves it as a player would.
  if (eventWait_ < kEventPageWaitSeconds) return true;
  page->Signal_OnBackRelease();
  Record("special event enter page left without an entry");
  eventVisit_ = 4;
  return true;
}

bool HeadlessPlayer::ConfirmEntry() {
  if (ReleaseHeldTap()) return true;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* ask = dynamic != nullptr ? dynamic->GetElement<UIYesOrNoPanel>() : nullptr;
  if (ask == nullptr || !ask->IsShown() || ask->exiting || !UIRoot::InputsEnabled()) return false;
  engine::Transform* yes = ask->transform()->Find("BG/BtYes");
  TapObject(yes != nullptr ? yes->gameObject() : nullptr, "yes on the event's entry question");
  return true;
}

bool HeadlessPlayer::VisitEvent() {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || eventVisit_ >= 4) return false;
  if (eventVisit_ == 0) {
    if (LookAtStartPopup()) return true;
    if (EnterAtTheEnterPage()) return true;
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
  if (eventVisit_ == 1) {
    eventWait_ += engine::Time::unscaledDeltaTime();
    // A knockout cup's bracket is its progress page.
    const std::string page = UIManager::ActivePageName();
    if (page != "SpecialEventProgressPage" && page != "KnockoutCupProgressPage" && page != "WCLProgressPage") {
      // An entry that asks first (its edition near its end) is confirmed.
      if (ConfirmEntry()) return true;
      if (eventWait_ < kEventPageWaitSeconds) return true;
      GiveUp("special event", "special event progress page never came");
      eventVisit_ = 4;
      return false;
    }
    if (eventPageSince_ < 0) eventPageSince_ = eventWait_;
    if (eventWait_ - eventPageSince_ < kEventLookSeconds) return true;
    if (page == "WCLProgressPage") {
      // The competition's page closes its phase popup first: back again a look later, until it is left.
      if (auto* wc = engine::FindObjectOfType<UIWCProgressPage>()) wc->Signal_OnBackRelease();
      if (UIManager::ActivePageName() == page) {
        eventPageSince_ = eventWait_;
        if (eventWait_ < 3 * kEventPageWaitSeconds) return true;
        GiveUp("special event", "special event: the competition's progress page was never left");
        eventPageSince_ = -1;
        eventVisit_ = 4;
        return false;
      }
    } else if (auto* progress = engine::FindObjectOfType<UISpecialEventProgressPage>()) {
      progress->Signal_OnBackRelease();
    }
    Record("special event progress page left");
    eventPageSince_ = -1;
    eventVisit_ = 2;
    eventWait_ = 0;
    return true;
  }
  // Back on the main page, a look at the event's full enter page, for its picture.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return false;
  if (eventVisit_ == 2) {
    if (UIManager::ActivePageName() != "MainPage" || !UIRoot::InputsEnabled()) return false;
    eventWait_ += engine::Time::unscaledDeltaTime();
    if (eventWait_ < kEventLookSeconds) return true;
    if (dynamic->Show<UISpecialEventEnterPage>() == nullptr) {
      eventVisit_ = 4;
      return false;
    }
    eventVisit_ = 3;
    eventWait_ = 0;
    return true;
  }
  auto* page = dynamic->GetElement<UISpecialEventEnterPage>();
  if (page == nullptr || !page->IsShown()) {
    if (eventWait_ >= 2 * kEventLookSeconds) Record("special event enter page left");
    eventVisit_ = 4;
    return false;
  }
  eventWait_ += engine::Time::unscaledDeltaTime();
  // The back button answers once the frame's input is free.
  if (eventWait_ >= 2 * kEventLookSeconds) page->Signal_OnBackRelease();
  return true;
}

// Its own match over and its visits done, the player plays the event's match
// as its progress page's play button would, tours its reward page, and logs
// how the event stands after it.
bool HeadlessPlayer::PlayEventMatch() {
  if (eventMatchStep_ == 2) return false;
  if (eventMatchStep_ == 1) {
    EventMatchOver();
    return false;
  }
  // The player's own match was the event's.
  if (eventMatch) return false;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  // Not in the middle of the event's pages.
  if (eventVisit_ > 0 && eventVisit_ < 4) return true;
  if (active == nullptr || !MainPageFree()) return false;
  if (!active->IsPlaying()) {
    // An ongoing event not entered yet: its badge offers the entry, which the visit takes.
    if (eventVisit_ != 0 || !active->IsInOngoingState(true) || !active->freeTicketAvalable) return false;
    if (eventEntryWait_ < 0) {
      UISpecialEventBadgeBase* badge = engine::FindObjectOfType<UISpecialEventBadgeBase>();
      if (badge == nullptr || badge->activeEvent == nullptr) return false;
      badge->Signal_OnEventTap(true);
      Record("special event badge tapped for the entry");
      eventEntryWait_ = 0;
      return true;
    }
    if (eventEntryOver_) return false;
    eventEntryWait_ += engine::Time::unscaledDeltaTime();
    if (eventEntryWait_ < kEventPageWaitSeconds) return true;
    eventEntryOver_ = true;
    GiveUp("special event", "special event: its entry popup never came");
    return false;
  }
  if (active->allowedTierIds.empty()) return false;
  eventMatchStep_ = 1;
  ResetMatch();
  eventMatch = true;
  return true;
}

// Once the event's match and its reward page are over.
void HeadlessPlayer::EventMatchOver() {
  eventMatchStep_ = 2;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  std::string standing = "the event is gone";
  if (active != nullptr) {
    const int32_t stage = active->currentProgress ? active->currentProgress->currentStageId : 0;
    const uint32_t lives = active->currentProgress ? active->currentProgress->lifesRemaining : 0;
    standing = "stage " + std::to_string(stage) + ", " + std::to_string(lives) + " lives, " +
               (active->IsPlaying() ? "still playing" : "play over");
  }
  Record("special event match: " + (result_.empty() ? std::string("no result") : result_) + "; " + standing);
}

// On the main page the cup's badge opens the bracket of a cup being played;
// there, after a look, the play button (the VIP player's own when it shows)
// queues for the stage's match.
void HeadlessPlayer::PlayCupStage() {
  if (ReleaseHeldTap()) return;
  if (GameManager::isInSpecialEventMode) {
    started_ = true;
    queuedFrame_ = engine::Time::frameCount();
    const GameManager* game = GameManager::Instance();
    // The match plays as its kind: a race quits a level race as the player's own would.
    if (game != nullptr && game->CurrentTierData)
      mode = game->CurrentTierData->gameplayType == GameManager::GameplayTypes::TargetRace ? Mode::Race : Mode::Duel;
    Record("bot match: queueing for the knockout cup's stage of tier " +
           std::to_string(game != nullptr ? game->CurrentTierId : 0));
    return;
  }
  // A bracket that never comes, or a play button that never answers, ends the try.
  cupStageWait_ += engine::Time::unscaledDeltaTime();
  if (cupStageWait_ > 3 * kEventPageWaitSeconds) {
    GiveUp("knockout cup", "knockout cup: no stage started from the bracket");
    started_ = done_ = rewardOver_ = true;
    result_ = "no match";
    return;
  }
  if (!UIRoot::InputsEnabled()) return;
  const std::string page = UIManager::ActivePageName();
  if (page == "MainPage") {
    cupBracketWait_ = -1;
    UIManager* pages = UIManager::Instance();
    if (cupBadgeTapped_ || (pages != nullptr && pages->FrontPopup() != nullptr)) return;
    UISpecialEventBadgeBase* badge = engine::FindObjectOfType<UISpecialEventBadgeBase>();
    if (badge == nullptr || badge->activeEvent == nullptr) return;
    cupBadgeTapped_ = true;
    badge->Signal_OnEventTap(true);
    Record("knockout cup badge tapped for the bracket");
    return;
  }
  if (page != "KnockoutCupProgressPage") return;
  // Still on the bracket a look after the tap: the page refused it.
  if (cupPlayTapped_ && cupBracketWait_ < kEventLookSeconds) {
    cupBracketWait_ += engine::Time::unscaledDeltaTime();
    return;
  }
  cupPlayTapped_ = false;
  auto* bracket = engine::FindObjectOfType<UIKnockoutCupProgressPage>();
  if (bracket == nullptr) return;
  if (cupBracketWait_ < 0) cupBracketWait_ = 0;
  cupBracketWait_ += engine::Time::unscaledDeltaTime();
  if (cupBracketWait_ < kEventLookSeconds) return;
  engine::GameObject* play = bracket->vipPlayBtn && bracket->vipPlayBtn->activeInHierarchy() ? bracket->vipPlayBtn.get()
                                                                                              : bracket->playBtn.get();
  // A tap the page refuses (its stadiums still loading) is tried again a look later.
  if (TapObject(play, "play on the knockout bracket")) {
    cupBracketWait_ = 0;
    cupPlayTapped_ = true;
  }
}

}  // namespace freekick::app

namespace freekick::app {

// A won knockout stage shows its prize over the reward page: a look, then its
// continue button; the collection logs itself.
bool HeadlessPlayer::CollectKnockoutPrize() {
  if (MatchBeingPlayed()) {
    knockoutCollectLook_ = ViewLook{};
    return false;
  }
  UIKnockoutCupCollectBase* popup = engine::FindObjectOfType<UIKnockoutCupCollectBase>();
  engine::GameObject* shown = popup != nullptr && popup->gameObject()->activeInHierarchy() ? popup->gameObject() : nullptr;
  return LookThenTap(knockoutCollectLook_, shown, "Panel/ContinueButton", "continue on the knockout prize", "",
                     kEventLookSeconds, kEventPageWaitSeconds);
}

}  // namespace freekick::app
