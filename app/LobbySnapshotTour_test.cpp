// The lobby's snapshot tour through the app's own start-up: the shipped
// client's pictures hold no developer page; with the developer tools on the
// tour ends with the debug overlay and the calibration page, and leaves the
// lobby as it found it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LobbySnapshotTour.h"
#include "engine/GameObject.h"
#include "lobby/developer/DeveloperBuild.h"
#include "testing/ClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::ClientFixture;

class LobbySnapshotTourTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-tour", "tour-guest-token", 4);
    folder_ = fs::path(persistentPath()).parent_path() / (fs::path(persistentPath()).filename().string() + "-pictures");
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Development::toolsEnabled = Development::kDeveloperBuild;
    ClientFixture::TearDown();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Starts the client with the tools on or off, tours the lobby to its end.
  void Tour(bool tools) {
    Development::toolsEnabled = tools;
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    freekick::app::StartLobbySnapshotTour(folder_.string());
    ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "the lobby's snapshot tour is done"); },
                         20000));
  }

  bool Written(const std::string& name) const { return fs::is_regular_file(folder_ / (name + ".png")); }

  fs::path folder_;
};

TEST_F(LobbySnapshotTourTest, TheShippedClientsTourTakesNoDeveloperPicture) {
  Tour(false);
  ASSERT_TRUE(Written("MainPage-default"));
  // The tour enters the career by the main page's button and comes back.
  EXPECT_TRUE(Reached("page Career3DPage"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "career map did not show"));
  // The hub's kits and back.
  // A guest without slots has no gender yet: the page shows the woman striker.
  EXPECT_TRUE(Written("CustomizePage-woman-striker"));
  EXPECT_TRUE(Written("CustomizePage-item"));
  EXPECT_TRUE(Written("CustomizePage-man-after-toggle"));
  EXPECT_TRUE(Written("CustomizePage-writing"));
  // The hub's balls panel on each tab, then its stats panel.
  EXPECT_TRUE(Written("BallsPanel-Balls"));
  EXPECT_TRUE(Written("BallsPanel-Trails"));
  EXPECT_TRUE(Written("BallsPanel-GoalEffects"));
  EXPECT_TRUE(Written("SkillsPanel"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "balls panel did not show"));
  // The friends page and the own profile, for their pictures.
  EXPECT_TRUE(Reached("page PlayWithFriendsPage"));
  // The currency bar's coins "+" opens the shop on its coins, and back.
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Coins"), 1u);
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto customize = std::find(steps.begin(), steps.end(), "page CustomizePage");
  ASSERT_NE(customize, steps.end()) << ::testing::PrintToString(steps);
  EXPECT_NE(std::find(customize, steps.end(), "page HubPage"), steps.end()) << ::testing::PrintToString(steps);
  EXPECT_FALSE(Written("DebugPage"));
  EXPECT_FALSE(Written("CalibrationsPage"));
  EXPECT_EQ(UIRoot::Instance()->DebugPage.get(), nullptr);
}

TEST_F(LobbySnapshotTourTest, WithTheToolsOnTheTourEndsWithTheDeveloperPagesAndLeavesTheLobbyAsItWas) {
  Tour(true);
  ASSERT_NE(UIRoot::Instance()->DebugPage.get(), nullptr);
  EXPECT_TRUE(Written("DebugPage"));
  EXPECT_TRUE(Written("CalibrationsPage"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "calibration page"));
  // The placed page is gone again and the lobby is back.
  StepFrames(2);
  EXPECT_EQ(engine::GameObject::Find("CalibrationsPage"), nullptr);
  EXPECT_EQ(UIManager::Instance()->GetPage("CalibrationsPage"), nullptr);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

}  // namespace
