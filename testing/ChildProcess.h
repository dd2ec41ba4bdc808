#pragma once
// Runs this test program again in a process of its own, with one test only,
// so that what a test does can be compared across two processes (nothing
// left behind in memory, the same seeds).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace freekick::testing {

// Runs the test `test` ("Suite.Name") of this program with `env` set to
// `value`; the child's exit code, or -1 when it did not end by itself.
inline int32_t RunTestInChildProcess(const std::string& test, const char* env, const std::string& value) {
  const std::string filter = "--gtest_filter=" + test;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    setenv(env, value.c_str(), 1);
    // A sharded parent's shard would leave the child's one test out.
    for (const char* shard : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"}) unsetenv(shard);
    const char* args[] = {"/proc/self/exe", filter.c_str(), nullptr};
    execv("/proc/self/exe", const_cast<char* const*>(args));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace freekick::testing
