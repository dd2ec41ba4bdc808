#pragma once
// Frozen answers of the game's data: a value kept under a persistence key
// until one of its reset events is published.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quillon::PromoSystem {

class Offer;

class PersistenceInfo {
 public:
  PersistenceInfo(std::string key, std::vector<std::string> resetEvents, std::string value);
  ~PersistenceInfo();
  PersistenceInfo(const PersistenceInfo&) = delete;
  PersistenceInfo& operator=(const PersistenceInfo&) = delete;

  const std::string& GetKey() const { return key_; }
  const std::string& GetValue() const { return value_; }
  const std::vector<std::string>& ResetEvents() const { return resetEvents_; }
  void RegisterResetEvents();
  void UnregisterResetEvents();

 private:
  void ResetEventReceived();
  std::string key_;
  std::vector<std::string> resetEvents_;
  std::string value_;
  bool registered_ = false;
};

class DataAccessPersistenceManager {
 public:
  static constexpr const char* DataAccessPersistenceKey = "PersistenceInfo";

  void StoreDataAccessPersistenceInfo(const std::string& key, const std::vector<std::string>& resetEvents, const std::string& value);
  const PersistenceInfo* TryToGetPersistenceInfo(const std::string& key) const;
  void RemovePersistenceKey(const std::string& idToRemove);
  // The records the offers that are not killed name, each once, in the engine's domain.
  void SavePersistenceKeys(const std::vector<Offer*>& offers) const;
  void LoadPersistenceKeys();
  void ClearPersistenceKeys();
  size_t Count() const { return records_.size(); }

 private:
  std::map<std::string, std::unique_ptr<PersistenceInfo>> records_;
};

}  // namespace Quillon::PromoSystem
