/*
 * Exposes one cup type's art to the engine's field visitor and finds a 3D cup's template by its
 * cup value.
 */
#include "events/art/SpecialEventCupSO.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SpecialEventCupSO);

void SpecialEventCupSO::CupTemplate::Fields(engine::FieldVisitor& v) {
  v.Field("cupType", cupType);
  v.Field("cupTemplate", cupTemplate);
}

void SpecialEventCupSO::Fields(engine::FieldVisitor& v) {
  v.Field("CupType", CupType);
  v.Field("CupTemplates", CupTemplates);
  v.Field("CupUITemplate", CupUITemplate);
  v.Field("tokensStartPos", tokensStartPos);
  v.Field("tokensStartDirection", tokensStartDirection);
}

// The scan follows the list's order: with cup values 1, 3, 3, asking for 3 returns the second
// entry's template.
std::optional<std::string> SpecialEventCupSO::GetCupTemplateByCupType(int32_t cupValue) const {
  for (const CupTemplate& entry : CupTemplates) {
    if (entry.cupType == cupValue) return entry.cupTemplate;
  }
  return std::nullopt;
}
