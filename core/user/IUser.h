/*
 * Lets the user service tell users apart by a string id.
 */
#pragma once

#include <string>

namespace Quillon::User {

class IUser {
 public:
  virtual ~IUser() = default;
  virtual std::string UserId() const = 0;
};

}  // namespace Quillon::User
