// The engine's own preference file (PlayerPrefs.json in the persistent folder;
// the connection and the login keep their keys there), loaded as at engine
// start. A file that does not read is kept aside byte for byte; one that reads
// must give every key back the same after a save and a load, except floats
// past a float's range, which read as infinite and have no JSON text. The
// file's text as the pause's check reads it is nothing for a file that does
// not read, and once saved it is the text of what is held.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzHarness.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

struct Read {
  std::string key;
  bool has;
  int32_t i;
  float f;
  std::string s;
};

Read ReadKey(const std::string& key) {
  // Distinct defaults show which type the key holds.
  return {key, PlayerPrefs::HasKey(key), PlayerPrefs::GetInt(key, -7), PlayerPrefs::GetFloat(key, -7.5f),
          PlayerPrefs::GetString(key, "\x01")};
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const fuzz::ScratchFolder folder("prefs");
  const fs::path file = folder.path() / PlayerPrefs::kFileName;
  const std::string bytes(fuzz::AsText(data, size));
  fuzz::WriteFile(file, bytes);
  const std::optional<std::string> raw = PlayerPrefs::FileText(folder.path().string());
  PlayerPrefs::Load(folder.path().string());

  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    fs::path bad = file;
    bad += ".bad";
    if (fs::exists(file) || fuzz::ReadFile(bad) != bytes) fuzz::Fail("an unreadable file was not kept aside whole");
    if (raw) fuzz::Fail("an unreadable file has a text");
    PlayerPrefs::Reset();
    return 0;
  }

  std::vector<Read> first;
  for (const auto& item : doc.items()) first.push_back(ReadKey(item.key()));
  PlayerPrefs::Save();
  if (!PlayerPrefs::Flush()) fuzz::Fail("the file could not be saved again");
  if (PlayerPrefs::FileText(folder.path().string()) != PlayerPrefs::HeldText())
    fuzz::Fail("the saved file does not read as what is held");
  PlayerPrefs::Load(folder.path().string());
  for (const Read& before : first) {
    if (before.has && !std::isfinite(before.f) && before.i == -7 && before.s == "\x01") continue;
    const Read after = ReadKey(before.key);
    if (after.has != before.has || after.i != before.i || !SameFloat(after.f, before.f) || after.s != before.s)
      fuzz::Fail("key '" + before.key + "' reads otherwise after a save");
  }
  PlayerPrefs::Reset();
  return 0;
}
