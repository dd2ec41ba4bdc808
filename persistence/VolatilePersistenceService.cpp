/*
 * Keeps values in memory only, in nested maps from scope name to domain to key. Each method works
 * out the scope name first and then holds the one mutex while it touches the maps, so calls from
 * several threads do not interleave. Values stay as the std::any they were stored as; the caller's
 * codec is used to recognise absent values and to convert on reading.
 */
#include "persistence/VolatilePersistenceService.h"

namespace Quillon::Persistence {

int32_t VolatilePersistenceService::DataVersion() {
  std::lock_guard<std::mutex> lock(mutex_);
  return dataVersion_;
}

void VolatilePersistenceService::SetDataVersion(int32_t version) {
  std::lock_guard<std::mutex> lock(mutex_);
  dataVersion_ = version;
}

std::optional<std::any> VolatilePersistenceService::GetValue(const std::string& key, const std::string& domain,
                                                             PersistenceScope scope, const UserId& userId,
                                                             const ValueCodec& codec) {
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  auto s = scopesDomainsKeys_.find(scopeName);
  if (s == scopesDomainsKeys_.end()) return std::nullopt;
  // Domains are stored under their sanitized name, so every lookup has to sanitize as well.
  auto d = s->second.find(GetSanitizedDomain(domain));
  if (d == s->second.end()) return std::nullopt;
  auto k = d->second.find(key);
  // An empty std::any counts as a missing key.
  if (k == d->second.end() || !k->second.has_value()) return std::nullopt;
  // The caller gets a copy of the std::any. For a shared_ptr that copy still points to the stored
  // object, so changes made through it show up in later reads.
  if (std::type_index(k->second.type()) == codec.type) return k->second;
  // The entry itself keeps its type: a stored text "42" reads as the integer 42 and remains text.
  // A failed conversion looks the same to the caller as a missing key.
  return codec.convert(k->second);
}

void VolatilePersistenceService::SetValue(const std::string& key, std::any value, const std::string& domain,
                                          PersistenceScope scope, const UserId& userId, const ValueCodec& codec) {
  // Must come before the lock: Delete takes the same mutex, which is not recursive, so calling it
  // with the lock held would deadlock.
  if (codec.isAbsent(value)) {
    Delete(key, domain, scope, userId);
    return;
  }
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  // Creates the scope and the domain when missing, and replaces an older value even if it had
  // another type.
  scopesDomainsKeys_[scopeName][GetSanitizedDomain(domain)][key] = std::move(value);
}

void VolatilePersistenceService::Delete(const std::string& key, const std::string& domain, PersistenceScope scope,
                                        const UserId& userId) {
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  auto s = scopesDomainsKeys_.find(scopeName);
  // Deleting what is not there is no error.
  if (s == scopesDomainsKeys_.end()) return;
  auto d = s->second.find(GetSanitizedDomain(domain));
  if (d != s->second.end()) d->second.erase(key);  // an emptied domain stays listed
}

void VolatilePersistenceService::DeleteDomain(const std::string& domain, PersistenceScope scope,
                                              const UserId& userId) {
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  auto s = scopesDomainsKeys_.find(scopeName);
  // Removes the domain with all its keys, whereas Delete leaves an emptied one listed. The scope
  // entry stays even when this was its last domain.
  if (s != scopesDomainsKeys_.end()) s->second.erase(GetSanitizedDomain(domain));
}

std::vector<std::string> VolatilePersistenceService::GetDomains(PersistenceScope scope, const UserId& userId) {
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> domains;
  auto s = scopesDomainsKeys_.find(scopeName);
  if (s != scopesDomainsKeys_.end()) {
    // These are the sanitized names, which may differ from those passed to SetValue. The list is a
    // copy and does not follow later changes.
    for (const auto& entry : s->second) domains.push_back(entry.first);
  }
  return domains;
}

std::vector<std::string> VolatilePersistenceService::GetDomainKeys(const std::string& domain, PersistenceScope scope,
                                                                   const UserId& userId) {
  const std::string scopeName = GetScopeName(scope, userId);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> keys;
  auto s = scopesDomainsKeys_.find(scopeName);
  // An unknown scope or domain gives an empty list, just like a domain whose keys were all
  // deleted.
  if (s == scopesDomainsKeys_.end()) return keys;
  auto d = s->second.find(GetSanitizedDomain(domain));
  if (d == s->second.end()) return keys;
  for (const auto& entry : d->second) keys.push_back(entry.first);
  return keys;
}

std::vector<std::string> VolatilePersistenceService::GetPersistedUserIds() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& entry : scopesDomainsKeys_) {
    std::optional<std::string> id = GetUserIdFromScopeName(entry.first);
    // Scopes that yield no user id, or an empty one, are left out. A user stays listed after all
    // their values are deleted, because the delete methods never remove a scope.
    if (id && !id->empty()) ids.push_back(*id);
  }
  return ids;
}

}  // namespace Quillon::Persistence
