// The player signs in to the games platform at start-up, through the app's own
// start-up against the loopback game server; only the device's bindings are
// the desktop stand-in.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "lobby/UIOptionsPopup.h"
#include "platform/NativeLibrary.h"
#include "login/ReroraSocialPlatformManager.h"
#include "platform/DesktopGamesPlatform.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"

namespace platform_sign_in_journey {

using Device = platform::DesktopGamesPlatform;
using freekick::testing::ClientFixture;
using Vel_GameSocialPlatform::ReroraSocialPlatformManager;

class PlatformSignInJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    Device::Reset();
    ReturningGuest("u-platform", "platform-guest-token", 3);
  }
  void TearDown() override {
    Device::Reset();
    ClientFixture::TearDown();
  }

  // Keeps the order in which the peer lists its requests, so the first element is the first
  // switch. It builds a new list at each call, which lets RunUntil poll it.
  std::vector<protocol::game_timeout_state> TimeOutSwitches() const {
    std::vector<protocol::game_timeout_state> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::GameTimeoutEvent) out.push_back(r.game_timeout_data());
    }
    return out;
  }

  // A failed ASSERT in here leaves only this helper; the calling test goes on with its next line.
  void EnterLobby() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
  }
};

TEST_F(PlatformSignInJourneyTest, ThePlayerIsSignedInSilentlyAtStartUpAndTheOptionsOpenTheMakersPages) {
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return Reached("games platform: signed in silently"); }));
  // The whole list is compared, so this also shows that no interactive "Connect" follows an
  // accepted silent sign-in.
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"SetLogsEnabled(false)", "CreateGoogleSignInClient",
                                                       "ConnectSilently"}));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ReroraSocialPlatformManager::skipGooglePlayLogin, -1), 0);

  platform::NativeLibrary::Reset();
  // The two known names account for the count of 2 below; the unknown one ends in ShowMakerPage's
  // warning.
  ASSERT_TRUE(UIOptionsPopup::hooks().showMakerPage);
  UIOptionsPopup::hooks().showMakerPage("privacy_policy");
  UIOptionsPopup::hooks().showMakerPage("privacy_policy");
  UIOptionsPopup::hooks().showMakerPage("no_such_page");
  const auto calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "zo_displayPrivacyPolicy"), 2);
}

TEST_F(PlatformSignInJourneyTest, DeclinedAtStartUpThenSignedInFromTheAchievementsScreenWithTheServerTimeOutSuspended) {
  // At start-up the game server is not reached yet: nothing to suspend there.
  Device::ScriptSignIn(false, false);
  EnterLobby();
  // Waits for the stored refusal, not just the page, so that both attempts, silent and
  // interactive, are in the call list when it is compared.
  ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::GetInt(ReroraSocialPlatformManager::skipGooglePlayLogin) == 1; }));
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"SetLogsEnabled(false)", "CreateGoogleSignInClient",
                                                       "ConnectSilently", "Connect"}));
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // Gives a stray switch time to arrive before its absence is checked.
  RunSeconds(0.5);
  EXPECT_TRUE(TimeOutSwitches().empty());

  // The achievements button: silent refused, interactive accepted.
  Device::ScriptSignIn(false, true);
  ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(ServerConnection::Instance()->IsConnected());
  manager->ShowAchievementsUI();
  // Checked without running a frame: the flag must be up as soon as the call returns.
  EXPECT_TRUE(ServerConnection::Instance()->isInterstitialActive);
  ASSERT_TRUE(RunUntil([] { return Reached("games platform: signed in"); }));
  ASSERT_TRUE(RunUntil([this] { return TimeOutSwitches().size() >= 2; })) << TimeOutSwitches().size();
  const auto switches = TimeOutSwitches();
  // The wait above accepts two or more, so a surplus switch fails here; the check also guards the
  // two index reads below.
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].timer_state(), protocol::game_timeout_state::Off);
  EXPECT_EQ(switches[1].timer_state(), protocol::game_timeout_state::On);
  const auto calls = Device::Calls();
  // Skips the 4 start-up calls already compared above.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.end()),
            (std::vector<std::string>{"ConnectSilently", "Connect", "ShowAchievementsUI"}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ReroraSocialPlatformManager::skipGooglePlayLogin, -1), 0);
  EXPECT_TRUE(manager->IsLoggedIn());
}

TEST_F(PlatformSignInJourneyTest, APlayerWhoDeclinedIsNotAskedAgainAtTheNextStart) {
  Device::ScriptSignIn(false, false);
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::GetInt(ReroraSocialPlatformManager::skipGooglePlayLogin) == 1; }));
  ASSERT_TRUE(RestartClient());
  const size_t callsBefore = Device::Calls().size();
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  RunSeconds(1.0);
  EXPECT_EQ(Device::Calls().size(), callsBefore + 2) << "only the set-up calls: "
                                                     << ::testing::PrintToString(Device::Calls());
  EXPECT_FALSE(Reached("games platform: signed in"));
}

}  // namespace platform_sign_in_journey
