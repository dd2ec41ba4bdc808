// A category's folder of the bundle cache as an earlier run left it, read as
// the next start reads it: the scan that finishes downloads stopped before
// their cache file, reads every ".cache" file and drops left-over temporary
// manifests, then each cache file's check. The input is the folder's files:
// a name line, then the file's bytes up to a NUL byte, for each file; names
// stay inside the folder (sub-folders allowed). After the scan, each cache
// file the table holds, rewritten at focus loss, reads back with its hash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "fuzz/FuzzHarness.h"

namespace {

namespace fs = std::filesystem;
using Quillon::RYAssetBundles::CategoryDefinitionData;
using Quillon::RYAssetBundles::Internal::CacheData;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesCaching;

constexpr const char* kCategory = "fz";

// A relative path of plain parts: letters, digits and "._-", no "." or ".." part.
bool StaysInFolder(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
        return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzEngine engine;
  const fs::path folder = fs::path(RYAssetBundlesCaching::GetBundleFolderPath(kCategory));
  std::string_view rest = fuzz::AsText(data, size);
  int files = 0;
  while (!rest.empty() && files < 64) {
    const size_t line = rest.find('\n');
    if (line == std::string_view::npos) break;
    const std::string_view name = rest.substr(0, line);
    rest = rest.substr(line + 1);
    const size_t nul = rest.find('\0');
    const std::string_view bytes = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    if (!StaysInFolder(name)) continue;
    // A name under one already written as a file, or naming a folder, is left out.
    std::error_code ec;
    fs::create_directories((folder / name).parent_path(), ec);
    if (ec || fs::is_directory(folder / name, ec)) continue;
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) continue;
    ++files;
  }

  CategoryDefinitionData category(std::string("https://cdn.example/") + kCategory);
  if (!RYAssetBundlesCaching::Initialize(category)) return 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.path().extension() != RYAssetBundlesCaching::CACHE_FILE_EXTENSION) continue;
    std::optional<CacheData> content;
    RYAssetBundlesCaching::CacheFileIsValid(entry.path().string(), content);
  }

  const std::vector<std::string> cached = RYAssetBundlesCaching::GetCachedPaths();
  std::vector<std::pair<std::string, std::string>> hashes;
  for (const std::string& cachePath : cached) {
    // A cache file whose bundle is gone may stay listed: the loader checks the bundle's file.
    const std::optional<std::string> bundle = RYAssetBundlesCaching::GetBundlePath(cachePath);
    if (!bundle) fuzz::Fail("the table lists " + cachePath + ", which names no bundle");
    if (!RYAssetBundlesCaching::GetCacheData(cachePath)) fuzz::Fail("the table lists " + cachePath + " without its record");
    const std::string name = fs::relative(*bundle, folder, ec).generic_string();
    std::string hash;
    if (!RYAssetBundlesCaching::LocalHashIsInRam(kCategory, name, hash)) continue;
    RYAssetBundlesCaching::UpdateUnixTimeStamp(kCategory, name);
    hashes.emplace_back(cachePath, hash);
  }
  RYAssetBundlesCaching::OnLostFocus();
  for (const auto& [cachePath, hash] : hashes) {
    std::optional<CacheData> content;
    if (!RYAssetBundlesCaching::CacheFileIsValid(cachePath, content))
      fuzz::Fail("the rewritten " + cachePath + " is not a valid cache file");
    // Hashes are compared as the cache compares them, without regard to case.
    std::string read = content->hashcode;
    std::string kept = hash;
    for (std::string* text : {&read, &kept})
      for (char& c : *text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (read != kept) fuzz::Fail("the rewritten " + cachePath + " holds another hash");
  }
  return 0;
}
