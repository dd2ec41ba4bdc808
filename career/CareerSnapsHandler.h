#pragma once
// Fetches the career stages' snapshot packages the player will soon need, loads the one of the
// stage in view, tells the card waiting for it, and lets them all go when the career ends.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"

class UITierItem;

class CareerSnapsHandler : public Manager<CareerSnapsHandler>,
                           public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  void Start() override;
  void OnDestroy() override;

  void OnStartCareer();
  // Stage id -> the package holding its picture (empty when none does); refilled at each start.
  void ParseCareerSnapsPackages();
  void DownloadSnapsForChapter(int32_t chapterId);
  void OnShowCareer();
  void OnNextStage(int32_t nextStageId);
  // The card waits for that package; an earlier waiting card is forgotten.
  void LoadSpecific(const std::string& packageName, UITierItem* caller);
  void UnloadAll();

  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;

  std::string PackageOfStage(int32_t stageId) const;
  const std::string& lastPckName() const { return lastPckName_; }

 private:
  void Listen();
  std::map<int32_t, std::string> stagePackages_;
  engine::Ref<UITierItem> lastCaller_;
  std::string lastPckName_;
  bool listening_ = false;
};
