#pragma once
// PlayerPrefs: the engine's small key-value store, kept as JSON in
// persistentDataPath/PlayerPrefs.json. Loaded at engine start; Save hands the
// file to a writer thread, which writes a temporary file and renames it over
// the old one. A file that cannot be read is kept aside as
// PlayerPrefs.json.bad (and logged) so nothing is lost. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "PlayerPrefs.json";

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // A key holding another type reads as the default.
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Takes a copy and returns: the disk's wait is the writer's, not the frame's.
  // Saves that come faster than the disk write only the newest copy. A write
  // that failed is logged at the next Save or Flush.
  static void Save();
  // Waits until every save is on disk. False (after logging) when a write
  // since the last Flush failed.
  static bool Flush();

  // The values held, in one line of the file's form; and what the file in
  // `folder` holds in the same form: empty when there is none, nothing when
  // it cannot be read. Equal once a save of these values is on disk.
  static std::string HeldText();
  static std::optional<std::string> FileText(const std::string& folder);

  // Engine use: load from a folder (empty: in-memory only), forget everything.
  // Both wait for the writer first, so a new start reads every save.
  static void Load(const std::string& folder);
  static void Reset();
};

}  // namespace engine
