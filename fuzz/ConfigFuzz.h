#pragma once
// The configuration load as the game runs it, for the two configuration
// targets: the files in the persistent folder are loaded by the downloader's
// worker threads and parsed by the manager on the main thread (falling back
// to the packaged files when they do not parse), then every cell of every
// sheet is read through each cell reader the sheet parsers use, without and
// with the player's A/B and key-value groups.

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "career/core/CareerRanksHandler.h"
#include "config/ABTestSelector.h"
#include "config/ConfigurationDownloader.h"
#include "config/ConfigurationManager.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "missions/ReroraMissionsManager.h"
#include "seasonpass/CorvellSeasonConfigurationHolder.h"

namespace fuzz {

inline ConfigurationManager& StartConfigurationManager() {
  engine::GameObject* go = engine::GameObject::Create("ConfigurationManager");
  // Awake only: Start (the version check over the network) runs on the first
  // frame, which the harness never steps.
  return *go->AddComponent<ConfigurationManager>();
}

// Loads the files and runs the parse until the manager is ready.
inline void LoadConfiguration(ConfigurationManager& manager) {
  manager.dataReady = false;
  manager.ResetFilesDownloadState();
  manager.LoadConfigFilesInRAM();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!manager.dataReady) {
    if (std::chrono::steady_clock::now() > deadline) Fail("the configuration load never ended");
    if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) executor->RunQueuedTasks();
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
}

inline void ReadGroupCell(const ConfigurationArchive& archive, const std::string& key, const ConfigRow& row);

inline void ReadCell(const ConfigurationArchive& archive, const std::string& key, const ConfigRow& row) {
  using Format = ConfigurationArchive::StringFormatExtraction;
  try {
    archive.HasValue(key, row);
    (void)archive.ExtractValue(key, row);
    archive.ExtractIntFromDictionary(key, row, 0);
    archive.ExtractFloatFromDictionary(key, row, 0.0f);
    archive.ExtractStringFromDictionary(key, row, "");
    archive.ExtractBoolFromDictionary(key, row, false);
    archive.ExtractNullableBoolFromDictionary(key, row);
    archive.ExtractNullableString(key, row);
    if (auto text = archive.ExtractAsString(key, row)) {
      archive.ExtractColorFromString(*text);
      ConfigurationArchive::extractIntArrayFromString(*text, ';');
      ConfigurationArchive::extractFloatArrayFromString(*text, ';');
      ConfigurationArchive::extractStringArrayFromString(*text);
      ConfigurationArchive::ParseStringArray(*text);
      for (auto parse : {+[](std::string_view t) { ConfigurationArchive::ParseColor(t); },
                         +[](std::string_view t) { ConfigurationArchive::ParseRect(t); },
                         +[](std::string_view t) { ConfigurationArchive::ParseIntArray(t); },
                         +[](std::string_view t) { ConfigurationArchive::ParseFloatArray(t); }}) {
        try {
          parse(*text);
        } catch (const ConfigurationFormatError&) {
        }
      }
    }
    for (Format format : {Format::None, Format::ForceLowercase, Format::ForceUppercase, Format::ForceCapitalize,
                          Format::ForceLowercaseCapitalized})
      archive.ExtractEnumFromDictionary(key, row, ABTestSelector::Groups::Control, format);
    archive.ExtractGenericDateTimeFromDictionary(key, row);
    archive.ExtractColorFromString(key, row);
    archive.ExtractRectFromDictionary(key, row, engine::Rect());
    archive.ExtractVector2FromString(key, row);
    archive.ExtractVector3FromString(key, row);
    archive.ExtractVector4FromString(key, row);
    archive.extractIntArrayFromDictionary(key, row);
    archive.extractFloatArrayFromDictionary(key, row);
    archive.extractStringArrayFromDictionary(key, row);
    archive.PassesClientVersion(row, 1, key, key);
  } catch (const ConfigurationFormatError&) {
    // A cell that breaks the format: the sheet parser's caller falls back.
  }
  ReadGroupCell(archive, key, row);
}

// The cells that pick an entry by the player's A/B or key-value group.
inline void ReadGroupCell(const ConfigurationArchive& archive, const std::string& key, const ConfigRow& row) {
  try {
    archive.ParseABTest(key, row, int32_t{0});
    archive.ParseABTest(key, row, false);
    archive.ParseABTest(key, row, std::string());
    archive.ParseABTest(key, row, 0.0f);
    archive.ParseKVMap(key, row, int32_t{0});
    archive.ParseKVMap(key, row, false);
  } catch (const ConfigurationFormatError&) {
    // A cell that breaks the format: the sheet parser's caller falls back.
  }
}

template <class Visit>
void ForEachCell(const ConfigurationArchive& archive, Visit visit) {
  for (const auto& [sheetName, sheet] : archive.latestConfiguration.members()) {
    const ConfigList* rows = archive.GetSheetData(sheetName);
    if (rows == nullptr) continue;
    for (const ConfigValue& entry : *rows) {
      const ConfigRow* row = entry.AsObject();
      if (row == nullptr) continue;
      for (const auto& [column, cell] : row->members()) visit(column, *row, cell);
    }
  }
}

// The readers the features call on request, on whatever the parse kept.
inline void ReadOnRequest(ConfigurationManager& manager) {
  const auto guarded = [](auto read) {
    try {
      read();
    } catch (const ConfigurationFormatError&) {
      // A reader that raises to its caller on a cell that breaks the format.
    }
  };
  for (int32_t id : {0, 1, 2}) guarded([&] { manager.GetWelcomeBonusDataById(id); });
  guarded([&] { manager.GetDailyDealDataById("old_cost"); });
  // Plain references: lambdas cannot capture structured bindings on every compiler.
  for (const auto& entry : manager.promoDictionary) {
    const auto& id = entry.first;
    const auto& promo = entry.second;
    guarded([&] { manager.GetPromoBundleId(id); });
    (void)manager.GetPromoLevelMin(id);
    (void)manager.GetPromoLevelMax(id);
    (void)manager.GetPromoDuration(id);
    (void)manager.GetPromoDiscountValue(id);
    (void)manager.GetPromoRewardTriggers(id);
    (void)manager.IsPromoActive(id);
    guarded([&] { manager.ParsePomRewardTable(manager.ExtractNullableString("promoRewardTable", promo), id); });
  }
  guarded([&] { manager.GetVipPassData(); });
  for (const auto& entry : manager.GetParsedSpecialEventsData()) {
    const auto& id = entry.first;
    guarded([&] { manager.GetSpecialEventsNotices(id); });
    for (const auto& stageEntry : entry.second->stages) {
      const auto& stage = stageEntry.second;
      guarded([&] { manager.GetAllPossibleSpecialEventLoopPrizes(stage->rewardId); });
    }
  }
  guarded([&] { manager.FacebookLike_GetAreEnabled(); });
  guarded([&] { manager.GetCredits("developer"); });
  (void)manager.GetFreeGiftUserId();
  (void)manager.GetFreeGiftDisplayName();
  (void)manager.GetWhatsappUrl();
  (void)manager.GetInterstitialsParameter("panelNormalizedAlpha", 0.8f);
  (void)manager.AdBreakIsEnabled();
  for (const auto& language : manager.Languages()) guarded([&] { manager.GetLanguageData(language.id, "languageName"); });
  // The season pass's seasons and each one's rank table.
  if (const auto seasons = CorvellSeasonConfigurationHolder::ReadSeasons(manager, manager.ClientVersionId())) {
    for (const auto& entry : *seasons) {
      const auto& season = entry.second;
      (void)CorvellSeasonConfigurationHolder::ReadRankTable(manager, season->SeasonRankConfigurationId);
    }
  }
  // The career's rank table.
  guarded([&] {
    CareerRanksHandler ranks;
    ranks.OnConfigFileReady();
  });
  // The daily missions' rows and settings.
  guarded([&] {
    engine::GameObject* holder = engine::GameObject::Create("Missions");
    holder->AddComponent<ReroraMissionsManager>()->ReadSheets(manager, manager.ClientVersionId());
    engine::Object::DestroyImmediate(holder);
  });
}

// Every cell, then every cell again once the session has handed over groups
// for the tests and keys the cells name.
inline void ReadEveryCell(ConfigurationManager& manager) {
  // After a fall-back the cells are the packaged ones, which the seeds hold:
  // reading them again on every input would only slow the fuzzer down.
  if (manager.CurrentSource() != ConfigurationManager::FileSource::Cached) return;
  ReadOnRequest(manager);
  ForEachCell(manager, [&](const std::string& key, const ConfigRow& row, const ConfigValue&) { ReadCell(manager, key, row); });

  std::vector<ReroraABTests::Registration> tests;
  std::vector<KVMapHolderManager::KeyValue> keys;
  ForEachCell(manager, [&](const std::string& key, const ConfigRow& row, const ConfigValue&) {
    try {
      const ConfigRow* group = manager.ExtractValue(key, row).AsObject();
      const ConfigValue* name = group ? group->Find("name") : nullptr;
      if (name == nullptr) return;
      // The last member is a group other than "name" when there is one.
      const std::string chosen = group->members().back().first;
      tests.emplace_back(ConfigurationArchive::ValueText(*name), chosen);
      keys.emplace_back(ConfigurationArchive::ValueText(*name), chosen);
    } catch (const ConfigurationFormatError&) {
    }
  });
  if (tests.empty()) return;
  if (ReroraABTests* abTests = ReroraABTests::Instance()) abTests->TreatABTestData(tests);
  if (KVMapHolderManager* holder = KVMapHolderManager::Get()) holder->RegisterKeyValues(keys);
  try {
    manager.ParseABTestedTabs();
  } catch (const std::exception&) {
    // The manager falls back on a sheet that does not parse.
  }
  ForEachCell(manager, [&](const std::string& key, const ConfigRow& row, const ConfigValue&) {
    ReadGroupCell(manager, key, row);
  });
}

}  // namespace fuzz
