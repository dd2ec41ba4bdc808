#pragma once
// Keeps every domain in memory only, so the library also works where the
// file store has no folder. Values are kept as given: an object stored through
// a shared_ptr is the caller's object itself. Active only once installed
// (SetSelfAsImplementation). Single operations are safe from any thread.

#include <any>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "persistence/AbstractPersistenceService.h"

namespace Quillon::Persistence {

class VolatilePersistenceService : public AbstractPersistenceService {
 public:
  VolatilePersistenceService() : AbstractPersistenceService("VolatilePersistenceService") {}

  int32_t DataVersion() override;
  void SetDataVersion(int32_t version) override;

  std::vector<std::string> GetDomains(PersistenceScope scope, const UserId& userId) override;
  std::vector<std::string> GetDomainKeys(const std::string& domain, PersistenceScope scope,
                                         const UserId& userId) override;
  std::vector<std::string> GetPersistedUserIds() override;
  void Delete(const std::string& key, const std::string& domain, PersistenceScope scope, const UserId& userId) override;
  void DeleteDomain(const std::string& domain, PersistenceScope scope, const UserId& userId) override;

  std::optional<std::any> GetValue(const std::string& key, const std::string& domain, PersistenceScope scope,
                                   const UserId& userId, const ValueCodec& codec) override;
  void SetValue(const std::string& key, std::any value, const std::string& domain, PersistenceScope scope,
                const UserId& userId, const ValueCodec& codec) override;

 private:
  mutable std::mutex mutex_;
  // Scope name -> domain name -> key -> value.
  std::map<std::string, std::map<std::string, std::map<std::string, std::any>>> scopesDomainsKeys_;
  int32_t dataVersion_ = -1;
};

}  // namespace Quillon::Persistence
