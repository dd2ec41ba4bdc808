/*
 * Drives one offer through its states. Clock values enter through SetCurrentTimestamp, which
 * checks the end dates, re-reads the enabled flag and hands the time to the triggers that matter
 * in the current state. A trigger that fires calls back into the offer, and the callback asks
 * SetOfferState for the next state; that method arms the triggers of the new state and tells
 * PromoSystem about it. Leaving Active goes through DeactivateOffer, which can be held up while a
 * display keeps the offer in focus. The time queries at the end read the same dates and triggers
 * without changing them.
 */
#include "promotions/engine/Offer.h"

#include <algorithm>
#include <map>

#include "core/UnixTimeHelper.h"
#include "engine/Debug.h"
#include "platform/DateTime.h"
#include "platform/Xml.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace Quillon::PromoSystem {

namespace {

// A missing trigger configuration yields a null trigger, so the code that uses the optional
// triggers has to allow for null.
std::unique_ptr<Trigger> Make(const std::shared_ptr<TriggerConfig>& config, TriggerCallback callback) {
  return config ? config->InstantiateTrigger(std::move(callback)) : nullptr;
}

PromoDeliveryDelegate* Delivery() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->DeliveryDelegate() : nullptr;
}

}  // namespace

// The configuration is kept as a raw pointer and read throughout the offer's life, so it must not
// be null and must outlive the offer. The trigger callbacks capture this, which is why an offer
// must stay at one address and cannot be copied.
Offer::Offer(const OfferConfig* config) : config_(config) {
  StartTimestamp = config->startDate;
  EndTimestamp = config->endDate;
  EndOfActivationTimestamp = config->endOfActivationDate;
  IsAuto = config->isAuto;
  OfferPriority = config->badgePriority;
  StartTrigger = Make(config->startTriggerConfig, [this] { StartTriggerActivated(); });
  WakeUpTrigger = Make(config->wakeUpTriggerConfig, [this] { WakeUpTriggerActivated(); });
  BadgeEndTrigger = Make(config->badgeEndTriggerConfig, [this] { BadgeEndTriggerActivated(); });
  InterruptTrigger = Make(config->interruptTriggerConfig, [this] { InterruptTriggerActivated(); });
  ResumeTrigger = Make(config->resumeTriggerConfig, [this] { ResumeTriggerActivated(); });
  KillTrigger = Make(config->killTriggerConfig, [this] { KillTriggerActivated(); });
  ResetTrigger = Make(config->resetTriggerConfig, [this] { ResetTriggerActivated(); });
  PopupTrigger = Make(config->popupTriggerConfig, [this] { PopUpTriggerActivated(); });
  IsVisible = config->isVisible;
  IsEnabled = config->isEnabled;
  SetPopupDismissedTrigger();
  InitializeDisplays();
}

// Defined here because the header only forward-declares the trigger types, and unique_ptr needs
// the complete type to destroy them.
Offer::~Offer() = default;

const std::string& Offer::OfferName() const { return config_->OfferName(); }

void Offer::SetPopupDismissedTrigger() {
  MultiTriggerEventInfo events;
  // The offer name makes the event specific: an offer called Announced listens for
  // DismissDisplays_Announced.
  events.EventsNames = {std::string(DISMISS_DISPLAYS_EVENT) + "_" + OfferName()};
  DismissTrigger = std::make_unique<TriggerOnEvent>(DISMISS_TRIGGER_NAME, 1, events, std::vector<std::string>{},
                                                    [this] { PopUpDismissedTriggerActivated(); });
}

// The time passed is the moment from which the trigger counts, which can lie before the current
// clock value when a state began earlier than the tick that noticed it.
void Offer::Arm(Trigger* trigger, int64_t time) {
  if (trigger == nullptr) return;
  trigger->EnableTrigger();
  trigger->SetCurrentTimestamp(time);
}

void Offer::Store() {
  if (PromoSystem* system = PromoSystem::Instance()) system->SaveOfferData(*this);
}

void Offer::ShowOfferDisplay() {
  if (PromoSystem* system = PromoSystem::Instance()) system->ShowOfferDisplay(*this);
}

void Offer::HideOfferDisplay() {
  if (PromoSystem* system = PromoSystem::Instance()) system->HideOfferDisplay(*this);
}

void Offer::DisableAndResetAllButReset(bool reset) {
  // ResetTrigger is left out on purpose, as the method name says; SetOfferState arms it again when
  // the offer leaves NotStarted. The cast gives all list elements the one type that the
  // initializer list needs.
  for (Trigger* trigger : {StartTrigger.get(), WakeUpTrigger.get(), BadgeEndTrigger.get(), InterruptTrigger.get(),
                           ResumeTrigger.get(), KillTrigger.get(), PopupTrigger.get(), static_cast<Trigger*>(DismissTrigger.get())}) {
    TriggerUtils::SetEnabled(trigger, false);
    if (reset) TriggerUtils::Reset(trigger);
  }
}

// ---------------------------------------------------------------- states

void Offer::SetOfferState(OfferState newState, int64_t timestamp, bool changedVisibility) {
  // A disabled offer can still be taken back to NotStarted, be killed, or make its first step out
  // of NotStarted; every other change is refused. It therefore comes to rest in WaitStartTrigger
  // until it is enabled.
  if (!IsEnabled && newState != OfferState::NotStarted && newState != OfferState::Killed &&
      state_ != OfferState::NotStarted)
    return;
  // Entering the current state again does nothing unless changedVisibility is set, which
  // UpdateIsEnabled uses to run the entry steps once more.
  if (newState == state_ && !changedVisibility) return;
  PromoSystem* system = PromoSystem::Instance();
  switch (newState) {
    case OfferState::NotStarted:
      // This has to come before state_ changes, because DeactivateOffer does nothing unless the
      // state is still Active. The same order holds in the other cases that call it.
      DeactivateOffer();
      // With the clock back at -1, the next value passes the check in SetCurrentTimestamp that
      // drops times running backwards.
      CurrentTimestamp = -1;
      state_ = OfferState::NotStarted;
      DisableAndResetAllButReset(true);
      LastActivationTimestamp = -1;
      return;
    case OfferState::WaitStartTrigger: {
      // A limit of zero or less means there is none. Reaching the limit is enough: with 20000 as
      // the limit, a timestamp of 20000 kills the offer.
      if (EndOfActivationTimestamp > 0 && timestamp >= EndOfActivationTimestamp)
        return SetOfferState(OfferState::Killed, timestamp);
      const OfferState previous = state_;
      state_ = OfferState::WaitStartTrigger;
      // Kill and reset triggers are armed once per run, on leaving NotStarted. Coming back here
      // after a wake-up must not restart their count.
      if (previous == OfferState::NotStarted) {
        Arm(KillTrigger.get(), timestamp);
        Arm(ResetTrigger.get(), timestamp);
      }
      if (IsEnabled) {
        if (InterruptTrigger) {
          Arm(InterruptTrigger.get(), timestamp);
          InterruptPromotion = false;
        }
        // Without a start trigger the offer goes straight on with the same timestamp, so its
        // active time counts from the start date even if the clock is further on. The nested call
        // does the storing.
        if (!StartTrigger) return SetOfferState(OfferState::Active, timestamp);
        Arm(StartTrigger.get(), timestamp);
      }
      break;
    }
    case OfferState::Active:
      state_ = OfferState::Active;
      // This is the moment the activation took effect, not necessarily the clock value. Popup and
      // badge triggers below count from it as well: active at 1000 with a badge of 100 ends at
      // 1100.
      LastActivationTimestamp = timestamp;
      // Back before a component let go of it: it never left, and the late release must not take it out.
      deactivationPending_ = false;
      ApplyStoreChanges(true, system);
      if (system != nullptr) system->OfferActivated(*this);
      Arm(PopupTrigger.get(), timestamp);
      Arm(BadgeEndTrigger.get(), timestamp);
      if (PromoDeliveryDelegate* delivery = Delivery()) delivery->RequestVisualAssets(*config_);
      break;
    case OfferState::WaitWakeUpTrigger:
      DeactivateOffer();
      state_ = OfferState::WaitWakeUpTrigger;
      // With neither a wake-up nor a start trigger, an enabled offer passes through both waiting
      // states and is Active again within this one call, provided the end of activation has not
      // been reached.
      if (!WakeUpTrigger) return SetOfferState(OfferState::WaitStartTrigger, timestamp);
      Arm(WakeUpTrigger.get(), timestamp);
      // An interruption does not outlast the activation it belongs to, so the interrupt trigger
      // starts afresh and the resume trigger is turned off.
      if (InterruptTrigger) {
        Arm(InterruptTrigger.get(), timestamp);
        TriggerUtils::SetEnabled(ResumeTrigger.get(), false);
        InterruptPromotion = false;
      }
      break;
    case OfferState::Killed:
      DeactivateOffer();
      state_ = OfferState::Killed;
      // The triggers are stopped but not reset here, unlike on the way to NotStarted.
      DisableAndResetAllButReset(false);
      break;
  }
  Store();
}

void Offer::SetCurrentTimestamp(int64_t timestamp) {
  // A killed offer ignores the clock, and a value behind the last one is dropped. An equal value
  // is processed again, so a changed enabled flag is still noticed.
  if (state_ == OfferState::Killed) return;
  if (timestamp < CurrentTimestamp) return;
  CurrentTimestamp = timestamp;
  const bool waiting = state_ == OfferState::NotStarted || state_ == OfferState::WaitStartTrigger ||
                       state_ == OfferState::WaitWakeUpTrigger;
  // The end of activation binds only an offer that is still waiting. With an activation limit of
  // 15000 and an end of 20000, a clock of 16000 kills a waiting offer but leaves an active one
  // running until 20000. A negative EndTimestamp means no end.
  if ((EndTimestamp >= 0 && timestamp >= EndTimestamp) ||
      (waiting && EndOfActivationTimestamp > 0 && timestamp >= EndOfActivationTimestamp)) {
    CurrentTimestamp = EndTimestamp;
    SetOfferState(OfferState::Killed, timestamp);
    return;
  }
  // The flag is refreshed before the time is handed on, so that no trigger acts on an outdated
  // one.
  UpdateIsEnabled(timestamp);
  ProcessTime(timestamp);
}

void Offer::ProcessTime(int64_t timestamp) {
  // Once started, a disabled offer still hears its kill trigger, while the other triggers get no
  // time.
  if (!IsEnabled && state_ != OfferState::NotStarted) {
    TriggerUtils::SetTimestamp(KillTrigger.get(), timestamp);
    return;
  }
  // The start counts from the start date, not from the tick that noticed it: with a start date of
  // 900 and a clock of 1000, the triggers are armed at 900. A negative start date means no date,
  // and the clock value is used.
  auto startDateStep = [&] {
    if (timestamp >= StartTimestamp)
      SetOfferState(OfferState::WaitStartTrigger, StartTimestamp < 0 ? timestamp : StartTimestamp);
  };
  // One clock value may carry the offer through several states.
  for (int32_t guard = 0; guard < 64; ++guard) {
    // The state at the start of the pass is kept to see whether the pass changed it. The loop ends
    // at the first pass that did not, and the bound of 64 stops triggers that would keep the offer
    // moving on one clock value.
    const OfferState s = state_;
    if (s == OfferState::NotStarted) {
      startDateStep();
    } else if (s != OfferState::Killed) {
      // These triggers run in any started state and come before the state's own trigger, so a kill
      // or reset due at this time wins over a start or a wake-up.
      TriggerUtils::SetTimestamp(KillTrigger.get(), timestamp);
      TriggerUtils::SetTimestamp(ResetTrigger.get(), timestamp);
      TriggerUtils::SetTimestamp(InterruptTrigger.get(), timestamp);
      TriggerUtils::SetTimestamp(ResumeTrigger.get(), timestamp);
      // The switch reads state_ again instead of s, because a kill or reset just above may have
      // moved the offer; that is how NotStarted and Killed can turn up here.
      switch (state_) {
        case OfferState::WaitStartTrigger:
          TriggerUtils::SetTimestamp(StartTrigger.get(), timestamp);
          break;
        case OfferState::Active:
          TriggerUtils::SetTimestamp(PopupTrigger.get(), timestamp);
          TriggerUtils::SetTimestamp(BadgeEndTrigger.get(), timestamp);
          break;
        case OfferState::WaitWakeUpTrigger:
          TriggerUtils::SetTimestamp(WakeUpTrigger.get(), timestamp);
          break;
        case OfferState::NotStarted:
          startDateStep();
          break;
        case OfferState::Killed:
          break;
      }
    }
    if (state_ == s) return;
  }
}

bool Offer::UpdateIsEnabled(int64_t timestamp) {
  config_->ProcessDataAccess("IsEnabled");
  if (config_->isEnabled == IsEnabled) return false;
  IsEnabled = config_->isEnabled;
  if (IsEnabled) {
    // Entering the current state again arms its triggers, which were turned off when the offer was
    // disabled. For an active offer this also makes the given time its new activation time.
    SetOfferState(state_, timestamp, true);
  } else {
    // Kill and reset triggers keep their setting, and state_ is not changed, so the offer can
    // still be killed and can later continue from the state it was in.
    for (Trigger* trigger : {StartTrigger.get(), WakeUpTrigger.get(), ResumeTrigger.get(), BadgeEndTrigger.get(),
                             InterruptTrigger.get(), PopupTrigger.get(), static_cast<Trigger*>(DismissTrigger.get())})
      TriggerUtils::SetEnabled(trigger, false);
    ApplyStoreChanges(false);
    if (PromoSystem* system = PromoSystem::Instance()) system->OfferDeactivated(*this);
  }
  return true;
}

bool Offer::UpdateIsVisible() {
  config_->ProcessDataAccess("IsVisible");
  // Only a change shows or hides the offer, so repeated calls, such as those made through
  // Visible(), have no further effect.
  if (config_->isVisible == IsVisible) return false;
  IsVisible = config_->isVisible;
  if (IsVisible) {
    ShowOfferDisplay();
  } else {
    HideOfferDisplay();
  }
  return true;
}

void Offer::UpdateIsAuto() {
  config_->ProcessDataAccess("IsAuto");
  IsAuto = config_->isAuto;
}
void Offer::UpdateOfferPriority() {
  config_->ProcessDataAccess("OfferPriority");
  OfferPriority = config_->badgePriority;
}

void Offer::Reset() {
  // A killed offer cannot be revived this way. The -1 passed below is not used on the way to
  // NotStarted.
  if (!IsEnabled || state_ == OfferState::NotStarted || state_ == OfferState::Killed) return;
  IsAuto = config_->isAuto;
  actionInfos_.clear();
  SetOfferState(OfferState::NotStarted, -1);
}

// Nothing is re-evaluated here; the new dates take effect with the next clock value.
void Offer::OverrideTimestamps(int64_t start, int64_t end, int64_t endOfActivation) {
  StartTimestamp = start;
  EndTimestamp = end;
  EndOfActivationTimestamp = endOfActivation;
}

void Offer::SetIsReady(bool isReady) {
  isReady_ = isReady;
  if (PromoDeliveryDelegate* delivery = Delivery()) {
    // Working on a local copy keeps the running callback alive even if the handler replaces the
    // delegate's member.
    auto callback = delivery->OfferIsReadyCallback;
    if (callback) callback(*config_);
  }
  if (IsEnabled && state_ == OfferState::Active) ShowOfferDisplay();
}

void Offer::ApplyStoreChanges(bool applied, PromoSystem* system) {
  if (system == nullptr) system = PromoSystem::Instance();
  // Without a system the flag stays as it was, so a later call can still do the work.
  if (system == nullptr || storeChangesApplied_ == applied) return;
  storeChangesApplied_ = applied;
  if (applied)
    system->ActivateStoreChange(config_->storeChanges);
  else
    system->DeactivateStoreChange(config_->storeChanges);
}

// ---------------------------------------------------------------- deactivation

void Offer::DeactivateOffer() {
  if (state_ != OfferState::Active) return;
  // If a component has the offer in focus, the callback finishes the job on release. It checks the
  // pending flag first, as the offer may have become Active again meanwhile. The second attempt
  // passes no further callback.
  DeactivateOfferIfNotInFocus([this] {
    if (deactivationPending_) DeactivateOfferIfNotInFocus(nullptr);
  });
}

void Offer::DeactivateOfferIfNotInFocus(std::function<void()> callback) {
  PromoSystem* system = PromoSystem::Instance();
  if (system == nullptr) return;
  // Only the clean-up below waits for the release. The caller still moves state_ on, so an offer
  // can already be Killed while its actions and store changes remain in place.
  if (system->IsOfferInFocusForAnyDisplay(*this, std::move(callback))) {
    deactivationPending_ = true;
    return;
  }
  deactivationPending_ = false;
  ActionManager::RemoveActionsForOffer(OfferName());
  ApplyStoreChanges(false, system);
  system->OfferDeactivated(*this);
  // Clearing the shown marks lets automatic displays appear again at the next activation, since
  // IsAutoDisplay refuses a display already shown.
  ResetPromotionDisplays();
}

// ---------------------------------------------------------------- trigger callbacks

void Offer::StartTriggerActivated() {
  if (!IsEnabled || state_ != OfferState::WaitStartTrigger) return;
  if (EndOfActivationTimestamp <= 0 || CurrentTimestamp < EndOfActivationTimestamp) {
    // The activation time is read from the trigger before it is reset and disabled, and becomes
    // the start of the active period.
    const int64_t t = TriggerUtils::GetLastActivationTimestamp(StartTrigger.get(), CurrentTimestamp);
    StartTrigger->SoftResetTrigger();
    StartTrigger->DisableTrigger();
    SetOfferState(OfferState::Active, t);
  } else {
    SetOfferState(OfferState::Killed, CurrentTimestamp);
  }
}

void Offer::WakeUpTriggerActivated() {
  if (!IsEnabled) return;
  if (state_ != OfferState::WaitWakeUpTrigger) {
    engine::Debug::Log("PromotionOffer " + OfferName() + " WakeUpTriggerActivated: Not waiting for wake up trigger, skipping...");
    return;
  }
  const int64_t t = TriggerUtils::GetLastActivationTimestamp(WakeUpTrigger.get(), CurrentTimestamp);
  WakeUpTrigger->SoftResetTrigger();
  WakeUpTrigger->DisableTrigger();
  // Waking up leads back to the start trigger, not directly to Active; an offer that has a start
  // trigger needs it to fire again.
  SetOfferState(OfferState::WaitStartTrigger, t);
}

void Offer::BadgeEndTriggerActivated() {
  if (!IsEnabled || state_ != OfferState::Active) return;
  const int64_t t = TriggerUtils::GetLastActivationTimestamp(BadgeEndTrigger.get(), CurrentTimestamp);
  BadgeEndTrigger->SoftResetTrigger();
  BadgeEndTrigger->DisableTrigger();
  // What belongs to this activation is wound up before the state changes: the popup, a running
  // interruption and the resume trigger.
  if (PopupTrigger) {
    PopupTrigger->ResetTrigger();
    PopupTrigger->DisableTrigger();
  }
  if (InterruptPromotion) {
    InterruptPromotion = false;
    if (InterruptTrigger) {
      InterruptTrigger->EnableTrigger();
      InterruptTrigger->SoftResetTrigger();
    }
  }
  if (ResumeTrigger && ResumeTrigger->Enabled) {
    ResumeTrigger->SoftResetTrigger();
    ResumeTrigger->DisableTrigger();
  }
  SetOfferState(OfferState::WaitWakeUpTrigger, t);
}

void Offer::InterruptTriggerActivated() {
  // The state stays Active during an interruption, and IsOfferActive reports false because of this
  // flag. The badge trigger still gets the clock, so the badge can end meanwhile.
  InterruptPromotion = true;
  ApplyStoreChanges(false);
  if (PromoSystem* system = PromoSystem::Instance()) system->OfferDeactivated(*this);
  if (ResumeTrigger) {
    ResumeTrigger->EnableTrigger();
    ResumeTrigger->SetCurrentTimestamp(TriggerUtils::GetLastActivationTimestamp(InterruptTrigger.get(), CurrentTimestamp));
    // Interrupt and resume triggers take turns: each is turned off while the other waits. Without
    // a resume trigger the interrupt trigger stays enabled.
    if (InterruptTrigger) InterruptTrigger->DisableTrigger();
  }
}

void Offer::ResumeTriggerActivated() {
  InterruptPromotion = false;
  if (IsEnabled && state_ == OfferState::Active) {
    if (PromoSystem* system = PromoSystem::Instance()) {
      system->OfferActivated(*this);
      system->ShowOfferDisplay(*this);
      ApplyStoreChanges(true, system);
    }
  }
  // The swap back happens even if the offer is disabled or no longer active; only the display and
  // store changes depend on that.
  TriggerUtils::SetEnabled(InterruptTrigger.get(), true);
  TriggerUtils::SetEnabled(ResumeTrigger.get(), false);
}

void Offer::KillTriggerActivated() {
  // IsEnabled is not checked, since a disabled offer may be killed.
  if (state_ == OfferState::NotStarted || state_ == OfferState::Killed) return;
  SetOfferState(OfferState::Killed, TriggerUtils::GetLastActivationTimestamp(KillTrigger.get(), CurrentTimestamp));
}

void Offer::ResetTriggerActivated() {
  if (state_ == OfferState::NotStarted || state_ == OfferState::Killed) return;
  // Unlike Reset(), this keeps the action counts. When it happens inside ProcessTime, the same
  // clock value can start the offer again.
  SetOfferState(OfferState::NotStarted, CurrentTimestamp);
}

void Offer::PopUpTriggerActivated() {
  // The firing is used up even when the offer is disabled and shows nothing. Otherwise the trigger
  // stays off until a dismissal arms it again through EnablePopUpTrigger.
  PopupTrigger->SoftResetTrigger();
  if (!IsEnabled) return;
  ResetPromotionDisplays();
  PopupTrigger->DisableTrigger();
  ShowOfferDisplay();
}

void Offer::PopUpDismissedTriggerActivated() {
  HideOfferDisplay();
  ResetDismissTrigger();
  // The popup trigger is armed with the current time, so a delay before the next popup counts from
  // the dismissal.
  EnablePopUpTrigger();
}

// State changes only ever turn the dismiss trigger off; turning it on is left to callers of this
// method.
void Offer::EnableDismissTrigger() { DismissTrigger->EnableTrigger(); }

void Offer::ResetDismissTrigger() {
  DismissTrigger->ResetTrigger();
  DismissTrigger->DisableTrigger();
}

void Offer::EnablePopUpTrigger() {
  if (PopupTrigger && !PopupTrigger->ReachedMaxActivations()) Arm(PopupTrigger.get(), CurrentTimestamp);
}

// ---------------------------------------------------------------- displays and actions

const PromotionDisplay* Offer::GetDisplay(int32_t displayType) const {
  // The pointer refers into displays_ and must not be kept across a call that rebuilds or edits
  // that list.
  for (const PromotionDisplay& display : displays_)
    if (display.displayType == displayType) return &display;
  return nullptr;
}

void Offer::InitializeDisplays() {
  // The marks are saved by display type before the list is rebuilt in configuration order, so a
  // display already shown stays shown and a new type starts as not shown.
  std::map<int32_t, bool> shown;
  for (const PromotionDisplay& display : displays_) shown[display.displayType] = display.shown;
  displays_.clear();
  for (const PromotionDisplayConfig& config : config_->displayConfigs) {
    const auto found = shown.find(config.displayType);
    displays_.push_back({config.displayType, config.AssetPath, found != shown.end() && found->second});
  }
}

void Offer::UpdateDisplayConfigs(std::optional<int32_t> displayType) {
  config_->ProcessDataAccess("DisplayConfigs");
  LoadPromotionDisplayStates(displayType);
}

void Offer::LoadPromotionDisplayStates(std::optional<int32_t> displayType) {
  // With no displays loaded yet, a request for one type builds the whole list.
  if (!displayType || displays_.empty()) {
    InitializeDisplays();
    return;
  }
  if (config_->displayConfigs.empty()) {
    displays_.clear();
    return;
  }
  const auto config = std::find_if(config_->displayConfigs.begin(), config_->displayConfigs.end(),
                                   [&](const PromotionDisplayConfig& c) { return c.displayType == *displayType; });
  const auto display = std::find_if(displays_.begin(), displays_.end(),
                                    [&](const PromotionDisplay& d) { return d.displayType == *displayType; });
  if (config == config_->displayConfigs.end()) {
    if (display != displays_.end()) displays_.erase(display);
  } else if (display != displays_.end()) {
    // The shown mark stays: only the configuration's part is refreshed.
    display->layoutName = config->AssetPath;
  } else {
    // A newly configured type goes to the end, so the order may differ from that of a full
    // rebuild.
    displays_.push_back({config->displayType, config->AssetPath, false});
  }
}

std::optional<std::string> Offer::GetDisplaySetsInformation(int32_t displayType) const {
  for (const PromotionDisplayConfig& config : config_->displayConfigs)
    if (config.displayType == displayType) return config.setsDataJsonString;
  return std::nullopt;
}

void Offer::UnloadOfferLayoutForDisplay(int32_t displayType, bool blockLayoutUnloading) {
  if (blockLayoutUnloading) return;
  const PromotionDisplay* display = GetDisplay(displayType);
  PromoDeliveryDelegate* delivery = Delivery();
  if (display != nullptr && delivery != nullptr) delivery->UnloadLayout(config_->campaignId, display->layoutName);
}

void Offer::MarkDisplayShown(int32_t displayType) {
  for (PromotionDisplay& display : displays_)
    if (display.displayType == displayType) display.shown = true;
}

void Offer::SendGotDismissedEvents(const std::string& displayTypeName) {
  // For offer Announced and display name Popup, the events are DisplayGotDismissed_Announced and
  // then DisplayGotDismissed_Announced_Popup.
  const std::string byOffer = std::string(DISPLAY_GOT_DISMISSED_EVENT) + "_" + OfferName();
  PromoEventDispatcher::PublishPromoEvent(byOffer);
  PromoEventDispatcher::PublishPromoEvent(byOffer + "_" + displayTypeName);
}

void Offer::ResetPromotionDisplays() {
  for (PromotionDisplay& display : displays_) display.shown = false;
}

bool Offer::IsAutoDisplay(int32_t displayType) {
  const PromotionDisplay* display = GetDisplay(displayType);
  if (display == nullptr || display->shown) return false;
  // The binding is read only once the display is known to exist and not to be shown. A Triggered
  // offer counts as automatic whatever the flag says.
  UpdateIsAuto();
  return IsAuto || config_->offerType == OfferType::Triggered;
}

int32_t Offer::GetActionCount(const std::string& actionId) const {
  for (const ActionInfo& info : actionInfos_)
    if (info.ActionId == actionId) return info.Count;
  return 0;
}

void Offer::IncreaseActionCount(const std::string& actionId) {
  for (ActionInfo& info : actionInfos_) {
    if (info.ActionId == actionId) {
      ++info.Count;
      return;
    }
  }
  // The first success of an action creates its entry with a count of 1; GetActionCount reports 0
  // for an id without one.
  actionInfos_.push_back({1, actionId});
}

void Offer::OnActionSuccess(bool dismiss, bool deactivate, bool kill) {
  if (state_ != OfferState::Active || !IsEnabled || !(dismiss || deactivate || kill)) return;
  // A plain dismissal publishes the events of the dismiss trigger. Of the three flags, kill takes
  // precedence over deactivate, while dismiss hides the display in either case.
  if (!deactivate && !kill) {
    const std::vector<std::string> events = DismissTrigger->GetActivationEvents();
    PromoEventDispatcher::PublishPromoEvents(&events);
  }
  if (dismiss) HideOfferDisplay();
  if (kill) {
    SetOfferState(OfferState::Killed, CurrentTimestamp);
  } else if (deactivate) {
    for (Trigger* trigger : {BadgeEndTrigger.get(), PopupTrigger.get()}) {
      TriggerUtils::Reset(trigger);
      TriggerUtils::SetEnabled(trigger, false);
    }
    // The state is checked again, so that an offer moved on by the calls above is not pulled back.
    if (state_ == OfferState::Active) SetOfferState(OfferState::WaitWakeUpTrigger, CurrentTimestamp);
  }
}

std::optional<std::vector<std::string>> Offer::GetKillEvent() const {
  // The cast also gives null when there is no kill trigger, which ends in nullopt as well.
  if (const auto* onEvent = dynamic_cast<const TriggerOnEvent*>(KillTrigger.get())) return onEvent->GetActivationEvents();
  return std::nullopt;
}

// ---------------------------------------------------------------- time queries

double Offer::GetEndTimestamp() const {
  if (state_ != OfferState::Active || CurrentTimestamp < 0) return -1;
  const double current = static_cast<double>(CurrentTimestamp);
  const double end = static_cast<double>(EndTimestamp);
  // The earlier of the badge's end and the offer's end wins. At 1000 with an end of 20000, a badge
  // due at 1100 gives 1100, and one due at 30000 gives 20000.
  if (BadgeEndTrigger) {
    const double next = static_cast<double>(BadgeEndTrigger->TimeOfNextActivation());
    if (next > 0 && next > current) {
      if (next < end) return next;
      if (current < end && end > 0) return end;
      return -1;
    }
  }
  return current < end && end > 0 ? end : -1;
}

int64_t Offer::GetBadgeRemainingTime() const {
  if (state_ != OfferState::Active) return -1;
  int64_t end = EndTimestamp;
  if (BadgeEndTrigger) {
    const int64_t next = BadgeEndTrigger->TimeOfNextActivation();
    // The badge's end replaces the offer's end if it comes no later or if the offer has none. At
    // 1000, a badge due at 1100 leaves 100; a result of 0 means it ends now, -1 that there is no
    // end ahead.
    if ((next >= 0 && next <= EndTimestamp) || EndTimestamp == -1) end = next;
  }
  if (end <= 0) return -1;
  const int64_t left = end - CurrentTimestamp;
  return left < 0 ? -1 : left;
}

platform::TimeSpan Offer::GetRemainingActiveTime(double offerEndTimestamp) const {
  const double end = offerEndTimestamp >= 0 ? offerEndTimestamp : GetEndTimestamp();
  const PromoSystem* system = PromoSystem::Instance();
  // The system's clock is used here, not the offer's own CurrentTimestamp. An end of 1100 at a
  // clock of 1000 gives 100 seconds, and an end of -1 gives an empty span.
  const double now = system != nullptr ? static_cast<double>(system->CurrentTimestamp) : 0.0;
  const double seconds = end - now;
  if (seconds <= 0) return platform::TimeSpan();
  return platform::TimeSpan::FromSeconds(seconds);
}

// The result is a point on the clock, not a duration: a waiting offer with start date 5000 and no
// start trigger gives 5000 at clock 1000. Outside the two states before activation it is -1.
double Offer::GetTimeUntilTimeBasedActivation() const {
  if (state_ != OfferState::NotStarted && state_ != OfferState::WaitStartTrigger) return -1;
  if (CurrentTimestamp < 0) return -1;
  const double current = static_cast<double>(CurrentTimestamp);
  const double start = static_cast<double>(StartTimestamp);
  if (StartTrigger) {
    const double next = static_cast<double>(StartTrigger->TimeOfNextActivation());
    if (next > 0 && next > current) {
      if (next < start) return next;
      if (current < start && start > 0) return start;
      return -1;
    }
  }
  return current < start && start > 0 ? start : -1;
}

}  // namespace Quillon::PromoSystem
