#pragma once
// What the fuzz targets share: a quiet log, the packaged data folder, a
// scratch folder per process, and an engine per input so that no input sees
// what an earlier one left behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace fuzz {

// Drops every log line, unless FREEKICK_FUZZ_LOG is set (then they go to
// stderr): a reader logs each bad input, and millions of lines would cost
// more than the reading.
void QuietLog();

// The checkout's data/ folder (packaged scenes, templates, configuration).
std::filesystem::path PackagedData();

// A folder of this process (in /dev/shm when there is one, else the temporary
// folder; FREEKICK_FUZZ_SCRATCH picks another), removed at exit.
const std::filesystem::path& ScratchRoot();

// An empty folder below the scratch root, emptied again when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A running engine on an empty persistent folder and the packaged data; the
// folder and every static single instance are gone when it is.
class FuzzEngine {
 public:
  FuzzEngine();
  ~FuzzEngine();
  FuzzEngine(const FuzzEngine&) = delete;
  FuzzEngine& operator=(const FuzzEngine&) = delete;

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& persistentPath() const { return folder_.path(); }
  void Step(double seconds = 1.0 / 60.0) { engine_->Step(seconds); }

 private:
  ScratchFolder folder_;
  std::unique_ptr<engine::Engine> engine_;
};

// Whole files, for harnesses that hand bytes to a reader through the disk.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// A stored (uncompressed) or deflated zip of the given entries, written with
// libzip as the archive tools write them. Empty when libzip refuses.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the process so that libFuzzer reports the input: a property of the
// reader did not hold.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
