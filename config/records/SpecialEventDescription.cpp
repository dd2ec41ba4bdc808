#include "config/records/SpecialEventDescription.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(SpecialEventCup, None, Bronze, Silver, Gold);

std::string SpecialEventDescription::ToString() const {
  return "special event " + std::to_string(id) + " (" + nameId.value_or("no name") + ", " +
         std::to_string(stages.size()) + " stages)";
}
