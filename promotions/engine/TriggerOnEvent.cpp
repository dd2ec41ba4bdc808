/*
 * Turns completed event sets into activations: the watcher calls OnActivationEvent, which counts
 * completions and activates once the count reaches MaxCount. The clock activates nothing here; it
 * only supplies the time passed on with an activation. After a load, ResubscribeAfterLoad must
 * follow Read, since reading restores the watcher's data but not its subscription.
 */
#include "promotions/engine/TriggerOnEvent.h"

#include "platform/Xml.h"
#include "promotions/engine/PromoXml.h"

namespace Quillon::PromoSystem {

namespace {
std::unique_ptr<TriggerOnEventConfig> MadeConfig(const std::string& name, int32_t maxActivations,
                                                 const MultiTriggerEventInfo& events,
                                                 const std::vector<std::string>& onActivation) {
  auto config = std::make_unique<TriggerOnEventConfig>();
  config->TriggerName = name;
  config->MaxActivations = maxActivations;
  config->OnActivateEvents = onActivation;
  config->activationEventConfig = events;
  // MaxCount treats a value below 2 as 1, so a single completed event set is enough.
  config->maxCount = 0;
  return config;
}
}  // namespace

TriggerOnEvent::TriggerOnEvent(const TriggerOnEventConfig* config, TriggerCallback callback)
    : Trigger(config, std::move(callback)), activationEvent_(config->activationEventConfig) {
  activationEvent_.Callback = [this](const std::string&) { OnActivationEvent(); };
}

TriggerOnEvent::TriggerOnEvent(const std::string& triggerName, int32_t maxActivations,
                               const MultiTriggerEventInfo& activationEventInfo,
                               const std::vector<std::string>& onActivationEvents, TriggerCallback callback)
    : TriggerOnEvent(MadeConfig(triggerName, maxActivations, activationEventInfo, onActivationEvents),
                     std::move(callback)) {}

// The base takes the raw pointer before own is moved from; the watcher reads through ownConfig_
// because own is empty by then.
TriggerOnEvent::TriggerOnEvent(std::unique_ptr<TriggerOnEventConfig> own, TriggerCallback callback)
    : Trigger(own.get(), std::move(callback)), ownConfig_(std::move(own)), activationEvent_(ownConfig_->activationEventConfig) {
  activationEvent_.Callback = [this](const std::string&) { OnActivationEvent(); };
}

int32_t TriggerOnEvent::MaxCount() const {
  const auto* config = static_cast<const TriggerOnEventConfig*>(config_);
  return config != nullptr && config->maxCount > 1 ? config->maxCount : 1;
}

void TriggerOnEvent::SetCurrentTimestamp(int64_t time) {
  if (!Enabled || ReachedMaxActivations()) return;
  // Not held back by CanActivate, which is false while Count is short of MaxCount and would stop
  // the clock between events.
  if (time > currentTimestamp_) currentTimestamp_ = time;
}

void TriggerOnEvent::UpdateState() {
  activationEvent_.SetEnabled(Enabled);
  Trigger::UpdateState();
}

void TriggerOnEvent::ResetTrigger() {
  Trigger::ResetTrigger();
  activationEvent_.ResetTriggerEvents();
  Count = 0;
}

// Unlike the full reset, this doesn't call ResetTriggerEvents on the watcher.
void TriggerOnEvent::SoftResetTrigger() {
  currentTimestamp_ = -1;
  Count = 0;
}

bool TriggerOnEvent::CanActivate() const { return Count >= MaxCount() && Trigger::CanActivate(); }

void TriggerOnEvent::OnActivationEvent() {
  ++Count;
  // With maxCount 3 the third completion gets past the count. If the base check refuses, Count is
  // kept and the next completion tries again.
  if (!CanActivate()) return;
  // Cleared before the call, so nothing the callback does to Count is overwritten afterwards.
  Count = 0;
  Activate(currentTimestamp_);
}

void TriggerOnEvent::ResubscribeAfterLoad() {
  Trigger::ResubscribeAfterLoad();
  activationEvent_.SetConfigAfterLoad([this](const std::string&) { OnActivationEvent(); });
}

void TriggerOnEvent::WriteKind(XmlOut& out) const {
  out.Value("Count", Count);
  activationEvent_.Write(out, "activationEvent");
}

void TriggerOnEvent::ReadKind(const platform::XmlNode& node) {
  Count = xmlin::Int32(node, "Count");
  activationEvent_.Read(xmlin::Child(node, "activationEvent"));
}

}  // namespace Quillon::PromoSystem
