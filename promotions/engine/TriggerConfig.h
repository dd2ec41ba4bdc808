#pragma once
// Authored trigger configurations: one data asset per trigger, named by its
// file (the trigger's name). Each kind builds its own running trigger.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Quillon::PromoSystem {

class Trigger;
using TriggerCallback = std::function<void()>;

struct MultiTriggerEventInfo {
  std::vector<std::string> EventsNames;
  bool ActivateOnFirstEvent = false;
  void Fields(engine::FieldVisitor& v);
};

class TriggerConfig {
 public:
  virtual ~TriggerConfig() = default;
  virtual void Fields(engine::FieldVisitor& v);

  // The running trigger of this kind; none for kinds that build nothing.
  virtual std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const = 0;
  // The authoring checks; each problem is logged as an error. False when one was found.
  virtual bool OnValidate();

  int32_t MaxActivations = 0;
  bool ResetOnDisable = false;
  std::vector<std::string> OnActivateEvents;
  MultiTriggerEventInfo ResetEventInfo;
  MultiTriggerEventInfo EnableEventInfo;
  MultiTriggerEventInfo DisableEventInfo;
  // The asset's own name, set when it is loaded.
  std::string TriggerName;
};

class TriggerOnEventConfig : public TriggerConfig {
 public:
  void Fields(engine::FieldVisitor& v) override;
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
  bool OnValidate() override;

  int32_t maxCount = 1;
  MultiTriggerEventInfo activationEventConfig;
};

class TriggerOnDeltaTimeConfig : public TriggerConfig {
 public:
  void Fields(engine::FieldVisitor& v) override;
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
  bool OnValidate() override;

  int32_t DeltaTime = 0;
  bool allowTriggerMoreThanOnceOnUpdate = false;
};

class TriggerOnDateConfig : public TriggerConfig {
 public:
  void Fields(engine::FieldVisitor& v) override;
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
  bool OnValidate() override;

  std::vector<int64_t> ActivationDates;
};

enum class WeekDay : int32_t { None = 0, Sunday = 1, Monday = 2, Tuesday = 3, Wednesday = 4, Thursday = 5, Friday = 6, Saturday = 7 };

struct DateComponents {
  WeekDay weekday = WeekDay::None;
  int32_t hour = -1;    // negative: any hour
  int32_t minute = -1;  // negative: any minute
  void Fields(engine::FieldVisitor& v);
};

class TriggerOnRecurringDateConfig : public TriggerConfig {
 public:
  void Fields(engine::FieldVisitor& v) override;
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
  bool OnValidate() override;

  std::vector<DateComponents> ActivationDates;
};

// The base of the triggers that combine child triggers; it builds nothing itself.
class TriggerOnNestedTriggersConfig : public TriggerConfig {
 public:
  void Fields(engine::FieldVisitor& v) override;
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;

  std::vector<std::shared_ptr<TriggerConfig>> triggerConfigs;
  // The children's asset paths as the data names them, resolved at load.
  std::vector<std::string> triggerConfigPaths;
};

// Activates once every child has activated.
class TriggerOnNestedAndTriggersConfig : public TriggerOnNestedTriggersConfig {
 public:
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
};

// Activates once any child has activated.
class TriggerOnNestedOrTriggersConfig : public TriggerOnNestedTriggersConfig {
 public:
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
};

// Activates once the children have activated one after another, in order.
class TriggerOnNestedSequencedTriggersConfig : public TriggerOnNestedTriggersConfig {
 public:
  std::unique_ptr<Trigger> InstantiateTrigger(TriggerCallback callback) const override;
};

}  // namespace Quillon::PromoSystem
