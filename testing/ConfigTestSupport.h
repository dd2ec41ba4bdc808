#pragma once
// Helpers shared by the configuration tests (header only; not part of the game).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <zip.h>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace config_test {

using Files = std::vector<std::pair<std::string, std::string>>;

// The sheets every configuration must hold, each empty but for the general
// keys a parse needs: JSON members to put inside "gameConfig" beside a test's
// own sheets.
inline std::string RequiredEmptySheets() {
  std::string members = R"("generalList": [{"promotionPopUpCooldownTime": {"_value": 300}}], )";
  for (const char* sheet :
       {"xpProgressionList", "leaguesList", "leaderboardsPrizesBonus", "playerMatchesList",
        "purchasesOtherList", "priceMatrix", "purchasesList", "productsPlaceholders", "purchasesExtraProducts",
        "ballsList", "customizationList", "officialKits", "officialKitsOrdering", "lagParams", "skillsList",
        "targetsData", "AISkillsStrikerSR", "AISkillsStrikerFK", "AISkillsGoalkeeper", "botSkillLevel",
        "careerSnapsPackages", "dailySpin", "wheelItemsDistribution", "bagsList", "socialConfig"})
    members += std::string("\"") + sheet + "\": [], ";
  return members;
}

// A zip archive holding the files, names stored exactly as given.
inline bool WriteZip(const std::filesystem::path& path, const Files& files) {
  std::filesystem::create_directories(path.parent_path());
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return false;
  for (const auto& [name, content] : files) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs frames until the condition holds; worker threads and loopback peers
// need real time, so this waits in small real sleeps, up to a generous bound.
inline bool StepUntil(EngineHarness& harness, const std::function<bool()>& done, double maxSeconds = 20.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    harness.Step();
    RYPlayerPref::PlayerPrefWrapper::OnUpdate();  // the store's own queue
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Starts the preference store and waits until its shared table is loaded.
inline bool LoadPreferences(EngineHarness& harness) {
  RYPlayerPref::PlayerPrefWrapper::Initialize();
  return StepUntil(harness, [] { return RYPlayerPref::PlayerPrefWrapper::IsInitialized(); });
}

}  // namespace config_test
