// The lobby's snapshot tour through the app's own start-up: the shipped
// client's pictures hold no developer page; with the developer tools on the
// tour ends with the debug overlay and the calibration page, and leaves the
// lobby as it found it. A guest's sign-in invitation and the starter pack's
// popup that open together are cleared by the headless player before the
// tour, and a lobby that never becomes idle costs the tour a warning, not its end.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "app/LobbySnapshotTour.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "lobby/UICredits.h"
#include "lobby/developer/DeveloperBuild.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "testing/ClientFixture.h"
#include "testing/PromoCampaignSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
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

  static bool InvitationShown() {
    const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const auto* panel = dynamic != nullptr ? dynamic->GetElement<UIFacebookInviteLoginPanel>() : nullptr;
    return panel != nullptr && panel->IsShown() && panel->gameObject()->activeInHierarchy();
  }
  bool TourDone() { return log().Contains(engine::LogLevel::Log, "the lobby's snapshot tour is done"); }

  // The sample campaign's starter pack, whose popup shows over the lobby once it is free.
  void WithStarterPackCampaign() {
    freekick::testing::PackPromoCampaignSample(ContentRoot());
    Quillon::PromoSystem::PromoEventDispatcher::SetClockSource([] { return int64_t{1735689600}; });
  }
  static freekick::app::HeadlessPlayer* PlayerOverTheLobby() {
    using freekick::app::HeadlessPlayer;
    HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Lessons, 1);
    player->quitWhenDone = false;
    return player;
  }
  // Where the journey has the step; its size when it has not.
  static std::ptrdiff_t StepAt(const std::string& step) {
    const std::vector<std::string>& steps = Journey()->Steps();
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  }
  static std::ptrdiff_t StepCount() { return static_cast<std::ptrdiff_t>(Journey()->Steps().size()); }

  // The starter pack's popup over the lobby with the credits over its close, which the player
  // does not take away.
  void StarterPackPopupUnderTheCredits() {
    WithStarterPackCampaign();
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return UIRoot::IsPromoPopupPanelVisible(); }, 1200)) << UIManager::ActivePageName();
    UIDynamic::UIDynamicManager::Instance()->Show<UICredits>();
    ASSERT_TRUE(RunUntil([] { return UIDynamic::UIDynamicManager::Instance()->IsElementActive<UICredits>(); }, 60));
    PlayerOverTheLobby();
  }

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
  // The cup reward page, as a won stage hands it over, and back.
  EXPECT_TRUE(Reached("page SpecialEventCupRewardPage"));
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

// The starter pack's campaign is ready as the guest reaches the lobby, and the sign-in
// invitation is due there (as a won match at one of its levels leaves it): both open over
// the lobby together. The player declines the invitation, which stands over the popup's
// close, then closes the popup, and only then hands the lobby to the tour, which ends.
TEST_F(LobbySnapshotTourTest, TheHeadlessPlayerDeclinesTheInvitationAndClosesThePopupThatOpenedWithIt) {
  WithStarterPackCampaign();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  GameManager::ShowFacebookInviteLogin = true;
  ASSERT_TRUE(RunUntil([] { return InvitationShown() && UIRoot::IsPromoPopupPanelVisible(); }, 1200))
      << "invitation " << InvitationShown() << ", popup " << UIRoot::IsPromoPopupPanelVisible() << ", page "
      << UIManager::ActivePageName();

  PlayerOverTheLobby();
  using freekick::app::HeadlessPlayer;
  ASSERT_TRUE(RunUntil([] { return HeadlessPlayer::LobbyHandedBack(); }, 12000)) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_FALSE(InvitationShown());
  EXPECT_FALSE(UIRoot::IsPromoPopupPanelVisible());
  const auto declined = StepAt("tutorial: tap close on the sign-in invitation");
  const auto closed = StepAt("tutorial: tap close on the promotion popup");
  ASSERT_LT(declined, StepCount()) << ::testing::PrintToString(Journey()->Steps());
  ASSERT_LT(closed, StepCount()) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_LT(declined, closed);
  EXPECT_FALSE(Reached("promotion popup: still open after 3 tries at its close"));
  EXPECT_FALSE(Reached("sign-in invitation: declined as the back key does"));

  freekick::app::StartLobbySnapshotTour(folder_.string());
  ASSERT_TRUE(RunUntil([this] { return TourDone(); }, 20000));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "the lobby is not idle"));
  EXPECT_TRUE(Written("MainPage-default"));
}

// A cover that goes away after the first try's patience: the close of the visual shown then
// is tapped on a later try.
TEST_F(LobbySnapshotTourTest, APromotionPopupsCloseThatDidNotTakeIsTappedAgainLater) {
  ASSERT_NO_FATAL_FAILURE(StarterPackPopupUnderTheCredits());
  RunSeconds(8);
  ASSERT_TRUE(UIRoot::IsPromoPopupPanelVisible());
  EXPECT_EQ(StepAt("tutorial: tap close on the promotion popup"), StepCount()) << "covered";
  UIDynamic::UIDynamicManager::Instance()->Hide<UICredits>(false);
  ASSERT_TRUE(RunUntil([] { return !UIRoot::IsPromoPopupPanelVisible(); }, 300)) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("tutorial: tap close on the promotion popup"));
  EXPECT_FALSE(Reached("promotion popup: still open after 3 tries at its close"));
}

// A cover that stays: the player gives up after its last try and still hands the lobby back.
TEST_F(LobbySnapshotTourTest, APromotionPopupThatNeverClosesStillLetsThePlayerHandTheLobbyBack) {
  ASSERT_NO_FATAL_FAILURE(StarterPackPopupUnderTheCredits());
  ASSERT_TRUE(RunUntil([] { return freekick::app::HeadlessPlayer::LobbyHandedBack(); }, 12000))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(UIRoot::IsPromoPopupPanelVisible());
  EXPECT_TRUE(Reached("promotion popup: still open after 3 tries at its close"));
  EXPECT_FALSE(Reached("tutorial: tap close on the promotion popup"));
}

// Nothing brings the lobby back from the hub: after its patience the tour names what it found
// instead of an idle lobby, and goes on to its end.
TEST_F(LobbySnapshotTourTest, ALobbyThatNeverBecomesIdleCostsTheTourAWarningNotItsEnd) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  freekick::app::StartLobbySnapshotTour(folder_.string());
  RunSeconds(30);
  EXPECT_FALSE(Written("MainPage-default")) << "the tour waits for the lobby first";
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Warning, "the lobby is not idle"); }, 3000));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "page HubPage"));
  EXPECT_FALSE(freekick::app::LobbySnapshotTourDone());
  ASSERT_TRUE(RunUntil([this] { return TourDone(); }, 20000));
  EXPECT_TRUE(freekick::app::LobbySnapshotTourDone());
  EXPECT_TRUE(Written("MainPage-default"));
}

}  // namespace
