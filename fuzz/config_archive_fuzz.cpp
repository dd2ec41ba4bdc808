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
  fuzz::WriteFile(persistent / "PlayerPrefs.json", R"({"kept": "yes"})");
  fuzz::WriteFile(persistent / "ValueMap.json", R"({"valueMap": {"cached": 1}})");

  const fs::path unpacked = persistent / downloader->tempUnzipFolderName;
  try {
    platform::ZipArchive::OpenMemory(std::vector<uint8_t>(data, data + size)).ExtractTo(unpacked);
  } catch (const std::exception&) {
    return 0;  // the download fails; the cached files stay as they are
  }
  const std::map<std::string, std::string> before = Files(persistent, unpacked);
  const std::map<std::string, std::string> archive = Files(unpacked, {});

  downloader->archiveFiles = manager.RequiredFiles();
  downloader->statePlaces = Rerora::Config::ConfigurationServices::ClientStatePlaces();
  const ConfigurationDownloader::Landing landing =
      downloader->LandArchive(unpacked.string(), engine::Application::persistentDataPath());
  const std::map<std::string, std::string> after = Files(persistent, {});

  if (fs::exists(unpacked)) fuzz::Fail("the unpacked folder outlived the landing");
  for (const auto& [path, bytes] : before) {
    auto found = after.find(path);
    if (found == after.end()) fuzz::Fail("the landing took away " + path);
    if (found->second != bytes && !Contains(landing.landed, path)) fuzz::Fail("the landing changed " + path);
  }
  for (const auto& [path, bytes] : after) {
    if (before.count(path) != 0 && before.at(path) == bytes) continue;
    // Anything new or changed is one of the archive's own files, at the top, as the archive held it.
    if (!Contains(manager.RequiredFiles(), path)) fuzz::Fail("the landing wrote " + path + ", no configuration file");
    if (!Contains(landing.landed, path)) fuzz::Fail(path + " changed but was not reported landed");
    auto held = archive.find(path);
    if (held == archive.end() || held->second != bytes) fuzz::Fail(path + " does not hold the archive's bytes");
  }
  if (landing.refusal && after != before) fuzz::Fail("a refused archive changed the persistent folder");
  for (const auto& [path, bytes] : archive) {
    const std::string top = path.substr(0, path.find('/'));
    if ((top == "login_protected" || top == "PlayerPrefs.json" || path.ends_with(".cache")) && !landing.refusal)
      fuzz::Fail("an archive naming " + path + " was not refused");
  }
  if (landing.refusal || !landing.moved) return 0;

  fuzz::LoadConfiguration(manager);
  fuzz::ReadEveryCell(manager);
  return 0;
}
