// The login invitation as its template builds it: its texts follow the
// reason it was opened for, and a login chosen while the game server is down
// only closes it.

#include "social/panels/UIFacebookInviteLoginPanel.h"

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "testing/EngineFixture.h"

namespace invite_login_panel_test {

// Builds the panel from its template under a canvas and counts logins through the hook instead of
// starting a real one.
class InviteLoginPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIFacebookInviteLoginPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIFacebookInviteLoginPanel>();
    ASSERT_NE(panel, nullptr);
    UIFacebookInviteLoginPanel::hooks().loginWithFacebook = [this] { ++logins; };
    // This static is shared by the whole program, so the test gives it a known start value.
    GameManager::SendFreeCoinsRequest = false;
  }

  PlayerData* player = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
  UIFacebookInviteLoginPanel* panel = nullptr;
  int logins = 0;
};

TEST_F(InviteLoginPanelTest, TheTextsFollowWhyItOpened) {
  panel->Show();
  panel->Setup(true);
  // A localized text reads as its key here, so the checks compare keys.
  EXPECT_EQ(panel->tfTitle->text(), "get_free_coins");
  // Bulleted texts lose their first two characters.
  EXPECT_EQ(panel->tfDescr3->text(), "_login_invite_descr4");
  EXPECT_EQ(panel->tfDescr4->text(), "fb_login_invite_descr5");

  // Set up again without closing, the panel must replace the texts of the first reason.
  panel->Setup(false);
  EXPECT_EQ(panel->tfTitle->text(), "fb_login_invite_title");
  EXPECT_EQ(panel->tfDescr3->text(), "_login_invite_descr3");
  EXPECT_EQ(panel->tfDescr4->text(), "_login_invite_descr4");
  EXPECT_EQ(panel->tfDescr1b->text(), "fb_login_invite_descr1b");
}

// The test sets up no server connection, so OnExitAnimationEnded finds the choice made but drops
// it.
TEST_F(InviteLoginPanelTest, ALoginChosenWithoutTheServerOnlyClosesThePanel) {
  panel->Show();
  panel->Setup(true);
  panel->Signal_OnLoginWithFacebookRelease();
  EXPECT_TRUE(panel->exiting);
  // Called directly, in place of playing the exit animation.
  panel->OnExitAnimationEnded();
  EXPECT_EQ(logins, 0);
  EXPECT_FALSE(GameManager::SendFreeCoinsRequest);
  // A dropped login must leave the player able to press again.
  EXPECT_TRUE(UIRoot::InputsEnabled());
  // The choice is used up even though no login came of it.
  EXPECT_FALSE(panel->doFacebookLogin);
}

}  // namespace invite_login_panel_test
