#include "match_ui/ingame/ScorePlusContainer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "match/targets/TargetHit.h"
#include "testing/EngineFixture.h"

namespace {

// The packaged pop-ups before a main camera looking down the z axis.
class ScorePlusContainerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* eye = CreateObject("Camera");
    eye->SetTag("MainCamera");
    camera_ = eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0, 0, -10});
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("match/ScorePlusContainer"), nullptr);
    ASSERT_NE(made, nullptr);
    container_ = made->GetComponent<ScorePlusContainer>();
    ASSERT_NE(container_, nullptr);
  }
  static Rerora::Targets::TargetHit At(engine::Vector3 point) {
    Rerora::Targets::TargetHit hit;
    hit.point = point;
    return hit;
  }
  float ScreenX(const ScorePlusItem& item) const { return camera_->WorldToScreenPoint(item.transform()->position()).x; }

  engine::Camera* camera_ = nullptr;
  ScorePlusContainer* container_ = nullptr;
};

// Two gained pop-ups at once: the template, then a copy that moves to the
// nearer free side of the first.
TEST_F(ScorePlusContainerTest, ASecondPopUpMovesToTheNearerFreeSide) {
  container_->ShowMultiplePlayerPointsNotice(3, 0, At({0, 0, 0}), 2.0f);
  ScorePlusItem* first = container_->duplicatedScoreItems.at(0).get();
  EXPECT_EQ(first, container_->NormalMinigame.get());
  const float a = ScreenX(*first);
  // Slightly left of the first: the left side is nearer.
  container_->ShowMultiplePlayerPointsNotice(2, 1, At({-0.05f, 0, 0}), 2.0f);
  ASSERT_EQ(container_->duplicatedScoreItems.size(), 2u);
  ScorePlusItem* second = container_->duplicatedScoreItems[1].get();
  EXPECT_NE(second, first);
  EXPECT_NEAR(a - ScreenX(*second), ScorePlusContainer::kItemWidth, 0.5f);
  EXPECT_EQ(second->Points->text, "+3");
  // Both go after their life; the next one reuses the template.
  StepSeconds(2.1);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  container_->ShowMultiplePlayerPointsNotice(1, 0, At({0, 0, 0}), 2.0f);
  EXPECT_EQ(container_->duplicatedScoreItems.size(), 2u);
  EXPECT_TRUE(first->gameObject()->activeSelf());
}

// Lost points: the red template first; while it shows, a red copy, reused once it is hidden.
TEST_F(ScorePlusContainerTest, ARedCopyIsMadeWhileTheTemplateShowsAndReusedOnceFree) {
  container_->ShowMultiplePlayerPointsNotice(-2, 0, At({0, 0, 0}), 5.0f);
  EXPECT_TRUE(container_->NormalMinigameRed->gameObject()->activeSelf());
  EXPECT_EQ(container_->NormalMinigameRed->Points->text, "-2");
  EXPECT_TRUE(container_->duplicatedRedScoreItems.empty());
  container_->ShowMultiplePlayerPointsNotice(-1, 0, At({0, 0, 0}), 1.0f);
  ASSERT_EQ(container_->duplicatedRedScoreItems.size(), 1u);
  ScorePlusItem* copy = container_->duplicatedRedScoreItems[0].get();
  StepSeconds(1.1);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  container_->ShowMultiplePlayerPointsNotice(-4, 0, At({0, 0, 0}), 1.0f);
  EXPECT_EQ(container_->duplicatedRedScoreItems.size(), 1u);
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->Points->text, "-4");

  container_->ClearInstantiated();
  EXPECT_TRUE(container_->duplicatedRedScoreItems.empty());
  EXPECT_TRUE(container_->duplicatedScoreItems.empty());
}

// The pop-up reads as the camera sees it, from wherever it looks: its lines run left to right on
// the screen and their outline copies stand behind them, not in front.
TEST_F(ScorePlusContainerTest, ThePopUpReadsLeftToRightWithItsOutlinesBehind) {
  for (const engine::Vector3 eye : {engine::Vector3{0, 0, -10}, engine::Vector3{6, 2, -8}, engine::Vector3{-3, 1, 12}}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{eye.x, eye.y, eye.z}));
    camera_->transform()->SetPosition(eye);
    camera_->transform()->SetRotation(engine::Quaternion::LookRotation(engine::Vector3{0, 1, 0} - eye));
    container_->ShowPlayerPointsNotice(20, 1, At({0, 1, 0}), "", false);
    Step();
    const ScorePlusItem& item = *container_->NormalWhite;
    const auto screen = [&](const engine::Transform& t, engine::Vector3 local) {
      return camera_->WorldToScreenPoint(t.TransformPoint(local));
    };
    const engine::Transform& points = *item.Points->transform();
    EXPECT_GT(screen(points, {1, 0, 0}).x, screen(points, {0, 0, 0}).x) << "the points read back to front";
    const float depth = screen(points, {0, 0, 0}).z;
    EXPECT_GT(screen(*item.PointsStroke->transform(), {0, 0, 0}).z, depth);
    for (const auto& outline : item.PointsOutlines) EXPECT_GT(screen(*outline->transform(), {0, 0, 0}).z, depth);
  }
}

// A hit without a target takes the white pop-up; the points line is the sum.
TEST_F(ScorePlusContainerTest, AHitWithoutATargetShowsTheWhitePopUp) {
  container_->ShowPlayerPointsNotice(2, 1, At({0, 1, 0}), "", false);
  EXPECT_TRUE(container_->white);
  EXPECT_TRUE(container_->NormalWhite->gameObject()->activeSelf());
  EXPECT_FALSE(container_->NormalBlue->gameObject()->activeSelf());
  EXPECT_EQ(container_->NormalWhite->Points->text, "+3");
  EXPECT_EQ(container_->NormalWhite->FirstExtra->text, "");
}

}  // namespace

// The kept answer is the scan's: the first made while two live, the other
// once one goes, none after both.
TEST_F(ScorePlusContainerTest, FindExistingAnswersAsTheScanDoes) {
  EXPECT_EQ(ScorePlusContainer::FindExisting(), container_);
  EXPECT_EQ(ScorePlusContainer::FindExisting(), container_);
  engine::GameObject* other = engine::Instantiate(engine::Template::Load("match/ScorePlusContainer"), nullptr);
  ASSERT_NE(other, nullptr);
  ScorePlusContainer* second = other->GetComponent<ScorePlusContainer>();
  other->SetActive(false);
  EXPECT_EQ(ScorePlusContainer::FindExisting(), container_);
  engine::DestroyImmediate(container_->gameObject());
  EXPECT_EQ(ScorePlusContainer::FindExisting(), second);
  EXPECT_EQ(ScorePlusContainer::FindExisting(), engine::Object::FindObjectOfType<ScorePlusContainer>(true));
  engine::Destroy(other);
  Step();
  EXPECT_EQ(ScorePlusContainer::FindExisting(), nullptr);
}
