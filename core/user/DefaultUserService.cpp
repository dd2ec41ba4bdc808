#include "core/user/DefaultUserService.h"

#include "core/user/UserService.h"

namespace Quillon::User {

void DefaultUserService::SetSelfAsImplementation() { UserService::SetImplementation(this); }

}  // namespace Quillon::User
