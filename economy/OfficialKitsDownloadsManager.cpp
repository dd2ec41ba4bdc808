#include "economy/OfficialKitsDownloadsManager.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "economy/OfficialKitsManager.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(OfficialKitsDownloadsManager, DownloadsBaseManager);

namespace {

constexpr std::string_view kPrefix = "data_";

// Only the id as the content pipeline writes it: "02" or "-3" would read as
// another kit's number than the one the object is named after.
bool ParseId(std::string_view text, int32_t& id) {
  if (text.empty() || text.front() < '0' || text.front() > '9' || (text.front() == '0' && text.size() > 1)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size();
}

bool IsRectangle(const nlohmann::json& object) {
  if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
  for (const nlohmann::json& component : object["components"])
    if (component.is_object() && component.value("type", std::string()) == "RectTransform") return true;
  return false;
}

}  // namespace

std::vector<std::pair<int32_t, std::shared_ptr<engine::Template>>> OfficialKitsDownloadsManager::BannersIn(
    const std::vector<std::shared_ptr<engine::BundleAsset>>& content) {
  std::vector<std::pair<int32_t, std::shared_ptr<engine::Template>>> banners;
  for (const std::shared_ptr<engine::BundleAsset>& asset : content) {
    if (!asset || asset->name().rfind(kPrefix, 0) != 0) continue;
    const std::shared_ptr<engine::Template> object = asset->AsTemplate();
    if (!object) continue;
    // "data_12": the part after the first "_" up to any next one is the kit id.
    // The object is named after the asset's file, which in a folder may not carry the prefix.
    const std::string_view name = object->name();
    if (name.rfind(kPrefix, 0) != 0) continue;
    std::string_view rest = name.substr(kPrefix.size());
    rest = rest.substr(0, rest.find('_'));
    int32_t id = 0;
    if (!ParseId(rest, id)) continue;
    const nlohmann::json& data = object->data();
    if (!data.contains("children") || !data["children"].is_array()) continue;
    for (const nlohmann::json& child : data["children"]) {
      if (!IsRectangle(child)) continue;
      const std::string name = child.value("name", "banner_" + std::to_string(id));
      banners.emplace_back(id, std::make_shared<engine::Template>(name, object->file(), child));
      break;
    }
  }
  return banners;
}

void OfficialKitsDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  const auto content = GetManagedBundleContentLoadedData(bundleName);
  if (!content) return;
  OfficialKitsManager* kits = OfficialKitsManager::Get();
  if (kits == nullptr) return;
  for (auto& [id, banner] : BannersIn(*content)) kits->BannerTemplateLoaded(id, std::move(banner));
}
