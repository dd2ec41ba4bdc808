/*
 * Keeps the engine's documents in the persistence service as raw bytes, with every call scoped to
 * the user that the promo manager's persistence delegate names at that moment.
 */
#include "promotions/engine/StorageUtils.h"

#include <cstdint>
#include <vector>

#include "persistence/PersistenceService.h"
#include "promotions/PromoManager.h"

namespace Quillon::PromoSystem {

namespace {

using Quillon::Persistence::PersistenceScope;
using Quillon::Persistence::PersistenceService;
using Bytes = std::vector<uint8_t>;

// Asked afresh on each call, so a change of user takes effect with the next access. With no
// manager or no delegate the id is empty, and the storage call is still made with it.
Quillon::Persistence::UserId User() {
  PromoManager* manager = PromoManager::Instance();
  const PersistenceDelegate* delegate = manager != nullptr ? manager->PersistenceDelegateOf() : nullptr;
  return delegate != nullptr ? delegate->UserId() : std::nullopt;
}

}  // namespace

void StorageUtils::SaveToDisk(const std::string& document, const std::string& key, const std::string& domain) {
  PersistenceService::Set<Bytes>(key, Bytes(document.begin(), document.end()), domain, PersistenceScope::User, User());
}

std::optional<std::string> StorageUtils::LoadFromDisk(const std::string& key, const std::string& domain) {
  // The fallback for a missing key is an empty list, so the one emptiness check below covers both
  // cases.
  const Bytes bytes = PersistenceService::Get<Bytes>(key, domain, PersistenceScope::User, User(), Bytes{});
  if (bytes.empty()) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

void StorageUtils::DeleteFromDisk(const std::string& key, const std::string& domain) {
  PersistenceService::Delete(key, domain, PersistenceScope::User, User());
}

void StorageUtils::DeleteDomainFromDisk(const std::string& domain) {
  PersistenceService::DeleteDomain(domain, PersistenceScope::User, User());
}

std::set<std::string> StorageUtils::GetDomains() {
  const std::vector<std::string> domains = PersistenceService::GetDomains(PersistenceScope::User, User());
  return {domains.begin(), domains.end()};
}

}  // namespace Quillon::PromoSystem
