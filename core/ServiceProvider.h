#pragma once
// Maps the service interface ServiceT to its current implementation, with a
// DefaultImplT made on first use when nothing was installed before. Setting
// null installs the default again. Main thread only; each engine start gets a
// fresh default on first use.

#include <memory>

#include "core/ServiceImplementationHolder.h"
#include "core/TypeName.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::Core {

template <class ServiceT, class DefaultImplT>
class ServiceProvider {
 public:
  static ServiceT* Implementation() {
    EnsureInitialized();
    return ServiceImplementationHolder<ServiceT>::Implementation();
  }
  static void SetImplementation(ServiceT* value) {
    EnsureInitialized();
    if (value == nullptr) value = state().defaultImplementation.get();
    ServiceImplementationHolder<ServiceT>::SetImplementation(value);
  }
  // Null when another implementation was installed before first use.
  static DefaultImplT* DefaultImplementation() {
    EnsureInitialized();
    return state().defaultImplementation.get();
  }

 private:
  struct State {
    bool initialized = false;
    std::unique_ptr<DefaultImplT> defaultImplementation;
  };
  static State& state() {
    static State s;
    return s;
  }

  static void EnsureInitialized() {
    static const bool registered = (engine::OnEngineReset([] {
                                      State& s = state();
                                      s.initialized = false;
                                      s.defaultImplementation.reset();
                                    }),
                                    true);
    (void)registered;
    State& s = state();
    if (s.initialized) return;
    s.initialized = true;
    if (ServiceImplementationHolder<ServiceT>::Implementation() != nullptr) {
      engine::Debug::LogWarning(std::string("ServiceProvider") + " - Duplicate initialization of the service " +
                                FullTypeName<ServiceT>() + "!");
      return;
    }
    s.defaultImplementation = std::make_unique<DefaultImplT>();
    ServiceImplementationHolder<ServiceT>::SetImplementation(s.defaultImplementation.get());
  }
};

}  // namespace Quillon::Core
