#pragma once

#include "core/ServiceImplementationsContainer.h"
#include "engine/Behaviour.h"

namespace Quillon::Core {

// Installs the services of its container when it starts, if asked to.
class ServicesRegistererComponent : public engine::MonoBehaviour {
 public:
  bool registerOnStart = false;
  ServiceImplementationsContainer services;

  void RegisterServices() { services.RegisterServices(); }
  void OnValidate() { services.OnValidate(); }

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace Quillon::Core
