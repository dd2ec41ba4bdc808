#include "testing/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace {

TEST(EngineHarnessTest, FolderIsPrivateAndRemovedAfterwards) {
  std::string first;
  {
    EngineHarness harness;
    first = harness.persistentPath();
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_EQ(engine::Application::persistentDataPath(), first);
    std::ofstream(std::filesystem::path(first) / "file.txt") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EngineHarness again;
  EXPECT_NE(again.persistentPath(), first);
}

TEST(EngineHarnessTest, LogIsCapturedWhileAliveOnly) {
  bool outerSawIt = false;
  auto previous = engine::Debug::SetSink([&](engine::LogLevel, const std::string&) { outerSawIt = true; });
  {
    EngineHarness harness;
    engine::Debug::LogWarning("careful");
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "careful"));
    EXPECT_EQ(harness.log().ErrorCount(), 0u);
    EXPECT_FALSE(outerSawIt);
  }
  engine::Debug::Log("after");
  EXPECT_TRUE(outerSawIt);
  engine::Debug::SetSink(previous);
}

TEST(EngineHarnessTest, StepSecondsCountsWholeFrames) {
  EngineHarness harness;
  harness.StepSeconds(1.0, 0.1);
  EXPECT_EQ(engine::Time::frameCount(), 10);
  harness.StepSeconds(0.25, 0.1);
  EXPECT_EQ(engine::Time::frameCount(), 13);
  EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 1.25, 1e-9);
}

}  // namespace
