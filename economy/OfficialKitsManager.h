#pragma once
// The official kits and their display order per country, as the
// configuration hands them over, and the kits' banners once their bundles
// are in memory. The kit shop is built on this by the official-kits area.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/OfficialKitRecords.h"
#include "core/Manager.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class OfficialKitsManager : public Manager<OfficialKitsManager> {
 public:
  using OfficialKitDescription = ::OfficialKitDescription;
  using OfficialKitOrder = ::OfficialKitOrder;
  // The text id of the last page, announcing more kits.
  static constexpr const char* kComingSoonTextId = "more_kits_coming_sonn";
  static constexpr const char* kDefaultCountry = "default";

  // A page of the kit list: a kit, or the text page that ends the list.
  struct ListEntry {
    std::shared_ptr<OfficialKitDescription> kit;
    std::string textId;
  };

  // A kit bought in the shop became owned: the main page cheers once on its next showing.
  static inline bool AnimateExultForOfficialKit = false;

  // Keeps the kits this client version may show, by id and by name, and the
  // orders by country (the first of each wins). The maps only grow.
  void Setup(const std::vector<std::shared_ptr<OfficialKitDescription>>& allOfficialKitsList,
             const std::vector<OfficialKitOrder>& officialKitsOrderList);

  int32_t GetOfficialKitsCounts() const { return static_cast<int32_t>(order_.size()); }
  // In the order the kits were added.
  std::vector<int32_t> GetOfficialKitsIds() const { return order_; }
  std::vector<ListEntry> GetOfficialKitsList(bool includeComingSoonItem) const;
  // The kits in the country's order, else in the "default" order; kits the
  // order does not name are not shown. Without either order, all kits.
  std::vector<ListEntry> GetOfficialKitsListByCountryCode(const std::string& countryCode,
                                                           bool includeComingSoonItem) const;
  std::shared_ptr<OfficialKitDescription> GetOfficialKitDescription(int32_t id) const { return GetKitById(id); }

  std::shared_ptr<OfficialKitDescription> GetKitById(int32_t id) const;
  std::shared_ptr<OfficialKitDescription> GetKitByName(const std::string& name) const;
  const OfficialKitOrder* GetOrder(const std::string& countryCode) const;
  size_t KitCount() const { return byId_ ? byId_->size() : 0; }

  // ---- banners ----
  // A known kit's banner template arrived with its bundle.
  void BannerTemplateLoaded(int32_t id, std::shared_ptr<engine::Template> banner);
  bool HasBannerTemplate(int32_t id) const;
  // The kit's banner under `parent`; null while its bundle is not in memory,
  // in which case the bundle is asked for first.
  engine::GameObject* GetBannerInstance(int32_t id, engine::GameObject* parent);
  void FreeBannerInstance(int32_t id, bool freeTemplateAlso);
  void FreeAllOfficialKitBannersRAM();

 private:
  struct Banner {
    std::shared_ptr<engine::Template> banner;
    engine::Ref<engine::GameObject> instance;
  };

  std::optional<std::map<int32_t, std::shared_ptr<OfficialKitDescription>>> byId_;
  std::optional<std::map<std::string, std::shared_ptr<OfficialKitDescription>>> byName_;
  std::optional<std::map<std::string, OfficialKitOrder>> orders_;
  std::vector<int32_t> order_;
  std::map<int32_t, Banner> banners_;
};
