/*
 * Builds the names under which persisted data is filed: a domain, a slash, and a scope that is
 * either the device or one user. Domain "shop" for user "42" gives "shop/u42", and an empty domain
 * for the device gives "_/d".
 */
#include "persistence/AbstractPersistenceService.h"

#include "core/user/UserService.h"
#include "persistence/PersistenceService.h"

namespace Quillon::Persistence {

void AbstractPersistenceService::SetSelfAsImplementation() { PersistenceService::SetImplementation(this); }

std::string AbstractPersistenceService::GetScopeName(PersistenceScope scope, const UserId& userId) {
  return scope == PersistenceScope::Device ? std::string(DeviceScope) : GetUserScopeName(userId);
}

std::string AbstractPersistenceService::GetUserScopeName(const UserId& userId) {
  std::optional<std::string> id = userId;
  // Only a missing id falls back to the current user; an id passed as an empty string goes
  // straight to "u_".
  if (!id) {
    if (Quillon::User::IUser* user = Quillon::User::UserService::User()) id = user->UserId();
  }
  if (!id || id->empty()) return std::string(UserScopePrefix) + "_";
  return std::string(UserScopePrefix) + *id;
}

std::optional<std::string> AbstractPersistenceService::GetUserIdFromScopeName(const std::string& scopeName) {
  if (scopeName.rfind(UserScopePrefix, 0) != 0) return std::nullopt;
  // Cutting one character relies on UserScopePrefix being one character long: "u42" gives "42".
  return scopeName.substr(1);
}

std::string AbstractPersistenceService::GetSanitizedDomain(const std::string& domain) {
  return domain.empty() ? std::string("_") : domain;
}

std::string AbstractPersistenceService::GetDomainPath(const std::string& domain, PersistenceScope scope,
                                                      const UserId& userId) {
  return GetSanitizedDomain(domain) + "/" + GetScopeName(scope, userId);
}

}  // namespace Quillon::Persistence
