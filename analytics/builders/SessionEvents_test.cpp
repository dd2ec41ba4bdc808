// "client_init" as the builder fills it: the notifications switch, the
// platform by the two phone systems, and the social ids only for a player
// signed in to the social network.

#include <string>

#include <gtest/gtest.h>

#include "analytics/builders/SessionEvents.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "platform/SocialSignIn.h"
#include "services/PluginsUtils.h"
#include "services/facebook/FacebookManager.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "testing/EngineFixture.h"

namespace session_events_test {

using Services::Analytics::Events::ClientInitEvent;

// Gives the login hooks empty bodies, so a sign-in outcome runs no game code here; the test reads
// the result from IsLoggedIn instead.
class PlainFacebookManager : public Vel_Facebook::FacebookManager {
 protected:
  void Game_OnInitializationWithSuccessfulLoginCompleted() override {}
  void Game_OnInitalizationWithoutLoginCompleted() override {}
  void Game_OnLogInSuccess() override {}
  void Game_OnLogInFail(const std::string&) override {}
};

class ClientInitEventTest : public EngineFixture {};

// Calls Build rather than Send, so the analytics switch plays no part and nothing is queued. Each
// row looks for fragments of the JSON, which leaves the other fields free to change.
TEST_F(ClientInitEventTest, TheStartUpEventCarriesTheNotificationsSwitchThePhonePlatformAndTheSocialIdsOfASignedInPlayer) {
  struct Case {
    const char* what;
    engine::RuntimePlatform platform;
    bool notifications;
    bool socialSignedIn;
    std::string platformText;
  };
  const Case cases[] = {
      // Signed out first: the sign-in holds for the rows after it.
      {"an Android phone with notifications on", engine::RuntimePlatform::Android, true, false, "android"},
      {"any other platform is unknown", engine::RuntimePlatform::LinuxPlayer, false, false, "unknown"},
      {"an iPhone signed in to the social network", engine::RuntimePlatform::IPhonePlayer, false, true, "ios"},
      {"a desktop signed in", engine::RuntimePlatform::WindowsPlayer, true, true, "unknown"},
  };
  CreateWith<TimeManager>("TimeManager");
  auto* social = CreateWith<PlainFacebookManager>("Facebook");
  social->Permissions = {"public_profile"};
  Step();
  social->InitFacebook(0, 0, 0);
  StepFrames(2);
  // Stops the test here if set-up did not finish, because the lines below dereference the
  // implementation's SDK at once.
  ASSERT_TRUE(social->IsInitialized());
  // The cast holds only while the SDK in use is the desktop sign-in, the type that lets a test
  // script its answers.
  auto& device = *dynamic_cast<platform::DesktopSocialSignIn*>(social->Implementation()->Sdk());
  // Set before any sign-in, so the id is in place when the third row logs in and looks for it in
  // the JSON.
  device.SetIdentity("fb-770012", "token-not-logged");

  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.platform);
    PluginsUtils::SetNotificationsEnabled(c.notifications);
    // Runs once: the third row queues an answer and logs in, and the fourth finds the player
    // already signed in. Nothing here signs out.
    if (c.socialSignedIn && !social->IsLoggedIn()) {
      device.QueueAnswer(platform::SignInAnswer::SignedIn);
      social->LogIn();
      StepFrames(5);
    }
    // Checks the state itself first, so a failed sign-in is not mistaken for a wrong payload.
    ASSERT_EQ(social->IsLoggedIn(), c.socialSignedIn) << c.what;
    const std::string json = ClientInitEvent::Build().Serialize();
    EXPECT_NE(json.find(std::string("\"notifications_enabled\":") + (c.notifications ? "true" : "false")),
              std::string::npos)
        << c.what << ": " << json;
    EXPECT_NE(json.find("\"platform\":\"" + c.platformText + "\""), std::string::npos) << c.what << ": " << json;
    if (c.socialSignedIn) {
      EXPECT_NE(json.find("\"facebook_id\":\"fb-770012\""), std::string::npos) << c.what << ": " << json;
      EXPECT_NE(json.find("\"facebook_id_for_business\":\"" + social->TokenForBusiness() + "\""), std::string::npos)
          << c.what << ": " << json;
    } else {
      // One search rules out both ids, since "facebook_id" is also the start of
      // "facebook_id_for_business".
      EXPECT_EQ(json.find("facebook_id"), std::string::npos) << c.what << ": " << json;
    }
  }
}

}  // namespace session_events_test
