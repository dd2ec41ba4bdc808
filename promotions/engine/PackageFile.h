#pragma once
// The index of every campaign ("CampaignsInfo"): which campaign bundles exist
// and in which time window each is fetched.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "promotions/engine/DataAccess.h"

namespace engine {
class FieldVisitor;
}

namespace Quillon::PromoSystem {

struct PromoPackageInfo {
  std::string CampaignId;
  std::string ManifestName;
  int64_t DownloadDate = 0;
  bool UserDefinedDownloadDate = false;
  int64_t ExpireDate = 0;
  bool UserDefinedExpireDate = false;
  void Fields(engine::FieldVisitor& v);
};

class PackageFile : public IBindingTarget {
 public:
  static constexpr const char* kAssetName = "CampaignsInfo";

  void Fields(engine::FieldVisitor& v);
  const PropertyRegistry& BoundProperties() const override;
  // The authored bindings built into the dictionary; run once after the index is read.
  void BuildBindings();
  // Every binding of the index applied, in property-name order.
  void ProcessDataAccesses();
  // data/resources/<path>; none, logged, when it does not load.
  static std::shared_ptr<PackageFile> Load(std::string_view path);

  // Every listed campaign id, in order.
  std::vector<std::string> CampaignIds() const;
  // The campaigns to fetch at `now`: listed for download, with `now` in [DownloadDate, ExpireDate).
  std::vector<std::string> CampaignsToDownload(int64_t now) const;

  int32_t DownloadOffset = 0;
  std::vector<PromoPackageInfo> Packages;
  std::vector<std::string> persistentDependencies;
  std::vector<std::string> implicitDependencies;
  std::vector<std::string> downloadList;
  std::vector<DataAccessRecord> dataAccesses;  // as authored
  // Player-dependent lists, by the property they write.
  std::map<std::string, std::shared_ptr<DataAccess>> dataAccessDictionary;
};

}  // namespace Quillon::PromoSystem
