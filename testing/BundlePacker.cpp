/*
 * Turns folders or in-memory specs into bundle zips, each with a text manifest beside it.
 * PackCategory drives the whole path: it writes each spec to a scratch folder, lets Pack zip that
 * folder, then hands the results to PackCategoryManifest, which records their hashes and
 * dependencies in one more bundle. Both packing methods compute the hash before building the JSON
 * manifest that contains it, and both write through WriteZip. No state is kept between calls, so
 * everything passes through the returned PackedBundle values.
 */
#include <cstdlib>
#include "testing/BundlePacker.h"

#include <iterator>

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Crypto.h"

namespace freekick::testing {

std::vector<BundleSpec> BundlePacker::SpecsOfFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory()) folders.push_back(entry.path());
  // Directory iteration has no guaranteed order. Sorting keeps the bundle order stable, and the
  // category hash in PackCategoryManifest depends on that order.
  std::sort(folders.begin(), folders.end());
  std::vector<BundleSpec> bundles;
  for (const fs::path& folder : folders) {
    // Only the name and files are filled in; a folder carries no dependencies or scenes, so those
    // stay empty.
    BundleSpec spec;
    spec.name = folder.filename().string();
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
      if (!file.is_regular_file()) continue;
      std::ifstream in(file.path(), std::ios::binary);
      spec.files[fs::relative(file.path(), folder).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    bundles.push_back(std::move(spec));
  }
  return bundles;
}

std::filesystem::path BundlePacker::PackagedCategoryRoot(const std::string& category) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "data" / "bundles" / category;
}

std::vector<BundleSpec> BundlePacker::PackagedCategory(const std::string& category) {
  const std::filesystem::path root = PackagedCategoryRoot(category);
  std::error_code ec;
  // The error_code overload returns false instead of throwing when the root cannot be examined, so
  // that case also yields an empty list.
  if (!std::filesystem::is_directory(root, ec)) return {};
  return SpecsOfFolders(root);
}

namespace {

struct File {
  std::string name;
  std::string bytes;
};

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Hash128 HashOf(const std::string& text) {
  const platform::Bytes digest = platform::Crypto::Md5(platform::Crypto::AsBytes(text));
  engine::Hash128 hash;
  // The first eight digest bytes go into `high` and the rest into `low`, most significant byte
  // first: bytes 01 02 03 04 05 06 07 08 make `high` 0x0102030405060708.
  for (size_t i = 0; i < 16 && i < digest.size(); ++i) {
    uint64_t& half = i < 8 ? hash.high : hash.low;
    half = (half << 8) | digest[i];
  }
  return hash;
}

// Builds the archive under a ".part" name and renames it only after a successful close, so a
// failure part-way leaves any earlier file at `output` as it was.
void WriteZip(const std::filesystem::path& output, const std::vector<File>& files) {
  std::filesystem::create_directories(output.parent_path());
  std::filesystem::path part = output;
  part += ".part";
  int error = 0;
  zip_t* archive = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + part.string());
  for (const File& file : files) {
    // The final 0 tells libzip not to free the buffer; the bytes still belong to `files`.
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, file.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // A successful add hands the source to the archive, but after a failed one it is still ours
      // to free.
      if (source != nullptr) zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("cannot add " + file.name + " to " + output.string());
    }
  }
  // The buffers must live until the archive is written, which happens here.
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it has to be discarded to release it.
    zip_discard(archive);
    throw std::runtime_error("cannot write " + output.string());
  }
  std::filesystem::rename(part, output);
}

}  // namespace

PackedBundle BundlePacker::Pack(const std::filesystem::path& folder, const std::filesystem::path& output,
                                const std::string& bundleName, const std::vector<std::string>& dependencies,
                                const std::vector<std::string>& scenes) {
  std::vector<File> files;
  // A folder that does not exist is no error: the bundle then holds only its manifest.
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      files.push_back({std::filesystem::relative(entry.path(), folder).generic_string(), Read(entry.path())});
    }
  }
  // Sorted by name so that the hash and asset list do not depend on the order of the directory
  // walk.
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });

  std::string hashed = bundleName;
  nlohmann::json assets = nlohmann::json::array();
  for (const File& file : files) {
    // The size marks where the content ends. Bundle "kits" with a file "a.txt" holding "hi" hashes
    // "kits\na.txt\n2\nhi". Dependencies and scenes do not enter the hash.
    hashed += '\n' + file.name + '\n' + std::to_string(file.bytes.size()) + '\n' + file.bytes;
    assets.push_back(file.name);
  }
  PackedBundle packed{bundleName, HashOf(hashed), dependencies, output};
  const nlohmann::json manifest = {{"name", bundleName},       {"hash", packed.hash.ToString()},
                                   {"dependencies", dependencies}, {"assets", assets},
                                   {"scenes", scenes}};
  // Added after the hash and asset list are complete, so the manifest counts in neither. WriteZip
  // overwrites equal names, so this entry replaces a folder file of the same name.
  files.push_back({engine::AssetBundle::kManifestEntry, manifest.dump(2)});
  WriteZip(output, files);
  std::ofstream(output.string() + ".manifest", std::ios::binary) << TextManifest(packed);
  return packed;
}

PackedBundle BundlePacker::PackCategoryManifest(const std::filesystem::path& output, const std::string& categoryName,
                                                const std::vector<PackedBundle>& bundles) {
  nlohmann::json listed = nlohmann::json::object();
  std::string hashed = categoryName;
  for (const PackedBundle& bundle : bundles) {
    listed[bundle.name] = {{"hash", bundle.hash.ToString()}, {"dependencies", bundle.dependencies}};
    // Each bundle's own hash goes in, so changed content in one bundle also changes the category's
    // hash.
    hashed += '\n' + bundle.name + ' ' + bundle.hash.ToString();
  }
  PackedBundle packed{categoryName, HashOf(hashed), {}, output};
  const nlohmann::json manifest = {{"name", categoryName}, {"hash", packed.hash.ToString()},
                                   {"assets", nlohmann::json::array()}, {"bundles", listed}};
  WriteZip(output, {{engine::AssetBundle::kManifestEntry, manifest.dump(2)}});
  std::ofstream(output.string() + ".manifest", std::ios::binary) << TextManifest(packed);
  return packed;
}

std::vector<PackedBundle> BundlePacker::PackCategory(const std::filesystem::path& root, const std::string& category,
                                                     const std::vector<BundleSpec>& bundles) {
  const std::filesystem::path folder = root / category;
  const std::filesystem::path sources = root / (".sources_" + category);
  std::vector<PackedBundle> packed;
  for (const BundleSpec& spec : bundles) {
    const std::filesystem::path source = sources / spec.name;
    // Files left by an interrupted run would otherwise be packed as assets.
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source);
    for (const auto& [path, content] : spec.files) {
      std::filesystem::create_directories((source / path).parent_path());
      // The temporary stream closes at the end of this statement, so the content is on disk before
      // Pack reads it.
      std::ofstream(source / path, std::ios::binary) << content;
    }
    packed.push_back(Pack(source, folder / spec.name, spec.name, spec.dependencies, spec.scenes));
  }
  std::filesystem::remove_all(sources);
  PackCategoryManifest(folder / category, category, packed);
  return packed;
}

std::string BundlePacker::TextManifest(const PackedBundle& bundle) {
  std::string text =
      "ManifestFileVersion: 0\n"
      "Hashes:\n"
      "  AssetFileHash:\n"
      "    serializedVersion: 2\n"
      "    Hash: " + bundle.hash.ToString() + "\n"
      "HashAppended: 0\n"
      "Dependencies:";
  // With dependencies "a" and "b" the text ends in "Dependencies:", "- a" and "- b" on separate
  // lines; with none it ends in "Dependencies: []".
  if (bundle.dependencies.empty()) {
    text += " []\n";
  } else {
    text += "\n";
    for (const std::string& dependency : bundle.dependencies) text += "- " + dependency + "\n";
  }
  return text;
}

}  // namespace freekick::testing
