/*
 * Runs the download routine against real files and loopback HTTP hosts and checks what it reports,
 * what it leaves on disk and how many requests it sent. The fixture starts a routine whose two
 * callbacks write into shared counters and a result. A test then steps engine frames until the
 * result is in, while the transfer goes on in real time. One kind of host serves a folder; the
 * other is a small socket server that can go silent in the middle of a body. Frame time and real
 * time are kept apart on purpose, since the timeouts count frame time.
 */
#include "downloads/RYDownloader/RYDownloader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/math/Random.h"
#include "platform/HttpClient.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

using Quillon::RYDownloader::DownloadResult;
using Quillon::RYDownloader::ErrorReason;
using Quillon::RYDownloader::FileOperation;
using Quillon::RYDownloader::RYDownloader;

// A file that is missing gives an empty string, so comparing with non-empty content also proves
// that the file exists.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parent folders are made first because ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the bytes are written out before a host or
// a download opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// What the scripted host answers to one request.
struct Answer {
  int32_t status = 200;
  std::string body;
  // When set, only this many bytes of the body are sent; the rest is held back until the host ends.
  std::optional<size_t> stallAfter;
};

// A loopback host (OS-chosen port) whose answers each test scripts, call by call.
class ScriptedHost {
 public:
  using Script = std::function<Answer(int32_t call)>;

  // Binds to port 0 so that the system picks a free port, then reads the chosen one back for
  // Url(). The socket listens before the thread starts, so an early client waits in the backlog
  // instead of being refused.
  explicit ScriptedHost(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener_, 8) != 0) {
      throw std::runtime_error("cannot listen");
    }
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started in the body and not in the initializer list: stopping_ and calls_ are declared after
    // thread_ and would not be initialized yet when Serve reads them.
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedHost() {
    // Raised before the socket is shut down, so that Serve ends either at its loop condition or at
    // the accept that fails. Otherwise join would wait on a thread still blocked in accept.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // Serve closes the held connections on its way out, so once this returns a stalled client has
    // seen its transfer end.
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int32_t Calls() const { return calls_; }

 private:
  // Handles one connection at a time and closes it after one answer, so each attempt of a download
  // arrives as a new connection and raises the call count by one.
  void Serve() {
    std::vector<int> held;
    while (!stopping_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) break;
      std::string request;
      char buffer[1024];
      // Reads up to the blank line that ends the headers. The search covers everything received so
      // far, since the four bytes may be split over two reads.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // Counts from 1, so a script can tell the first attempt from a retry.
      const Answer answer = script_(++calls_);
      // The length announced is that of the whole body even when less is sent. With 1000 bytes and
      // a stall after 100, the client goes on waiting for the other 900.
      std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                         std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string sent = head + answer.body.substr(0, answer.stallAfter.value_or(answer.body.size()));
      ::send(connection, sent.data(), sent.size(), MSG_NOSIGNAL);
      if (answer.stallAfter) {
        held.push_back(connection);  // keeps the transfer open and silent
      } else {
        ::close(connection);
      }
    }
    for (const int connection : held) ::close(connection);
  }

  Script script_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int32_t> calls_{0};
};

// Holds what the tests share: the served folder, the target path, the operation that steers a
// download, and the outcome its callbacks record.
class RYDownloaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = std::filesystem::path(persistentPath()) / "host";
    // The "local" folder is not created here, so a test that reads a fetched file without having
    // written one first also shows that the download makes the folder.
    local = std::filesystem::path(persistentPath()) / "local" / "file.bin";
    std::filesystem::create_directories(root);
    // Shared with the running routine: a test pauses or aborts through it and reads progress and
    // received bytes from it.
    operation = std::make_shared<FileOperation>();
  }

  void Start(const std::string& remote, int32_t attempts, std::string localPath = {},
             uint64_t maxBytes = RYDownloader::DefaultMaxBytes) {
    // An empty path stands for the usual target, so the case of a truly empty local path has to
    // call the routine directly.
    if (localPath.empty()) localPath = local.string();
    engine::StartRoutine(RYDownloader::WaitForDownloadedFile(
        localPath, remote,
        [this](DownloadResult r) {
          ++resultCalls;
          result = r;
        },
        [this] { ++failCalls; }, operation, attempts, maxBytes));
  }

  // Steps frames (with real waits for the transfer thread) until the result arrives.
  void RunUntilResult(double dt = kFrame) {
    // The counter must be back at 0 before a second download in the same test, or this returns at
    // once with the old result.
    RunUntil([this] { return resultCalls > 0; }, dt);
  }
  // Waits in real time, stepping no frame, up to a generous bound.
  static bool WaitReal(const std::function<bool()>& done) {
    // For conditions that the host or transfer threads bring about. As no frame is stepped, the
    // timeouts of the routine do not advance meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asked once more, so a condition that came true right at the deadline still counts.
    return done();
  }
  // Two clocks run here: dt feeds the timeouts of the routine, and the sleep gives the transfer
  // thread real time. With a dt of 0.0001, a thousand frames add only 0.1 s to the timeouts but
  // allow at least a second of transfer.
  void RunUntil(const std::function<bool()>& done, double dt = kFrame) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      Step(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves just this helper. The test that called it goes on with its next
    // statement.
    ASSERT_TRUE(done());
  }

  std::filesystem::path root;
  std::filesystem::path local;
  std::shared_ptr<FileOperation> operation;
  DownloadResult result;
  int32_t resultCalls = 0;
  int32_t failCalls = 0;
};

TEST_F(RYDownloaderTest, FetchesWithNoCacheHeadersAndQuery) {
  WriteFile(root / "a.bin", "payload");
  freekick::testing::HttpTestHost host(root);
  Start(host.BaseUrl() + "/a.bin", 1);
  // However fast the transfer, its end is seen in a later frame, never within the start.
  EXPECT_EQ(resultCalls, 0);
  RunUntilResult();

  EXPECT_EQ(resultCalls, 1);
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(failCalls, 0);
  EXPECT_EQ(ReadFile(local), "payload");
  const auto requests = host.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The target is the path and query without the host, and regex_match has to cover all of it, so
  // nothing may follow the number.
  EXPECT_TRUE(std::regex_match(requests[0].target, std::regex(R"(/a\.bin\?p=\d{1,9})"))) << requests[0].target;
  EXPECT_EQ(requests[0].Header("Cache-Control").value_or(""), "max-age=0, no-cache, no-store");
  EXPECT_EQ(requests[0].Header("Pragma").value_or(""), "no-cache");
}

TEST_F(RYDownloaderTest, CacheBusterGoesAfterAnExistingQuery) {
  WriteFile(root / "a.bin", "payload");
  freekick::testing::HttpTestHost host(root);
  Start(host.BaseUrl() + "/a.bin?v=2", 1);
  RunUntilResult();
  const auto requests = host.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(std::regex_match(requests[0].target, std::regex(R"(/a\.bin\?v=2\?p=\d{1,9})"))) << requests[0].target;
  // A retry comes on whatever frame the network allows: it leaves the engine's generator alone.
  const engine::Random::State drawn = engine::Random::state();
  const std::string busted = RYDownloader::NoCache("https://cdn.example/x?y=1");
  EXPECT_TRUE(std::regex_match(busted, std::regex(R"(https://cdn\.example/x\?y=1\?p=\d{1,9})"))) << busted;
  EXPECT_EQ(engine::Random::state(), drawn);
}

// The copy would fail if "?p=" were appended, because a '?' in a file address belongs to the file
// name.
TEST_F(RYDownloaderTest, LocalFileAddressIsCopiedWithoutCacheBuster) {
  WriteFile(root / "packaged.bin", "packaged");
  Start("file://" + (root / "packaged.bin").string(), 1);
  RunUntilResult();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(ReadFile(local), "packaged");
}

// Packaged addresses are "file://" and the path as the file system writes it, unescaped: an
// install folder or a bundle name with a blank, a '#', a '?' or a '%' still names that file.
TEST_F(RYDownloaderTest, LocalFileAddressNamesThePathAsWritten) {
  // Each name would lead elsewhere if it were read as a web address: "a#b" would be cut at the
  // '#', "what?" at the '?', and "50%25" would decode to "50%". Each file holds its own name, so a
  // mix-up shows in the content.
  for (const char* name : {"My Games/packaged.bin", "a#b/packaged.bin", "what?/packaged.bin", "50%25/packaged.bin"}) {
    SCOPED_TRACE(name);
    WriteFile(root / name, name);
    std::filesystem::remove(local);
    resultCalls = 0;
    failCalls = 0;
    Start("file://" + (root / name).string(), 1);
    RunUntilResult();
    // The fallback value only gives the message something to print; the text is used when the
    // check fails, and then the result holds an error.
    EXPECT_FALSE(result.has_value()) << Quillon::RYDownloader::ToString(result.value_or(ErrorReason::IsOffline));
    EXPECT_EQ(ReadFile(local), name);
    EXPECT_EQ(failCalls, 0);
  }
}

// Attempts of 0 and -2 both lead to three requests, while 1 and 2 are taken as given. The fail
// action still runs once per download, not once per attempt.
TEST_F(RYDownloaderTest, FailedStatusesAreRetriedUntilTheAttemptsAreUsed) {
  struct Case {
    int32_t status;
    int32_t attempts;
    size_t expectedRequests;
    ErrorReason expected;
  };
  WriteFile(root / "a.bin", "payload");
  for (const Case& c : {Case{404, 0, 3, ErrorReason::InternalError}, Case{404, 1, 1, ErrorReason::InternalError},
                        Case{503, -2, 3, ErrorReason::NetworkError}, Case{500, 2, 2, ErrorReason::NetworkError}}) {
    SCOPED_TRACE(testing::Message() << c.status << " x" << c.attempts);
    // A new host for each case starts the request count at zero.
    freekick::testing::HttpTestHost host(root);
    host.SetFailureStatus(c.status);
    resultCalls = 0;
    failCalls = 0;
    Start(host.BaseUrl() + "/a.bin", c.attempts);
    RunUntilResult();
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(failCalls, 1);
    EXPECT_EQ(host.Requests().size(), c.expectedRequests);
  }
}

// Covers answers in the 300 range, which lie outside both error code ranges: a redirect that leads
// to the file succeeds, while an endless one and a 304 must not pass for a download.
TEST_F(RYDownloaderTest, RedirectsReachTheFileOrFail) {
  struct Case {
    const char* name;
    std::string path;
    int32_t failureStatus;
    DownloadResult expected;
    std::string content;
  };
  WriteFile(root / "a.bin", "payload");
  const Case cases[] = {
      {"moved", "/old.bin", 0, std::nullopt, "payload"},
      {"a loop", "/loop.bin", 0, ErrorReason::NetworkError, "previous"},
      {"not modified", "/a.bin", 304, ErrorReason::NetworkError, "previous"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freekick::testing::HttpTestHost host(root);
    host.SetRedirect("/old.bin", "/a.bin");
    host.SetRedirect("/loop.bin", "/loop.bin", 301);
    host.SetFailureStatus(c.failureStatus);
    // Written anew each time, since the first case replaces the file with "payload".
    WriteFile(local, "previous");
    resultCalls = 0;
    Start(host.BaseUrl() + c.path, 1);
    RunUntilResult();
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(ReadFile(local), c.content);
    EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
  }
}

// The fail action stays silent for an attempt that is followed by a successful one, and the third
// attempt is left unused after the second succeeds.
TEST_F(RYDownloaderTest, ASecondAttemptThatSucceedsEndsInSuccess) {
  ScriptedHost host([](int32_t call) { return call == 1 ? Answer{503, "busy", std::nullopt} : Answer{200, "second", std::nullopt}; });
  Start(host.Url("/f.bin"), 3);
  RunUntilResult();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(failCalls, 0);
  EXPECT_EQ(host.Calls(), 2);
  EXPECT_EQ(ReadFile(local), "second");
}

TEST_F(RYDownloaderTest, AFailedDownloadLeavesThePreviousCopy) {
  WriteFile(local, "previous");
  freekick::testing::HttpTestHost host(root);  // serves nothing: 404
  Start(host.BaseUrl() + "/missing.bin", 1);
  RunUntilResult();
  EXPECT_EQ(result, ErrorReason::InternalError);
  EXPECT_EQ(ReadFile(local), "previous");
  EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
}

// A file past the caller's bound fails as a network error and is not written:
// the previous copy stays, and a file at the bound is taken.
TEST_F(RYDownloaderTest, AFilePastItsBoundFailsAndKeepsThePreviousCopy) {
  // The older file makes a wrong overwrite visible. The bound is tested on both sides: 5000 bytes
  // fail against 4999 and pass against 5000.
  WriteFile(local, "previous");
  WriteFile(root / "bundle.bin", std::string(5000, 'b'));
  freekick::testing::HttpTestHost host(root);
  Start(host.BaseUrl() + "/bundle.bin", 1, {}, 4999);
  RunUntilResult();
  EXPECT_EQ(result, ErrorReason::NetworkError);
  EXPECT_EQ(failCalls, 1);
  EXPECT_EQ(ReadFile(local), "previous");
  EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "larger than the 4999 bytes"));

  // Without this reset the next wait would end at once on the result of the first download.
  resultCalls = 0;
  Start(host.BaseUrl() + "/bundle.bin", 1, {}, 5000);
  RunUntilResult();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(ReadFile(local), std::string(5000, 'b'));
}

TEST_F(RYDownloaderTest, NoStartWithinTheLimitTimesOutAfterOneAttempt) {
  freekick::testing::HttpTestHost delayed(root);
  WriteFile(root / "a.bin", "payload");
  // Long enough that no answer can arrive during the test, so the limit on starting is what ends
  // the download.
  delayed.SetDelay(std::chrono::hours(1));  // answers only when stopped
  Start(delayed.BaseUrl() + "/a.bin", 3);
  // No frame passes until the request is in, however slow the machine.
  ASSERT_TRUE(WaitReal([&] { return delayed.Requests().size() == 1; }));
  // Large frames use up the twelve seconds of frame time within a few real milliseconds each.
  RunUntilResult(0.5);
  EXPECT_EQ(result, ErrorReason::Timeout);
  EXPECT_EQ(failCalls, 1);
  // No further attempt follows.
  StepFrames(5);
  // Gives a wrongly sent second request real time to reach the host before the count is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(delayed.Requests().size(), 1u);
  // Ends the hour-long delay, so the host need not sit it out.
  delayed.Stop();
}

// Brings a download to the point where 100 of 1000 bytes are in and the host has gone silent. Each
// test starts from there, with three attempts allowed and an older copy in place.
class StallingDownloadTest : public RYDownloaderTest {
 protected:
  void SetUp() override {
    RYDownloaderTest::SetUp();
    host = std::make_unique<ScriptedHost>([](int32_t) { return Answer{200, std::string(1000, 'x'), 100}; });
    WriteFile(local, "previous");
    Start(host->Url("/big.bin"), 3);
    // Tiny frames until the first bytes are in, so the start limit cannot pass first.
    RunUntil([this] { return operation->progress > 0.0f; }, 0.0001);
  }
  void TearDown() override {
    // Closes the connection still held by the host before the base fixture is taken down.
    host.reset();
    RYDownloaderTest::TearDown();
  }
  std::unique_ptr<ScriptedHost> host;
};

TEST_F(StallingDownloadTest, AStalledTransferTimesOutWithoutRetryAndKeepsThePreviousCopy) {
  // 100 of 1000 bytes make 0.1. That is above the 0.01 that counts as started, so from here the
  // seven-second stall limit applies and not the twelve-second start limit.
  EXPECT_FLOAT_EQ(operation->progress, 0.1f);
  RunUntilResult(0.5);
  EXPECT_EQ(result, ErrorReason::Timeout);
  // Three attempts were allowed, so a single call shows that a timeout is final.
  EXPECT_EQ(host->Calls(), 1);
  EXPECT_EQ(ReadFile(local), "previous");
  EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
}

TEST_F(StallingDownloadTest, AbortEndsTheTransferAndIsNotHeldByAPause) {
  operation->aborted = true;
  operation->paused = true;  // the result of an abort is not held
  // One frame must be enough, though both flags are set: an abort has to win over the pause.
  Step();
  ASSERT_EQ(resultCalls, 1);
  EXPECT_EQ(result, ErrorReason::Aborted);
  EXPECT_EQ(failCalls, 1);
  EXPECT_EQ(host->Calls(), 1);
  EXPECT_EQ(ReadFile(local), "previous");
  EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
}

// A body without a size (chunked) shows no progress figure, only bytes; the host sends one piece
// per cue, and each frame is stepped only once the piece is in.
class ChunkedDownloadTest : public RYDownloaderTest {
 protected:
  // Pieces and frame length are chosen together. The loop steps 55 frames of 0.25 s, which is
  // 13.75 s; 48 frames would only reach the twelve-second limit. The body of 3.5 MiB stays far
  // below the default size bound.
  static constexpr size_t kPiece = 64 * 1024;
  static constexpr int32_t kPieces = 56;
  static constexpr double kFrameSeconds = 0.25;  // below the engine's cap on one frame's delta

  void SetUp() override {
    RYDownloaderTest::SetUp();
    WriteFile(root / "big.bin", std::string(kPiece * kPieces, 'c'));
    host = std::make_unique<freekick::testing::HttpTestHost>(root);
    host->SetChunkedBodies(kPiece, true);
    Start(host->BaseUrl() + "/big.bin", 3);
  }
  void TearDown() override {
    host.reset();
    RYDownloaderTest::TearDown();
  }
  // The file may lag behind what arrived by the write buffer, never by a whole piece.
  void ReleaseAndWaitFor(int32_t pieces) {
    host->ReleaseChunks(1);
    // Half a piece of slack allows for buffered bytes and still tells the pieces apart: piece 2
    // waits for 98304 bytes, more than the 65536 that piece 1 can have left.
    const auto wanted = static_cast<std::uintmax_t>(pieces * kPiece - kPiece / 2);
    ASSERT_TRUE(WaitReal([&] {
      std::error_code ignored;
      const auto size = std::filesystem::file_size(local.string() + ".part", ignored);
      // Until the part file exists, file_size reports an error and returns the largest possible
      // number, which would pass the size test by itself. So the error is checked first.
      return !ignored && size >= wanted;
    }));
  }
  std::unique_ptr<freekick::testing::HttpTestHost> host;
};

TEST_F(ChunkedDownloadTest, ABodyThatKeepsComingOutlastsTheStallLimit) {
  // Stops one piece short, so the body cannot be complete and a result inside the loop can only
  // mean a wrong end.
  for (int32_t piece = 1; piece < kPieces; ++piece) {
    ReleaseAndWaitFor(piece);
    Step(kFrameSeconds);  // almost fourteen seconds: past the start limit and the stall limit
    ASSERT_EQ(resultCalls, 0) << "ended after piece " << piece;
    // Stays at zero for the whole transfer, so a timer that looked at this figure alone would run
    // out although bytes keep coming.
    EXPECT_EQ(operation->progress, 0.0f);
  }
  host->ReleaseChunks(1);
  RunUntilResult();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(ReadFile(local), std::string(kPiece * kPieces, 'c'));
  // A single request proves that the transfer ran through, and was not cut off and repeated.
  EXPECT_EQ(host->Requests().size(), 1u);
}

TEST_F(ChunkedDownloadTest, ABodyThatStopsComingStillStalls) {
  host->ReleaseChunks(1);
  // Until the whole piece is in, late bytes of it would restart the stall timer.
  RunUntil([this] { return operation->bytesReceived >= kPiece; }, 0.0001);
  // These 27 frames add up to 6.75 s, just short of the limit. The next one makes 7.0 s, where the
  // end is expected. As 0.25 is exact in binary, the sum carries no rounding error.
  for (int32_t frame = 1; frame < 28; ++frame) Step(kFrameSeconds);
  EXPECT_EQ(resultCalls, 0);
  Step(kFrameSeconds);  // seven seconds without a byte
  ASSERT_EQ(resultCalls, 1);
  EXPECT_EQ(result, ErrorReason::Timeout);
  // No earlier copy was written in this test, so the piece that did arrive must not turn into a
  // file.
  EXPECT_FALSE(std::filesystem::exists(local));
  EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
}

TEST_F(RYDownloaderTest, APausedOperationWaitsBeforeSending) {
  WriteFile(root / "a.bin", "payload");
  freekick::testing::HttpTestHost host(root);
  operation->paused = true;
  Start(host.BaseUrl() + "/a.bin", 1);
  // The pause was set before the start, so ten frames without a request show that sending itself
  // is held.
  StepFrames(10);
  EXPECT_TRUE(host.Requests().empty());
  EXPECT_EQ(resultCalls, 0);
  operation->paused = false;
  RunUntilResult();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(host.Requests().size(), 1u);
}

TEST_F(RYDownloaderTest, AnErrorWhilePausedCallsTheFailActionAtOnceAndTheResultAfterThePause) {
  freekick::testing::HttpTestHost host(root);
  Start(host.BaseUrl() + "/missing.bin", 1);
  operation->paused = true;  // the transfer already runs; the pause holds only its end
  RunUntil([this] { return failCalls > 0; });
  // Ten further frames show that the result is held by the pause and does not merely come a frame
  // later than the fail action.
  StepFrames(10);
  EXPECT_EQ(resultCalls, 0);
  operation->paused = false;
  Step();
  EXPECT_EQ(resultCalls, 1);
  EXPECT_EQ(result, ErrorReason::InternalError);
}

TEST_F(RYDownloaderTest, BadPathsAreInternalErrors) {
  // Empty paths end at once, without the fail action.
  Start("", 1);
  // No frame has been stepped: the routine runs up to its first wait inside the start call, and an
  // empty path ends it there.
  EXPECT_EQ(resultCalls, 1);
  EXPECT_EQ(result, ErrorReason::InternalError);
  EXPECT_EQ(failCalls, 0);
  // Calls the routine directly, because Start would replace the empty local path. It also passes a
  // null operation.
  engine::StartRoutine(RYDownloader::WaitForDownloadedFile(
      "", "http://127.0.0.1/x", [this](DownloadResult r) { result = r, ++resultCalls; }, [this] { ++failCalls; },
      nullptr, 1));
  EXPECT_EQ(resultCalls, 2);
  EXPECT_EQ(failCalls, 0);

  // An address that is not absolute, or that the HTTP client would not read, goes through the
  // normal end.
  for (const char* address : {"not an address", "/relative/path", "http://host:notaport/a.bin", "https://:443/a.bin",
                              "http://a b/c", "file://elsewhere/a.bin", "file:relative.bin"}) {
    SCOPED_TRACE(address);
    resultCalls = 0;
    failCalls = 0;
    Start(address, 1);
    RunUntilResult();
    EXPECT_EQ(result, ErrorReason::InternalError);
    // Unlike the empty paths above, these addresses pass the first check, so the fail action runs.
    EXPECT_EQ(failCalls, 1);
  }
}

TEST_F(RYDownloaderTest, UnwritableTargetIsAnIOExceptionWithoutRetry) {
  WriteFile(root / "a.bin", "payload");
  // A plain file stands where the target's parent folder should be, so the folder cannot be
  // created, whatever rights the test runs with.
  WriteFile(root / "blocker", "a file where a folder should be");
  freekick::testing::HttpTestHost host(root);
  Start(host.BaseUrl() + "/a.bin", 3, (root / "blocker" / "file.bin").string());
  RunUntilResult();
  EXPECT_EQ(result, ErrorReason::IOException);
  // Holds whether the target is found unwritable before the request goes out or after it. In both
  // cases the other two attempts are not used.
  EXPECT_LE(host.Requests().size(), 1u);
}

// Checks the mapping on hand-made responses, with no host, routine or frame involved.
TEST(RYDownloaderErrorMapping, MapsResponsesInOrder) {
  struct Case {
    int32_t status;
    platform::HttpError error;
    DownloadResult expected;
  };
  using platform::HttpError;
  // The mixed cases fix the order of the checks. A 404 with a lost connection is still an internal
  // error, so the status comes first; a 200 with a lost connection is a network error, so a good
  // status does not hide a broken transfer. 0 and 512 lie outside both ranges and still count as
  // errors.
  for (const Case& c : {Case{200, HttpError::None, std::nullopt}, Case{204, HttpError::None, std::nullopt},
                        Case{302, HttpError::None, ErrorReason::NetworkError},
                        Case{304, HttpError::None, ErrorReason::NetworkError},
                        Case{400, HttpError::None, ErrorReason::InternalError},
                        Case{499, HttpError::None, ErrorReason::InternalError},
                        Case{404, HttpError::ConnectionLost, ErrorReason::InternalError},
                        Case{200, HttpError::ConnectionLost, ErrorReason::NetworkError},
                        Case{0, HttpError::None, ErrorReason::NetworkError},
                        Case{503, HttpError::None, ErrorReason::NetworkError},
                        Case{512, HttpError::None, ErrorReason::NetworkError}}) {
    SCOPED_TRACE(c.status);
    platform::HttpResponse response;
    response.statusCode = c.status;
    response.error = c.error;
    EXPECT_EQ(RYDownloader::GetHttpError(&response), c.expected);
  }
  EXPECT_EQ(RYDownloader::GetHttpError(nullptr), ErrorReason::NetworkError);
}

}  // namespace
