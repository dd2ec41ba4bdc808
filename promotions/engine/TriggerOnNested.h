#pragma once
// Triggers decided by child triggers: all of them (and), any one (or), or
// one after another (sequenced). The nested trigger hands its clock on,
// enables only the children that may still count, and starts the children
// over after each of its own activations.

#include <cstdint>
#include <memory>
#include <vector>

#include "promotions/engine/Trigger.h"

namespace Quillon::PromoSystem {

struct TriggerActivation {
  std::unique_ptr<Quillon::PromoSystem::Trigger> Trigger;
  bool Activated = false;
};

class TriggerOnNestedTriggersBase : public Trigger {
 public:
  TriggerOnNestedTriggersBase(const TriggerOnNestedTriggersConfig* config, TriggerCallback callback);

  virtual void ActivatedTrigger(uint32_t index) = 0;
  void Activate(int64_t time) override;
  void ResetTrigger() override;
  void SoftResetTrigger() override;
  void ResubscribeAfterLoad() override;

  std::vector<TriggerActivation> triggersStatus;

 protected:
  // Builds the children; called by the most derived constructor, once its callbacks can run.
  void BuildChildren();
  void WriteKind(XmlOut& out) const override;
  void ReadKind(const platform::XmlNode& node) override;
  bool IndexIsValid(uint32_t index, const char* kind) const;
  void MarkActivated(uint32_t index);
};

class TriggerOnNestedOrAndTriggersBase : public TriggerOnNestedTriggersBase {
 public:
  using TriggerOnNestedTriggersBase::TriggerOnNestedTriggersBase;
  int64_t TimeOfNextActivation() const override { return -1; }
  void SetCurrentTimestamp(int64_t time) override;
  void UpdateState() override;
  void ActivatedTrigger(uint32_t index) override;

 protected:
  virtual const char* FullName() const = 0;
};

class TriggerOnNestedAndTriggers : public TriggerOnNestedOrAndTriggersBase {
 public:
  TriggerOnNestedAndTriggers(const TriggerOnNestedTriggersConfig* config, TriggerCallback callback);
  bool CanActivate() const override;
  const char* KindName() const override { return "TriggerOnNestedAndTriggers"; }

 protected:
  const char* FullName() const override { return "Quillon.PromoSystem.TriggerOnNestedAndTriggers"; }
};

class TriggerOnNestedOrTriggers : public TriggerOnNestedOrAndTriggersBase {
 public:
  TriggerOnNestedOrTriggers(const TriggerOnNestedTriggersConfig* config, TriggerCallback callback);
  bool CanActivate() const override;
  const char* KindName() const override { return "TriggerOnNestedOrTriggers"; }

 protected:
  const char* FullName() const override { return "Quillon.PromoSystem.TriggerOnNestedOrTriggers"; }
};

class TriggerOnNestedSequencedTriggers : public TriggerOnNestedTriggersBase {
 public:
  TriggerOnNestedSequencedTriggers(const TriggerOnNestedTriggersConfig* config, TriggerCallback callback);
  int64_t TimeOfNextActivation() const override;
  void SetCurrentTimestamp(int64_t time) override;
  void UpdateState() override;
  void ActivatedTrigger(uint32_t index) override;
  bool CanActivate() const override;
  const char* KindName() const override { return "TriggerOnNestedSequencedTriggers"; }
};

}  // namespace Quillon::PromoSystem
