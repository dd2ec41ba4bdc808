// The packaged interface read as a player reads it: the snapshot tours open
// its pages and popups through the app's own start-up, and each picture they
// take must show no key of the string table, nothing shaped like one, no
// blank where the layout names a text, and no two texts of one canvas drawn
// over each other. With FREEKICK_SNAPSHOTS=DIR the pictures are kept there.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LobbySnapshotTour.h"
#include "app/PageSnapshots.h"
#include "app/VisibleTextAudit.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "lobby/developer/DeveloperBuild.h"
#include "testing/ClientFixture.h"
#include "testing/EngineFixture.h"
#include "testing/PackagedTexts.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::ClientFixture;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class VisibleTextsTourTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-texts", "texts-guest-token", 4);
    const char* keep = std::getenv("FREEKICK_SNAPSHOTS");
    kept_ = keep != nullptr && *keep != '\0';
    folder_ = kept_ ? fs::path(keep)
                    : fs::path(persistentPath()).parent_path() / (fs::path(persistentPath()).filename().string() + "-texts");
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Development::toolsEnabled = Development::kDeveloperBuild;
    ClientFixture::TearDown();
    std::error_code ec;
    if (!kept_) fs::remove_all(folder_, ec);
  }
  // Frames until `done`, each followed by the pictures' step as the app takes it.
  bool Tour(freekick::app::PageSnapshots& pictures, const std::function<bool()>& done, int frames) {
    return RunUntil(
        [&] {
          pictures.AfterFrame();
          return done();
        },
        frames);
  }

  fs::path folder_;
  bool kept_ = false;
};

TEST_F(VisibleTextsTourTest, ThePicturesOfTheLobbysTourShowNoKeyAndNoTextOverAnother) {
  Development::toolsEnabled = false;
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  freekick::app::PageSnapshots pictures(folder_);
  freekick::app::StartLobbySnapshotTour(folder_.string());
  ASSERT_TRUE(Tour(pictures, [this] { return log().Contains(engine::LogLevel::Log, "the lobby's snapshot tour is done"); },
                   20000));
  pictures.AfterFrame(true);
  EXPECT_GT(pictures.count(), 20u);
  EXPECT_TRUE(pictures.textFaults().empty()) << Lines(pictures.textFaults());
}

}  // namespace
