/*
 * Registers a container of service implementations from Awake when the registerOnStart field is
 * set; otherwise registration waits for an explicit RegisterServices call.
 */
#include "core/ServicesRegistererComponent.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace Quillon::Core {

void ServicesRegistererComponent::Awake() {
  if (registerOnStart) RegisterServices();
}

void ServicesRegistererComponent::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("registerOnStart", registerOnStart);
}

}  // namespace Quillon::Core

ENGINE_REGISTER_TYPE(Quillon::Core::ServicesRegistererComponent, engine::Component);
