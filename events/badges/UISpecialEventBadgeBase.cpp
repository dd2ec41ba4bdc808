/*
 * Draws a special event's badge and opens the event's page or popup on a tap. OnShow picks the
 * active event, or else a visible one, follows its updates and asks the manager for two pieces of
 * art, so and soCup; whichever arrives last triggers SetupUi, which colours the badge and plays it
 * in. Event updates then refresh the state line and tickets, and hide the badge when no event is
 * left. SetupUi and the updates may also schedule DelayedTap, a routine that waits for a free
 * screen and then taps the badge itself.
 */
#include "events/badges/UISpecialEventBadgeBase.h"

#include "controller/GameManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "core/state/AppStateManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/WclManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "persistence/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventBadgeBase, engine::MonoBehaviour);

namespace {

constexpr const char* kWorldFinalPhase = "world_final_phase";
constexpr int32_t kGoldCup = 3;

SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Without player data the level counts as 0, so an event with a minEntryLevel of 1 does not open
// by itself.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

void StepStateBack() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->Back(false, false, false);
}

}  // namespace

UISpecialEventBadgeBase::Hooks& UISpecialEventBadgeBase::hooks() {
  static Hooks h;
  // The comma expression registers the reset handler once, on the first call. The hooks and the
  // pending-tap flag are static, so without it they would carry over an engine reset.
  static const bool registered = (engine::OnEngineReset([] {
                                    hooks() = Hooks();
                                    shouldStartDelayedTapRoutine = false;
                                  }),
                                  true);
  (void)registered;
  return h;
}

void UISpecialEventBadgeBase::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("eventName", eventName);
  v.Field("dueDateLabel", dueDateLabel);
  v.Field("countdown", countdown);
  v.Field("bg", bg);
  v.Field("gradient", gradient);
  v.Field("pattern", pattern);
  v.Field("outline", outline);
  v.Field("logo", logo);
  v.Field("title", title);
  v.Field("vipTagGo", vipTagGo);
  v.Field("ticketsContainer", ticketsContainer);
  v.Field("ticketsCount", ticketsCount);
  v.Field("ticketImg", ticketImg);
}

const engine::MessageTable& UISpecialEventBadgeBase::Messages() const {
  // Signal_OnEventTap also has a form that takes force; the cast picks the one without arguments.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnEventTap", static_cast<void (UISpecialEventBadgeBase::*)()>(
                                                &UISpecialEventBadgeBase::Signal_OnEventTap))});
  return table;
}

void UISpecialEventBadgeBase::OnEnable() {
  // Called for its side effect: it makes sure the reset handler for the static flag below is
  // registered.
  hooks();
  const PlayerData* player = PlayerData::Instance();
  const bool offline = player != nullptr && player->loginData.offlineMode;
  // Starts a tap that was asked for while a badge was inactive. The flag is cleared at the end of
  // DelayedTap, not here.
  if (shouldStartDelayedTapRoutine && !AutoTapRunning() && !offline) {
    delayedTap_ = StartRoutine(DelayedTap(false, 0));
  }
}

void UISpecialEventBadgeBase::OnDestroy() {
  // Both slots may name the same event, which is then released once: 7 and 7 give one release, 7
  // and 9 give two.
  ReleaseArt(heldEventId_);
  if (heldVisibleId_ != heldEventId_) ReleaseArt(heldVisibleId_);
  heldEventId_ = heldVisibleId_ = -1;
  SpecialEventsManager* events = Events();
  // The subscribed lambda captures this and must not be called after the badge is gone.
  if (events != nullptr && configuredToken_ != 0) events->EventConfigured.Unsubscribe(configuredToken_);
  Unfollow();
  UnfollowVisible();
}

// ---------------------------------------------------------------- following

void UISpecialEventBadgeBase::Follow(const std::shared_ptr<ActiveEventState>& event) {
  activeEvent = event;
  // OnShow calls this each time it shows a configured event; registered keeps those calls from
  // stacking subscriptions.
  if (!registered && event != nullptr) {
    registered = true;
    followed_ = event.get();
    stateToken_ = event->OnEventStateUpdated.Subscribe([this](ActiveEventState* sender) { OnEventUpdate(sender); });
  }
}

void UISpecialEventBadgeBase::Unfollow() {
  // The token is valid only on the event that issued it, so this must run before activeEvent is
  // replaced or reset. followed_ is only compared, never dereferenced.
  if (followed_ != nullptr && activeEvent != nullptr && activeEvent.get() == followed_ && stateToken_ != 0) {
    activeEvent->OnEventStateUpdated.Unsubscribe(stateToken_);
  }
  stateToken_ = 0;
  followed_ = nullptr;
  registered = false;
}

void UISpecialEventBadgeBase::FollowVisible(const std::shared_ptr<VisibleEventState>& event) {
  if (event.get() == followedVisible_) return;
  UnfollowVisible();
  // Assigned after UnfollowVisible, which needs the old event to unsubscribe and then clears the
  // member.
  visibleEvent = event;
  followedVisible_ = event.get();
  visibleToken_ =
      event->OnVisibleEventStateUpdated.Subscribe([this](VisibleEventState* sender) { OnVisibleEventUpdate(sender); });
}

void UISpecialEventBadgeBase::UnfollowVisible() {
  if (visibleEvent != nullptr && visibleToken_ != 0) visibleEvent->OnVisibleEventStateUpdated.Unsubscribe(visibleToken_);
  visibleToken_ = 0;
  followedVisible_ = nullptr;
  visibleEvent.reset();
}

void UISpecialEventBadgeBase::ReleaseArt(int32_t eventId) {
  SpecialEventsManager* events = Events();
  // A slot that holds nothing is -1 and ends here.
  if (events == nullptr || eventId < 0) return;
  events->RemoveEventRamData(eventId, this);
  events->RemoveCupRamData(eventId, this);
}

// The manager keeps a plain pointer to each listener: an event's art the
// badge moved on from must not call it later, nor after it is gone.
void UISpecialEventBadgeBase::HoldArt(int32_t& held, int32_t eventId) {
  // The address of held tells which slot was passed. If both slots hold 7 and this one moves to 9,
  // other is 7 and nothing is released, because the other slot still needs it; if other is -1,
  // event 7 is released.
  const int32_t other = &held == &heldEventId_ ? heldVisibleId_ : heldEventId_;
  if (held != eventId && held != other) ReleaseArt(held);
  held = eventId;
  RequestArt(eventId);
}

// Art that is already loaded is taken at once. Otherwise the badge, passed as listener, gets it
// later through OnEventRamDataLoaded or OnCupRamDataLoaded, so callers must test so and soCup
// again afterwards.
void UISpecialEventBadgeBase::RequestArt(int32_t eventId) {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return;
  if (const auto art = events->GetEventRamData(eventId, this)) {
    if (art->data) so = art->data;
  }
  if (const auto cup = events->GetCupRamData(eventId, this)) {
    if (cup->data) soCup = cup->data;
  }
}

std::string UISpecialEventBadgeBase::ExtraPackageName() const {
  // A configured active event decides alone: if it names no package the result is empty, and the
  // visible event is not asked.
  if (activeEvent != nullptr && activeEvent->thisEvent != nullptr) {
    return activeEvent->thisEvent->extraDataPackageName.value_or("");
  }
  if (visibleEvent != nullptr && visibleEvent->thisEvent != nullptr) {
    return visibleEvent->thisEvent->extraDataPackageName.value_or("");
  }
  return {};
}

// ---------------------------------------------------------------- showing

void UISpecialEventBadgeBase::PlayArt(const char* state) {
  artState = state;
  if (anim) {
    anim->Play(state);
    // Updating by zero time applies the new state now instead of at the animator's next update.
    anim->Update(0);
  }
}

void UISpecialEventBadgeBase::OnHide() { PlayArt(kHidding); }

// countdownFrom matters only when countdownShown is true; otherwise the countdown object is
// switched off.
void UISpecialEventBadgeBase::SetStateLine(const char* textId, float countdownFrom, bool countdownShown) {
  if (dueDateLabel) dueDateLabel->SetLocalizationId(textId, true, true);
  if (!countdown) return;
  if (countdownShown) {
    if (!countdown->gameObject()->activeSelf()) countdown->gameObject()->SetActive(true);
    countdown->SetRemainigTime(countdownFrom, "");
  } else {
    countdown->gameObject()->SetActive(false);
  }
}

void UISpecialEventBadgeBase::ForgetCountryScore() {
  if (WclManager* wcl = WclManager::Instance()) wcl->RemoveUserCountryScore();
}

void UISpecialEventBadgeBase::StepStateBackOnce() {
  // The end of the active event and the end of the visible one both lead here. The latch lets only
  // the first step the app state back, until OnShow finds an event again.
  if (leaveStepped_) return;
  leaveStepped_ = true;
  StepStateBack();
}

void UISpecialEventBadgeBase::OnShow() {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return;
  hasActiveEvent = events->HasActiveEvent();
  // Shown for an event: its leave is still to come.
  if (hasActiveEvent || events->HasVisibleEvent()) leaveStepped_ = false;
  if (hasActiveEvent) {
    const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
    // For a different event, Unfollow has to run while activeEvent is still the old one. Clearing
    // so makes the art request below run again, and clearing setupedUi makes the new event's
    // entrance animate.
    if (activeEvent == nullptr || activeEvent != active) {
      Unfollow();
      so.reset();
      setupedUi = false;
    }
    if (active == nullptr) return;
    activeEvent = active;
    if (active->thisEvent == nullptr) {
      // The event exists but has no definition yet. One subscription waits for it and runs OnShow
      // again; the token is cleared first so that OnShow can subscribe anew if the definition is
      // still null.
      if (configuredToken_ == 0) {
        configuredToken_ = events->EventConfigured.Subscribe([this](SpecialEventsManager* sender) {
          sender->EventConfigured.Unsubscribe(configuredToken_);
          configuredToken_ = 0;
          OnShow();
        });
      }
      return;
    }
    Show(vipTagGo, events->HasVipPass(active->thisEventId));
    Follow(active);
    // HoldArt may fill so and soCup immediately, hence the second test. If either is still missing
    // the badge hides, and the load callbacks show it later.
    if (so == nullptr) HoldArt(heldEventId_, active->thisEventId);
    if (so == nullptr || soCup == nullptr) {
      PlayArt(kHidden);
    } else {
      // The first setup for an event plays the entrance; later calls go straight to the shown
      // state.
      SetupUi(!setupedUi);
    }
    if (eventName) eventName->SetLocalizationId(active->thisEvent->nameId.value_or(""), true, true);
    if (dueDateLabel && !dueDateLabel->gameObject()->activeSelf()) dueDateLabel->gameObject()->SetActive(true);
    if (countdown && !countdown->gameObject()->activeSelf()) countdown->gameObject()->SetActive(true);
    const ActiveEventState& e = *active;
    // An endless event stays open even when completed; only a completed event that is not endless
    // is closed.
    const bool openEnded = !e.IsCompleted() || e.IsEndless();
    if (e.IsInComingSoonState()) {
      SetStateLine("special_event_starts_in", e.secsToStart, true);
    } else if (e.IsInOngoingState(true) && openEnded) {
      if (e.IsInLastChanceState()) {
        SetStateLine("pom_lastchance", 0, false);
      } else {
        SetStateLine("special_event_ends_in", e.secsToUIEnd, true);
      }
    } else if (e.IsInOngoingState(false) && e.IsInUIEndedState()) {
      // Tested before the completed case, so a completed event that is also past its UI end reads
      // as ended.
      ForgetCountryScore();
      SetStateLine("special_event_ended_label", 0, false);
    } else if (openEnded) {
      if (dueDateLabel) dueDateLabel->SetLocalizationId("", true, true);
      if (countdown) countdown->SetRemainigTime(0, "");
    } else {
      ForgetCountryScore();
      SetStateLine("special_event_completed", 0, false);
    }
    // The visible event is followed next to the active one, so that its own update can hide the
    // badge when neither is left.
    if (events->HasVisibleEvent()) FollowVisible(events->GetVisibleEvent());
  } else if (events->HasVisibleEvent()) {
    const std::shared_ptr<VisibleEventState> visible = events->GetVisibleEvent();
    FollowVisible(visible);
    Show(vipTagGo, events->HasVipPass(visible->thisEventId));
    // The visible event has its own slot, so its art can be released apart from the active
    // event's.
    if (so == nullptr) HoldArt(heldVisibleId_, visible->thisEventId);
    if (so == nullptr || soCup == nullptr) {
      PlayArt(kHidden);
    } else {
      SetupUi(!setupedUi);
    }
    if (eventName && visible->thisEvent != nullptr) {
      eventName->SetLocalizationId(visible->thisEvent->nameId.value_or(""), true, true);
    }
    if (dueDateLabel) dueDateLabel->SetLocalizationId("", true, true);
  }
  SetupTicket();
}

void UISpecialEventBadgeBase::SetupUi(bool animate) {
  if (so == nullptr || soCup == nullptr) return;
  // A badge that is not ready, such as one waiting for its extra package, still gets its colours
  // and sprites but keeps its current animation state until a later call plays it in.
  if (IsReadyToShow()) {
    if (animate) {
      PlayArt(kShowing);
      if (hooks().setBadgeReady) hooks().setBadgeReady();
    } else {
      PlayArt(kShown);
    }
  }
  if (bg) bg->SetColor(so->BadgeBgColor);
  if (gradient) gradient->SetColor(so->BadgeGradientColor);
  if (outline) outline->SetColor(so->BadgeOutlineColor);
  if (logo) logo->SetSprite(so->Logo);
  if (pattern) {
    pattern->SetColor(so->BadgePatternColor);
    pattern->SetType(static_cast<engine::ui::Image::Type>(so->patternType));
    pattern->SetSprite(so->Pattern);
  }
  if (title) title->SetColor(so->titleColor);
  if (eventName)
    if (auto* nameOutline = eventName->GetComponent<engine::ui::Outline>()) nameOutline->effectColor = so->TitleOutlineColor;
  setupedUi = true;
  HandleAutoOpenEventEnterPopup();
}

// The two loads may finish in either order: the first only stores its asset, and the second finds
// the other one set and plays the badge in.
void UISpecialEventBadgeBase::OnEventRamDataLoaded(int32_t /*eventId*/, std::shared_ptr<SpecialEventDataSO> dataAsset) {
  so = std::move(dataAsset);
  if (soCup != nullptr) SetupUi(true);
}

void UISpecialEventBadgeBase::OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) {
  soCup = std::move(dataAsset);
  if (so != nullptr) SetupUi(true);
}

void UISpecialEventBadgeBase::SetupTicket() {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return;
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  const std::string tag =
      active != nullptr && active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
  const int32_t count = events->GetTicketsQuantity();
  if (ticketsCount) ticketsCount->SetText(std::to_string(count));
  // With 4 tickets, a coming-soon event hides the container unless its tag is world_final_phase,
  // and an event past its UI end hides it whatever the tag. Without an active event the count
  // alone decides.
  bool shown = count > 0;
  if (active != nullptr) {
    if (active->IsInComingSoonState() && tag != kWorldFinalPhase) shown = false;
    if (active->IsInUIEndedState()) shown = false;
  }
  Show(ticketsContainer, shown);
}

// ---------------------------------------------------------------- event news

void UISpecialEventBadgeBase::OnEventUpdate(ActiveEventState* /*sender*/) {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return;
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  // An event in last chance with no lives left is as good as gone.
  const bool outOfLives = active != nullptr && active->IsInLastChanceState() && active->currentProgress &&
                          active->currentProgress->lifesRemaining == 0;
  if (active != nullptr && !outOfLives && activeEvent != nullptr) {
    const ActiveEventState& e = *activeEvent;
    if (countdown && !countdown->gameObject()->activeSelf() && !e.IsCompleted()) countdown->gameObject()->SetActive(true);
    if (e.IsInComingSoonState()) {
      SetStateLine("special_event_starts_in", e.secsToStart, true);
    } else if (!e.IsInOngoingState(true) || (e.IsCompleted() && !e.IsEndless())) {
      // The event is outside its ongoing phase or completed for good. If it is neither past its UI
      // end nor completed, the current line stays and only the tickets are refreshed.
      if (e.IsInUIEndedState()) {
        ForgetCountryScore();
        SetStateLine("special_event_ended_label", 0, false);
      } else if (!e.IsCompleted() || e.IsEndless()) {
        SetupTicket();
        return;
      } else {
        ForgetCountryScore();
        SetStateLine("special_event_completed", 0, false);
      }
    } else {
      if (e.IsInLastChanceState()) {
        SetStateLine("pom_lastchance", 0, false);
      } else {
        SetStateLine("special_event_ends_in", e.secsToUIEnd, true);
      }
      // Reached only while the event is ongoing and open, so news of its start can schedule the
      // automatic tap.
      HandleAutoOpenEventEnterPopup();
    }
    SetupTicket();
    return;
  }
  // The active event is gone or out of lives. A visible event that remains keeps the badge on
  // screen.
  if (activeEvent != nullptr && !events->HasVisibleEvent()) {
    StepStateBackOnce();
    PlayArt(kHidding);
  }
  // Unfollow compares with activeEvent, so it has to come before the reset.
  Unfollow();
  activeEvent.reset();
  SetupTicket();
}

void UISpecialEventBadgeBase::OnVisibleEventUpdate(VisibleEventState* /*sender*/) {
  SpecialEventsManager* events = Events();
  if (events == nullptr || events->HasVisibleEvent() || visibleEvent == nullptr) return;
  // If an active event remains, the badge stays and only the visible event's subscription ends.
  if (!events->HasActiveEvent()) {
    StepStateBackOnce();
    PlayArt(kHidding);
  }
  UnfollowVisible();
}

// ---------------------------------------------------------------- tap

void UISpecialEventBadgeBase::Signal_OnEventTap(bool force) {
  // DelayedTap passes force, so its tap goes through even while input is off.
  if (!force && (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled())) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
  if (activeEvent == nullptr) return;
  const ActiveEventState& e = *activeEvent;
  const std::string tag = e.thisEvent != nullptr ? e.thisEvent->customEventTag.value_or("") : "";
  std::string opened;
  // An event being played goes to its progress page. One that is not open shows the cup
  // presentation if completed, or its start popup if coming soon. An open event that is not being
  // played gets its enter popup or page.
  if (e.IsInOngoingState(true) && e.isPlaying) {
    opened = CustomViewManager::GetSpecialEventProgressPageName(tag);
    if (opened.empty()) return;
    UIManager::GoToPage(opened);
  } else if (!e.IsInOngoingState(true) || (e.IsCompleted() && !e.IsEndless())) {
    if (e.IsCompleted() && !e.IsEndless()) {
      UIRoot::ShowCupPresentation(e.thisEventId, kGoldCup);
    } else if (e.IsInComingSoonState()) {
      const std::string popup = CustomViewManager::GetSpecialEventStartPopupName(tag);
      if (UIManager* pages = UIManager::Instance(); pages != nullptr && !popup.empty()) pages->PushPopup(popup);
    }
    return;
  } else {
    // Inputs go off only once a view is there to turn them on again.
    UIManager* pages = UIManager::Instance();
    const std::string popup = CustomViewManager::GetSpecialEventEnterPopupName(tag);
    // A popup name rules out the enter page: if the manager has no such popup, nothing opens and
    // the page is not tried.
    if (!popup.empty()) {
      if (pages != nullptr && pages->GetPopup(popup) != nullptr) {
        WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
        pages->PushPopup(popup);
      }
      return;
    }
    opened = CustomViewManager::GetSpecialEventEnterPageName(tag);
    if (opened.empty()) return;
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    // A dynamic element of this name is preferred to a page. The wait starts only once one of them
    // is found.
    if (dynamic != nullptr && dynamic->ElementExists(opened)) {
      WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
      dynamic->ShowElement(opened);
    } else if (pages != nullptr && pages->GetPage(opened) != nullptr) {
      WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
      UIManager::GoToPage(opened);
    } else {
      return;
    }
  }
  // Only an opened page or dynamic element gets this far; the popup cases have already returned.
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage(opened, false);
}

// ---------------------------------------------------------------- automatic opening

void UISpecialEventBadgeBase::HandleAutoOpenEventEnterPopup() {
  SpecialEventsManager* events = Events();
  if (events == nullptr || activeEvent == nullptr || !activeEvent->IsInOngoingState(false) || activeEvent->isPlaying) {
    return;
  }
  const int32_t id = activeEvent->thisEventId;
  if (activeEvent->thisEvent != nullptr && PlayerLevel() < activeEvent->thisEvent->minEntryLevel) {
    // Below the minimum level the value goes back to 0, so the event can still open by itself once
    // the player reaches that level.
    events->SetEventSeen(id, 0);
    return;
  }
  // A retry comes before the attempt and seen checks, and its tap leaves the seen value unchanged.
  if (events->ShouldShowRetryPopup() && !AutoTapRunning()) {
    StartDelayedTap(false, 0);
    return;
  }
  if (activeEvent->attemptCount > 0) return;
  const int32_t seen = events->GetEventSeen(id);
  if (AutoTapRunning()) return;
  // Two ranges lead to a tap: a value below 2 is stored as 0 first, and 5 is stored as 4. Values
  // 2, 3, 4 and those above 5 start nothing.
  if (seen < 2) {
    events->SetEventSeen(id, 0);
    StartDelayedTap(true, 0);
  } else if (seen == 5) {
    events->SetEventSeen(id, 4);
    StartDelayedTap(true, 4);
  }
}

void UISpecialEventBadgeBase::StartDelayedTap(bool setEventSeen, int32_t previous) {
  if (gameObject()->activeInHierarchy()) {
    delayedTap_ = StartRoutine(DelayedTap(setEventSeen, previous));
  } else {
    // An inactive badge only leaves this static flag, which OnEnable picks up.
    shouldStartDelayedTapRoutine = true;
  }
}

engine::Routine UISpecialEventBadgeBase::DelayedTap(bool setEventSeen, int32_t eventsSeenPrevValue) {
  // Suspending first lets the caller store the handle in delayedTap_ before the routine's end
  // clears it.
  co_await engine::NextFrame{};
  // The conditions are read again each frame: no panel, no front popup, both pieces of art and an
  // event to tap for.
  while (UIRoot::IsPanelActive() || (UIManager::Instance() != nullptr && UIManager::Instance()->FrontPopup() != nullptr) ||
         so == nullptr || soCup == nullptr || activeEvent == nullptr) {
    co_await engine::NextFrame{};
  }
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance(); dynamic != nullptr && dynamic->isDynamicPopup()) {
    co_return;
  }
  while (hooks().leaderboardFlowExecuting && hooks().leaderboardFlowExecuting()) co_await engine::NextFrame{};
  SpecialEventsManager* events = Events();
  // The event is fetched again because it may have ended or started being played during the waits.
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(true) : nullptr;
  if (active != nullptr && !active->isPlaying) {
    while (!IsReadyToShow()) co_await engine::NextFrame{};
    // A previous 0 becomes 2 and a previous 4 becomes 6; neither value makes
    // HandleAutoOpenEventEnterPopup tap again.
    if (setEventSeen) events->SetEventSeen(active->thisEventId, eventsSeenPrevValue + 2);
    Signal_OnEventTap(true);
  }
  delayedTap_ = {};
  shouldStartDelayedTapRoutine = false;
}
