/*
 * Holds the campaign index in memory and answers which campaigns to fetch at a given time. Fields
 * reads the authored records, BuildBindings turns those into live bindings keyed by property name,
 * and ProcessDataAccesses runs them. BoundProperties supplies the writers through which a binding
 * can replace one of the three name lists. Load builds the bindings but does not run them, so a
 * caller who needs bound values must call ProcessDataAccesses before CampaignsToDownload reads
 * downloadList.
 */
#include "promotions/engine/PackageFile.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PackageFile);

void PromoPackageInfo::Fields(engine::FieldVisitor& v) {
  v.Field("CampaignId", CampaignId);
  v.Field("ManifestName", ManifestName);
  v.Field("DownloadDate", DownloadDate);
  v.Field("UserDefinedDownloadDate", UserDefinedDownloadDate);
  v.Field("ExpireDate", ExpireDate);
  v.Field("UserDefinedExpireDate", UserDefinedExpireDate);
}

void PackageFile::Fields(engine::FieldVisitor& v) {
  v.Field("DownloadOffset", DownloadOffset);
  v.Field("Packages", Packages);
  v.Field("persistentDependencies", persistentDependencies);
  v.Field("implicitDependencies", implicitDependencies);
  v.Field("downloadList", downloadList);
  v.Field("dataAccesses", dataAccesses);
}

namespace {
// The returned writer keeps a member pointer, not an object, so one writer serves every
// PackageFile. Its static_cast is unchecked: the target must really be a PackageFile.
PropertyWriter WritesNames(std::vector<std::string> PackageFile::*member) {
  return [member](IBindingTarget& target, const DataValue& value) {
    auto& file = static_cast<PackageFile&>(target);
    // An empty list resolves to an absent value: the list is cleared.
    if (std::holds_alternative<std::monostate>(value)) {
      (file.*member).clear();
      return true;
    }
    const auto* names = std::get_if<std::vector<std::string>>(&value);
    // A value of another type is refused and the list keeps its old content.
    if (names == nullptr) return false;
    file.*member = *names;
    return true;
  };
}
}  // namespace

const PropertyRegistry& PackageFile::BoundProperties() const {
  static const PropertyRegistry properties = {
      {"PersistentDependencies", WritesNames(&PackageFile::persistentDependencies)},
      {"ImplicitDependencies", WritesNames(&PackageFile::implicitDependencies)},
      {"DownloadList", WritesNames(&PackageFile::downloadList)},
  };
  return properties;
}

void PackageFile::BuildBindings() {
  // Clearing first lets the bindings be rebuilt. When two records name the same property, the
  // later one replaces the earlier.
  dataAccessDictionary.clear();
  for (const DataAccessRecord& record : dataAccesses)
    if (std::shared_ptr<DataAccess> binding = record.Build(this))
      dataAccessDictionary[record.PropertyName] = std::move(binding);
}

void PackageFile::ProcessDataAccesses() {
  for (const auto& [property, binding] : dataAccessDictionary)
    if (binding) binding->Process();
}

std::shared_ptr<PackageFile> PackageFile::Load(std::string_view path) {
  std::shared_ptr<PackageFile> file = engine::Resources::Load<PackageFile>(path);
  if (!file) {
    engine::Debug::LogError("Promotion campaigns index '" + std::string(path) + "' was not loaded");
    return file;
  }
  file->BuildBindings();
  return file;
}

std::vector<std::string> PackageFile::CampaignIds() const {
  std::vector<std::string> ids;
  for (const PromoPackageInfo& info : Packages) ids.push_back(info.CampaignId);
  return ids;
}

std::vector<std::string> PackageFile::CampaignsToDownload(int64_t now) const {
  std::vector<std::string> ids;
  for (const PromoPackageInfo& info : Packages) {
    const bool listed = std::find(downloadList.begin(), downloadList.end(), info.CampaignId) != downloadList.end();
    // With dates 100 and 200, `now` passes at 100 and 199 but not at 200. An ExpireDate left at 0
    // shuts the campaign out for any non-negative `now`.
    if (listed && now >= info.DownloadDate && now < info.ExpireDate) ids.push_back(info.CampaignId);
  }
  return ids;
}

}  // namespace Quillon::PromoSystem
