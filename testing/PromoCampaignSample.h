#pragma once
// The dev server's sample campaign (index, one campaign, one visual), packed into a
// content folder's promotion category. Its readable sources sit beside the dev
// server; the client never carries them.
//
// Header only: the executables that use it link the game.

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace freekick::testing
