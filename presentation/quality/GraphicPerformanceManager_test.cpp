/*
 * Sets an exact performance mark through the fixture, calls the manager and reads the shader level
 * back from the engine's global setting. It also checks which manager counts as the shared
 * instance as managers come and go.
 */
#include "presentation/quality/GraphicPerformanceManager.h"

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "testing/presentation/MarkFixture.h"

namespace {

class GraphicPerformanceManagerTest : public MarkFixture {
 protected:
  GraphicPerformanceManager* MakeManager(int32_t minShaderLOD) {
    auto* manager = CreateWith<GraphicPerformanceManager>("Graphics");
    manager->minShaderLOD = minShaderLOD;
    return manager;
  }
};

TEST_F(GraphicPerformanceManagerTest, InGameLevelFollowsTheMarkUpToTheAndroidCeiling) {
  GraphicPerformanceManager* manager = MakeManager(3);
  struct Case {
    int32_t groups, group;  // mark = (group - 1) / (groups - 1)
    int32_t expected;
  };
  // A hundred and one groups make the mark readable in hundredths: group 41 is 40 / 100 = 0.4.
  const Case cases[] = {
      {101, 1, 3},    // mark 0: step 0, never below the minimum
      {101, 41, 3},   // 0.4: step 1
      {101, 51, 4},   // 0.5: 1.5 rounds to 2
      {101, 67, 4},   // 0.66: step 2
      {101, 101, 4},  // above 0.66 is held there
      {1, 1, 4},      // a single group is the best
  };
  for (const Case& c : cases) {
    SetMark(c.groups, c.group);
    // An impossible level is set first, so a call that does nothing cannot pass on the previous
    // case's result.
    engine::Shader::SetGlobalMaximumLOD(-7);
    manager->OnStartGame();
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), c.expected) << c.groups << "/" << c.group;
  }
}

TEST_F(GraphicPerformanceManagerTest, MenusTakeTheBestLevelWhateverTheMark) {
  GraphicPerformanceManager* manager = MakeManager(3);
  SetMark(3, 1);
  manager->OnStartGame();
  ASSERT_EQ(engine::Shader::globalMaximumLOD(), 3);
  manager->OnSetupForOffGame(false);
  EXPECT_EQ(engine::Shader::globalMaximumLOD(), 3);
  manager->OnSetupForOffGame(true);
  // The menu range holds even mark 0 at 1, which gives step 3 and level 3 + 3 - 1 = 5.
  EXPECT_EQ(engine::Shader::globalMaximumLOD(), 5);
}

TEST_F(GraphicPerformanceManagerTest, InstanceIsTheFirstCreatedUntilItGoes) {
  EXPECT_EQ(GraphicPerformanceManager::Instance(), nullptr);
  GraphicPerformanceManager* first = MakeManager(0);
  MakeManager(1);
  EXPECT_EQ(GraphicPerformanceManager::Instance(), first);
  engine::Object::DestroyImmediate(first->gameObject());
  // The second manager is still there but does not move up; the place stays empty until another
  // one awakes.
  EXPECT_EQ(GraphicPerformanceManager::Instance(), nullptr);
  // This one takes the empty place, so the restart has a reference to clear.
  MakeManager(2);
  Restart();
  EXPECT_EQ(GraphicPerformanceManager::Instance(), nullptr);
}

}  // namespace
