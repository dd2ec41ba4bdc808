#pragma once
// The current implementation of the service interface ServiceT. The holder
// does not own it. Main thread only; cleared when the engine is torn down.

#include "core/IServiceImplementation.h"
#include "engine/Engine.h"

namespace Quillon::Core {

template <class ServiceT>
class ServiceImplementationHolder {
 public:
  static ServiceT* Implementation() { return implementation_; }

  // Ignores null and the current implementation; otherwise stores the new
  // one, then tells the previous one it was removed and the new one it was set.
  static void SetImplementation(ServiceT* value) {
    EnsureResetHook();
    if (value == nullptr || value == implementation_) return;
    ServiceT* previous = implementation_;
    implementation_ = value;
    auto* previousHooks = dynamic_cast<IServiceImplementation*>(previous);
    if (previousHooks != nullptr) previousHooks->OnRemovedAsImplementation();
    if (auto* hooks = dynamic_cast<IServiceImplementation*>(value)) hooks->OnSetAsImplementation(previousHooks);
  }

 private:
  static void EnsureResetHook() {
    static const bool registered = (engine::OnEngineReset([] { implementation_ = nullptr; }), true);
    (void)registered;
  }

  static inline ServiceT* implementation_ = nullptr;
};

}  // namespace Quillon::Core
