/*
 * Exposes the authored trigger data to the engine: the types are registered, their fields are
 * listed for a visitor, problems in the data are logged, and each concrete kind builds the
 * matching running trigger. A derived Fields calls its base first, so the shared limits and event
 * sets are visited ahead of the kind's own data. A built trigger is handed a plain pointer to its
 * configuration, which must therefore outlive it.
 */
#include "promotions/engine/TriggerConfig.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/TriggerOnDate.h"
#include "promotions/engine/TriggerOnDeltaTime.h"
#include "promotions/engine/TriggerOnEvent.h"
#include "promotions/engine/TriggerOnNested.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnEventConfig, TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnDeltaTimeConfig, TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnDateConfig, TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnRecurringDateConfig, TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnNestedTriggersConfig, TriggerConfig);
ENGINE_REGISTER_TYPE(TriggerOnNestedAndTriggersConfig, TriggerOnNestedTriggersConfig);
ENGINE_REGISTER_TYPE(TriggerOnNestedOrTriggersConfig, TriggerOnNestedTriggersConfig);
ENGINE_REGISTER_TYPE(TriggerOnNestedSequencedTriggersConfig, TriggerOnNestedTriggersConfig);
// The names stand in the order of the enumerators, None = 0 to Saturday = 7; the recurring-date
// arithmetic counts on Sunday being 1.
ENGINE_REGISTER_ENUM(WeekDay, None, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

void MultiTriggerEventInfo::Fields(engine::FieldVisitor& v) {
  v.Field("EventsNames", EventsNames);
  v.Field("ActivateOnFirstEvent", ActivateOnFirstEvent);
}

void TriggerConfig::Fields(engine::FieldVisitor& v) {
  v.Field("MaxActivations", MaxActivations);
  v.Field("ResetOnDisable", ResetOnDisable);
  v.Field("OnActivateEvents", OnActivateEvents);
  v.Field("ResetEventInfo", ResetEventInfo);
  v.Field("EnableEventInfo", EnableEventInfo);
  v.Field("DisableEventInfo", DisableEventInfo);
}

// A kind without an override, such as the nested ones, passes with no checks of its own.
bool TriggerConfig::OnValidate() { return true; }

void TriggerOnNestedTriggersConfig::Fields(engine::FieldVisitor& v) {
  TriggerConfig::Fields(v);
  // The data's triggerConfigs entry is bound to the path strings, not to the member of the same
  // name, which holds the child objects.
  v.Field("triggerConfigs", triggerConfigPaths);
}

// Code that builds through a base pointer has to expect null from this kind; the And, Or and
// Sequenced kinds override it.
std::unique_ptr<Trigger> TriggerOnNestedTriggersConfig::InstantiateTrigger(TriggerCallback) const { return nullptr; }

std::unique_ptr<Trigger> TriggerOnNestedAndTriggersConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnNestedAndTriggers>(this, std::move(callback));
}

std::unique_ptr<Trigger> TriggerOnNestedOrTriggersConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnNestedOrTriggers>(this, std::move(callback));
}

std::unique_ptr<Trigger> TriggerOnNestedSequencedTriggersConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnNestedSequencedTriggers>(this, std::move(callback));
}

void TriggerOnEventConfig::Fields(engine::FieldVisitor& v) {
  TriggerConfig::Fields(v);
  v.Field("maxCount", maxCount);
  v.Field("activationEventConfig", activationEventConfig);
}

std::unique_ptr<Trigger> TriggerOnEventConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnEvent>(this, std::move(callback));
}

bool TriggerOnEventConfig::OnValidate() {
  bool ok = true;
  // A count below 1 is repaired without an error, so maxCount 0 becomes 1 and the result stays
  // true.
  if (maxCount < 1) maxCount = 1;
  if (activationEventConfig.EventsNames.empty()) {
    engine::Debug::LogError(TriggerName + " must define at least 1 activation event");
    ok = false;
  }
  // The loop goes on after a problem: the names "a", "", "" log elements 1 and 2 and return false.
  for (size_t i = 0; i < activationEventConfig.EventsNames.size(); ++i) {
    if (activationEventConfig.EventsNames[i].empty()) {
      engine::Debug::LogError(TriggerName + " - element " + std::to_string(i) + " in activation events is empty.");
      ok = false;
    }
  }
  return ok;
}

void TriggerOnDeltaTimeConfig::Fields(engine::FieldVisitor& v) {
  TriggerConfig::Fields(v);
  v.Field("DeltaTime", DeltaTime);
  v.Field("allowTriggerMoreThanOnceOnUpdate", allowTriggerMoreThanOnceOnUpdate);
}

std::unique_ptr<Trigger> TriggerOnDeltaTimeConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnDeltaTime>(this, std::move(callback));
}

// Unlike maxCount, a bad period is reported but left as it is. A trigger running with a period of
// 0 takes the clock but doesn't activate, because its clock step returns early when deltaTime is
// below 1.
bool TriggerOnDeltaTimeConfig::OnValidate() {
  if (DeltaTime >= 1) return true;
  engine::Debug::LogError(TriggerName + " must define a deltaTime.");
  return false;
}

void TriggerOnDateConfig::Fields(engine::FieldVisitor& v) {
  TriggerConfig::Fields(v);
  v.Field("ActivationDates", ActivationDates);
}

std::unique_ptr<Trigger> TriggerOnDateConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnDate>(this, std::move(callback));
}

// Order and duplicates don't matter, since the trigger scans the whole list for the smallest later
// date.
bool TriggerOnDateConfig::OnValidate() {
  if (!ActivationDates.empty()) return true;
  engine::Debug::LogError(TriggerName + " must define activation dates.");
  return false;
}

void DateComponents::Fields(engine::FieldVisitor& v) {
  v.Field("weekday", weekday);
  v.Field("hour", hour);
  v.Field("minute", minute);
}

void TriggerOnRecurringDateConfig::Fields(engine::FieldVisitor& v) {
  TriggerConfig::Fields(v);
  v.Field("ActivationDates", ActivationDates);
}

std::unique_ptr<Trigger> TriggerOnRecurringDateConfig::InstantiateTrigger(TriggerCallback callback) const {
  return std::make_unique<TriggerOnRecurringDate>(this, std::move(callback));
}

// A rule with all three parts unset still counts and passes; it matches the start of every minute.
bool TriggerOnRecurringDateConfig::OnValidate() {
  if (!ActivationDates.empty()) return true;
  engine::Debug::LogError(TriggerName + " must define activation dates.");
  return false;
}

}  // namespace Quillon::PromoSystem
