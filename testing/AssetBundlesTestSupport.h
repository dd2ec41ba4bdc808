/*
 * Publishes packed bundles to a folder under the test's persistent path, points managers at it and
 * records the callbacks as lines of text. Managers, listeners and requestors append to the same
 * log, so a test can check the order of events across them as well as the events themselves. A
 * test typically publishes a category, makes a manager for it, starts some work and steps frames
 * until the worker is idle, then compares the log.
 */
#pragma once
// Shared by the asset-bundle tests: a category server in a temporary folder (reached through
// "file://" addresses, so every transfer is a local copy), managers and listeners that write what
// they hear to one log, and a requestor.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/AssetBundle.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace bundletest {

using Log = std::vector<std::string>;
using namespace Quillon::RYAssetBundles;
using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;

// A manager whose hooks write to a shared log.
class RecordingManager : public RYAssetBundlesManager {
 public:
  // These overrides only log and do not call the base versions. Their lines start with "hook" and
  // name no manager, so two managers on one log cannot be told apart by them.
  void OnManifestInitializationStarted() override { Add("hook manifest started"); }
  void OnManifestInitializationCompleted() override { Add("hook manifest completed"); }
  void OnManifestInitializationFailed() override { Add("hook manifest failed"); }
  void OnNewBundleDownloadSucceeded(const std::string& n) override { Add("hook downloaded " + n); }
  void OnNewBundleDownloadFailed(const std::string& n) override { Add("hook download failed " + n); }
  void OnBundleLoadInRamSucceeded(const std::string& n) override { Add("hook loaded " + n); }
  void OnBundleLoadInRamFailed(const std::string& n) override { Add("hook load failed " + n); }
  void OnBundleUnloadFromRam(const std::string& n) override { Add("hook unloaded " + n); }
  void OnCurrentWorkDone() override { Add("hook work done"); }
  void Add(const std::string& line) {
    // The log is null until MakeManager sets it after creation; a hook that fires before that is
    // dropped.
    if (log) log->push_back(line);
  }
  Log* log = nullptr;
};

// Implements all the listener interfaces, so one object can stand in wherever any of them is
// wanted.
class RecordingListener : public IBundleCacheStateListener,
                          public ILoadBundleErrorListener,
                          public ILoadManagedContentBundleListener,
                          public ILoadSceneBundleListener,
                          public ILoadUnmanagedBundleListener,
                          public IUnloadBundleListener {
 public:
  RecordingListener(std::string n, Log& l) : name(std::move(n)), log(l) {}
  void OnBundleDownloaded(const std::string& b) override { Add("downloaded " + b); }
  void OnBundleDownloadFailed(const std::string& b) override { Add("download failed " + b); }
  void OnBundleCleared(const std::string& b) override { Add("cleared " + b); }
  void OnBundleClearFailed(const std::string& b) override { Add("clear failed " + b); }
  void OnBundleLoadingError(const std::string& b) override { Add("loading error " + b); }
  void OnManagedContentBundleLoaded(const std::string& b, const std::vector<std::shared_ptr<engine::BundleAsset>>& a) override {
    // Only the number of assets is logged: two assets in bundle "b" give "content b x2" after the
    // listener's name.
    Add("content " + b + " x" + std::to_string(a.size()));
  }
  void OnSceneBundleLoaded(const std::string& b, const std::vector<std::string>& s) override {
    Add("scenes " + b + " x" + std::to_string(s.size()));
  }
  // The bundle pointer is ignored and not kept, so recording does not prolong the bundle's life.
  void OnUnmanagedBundleLoaded(const std::string& b, const std::shared_ptr<engine::AssetBundle>&) override {
    Add("unmanaged " + b);
  }
  void OnBundleUnloaded(const std::string& b) override { Add("unloaded " + b); }
  // The listener's name comes first: "a" hearing that "b" was downloaded writes "a downloaded b".
  // The log is held by reference and must outlive the listener.
  void Add(const std::string& line) { log.push_back(name + " " + line); }
  std::string name;
  Log& log;
};

class RecordingRequestor : public IBundleRequestor {
 public:
  RecordingRequestor(std::string n, Log& l) : name(std::move(n)), log(l) {}
  void OnRequestedBundleLoaded(const std::string& b, const std::shared_ptr<AssetBundleLoadedData>& d) override {
    // Null data leaves the type off, so the line ends after the bundle's name.
    log.push_back(name + " got " + b + (d ? std::string(" ") + d->TypeName() : ""));
  }
  void OnRequestedBundleLoadingFailed(const std::string& b) override { log.push_back(name + " lost " + b); }
  std::string name;
  Log& log;
};

// A bundle of one small text asset.
inline BundleSpec Simple(std::string name, std::vector<std::string> dependencies = {}, std::string text = "x") {
  return BundleSpec{std::move(name), {{"notes.txt", std::move(text)}}, std::move(dependencies), {}};
}

class AssetBundlesFixture : public EngineFixture {
 protected:
  std::filesystem::path ServerRoot() const { return std::filesystem::path(persistentPath()) / "server"; }
  std::string Address(const std::string& category) const { return "file://" + (ServerRoot() / category).string(); }
  // Only builds the path; the folder need not exist.
  std::filesystem::path CacheFolder(const std::string& category) const {
    return std::filesystem::path(persistentPath()) / "AssetBundles" / category;
  }
  std::vector<freekick::testing::PackedBundle> Publish(const std::string& category, const std::vector<BundleSpec>& bundles) {
    return BundlePacker::PackCategory(ServerRoot(), category, bundles);
  }
  RecordingManager* MakeManager(const std::string& identifier, const std::string& category,
                                DefaultBehaviours behaviours = {}, int32_t attempts = 3) {
    auto* m = CreateWith<RecordingManager>(identifier);
    m->identifierName = identifier;
    // Set before Setup, so hooks that fire during Setup are already recorded.
    m->log = &log_;
    m->Setup(Address(category), behaviours, SetupWebOperationCriteria(attempts, 5.0f));
    return m;
  }
  // Steps frames until `done` holds; false when it did not within `frames`. With a loopback peer
  // each frame also gives its answers a moment of real time.
  bool StepUntil(const std::function<bool()>& done, int32_t frames = 600) {
    // The condition is tested before each frame, so one that already holds costs no step. With 600
    // frames it may be tested 601 times, the last time after the final step.
    for (int32_t i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
      if (waitForPeers_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Steps while the worker works, then once more.
  bool Settle(RYAssetBundlesManager* m, int32_t frames = 600) {
    // An idle worker counts as settled, so the work must have begun before this call, or it
    // returns after a single frame.
    const bool settled = StepUntil([m] { return !m->IsWorking(); }, frames);
    // This frame runs even after a timeout, and the result is not taken again afterwards.
    Step();
    return settled;
  }
  Log log_;
  bool waitForPeers_ = false;
};

}  // namespace bundletest
