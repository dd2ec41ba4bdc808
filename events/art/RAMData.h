#pragma once
// Who holds which event art in memory: a record per event (or per cup type of
// a cup package) with the views that asked for it. The last view to let go
// lets the package go.

#include <map>
#include <memory>
#include <string>
#include <vector>

class SpecialEventDataSO;
class SpecialEventCupSO;

// Told when art asked for earlier arrives.
class ISpecialEventStateListener {
 public:
  virtual ~ISpecialEventStateListener() = default;
  virtual void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) = 0;
  virtual void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) = 0;
};

class RAMData {
 public:
  RAMData(std::string packageName, ISpecialEventStateListener* initialListener);
  virtual ~RAMData() = default;

  void AddListenerIfNotPresent(ISpecialEventStateListener* listener);
  bool HasThisOnlyListener(const ISpecialEventStateListener* listener) const;
  void RemoveListener(const ISpecialEventStateListener* listener);
  const std::vector<ISpecialEventStateListener*>& GetAllListeners() const { return listeners; }
  std::string ToString() const;

  std::string packageName;

 protected:
  std::vector<ISpecialEventStateListener*> listeners;
};

class SpecialEventRAMData : public RAMData {
 public:
  SpecialEventRAMData(std::string packageName, int32_t eventId, ISpecialEventStateListener* initialListener,
                      std::shared_ptr<SpecialEventDataSO> dataAsset);
  int32_t eventId;
  std::shared_ptr<SpecialEventDataSO> dataAsset;
};

class CupRAMData : public RAMData {
 public:
  CupRAMData(std::string packageName, ISpecialEventStateListener* initialListener,
             std::shared_ptr<SpecialEventCupSO> dataAsset);
  std::shared_ptr<SpecialEventCupSO> dataAsset;
};

// The records of one package, keyed by what the package holds several of.
template <class Key, class Record>
class RAMDataHolder {
 public:
  bool isLoaded = false;
  std::map<Key, Record> ramDataValues;

  std::string ToString() const {
    std::string text = isLoaded ? "loaded! " : "";
    for (const auto& [key, value] : ramDataValues) text += "[" + key + ": " + value.ToString() + "]";
    return text;
  }
};
