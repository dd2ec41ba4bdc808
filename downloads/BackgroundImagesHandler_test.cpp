// The main page's dated background: chosen at a session state from the
// configured entries, fetched from the content host, and its picture put in
// the sprite database under its name.

#include "downloads/BackgroundImagesHandler.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "downloads/BackgroundImageDownloadsManager.h"
#include "engine/render/Texture.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

namespace fs = std::filesystem;
using Entry = BackgroundImagesHandler::BackgroundImageData;
using platform::DateTime;

// Fixed in place of the wall clock, so the day ranges below match or miss the same way on every
// run.
const DateTime kNow(2026, 12, 20, 10, 30, 0);

// The picture is 4 by 4 so that it differs from the 2 by 2 texture the download manager creates
// before decoding into it.
std::string Png() {
  engine::Texture2D picture(4, 4);
  const std::vector<uint8_t> bytes = picture.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class BackgroundImagesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BackgroundImagesHandler::localNow = [] { return kNow; };
    // The hook hands out the address of list_, so a test changes the configuration just by
    // assigning list_.
    BackgroundImagesHandler::backgrounds = [this] { return &list_; };
    handler_ = CreateObject("handler")->AddComponent<BackgroundImagesHandler>();
  }
  void TearDown() override {
    // Both hooks are static and outlive the fixture, and the list hook captures this; left set, it
    // would point into a destroyed test.
    BackgroundImagesHandler::localNow = nullptr;
    BackgroundImagesHandler::backgrounds = nullptr;
    host_.reset();
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    EngineFixture::TearDown();
  }
  // Covers whole days, from midnight of the first to the last second of the last: Dated(18, 22,
  // ...) runs from 18 December 00:00:00 to 22 December 23:59:59 and so holds kNow.
  static Entry Dated(int fromDay, int toDay, std::string bundle) {
    return Entry(DateTime(2026, 12, fromDay, 0, 0, 0), DateTime(2026, 12, toDay, 23, 59, 59), std::move(bundle));
  }

  std::optional<BackgroundImagesHandler::BackgroundList> list_;
  BackgroundImagesHandler* handler_ = nullptr;
  std::unique_ptr<freekick::testing::HttpTestHost> host_;
};

TEST_F(BackgroundImagesTest, TheChoiceFollowsTheDateAndTheDefaultEntries) {
  struct Case {
    const char* what;
    std::optional<BackgroundImagesHandler::BackgroundList> list;
    const char* shown;
  };
  // bg_month and bg_week both hold 20 December, and bg_week wins by standing later in the list,
  // not by its shorter range. The bg_dflt entry has an end but no start, which is enough to make
  // it a default.
  const Case cases[] = {
      {"no sheet", std::nullopt, "bg_rerora"},
      {"a default entry only", BackgroundImagesHandler::BackgroundList{Entry(std::nullopt, std::nullopt, "bg_club")}, "bg_club"},
      {"the later of two matching entries",
       BackgroundImagesHandler::BackgroundList{Dated(1, 31, "bg_month"), Dated(18, 22, "bg_week")}, "bg_week"},
      {"an entry ending now", BackgroundImagesHandler::BackgroundList{Entry(DateTime(2026, 12, 1), kNow, "bg_edge")}, "bg_edge"},
      {"no entry for today",
       BackgroundImagesHandler::BackgroundList{Entry(std::nullopt, kNow, "bg_dflt"), Dated(1, 5, "bg_early")}, "bg_dflt"},
      {"an entry without a bundle", BackgroundImagesHandler::BackgroundList{Dated(1, 31, "")}, "bg_rerora"},
  };
  for (const Case& c : cases) {
    // LoadBackgroundImage overwrites defaultBgName when it meets a default entry, so a name would
    // leak into the next case. Without this reset the last case would show bg_dflt from the case
    // before it instead of bg_rerora.
    handler_->defaultBgName = BackgroundImagesHandler::kBuiltInBackground;
    handler_->selectedBg.clear();
    list_ = c.list;
    handler_->LoadBackgroundImage();
    EXPECT_EQ(handler_->MainPageBg(), c.shown) << c.what;
  }
}

TEST_F(BackgroundImagesTest, TheDatedBundleIsFetchedAndItsPictureFoundByItsLowerCaseName) {
  const fs::path server = fs::path(persistentPath()) / "server";
  freekick::testing::BundlePacker::PackCategory(
      server / "gfx-4", "Linux_Backgrounds",
      {freekick::testing::BundleSpec{"bg_month", {{"BG_Month.png", Png()}}, {}, {}},
       freekick::testing::BundleSpec{"bg_week", {{"BG_Week.png", Png()}, {"notes.txt", "not a picture"}}, {}, {}}});
  host_ = std::make_unique<freekick::testing::HttpTestHost>(server);
  BuildConfigurationHandling::contentHostBaseAddress = host_->BaseUrl();
  BuildConfigurationHandling::SetupConfigs({});
  // CategoryAddress reads this hook when a manager starts, so it is set before the manager is
  // created.
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };

  engine::GameObject* databases = CreateObject("Databases");
  // The object is inactive while the component is added, so databaseHolder already has its value
  // when the object becomes active.
  databases->SetActive(false);
  databases->AddComponent<DatabaseHandler>()->databaseHolder = "databases/DatabaseHolder";
  databases->SetActive(true);
  // bg_week stands here twice, first with a range that is already over. That checks two things:
  // the pack list names it once, in first place, and the choice still finds it through its later
  // entry.
  list_ = BackgroundImagesHandler::BackgroundList{Dated(1, 5, "bg_week"), Dated(1, 31, "bg_month"),
                                                  Dated(18, 22, "bg_week")};
  auto* downloads = CreateObject("Backgrounds")->AddComponent<BackgroundImageDownloadsManager>();
  // The category address is built from this name in the base manager's Start, so it is set before
  // the first Step.
  downloads->identifierName = "Backgrounds";
  Step();
  downloads->EnableOperations();
  downloads->RefreshLoadRequest();  // as the configuration does once it has read the sheet
  EXPECT_EQ(downloads->GetBackgroundImagesAssetBundlePacks(), (std::vector<std::string>{"bg_week", "bg_month"}));

  // This both selects bg_week and asks the manager to load it; until then the bundles have only
  // been declared.
  handler_->LoadBackgroundImage();
  EXPECT_EQ(handler_->MainPageBg(), "bg_week");
  const auto sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(sprites, nullptr);
  bool found = false;
  // Each round steps the engine and then sleeps a millisecond to give the transfer time; after
  // 3000 rounds without the sprite the loop gives up and the assertion below fails.
  for (int i = 0; i < 3000 && !found; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    found = sprites->TryGet(handler_->MainPageBg()) != nullptr;
  }
  ASSERT_TRUE(found);
  // A width of 4 shows that the served picture was decoded, not that the 2 by 2 placeholder was
  // stored.
  EXPECT_EQ(sprites->TryGet("bg_week")->texture()->width(), 4);
  EXPECT_EQ(sprites->TryGet("bg_month"), nullptr);  // declared, never asked for
  // The text asset came in the same bundle, but it does not decode as an image and is skipped
  // before a sprite is made.
  EXPECT_EQ(sprites->TryGet("notes"), nullptr);
}

}  // namespace
