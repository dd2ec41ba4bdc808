#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"
#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/AtomicFile.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;

namespace Quillon::RYAssetBundles::Internal {

namespace {

// The cache table, in the order its entries were met (the tie-break of the eviction).
struct Table {
  std::map<std::string, CacheData> entries;
  std::vector<std::string> order;

  CacheData* Find(const std::string& path) {
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : &it->second;
  }
  void Set(const std::string& path, const CacheData& data) {
    auto [it, added] = entries.insert_or_assign(path, data);
    if (added) order.push_back(path);
  }
  void Remove(const std::string& path) {
    if (entries.erase(path) == 0) return;
    order.erase(std::remove(order.begin(), order.end(), path), order.end());
  }
};

struct State {
  std::optional<std::vector<FileData>> persistentBundles;
  Table table;
  bool cacheUsed = false;
};

State& S() {
  static State state;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { state = State{}; }); });
  return state;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string RemoveEvery(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

std::optional<uint64_t> ParseUnsigned(const std::string& text) {
  uint64_t value = 0;
  if (text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Lines as a text reader gives them: a newline at the very end makes no empty line of its own.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool DeleteIfExists(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return !error;
  return fs::remove(path, error) && !error;
}

}  // namespace

// ---- paths ----

std::string RYAssetBundlesCaching::GetRootFolderPath() {
  return RYAssetBundlesStringExtensions::AdaptSlashes(engine::Application::persistentDataPath() + "/" +
                                                     RYAssetBundlesConfigurationData::RootFolderName());
}

std::string RYAssetBundlesCaching::GetBundleFolderPath(const std::string& category) {
  return RYAssetBundlesStringExtensions::AdaptSlashes(GetRootFolderPath() + "/" + category);
}

std::string RYAssetBundlesCaching::GetBundlePath(const std::string& category, const std::string& bundleName,
                                                 std::initializer_list<const char*> suffixes) {
  std::string path = GetBundleFolderPath(category) + "/" + bundleName;
  for (const char* suffix : suffixes) path += suffix;
  return RYAssetBundlesStringExtensions::AdaptSlashes(path);
}

std::optional<std::string> RYAssetBundlesCaching::GetBundlePath(const std::string& cachePath) {
  if (cachePath.empty()) return std::nullopt;
  return RemoveEvery(cachePath, CACHE_FILE_EXTENSION);
}

std::string RYAssetBundlesCaching::GetCacheFilePath(const std::string& category, const std::string& bundleName) {
  return GetBundlePath(category, bundleName, {CACHE_FILE_EXTENSION});
}

std::string RYAssetBundlesCaching::GetManifestFilePath(const std::string& category, const std::string& bundleName) {
  return GetBundlePath(category, bundleName, {MANIFEST_FILE_EXTENSION});
}

std::optional<std::string> RYAssetBundlesCaching::GetManifestFilePath(const std::string& bundlePath) {
  if (bundlePath.empty()) return std::nullopt;
  return bundlePath + MANIFEST_FILE_EXTENSION;
}

bool RYAssetBundlesCaching::InternalAssetExists(const std::string& path, bool includeFolders) {
  if (path.empty()) return false;
  std::error_code error;
  return fs::is_regular_file(path, error) || (includeFolders && fs::is_directory(path, error));
}

bool RYAssetBundlesCaching::BundleExists(const std::string& category, const std::string& bundleName) {
  return InternalAssetExists(GetBundlePath(category, bundleName), false);
}

bool RYAssetBundlesCaching::CacheFileExists(const std::string& category, const std::string& bundleName) {
  return InternalAssetExists(GetCacheFilePath(category, bundleName), false);
}

bool RYAssetBundlesCaching::ManifestFileExists(const std::string& category, const std::string& bundleName) {
  return InternalAssetExists(GetManifestFilePath(category, bundleName), false);
}

// ---- records ----

bool RYAssetBundlesCaching::Initialize(CategoryDefinitionData& categoryData) {
  S().cacheUsed = true;
  if (categoryData.Category().empty()) return false;
  const std::string folder = GetBundleFolderPath(categoryData.Category());
  std::vector<std::string> cacheFiles, manifests, temporaries;
  try {
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      if (EndsWith(file, CACHE_FILE_EXTENSION)) cacheFiles.push_back(file);
      if (EndsWith(file, MANIFEST_FILE_EXTENSION)) manifests.push_back(file);
      if (EndsWith(file, TEMPORARY_MANIFEST_FILE_EXTENSION)) temporaries.push_back(file);
    }
  } catch (const fs::filesystem_error& e) {
    engine::Debug::LogError("[AssetBundleCaching] cannot prepare '" + folder + "': " + e.what());
    return false;
  }

  // Downloads that stopped between the transfer and the cache file are finished here.
  for (const std::string& manifest : manifests) {
    const std::string bundlePath = RemoveEvery(manifest, MANIFEST_FILE_EXTENSION);
    const std::string cachePath = bundlePath + CACHE_FILE_EXTENSION;
    // Its own cache file only: "late2.cache" says nothing of "late".
    const bool hasCacheFile = std::find(cacheFiles.begin(), cacheFiles.end(), cachePath) != cacheFiles.end();
    if (hasCacheFile) continue;
    if (!InternalGenerateCacheFileFromManifest(manifest, cachePath, true, false)) {
      // A manifest without a usable hash would fail the category at every attempt: the bundle
      // goes instead, and is downloaded again when wanted.
      engine::Debug::LogError("[AssetBundleCaching] Initialization failed for '" + bundlePath +
                              "': its manifest gives no valid hash; the bundle is dropped from the cache");
      DeleteAssetBundle(cachePath);
      continue;
    }
    cacheFiles.push_back(cachePath);
  }

  for (const std::string& cachePath : cacheFiles) {
    std::optional<CacheData> content;
    if (!CacheFileIsValid(cachePath, content)) {
      // Likewise: one damaged cache file must not keep the whole category from its manifest.
      engine::Debug::LogError("[AssetBundleCaching] '" + cachePath +
                              "' is not a valid cache file; the bundle is dropped from the cache");
      S().table.Remove(cachePath);
      DeleteAssetBundle(cachePath);
      continue;
    }
    if (const CacheData* known = S().table.Find(cachePath)) {
      if (known->downloadedInCurrentSession) content->downloadedInCurrentSession = true;
      // A use this run is written to the file only at focus loss: the file may be older.
      content->unixTimestamp = std::max(content->unixTimestamp, known->unixTimestamp);
    }
    S().table.Set(cachePath, *content);
  }

  for (auto it = temporaries.rbegin(); it != temporaries.rend(); ++it) {
    if (!DeleteIfExists(*it)) engine::Debug::LogError("Sharing violation!!!!");
  }
  return true;
}

bool RYAssetBundlesCaching::InternalGenerateCacheFileFromManifest(const std::string& manifestPath,
                                                                  const std::string& cachePath, bool storeData,
                                                                  bool isJustDownloaded) {
  if (manifestPath.empty() || cachePath.empty()) return false;
  const auto hash = RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath(manifestPath);
  if (!hash || !engine::Hash128::Parse(*hash).isValid()) return false;
  if (!WriteCacheFile(cachePath, {*hash, std::to_string(GetCurrentUnixTimestamp())})) return false;
  DeleteIfExists(manifestPath);
  if (!storeData) return true;
  std::optional<CacheData> content;
  if (!CacheFileIsValid(cachePath, content)) return false;
  const CacheData* known = S().table.Find(cachePath);
  content->downloadedInCurrentSession = isJustDownloaded || (known && known->downloadedInCurrentSession);
  S().table.Set(cachePath, *content);
  return true;
}

bool RYAssetBundlesCaching::GenerateCacheFileFromManifest(const std::string& category, const std::string& bundleName) {
  S().cacheUsed = true;
  return InternalGenerateCacheFileFromManifest(GetManifestFilePath(category, bundleName),
                                               GetCacheFilePath(category, bundleName), true, true);
}

bool RYAssetBundlesCaching::LoadLocalHashFromCacheFile(const std::string& category, const std::string& bundleName,
                                                       std::string& localHash) {
  S().cacheUsed = true;
  localHash.clear();
  const std::string cachePath = GetCacheFilePath(category, bundleName);
  std::optional<CacheData> content;
  if (cachePath.empty() || !CacheFileIsValid(cachePath, content)) return false;
  if (const CacheData* known = S().table.Find(cachePath); known && known->downloadedInCurrentSession) {
    content->downloadedInCurrentSession = true;
  }
  S().table.Set(cachePath, *content);
  localHash = content->hashcode;
  return true;
}

bool RYAssetBundlesCaching::LocalHashIsInRam(const std::string& category, const std::string& bundleName,
                                             std::string& hashcode) {
  S().cacheUsed = true;
  hashcode.clear();
  const CacheData* entry = S().table.Find(GetCacheFilePath(category, bundleName));
  if (entry == nullptr || entry->hashcode.empty()) return false;
  hashcode = entry->hashcode;
  return true;
}

void RYAssetBundlesCaching::StoreCacheData(const std::string& path, const CacheData& data) { S().table.Set(path, data); }

std::optional<CacheData> RYAssetBundlesCaching::GetCacheData(const std::string& cachePath) {
  const CacheData* entry = S().table.Find(cachePath);
  return entry ? std::optional<CacheData>(*entry) : std::nullopt;
}

std::vector<std::string> RYAssetBundlesCaching::GetCachedPaths() { return S().table.order; }

void RYAssetBundlesCaching::UpdateUnixTimeStamp(const std::string& category, const std::string& bundleName) {
  if (CacheData* entry = S().table.Find(GetCacheFilePath(category, bundleName))) {
    entry->unixTimestamp = GetCurrentUnixTimestamp();
  }
}

uint64_t RYAssetBundlesCaching::GetCurrentUnixTimestamp() {
  const int64_t ticks = platform::DateTime::UtcNow().Ticks() - platform::DateTime::UnixEpochTicks;
  return ticks < 0 ? 0 : static_cast<uint64_t>(ticks / 10'000'000);
}

std::optional<std::vector<std::string>> RYAssetBundlesCaching::GetCacheFileContent(const std::string& cachePath) {
  if (cachePath.empty()) return std::nullopt;
  std::ifstream in(cachePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return SplitLines(text.str());
}

bool RYAssetBundlesCaching::CacheFileIsValid(const std::string& cachePath, std::optional<CacheData>& content) {
  content.reset();
  const auto lines = GetCacheFileContent(cachePath);
  if (!lines || lines->size() != 2) return false;
  const std::string& hash = (*lines)[static_cast<size_t>(CacheFileLinesOrder::Hash)];
  const auto time = ParseUnsigned((*lines)[static_cast<size_t>(CacheFileLinesOrder::UnixTimestamp)]);
  if (!engine::Hash128::Parse(hash).isValid() || !time) return false;
  content = CacheData(hash, *time);
  return true;
}

bool RYAssetBundlesCaching::WriteCacheFile(const std::string& cachePath, const std::vector<std::string>& lines) {
  if (cachePath.empty()) return false;
  if (lines.empty()) return true;
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  try {
    platform::AtomicFile::Replace(cachePath, text);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[AssetBundleCaching] cannot write '" + cachePath + "': " + e.what());
    return false;
  }
  return true;
}

void RYAssetBundlesCaching::OnLostFocus() {
  const std::vector<std::string> paths = S().table.order;
  for (const std::string& path : paths) {
    const CacheData* entry = S().table.Find(path);
    if (entry == nullptr) continue;
    auto lines = GetCacheFileContent(path);
    if (!lines || lines->size() < 2) continue;
    const std::string time = std::to_string(entry->unixTimestamp);
    if ((*lines)[0] == entry->hashcode && (*lines)[1] == time) continue;
    if (!ParseUnsigned((*lines)[1])) continue;
    (*lines)[1] = time;
    S().cacheUsed = true;
    if (!WriteCacheFile(path, *lines)) return;
  }
}

// ---- deleting ----

void RYAssetBundlesCaching::Clear(const std::string& category, const std::string& bundleName,
                                  const std::function<void()>& onSuccess, const std::function<void()>& onFailure) {
  S().cacheUsed = true;
  const std::string cachePath = GetCacheFilePath(category, bundleName);
  if (DeleteAssetBundle(cachePath)) {
    if (onSuccess) onSuccess();
    S().table.Remove(cachePath);
  } else if (onFailure) {
    onFailure();
  }
}

bool RYAssetBundlesCaching::DeleteAssetBundle(const std::string& cacheFilePath) {
  const auto bundlePath = GetBundlePath(cacheFilePath);
  const auto manifestPath = bundlePath ? GetManifestFilePath(*bundlePath) : std::nullopt;
  if (!bundlePath || !manifestPath || bundlePath->empty()) return false;
  return DeleteIfExists(*bundlePath) && DeleteIfExists(*manifestPath) && DeleteIfExists(cacheFilePath);
}

bool RYAssetBundlesCaching::ClearCache() {
  if (S().cacheUsed) return false;
  S().cacheUsed = true;
  const std::string root = GetRootFolderPath();
  std::error_code error;
  if (!fs::exists(root, error)) return true;
  return DeleteRecursively(root);
}

bool RYAssetBundlesCaching::DeleteRecursively(const std::string& folder) {
  bool all = true;
  std::error_code error;
  std::vector<fs::path> folders, files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code kind;
    (entry.is_directory(kind) && !entry.is_symlink(kind) ? folders : files).push_back(entry.path());
  }
  if (error) return false;
  for (const auto& sub : folders) all = DeleteRecursively(sub.string()) && all;
  for (const auto& file : files) {
    std::error_code removal;
    if (!fs::remove(file, removal) || removal) all = false;
  }
  std::error_code removal;
  if (!fs::remove(folder, removal) || removal) all = false;
  return all;
}

// ---- disk space ----

uint64_t RYAssetBundlesCaching::GetAvailableBytes() {
  int64_t bytes = 0;
  try {
    bytes = RYAssetBundlesDiskUtils::GetAvailableBytes();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("DiskUtils: ") + e.what());
  }
  if (bytes <= 0) {
    engine::Debug::LogError("DiskUtils.CheckAvailableSpace() is less than 0!\n");
    return 0;
  }
  return static_cast<uint64_t>(bytes);
}

bool RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(int64_t neededBytes, int64_t thresholdKiloBytes) {
  if (neededBytes <= 0) return true;
  return static_cast<int64_t>(GetAvailableBytes()) >= neededBytes + thresholdKiloBytes * 1024;
}

bool RYAssetBundlesCaching::CleanUpEnoughDiskSpace(int64_t bundleBytes, int64_t manifestBytes) {
  S().cacheUsed = true;
  std::vector<std::pair<std::string, CacheData>> entries;
  for (const std::string& path : S().table.order) entries.emplace_back(path, S().table.entries.at(path));
  if (const auto& persistent = S().persistentBundles) {
    for (const FileData& bundle : *persistent) {
      const std::string path = GetCacheFilePath(bundle.category, bundle.bundleName);
      entries.erase(std::remove_if(entries.begin(), entries.end(), [&path](const auto& e) { return e.first == path; }),
                    entries.end());
    }
  }
  while (true) {
    if (!InternalClearOldestBundle(entries)) return false;
    if (HaveEnoughFreeDiskSpace(bundleBytes + manifestBytes, kEvictionMarginKiloBytes)) return true;
    if (entries.empty()) return false;
  }
}

bool RYAssetBundlesCaching::InternalClearOldestBundle(std::vector<std::pair<std::string, CacheData>>& entries) {
  if (entries.empty()) return false;
  auto oldest = entries.end();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->second.downloadedInCurrentSession) continue;
    if (oldest == entries.end() || it->second.unixTimestamp < oldest->second.unixTimestamp) oldest = it;
  }
  if (oldest == entries.end()) return false;
  const std::string path = oldest->first;
  if (!DeleteAssetBundle(path)) return false;
  engine::Debug::Log("[AssetBundleCaching] evicted '" + path + "' to make room");
  entries.erase(oldest);
  S().table.Remove(path);
  return true;
}

// ---- persistent bundles ----

void RYAssetBundlesCaching::UpdatePersistentBundles(std::vector<FileData> bundles) { S().persistentBundles = std::move(bundles); }

void RYAssetBundlesCaching::AddPersistentBundle(const FileData& fileData) {
  auto& list = S().persistentBundles;
  if (!list || list->empty()) return;
  if (std::find(list->begin(), list->end(), fileData) == list->end()) list->push_back(fileData);
}

void RYAssetBundlesCaching::RemovePersistentBundle(const FileData& fileData) {
  auto& list = S().persistentBundles;
  if (!list || list->empty()) return;
  auto it = std::find(list->begin(), list->end(), fileData);
  if (it != list->end()) list->erase(it);
}

}  // namespace Quillon::RYAssetBundles::Internal
