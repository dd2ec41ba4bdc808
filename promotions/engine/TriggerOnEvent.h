/*
 * Declares a trigger driven by promotion events, with the clock kept only to date its activations;
 * it either points at an authored configuration or owns one it made itself.
 */
#pragma once
// Activates after its event set completed `maxCount` times.

#include <memory>
#include <string>
#include <vector>

#include "promotions/engine/Trigger.h"

namespace Quillon::PromoSystem {

class TriggerOnEvent : public Trigger {
 public:
  TriggerOnEvent(const TriggerOnEventConfig* config, TriggerCallback callback);
  // A trigger without an authored configuration (the offer's dismiss trigger).
  TriggerOnEvent(const std::string& triggerName, int32_t maxActivations, const MultiTriggerEventInfo& activationEventInfo,
                 const std::vector<std::string>& onActivationEvents, TriggerCallback callback);

  // Events can't be scheduled, so there is no time to announce.
  int64_t TimeOfNextActivation() const override { return -1; }
  void SetCurrentTimestamp(int64_t time) override;
  void UpdateState() override;
  void ResetTrigger() override;
  void SoftResetTrigger() override;
  bool CanActivate() const override;
  const char* KindName() const override { return "TriggerOnEvent"; }
  void ResubscribeAfterLoad() override;

  // These come from the watcher's own copy, which a load replaces with the stored names.
  std::vector<std::string> GetActivationEvents() const { return activationEvent_.Config.EventsNames; }
  int32_t Count = 0;

 protected:
  void WriteKind(XmlOut& out) const override;
  void ReadKind(const platform::XmlNode& node) override;

 private:
  TriggerOnEvent(std::unique_ptr<TriggerOnEventConfig> own, TriggerCallback callback);
  void OnActivationEvent();
  int32_t MaxCount() const;

  // Null when the configuration is an authored one. It must stay declared above activationEvent_,
  // whose initializer reads through it in the private constructor.
  std::unique_ptr<TriggerOnEventConfig> ownConfig_;
  MultiTriggerEvent activationEvent_;
};

}  // namespace Quillon::PromoSystem
