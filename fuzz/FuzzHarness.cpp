/*
 * Supplies what the fuzz targets share: a quiet log, a scratch area on disk, an engine set up on
 * it, file and zip helpers, and a way to report a broken property. FuzzEngine ties these together,
 * pairing an emptied persistent folder with the packaged data, so that one input's stored files do
 * not reach the next.
 */
#include "fuzz/FuzzHarness.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/Debug.h"

namespace fuzz {

namespace fs = std::filesystem;

void QuietLog() {
  // The static initializer runs once per process, so later calls leave the sink alone and the
  // environment variable counts only at the first one.
  static const bool installed = [] {
    if (std::getenv("FREEKICK_FUZZ_LOG") != nullptr) {
      engine::Debug::SetSink([](engine::LogLevel level, const std::string& message) {
        std::cerr << "[" << engine::ToString(level) << "] " << message << "\n";
      });
    } else {
      engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    }
    return true;
  }();
  (void)installed;
}

fs::path PackagedData() {
  if (const char* source = std::getenv("FREEKICK_SOURCE_DIR")) return fs::path(source) / "data";
  return fs::path(FREEKICK_SOURCE_DIR) / "data";
}

namespace {

void RemoveScratch() {
  std::error_code ec;
  fs::remove_all(ScratchRoot(), ec);
}

}  // namespace

const fs::path& ScratchRoot() {
  static const fs::path root = [] {
    // Memory-backed when the system has it: the stores sync every file they
    // write, which on a disk costs more than the reading being fuzzed.
    std::error_code ec;
    fs::path base = fs::temp_directory_path();
    if (const char* chosen = std::getenv("FREEKICK_FUZZ_SCRATCH")) {
      base = chosen;
    } else if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
      base = "/dev/shm";
    }
    // The process id keeps fuzzers running side by side apart. Ids get reused, so a folder left by
    // an earlier process is removed before this one is created.
    fs::path path = base / ("freekick-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(path, ec);
    fs::create_directories(path);
    std::atexit(RemoveScratch);
    return path;
  }();
  return root;
}

// Empties whatever an earlier folder of this name left. Two live folders with one name would share
// a path, and the first to be destroyed would delete the other's files.
ScratchFolder::ScratchFolder(std::string_view name) : path_(ScratchRoot() / name) {
  std::error_code ec;
  fs::remove_all(path_, ec);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

FuzzEngine::FuzzEngine() : folder_("persistent") {
  // Installed before the engine exists, so messages from its construction go to the chosen sink
  // too.
  QuietLog();
  engine::EngineConfig config;
  config.persistentDataPath = folder_.path().string();
  config.dataPath = PackagedData().string();
  engine_ = std::make_unique<engine::Engine>(config);
}

// The engine is destroyed here, before the members go, so its folder still exists while it shuts
// down.
FuzzEngine::~FuzzEngine() { engine_.reset(); }

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) return {};
  // Closing the archive gives up its reference to the buffer; this extra one keeps the finished
  // bytes readable afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(buffer);
    zip_error_fini(&error);
    return {};
  }
  for (const auto& [name, content] : entries) {
    // The 0 leaves ownership of the bytes with the caller: they are read only at zip_close, so the
    // entries must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // Only a successful add takes over the source, so a refused one is freed here and its entry
      // skipped.
      if (source) zip_source_free(source);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  std::string out;
  if (zip_close(archive) != 0) {
    // A failed close leaves the archive open, so it is discarded, and the result stays empty.
    zip_discard(archive);
  } else if (zip_source_open(buffer) == 0) {
    char chunk[8192];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

// Does not return, so callers can go on as if the checked condition holds. The abort ends the
// process, which a fuzzer records as a crash on the current input.
void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
