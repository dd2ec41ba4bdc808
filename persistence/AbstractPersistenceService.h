#pragma once
// What both persistence services share: the naming rules of scopes and
// domains, the data version, and installation as the facade's implementation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IServiceImplementation.h"
#include "engine/Object.h"
#include "persistence/IPersistenceService.h"

namespace Quillon::Persistence {

class AbstractPersistenceService : public engine::Object,
                                   public IPersistenceService,
                                   public Quillon::Core::IServiceImplementation {
 public:
  static constexpr const char* DeviceScope = "d";
  static constexpr const char* UserScopePrefix = "u";

  explicit AbstractPersistenceService(std::string name) : engine::Object(std::move(name)) {}

  virtual int32_t DataVersion() = 0;
  virtual void SetDataVersion(int32_t version) = 0;
  virtual std::vector<std::string> GetDomainKeys(const std::string& domain, PersistenceScope scope,
                                                 const UserId& userId) = 0;
  virtual std::vector<std::string> GetPersistedUserIds() = 0;

  void SetSelfAsImplementation() override;
  void OnSetAsImplementation(Quillon::Core::IServiceImplementation* /*previousImplementation*/) override {}
  void OnRemovedAsImplementation() override {}

  // "d" for the device; "u" + the user id (the current user's when none is
  // given), or "u_" without any id.
  static std::string GetScopeName(PersistenceScope scope, const UserId& userId);
  static std::string GetUserScopeName(const UserId& userId);
  static std::optional<std::string> GetUserIdFromScopeName(const std::string& scopeName);
  // "_" for an empty domain.
  static std::string GetSanitizedDomain(const std::string& domain);
  // Sanitized domain + "/" + scope name.
  static std::string GetDomainPath(const std::string& domain, PersistenceScope scope, const UserId& userId);
};

}  // namespace Quillon::Persistence
