/*
 * Answers how many bytes can still be written, from a replaceable source if one is set and
 * otherwise from the file system.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"

#include <filesystem>
#include <mutex>

#include "engine/Application.h"
#include "engine/Engine.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { source = nullptr; }); });
  return source;
}
}  // namespace

int64_t RYAssetBundlesDiskUtils::GetAvailableBytes() {
  if (const auto& source = Source()) return source();
  std::filesystem::path folder = engine::Application::persistentDataPath();
  // An empty path names no file system to query, so the working directory stands in.
  if (folder.empty()) folder = std::filesystem::current_path();
  // `available` counts what an unprivileged process may use, which can be less than `free`.
  return static_cast<int64_t>(std::filesystem::space(folder).available);
}

void RYAssetBundlesDiskUtils::SetAvailableBytesSource(std::function<int64_t()> source) { Source() = std::move(source); }

}  // namespace Quillon::RYAssetBundles::Internal
