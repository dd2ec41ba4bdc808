#pragma once
// A data asset that registers service implementations (editor data).

#include "core/ServiceImplementationsContainer.h"

namespace Quillon::Core {

class ServicesRegistererAsset {
 public:
  ServiceImplementationsContainer services;

  void RegisterServices() { services.RegisterServices(); }
  void OnValidate() { services.OnValidate(); }
};

}  // namespace Quillon::Core
