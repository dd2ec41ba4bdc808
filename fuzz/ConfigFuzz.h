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
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/CompositionRoot.h"
#include "career/core/CareerRanksHandler.h"
#include "config/ABTestSelector.h"
#include "config/ClientTriggersManager.h"
#include "config/ConfigurationDownloader.h"
#include "config/ConfigurationManager.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "events/BadgesManager.h"
#include "fuzz/FuzzHarness.h"
#include "missions/ReroraMissionsManager.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "seasonpass/CorvellSeasonConfigurationHolder.h"

namespace fuzz {

// The client's first scene under the composition root's bindings: the
// configuration manager wakes with every receiver the parse hands its sheets
// to (career, stages, stadiums, events, missions, ...), as in the client, so
// a receiver added later is reached without a change here. Awake only: Start
// (the version check over the network) runs on the first frame, which the
// harness never steps.
inline ConfigurationManager& StartConfigurationManager() {
  // The hooks go with each engine: bound again for every input.
  freekick::app::CompositionRoot::Bind();
  if (!engine::SceneManager::LoadScene(0)) Fail("the first scene did not load");
  ConfigurationManager* manager = engine::FindObjectOfType<ConfigurationManager>();
  if (manager == nullptr) Fail("the first scene holds no configuration manager");
  return *manager;
}

// Loads the files and runs the parse until the manager is ready.
inline void LoadConfiguration(ConfigurationManager& manager) {
  manager.dataReady = false;
  manager.ResetFilesDownloadState();
  // As after a version check that found the stored files up to date: they are
  // the cache, and a fall-back to the packaged files says so.
  manager.ProceedWithoutDownloading(false);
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
    guarded([&] {
      if (auto table = manager.ExtractNullableString("promoRewardTable", promo)) {
        // The reward picker reads the promotion's rows into its offer.
        engine::GameObject* go = engine::GameObject::Create("RewardPickerPage");
        auto* picker = go->AddComponent<UIRewardPickerPage>();
        picker->pomId = id;
        picker->ParseData(*table);
        engine::Object::DestroyImmediate(go);
      }
    });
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
  // Read by pages and handlers long after the parse, unguarded there.
  (void)manager.GetUpgradeCashReward();
  (void)manager.GetFacebookBonusValue();
  (void)manager.NoDerisionChat();
  (void)manager.GetFacebookInviteLoginLevels();
  (void)manager.GetFacebookInviteSpamRepeatIntervals();
  (void)manager.GetRateIsEnabled();
  (void)manager.GetGeneralParameter("waitTimeSessionState", -1);
  (void)manager.GetString("usernameLimitCharacters");
  (void)manager.GetSocialParameter("facebookLikeGamesLimit", 3);
  for (const auto& language : manager.LanguageDictionary()) guarded([&] { manager.GetLanguageData(language.id, "languageName"); });
  // The season pass's seasons and each one's rank table.
  if (const auto seasons = CorvellSeasonConfigurationHolder::ReadSeasons(manager, manager.ClientVersionId())) {
    for (const auto& entry : *seasons) {
      const auto& season = entry.second;
      (void)CorvellSeasonConfigurationHolder::ReadRankTable(manager, season->SeasonRankConfigurationId);
    }
  }
  // The client triggers' conditions, read when a moment of play is matched against them.
  if (ClientTriggersManager* triggers = ClientTriggersManager::Get()) {
    const std::vector<TypedParameter> moment{{"level", "Int32", "5"}, {"tier", "Int32", "2"}, {"stadium", "Int32", "1"}};
    for (ClientTriggerEventType type : {ClientTriggerEventType::LevelUp, ClientTriggerEventType::MatchWon,
                                        ClientTriggerEventType::MatchTierWon, ClientTriggerEventType::LoggedIn}) {
      triggers->Trigger(type, false, moment);
      triggers->Trigger(type, true, std::nullopt);
    }
  }
  // The career's rank table.
  guarded([&] {
    CareerRanksHandler ranks;
    ranks.OnConfigFileReady();
  });
  // The season badges' descriptions.
  guarded([&] {
    engine::GameObject* holder = engine::GameObject::Create("Badges");
    holder->AddComponent<BadgesManager>()->ParseConfigurationData();
    engine::Object::DestroyImmediate(holder);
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
  // A cell's readers answer from its text alone (and the value map it may
  // name): each distinct text is read once, which keeps an input fast enough
  // to fuzz (the packaged sheets repeat most of theirs).
  std::unordered_set<std::string> read;
  ForEachCell(manager, [&](const std::string& key, const ConfigRow& row, const ConfigValue& cell) {
    if (read.insert(QRT::JSON::Json::Serialize(cell)).second) ReadCell(manager, key, row);
  });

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
  // The A/B-tested sheets are parsed again at each hand-over, with or without groups.
  if (ReroraABTests* abTests = ReroraABTests::Instance()) abTests->TreatABTestData(tests);
  if (KVMapHolderManager* holder = KVMapHolderManager::Get()) holder->RegisterKeyValues(keys);
  try {
    manager.ParseABTestedTabs();
  } catch (const std::exception&) {
    // The manager falls back on a sheet that does not parse.
  }
  read.clear();
  ForEachCell(manager, [&](const std::string& key, const ConfigRow& row, const ConfigValue& cell) {
    if (read.insert(QRT::JSON::Json::Serialize(cell)).second) ReadGroupCell(manager, key, row);
  });
}

}  // namespace fuzz
