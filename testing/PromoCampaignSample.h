#pragma once
// The dev server's sample campaign (index, one campaign, one visual), packed into a
// content folder's promotion category. Its readable sources sit beside the dev
// server; the client never carries them.
//
// Header only: the executables that use it link the game.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testing/BundlePacker.h"

namespace freekick::testing {

inline std::filesystem::path PromoCampaignSampleRoot() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "testing" / "devserver" / "PromoBundles";
}

// `content`: the host's root (the folder that holds "gfx-4").
inline void PackPromoCampaignSample(const std::filesystem::path& content,
                                    const std::filesystem::path& sources = PromoCampaignSampleRoot()) {
  BundlePacker::PackCategory(content / "gfx-4", "Linux_PromoBundles", BundlePacker::SpecsOfFolders(sources));
}

// Several samples served together, as a deployment serves every running
// campaign: the bundles of each, and one index naming the campaigns of all.
inline void PackPromoCampaignSamples(const std::filesystem::path& content,
                                     const std::vector<std::filesystem::path>& sources) {
  constexpr const char* kIndex = "campaigns_info";
  constexpr const char* kIndexFile = "CampaignsInfo.json";
  std::vector<BundleSpec> specs;
  nlohmann::json index;
  for (const std::filesystem::path& source : sources) {
    for (BundleSpec& spec : BundlePacker::SpecsOfFolders(source)) {
      const auto file = spec.files.find(kIndexFile);
      if (spec.name != kIndex || file == spec.files.end()) {
        specs.push_back(std::move(spec));
        continue;
      }
      const nlohmann::json more = nlohmann::json::parse(file->second, nullptr, false);
      if (more.is_discarded()) continue;
      if (index.is_null()) {
        index = more;
        continue;
      }
      for (const char* list : {"Packages", "downloadList"})
        for (const nlohmann::json& entry : more["fields"].value(list, nlohmann::json::array()))
          index["fields"][list].push_back(entry);
    }
  }
  if (!index.is_null()) specs.push_back(BundleSpec{kIndex, {{kIndexFile, index.dump(1)}}, {}, {}});
  BundlePacker::PackCategory(content / "gfx-4", "Linux_PromoBundles", specs);
}

}  // namespace freekick::testing
