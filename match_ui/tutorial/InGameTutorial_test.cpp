#include "match_ui/tutorial/InGameTutorial.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "match/ball/BallPhysics.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"
#include "testing/match/MatchTestFixture.h"

namespace {

// The least lesson: the base's work only.
class TestLesson : public InGameTutorial {
 public:
  void OnEnter() override {}
  void OnStep(int32_t) override {}
  void OnExit() override {}
  void OnInterrupt() override {}
};

}  // namespace

ENGINE_REGISTER_TYPE(TestLesson, InGameTutorial);

namespace {

class InGameTutorialTest : public match_test::GameplayTest<match_test::ManualClock> {
 protected:
  // Kept across scene loads, as the tutorial manager's states are.
  TestLesson* MakeLesson() {
    TestLesson* lesson = CreateWith<TestLesson>("Lesson");
    engine::DontDestroyOnLoad(lesson->gameObject());
    return lesson;
  }

  // What a lesson hides: the keepers' and strikers' models and the balls.
  std::vector<engine::GameObject*> HiddenByLessons() {
    auto& d = data();
    return {d.goalkeeper->GKGraphics.get(), d.otherGoalkeeper->GKGraphics.get(), d.playerShots->striker.get(),
            d.otherPlayerShots->striker.get(), d.ballPhysics->gameObject(), d.otherBallPhysics->gameObject()};
  }
};

TEST_F(InGameTutorialTest, BindsToTheMatchOnceThereIsOneAndMarksItAsPractice) {
  TestLesson* lesson = MakeLesson();
  Step();
  EXPECT_FALSE(lesson->initialized);
  EXPECT_EQ(lesson->data, nullptr);
  lesson->DisableUnNeededObjects();  // nothing to hide yet, and no harm

  LoadMatchScene();
  ASSERT_FALSE(data().isPractice);
  ASSERT_TRUE(lesson->Initialize());
  EXPECT_TRUE(lesson->initialized);
  EXPECT_EQ(lesson->gameplayManager.get(), gm);
  EXPECT_EQ(lesson->data, &gm->GetStateData());
  EXPECT_TRUE(data().isPractice);
}

// Hidden as the match itself hides them, so the match's own calls show them again.
TEST_F(InGameTutorialTest, HidesBothKeepersStrikersAndBalls) {
  LoadMatchScene();
  const std::vector<engine::GameObject*> hidden = HiddenByLessons();
  for (engine::GameObject* go : hidden) {
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
  }

  TestLesson* lesson = MakeLesson();
  lesson->DisableUnNeededObjects();
  EXPECT_TRUE(lesson->initialized);
  for (engine::GameObject* go : hidden) EXPECT_FALSE(go->activeSelf()) << go->name();
}

}  // namespace
