// The game's social network wrapper over the desktop SDK: shares and
// permission requests keep the server's time-out paired, and the like prompt
// follows its settings from the configuration.

#include "social/ReroraFacebook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/NativeAlert.h"
#include "platform/SocialSignIn.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace rerora_facebook_test {

using platform::DesktopSocialSignIn;
using platform::SignInAnswer;

// Each test starts with an initialized SDK and nobody signed in. The time manager, server
// connection and player data are created before the wrapper, and the base fixture supplies the
// configuration `manager` and `Load`.
class ReroraFacebookTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    connection = CreateWith<ServerConnection>("ServerConnection");
    player = CreateWith<PlayerData>("PlayerData");
    facebook = CreateWith<ReroraFacebook>("Facebook");
    Step();
    // Frames pass on both sides of this call: one after the components are created, two more
    // before the SDK must report itself initialized.
    facebook->Initialize();
    StepFrames(2);
    ASSERT_TRUE(facebook->IsInitialized());
  }

  // Valid only while the SDK in use is the desktop one; for any other kind the cast gives null.
  DesktopSocialSignIn& Device() { return *dynamic_cast<DesktopSocialSignIn*>(facebook->SignIn()); }
  // Logs in without a receiver and gives the answer four frames. A failed ASSERT leaves only this
  // helper, so the calling test would still run on.
  void SignIn() {
    facebook->LogIn(nullptr);
    StepFrames(4);
    ASSERT_TRUE(facebook->IsLoggedIn());
  }

  ServerConnection* connection = nullptr;
  PlayerData* player = nullptr;
  ReroraFacebook* facebook = nullptr;
};

TEST_F(ReroraFacebookTest, AShareHoldsTheTimeOutOffUntilItAnswersAndOnlyAnErrorFailsIt) {
  std::vector<bool> results;
  ReroraFacebook::SafeFeed("a goal", [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty()) << "signed out: nothing happens, no answer";
  EXPECT_TRUE(Device().Shares().empty());

  SignIn();
  // The game's own options are empty: the share fails at once, time-out on again.
  ReroraFacebook::SafeFeed("a goal", [&](bool ok) { results.push_back(ok); });
  // No frame is stepped before this check, so the false has to arrive inside SafeFeed itself. The
  // single entry also shows that the signed-out call did not answer late.
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_FALSE(connection->isInterstitialActive);
  EXPECT_TRUE(Device().Shares().empty());

  facebook->SetFeedOptions("https://freekick.invalid/", "Corvell", "https://freekick.invalid/p.png");
  // The error text alone decides the result: {true, ""} still counts as shared, while {true,
  // "denied"} fails just as {false, "network down"} does.
  struct Case {
    platform::SocialShareAnswer answer;
    bool shared;
  } cases[] = {{{false, ""}, true}, {{true, ""}, true}, {{false, "network down"}, false}, {{true, "denied"}, false}};
  for (const Case& c : cases) {
    results.clear();
    Device().SetShareAnswer(c.answer);
    ReroraFacebook::SafeFeed("a goal", [&](bool ok) { results.push_back(ok); });
    // Checked before any frame passes: the call itself must raise the mark, and the answer two
    // frames later must clear it, for failures as well as successes.
    EXPECT_TRUE(connection->isInterstitialActive) << "the dialog covers the game";
    StepFrames(2);
    EXPECT_EQ(results, (std::vector<bool>{c.shared})) << c.answer.error;
    EXPECT_FALSE(connection->isInterstitialActive);
  }
  // The device records link, title, message and picture in that order. The message comes from the
  // SafeFeed call, the other three from SetFeedOptions.
  EXPECT_EQ(Device().Shares().back(), "https://freekick.invalid/ | Corvell | a goal | https://freekick.invalid/p.png");
}

TEST_F(ReroraFacebookTest, APermissionIsAskedForFirstAndOnlyOkLogsIn) {
  std::vector<bool> told;
  facebook->RequestPermission([&](bool ok) { told.push_back(ok); }, "user_friends");
  // The alert must be up as soon as the request returns, with no frame between; the permission
  // stays pending until a button is clicked.
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  EXPECT_TRUE(facebook->PermissionRequestPending());
  ASSERT_TRUE(platform::NativeAlert::Click("facebook_friends_permission_popup_cancel"));
  StepFrames(4);
  EXPECT_TRUE(told.empty()) << "cancel neither logs in nor calls back";
  // The device's own count proves that cancel started no login, which a silent callback alone
  // would not show.
  EXPECT_EQ(Device().LogInCalls(), 0);
  EXPECT_FALSE(facebook->PermissionRequestPending());

  // A failed login still answers the waiting screen, once.
  Device().QueueAnswer(SignInAnswer::Failed);
  facebook->RequestPermission([&](bool ok) { told.push_back(ok); }, "user_friends");
  ASSERT_TRUE(platform::NativeAlert::Click("facebook_friends_permission_popup_ok"));
  StepFrames(6);
  // The cancelled request left `told` empty, so this one false belongs to the second request.
  EXPECT_EQ(told, (std::vector<bool>{false}));
  EXPECT_FALSE(facebook->PermissionRequestPending());
  EXPECT_FALSE(connection->isInterstitialActive);

  // A second request replaces the first receiver; the login asks for the permission.
  std::vector<std::string> second;
  // Both requests are made before a button is clicked, so one click answers the pair. The first
  // receiver is dropped without a call, not told that it failed.
  facebook->RequestPermission([&](bool) { second.push_back("first"); }, "user_friends");
  facebook->RequestPermission([&](bool ok) { second.push_back(ok ? "ok" : "failed"); }, "user_friends");
  ASSERT_TRUE(platform::NativeAlert::Click("facebook_friends_permission_popup_ok"));
  StepFrames(6);
  EXPECT_EQ(second, (std::vector<std::string>{"ok"}));
  const std::vector<std::string> asked = Device().RequestedPermissions();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "user_friends"), asked.end());
  // The earlier receiver was let go after its failure: the later successful login must not reach
  // it again.
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(ReroraFacebookTest, TheLikePromptNeedsEveryConditionAndItsConfiguredLimits) {
  Load(R"({"socialConfig": [{"isFacebookLikeEnabled": "true", "facebookLikeDailyLimit": 1}]})");
  manager->ParseSocialList();
  facebook->OnConfigDataParsed(*manager);
  SignIn();
  // Level 7 and three matches sit exactly on the default limits, which this sheet leaves out, so
  // reaching a limit is enough to meet it.
  player->userData.SetLevel(7);
  for (int i = 0; i < 3; ++i) facebook->IncrementNumberOfMatches();
  ASSERT_TRUE(facebook->ConditionsAreMet());

  // Each change breaks one condition while the others still hold, so a false answer can be put
  // down to that condition. The zero limits block although no prompt has been shown yet.
  struct Case {
    const char* why;
    std::function<void()> change;
  } cases[] = {
      {"level 6", [&] { player->userData.SetLevel(6); }},
      {"four matches needed", [&] { facebook->facebookLikeGamesLimit = 4; }},
      {"daily limit 0", [&] { facebook->facebookLikeDailyLimit = 0; }},
      {"dismiss limit 0", [&] { facebook->facebookLikeDismissLimit = 0; }},
      {"switched off", [&] { facebook->facebookLikeIsEnabled = false; }},
      {"logged out", [&] { facebook->LogOut(); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_FALSE(facebook->ConditionsAreMet()) << c.why;
    // Back to the state that meets them all.
    player->userData.SetLevel(7);
    // Applying the sheet again restores the switch and the limits, including those it leaves out.
    // The match count stays at three, and the login is outside the configuration, so it is renewed
    // separately.
    facebook->OnConfigDataParsed(*manager);
    if (!facebook->IsLoggedIn()) SignIn();
    ASSERT_TRUE(facebook->ConditionsAreMet()) << "after " << c.why;
  }

  // These last for the run: nothing resets them.
  facebook->DisableLikeForFirstSessionAfterFirstLogin();
  facebook->OnConfigDataParsed(*manager);
  EXPECT_FALSE(facebook->ConditionsAreMet());
}

TEST_F(ReroraFacebookTest, TheLikeSettingsComeFromTheSocialSheetWithTheirDefaults) {
  // The three given values differ from the defaults (on, 3 and 7), so they can only have come from
  // the sheet. The three limits left out must read 2, 3 and 1.
  Load(R"({"socialConfig": [{"isFacebookLikeEnabled": "false", "facebookLikeGamesLimit": 5,
                             "facebookLikeLevelRequirement": 12}]})");
  manager->ParseSocialList();
  facebook->OnConfigDataParsed(*manager);
  EXPECT_FALSE(facebook->facebookLikeIsEnabled);
  EXPECT_EQ(facebook->facebookLikeGamesLimit, 5);
  EXPECT_EQ(facebook->facebookLikeLevelRequirement, 12);
  EXPECT_EQ(facebook->facebookLikeDismissLimit, 2);
  EXPECT_EQ(facebook->facebookLikeDismissDaysLimit, 3);
  EXPECT_EQ(facebook->facebookLikeDailyLimit, 1);

  // A switch that is no text is reported and leaves the prompt as it was.
  Load(R"({"socialConfig": [{"isFacebookLikeEnabled": 3, "facebookLikeGamesLimit": 4}]})");
  manager->ParseSocialList();
  facebook->OnConfigDataParsed(*manager);
  // The switch keeps the false of the first sheet, while the games limit still moves from 5 to 4:
  // one unusable entry does not stop the others from being read.
  EXPECT_FALSE(facebook->facebookLikeIsEnabled);
  EXPECT_EQ(facebook->facebookLikeGamesLimit, 4);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[Facebook] like switch"));
}

TEST_F(ReroraFacebookTest, ClickingTheLikeButtonByNameEndsThePromptForTheRun) {
  SignIn();
  player->userData.SetLevel(9);
  for (int i = 0; i < 3; ++i) facebook->IncrementNumberOfMatches();
  ASSERT_TRUE(facebook->ConditionsAreMet());
  // The method is reached by its name as text, so renaming it or taking it out of the message
  // table would break this path without a compile error. The argument plays no part.
  facebook->gameObject()->SendMessage("FacebookLikeButtonClicked", std::string("anything"));
  EXPECT_FALSE(facebook->ConditionsAreMet());
}

}  // namespace rerora_facebook_test
