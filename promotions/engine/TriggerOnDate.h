#pragma once
// Triggers on fixed dates and on recurring week-day and time-of-day rules,
// read on the UTC calendar of the promotion clock.

#include "promotions/engine/Trigger.h"

namespace Quillon::PromoSystem {

class TriggerOnDateBase : public Trigger {
 public:
  using Trigger::Trigger;

  int64_t TimeOfNextActivation() const override { return timeOfNextActivation; }
  void SetCurrentTimestamp(int64_t time) override;
  void ResetTrigger() override;
  void SoftResetTrigger() override;
  // The closest activation strictly after `time`, -1 when none.
  virtual int64_t GetClosestActivationTimestamp(int64_t time) const = 0;

  int64_t timeOfNextActivation = -1;

 protected:
  void WriteKind(XmlOut& out) const override;
  void ReadKind(const platform::XmlNode& node) override;
};

class TriggerOnDate : public TriggerOnDateBase {
 public:
  TriggerOnDate(const TriggerOnDateConfig* config, TriggerCallback callback) : TriggerOnDateBase(config, std::move(callback)) {}
  int64_t GetClosestActivationTimestamp(int64_t time) const override;
  const char* KindName() const override { return "TriggerOnDate"; }
};

class TriggerOnRecurringDate : public TriggerOnDateBase {
 public:
  TriggerOnRecurringDate(const TriggerOnRecurringDateConfig* config, TriggerCallback callback)
      : TriggerOnDateBase(config, std::move(callback)) {}
  int64_t GetClosestActivationTimestamp(int64_t time) const override;
  const char* KindName() const override { return "TriggerOnRecurringDate"; }

  static int64_t CalculateNextTimestamp(const DateComponents& rule, int64_t time);
};

}  // namespace Quillon::PromoSystem
