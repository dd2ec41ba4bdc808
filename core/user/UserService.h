#pragma once
// Static facade of the installed user service, with the notices of a change
// of user (old user, new user; either may be null).

#include "core/ServiceProvider.h"
#include "core/user/DefaultUserService.h"
#include "core/user/IUser.h"
#include "core/user/IUserService.h"
#include "engine/Event.h"

namespace Quillon::User {

using UserServiceProvider = Quillon::Core::ServiceProvider<IUserService, DefaultUserService>;

class UserService {
 public:
  static engine::Event<IUser*, IUser*>& UserWillUpdate();
  static engine::Event<IUser*, IUser*>& UserUpdated();

  static IUserService* Implementation() { return UserServiceProvider::Implementation(); }
  // Null installs the default service.
  static void SetImplementation(IUserService* implementation) { UserServiceProvider::SetImplementation(implementation); }
  // The current user of the installed service, or null.
  static IUser* User() {
    IUserService* service = Implementation();
    return service ? service->User() : nullptr;
  }

  static void SignalUserWillUpdate(IUser* from, IUser* to);
  static void SignalUserUpdated(IUser* from, IUser* to);
};

}  // namespace Quillon::User
