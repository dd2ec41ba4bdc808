// Zip bytes as a download hands them to the platform's archive reader: the
// listing, each entry read under a cap, and the safe extraction into a folder,
// which must leave nothing outside that folder whatever the entry names say.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "platform/Zip.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kEntryCap = 1 << 20;

// What the extraction may touch: the folder "out" inside an otherwise empty box.
void CheckOnlyOutWasWritten(const fs::path& box) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(box, ec)) {
    if (entry.path().filename() != "out") fuzz::Fail("extraction wrote " + entry.path().string());
  }
  const fs::path out = box / "out";
  for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_symlink(ec)) fuzz::Fail("extraction made a link: " + it->path().string());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const platform::ZipArchive archive = platform::ZipArchive::OpenMemory(std::string(fuzz::AsText(data, size)));
    const std::vector<platform::ZipArchive::Entry> entries = archive.Entries();
    for (const auto& entry : entries) {
      try {
        const auto bytes = archive.ReadEntry(entry.name, kEntryCap);
        if (bytes && bytes->size() > kEntryCap) fuzz::Fail("an entry was read past its cap");
      } catch (const platform::ZipError&) {
      }
    }
    fuzz::ScratchFolder box("zip");
    try {
      // Small limits: the fuzzer's inputs are small, the checks are the same.
      archive.ExtractTo(box.path() / "out", platform::ZipArchive::ExtractLimits{64, 4 << 20});
    } catch (const platform::ZipError&) {
    }
    CheckOnlyOutWasWritten(box.path());
  } catch (const platform::ZipError&) {
  }
  return 0;
}
