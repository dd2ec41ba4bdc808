#pragma once
// Activates every `DeltaTime` seconds of promotion clock from when it first
// got the clock; each activation carries its scheduled time.

#include "promotions/engine/Trigger.h"

namespace Quillon::PromoSystem {

class TriggerOnDeltaTime : public Trigger {
 public:
  TriggerOnDeltaTime(const TriggerOnDeltaTimeConfig* config, TriggerCallback callback);

  int64_t TimeOfNextActivation() const override;
  // When a period that starts at `initialTime` next activates, seen at `time`.
  int64_t TimeOfNextActivation(int64_t time, int64_t initialTime) const;
  void SetCurrentTimestamp(int64_t time) override;
  void ResetTrigger() override;
  void SoftResetTrigger() override;
  const char* KindName() const override { return "TriggerOnDeltaTime"; }

  int32_t deltaTime = 0;
  int64_t startTimestamp = -1;

 protected:
  void WriteKind(XmlOut& out) const override;
  void ReadKind(const platform::XmlNode& node) override;
};

}  // namespace Quillon::PromoSystem
