#pragma once
// Runs this test program again in a process of its own, with one test only,
// so that what a test does can be compared across two processes (nothing
// left behind in memory, the same seeds).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace freekick::testing {

// Starts the test `test` ("Suite.Name") of this program in a process of its
// own with `env` set to `value`; the child's id, or -1.
inline pid_t StartTestInChildProcess(const std::string& test, const char* env, const std::string& value) {
  const std::string filter = "--gtest_filter=" + test;
  const pid_t child = fork();
  if (child != 0) return child;
  setenv(env, value.c_str(), 1);
  // A sharded parent's shard would leave the child's one test out.
  for (const char* shard : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"}) unsetenv(shard);
  const char* args[] = {"/proc/self/exe", filter.c_str(), nullptr};
  execv("/proc/self/exe", const_cast<char* const*>(args));
  _exit(127);
}

// The child's exit code once it ends; -1 when a signal ended it, or when it
// had not ended after `bound` (it is then killed).
inline int32_t WaitForChildProcess(pid_t child, std::chrono::milliseconds bound) {
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

// Runs the test `test` ("Suite.Name") of this program with `env` set to
// `value`; the child's exit code, or -1 when it did not end by itself.
inline int32_t RunTestInChildProcess(const std::string& test, const char* env, const std::string& value) {
  const pid_t child = StartTestInChildProcess(test, env, value);
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace freekick::testing
