#pragma once
// An ordered list of objects set in the editor; registering installs every
// entry that is a service implementation.

#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Quillon::Core {

class ServiceImplementationsContainer {
 public:
  std::vector<engine::Object*> services;

  // Calls SetSelfAsImplementation on the entries that implement
  // IServiceImplementation, in order; others are skipped.
  void RegisterServices();
  // Editor check: entries that are no service implementation become null.
  void OnValidate();
};

}  // namespace Quillon::Core
