#pragma once
// The dev server's sample official kit: the banner bundle of the first
// packaged kit, packed into a content folder's official-kits category. Its
// readable sources sit beside the dev server; the client never carries them.
//
// Header only: the executables that use it link the game.

#include <cstdlib>
#include <filesystem>

#include "testing/BundlePacker.h"

namespace freekick::testing {

inline std::filesystem::path OfficialKitsSampleRoot() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "testing" / "devserver" / "OfficialKits";
}

// `content`: the host's root (the folder that holds "gfx-4").
inline void PackOfficialKitsSample(const std::filesystem::path& content,
                                   const std::filesystem::path& sources = OfficialKitsSampleRoot()) {
  BundlePacker::PackCategory(content / "gfx-4", "Linux_OfficialKits", BundlePacker::SpecsOfFolders(sources));
}

}  // namespace freekick::testing
