// A downloaded configuration archive, from the zip bytes on: extracted as the
// zip downloader does, landed in the persistent folder as the configuration
// downloader does, loaded and parsed by the manager, and every cell of every
// sheet read (the A/B and key-value cells with and without the player's
// groups). The landing must put the archive's configuration and language
// files in their places and nothing else: the sign-in store, the preferences
// and every other file already there keep their bytes, and an archive that
// names one of the client's own places lands nothing at all.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigurationServices.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "fuzz/ConfigFuzz.h"
#include "platform/Zip.h"

namespace fs = std::filesystem;

namespace {

// Every file below folder by its path within it, except below `skip`.
std::map<std::string, std::string> Files(const fs::path& folder, const fs::path& skip) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) files[it->path().lexically_relative(folder).generic_string()] = fuzz::ReadFile(it->path());
  }
  return files;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzEngine engine;
  ConfigurationManager& manager = fuzz::StartConfigurationManager();
  ConfigurationDownloader* downloader = ConfigurationDownloader::Get();
  if (downloader == nullptr) fuzz::Fail("the manager made no downloader");

  const fs::path persistent = engine.persistentPath();
  // What the client keeps beside its configuration, and a cached configuration file.
  fuzz::WriteFile(persistent / "login_protected" / "store.key", "the player's key");
  fuzz::WriteFile(persistent / "desktop_store_owned.json", R"({"owned": [{"token": "t"}]})");
  fuzz::WriteFile(persistent / "ValueMap.json", R"({"valueMap": {"cached": 1}})");

  const fs::path unpacked = persistent / downloader->tempUnzipFolderName;
  try {
    platform::ZipArchive::OpenMemory(std::string(fuzz::AsText(data, size))).ExtractTo(unpacked);
  } catch (const std::exception&) {
    return 0;  // the download fails; the cached files stay as they are
  }
  // The scene's own saves are on disk first: from here only the landing writes.
  engine::PlayerPrefs::Flush();
  const std::map<std::string, std::string> before = Files(persistent, unpacked);
  const std::map<std::string, std::string> archive = Files(unpacked, {});

  downloader->archiveFiles = manager.RequiredFiles();
  downloader->statePlaces = Rerora::Config::ConfigurationServices::ClientStatePlaces();
  const ConfigurationDownloader::Landing landing =
      downloader->LandArchive(unpacked.string(), engine::Application::persistentDataPath(), downloader->Rules());
  const std::map<std::string, std::string> after = Files(persistent, {});

  if (fs::exists(unpacked)) fuzz::Fail("the unpacked folder outlived the landing");
  // The client's own files keep their bytes (the scene's stores may write theirs meanwhile, so
  // these are the ones put here); the cached configuration file only changes by landing.
  for (const char* path : {"login_protected/store.key", "desktop_store_owned.json", "ValueMap.json"}) {
    auto found = after.find(path);
    if (found == after.end()) fuzz::Fail(std::string("the landing took away ") + path);
    if (found->second != before.at(path) && !Contains(landing.landed, path))
      fuzz::Fail(std::string("the landing changed ") + path);
  }
  // Each file the archive names is in place as the archive held it when it
  // landed, and as it was before (or still absent) when it did not.
  for (const auto& [path, bytes] : archive) {
    auto now = after.find(path);
    auto was = before.find(path);
    if (Contains(landing.landed, path)) {
      if (!Contains(manager.RequiredFiles(), path)) fuzz::Fail("the landing wrote " + path + ", no configuration file");
      if (now == after.end() || now->second != bytes) fuzz::Fail(path + " does not hold the archive's bytes");
    } else if (was == before.end() ? now != after.end() : (now == after.end() || now->second != was->second)) {
      fuzz::Fail(path + " was left out but changed");
    }
  }
  for (const std::string& name : landing.landed)
    if (archive.count(name) == 0) fuzz::Fail(name + " was reported landed but the archive does not hold it");
  for (const auto& [path, bytes] : archive) {
    const std::string top = path.substr(0, path.find('/'));
    if ((top == "login_protected" || top == "PlayerPrefs.json" || path.ends_with(".cache")) && !landing.refusal)
      fuzz::Fail("an archive naming " + path + " was not refused");
    if (landing.refusal && Contains(landing.landed, path)) fuzz::Fail("a refused archive landed " + path);
  }
  if (landing.refusal || !landing.moved) return 0;

  fuzz::LoadConfiguration(manager);
  fuzz::ReadEveryCell(manager);
  return 0;
}
