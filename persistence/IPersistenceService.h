#pragma once
// Typed values kept by key inside a named domain, for the device or for one
// user. A domain of "" is stored as "_"; a user id of none means the current
// user.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PersistenceScope.h"
#include "persistence/ValueCodec.h"

namespace Quillon::Persistence {

using UserId = std::optional<std::string>;

class IPersistenceService {
 public:
  virtual ~IPersistenceService() = default;

  template <class T>
  T Get(const std::string& key, const std::string& domain, PersistenceScope scope, const UserId& userId,
        T defaultValue) {
    std::optional<std::any> value = GetValue(key, domain, scope, userId, CodecOf<T>());
    if (!value) return defaultValue;
    return std::any_cast<T>(std::move(*value));
  }
  // An absent reference value (a null shared_ptr) deletes the key.
  template <class T>
  void Set(const std::string& key, const T& value, const std::string& domain, PersistenceScope scope,
           const UserId& userId) {
    SetValue(key, std::any(value), domain, scope, userId, CodecOf<T>());
  }

  virtual std::vector<std::string> GetDomains(PersistenceScope scope, const UserId& userId) = 0;
  virtual void Delete(const std::string& key, const std::string& domain, PersistenceScope scope,
                      const UserId& userId) = 0;
  virtual void DeleteDomain(const std::string& domain, PersistenceScope scope, const UserId& userId) = 0;

  // Type-erased forms behind Get and Set. GetValue gives nothing where the
  // caller's default applies.
  virtual std::optional<std::any> GetValue(const std::string& key, const std::string& domain, PersistenceScope scope,
                                           const UserId& userId, const ValueCodec& codec) = 0;
  virtual void SetValue(const std::string& key, std::any value, const std::string& domain, PersistenceScope scope,
                        const UserId& userId, const ValueCodec& codec) = 0;
};

}  // namespace Quillon::Persistence
