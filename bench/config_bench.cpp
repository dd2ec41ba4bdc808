// Configuration start-up costs, on the packaged configuration (data/config):
//  - reading the configuration archive from disk and unzipping every file
//    into memory, without parsing;
//  - parsing the unzipped files: the JSON reader over the value map and the
//    game configuration, the version matrix, and every cell of every sheet
//    read once through the cell reader (what the sheet parsers do);
//  - both together.
// The figure that matters is the parse time as a ratio to read-and-unzip.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include "config/ConfigurationArchive.h"
#include "platform/Zip.h"

namespace {

namespace fs = std::filesystem;

// Without the environment variable the folder is looked up from the working directory, so the
// benchmark then has to be started in the source root.
fs::path PackagedFolder() {
  if (const char* source = std::getenv("FREEKICK_SOURCE_DIR")) return fs::path(source) / "data" / "config";
  return fs::current_path() / "data" / "config";
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The packaged files zipped as the configuration host serves them.
struct Archive {
  fs::path path;
  // Filled completely before the first zip source is made, because the sources point into these
  // strings and a growing vector would move them.
  std::vector<std::pair<std::string, std::string>> files;

  Archive() {
    for (const auto& entry : fs::directory_iterator(PackagedFolder()))
      if (entry.is_regular_file()) files.emplace_back(entry.path().filename().string(), ReadText(entry.path()));
    // The process id keeps two runs at the same time from writing and deleting each other's
    // archive.
    path = fs::temp_directory_path() / ("freekick-config-bench-" + std::to_string(::getpid()) + ".zip");
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& [name, content] : files) {
      // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it, and
      // reads it only when zip_close writes the archive.
      zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
      zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);
  }
  ~Archive() {
    // With an error code, remove reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove(path, ec);
  }
};

// Zips the files on the first call and shares the result between the benchmarks; the temporary
// file goes at program exit. The benchmarks call this before their loops, so the zipping is not
// timed.
const Archive& TheArchive() {
  static Archive archive;
  return archive;
}

std::vector<std::pair<std::string, std::string>> ReadAndUnzip(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The braces matter: with parentheses this line would declare a function.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  platform::ZipArchive zip = platform::ZipArchive::OpenMemory(std::move(bytes));
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : zip.Entries()) {
    auto data = zip.ReadEntry(entry.name, 64u << 20);
    out.emplace_back(entry.name, std::string(data->begin(), data->end()));
  }
  return out;
}

// Loads the files into a fresh archive, then reads every cell as text. The result is the summed
// length of those texts, not a count of cells: "20" and "true" add 6. Returning it gives the
// caller a value that depends on all the reads.
size_t Parse(const std::vector<std::pair<std::string, std::string>>& files) {
  ConfigurationArchive archive;
  for (const auto& [name, text] : files) {
    // Only the two JSON files have a root key to unwrap. The XML file is kept as raw text and
    // other names are skipped.
    const char* root = name == "ValueMap.json" ? "valueMap" : name == "GameConfiguration.json" ? "gameConfig" : nullptr;
    if (root == nullptr) {
      if (name == "TreatABTestConfiguration.xml") archive.treatABTestString = text;
      continue;
    }
    ConfigValue parsed = QRT::JSON::Json::Deserialize(text);
    ConfigRow* object = parsed.AsObject();
    ConfigValue* entry = object ? object->Find(root) : nullptr;
    ConfigRow* map = entry ? entry->AsObject() : nullptr;
    // A file without its root object leaves the matching map empty and the run goes on.
    if (map == nullptr) continue;
    (name == "ValueMap.json" ? archive.latestValueMap : archive.latestConfiguration) = std::move(*map);
  }
  // Waits until the loop is done, since the files can come in any order and both maps should be in
  // place.
  archive.ParseVersionMatrix();
  size_t cells = 0;
  for (const auto& [sheetName, sheet] : archive.latestConfiguration.members()) {
    const ConfigList* rows = sheet.AsList();
    if (rows == nullptr) continue;
    for (const ConfigValue& row : *rows) {
      const ConfigRow* columns = row.AsObject();
      if (columns == nullptr) continue;
      for (const auto& [column, cell] : columns->members()) {
        // Looks the cell up again by column name, so the figure includes that search as well as
        // the conversion.
        auto text = archive.ExtractAsString(column, *columns);
        cells += text ? text->size() : 0;
      }
    }
  }
  return cells;
}

void BM_ConfigReadAndUnzip(benchmark::State& state) {
  const Archive& archive = TheArchive();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndUnzip(archive.path));
  // The size is that of the zipped file, so the throughput is in compressed bytes, not in the text
  // that comes out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(archive.path)));
}
BENCHMARK(BM_ConfigReadAndUnzip)->Unit(benchmark::kMicrosecond);

void BM_ConfigParse(benchmark::State& state) {
  // Unzipped once outside the loop; Parse takes the files by const reference, so each iteration
  // starts from the same text.
  const auto files = ReadAndUnzip(TheArchive().path);
  for (auto _ : state) benchmark::DoNotOptimize(Parse(files));
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMicrosecond);

void BM_ConfigReadUnzipAndParse(benchmark::State& state) {
  const Archive& archive = TheArchive();
  for (auto _ : state) benchmark::DoNotOptimize(Parse(ReadAndUnzip(archive.path)));
}
BENCHMARK(BM_ConfigReadUnzipAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace
