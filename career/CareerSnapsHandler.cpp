/*
 * Keeps a table from stage id to package name and turns career events into download and load
 * requests against it. OnStartCareer rebuilds the table and must run before the per-chapter and
 * per-stage calls, which find nothing in an empty one. Downloads are asked for by whole chapters,
 * loads by one stage or one card. A finished load comes back through OnManagedContentBundleLoaded,
 * which refreshes the single remembered card when the package name matches.
 */
#include "career/CareerSnapsHandler.h"

#include <algorithm>

#include "career/CareerSnapsDownloadsManager.h"
#include "career/core/CareerManager.h"
#include "career/tiers/UITierItem.h"
#include "config/ConfigurationManager.h"
#include "config/records/CareerChapterData.h"
#include "config/records/CareerStageData.h"
#include "downloads/DynamicImageCacher.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerSnapsHandler, engine::Component);

namespace {

// Order of first appearance is kept; two stages that share a package add it once, and a stage
// without a package adds nothing.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

void CareerSnapsHandler::Start() { Listen(); }

void CareerSnapsHandler::Listen() {
  // Start, OnStartCareer and LoadSpecific call this, so a downloads manager that appears later is
  // still found; the flag is set only after registering, which keeps it to one registration.
  if (listening_) return;
  if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get()) {
    downloads->AddListener(this);
    listening_ = true;
  }
}

void CareerSnapsHandler::OnDestroy() {
  if (listening_) {
    // The manager was given a raw pointer to this handler, so it has to be taken back before the
    // object goes.
    if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get()) downloads->RemoveListener(this);
    listening_ = false;
  }
  Manager<CareerSnapsHandler>::OnDestroy();
}

void CareerSnapsHandler::ParseCareerSnapsPackages() {
  stagePackages_.clear();
  const CareerManager* career = CareerManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (career == nullptr) return;
  for (const auto& [id, stage] : career->StagesData()) {
    // Each stage gets an entry, an empty one when its record or the configuration is missing.
    stagePackages_[id] = stage && config != nullptr ? config->GetCareerSnapPackageName(stage->infoImageId) : std::string();
  }
}

std::string CareerSnapsHandler::PackageOfStage(int32_t stageId) const {
  const auto it = stagePackages_.find(stageId);
  return it != stagePackages_.end() ? it->second : std::string();
}

void CareerSnapsHandler::OnStartCareer() {
  Listen();
  ParseCareerSnapsPackages();
  const CareerManager* career = CareerManager::Instance();
  CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get();
  if (career == nullptr || downloads == nullptr) return;
  const auto current = career->GetStageData(career->GetCurrentStageId());
  // Without a current stage the limit is 0, so chapters with ids above 0 are passed over.
  const int32_t currentChapter = current ? current->chapterID : 0;
  std::vector<std::string> names;
  for (int32_t chapterId : career->GetChapterIdsList()) {
    if (chapterId > currentChapter) continue;
    const auto chapter = career->FindChapter(chapterId);
    if (!chapter) continue;
    for (const auto& stage : chapter->stages) {
      if (stage) AddOnce(names, PackageOfStage(stage->ID));
    }
  }
  downloads->DownloadSpecific(names);
}

void CareerSnapsHandler::DownloadSnapsForChapter(int32_t chapterId) {
  const CareerManager* career = CareerManager::Instance();
  CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get();
  if (career == nullptr || downloads == nullptr) return;
  const auto chapter = career->FindChapter(chapterId);
  if (!chapter) return;
  std::vector<std::string> names;
  for (const auto& stage : chapter->stages) {
    if (stage) AddOnce(names, PackageOfStage(stage->ID));
  }
  downloads->DownloadSpecific(names);
}

void CareerSnapsHandler::OnShowCareer() {
  if (const CareerManager* career = CareerManager::Instance()) OnNextStage(career->GetCurrentStageId());
}

void CareerSnapsHandler::OnNextStage(int32_t nextStageId) {
  if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get())
    downloads->LoadSpecific(PackageOfStage(nextStageId));
}

void CareerSnapsHandler::LoadSpecific(const std::string& packageName, UITierItem* caller) {
  if (packageName.empty()) return;  // nothing holds that picture: the card keeps its loading look
  Listen();
  // Stored before the request, so a listener call made during it already finds the name and the
  // card.
  lastCaller_ = caller;
  lastPckName_ = packageName;
  if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get()) downloads->LoadSpecific(packageName);
}

void CareerSnapsHandler::OnManagedContentBundleLoaded(const std::string& bundleName,
                                                      const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  if (lastPckName_.empty() || bundleName != lastPckName_) return;
  // The waiting state is cleared before the card refreshes, so a new LoadSpecific made from the
  // refresh is not wiped. The card may be null.
  UITierItem* card = lastCaller_.get();
  lastCaller_.Reset();
  lastPckName_.clear();
  if (card != nullptr) card->RefreshForCareer();
}

void CareerSnapsHandler::UnloadAll() {
  if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get()) downloads->UnloadAll();
  DynamicImageCacher* images = DynamicImageCacher::Get();
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (images == nullptr || config == nullptr) return;
  // Goes by the configured sprite names, so pictures from elsewhere stay in the store.
  for (const auto& [sprite, package] : config->GetAllCareerSnapPackagesDict()) images->UnloadIfPresent(sprite);
}
