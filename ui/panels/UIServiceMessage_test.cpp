/*
 * Pushes two notice popups from the interface scene through the manager and closes them, one by
 * its back button handler and one by its quit button. The service message is checked right after
 * the close, without waiting for its exit, while the maintenance popup is stepped through time
 * until it has popped itself.
 */
#include "ui/panels/UIServiceMessage.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"
#include "ui/panels/UIMaintenancePopup.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

class ServerNoticePopupsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
  }
};

TEST_F(ServerNoticePopupsTest, TheServiceMessageShowsItsTextsAndClosesOnce) {
  UIManager::Instance()->PushPopup("UIServiceMessage");
  UIPopup* shown = UIManager::Instance()->GetPopup("UIServiceMessage");
  ASSERT_NE(shown, nullptr);
  engine::GameObject* go = shown->gameObject();
  ASSERT_TRUE(go->activeInHierarchy());
  auto* message = go->GetComponent<UIServiceMessage>();
  // Pushing the popup hands it no texts, so they are given here by a direct call.
  message->OnShow("Heads up", "The shop opens at noon.");
  EXPECT_EQ(message->tfTitle->text(), "Heads up");
  EXPECT_EQ(message->tfMessage->text(), "The shop opens at noon.");
  EXPECT_TRUE(message->anim->GetBool("entering"));
  message->OnBackButtonAction();
  EXPECT_TRUE(message->exiting);
  EXPECT_FALSE(message->anim->GetBool("entering"));
}

// The quit button plays the exit, and the popup leaves the stack once the
// animation is back at its start.
TEST_F(ServerNoticePopupsTest, TheMaintenancePopupPopsItselfAfterItsExit) {
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages, nullptr);
  pages->PushPopup("UIMaintenancePopup");
  UIPopup* shown = pages->GetPopup("UIMaintenancePopup");
  ASSERT_NE(shown, nullptr);
  engine::GameObject* go = shown->gameObject();
  ASSERT_TRUE(go->activeInHierarchy());
  auto* popup = go->GetComponent<UIMaintenancePopup>();
  // Gives the entrance time to run before the close is asked for.
  StepSeconds(0.5);
  EXPECT_TRUE(popup->anim->GetBool("entering"));
  popup->Signal_BtQuitRelease();
  EXPECT_TRUE(popup->exiting);
  StepSeconds(1.0);
  // Apart from a new entrance, only the update that pops the popup clears this flag, so the exit
  // has run to its end.
  EXPECT_FALSE(popup->exiting);
  EXPECT_FALSE(go->activeInHierarchy());
}

}  // namespace
