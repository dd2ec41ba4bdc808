/*
 * Steps a label frame by frame while the map's fake visualised chapter changes, and checks its
 * name, position and transparency. The fixture keeps simple numbers, so the expected times follow
 * from them: 100 units at 1000 a second is 0.1 seconds each way. The cases cover the first switch,
 * both slide directions, a change of mind on the way out and a map without a chapter.
 */
#include "career/ChapterTitleLabel.h"

#include <gtest/gtest.h>

#include "career/UICareer3DPage.h"
#include "config/records/CareerChapterUiData.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/career/CareerMapTestFixture.h"

namespace chapter_title_test {

class TitleLabelTest : public career_map_test::MapTest {
 protected:
  // Chapters 1 to 3 named "chapter_k"; a label 100 wide at x 0 moving 1000 a second.
  void Make(bool left) {
    BuildMap({{1}, {2}, {3}});
    for (int32_t id : {1, 2, 3}) career->GetChapterUIData(id)->TextUiId = "chapter_" + std::to_string(id);
    engine::GameObject* host = CreateObject("Controller");
    map = host->AddComponent<Career3DManager>();
    map->fakeVisualizedChapter = 1;
    engine::GameObject* pageObject = CreateObject("Page");
    // The page is there to tell the label which chapter is visualised; its object stays inactive.
    pageObject->SetActive(false);
    page = pageObject->AddComponent<UICareer3DPage>();
    engine::GameObject* go = CreateObject("Label");
    rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({100, 40});
    group = go->AddComponent<engine::ui::CanvasGroup>();
    label = go->AddComponent<ChapterTitleLabel>();
    label->titleText = CreateObject("Name", go)->AddComponent<engine::ui::Text>();
    label->movementSpeed = 1000;
    label->isLeftMovement = left;
    // Called while the label stands at x 0, which becomes its home.
    label->Initialize(page);
  }
  std::string Name() const { return label->titleText->text(); }
  float X() const { return rect->anchoredPosition().x; }

  Career3DManager* map = nullptr;
  UICareer3DPage* page = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  ChapterTitleLabel* label = nullptr;
};

TEST_F(TitleLabelTest, RightAfterInitializeItSwitchesInTheFirstFrameAndThenSlidesIn) {
  Make(true);
  // Moved after Initialize, so home is still 0 and the label starts 60 units away from it.
  rect->SetAnchoredPosition({-60, 0});
  Step();
  EXPECT_EQ(Name(), "chapter_1");
  // The frame that switches the name does not move the label.
  EXPECT_FLOAT_EQ(X(), -60.0f);
  // Enough time for 200 units where 60 are needed, so stopping at 0 shows the clamp.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // never past its place
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// The parameter is the direction: true slides out to the left, false to the right.
class TitleLabelSideTest : public TitleLabelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TitleLabelSideTest, AnotherChapterSlidesItOutAFullWidthSwitchesAndBringsItBack) {
  const bool left = GetParam();
  Make(left);
  StepSeconds(0.1);
  map->fakeVisualizedChapter = 2;
  Step();
  // One frame on, the label has left home but still bears the old name.
  EXPECT_EQ(Name(), "chapter_1");
  EXPECT_TRUE(left ? X() < 0 : X() > 0);
  StepSeconds(0.1);  // out by 100 at 1000 a second: switched
  EXPECT_EQ(Name(), "chapter_2");
  // Covers the 100 units back with time to spare.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(LeftOrRight, TitleLabelSideTest, ::testing::Bool());

TEST_F(TitleLabelTest, BackToTheFirstChapterBeforeItIsOutItReturnsWithTheFirstName) {
  Make(true);
  StepSeconds(0.1);
  map->fakeVisualizedChapter = 2;
  // Two frames start the slide without finishing it, so chapter 2's name must not appear.
  StepFrames(2);
  ASSERT_LT(X(), 0.0f);
  map->fakeVisualizedChapter = 1;
  StepSeconds(0.3);
  EXPECT_EQ(Name(), "chapter_1");
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // Then to 3 while going out to 2: it switches straight to 3.
  map->fakeVisualizedChapter = 2;
  StepFrames(2);
  map->fakeVisualizedChapter = 3;
  // Enough for the rest of the way out and the whole way back, about 0.2 seconds.
  StepSeconds(0.4);
  EXPECT_EQ(Name(), "chapter_3");
}

TEST_F(TitleLabelTest, WithoutAChapterOnShowTheLabelIsTransparent) {
  Make(true);
  Step();
  // Both values are cleared so that the map has no chapter left to report.
  map->fakeVisualizedChapter.reset();
  map->currentVisualizedChapter.reset();
  StepFrames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(label->CurrentChapter(), nullptr);
}

}  // namespace chapter_title_test
