/*
 * Tells service implementations from other objects by dynamic_cast, which also yields null for a
 * null entry; validation blanks unfit entries in place, so the others keep their positions.
 */
#include "core/ServiceImplementationsContainer.h"

#include "core/IServiceImplementation.h"

namespace Quillon::Core {

void ServiceImplementationsContainer::RegisterServices() {
  for (engine::Object* entry : services) {
    if (auto* implementation = dynamic_cast<IServiceImplementation*>(entry)) implementation->SetSelfAsImplementation();
  }
}

void ServiceImplementationsContainer::OnValidate() {
  for (size_t i = services.size(); i-- > 0;) {
    if (dynamic_cast<IServiceImplementation*>(services[i]) == nullptr) services[i] = nullptr;
  }
}

}  // namespace Quillon::Core
