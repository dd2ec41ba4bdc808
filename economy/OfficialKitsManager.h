#pragma once
// The official kits and their display order per country, as the
// configuration hands them over. The kit shop and its deals are built on this
// by the official-kits area.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"

class OfficialKitsManager : public Manager<OfficialKitsManager> {
 public:
  class OfficialKitDescription {
   public:
    int32_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> packageName;
    std::optional<std::string> purchaseId;
    std::optional<std::vector<std::string>> localizedTextsIds;
    std::optional<std::vector<int32_t>> itemIds;
    bool canBeNew = false;
    // -1: no limit.
    int32_t minClientVersion = -1;
    int32_t maxClientVersion = -1;
    std::string extraData;
    // The text hash of the name, made once; 0 for no name. Hashes are only
    // compared within one run.
    int32_t hash();
    static int32_t TextHash(const std::string& text);

   private:
    int32_t _hash = -1;
  };

  struct OfficialKitOrder {
    std::optional<std::string> countryCode;
    std::optional<std::vector<std::string>> officialKitsNames;
  };

  // Keeps the kits this client version may show, by id and by name, and the
  // orders by country (the first of each wins). The maps only grow.
  void Setup(const std::vector<std::shared_ptr<OfficialKitDescription>>& allOfficialKitsList,
             const std::vector<OfficialKitOrder>& officialKitsOrderList);

  std::shared_ptr<OfficialKitDescription> GetKitById(int32_t id) const;
  std::shared_ptr<OfficialKitDescription> GetKitByName(const std::string& name) const;
  const OfficialKitOrder* GetOrder(const std::string& countryCode) const;
  size_t KitCount() const { return byId_ ? byId_->size() : 0; }

 private:
  std::optional<std::map<int32_t, std::shared_ptr<OfficialKitDescription>>> byId_;
  std::optional<std::map<std::string, std::shared_ptr<OfficialKitDescription>>> byName_;
  std::optional<std::map<std::string, OfficialKitOrder>> orders_;
};
