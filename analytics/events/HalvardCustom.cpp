#include "analytics/events/HalvardCustom.h"

namespace Quillon::HalvardCustom {

#define HALVARD_SPEC(Prop, Key, Type, Need, Max) FieldSpec{#Prop, Key, FieldType::Type, FieldNeed::Need, Max},

#define HALVARD_FIELDS_DEFINITION(Cls, Name, FIELDS, Kind)            \
  const FieldSpec* Cls::Fields() {                                    \
    static const FieldSpec specs[] = {FIELDS(HALVARD_SPEC)};          \
    return specs;                                                     \
  }
HALVARD_EVENTS(HALVARD_FIELDS_DEFINITION)

#define HALVARD_EVENT_ENTRY(Cls, Name, FIELDS, Kind) EventSpec{#Cls, Name, Cls::Fields(), Cls::kFieldCount},

const std::vector<EventSpec>& AllEvents() {
  static const std::vector<EventSpec> events = {HALVARD_EVENTS(HALVARD_EVENT_ENTRY)};
  return events;
}

}  // namespace Quillon::HalvardCustom
