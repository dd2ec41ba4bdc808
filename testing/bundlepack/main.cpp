// Packs readable bundle folders into the packaged bundles of the application:
//   freekick_bundle_pack <sources> <output>
// <sources>/<category>/<bundle>/... (every file an asset) becomes
// <output>/<category>/<bundle> with its text manifest "<bundle>.manifest". Each file is written
// beside its place and renamed into it, so a reader never sees half a bundle.

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "testing/BundlePacker.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <sources> <output>\n", argv[0]);
    return 2;
  }
  const fs::path sources = argv[1];
  const fs::path output = argv[2];
  try {
    for (const auto& category : fs::directory_iterator(sources)) {
      if (!category.is_directory()) continue;
      const std::string name = category.path().filename().string();
      const fs::path staging = output / (".staging_" + name + "_" + std::to_string(::getpid()));
      fs::remove_all(staging);
      for (const auto& bundle : fs::directory_iterator(category.path())) {
        if (!bundle.is_directory()) continue;
        const std::string bundleName = bundle.path().filename().string();
        freekick::testing::BundlePacker::Pack(bundle.path(), staging / bundleName, bundleName);
      }
      fs::create_directories(output / name);
      for (const auto& file : fs::directory_iterator(staging)) fs::rename(file.path(), output / name / file.path().filename());
      fs::remove_all(staging);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "freekick_bundle_pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
