// The social start-up entries: the sign-in prize, the invite rewards and the
// login invitation, each with its own trigger in front of the common gate.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "lobby/UIFacebookInviteLoginStartup.h"
#include "lobby/UIFacebookInviteRewardStartup.h"
#include "lobby/UIFacebookLoginPrizeStartup.h"
#include "persistence/PlayerData.h"
#include "protocol/prizes.pb.h"
#include "testing/ui/UIShellTestScene.h"
#include "ui/shell/UIManager.h"

namespace social_startups_test {

// Reports each tutorial state as done except OpenTimedBagsTutorial, which follows lessonDone, so a
// test can hold back that one lesson alone.
class LessonServices : public GameManagerServices {
 public:
  bool lessonDone = true;
  bool TutorialStateDone(const std::string& state) override { return state != "OpenTimedBagsTutorial" || lessonDone; }
};

class SocialStartupsTest : public UIShellTest {
 protected:
  // Brings up the main page first, then the player data and the three entries on one shared
  // object. The fixture keeps its own pointer to the services, which lets a test flip lessonDone
  // after they have been handed over.
  void SetUp() override {
    UIShellTest::SetUp();
    UIManager::GoToPage("MainPage");
    Step();
    player = CreateWith<PlayerData>("PlayerData");
    engine::GameObject* holder = CreateObject("StartupElements");
    prize = holder->AddComponent<UIFacebookLoginPrizeStartup>();
    rewards = holder->AddComponent<UIFacebookInviteRewardStartup>();
    invite = holder->AddComponent<UIFacebookInviteLoginStartup>();
    services = std::make_shared<LessonServices>();
    GameManager::SetServices(services);
  }
  // The triggers are static members of GameManager and outlive the fixture, so they are reset
  // here; a value left behind would open an entry's gate in the next test. For the prize, -1 means
  // none.
  void TearDown() override {
    GameManager::SetServices(nullptr);
    GameManager::FacebookLoginPrize = -1;
    GameManager::FacebookInviteRewardList.clear();
    GameManager::ShowFacebookInviteLogin = false;
    UIShellTest::TearDown();
  }
  PlayerData* player = nullptr;
  UIFacebookLoginPrizeStartup* prize = nullptr;
  UIFacebookInviteRewardStartup* rewards = nullptr;
  UIFacebookInviteLoginStartup* invite = nullptr;
  std::shared_ptr<LessonServices> services;
};

// The prize starts at -1 and is refused, passes at 0, and is put back to -1 by Show. The rewards
// entry is refused while its list is empty and passes with a single reward in it.
TEST_F(SocialStartupsTest, OnlyANegativePrizeMeansNoneAndTheRewardsNeedAList) {
  EXPECT_FALSE(prize->EvaluateShow());
  GameManager::FacebookLoginPrize = 0;
  EXPECT_TRUE(prize->EvaluateShow()) << "a prize of 0 still shows";
  prize->Show();
  EXPECT_EQ(GameManager::FacebookLoginPrize, -1);

  EXPECT_FALSE(rewards->EvaluateShow());
  GameManager::FacebookInviteRewardList.emplace_back().set_coins(100);
  EXPECT_TRUE(rewards->EvaluateShow());
}

// Takes the trigger through its cases in order: unset, set with the lesson open, set for a
// Facebook player, set for a guest. An open lesson keeps the trigger, while a Facebook realm or a
// Show clears it.
TEST_F(SocialStartupsTest, TheLoginInvitationIsForGuestsAndWaitsForTheBagLesson) {
  EXPECT_FALSE(invite->EvaluateShow());
  GameManager::ShowFacebookInviteLogin = true;
  services->lessonDone = false;
  EXPECT_FALSE(invite->EvaluateShow());
  EXPECT_TRUE(GameManager::ShowFacebookInviteLogin) << "kept for later";

  services->lessonDone = true;
  player->loginData.realm = PlayerData::Realm::Facebook;
  EXPECT_FALSE(invite->EvaluateShow());
  EXPECT_FALSE(GameManager::ShowFacebookInviteLogin) << "a social player's trigger is cleared";

  // The Facebook case has just cleared the trigger, so it is set again before the guest is tried.
  GameManager::ShowFacebookInviteLogin = true;
  player->loginData.realm = PlayerData::Realm::Guest;
  ASSERT_TRUE(invite->EvaluateShow());
  invite->Show();
  EXPECT_FALSE(GameManager::ShowFacebookInviteLogin);
}

}  // namespace social_startups_test
