// The congratulation popup as its template builds it: one collect per
// showing however often continue is pressed, and the callback once the popup
// is back at rest.

#include "social/gifts/UIGiftPanel.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace gift_panel_test {

class GiftPanelTest : public EngineFixture {
 protected:
  // The panel comes out of its template instead of being constructed, so the tests exercise the
  // references the template sets. A failed fatal assertion here keeps the test body from running,
  // which is why the body uses panel unchecked.
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIGiftPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIGiftPanel>();
    ASSERT_NE(panel, nullptr);
  }
  engine::ui::testsupport::TestCanvas canvas;
  UIGiftPanel* panel = nullptr;
};

TEST_F(GiftPanelTest, ContinueCollectsOnceAndTheCallbackComesWhenThePopupIsAtRest) {
  std::string collected;
  panel->OnShow("Well done", "A bag for you", "Collect", "bag_gold", [&collected](const std::string& id) { collected = id; });
  EXPECT_EQ(panel->tfTitle->text(), "Well done");
  EXPECT_EQ(panel->tfContinue->text(), "Collect");
  ASSERT_TRUE(panel->collectFxParticleSystem);
  StepSeconds(1.0);

  panel->Signal_OnContinueRelease();
  EXPECT_TRUE(panel->exiting);
  EXPECT_FALSE(panel->continueBtn->gameObject()->activeSelf());
  EXPECT_TRUE(panel->collectFxParticleSystem->isPlaying());
  // Stopped by hand so that the second press has something to betray: had it started the effect
  // again, isPlaying would be true below.
  panel->collectFxParticleSystem->Stop();
  panel->Signal_OnContinueRelease();
  EXPECT_FALSE(panel->collectFxParticleSystem->isPlaying()) << "a second press collects nothing more";

  // Gives the callback at most 300 steps and leaves as soon as an id arrives. If it never comes,
  // collected stays empty and the comparison fails instead of the test hanging.
  for (int i = 0; i < 300 && collected.empty(); ++i) Step();
  EXPECT_EQ(collected, "bag_gold");
}

}  // namespace gift_panel_test
