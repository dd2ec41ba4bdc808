// The player logs in to the social network through the app's own start-up
// against the loopback game server; only the SDK (its desktop stand-in) and
// the pictures' host are outside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/Texture.h"
#include "net/ServerConnection.h"
#include "platform/SocialSignIn.h"
#include "protocol/req.pb.h"
#include "services/facebook/FacebookUtils.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "social/ReroraFacebook.h"
#include "testing/ClientFixture.h"
#include "testing/HttpTestHost.h"
#include "testing/PostedAnalyticsEvents.h"

namespace social_network_journey {

using freekick::testing::ClientFixture;
using freekick::testing::HttpTestHost;
using platform::DesktopSocialSignIn;
using platform::SignInAnswer;

class SocialNetworkJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-social", "social-guest-token", 3);
    picturesRoot_ = std::filesystem::path(persistentPath()) / "graph";
    // The stand-in's first friend has a picture; the second has none.
    engine::Texture2D texture(128, 128);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::filesystem::create_directories(picturesRoot_ / "10001");
    std::ofstream(picturesRoot_ / "10001" / "picture", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    pictures_ = std::make_unique<HttpTestHost>(picturesRoot_, certificates_->Good());
  }
  void TearDown() override {
    ClientFixture::TearDown();
    pictures_.reset();
  }

  void EnterLobby() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
    facebook_ = ReroraFacebook::Instance();
    ASSERT_NE(facebook_, nullptr) << "the preloader scene holds it";
    ASSERT_TRUE(facebook_->IsInitialized()) << "the preloader started the SDK";
    EXPECT_EQ(Vel_Facebook::Utils::FacebookUtil::GraphEndpoint(), "https://graph.social.freekick.invalid/")
        << "the preloader scene's setting";
    // Pictures come from the loopback host instead of the social network's.
    ASSERT_TRUE(Vel_Facebook::Utils::FacebookUtil::SetGraphEndpoint(pictures_->BaseUrl()));
    facebook_->Implementation()->SetPictureSettings({certificates_->CaFile().string(), facebook_->pictureSizeCapBytes});
  }

  DesktopSocialSignIn& Device() { return *dynamic_cast<DesktopSocialSignIn*>(facebook_->SignIn()); }

  // The switches the peer has taken by then: it reads on its own thread, so
  // the test waits for the two the sign-in sends before it reads them.
  std::vector<protocol::game_timeout_state> TimeOutSwitches() const {
    peer_->WaitForCountOf(protocol::req::GameTimeoutEvent, 2);
    std::vector<protocol::game_timeout_state> out;
    for (const protocol::req& r : peer_->Received())
      if (r.type() == protocol::req::GameTimeoutEvent) out.push_back(r.game_timeout_data());
    return out;
  }

  // Frames that take no time: the picture downloads run on their own threads.
  bool SpinUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000 && !condition(); ++i) {
      Step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  std::filesystem::path picturesRoot_;
  std::unique_ptr<HttpTestHost> pictures_;
  ReroraFacebook* facebook_ = nullptr;
};

TEST_F(SocialNetworkJourneyTest, ALoginAnsweredAfterElevenSecondsOfGameTimeFailsWithTheTimeOutText) {
  EnterLobby();
  Device().QueueAnswer(SignInAnswer::Hold);
  std::vector<bool> results;
  facebook_->LogIn([&](bool ok) { results.push_back(ok); });
  RunSeconds(9.5);
  EXPECT_TRUE(results.empty());
  RunSeconds(1.5);
  Device().CompletePending(SignInAnswer::SignedIn);
  RunSeconds(0.5);
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log,
                             "[Facebook] login failed: LoginTimeout - Reached Time Out - Login is in progress: True"));
  EXPECT_TRUE(facebook_->IsLoggedIn()) << "the SDK did log in; the game was told it failed";
  const auto switches = TimeOutSwitches();
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].timer_state(), protocol::game_timeout_state::Off);
  EXPECT_EQ(switches[1].timer_state(), protocol::game_timeout_state::On);
}

TEST_F(SocialNetworkJourneyTest, ALoginInTimeSucceedsAndAFriendsPictureComesFromTheContentHost) {
  EnterLobby();
  Device().SetIdentity("fb-social", "social-access-token");
  std::vector<bool> results;
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  facebook_->LogIn([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 300));
  EXPECT_EQ(results, (std::vector<bool>{true}));
  // Asked for from no other place, the sign-in is placed on the page it happened on.
  EXPECT_EQ(analytics.posted.OfType("facebook_login"), (std::vector<std::string>{"{\"placement\":\"MainPage\"}"}));
  EXPECT_EQ(Device().RequestedPermissions(), (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(facebook_->Token(), "social-access-token");
  EXPECT_EQ(facebook_->TokenForBusiness(), "desktop-business-fb-social");
  EXPECT_TRUE(facebook_->CheckPermission(Vel_Facebook::FacebookManager::USER_FRIENDS_PERMISSION));

  const auto* implementation = facebook_->Implementation();
  ASSERT_TRUE(SpinUntil([&] { return implementation->FriendsSpritesCache().SpriteIsCached("10001"); }));
  EXPECT_NE(implementation->FriendsById().at("10001").Sprite, nullptr);
  bool asked = false;
  for (const auto& request : pictures_->Requests())
    asked = asked || request.target == "/10001/picture?width=128&height=128";
  EXPECT_TRUE(asked);
  const auto switches = TimeOutSwitches();
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[1].timer_state(), protocol::game_timeout_state::On);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "social-access-token")) << "the token never reaches the log";
}

}  // namespace social_network_journey
