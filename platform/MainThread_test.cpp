#include "platform/MainThread.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MainThreadTest, TellsTheMainThreadFromWorkers)
{
    MainThread::SetCurrentAsMain();
    EXPECT_TRUE(MainThread::IsMainThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = MainThread::IsMainThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);

    // Another thread can take the role (an engine started on it).
    std::thread other([] { MainThread::SetCurrentAsMain(); });
    const std::thread::id otherId = other.get_id();
    other.join();
    EXPECT_EQ(MainThread::Id(), otherId);
    EXPECT_FALSE(MainThread::IsMainThread());
    MainThread::SetCurrentAsMain();
    EXPECT_TRUE(MainThread::IsMainThread());
}

} // namespace
} // namespace platform
