// The send-gifts panel as its template builds it, around a gift flow.

#include "social/panels/UISendGiftsPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "social/friends/RoreviVozer.h"
#include "testing/EngineFixture.h"

namespace send_gifts_panel_test {

class SendGiftsPanelTest : public EngineFixture {};

// The panel blocks its buttons while a flow runs. A flow whose step is never
// answered never ends; its time-out drops the connection, which ends the
// flow's in-progress state, and the block must go with it.
TEST_F(SendGiftsPanelTest, TheBlockLastsWhileTheFlowRunsAndGoesWhenItsConnectionWent) {
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("UISendGiftsPanel"), canvas.go);
  ASSERT_NE(go, nullptr);
  UISendGiftsPanel* panel = go->GetComponentInChildren<UISendGiftsPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->blockBtn);
  go->SetActive(true);
  RoreviVozer* gifts = RoreviVozer::Instance();
  ASSERT_NE(gifts, nullptr);
  gifts->OnFlowBegin(GiftsManager::Flow::SendGifts);
  panel->OnGiftFlowBegin(GiftsManager::Flow::SendGifts);
  StepFrames(3);
  EXPECT_TRUE(panel->blockBtn->activeSelf()) << "blocked while the flow runs";
  gifts->OnConnectionLost();
  StepFrames(2);
  EXPECT_FALSE(panel->blockBtn->activeSelf());
}

}  // namespace send_gifts_panel_test
