#pragma once
// The official kits' banner bundles. A kit's bundle holds an object named
// "data_" and the kit id; its first rectangle child is the kit's banner.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

namespace engine {
class BundleAsset;
class Template;
}  // namespace engine

class OfficialKitsDownloadsManager : public SingleDownloadsManager<OfficialKitsDownloadsManager> {
 public:
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;

  // The banners a bundle's content holds, by kit id; objects of any other
  // name, a bad id or no rectangle child give none.
  static std::vector<std::pair<int32_t, std::shared_ptr<engine::Template>>> BannersIn(
      const std::vector<std::shared_ptr<engine::BundleAsset>>& content);
};
