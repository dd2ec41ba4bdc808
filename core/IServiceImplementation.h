#pragma once

namespace Quillon::Core {

// An implementation of a service that wants to hear when it is installed or
// replaced.
class IServiceImplementation {
 public:
  virtual ~IServiceImplementation() = default;
  virtual void SetSelfAsImplementation() = 0;
  // previousImplementation: the replaced implementation when it implements
  // this interface, else null.
  virtual void OnSetAsImplementation(IServiceImplementation* previousImplementation) = 0;
  virtual void OnRemovedAsImplementation() = 0;
};

}  // namespace Quillon::Core
