/*
 * Checks the two parts of Application that a teardown must undo: a memory figure that was set, and
 * the subscribers of the low-memory event.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ApplicationTest = EngineFixture;

TEST_F(ApplicationTest, MemoryFigureIsMeasuredUnlessSet) {
  EXPECT_GT(Application::totalAllocatedMemory(), 0);
  Application::SetTotalAllocatedMemory(300ll * 1024 * 1024);
  EXPECT_EQ(Application::totalAllocatedMemory(), 300ll * 1024 * 1024);
  // Zero must come back as given, not start a measurement.
  Application::SetTotalAllocatedMemory(0);
  EXPECT_EQ(Application::totalAllocatedMemory(), 0);
  Application::SetTotalAllocatedMemory(-1);
  EXPECT_GT(Application::totalAllocatedMemory(), 0);
  // No running process is resident in five bytes, so a different result after Restart shows that
  // the figure was dropped.
  Application::SetTotalAllocatedMemory(5);
  Restart();
  EXPECT_NE(Application::totalAllocatedMemory(), 5);
}

TEST_F(ApplicationTest, LowMemoryReachesItsSubscribersUntilTeardown) {
  int32_t heard = 0;
  const EventToken token = Application::lowMemory().Subscribe([&heard] { ++heard; });
  Application::NotifyLowMemory();
  EXPECT_EQ(heard, 1);
  Application::lowMemory().Unsubscribe(token);
  Application::NotifyLowMemory();
  EXPECT_EQ(heard, 1);

  // This subscription is never removed by hand, so the count can stay at 1 only if Restart cleared
  // the event.
  Application::lowMemory().Subscribe([&heard] { ++heard; });
  Restart();
  Application::NotifyLowMemory();
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine
