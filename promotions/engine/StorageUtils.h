#pragma once
// The engine's stored values: per user (the persistence delegate's), one
// domain per campaign plus the engine's own, each value the bytes of an XML
// document.

#include <optional>
#include <set>
#include <string>

namespace Quillon::PromoSystem {

class StorageUtils {
 public:
  static void SaveToDisk(const std::string& document, const std::string& key, const std::string& domain);
  // The stored document; none when nothing (or nothing but empty bytes) is stored.
  static std::optional<std::string> LoadFromDisk(const std::string& key, const std::string& domain);
  static void DeleteFromDisk(const std::string& key, const std::string& domain);
  static void DeleteDomainFromDisk(const std::string& domain);
  static std::set<std::string> GetDomains();
};

}  // namespace Quillon::PromoSystem
