/*
 * Runs the popup that offers entry to the current special event. OnShow takes up the event, shows
 * its texts, lock and cost, and starts the entrance animation. Closing has two steps:
 * ClosePopupInternal starts the exit animation, and Update finishes once that has ended or its
 * deadline has passed. Update then either enters the event or steps the app state back, depending
 * on whether the enter button began the close. The flags entering, exiting and entryClicked carry
 * this between frames.
 */
#include "events/panels/UISpecialEventEnterPopup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/SpecialEventViewParts.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventEnterPopup, UIScenePanel);

namespace {

using StateManagement::State;

// Sets the major state along with the minor one, unlike the page's helper, which changes just the
// minor state. Update steps back out of it when the popup closes without entering.
void EnterState(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(State::SpecialEventEnterPopup, std::string(minor));
  }
}

// Without player data the level is 0, so any event with a minimum above 0 shows as locked.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

engine::ParticleSystem* Particles(engine::GameObject* effect) {
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

int32_t UISpecialEventEnterPopup::pageExitId() { return UIDynamic::PopupRestingStateHash(); }

int32_t UISpecialEventEnterPopup::lockedId() { return event_view::LockedFeedbackId(); }

void UISpecialEventEnterPopup::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("eventName", eventName);
  v.Field("desc", desc);
  v.Field("endLabel", endLabel);
  v.Field("requiresLabel", requiresLabel);
  v.Field("requiresValue", requiresValue);
  v.Field("customLabel", customLabel);
  v.Field("firstEntry", firstEntry);
  v.Field("endTimmer", endTimmer);
  v.Field("endsInPanel", endsInPanel);
  v.Field("requiresPanel", requiresPanel);
  v.Field("firstEntryPanel", firstEntryPanel);
  v.Field("enterCashGo", enterCashGo);
  v.Field("freeEntryGO", freeEntryGO);
  v.Field("costEntryGO", costEntryGO);
  v.Field("logo", logo);
  v.Field("enterBtn", enterBtn);
  v.Field("lockedButton", lockedButton);
  v.Field("enterBtnCanvas", enterBtnCanvas);
  v.Field("btEnterText", btEnterText);
  v.Field("uiParticlePlaceHolder", uiParticlePlaceHolder);
}

const engine::MessageTable& UISpecialEventEnterPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UISpecialEventEnterPopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnEnterRelease", &UISpecialEventEnterPopup::Signal_OnEnterRelease),
       engine::Message("Signal_OnLockedRelease", &UISpecialEventEnterPopup::Signal_OnLockedRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventEnterPopup::OnBackButtonAction)});
  return table;
}

void UISpecialEventEnterPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); }, [this](UIPopup* hidden) { OnHide(hidden); });
}

void UISpecialEventEnterPopup::OnDestroy() {
  art_.Release();
  popupWatch_.Release();
}

void UISpecialEventEnterPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  // Shown: the tap's wait is over, also on the ways below that close at once.
  WaitHandover::End(kOpeningWait);
  // On these pages the popup has no place, so it goes at once without an exit animation.
  const std::string page = UIManager::ActivePageName();
  if (page == "SpecialEventProgressPage" || page == "OpenPiggyPage") {
    ForceClosing();
    return;
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // activeEvent, so and setupedUi are handed over to be brought in line with the event now shown.
  // The code below uses activeEvent unchecked, relying on it being set whenever a description is
  // returned.
  const SpecialEventDescription* shown = event_view::TakeUpShownEvent(activeEvent, so, setupedUi);
  if (shown == nullptr) {
    ClosePopupInternal();
    return;
  }
  so = art_.Hold(activeEvent->thisEventId,
                 [this](std::shared_ptr<SpecialEventDataSO> data) { OnArtArrived(std::move(data)); });
  ShowEventEffect();
  const SpecialEventDescription& description = *shown;
  event_view::ShowEventTexts(description, eventName.get(), desc.get(), customLabel.get());
  event_view::Localize(endLabel.get(), "special_event_ends_in");
  if (endTimmer) endTimmer->SetRemainigTime(activeEvent->secsToUIEnd, "");

  // Free entry and too low a level are separate questions and can both be true. The level then
  // decides the state and hides the first-entry panel, while the free or cost display still
  // follows the ticket.
  const bool free = EntryIsFree();
  const bool tooLow = PlayerLevel() < description.minEntryLevel;
  if (tooLow) EnterState("LevelTooLow");
  engine::Animator* padlock = event_view::ShowEntryLock(
      {enterBtn.get(), lockedButton.get(), enterBtnCanvas.get(), requiresPanel.get(), requiresLabel.get(), requiresValue.get()},
      tooLow, description.minEntryLevel);
  if (tooLow) {
    if (lockedButton) lockedButtonAnimator = padlock;
    event_view::Show(firstEntryPanel.get(), false);
  } else {
    event_view::Show(firstEntryPanel.get(), free);
    event_view::Show(endsInPanel.get(), !free);
  }
  if (free) {
    if (!tooLow) EnterState("FreeEntry");
    event_view::Show(freeEntryGO.get(), true);
    event_view::Show(costEntryGO.get(), false);
  } else {
    if (!tooLow) EnterState("PayToEnter");
    // The price is joined to the localized label with a space, so a price of 50 gives the label
    // followed by "50". If no product is found the number is 0.
    const std::shared_ptr<ProductData> ticket = event_view::TicketProduct(description);
    if (btEnterText) {
      btEnterText->SetText(LocalizationManager::Localized("special_event_join_pay") + " " +
                           std::to_string(ticket != nullptr ? ticket->price : 0));
    }
    event_view::Show(enterCashGo.get(), true);
    event_view::Show(costEntryGO.get(), true);
    event_view::Show(freeEntryGO.get(), false);
  }
  if (!setupedUi) SetupUi();
  event_view::PlayPopupEntrance(anim.get());
  // The flags may be left over from an earlier showing. entering makes Update wait for the
  // entrance before playing the effect, and clearing entryClicked keeps an old tap from entering
  // the event.
  entering = true;
  entryClicked = false;
  exiting = false;
  // Raises the mark to 2 but never lowers it, so the 10 written by the full page stays.
  if (events->GetEventSeen(activeEvent->thisEventId) <= 1) events->SetEventSeen(activeEvent->thisEventId, 2);
}

std::optional<float> UISpecialEventEnterPopup::FittedRadius(float screenRatio, float referenceRatio) {
  // Screens as tall as this, relative to their width, get the smallest ring.
  constexpr float kTallest = 2.16f;
  // Both ratios are height over width. At or below the reference there is no result and the effect
  // keeps its radius. Above it, the radius shrinks evenly from MAX_RADIUS to MIN_RADIUS: with a
  // reference of 1.76 the span is 0.40, so 1.96 gives t = 0.5, the middle, and 2.16 or more gives
  // MIN_RADIUS. A reference of 2.16 or more also gives MIN_RADIUS, without dividing by the span.
  if (!(screenRatio > referenceRatio)) return std::nullopt;
  const float span = kTallest - referenceRatio;
  const float t = span > 0 ? std::clamp((kTallest - screenRatio) / span, 0.0f, 1.0f) : 0.0f;
  return MIN_RADIUS + (MAX_RADIUS - MIN_RADIUS) * t;
}

// The event's interface effect, under its placeholder; it plays once the popup is in.
void UISpecialEventEnterPopup::ShowEventEffect() {
  // Noted before the call below, which can fill uiParticleEffect. An effect that was already there
  // isn't stopped, so late art doesn't interrupt one that is playing.
  const bool made = static_cast<bool>(uiParticleEffect);
  // A new effect waits, stopped, for the popup to be in.
  if (event_view::MakeEventEffect(uiParticleEffect, so.get(), uiParticlePlaceHolder.get()) != nullptr && !made) {
    StopEventEffect();
  }
  FitEffectRadius();
}

void UISpecialEventEnterPopup::FitEffectRadius() {
  engine::ParticleSystem* particles = Particles(uiParticleEffect.get());
  if (particles == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || config->GetGeneralParameter("ignoreAutoRadius", true)) return;
  const auto* scaler = GetComponentInParent<engine::ui::CanvasScaler>(true);
  // These tests also keep the two divisions below from dividing by zero.
  if (scaler == nullptr || engine::Screen::width() <= 0 || scaler->referenceResolution.x <= 0) return;
  // Converted to float before dividing, as whole numbers would lose the fraction: 2340 by 1080 is
  // about 2.17, not 2.
  const float r = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  const float q = scaler->referenceResolution.y / scaler->referenceResolution.x;
  if (const std::optional<float> radius = FittedRadius(r, q)) particles->SetShapeRadius(*radius);
}

void UISpecialEventEnterPopup::PlayEventEffect() {
  if (engine::ParticleSystem* particles = Particles(uiParticleEffect.get())) particles->Play();
}

// Stop ends the emission and Clear removes the particles still in the air, so none linger over the
// closing popup.
void UISpecialEventEnterPopup::StopEventEffect() {
  if (engine::ParticleSystem* particles = Particles(uiParticleEffect.get())) {
    particles->Stop();
    particles->Clear();
  }
}

void UISpecialEventEnterPopup::OnArtArrived(std::shared_ptr<SpecialEventDataSO> data) {
  so = std::move(data);
  ShowEventEffect();
  // Art that comes after the entrance has nothing left to wait for.
  if (!entering && !exiting) PlayEventEffect();
  // Called after ShowEventEffect and without looking at setupedUi, so art that arrives late is
  // painted in any case.
  SetupUi();
}

void UISpecialEventEnterPopup::OnHide(UIPopup* /*popup*/) {
  art_.Release();
  CheckPadlockAnim();
  UIScenePanel::OnHide();
}

void UISpecialEventEnterPopup::Signal_OnLockedRelease() { event_view::ShakePadlock(lockedButtonAnimator.get()); }

// If the popup goes away during a shake, the padlock would stay frozen askew. The feedback is
// therefore rewound before the animator is switched off. In any other state the animator is left
// alone.
void UISpecialEventEnterPopup::CheckPadlockAnim() {
  engine::Animator* a = lockedButtonAnimator.get();
  if (a == nullptr || a->GetCurrentAnimatorStateInfo(0).fullPathHash != lockedId()) return;
  for (const engine::AnimatorClipInfo& info : a->GetCurrentAnimatorClipInfo(0)) {
    if (info.clip == nullptr || info.clip->name != "main_menu_button_locked_feedback") continue;
    // The feedback's first frame is the padlock's rest pose.
    a->Play(lockedId(), 0, 0.0f);
    // Play alone takes effect at the next evaluation. Updating by zero seconds applies the first
    // frame now, while the animator is still on.
    a->Update(0.0f);
  }
  a->SetEnabled(false);
}

void UISpecialEventEnterPopup::SetupUi() {
  // Without the art the popup keeps the template's look until the art arrives.
  if (so == nullptr) return;
  event_view::PaintArt(*so, logo.get(), {eventName.get(), desc.get(), endLabel.get()}, {eventName.get()}, endTimmer.get());
  setupedUi = true;
}

// Closes at once, skipping the exit animation and the work Update does after it: nothing is
// entered and the app state isn't stepped back.
void UISpecialEventEnterPopup::ForceClosing() {
  closing.Release();
  art_.Release();
  HideEventParticles();
  UIScenePanel::OnHide();
  // A switched-off popup left in the stack would stand in front of the page unseen.
  PopFromStack();
  gameObject()->SetActive(false);
}

// The reference is emptied together with the object, so the next showing makes a new effect and
// treats it as new.
void UISpecialEventEnterPopup::HideEventParticles() {
  StopEventEffect();
  if (engine::GameObject* effect = uiParticleEffect.get()) engine::Destroy(effect);
  uiParticleEffect.Reset();
}

void UISpecialEventEnterPopup::ClosePopupInternal() {
  // Update calls this on each frame while the event isn't ongoing. Without this test the exit
  // animation and its deadline would start over every time and never finish.
  if (exiting) return;
  StopEventEffect();
  exiting = true;
  // An exit animation that never ends is cut short by the deadline.
  closing.Hold("event entry popup closing", kClosingDeadline);
  event_view::StartPopupExit(anim.get());
}

bool UISpecialEventEnterPopup::EntryIsFree() const {
  return activeEvent != nullptr && activeEvent->freeTicketAvalable;
}

void UISpecialEventEnterPopup::Signal_OnCloseRelease() {
  event_view::Sound("click");
  ClosePopupInternal();
}

void UISpecialEventEnterPopup::Signal_OnEnterRelease() {
  // A tap during the exit is ignored, so a close that has begun can't turn into an entry. The tap
  // itself only marks the wish; Enter runs from Update after the exit.
  if (exiting) return;
  entryClicked = true;
  event_view::Sound("click");
  ClosePopupInternal();
}

void UISpecialEventEnterPopup::PopFromStack() { TakePopupOffStack(popupWatch_.popup()); }

void UISpecialEventEnterPopup::Update() {
  // An event that ends while the popup is open closes it by the normal exit. If enter was tapped
  // before that, entryClicked still stands.
  if (activeEvent == nullptr || !activeEvent->IsInOngoingState(false)) ClosePopupInternal();
  if (exiting) {
    // Without an animator there is no exit to wait for.
    if (!UIDynamic::PopupExitEnded(anim.get()) && closing.Holds()) return;
    exiting = false;
    // The wish is copied and cleared before the clean-up, so it is used for one close and doesn't
    // carry over to the next.
    const bool enter = entryClicked;
    entryClicked = false;
    closing.Release();
    CheckPadlockAnim();
    PopFromStack();
    HideEventParticles();
    if (enter) {
      Enter();
    } else {
      if (auto* states = StateManagement::AppStateManager::Get()) states->Back(true, false, false);
    }
    return;
  }
  if (entering) {
    const engine::Animator* a = anim.get();
    // The effect starts at 90 percent of the entrance, for example 0.9 seconds into a one-second
    // animation. Without an animator it starts on the first update.
    if (a == nullptr || a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.9f) {
      entering = false;
      PlayEventEffect();
    }
  }
}

// The event is checked again because the exit animation ran between the tap and this call. The
// flag is set before the entry starts, as on the full page.
void UISpecialEventEnterPopup::Enter() {
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  ShouldShowProgressPage = true;
  // A purchase shows its own wait; the popup holds nothing past its exit.
  event_view::EnterEvent(*activeEvent);
}
