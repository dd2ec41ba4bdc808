// Friends who joined through the player's invitations, through the app's own
// start-up against the loopback game server: the session state brings their
// rewards, the main page shows the reward panel, and the collect pays them.

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/PlayerPrefs.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "lobby/UIMainPage.h"
#include "platform/NativeAlert.h"
#include "platform/SocialSignIn.h"
#include "social/ReroraFacebook.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace invite_reward_journey {

using freekick::testing::ClientFixture;

class InviteRewardJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-inviter", "inviter-token", 9, [](protocol::session_state& s) {
      s.set_user_coins(5000);
      auto* first = s.add_facebook_referral_rewards();
      first->set_referred_user_id("u-guest");
      first->set_referred_display_name("Guest4711");
      first->set_coins(100);
      auto* second = s.add_facebook_referral_rewards();
      second->set_referred_user_id("u-ana");
      second->set_referred_display_name("Ana#83");
      second->set_coins(250);
    });
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  }

  // The switch is off in the packaged configuration: on once it is parsed,
  // before the session state comes.
  void StartWithInvitePrizes() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return ParsedConfiguration() != nullptr; }));
    ASSERT_FALSE(SessionOpen());
    ASSERT_NO_FATAL_FAILURE(SetGeneralCell("facebookInvitePrizePopupIsEnable", "true"));
  }

  static UIFacebookInviteRewardPanel* ShownPanel() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIFacebookInviteRewardPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIFacebookInviteRewardPanel>() : nullptr;
    return panel != nullptr && panel->IsShown() && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }
  static int64_t Coins() {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? static_cast<int64_t>(player->userData.softCurrency) : -1;
  }
};

TEST_F(InviteRewardJourneyTest, TheMainPageShowsTheRewardsAndTheCollectPaysThemOnce) {
  StartWithInvitePrizes();
  ASSERT_TRUE(RunUntil([] { return ShownPanel() != nullptr; })) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(CreateSessions().back().realm(), protocol::create_session::Facebook);
  EXPECT_TRUE(GameManager::FacebookInviteRewardList.empty()) << "shown once";
  EXPECT_EQ(Coins(), 5000 - 350) << "the balance shown waits for the panel";

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("UIFacebookInviteRewardPanel")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Panel/Title"), "Your friends joined!");
  // A guest's name stays whole; another is cut before the configured separator.
  EXPECT_EQ(driver.TextOf("Panel/Descr"), "Guest4711 and Ana joined Freekick through your invitation.");
  EXPECT_EQ(driver.TextOf("Panel/Amount"), "350 " + LocalizationManager::Localized("menu_coins"));
  ASSERT_TRUE(driver.Tap("Panel/CollectButton")) << driver.lastError();
  EXPECT_EQ(Coins(), 5000);

  ASSERT_TRUE(driver.StepUntilShown("Panel/CloseButton")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Panel/ChallengeButton/Label"), "Challenge them");
  ASSERT_TRUE(driver.Tap("Panel/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return ShownPanel() == nullptr; }, 300));
  RunSeconds(2.0);
  EXPECT_EQ(ShownPanel(), nullptr) << "not shown again";
  EXPECT_EQ(Coins(), 5000);
}

// A coin total the server sends while the panel is up already holds the
// rewards: it waits for the collect, which then leaves the server's total.
TEST_F(InviteRewardJourneyTest, ACoinTotalSentWhileTheRewardsShowWaitsForTheCollect) {
  StartWithInvitePrizes();
  ASSERT_TRUE(RunUntil([] { return ShownPanel() != nullptr; })) << ::testing::PrintToString(Journey()->Steps());
  protocol::req coins;
  coins.set_type(protocol::req::UserInfoUpdate);
  protocol::user_info_update* update = coins.mutable_user_info_update_data();
  update->set_type(protocol::user_info_update::Coins);
  update->set_final_amount(5000);
  protocol::RequiredFields::FillDefaults(coins);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), coins));
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), 5000 - 350);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("UIFacebookInviteRewardPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Panel/CollectButton")) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), 5000);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
}

// The server grants the social sign-in bonus: the main page shows its prize,
// the balance waits for the continue, and this run offers no like prompt.
TEST_F(InviteRewardJourneyTest, TheSocialSignInBonusShowsItsPrizeAndEndsTheLikePromptForTheRun) {
  ReturningGuest("u-newcomer", "newcomer-token", 9, [](protocol::session_state& s) {
    s.set_user_bucks(40);
    s.mutable_facebook_bonus()->set_delta_amount(25);
  });
  ASSERT_TRUE(StartClient());
  auto acquisitionShown = [] {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  };
  ASSERT_TRUE(RunUntil(acquisitionShown)) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(GameManager::FacebookLoginPrize, -1) << "shown once";
  ASSERT_NE(ReroraFacebook::Instance(), nullptr);
  EXPECT_TRUE(ReroraFacebook::Instance()->IsFirstSessionAfterFirstLogin());
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 40u - 25u);

  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("AcquisitionFeedback/BG/Title"), LocalizationManager::Localized("gift_facebook_login_title"));
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return PlayerData::Instance()->userData.hardCurrency == 40u; }, 300));
}

// A cash total sent while the sign-in prize's popup is up holds the prize:
// it follows the continue, and the wallet ends on the server's total.
TEST_F(InviteRewardJourneyTest, ACashTotalSentWhileTheSignInPrizeShowsFollowsItsContinue) {
  ReturningGuest("u-newcomer", "newcomer-token", 9, [](protocol::session_state& s) {
    s.set_user_bucks(40);
    s.mutable_facebook_bonus()->set_delta_amount(25);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  })) << ::testing::PrintToString(Journey()->Steps());
  protocol::req cash;
  cash.set_type(protocol::req::UserInfoUpdate);
  protocol::user_info_update* update = cash.mutable_user_info_update_data();
  update->set_type(protocol::user_info_update::Cash);
  update->set_final_amount(40);
  protocol::RequiredFields::FillDefaults(cash);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), cash));
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 40u - 25u);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 40u);
}

// A guest offered free coins for signing in: the login starts once the
// invitation has closed, and the free coins are asked for after it.
TEST_F(InviteRewardJourneyTest, TheFreeCoinsInvitationStartsTheSocialLoginAfterItCloses) {
  ReturningGuest("u-guest", "guest-token", 9);
  engine::PlayerPrefs::DeleteKey("backup_realm");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.0);
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(ReroraFacebook::Instance()->SignIn());
  ASSERT_NE(device, nullptr);
  device->QueueAnswer(platform::SignInAnswer::Hold);
  const int before = device->LogInCalls();

  UIRoot::ShowFacebookInviteLoginPanel(true);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("UIFacebookInviteLoginPanel/Panel/LoginButton")) << driver.lastError();
  ASSERT_TRUE(driver.SetPage("UIFacebookInviteLoginPanel")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Panel/Title"), "Get free coins");
  EXPECT_EQ(driver.TextOf("Panel/Descr3"), "Get free coins") << "without its bullet";
  ASSERT_TRUE(driver.Tap("Panel/LoginButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return device->LogInCalls() > before; }, 300));
  EXPECT_TRUE(GameManager::SendFreeCoinsRequest);
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the login covers the game";
  // The player closes the network's login: the game takes input again.
  ASSERT_TRUE(device->CompletePending(platform::SignInAnswer::Cancelled));
  EXPECT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 1200));
}

// A social player without the friends permission presses play-with-friends:
// the game asks in the native dialog first, and only its "ok" logs in for it.
TEST_F(InviteRewardJourneyTest, TheFriendsButtonAsksForTheMissingPermissionBeforeLoggingInForIt) {
  ReturningGuest("u-social", "social-token", 9);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  ASSERT_TRUE(RunUntil([&] { return facebook->IsLoggedIn(); }));
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(facebook->SignIn());
  device->SetPermissionStatuses({{"public_profile", "granted"}, {"user_friends", "declined"}});
  facebook->RefreshPermissions();
  ASSERT_TRUE(RunUntil([&] { return !facebook->CheckPermission("user_friends"); }));
  RunSeconds(1.0);
  UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
  ASSERT_NE(page, nullptr);
  const int before = device->LogInCalls();

  page->PlayWithFriendsClick();
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  ASSERT_TRUE(platform::NativeAlert::Click("Not now"));
  RunSeconds(0.5);
  EXPECT_EQ(device->LogInCalls(), before) << "cancel logs in for nothing";

  device->SetPermissionStatuses({{"public_profile", "granted"}, {"user_friends", "granted"}});
  RunSeconds(1.0);
  page->PlayWithFriendsClick();
  ASSERT_TRUE(platform::NativeAlert::Click("Allow"));
  ASSERT_TRUE(RunUntil([&] { return device->LogInCalls() > before && facebook->CheckPermission("user_friends"); }, 600));
  const std::vector<std::string> asked = device->RequestedPermissions();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "user_friends"), asked.end());
}

}  // namespace invite_reward_journey
