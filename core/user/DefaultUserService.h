#pragma once
// The user service used until the login flow installs its own. The game sets
// no user, so nobody is signed in and the persistence names the current
// user's store by its prefix alone.

#include "core/IServiceImplementation.h"
#include "core/user/IUserService.h"
#include "engine/Object.h"

namespace Quillon::User {

class DefaultUserService : public engine::Object, public IUserService, public Quillon::Core::IServiceImplementation {
 public:
  DefaultUserService() : engine::Object("DefaultUserService") {}

  IUser* User() override { return user; }
  // A user with another id (ordinal comparison; none equals only none) is
  // announced before and after the change; an equal id changes nothing, not
  // even the stored object.
  void SetUser(IUser* value);

  void SetSelfAsImplementation() override;
  void OnSetAsImplementation(Quillon::Core::IServiceImplementation* /*previousImplementation*/) override {}
  void OnRemovedAsImplementation() override {}

 private:
  IUser* user = nullptr;
};

}  // namespace Quillon::User
