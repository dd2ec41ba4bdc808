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

#include "config/records/OfficialKitRecords.h"
#include "core/Manager.h"

class OfficialKitsManager : public Manager<OfficialKitsManager> {
 public:
  using OfficialKitDescription = ::OfficialKitDescription;
  using OfficialKitOrder = ::OfficialKitOrder;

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
