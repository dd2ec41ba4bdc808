#include "customization/equipment/PlayerCustomizationDataManager.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace rerora {

void PlayerCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
  visitor.Field("SelectableCharactersToSlots", SelectableCharactersToSlots);
}

void OpponentCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
}

}  // namespace rerora

ENGINE_REGISTER_TYPE(rerora::PlayerCustomizationDataManager, engine::Behaviour);
ENGINE_REGISTER_TYPE(rerora::OpponentCustomizationDataManager, engine::Behaviour);
