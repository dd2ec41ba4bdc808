/*
 * Builds a small set of stages and stands in for the bundle loader, so that stage code can be
 * driven step by step. FakeStageAssets turns declarations, priorities and load requests into lines
 * of text in one ordered log, so a test can check both what was asked and in what order. A load
 * request just registers its requestor as a holder. Nothing is delivered until the test calls
 * Arrive, which stores the data, marks the bundle as in RAM and calls back whoever holds it at
 * that moment.
 */
#pragma once
// Stadium bundles as tests hand them out: what was asked for is recorded, and
// bundles arrive in RAM when the test says so.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/IStageAssetSource.h"
#include "presentation/stage/StageGraphicManager.h"

// A stage row as configuration makes it.
inline std::shared_ptr<StageGraphicManager::StageConfiguration> MakeStage(std::string name, std::string scene,
                                                                         std::string package = {},
                                                                         std::string effects = {}) {
  // Package and effects names left out by the caller stay empty strings.
  auto s = std::make_shared<StageGraphicManager::StageConfiguration>();
  s->StageName = std::move(name);
  s->SceneBundleName = std::move(scene);
  s->PackageName = std::move(package);
  s->EffectsPackageName = std::move(effects);
  return s;
}

// Stage_02 and Stage_03 that a "halloween" stadium may replace, its badges
// coming in the bundle "halloween_ui"; the visual handler learns that stadium.
inline void ConfigureHalloweenStadium(StageGraphicManager& stages, EventCustomVisualHandler& visuals) {
  StageGraphicManager::StageMap map;
  for (const char* name : {"Stage_02", "Stage_03", "Stage_Halloween"}) {
    auto stage = MakeStage(name, name);
    if (std::string(name) != "Stage_Halloween") stage->PossibleOverridesJson = R"({"halloween": "Stage_Halloween"})";
    map[name] = stage;
  }
  // A second pass is needed because the overrides name Stage_Halloween, which enters the map last;
  // interpreted inside the first loop, Stage_02 would be given a map without it.
  for (auto& [name, stage] : map) stage->InterpretPossibleOverrides(map);
  stages.OnConfigDataParsed(map);
  EventCustomVisualHandler::InfoMap infos;
  infos["Stage_Halloween"] = {10, std::nullopt, "Stage_Halloween", "halloween_ui", "Stage_Halloween"};
  visuals.OnConfigDataParsed(infos, std::nullopt);
}

class FakeStageAssets : public IStageAssetSource {
 public:
  void DeclareBundle(const std::string& name, bool managed) override {
    // Gives for example "declare halloween_ui managed", or "declare halloween_ui" when not
    // managed.
    calls.push_back("declare " + name + (managed ? " managed" : ""));
  }
  void SetBundlesAsDownloadable(const std::vector<std::string>& names, bool downloadable) override {
    // A whole list makes a single line, such as "downloadable Stage_02 Stage_03", so the order of
    // the names matters when a test compares it.
    std::string line = downloadable ? "downloadable" : "not downloadable";
    for (const auto& n : names) line += " " + n;
    calls.push_back(line);
  }
  void SetBundleAsDownloadable(const std::string& name, bool downloadable) override {
    SetBundlesAsDownloadable({name}, downloadable);
  }
  void SetBundlePriority(const std::string& name, Quillon::RYAssetBundles::PriorityLayer layer) override {
    calls.push_back("priority " + name + " " + std::to_string(static_cast<int>(layer)));
  }
  void RequestLoadBundles(const std::vector<std::string>& names, Requestor* requestor) override {
    // A list is logged as one "load" line per name, unlike the downloadable flag above.
    for (const auto& n : names) RequestLoadBundle(n, requestor);
  }
  void RequestLoadBundle(const std::string& name, Requestor* requestor) override {
    calls.push_back("load " + name);
    // Holders form a set: asking twice logs two lines but holds once, and a single unload lets go.
    holders[name].insert(requestor);
  }
  void RequestUnloadBundle(const std::string& name, Requestor* requestor) override {
    calls.push_back("unload " + name);
    // Letting go changes neither inRam nor data, so the bundle still counts as loaded afterwards.
    holders[name].erase(requestor);
  }
  bool IsBundleInRam(const std::string& name) const override { return inRam.count(name) != 0; }
  bool AreAllBundlesInRam(const std::vector<std::string>& names) const override {
    // An empty list counts as all in RAM.
    return std::all_of(names.begin(), names.end(), [this](const std::string& n) { return IsBundleInRam(n); });
  }
  LoadedData GetBundleLoadedData(const std::string& name) const override {
    auto it = data.find(name);
    return it == data.end() ? nullptr : it->second;
  }
  void AddListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) override {
    std::erase(listeners, listener);
  }

  // A content bundle of text assets comes into RAM; its holders are told.
  void Arrive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& assets = {}) {
    std::vector<std::shared_ptr<engine::BundleAsset>> list;
    for (const auto& [file, text] : assets) list.push_back(std::make_shared<engine::BundleAsset>(file, name, text));
    data[name] = std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(list));
    // Data and the RAM mark are in place before the callbacks, so a holder that queries from
    // inside its callback already sees the bundle.
    inRam.insert(name);
    // Iterates over a copy, because a callback may load or unload this same bundle and so change
    // the set.
    const auto holding = holders[name];
    for (Requestor* r : holding) r->OnRequestedBundleLoaded(name, data[name]);
  }
  // Compares whole lines, so counting "load Stage_02" does not pick up "unload Stage_02".
  size_t Count(const std::string& line) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), line)); }

  std::vector<std::string> calls;
  std::set<std::string> inRam;
  std::map<std::string, LoadedData> data;
  // Plain pointers without ownership: a requestor must unload before it is destroyed, or a later
  // Arrive calls through a dangling pointer.
  std::map<std::string, std::set<Requestor*>> holders;
  std::vector<Quillon::RYAssetBundles::IRYAssetBundlesListener*> listeners;
};
