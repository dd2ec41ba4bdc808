/*
 * Checks what the harness promises its users: a private folder that goes away, log capture that
 * nests and hands the sink back, and a clock that steps in whole frames plus a remainder. Tests
 * that install their own sink put the previous one back at the end, since the sink outlives the
 * test.
 */
#include "testing/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
    // A file inside makes the removal prove itself on a folder that is not empty.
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
  // The harness is gone, so this line must reach the lambda installed before it.
  engine::Debug::Log("after");
  EXPECT_TRUE(outerSawIt);
  engine::Debug::SetSink(previous);
}

// A fixture's own capture, made after the harness's and ended after it: the
// lines go to the newest live capture, and once both are gone to the sink from
// before (an ended capture used to come back as the sink and be written to).
TEST(EngineHarnessTest, CapturesEndedOutOfOrderLeaveNoEndedOneAsTheSink) {
  std::vector<std::string> outer;
  auto previous = engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { outer.push_back(m); });
  auto harness = std::make_unique<EngineHarness>();
  auto mine = std::make_unique<LogCapture>();
  engine::Debug::Log("one");
  EXPECT_TRUE(mine->Contains(engine::LogLevel::Log, "one"));
  EXPECT_FALSE(harness->log().Contains(engine::LogLevel::Log, "one"));

  // The older capture ends first here; the newer one must go on receiving.
  harness.reset();
  engine::Debug::Log("two");
  EXPECT_TRUE(mine->Contains(engine::LogLevel::Log, "two"));
  mine.reset();
  engine::Debug::Log("three");
  // Neither "one" nor "two" shows up here, because a live capture took each.
  EXPECT_EQ(outer, std::vector<std::string>{"three"});

  // And the other way round.
  auto first = std::make_unique<LogCapture>();
  auto second = std::make_unique<LogCapture>();
  // The newest ends first, so the next line falls back to `first`.
  second.reset();
  engine::Debug::Log("four");
  EXPECT_TRUE(first->Contains(engine::LogLevel::Log, "four"));
  first.reset();
  engine::Debug::Log("five");
  EXPECT_EQ(outer, (std::vector<std::string>{"three", "five"}));
  engine::Debug::SetSink(previous);
}

TEST(EngineHarnessTest, StepSecondsCountsWholeFrames) {
  EngineHarness harness;
  harness.StepSeconds(1.0, 0.1);
  EXPECT_EQ(engine::Time::frameCount(), 10);
  harness.StepSeconds(0.25, 0.1);
  // 0.25 at 0.1 is two whole frames and one of 0.05, so 10 + 3.
  EXPECT_EQ(engine::Time::frameCount(), 13);
  EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 1.25, 1e-9);
}

}  // namespace
