/*
 * Binds the static entry point to a ServiceProvider whose default is LocalPersistenceService,
 * which keeps that concrete type out of the header.
 */
#include "persistence/PersistenceService.h"

#include "core/ServiceProvider.h"
#include "persistence/LocalPersistenceService.h"

namespace Quillon::Persistence {

using Provider = Quillon::Core::ServiceProvider<IPersistenceService, LocalPersistenceService>;

IPersistenceService* PersistenceService::Implementation() { return Provider::Implementation(); }

void PersistenceService::SetImplementation(IPersistenceService* implementation) {
  Provider::SetImplementation(implementation);
}

}  // namespace Quillon::Persistence
