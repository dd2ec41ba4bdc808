// Every scene of the packaged build order loads with the game's own types
// registered: a scene that names a type or field the code no longer has fails
// here rather than on a device.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace {

std::string PackagedDataRoot() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::string(source ? source : ".") + "/data";
}

TEST(PackagedScenes, EverySceneOfTheBuildOrderLoadsWithoutErrors) {
  int32_t count = 0;
  {
    EngineHarness harness;
    engine::Resources::SetDataRoot(PackagedDataRoot());
    count = engine::SceneManager::sceneCountInBuildSettings();
  }
  ASSERT_GE(count, 1);
  for (int32_t index = 0; index < count; ++index) {
    // A fresh engine per scene; no frame runs, so nothing starts its start-up work.
    EngineHarness harness;
    engine::Resources::SetDataRoot(PackagedDataRoot());
    SCOPED_TRACE(engine::SceneManager::SceneNameByBuildIndex(index));
    ASSERT_TRUE(engine::SceneManager::LoadScene(index));
    EXPECT_EQ(harness.log().ErrorCount(), 0u);
    EXPECT_GE(engine::SceneManager::GetActiveScene().rootCount(), 1);
  }
}

}  // namespace
