#pragma once
// Static facade of the installed user service.

#include "core/ServiceProvider.h"
#include "core/user/DefaultUserService.h"
#include "core/user/IUser.h"
#include "core/user/IUserService.h"

namespace Quillon::User {

using UserServiceProvider = Quillon::Core::ServiceProvider<IUserService, DefaultUserService>;

class UserService {
 public:
  static IUserService* Implementation() { return UserServiceProvider::Implementation(); }
  // Null installs the default service.
  static void SetImplementation(IUserService* implementation) { UserServiceProvider::SetImplementation(implementation); }
  // The current user of the installed service, or null.
  static IUser* User() {
    IUserService* service = Implementation();
    return service ? service->User() : nullptr;
  }
};

}  // namespace Quillon::User
