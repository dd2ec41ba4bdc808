#pragma once
// Packs a folder into an asset bundle file (a zip with its manifest.json) and writes the text
// manifest that accompanies a built bundle ("<bundle>.manifest", with the asset hash under
// Hashes / AssetFileHash / Hash). A category's manifest bundle lists packed bundles with their
// hashes and dependencies. Tests and the packaged data use it to make bundles.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"

namespace freekick::testing {

struct PackedBundle {
  std::string name;
  engine::Hash128 hash;
  std::vector<std::string> dependencies;
  std::filesystem::path file;
};

// One bundle of a category to pack: its files (path in the bundle -> content), dependencies and
// scenes (paths of scene files among its files).
struct BundleSpec {
  std::string name;
  std::map<std::string, std::string> files;
  std::vector<std::string> dependencies;
  std::vector<std::string> scenes;
};

class BundlePacker {
 public:
  // Each folder directly under `root`, in name order, as a bundle of its files (paths relative to
  // the folder, '/'-separated).
  static std::vector<BundleSpec> SpecsOfFolders(const std::filesystem::path& root);
  // A category's folder in the packaged data (of the checkout named by FREEKICK_SOURCE_DIR, else
  // of the working folder), and its bundles as SpecsOfFolders reads them (none if it is missing).
  static std::filesystem::path PackagedCategoryRoot(const std::string& category);
  static std::vector<BundleSpec> PackagedCategory(const std::string& category);
  // Every file below `folder` becomes an asset named by its '/'-separated path; the hash is the
  // MD5 of the names and contents. Throws std::runtime_error when the bundle cannot be written.
  static PackedBundle Pack(const std::filesystem::path& folder, const std::filesystem::path& output,
                           const std::string& bundleName, const std::vector<std::string>& dependencies = {},
                           const std::vector<std::string>& scenes = {});
  // A bundle named after the category that carries the manifest of the given bundles.
  static PackedBundle PackCategoryManifest(const std::filesystem::path& output, const std::string& categoryName,
                                           const std::vector<PackedBundle>& bundles);
  // A category as its server holds it: "<root>/<category>/<bundle>" with its ".manifest" for each
  // bundle, and the manifest bundle "<root>/<category>/<category>". Returns the bundles in order.
  static std::vector<PackedBundle> PackCategory(const std::filesystem::path& root, const std::string& category,
                                                const std::vector<BundleSpec>& bundles);
  // The text manifest of a built bundle.
  static std::string TextManifest(const PackedBundle& bundle);
};

}  // namespace freekick::testing
