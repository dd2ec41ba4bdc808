/*
 * Keeps the kits whose version window admits this client and serves them by id, by name or as page
 * lists. Until Setup has run, lookups give null and lists are empty. Banners travel separately:
 * GetBannerInstance asks the downloads manager for a bundle whose template is missing and returns
 * null, that manager calls BannerTemplateLoaded when the bundle is in memory, and a later
 * GetBannerInstance call makes the object. Template and instance share one record per kit id,
 * which the Free methods empty.
 */
#include "economy/OfficialKitsManager.h"

#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "downloads/RYAssetBundles/PriorityLayer.h"
#include "economy/OfficialKitsDownloadsManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(OfficialKitsManager, engine::Behaviour);

void OfficialKitsManager::Setup(const std::vector<std::shared_ptr<OfficialKitDescription>>& allOfficialKitsList,
                                const std::vector<OfficialKitOrder>& officialKitsOrderList) {
  // An engaged but empty map differs from an unset one: after a set-up without kits,
  // GetOfficialKitsList can still give the coming-soon page.
  if (!byId_) byId_.emplace();
  if (!byName_) byName_.emplace();
  if (!orders_) orders_.emplace();
  // Without a configuration manager the version stays 0, which drops every kit with a minimum of 1
  // or more.
  int32_t clientVersionId = 0;
  if (ConfigurationManager* config = ConfigurationManager::Get())
    clientVersionId = config->GetClientVersionId(Rerora::Config::ConfigurationServices::ClientBuildNumber());
  for (const auto& kit : allOfficialKitsList) {
    if (!kit) continue;
    // The minimum is inclusive, the maximum exclusive, and a negative bound is open: client 5
    // passes 5 to 6 but not 4 to 5.
    if (kit->minClientVersion >= 0 && kit->minClientVersion > clientVersionId) continue;
    if (kit->maxClientVersion >= 0 && kit->maxClientVersion <= clientVersionId) continue;
    // Only a new id is appended, so order_ holds the same ids as byId_, each once.
    if (byId_->emplace(kit->id, kit).second) order_.push_back(kit->id);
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
  // The pointer leads into the map. It survives later Setup calls, because they only insert and
  // map nodes do not move.
  return it == orders_->end() ? nullptr : &it->second;
}

std::vector<OfficialKitsManager::ListEntry> OfficialKitsManager::GetOfficialKitsList(bool includeComingSoonItem) const {
  std::vector<ListEntry> list;
  if (!byId_) return list;
  for (int32_t id : order_) list.push_back({GetKitById(id), {}});
  if (includeComingSoonItem) list.push_back({nullptr, kComingSoonTextId});
  return list;
}

std::vector<OfficialKitsManager::ListEntry> OfficialKitsManager::GetOfficialKitsListByCountryCode(
    const std::string& countryCode, bool includeComingSoonItem) const {
  // An empty code skips the default order too and lists all kits.
  const OfficialKitOrder* order = countryCode.empty() ? nullptr : GetOrder(countryCode);
  if (order == nullptr && !countryCode.empty()) order = GetOrder(kDefaultCountry);
  if (order == nullptr) return GetOfficialKitsList(includeComingSoonItem);
  std::vector<ListEntry> list;
  if (!byId_ || byId_->empty()) return list;
  // An order without names gives no kits, and names Setup did not keep are skipped.
  if (order->officialKitsNames) {
    for (const std::string& name : *order->officialKitsNames)
      if (std::shared_ptr<OfficialKitDescription> kit = GetKitByName(name)) list.push_back({kit, {}});
  }
  if (includeComingSoonItem) list.push_back({nullptr, kComingSoonTextId});
  return list;
}

void OfficialKitsManager::BannerTemplateLoaded(int32_t id, std::shared_ptr<engine::Template> banner) {
  // Dropping unknown ids here keeps banners_ to ids that order_ also holds;
  // FreeAllOfficialKitBannersRAM relies on that.
  if (!banner || !GetKitById(id)) return;
  banners_[id].banner = std::move(banner);
}

bool OfficialKitsManager::HasBannerTemplate(int32_t id) const {
  const auto found = banners_.find(id);
  return found != banners_.end() && found->second.banner != nullptr;
}

engine::GameObject* OfficialKitsManager::GetBannerInstance(int32_t id, engine::GameObject* parent) {
  const std::shared_ptr<OfficialKitDescription> kit = GetKitById(id);
  if (!kit) return nullptr;
  Banner& banner = banners_[id];
  engine::GameObject* made = banner.instance.get();
  if (made != nullptr) {
    // A kit has a single instance, so a second page takes it from the first; with a null parent it
    // stays where it is.
    if (parent != nullptr) made->transform()->SetParent(parent->transform(), false);
  } else if (banner.banner) {
    made = engine::Instantiate(banner.banner, parent);
    banner.instance = engine::Ref<engine::GameObject>(made);
  } else {
    // Not in memory yet: the bundle goes first, and the banner comes with it.
    const std::string package = kit->packageName.value_or("");
    OfficialKitsDownloadsManager* downloads = OfficialKitsDownloadsManager::Get();
    // An empty package or "none" has no bundle to request, so such a kit gets no banner this way.
    if (downloads != nullptr && !package.empty() && package != "none") {
      downloads->SetBundlePriority(package, Quillon::RYAssetBundles::PriorityLayer::High);
      downloads->SetBundleAsDownloadable(package, true);
      downloads->SetLoadBundleByDefault(package, true);
    }
    return nullptr;
  }
  if (made == nullptr) return nullptr;
  made->transform()->SetLocalPosition(engine::Vector3::zero());
  made->transform()->SetLocalScale(engine::Vector3::one());
  return made;
}

void OfficialKitsManager::FreeBannerInstance(int32_t id, bool freeTemplateAlso) {
  const auto found = banners_.find(id);
  if (found == banners_.end()) return;
  if (engine::GameObject* made = found->second.instance.get()) engine::Object::Destroy(made);
  // With the template kept, the next GetBannerInstance makes a fresh object without a new load.
  found->second.instance.Reset();
  if (!freeTemplateAlso) return;
  found->second.banner.reset();
  const std::shared_ptr<OfficialKitDescription> kit = GetKitById(id);
  OfficialKitsDownloadsManager* downloads = OfficialKitsDownloadsManager::Get();
  // Withdraws the load-by-default request that GetBannerInstance made.
  if (downloads != nullptr && kit && kit->packageName && !kit->packageName->empty() && *kit->packageName != "none")
    downloads->SetLoadBundleByDefault(*kit->packageName, false);
}

void OfficialKitsManager::FreeAllOfficialKitBannersRAM() {
  for (int32_t id : order_) FreeBannerInstance(id, true);
}
