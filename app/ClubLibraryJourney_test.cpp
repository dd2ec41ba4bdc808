// The club library through the client's start-up, a scripted manager
// standing where the game's will: a session naming a club sends one club
// request however often asked within its period, a club kept from the last
// run but gone now shows the removal once on the main page, and the
// matchmaking page's logo view draws a server logo once its bundle arrives
// from the content host.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/ClubBindings.h"
#include "clubs/ClubManager.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/UIClubLogo.h"
#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "lobby/FooterManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace club_library_journey {

using freekick::testing::ClientFixture;

// The game's manager is not here yet: the pages are the client's own.
class JourneyClubManager : public club_test_support::ScriptedClubManager {
 public:
  bool IsInMainPage() override { return UIManager::ActivePageName() == "MainPage"; }
  bool IsInClubsPage() override { return false; }
};

class ClubLibraryJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_ClubLogos",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_ClubLogos"));
    ReturningGuest("u-club", "club-token", 12);
  }

  bool OnTheMainPage() {
    return StartClient() && RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; });
  }
  // Signed in and on the main page, with the club manager in place and its configuration read.
  JourneyClubManager* OnTheMainPageWithAClubManager() {
    if (!SessionOpen()) { EXPECT_TRUE(OnTheMainPage()); }
    auto* manager = engine::GameObject::Create("ClubManager")->AddComponent<JourneyClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    if (const ConfigurationManager* parsed = ParsedConfiguration()) config->ReadSheets(*parsed);
    manager->FillClubConfigurationData(config);
    Step();
    return manager;
  }
};

TEST_F(ClubLibraryJourneyTest, ASessionNamingAClubSendsOneClubRequestWithinTenSeconds) {
  JourneyClubManager* manager = OnTheMainPageWithAClubManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CurrentConfiguration()->UnlockLevel, 5);
  manager->OnSessionStateReceived("club-1", false);
  for (int i = 0; i < 9; ++i) {
    manager->TryRequestUserClubData(false);
    RunSeconds(1.0);
  }
  int clubRequests = 0;
  for (const std::string& sent : manager->server().sent) clubRequests += sent == "userClub me" ? 1 : 0;
  EXPECT_EQ(clubRequests, 1);
  EXPECT_FALSE(FooterManager::hooks().inClub());
}

TEST_F(ClubLibraryJourneyTest, AClubKeptFromTheLastRunButGoneNowShowsTheRemovalOnceOnTheMainPage) {
  ASSERT_TRUE(OnTheMainPage());
  // No manager, no club.
  EXPECT_FALSE(FooterManager::hooks().inClub());
  JourneyClubManager* manager = OnTheMainPageWithAClubManager();
  ASSERT_NE(manager, nullptr);
  engine::PlayerPrefs::SetInt(RYClubs::ClubPersistency::PP_CLUB, 1);
  engine::PlayerPrefs::SetString(RYClubs::ClubPersistency::PP_CNAME, "Old Lions");
  engine::PlayerPrefs::SetInt(RYClubs::ClubPersistency::PP_LOGO, 270665825);
  manager->OnSessionStateReceived("", false);
  RunSeconds(1.0);
  EXPECT_EQ(manager->shown, std::vector<std::string>{"kicked Old Lions offline logo 270665825"});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RYClubs::ClubPersistency::PP_CLUB, -1), 0);
}

TEST_F(ClubLibraryJourneyTest, TheMatchmakingLogoViewComposesAServerLogoOnceItsBundleArrives) {
  JourneyClubManager* manager = OnTheMainPageWithAClubManager();
  ASSERT_NE(manager, nullptr);
  const UIRoot* root = UIRoot::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->MatchMakingPage);
  const UIMatchMakingPage* page = root->MatchMakingPage->GetComponent<UIMatchMakingPage>();
  ASSERT_NE(page, nullptr);
  engine::GameObject* view = page->clubLogoPlayer.get();
  ASSERT_NE(view, nullptr);
  // A logo on show elsewhere (the widget as the pages place it) waits for the same bundle.
  engine::GameObject* shownView = engine::GameObject::Create("ShownLogoView");
  ASSERT_NE(engine::Instantiate(engine::Template::Load("ui/widgets/UIClubLogo"), shownView), nullptr);

  UIMatchMakingPage::hooks().clubLogo(view, 270665825);
  UIMatchMakingPage::hooks().clubLogo(shownView, 270665825);
  const RYClubs::UIClubLogo* logo = freekick::app::ClubLogoIn(view);
  const RYClubs::UIClubLogo* shown = freekick::app::ClubLogoIn(shownView);
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(logo->loadingGo->activeSelf());
  EXPECT_TRUE(shown->loadingGo->activeSelf());
  // The bundle comes from the content host; the logo on show redraws itself.
  ASSERT_TRUE(RunUntil([&] { return shown->logoGo->activeSelf(); }, 3000));
  // The bundle is kept by the club manager the client runs with.
  EXPECT_EQ(RYClubs::ClubManager::Get()->LoadedClubData().count("clublogos_a"), 1u);
  EXPECT_EQ(shown->Shown()->CreateServerId(), 270665825);
  ASSERT_NE(shown->iconRawImage->texture(), nullptr);
  EXPECT_EQ(shown->iconRawImage->texture()->width(), 8);
  // The page's hidden block draws when the page shows it again, at once.
  EXPECT_TRUE(logo->loadingGo->activeSelf());
  UIMatchMakingPage::hooks().clubLogo(view, 270665825);
  EXPECT_TRUE(logo->logoGo->activeSelf());
  EXPECT_EQ(logo->Shown()->CreateServerId(), 270665825);
}

}  // namespace club_library_journey
