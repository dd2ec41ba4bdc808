/*
 * Expands the event table twice: into the field array behind each class's Fields(), then into the
 * EventInfo list that points at those arrays. Both are function-local statics, built on first use,
 * so a payload constructed during static initialisation finds its array ready.
 */
#include "analytics/events/HalvardCustom.h"

namespace Quillon::HalvardCustom {

#define HALVARD_FIELD_INFO(Prop, Key, Type, Need, Max) FieldInfo{#Prop, Key, FieldType::Type, FieldNeed::Need, Max},

#define HALVARD_FIELDS_DEFINITION(Cls, Name, FIELDS, Kind)            \
  const FieldInfo* Cls::Fields() {                                    \
    static const FieldInfo infos[] = {FIELDS(HALVARD_FIELD_INFO)};          \
    return infos;                                                     \
  }
HALVARD_EVENTS(HALVARD_FIELDS_DEFINITION)

#define HALVARD_EVENT_ENTRY(Cls, Name, FIELDS, Kind) EventInfo{#Cls, Name, Cls::Fields(), Cls::kFieldCount},

const std::vector<EventInfo>& AllEvents() {
  static const std::vector<EventInfo> events = {HALVARD_EVENTS(HALVARD_EVENT_ENTRY)};
  return events;
}

}  // namespace Quillon::HalvardCustom
