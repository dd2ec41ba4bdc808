// The shipped executable, ended by SIGTERM on the main page, against the
// loopback servers: it quits cleanly, every store it keeps is on disk and
// readable, the analytics queue that could not leave is saved, and the next
// run signs in with what the first one kept and sends that queue.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/Halvard.h"
#include "testing/ClientFixture.h"
#include "testing/CollectorAnswers.h"

extern char** environ;

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::ClosedPort;
using freekick::testing::CollectorAnswers;
using freekick::testing::HttpTestHost;
using freekick::testing::RecordedHttpRequest;

// One run of the executable beside this test program, its output read through a pipe.
class QuitClientProcess {
 public:
  explicit QuitClientProcess(const std::vector<std::string>& args) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "freekick";
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Under the leak checker, OpenSSL's own per-thread state left at a signal's exit
    // is not what this run is about: the child is told to pass over it.
    const std::filesystem::path suppressions = std::filesystem::temp_directory_path() / "freekick-quit-lsan.supp";
    { std::ofstream(suppressions) << "leak:libcrypto.so\n"; }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string_view(*e).substr(0, 13) != "LSAN_OPTIONS=") env.emplace_back(*e);
    env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    fd_ = out[0];
  }
  ~QuitClientProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  bool Started() const { return pid_ > 0; }

  // Reads output until a line holds `text` (bounded).
  bool WaitFor(const std::string& text, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (output_.find(text) == std::string::npos) {
      if (!ReadSome(deadline)) return output_.find(text) != std::string::npos;
    }
    return true;
  }

  // Sends the signal and waits (bounded) for the end; the exit status, or -1.
  int32_t Terminate(std::chrono::seconds bound) {
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        while (ReadSome(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ReadSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    }
    return -1;
  }

  const std::string& Output() const { return output_; }

 private:
  // False at the end of output or past the deadline.
  bool ReadSome(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof(buffer));
    if (got <= 0) return false;
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::optional<int> status_;
  std::string output_;
};

std::string QuitFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class QuitJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    folder_ = std::filesystem::path(persistentPath()) / "device";
    settingsFile_ = std::filesystem::path(persistentPath()) / "quit-analytics-settings.json";
  }

  void WriteSettings(const std::string& collectorAddress) {
    std::ofstream(settingsFile_, std::ios::trunc)
        << "{\"collectorAddress\":\"" << collectorAddress << "\",\"collectorCa\":\"" << certificates_->CaFile().string()
        << "\",\"release\":{\"apiKey\":\"quit-api\",\"hmacKey\":\"quit-hmac\"},"
        << "\"development\":{\"apiKey\":\"quit-dev-a\",\"hmacKey\":\"quit-dev-h\"}}";
    std::filesystem::permissions(settingsFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  std::vector<std::string> Arguments() const {
    return {"--game-server",     "localhost:" + std::to_string(GameServerPort()),
            "--game-server-ca",  certificates_->CaFile().string(),
            "--content-host",    contentHost_->BaseUrl(),
            "--analytics-settings", settingsFile_.string(),
            "--persistent",      folder_.string(),
            "--seconds",         "300"};
  }

  // The files of the device's folder whose path holds `part`.
  std::vector<std::filesystem::path> FilesNamed(const std::string& part) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file() && entry.path().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }

  std::filesystem::path folder_;
  std::filesystem::path settingsFile_;
};

TEST_F(QuitJourneyTest, SigtermOnTheMainPageSavesEveryStoreAndTheNextRunReadsThem) {
  ReturningGuest("u-quit", "quit-token", 12, [](protocol::session_state& data) { data.set_session_id(5151); });
  ClosedPort offline;
  WriteSettings("https://localhost:" + std::to_string(offline.Port()));
  {
    QuitClientProcess client(Arguments());
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(client.WaitFor("[journey] page MainPage", std::chrono::seconds(120))) << client.Output();
    EXPECT_EQ(client.Terminate(std::chrono::seconds(60)), 0) << client.Output();
    EXPECT_NE(client.Output().find("[journey] stopped on page MainPage"), std::string::npos) << client.Output();
  }

  // The analytics queue: the start-up event that could not leave, whole.
  int32_t dropped = 0;
  int32_t unused = 0;
  std::vector<std::string> saved;
  for (const Quillon::Halvard::Event& event :
       Quillon::Halvard::ParseSaved(QuitFileText(folder_ / "Halvard.data"), dropped, &unused)) {
    saved.push_back(event.type + " " + event.sessionId);
  }
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(unused, 0);
  EXPECT_NE(std::find(saved.begin(), saved.end(), "client_init 5151"), saved.end()) << ::testing::PrintToString(saved);

  // The engine's preferences, the shared and the player's stores.
  const nlohmann::json prefs = nlohmann::json::parse(QuitFileText(folder_ / "PlayerPrefs.json"), nullptr, false);
  EXPECT_TRUE(prefs.is_object());
  EXPECT_FALSE(FilesNamed("pp_shared_prefs").empty());
  EXPECT_FALSE(FilesNamed("u-quit").empty());

  // The next run, online: it signs in with the kept token and sends the kept queue.
  const size_t signIns = CreateSessions().size();
  HttpTestHost collector(persistentPath(), certificates_->Good());
  collector.SetPostResponder(&CollectorAnswers::Reply);
  WriteSettings(collector.BaseUrl());
  ReturningGuest("u-quit", "quit-token", 12, [](protocol::session_state& data) { data.set_session_id(5252); });
  {
    QuitClientProcess client(Arguments());
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(client.WaitFor("[journey] page MainPage", std::chrono::seconds(120))) << client.Output();
    auto earlierQueueSent = [&collector] {
      for (const RecordedHttpRequest& post : collector.Posts()) {
        if (post.body.find("\"session_id\":\"5151\"") != std::string::npos) return true;
      }
      return false;
    };
    for (int32_t i = 0; i < 600 && !earlierQueueSent(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(earlierQueueSent());
    EXPECT_EQ(client.Terminate(std::chrono::seconds(60)), 0) << client.Output();
  }
  const std::vector<protocol::create_session> sessions = CreateSessions();
  ASSERT_GT(sessions.size(), signIns);
  EXPECT_EQ(sessions[signIns].authentication_token(), "quit-token");
}

}  // namespace
