// A downloaded configuration archive, from the zip bytes on: extracted as the
// zip downloader does, checked and moved into the persistent folder as the
// configuration downloader does, loaded and parsed by the manager, and every
// cell of every sheet read (the A/B and key-value cells with and without the
// player's groups).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/Application.h"
#include "fuzz/ConfigFuzz.h"
#include "platform/Zip.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzEngine engine;
  ConfigurationManager& manager = fuzz::StartConfigurationManager();
  ConfigurationDownloader* downloader = ConfigurationDownloader::Get();
  if (downloader == nullptr) fuzz::Fail("the manager made no downloader");

  const fs::path unpacked = engine.persistentPath() / downloader->tempUnzipFolderName;
  try {
    platform::ZipArchive::OpenMemory(std::vector<uint8_t>(data, data + size)).ExtractTo(unpacked);
  } catch (const std::exception&) {
    return 0;  // the download fails; the cached files stay as they are
  }
  if (downloader->archiveCheck(unpacked.string())) return 0;  // refused: nothing is moved
  if (!downloader->MoveFolder(unpacked.string(), engine::Application::persistentDataPath())) return 0;

  fuzz::LoadConfiguration(manager);
  fuzz::ReadEveryCell(manager);
  return 0;
}
