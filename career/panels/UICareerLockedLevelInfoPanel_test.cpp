// The locked-level panel: the reach text split around the level, the three
// texts centred as one line, and the panel gone once its exit has played.

#include "career/panels/UICareerLockedLevelInfoPanel.h"

#include <gtest/gtest.h>

#include "config/records/CareerStageData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "testing/career/CareerTestFixture.h"

namespace {

using Panel = UICareerLockedLevelInfoPanel;

TEST(UICareerLockedLevelInfoPanelText, TheReachTextSplitsAtItsFirstMark) {
  struct Case {
    const char* text;
    const char* prefix;
    const char* postfix;
  } cases[] = {
      {"Reach level $ to play", "Reach level ", " to play"},
      {"Reach level $", "Reach level ", ""},
      {"$ is the level", "", " is the level"},
      // A full stop and a blank keep only the blank; a lone full stop stays.
      {"Level $. ", "Level ", " "},
      {"Level $.", "Level ", "."},
      {"Level $ or $", "Level ", " or $"},
      // Without a mark the whole text is the prefix.
      {"Reach a higher level", "Reach a higher level", ""},
  };
  for (const Case& c : cases) {
    const Panel::ReachText split = Panel::SplitReachText(c.text);
    EXPECT_EQ(split.prefix, c.prefix) << c.text;
    EXPECT_EQ(split.postfix, c.postfix) << c.text;
  }
}

TEST(UICareerLockedLevelInfoPanelText, TheLineShiftsByTwentyWhenOneSideIsEmpty) {
  EXPECT_FLOAT_EQ(Panel::CentredX(100, 40), 30);
  EXPECT_FLOAT_EQ(Panel::CentredX(100, 0), 70);
  EXPECT_FLOAT_EQ(Panel::CentredX(0, 60), -50);
  EXPECT_FLOAT_EQ(Panel::CentredX(0, 0), 20);
}

class LockedLevelPanelTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    Build({{2, 0}});
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/career/CareerLockedLevelInfoPanel"), nullptr);
    ASSERT_NE(go, nullptr);
    go->SetActive(false);
    panel = go->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
  }
  Panel* panel = nullptr;
};

TEST_F(LockedLevelPanelTest, ItShowsTheStagesLevelAndHidesOnceItsExitHasPlayed) {
  std::shared_ptr<CareerStageData> stage = career->FindStage(2);
  ASSERT_NE(stage, nullptr);
  stage->requiredLevel = 14;
  panel->OnShow(stage);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->tfLevel->text(), "14");
  // No localization here: the key itself, without a mark, is all prefix.
  EXPECT_EQ(panel->tfReachLevelPrefix->text(), "achi_reach_level_desc");
  EXPECT_EQ(panel->tfReachLevelPostFix->text(), "");
  EXPECT_FLOAT_EQ(panel->rootGo->transform()->localPosition().x,
                  20 + panel->tfReachLevelPrefix->preferredWidth() * 0.5f);
  StepSeconds(0.6);
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  panel->Signal_OnCloseRelease();
  EXPECT_TRUE(panel->exiting);
  panel->OnBackButtonAction();  // ignored while it leaves
  StepSeconds(0.6);
  EXPECT_FALSE(panel->exiting);
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // Shown again, it enters again.
  panel->OnShow(stage);
  StepSeconds(0.6);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

}  // namespace
