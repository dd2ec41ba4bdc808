#include "economy/OfficialKitsManager.h"

#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(OfficialKitsManager, engine::Behaviour);

void OfficialKitsManager::Setup(const std::vector<std::shared_ptr<OfficialKitDescription>>& allOfficialKitsList,
                                const std::vector<OfficialKitOrder>& officialKitsOrderList) {
  if (!byId_) byId_.emplace();
  if (!byName_) byName_.emplace();
  if (!orders_) orders_.emplace();
  int32_t clientVersionId = 0;
  if (ConfigurationManager* config = ConfigurationManager::Get())
    clientVersionId = config->GetClientVersionId(Rerora::Config::ConfigurationServices::ClientBuildNumber());
  for (const auto& kit : allOfficialKitsList) {
    if (!kit) continue;
    if (kit->minClientVersion >= 0 && kit->minClientVersion > clientVersionId) continue;
    if (kit->maxClientVersion >= 0 && kit->maxClientVersion <= clientVersionId) continue;
    byId_->emplace(kit->id, kit);
    if (kit->name) byName_->emplace(*kit->name, kit);
  }
  for (const auto& order : officialKitsOrderList)
    if (order.countryCode) orders_->emplace(*order.countryCode, order);
}

std::shared_ptr<OfficialKitsManager::OfficialKitDescription> OfficialKitsManager::GetKitById(int32_t id) const {
  if (!byId_) return nullptr;
  auto it = byId_->find(id);
  return it == byId_->end() ? nullptr : it->second;
}

std::shared_ptr<OfficialKitsManager::OfficialKitDescription> OfficialKitsManager::GetKitByName(
    const std::string& name) const {
  if (!byName_) return nullptr;
  auto it = byName_->find(name);
  return it == byName_->end() ? nullptr : it->second;
}

const OfficialKitsManager::OfficialKitOrder* OfficialKitsManager::GetOrder(const std::string& countryCode) const {
  if (!orders_) return nullptr;
  auto it = orders_->find(countryCode);
  return it == orders_->end() ? nullptr : &it->second;
}
