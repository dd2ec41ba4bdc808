/*
 * Keeps the state of a trigger: whether it is enabled, when and how often it fired, and the three
 * event watchers that reset, enable or disable it. A watcher listens on the shared dispatcher only
 * while enabled, marks the events it hears and calls back once its condition holds. An activation
 * runs the trigger's callback first and then publishes its follow-up events, which can reach other
 * watchers. The state goes to XML and back; after Read, ResubscribeAfterLoad must be called to
 * have the watchers listen again.
 */
#include "promotions/engine/Trigger.h"

#include <algorithm>

#include "platform/Xml.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/TriggerOnDate.h"
#include "promotions/engine/TriggerOnDeltaTime.h"
#include "promotions/engine/TriggerOnEvent.h"
#include "promotions/engine/TriggerOnNested.h"

namespace Quillon::PromoSystem {

// ---------------------------------------------------------------- watcher

MultiTriggerEvent::MultiTriggerEvent(const MultiTriggerEventInfo& info) : Config(info) {
  for (const std::string& name : info.EventsNames) Events.push_back({name, false});
}

// The subscribed callbacks capture this, so they must be gone from the dispatcher before the
// object is.
MultiTriggerEvent::~MultiTriggerEvent() { Unsubscribe(); }

void MultiTriggerEvent::SetEnabled(bool value) {
  if (Enabled == value) return;
  Enabled = value;
  RegisterForEvents();
}

void MultiTriggerEvent::Unsubscribe() {
  for (const std::string& name : subscribed_) PromoEventDispatcher::Instance().RemoveSubscriber(name, this);
  subscribed_.clear();
}

void MultiTriggerEvent::RegisterForEvents() {
  Unsubscribe();
  if (!Enabled) return;
  for (const TriggerEventInfo& info : Events) {
    // A name listed twice is subscribed once, since one delivery already marks every entry with
    // that name.
    if (std::find(subscribed_.begin(), subscribed_.end(), info.EventName) != subscribed_.end()) continue;
    subscribed_.push_back(info.EventName);
    PromoEventDispatcher::Instance().AddSubscriber(
        info.EventName, [this](const std::string& name, const std::any&) { EventReceived(name); }, this);
  }
}

void MultiTriggerEvent::EventReceived(const std::string& eventName) {
  // A publish hands out the subscribers it found first: one that was switched off since hears nothing.
  if (!Enabled) return;
  for (TriggerEventInfo& info : Events)
    if (info.EventName == eventName) info.WasTriggered = true;
  // Without a callback the marks stay. The callback runs from a copy, so it survives being
  // replaced during its own call; the marks are cleared afterwards, so a watcher that needs all
  // its events starts over.
  if (!CheckForActivation() || !Callback) return;
  auto callback = Callback;
  callback(eventName);
  ResetTriggerEvents();
}

// The empty check comes first because all_of on an empty list is true, and a watcher with no
// events must not fire. Needing A and B, it is false after A and true after B, in either order.
bool MultiTriggerEvent::CheckForActivation() const {
  if (Events.empty()) return false;
  if (Config.ActivateOnFirstEvent) return true;
  return std::all_of(Events.begin(), Events.end(), [](const TriggerEventInfo& e) { return e.WasTriggered; });
}

void MultiTriggerEvent::ResetTriggerEvents() {
  for (TriggerEventInfo& info : Events) info.WasTriggered = false;
}

void MultiTriggerEvent::SetConfigAfterLoad(std::function<void(const std::string&)> callback) {
  Callback = std::move(callback);
  RegisterForEvents();
}

void MultiTriggerEvent::Write(XmlOut& out, const std::string& name) const {
  out.Begin(name);
  out.Begin("Config");
  out.Value("ActivateOnFirstEvent", Config.ActivateOnFirstEvent);
  out.Strings("EventsNames", Config.EventsNames);
  out.End();
  out.Value("Enabled", Enabled);
  out.Begin("Events");
  for (const TriggerEventInfo& info : Events) {
    out.Begin("TriggerEventInfo");
    out.Value("EventName", info.EventName);
    out.Value("WasTriggered", info.WasTriggered);
    out.End();
  }
  out.End();
  out.End();
}

// Drops the subscriptions to the old names and makes none for the new ones; SetConfigAfterLoad
// does that. The marks are restored too, so a watcher that had heard A before the save still needs
// only B.
void MultiTriggerEvent::Read(const platform::XmlNode& node) {
  Unsubscribe();
  const platform::XmlNode config = xmlin::Child(node, "Config");
  Config.ActivateOnFirstEvent = xmlin::Bool(config, "ActivateOnFirstEvent");
  Config.EventsNames = xmlin::Strings(config, "EventsNames");
  Enabled = xmlin::Bool(node, "Enabled");
  Events.clear();
  for (const platform::XmlNode& info : xmlin::Child(node, "Events").Children("TriggerEventInfo"))
    Events.push_back({xmlin::Text(info, "EventName"), xmlin::Bool(info, "WasTriggered")});
}

// ---------------------------------------------------------------- trigger

Trigger::Trigger(const TriggerConfig* config, TriggerCallback callback)
    : config_(config),
      callback_(std::move(callback)),
      resetTriggerEvent_(config != nullptr ? config->ResetEventInfo : MultiTriggerEventInfo{}),
      enableTriggerEvent_(config != nullptr ? config->EnableEventInfo : MultiTriggerEventInfo{}),
      disableTriggerEvent_(config != nullptr ? config->DisableEventInfo : MultiTriggerEventInfo{}) {
  resetTriggerEvent_.Callback = [this](const std::string&) { ResetTrigger(); };
  enableTriggerEvent_.Callback = [this](const std::string&) { EnableTrigger(); };
  disableTriggerEvent_.Callback = [this](const std::string&) { DisableTrigger(); };
}

// Moves only forward, and stands still while the trigger is disabled or used up: at 100, a time of
// 90 is ignored and 120 is taken.
void Trigger::SetCurrentTimestamp(int64_t time) {
  if (CanActivate() && time > currentTimestamp_) currentTimestamp_ = time;
}

void Trigger::UpdateState() {
  const bool resetOnDisable = config_ != nullptr && config_->ResetOnDisable;
  if (Enabled) {
    resetTriggerEvent_.SetEnabled(true);
    enableTriggerEvent_.SetEnabled(true);
    disableTriggerEvent_.SetEnabled(true);
    return;
  }
  // The enable watcher stays on while the trigger is off, as it is the way back on by event. The
  // reset watcher stays on only when disabling does not itself reset the trigger.
  resetTriggerEvent_.SetEnabled(!resetOnDisable);
  enableTriggerEvent_.SetEnabled(true);
  disableTriggerEvent_.SetEnabled(false);
  if (resetOnDisable) ResetTrigger();
}

void Trigger::SetEnableAndUpdate(bool value) {
  if (Enabled == value) return;
  Enabled = value;
  UpdateState();
}

void Trigger::ResetTrigger() {
  resetTriggerEvent_.ResetTriggerEvents();
  enableTriggerEvent_.ResetTriggerEvents();
  disableTriggerEvent_.ResetTriggerEvents();
  currentTimestamp_ = -1;
  lastActivationTimestamp_ = -1;
  NumActivations = 0;
}

void Trigger::SoftResetTrigger() { currentTimestamp_ = -1; }

// A limit of 0 or less, or no config, means no limit; with 2, the second activation reaches it.
bool Trigger::ReachedMaxActivations() const {
  const int32_t max = config_ != nullptr ? config_->MaxActivations : 0;
  return max >= 1 && NumActivations >= max;
}

bool Trigger::CanActivate() const { return Enabled && !ReachedMaxActivations(); }

// Does not check CanActivate; that is up to the caller. The time and count are set before the
// callback, so it sees this activation as done, and the count moves only when there is a limit.
void Trigger::Activate(int64_t time) {
  lastActivationTimestamp_ = time;
  if (config_ != nullptr && config_->MaxActivations > 0) ++NumActivations;
  if (callback_) {
    auto callback = callback_;
    callback();
  }
  if (config_ != nullptr) {
    const std::vector<std::string> events = config_->OnActivateEvents;
    for (const std::string& name : events) PromoEventDispatcher::PublishPromoEvent(name);
  }
}

// Configs are compared by address, so two triggers with equal settings in separate configs differ;
// the marks of the three watchers are left out.
bool Trigger::Equals(const Trigger* other) const {
  return other != nullptr && Enabled == other->Enabled && currentTimestamp_ == other->currentTimestamp_ &&
         NumActivations == other->NumActivations && lastActivationTimestamp_ == other->lastActivationTimestamp_ &&
         TimeOfNextActivation() == other->TimeOfNextActivation() && config_ == other->config_;
}

void Trigger::Write(XmlOut& out, const std::string& name) const {
  out.Begin(name, KindName());
  out.Value("Enabled", Enabled);
  out.Value("LastActivationTimestamp", lastActivationTimestamp_);
  out.Value("NumActivations", NumActivations);
  out.Value("currentTimestamp", currentTimestamp_);
  disableTriggerEvent_.Write(out, "disableTriggerEvent");
  enableTriggerEvent_.Write(out, "enableTriggerEvent");
  out.Value("lastActivationTimestamp", lastActivationTimestamp_);
  out.Value("numActivations", numActivations_);
  resetTriggerEvent_.Write(out, "resetTriggerEvent");
  WriteKind(out);
  out.End();
}

void Trigger::Read(const platform::XmlNode& node) {
  Enabled = xmlin::Bool(node, "Enabled");
  lastActivationTimestamp_ = xmlin::Int64(node, "lastActivationTimestamp");
  NumActivations = xmlin::Int32(node, "NumActivations");
  currentTimestamp_ = xmlin::Int64(node, "currentTimestamp");
  numActivations_ = xmlin::Int32(node, "numActivations");
  disableTriggerEvent_.Read(xmlin::Child(node, "disableTriggerEvent"));
  enableTriggerEvent_.Read(xmlin::Child(node, "enableTriggerEvent"));
  resetTriggerEvent_.Read(xmlin::Child(node, "resetTriggerEvent"));
  ReadKind(node);
}

// Read leaves the three watchers unsubscribed, so this has to follow it; a watcher read as
// disabled gets its callback but still subscribes to nothing.
void Trigger::ResubscribeAfterLoad() {
  resetTriggerEvent_.SetConfigAfterLoad([this](const std::string&) { ResetTrigger(); });
  enableTriggerEvent_.SetConfigAfterLoad([this](const std::string&) { EnableTrigger(); });
  disableTriggerEvent_.SetConfigAfterLoad([this](const std::string&) { DisableTrigger(); });
}

namespace TriggerUtils {

bool IsTimeTrigger(const Trigger* trigger) {
  return dynamic_cast<const TriggerOnDateBase*>(trigger) != nullptr ||
         dynamic_cast<const TriggerOnDeltaTime*>(trigger) != nullptr;
}

bool IsEventTrigger(const Trigger* trigger) { return dynamic_cast<const TriggerOnEvent*>(trigger) != nullptr; }

// Other kinds, and a null trigger, give the default: a cast of null yields null, so the pointer is
// not dereferenced then.
int64_t GetLastActivationTimestamp(const Trigger* trigger, int64_t defaultTime) {
  const bool nested = dynamic_cast<const TriggerOnNestedTriggersBase*>(trigger) != nullptr;
  return IsTimeTrigger(trigger) || nested ? trigger->LastActivationTimestamp() : defaultTime;
}

}  // namespace TriggerUtils

}  // namespace Quillon::PromoSystem
