#include "app/QuitSignals.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"

namespace {

// A quit that hangs (a store that never ends its save, a stuck library) must
// not leave the person with only SIGKILL: the first signal asks the loop to
// quit, a second one during that quit ends the process at once.
TEST(QuitSignalsTest, ASecondSignalDuringAHungQuitEndsTheProcess) {
  for (const int signal : {SIGTERM, SIGINT}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      freekick::app::QuitSignals::Install();
      ::raise(signal);
      // The first is a request, not an end.
      const char told = freekick::app::QuitSignals::Requested() ? 'y' : 'n';
      if (::write(ready[1], &told, 1) != 1) ::_exit(2);
      for (;;) ::pause();  // the quit that never ends
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char told = 0;
    ASSERT_EQ(::poll(&p, 1, 30000), 1);
    ASSERT_EQ(::read(ready[0], &told, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(told, 'y') << "the first signal asks the loop to quit";
    ::kill(child, signal);
    EXPECT_EQ(freekick::testing::WaitForChildProcess(child, std::chrono::seconds(30)), 128 + signal)
        << "the second signal ends the process, with the code a shell gives a signal's end";
  }
}

}  // namespace
