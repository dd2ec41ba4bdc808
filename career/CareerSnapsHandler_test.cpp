// The stages' snapshot packages: which are fetched as the career opens and the map scrolls,
// which card is told when its package arrives, and the pictures let go when the career ends.

#include "career/CareerSnapsHandler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "career/CareerSnapsDownloadsManager.h"
#include "config/records/CareerChapterData.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "downloads/DynamicImageCacher.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/render/Texture.h"
#include "testing/career/CareerTestFixture.h"

namespace {

// Builds a small career with configured snapshot packages and real managers, so the tests can read
// the handler's effect from the declared bundles and the image store.
class CareerSnapsTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    downloads = CreateWith<CareerSnapsDownloadsManager>("snaps downloads");
    downloads->identifierName = "CareerSnaps";
    // Nothing is fetched in these tests: the address only lets the manager take declarations.
    downloads->Setup("file://" + persistentPath() + "/server/CareerSnaps");
    images = CreateWith<DynamicImageCacher>("images");
    // Created last, when the downloads manager and the image store it looks up already exist.
    snaps = CreateWith<CareerSnapsHandler>("snaps");
  }
  // Chapters of two stages each; stage n shows "snap_n". Chapters 1 and 2 share one package,
  // stage 6 has a picture no package holds.
  void BuildSnapsCareer(int32_t chapterCount) {
    // With two stages a chapter the stage ids run on: 1 and 2 in chapter 1, 3 and 4 in chapter 2,
    // 5 and 6 in chapter 3.
    std::vector<std::pair<int32_t, int32_t>> chapters(static_cast<size_t>(chapterCount), {2, 0});
    Build(chapters);
    // The tables are taken by value, given a look per chapter and a picture name per stage, and
    // handed back through Initialize as one set.
    CareerManager::Chapters table = career->chapters();
    CareerManager::Stages stages = career->StagesData();
    CareerManager::ChapterLooks looks;
    for (const auto& [id, chapter] : table) {
      auto look = std::make_shared<CareerChapterUiData>();
      look->ID = id;
      looks.emplace(id, look);
    }
    for (auto& [id, stage] : stages) stage->infoImageId = "snap_" + std::to_string(id);
    career->Initialize(std::move(table), std::move(stages), std::move(looks), {});
    Load(R"({"careerSnapsPackages": [
      {"spriteName": "snap_1", "packageName": "early"}, {"spriteName": "snap_2", "packageName": "early"},
      {"spriteName": "snap_3", "packageName": "early"}, {"spriteName": "snap_4", "packageName": "early"},
      {"spriteName": "snap_5", "packageName": "third"},
      {"spriteName": "snap_7", "packageName": "fourth"}, {"spriteName": "snap_8", "packageName": "fourth"},
      {"spriteName": "snap_9", "packageName": "fifth"}, {"spriteName": "snap_10", "packageName": "fifth"}]})");
    // Both steps need the packages just loaded: the download list is rebuilt from the
    // configuration's entries.
    manager->ParseCareerSnapsPackages();
    downloads->RefreshLoadRequest();
  }
  // Sorted, so the expectations do not depend on the order in which the manager keeps its bundles.
  std::vector<std::string> Declared() const {
    std::vector<std::string> names = downloads->GetDeclaredBundles();
    std::sort(names.begin(), names.end());
    return names;
  }
  // One 2 by 2 texture is encoded once and its bytes serve as the content of each asset, so the
  // assets differ by name alone, "notes.txt" included.
  static std::shared_ptr<Quillon::RYAssetBundles::ContentBundleLoadedData> Pictures(const std::vector<std::string>& names) {
    engine::Texture2D texture(2, 2);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::vector<std::shared_ptr<engine::BundleAsset>> assets;
    for (const std::string& name : names)
      assets.push_back(std::make_shared<engine::BundleAsset>(name, "early", std::string(png.begin(), png.end())));
    return std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets));
  }

  CareerSnapsDownloadsManager* downloads = nullptr;
  DynamicImageCacher* images = nullptr;
  CareerSnapsHandler* snaps = nullptr;
};

TEST_F(CareerSnapsTest, OpeningDeclaresThePackagesUpToTheCurrentChapterAndScrollingAddsTheChapterInView) {
  BuildSnapsCareer(5);
  career->currentStageId = 3;  // chapter 2: chapters 1 and 2 share "early"
  snaps->OnStartCareer();
  // Stage 3 lies in chapter 2, so stages 1 to 4 are gathered, and their four equal package names
  // come down to one.
  EXPECT_EQ(Declared(), (std::vector<std::string>{"early"}));
  EXPECT_EQ(snaps->PackageOfStage(6), "");

  career->currentStageId = 6;  // chapter 3: its second stage's picture is in no package
  snaps->OnStartCareer();
  // Stage 5 brings "third" and stage 6 brings nothing; "early" is gathered again without being
  // declared twice.
  EXPECT_EQ(Declared(), (std::vector<std::string>{"early", "third"}));

  // Stages 9 and 10 both sit in "fifth". Chapter 4 is not pulled in with it, so "fourth" stays
  // out.
  snaps->DownloadSnapsForChapter(5);
  EXPECT_EQ(Declared(), (std::vector<std::string>{"early", "fifth", "third"}));
  snaps->DownloadSnapsForChapter(42);  // no such chapter
  EXPECT_EQ(Declared(), (std::vector<std::string>{"early", "fifth", "third"}));
}

TEST_F(CareerSnapsTest, OnlyTheLastCardAskingWaitsAndAnEmptyPackageIsNeverAsked) {
  BuildSnapsCareer(5);
  // No card is needed here: the remembered package name alone shows who is waiting, and the
  // arrival must cope with a null card.
  snaps->LoadSpecific("early", nullptr);
  snaps->LoadSpecific("fourth", nullptr);
  EXPECT_EQ(snaps->lastPckName(), "fourth");
  snaps->OnManagedContentBundleLoaded("early", {});
  EXPECT_EQ(snaps->lastPckName(), "fourth");  // another package leaves the waiting card alone
  snaps->OnManagedContentBundleLoaded("fourth", {});
  EXPECT_EQ(snaps->lastPckName(), "");

  // The empty name returns before anything is remembered, so the name stays as the last arrival
  // left it.
  snaps->LoadSpecific("", nullptr);
  EXPECT_EQ(snaps->lastPckName(), "");
  const std::vector<std::string> declared = Declared();
  // Replacing the waiting card does not take back the first request: both packages remain
  // declared.
  EXPECT_EQ(declared, (std::vector<std::string>{"early", "fourth"}));
}

TEST_F(CareerSnapsTest, LoadedPicturesReplaceTheirNamesakesAndLeaveWithTheCareer) {
  BuildSnapsCareer(2);
  // A sprite no configured package names, put there to show that UnloadAll leaves it alone.
  images->allSprites.push_back({"other", nullptr});
  downloads->OnRequestedBundleLoaded("early", Pictures({"snap_1.png", "snap_2.png", "notes.txt"}));
  downloads->OnRequestedBundleLoaded("early", Pictures({"snap_1.png"}));
  // "other", "snap_1" and "snap_2" make three: the second load replaced "snap_1" instead of adding
  // to it, and the text asset gave no sprite. The pictures are found without their ".png" ending.
  ASSERT_EQ(images->allSprites.size(), 3u);
  EXPECT_NE(images->GetLoadedSprite("snap_1"), nullptr);
  EXPECT_NE(images->GetLoadedSprite("snap_2"), nullptr);

  snaps->UnloadAll();
  EXPECT_EQ(images->GetLoadedSprite("snap_1"), nullptr);
  EXPECT_EQ(images->GetLoadedSprite("snap_2"), nullptr);
  // The size and the remaining id together show that just the career's own pictures went.
  ASSERT_EQ(images->allSprites.size(), 1u);
  EXPECT_EQ(images->allSprites[0].id, "other");
}

}  // namespace
