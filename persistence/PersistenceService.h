#pragma once
// The static entry point of the persistence library: every call goes to the
// implementation installed for IPersistenceService, by default the encrypted
// file store.

#include <string>
#include <vector>

#include "persistence/IPersistenceService.h"

namespace Quillon::Persistence {

class PersistenceService {
 public:
  // The installed implementation; the file store is made and installed on first use.
  static IPersistenceService* Implementation();
  // Null installs the default implementation again.
  static void SetImplementation(IPersistenceService* implementation);

  template <class T>
  static T Get(const std::string& key, const std::string& domain, PersistenceScope scope, const UserId& userId,
               T defaultValue) {
    return Implementation()->Get<T>(key, domain, scope, userId, std::move(defaultValue));
  }
  template <class T>
  static void Set(const std::string& key, const T& value, const std::string& domain, PersistenceScope scope,
                  const UserId& userId) {
    Implementation()->Set<T>(key, value, domain, scope, userId);
  }
  static std::vector<std::string> GetDomains(PersistenceScope scope, const UserId& userId) {
    return Implementation()->GetDomains(scope, userId);
  }
  static void Delete(const std::string& key, const std::string& domain, PersistenceScope scope,
                     const UserId& userId) {
    Implementation()->Delete(key, domain, scope, userId);
  }
  static void DeleteDomain(const std::string& domain, PersistenceScope scope, const UserId& userId) {
    Implementation()->DeleteDomain(domain, scope, userId);
  }
};

}  // namespace Quillon::Persistence
