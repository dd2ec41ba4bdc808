/*
 * Checks the bar's height mapping, clamping, point colours, fade timing and refusal of a press.
 * SetUp builds the whole bar by hand, and the bar measures its caps only when the first frame
 * starts it. The tests therefore step one frame before they rely on heights, except the first,
 * which sets values beforehand to prove that they are kept.
 */
#include "career/map/Career3DProgressBar.h"

#include <gtest/gtest.h>

#include "career/UICareer3DPage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "testing/EngineFixture.h"

namespace career_progress_bar_test {

using engine::Color;

// A bar whose caps stand at world heights 100 and 300: a value v sits at 100 + 200 v.
class CareerProgressBarTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = UI("Bar", nullptr);
    bar = go->AddComponent<Career3DProgressBar>();
    bar->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
    // Starts transparent, so the fade-in is measured from zero.
    bar->canvasGroup->SetAlpha(0);
    bar->appearSpeed = 4;
    bar->disappearSpeed = 2;
    bar->disappearDelay = 1;
    bar->EmptyColor = kEmpty;
    bar->FillColor = kFill;
    engine::GameObject* wrapper = UI("Wrapper", go);
    bar->BarWrapper = wrapper->GetComponent<engine::ui::RectTransform>();
    bar->BarFill = UI("Fill", wrapper)->AddComponent<engine::ui::Image>();
    bar->LowerBulletImage = At(UI("Lower", wrapper), 100)->AddComponent<engine::ui::Image>();
    bar->UpperBulletImage = At(UI("Upper", wrapper), 300)->AddComponent<engine::ui::Image>();
    bar->PointsContainer = UI("Points", wrapper)->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* point = UI("PointTemplate", wrapper);
    // The image sits on a child of the template, so colouring a point has to search below the
    // marker itself.
    UI("Dot", point)->AddComponent<engine::ui::Image>();
    // An inactive template is the case in which SetupPoints must activate its copies.
    point->SetActive(false);
    bar->PointTemplate = point->GetComponent<engine::ui::RectTransform>();
    bar->FlagImageContainer = UI("Flag", wrapper)->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* bullet = UI("Bullet", wrapper);
    bar->PositionBullet = bullet->GetComponent<engine::ui::RectTransform>();
    bar->PositionBulletContent = UI("Content", bullet)->GetComponent<engine::ui::RectTransform>();
  }

  engine::GameObject* UI(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = CreateObject(name, parent);
    go->AddComponent<engine::ui::RectTransform>();
    return go;
  }
  // Sets the world height and returns the object, so a component can be added in the same
  // expression. Caps must be placed before the first frame, when they are measured.
  static engine::GameObject* At(engine::GameObject* go, float height) {
    go->transform()->SetPosition({0, height, 0});
    return go;
  }
  float Height(const engine::Ref<engine::ui::RectTransform>& t) const { return t->transform()->position().y; }
  Color PointColor(int32_t i) const {
    return bar->PointsContainer->GetChild(i)->gameObject()->GetComponentInChildren<engine::ui::Image>(true)->color();
  }

  // Neither colour is white, the colour of unreached points, so the three states cannot be
  // confused.
  static constexpr Color kEmpty{0.2f, 0.2f, 0.2f, 1};
  static constexpr Color kFill{1, 0.8f, 0, 1};
  Career3DProgressBar* bar = nullptr;
};

TEST_F(CareerProgressBarTest, ValuesGivenBeforeItStartsTakeEffectThenAndTheSettersClamp) {
  // Nothing moves yet. After the first frame 0.5 puts the flag at 200 and 0.25 puts the bullet at
  // 150.
  bar->SetFillPercentage(0.5f);
  bar->SetNormalizedPosition(0.25f);
  EXPECT_FALSE(bar->initialized);
  StepFrames(1);
  ASSERT_TRUE(bar->initialized);
  EXPECT_FLOAT_EQ(bar->minPos, 100);
  EXPECT_FLOAT_EQ(bar->maxPos, 300);
  EXPECT_FLOAT_EQ(bar->BarFill->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Height(bar->FlagImageContainer), 200);
  EXPECT_FLOAT_EQ(Height(bar->PositionBullet), 150);
  EXPECT_FALSE(bar->canvasGroup->blocksRaycasts());

  struct Case {
    float fill;
    float amount;
    Color upper;
  };
  // 1.5 fills the bar like 1 and lights the top cap. 0.999 leaves the cap empty although the flag
  // stands at 299.8, and -2 drops the flag to the lower cap at 100.
  for (const Case& c : {Case{1.5f, 1, kFill}, Case{1, 1, kFill}, Case{0.999f, 0.999f, kEmpty}, Case{-2, 0, kEmpty}}) {
    SCOPED_TRACE(c.fill);
    bar->SetFillPercentage(c.fill);
    EXPECT_FLOAT_EQ(bar->BarFill->fillAmount(), c.amount);
    EXPECT_FLOAT_EQ(Height(bar->FlagImageContainer), 100 + 200 * c.amount);
    EXPECT_EQ(bar->UpperBulletImage->color(), c.upper);
  }
  bar->SetPosition(20);  // below the lower cap
  EXPECT_FLOAT_EQ(bar->normalizedPosition, 0);
  EXPECT_FLOAT_EQ(Height(bar->PositionBullet), 100);
  // Between the caps the height converts exactly: (250 - 100) / 200 = 0.75.
  bar->SetPosition(250);
  EXPECT_FLOAT_EQ(bar->normalizedPosition, 0.75f);
  // The plain conversions do not clamp.
  EXPECT_FLOAT_EQ(bar->GetPos(1.5f), 400);
  EXPECT_FLOAT_EQ(bar->GetNormalizedPos(0), -0.5f);
}

TEST_F(CareerProgressBarTest, PointsBelowTheFlagByMoreThanTheMarginAreReached) {
  StepFrames(1);
  // The flag at 0.5 stands at 200: points at 199.995 (level), 199.98 (below) and 250 (above).
  bar->SetupPoints({0.499975f, 0.4999f, 0.75f});
  ASSERT_EQ(bar->PointsContainer->childCount(), 3);
  EXPECT_NEAR(Height(bar->PointsContainer->GetChild(2)->GetComponent<engine::ui::RectTransform>()), 250, 1e-3);
  // The colours are settled by this call and not by SetupPoints. The limit is 200 - 0.01 = 199.99,
  // so 199.98 is reached and 199.995 is not.
  bar->SetFillPercentage(0.5f);
  EXPECT_EQ(PointColor(0), (Color{1, 1, 1, 1}));
  EXPECT_EQ(PointColor(1), kFill);
  EXPECT_EQ(PointColor(2), (Color{1, 1, 1, 1}));
  // An empty list still removes the old markers.
  bar->SetupPoints({});
  EXPECT_EQ(bar->PointsContainer->childCount(), 0);
}

TEST_F(CareerProgressBarTest, ShownItFadesInAndHiddenItWaitsItsDelayThenFadesOutAndStopsTakingTouches) {
  StepFrames(1);
  bar->Show();
  EXPECT_TRUE(bar->canvasGroup->blocksRaycasts());
  StepSeconds(0.125);  // half way at four per second
  const float half = bar->canvasGroup->alpha();
  // The tolerance allows for time advancing in whole frames, each adding four times its length to
  // the alpha.
  EXPECT_NEAR(half, 0.5f, 0.07f);
  // Hidden before the fade-in ends: the alpha stands for the delay.
  bar->Hide();
  // Still inside the one-second delay, so neither the alpha nor the taking of touches may change.
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), half);
  EXPECT_TRUE(bar->canvasGroup->blocksRaycasts());
  // The delay is over and the fade is under way but not finished.
  StepSeconds(0.35);
  EXPECT_LT(bar->canvasGroup->alpha(), half);
  EXPECT_GT(bar->canvasGroup->alpha(), 0);
  // At two per second this is enough to clear even a full alpha, and reaching zero is what
  // releases the touches.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->canvasGroup->alpha(), 0);
  EXPECT_FALSE(bar->canvasGroup->blocksRaycasts());
}

TEST_F(CareerProgressBarTest, APressWhileThePageTakesNoTapsDoesNothing) {
  StepFrames(1);
  // GetMoveFocus tests this flag before it reads the touch, so no finger position has to be set
  // up.
  UICareer3DPage::canTap = false;
  bar->GetMoveFocus();
  EXPECT_FALSE(bar->hasMoveFocus);
}

}  // namespace career_progress_bar_test
