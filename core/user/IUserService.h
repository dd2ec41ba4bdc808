#pragma once

namespace Quillon::User {

class IUser;

class IUserService {
 public:
  virtual ~IUserService() = default;
  // The signed-in user, or null.
  virtual IUser* User() = 0;
};

}  // namespace Quillon::User
