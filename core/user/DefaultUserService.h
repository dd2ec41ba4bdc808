#pragma once
// The user service used until the login flow installs its own: nobody is
// signed in.

#include "core/IServiceImplementation.h"
#include "core/user/IUserService.h"
#include "engine/Object.h"

namespace Quillon::User {

class DefaultUserService : public engine::Object, public IUserService, public Quillon::Core::IServiceImplementation {
 public:
  DefaultUserService() : engine::Object("DefaultUserService") {}

  IUser* User() override { return nullptr; }

  void SetSelfAsImplementation() override;
  void OnSetAsImplementation(Quillon::Core::IServiceImplementation* /*previousImplementation*/) override {}
  void OnRemovedAsImplementation() override {}
};

}  // namespace Quillon::User
