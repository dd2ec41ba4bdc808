// A whole match against the computer, headless: the client starts through the
// composition root against a loopback game server, signs in, and the seeded
// headless player plays a duel to its reward while frames are stepped as fast
// as the engine goes. The figure is simulated match seconds (frames from the
// queue to the reward, at 60 a second) per wall second of those frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "InstructionCounter.h"
#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "core/TaskExecutorScript.h"
#include "engine/Time.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/SessionStateSample.h"
#include "testing/BotMatchAnswers.h"
#include "testing/EngineFixture.h"
#include "testing/ContentFolder.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"
#include "testing/TestCertificates.h"

namespace {

using freekick::app::HeadlessPlayer;
using protocol::req;

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kDeviceStartMs = 1767000000000;
constexpr int32_t kStartFrame = 600;
constexpr int32_t kMostFrames = 20000;

// The match's frames, out of line, so that an instruction count can be taken
// of them alone (valgrind --tool=callgrind --toggle-collect='*StepMatchFrames*'):
// from the opponent's answer to the frame the match is reported on, which is
// the same frame however slow the machine. The frames after it wait for the
// loopback's reward, so their number follows the machine.
// Each frame's wall time is kept: on a shared machine the median frame moves
// far less from run to run than the sum does.
[[gnu::noinline]] void StepMatchFrames(EngineHarness& harness, HeadlessPlayer& player, const bool& reported,
                                       int64_t& frames, std::vector<double>& frameSeconds) {
  while (!reported && !player.Done() && frames < kMostFrames) {
    ++frames;
    const auto from = std::chrono::steady_clock::now();
    harness.Step(kFrame);
    frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
  }
}

// A sampling profile of the played frames alone, with their real timing:
//   mkfifo ctl ack
//   FREEKICK_PERF_CONTROL=ctl:ack perf record -D -1 --control=fifo:ctl,ack --call-graph dwarf
//     build/default/bench/freekick_bench --benchmark_filter=BotDuelHeadless
// Each command waits for perf's answer, so no frame is left out.
class PerfControl {
 public:
  PerfControl() {
    const char* paths = std::getenv("FREEKICK_PERF_CONTROL");
    if (paths == nullptr) return;
    const std::string both(paths);
    const size_t colon = both.find(':');
    if (colon == std::string::npos) return;
    control_ = both.substr(0, colon);
    ack_ = both.substr(colon + 1);
  }
  void Send(const char* command) const {
    if (control_.empty()) return;
    if (std::FILE* out = std::fopen(control_.c_str(), "w")) {
      std::fprintf(out, "%s\n", command);
      std::fclose(out);
    }
    if (std::FILE* in = std::fopen(ack_.c_str(), "r")) {
      char answer[16];
      (void)!std::fgets(answer, sizeof answer, in);
      std::fclose(in);
    }
  }

 private:
  std::string control_;
  std::string ack_;
};

// Paced like the way to the queue: unpaced, the frame cap can run out before
// the loopback's reward arrives on a loaded machine, and the run would fail.
[[gnu::noinline]] void StepUntilReward(EngineHarness& harness, HeadlessPlayer& player, int64_t& frames) {
  while (!player.Done() && frames < kMostFrames) {
    ++frames;
    harness.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void BM_BotDuelHeadless(benchmark::State& state) {
  freekick::testing::TestCertificates certificates;
  const freekick::testing::ContentFolder content;
  freekick::testing::HttpTestHost contentHost(content.Path());
  double simulated = 0, played = 0, wall = 0, playedWall = 0;
  int64_t matches = 0;
  const PerfControl perf;
  // The played frames' instructions, where the machine counts them; else callgrind's (README).
  const InstructionCounter instructions;
  uint64_t playedInstructions = 0;
  int64_t playedFrames = 0;
  std::vector<double> frameSeconds;
  for (auto _ : state) {
    freekick::testing::GameServerTestPeer peer(certificates.Good());
    freekick::testing::BotMatchAnswers answers("bench");
    peer.SetAnswerCreateSession(false);
    std::atomic<int32_t> queueAnswers{0};
    peer.SetResponder([&answers, &queueAnswers](const req& request, std::vector<req>& replies) {
      if (answers.Answer(request, replies)) {
        if (request.type() == req::EnterGameQueueRequest) ++queueAnswers;
        return;
      }
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      *reply.mutable_session_state_data() = freekick::testing::CompleteSessionState();
      reply.mutable_session_state_data()->set_authentication_token("bench-token");
      reply.mutable_session_state_data()->set_user_coins(5000);
      replies.push_back(reply);
    });
    // The frame the match's end is reported on (the fake server is reset right after).
    bool reported = false;
    EngineHarness harness;
    int64_t frames = 0;
    // The device's clock follows the frames, as the server time of the match does.
    PlayerData::utcNow = [&frames] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + frames * 1000 / 60); };
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer.Port(), certificates.CaFile().string()};
    options.contentHost = contentHost.BaseUrl();
    if (!freekick::app::CompositionRoot::Start(options)) {
      state.SkipWithError("the client did not start");
      break;
    }
    // Pings go by the engine's clock and their answers by the loopback's: a
    // frame loop this fast sends many between two answers, and a loaded
    // machine would time the connection out (or show its problem panel)
    // mid-match on some runs and not on others.
    net::ServerConnectionServices::maxPingInactivityTime = [] { return 1000000; };
    net::ServerConnectionServices::minPingInactivityTime = [] { return 1000000; };
    std::function<void()> reset = net::ServerConnectionServices::fakeServerReset;
    net::ServerConnectionServices::fakeServerReset = [&reported, reset] {
      reported = true;
      if (reset) reset();
    };
    HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 11);
    player->quitWhenDone = false;
    player->startFrame = kStartFrame;
    player->matchSeed = 29;

    // Up to the queue: sign-in and the stadium, paced so the loopback keeps up.
    TaskExecutorScript* frozen = nullptr;
    ServerConnection* pinged = nullptr;
    while (player->QueuedFrame() < 0 && frames < kMostFrames) {
      ++frames;
      harness.Step(kFrame);
      // The main-thread queue's budget is real time: frozen, the same match every time.
      if (TaskExecutorScript* tasks = TaskExecutorScript::Instance(); tasks != nullptr && tasks != frozen) {
        tasks->SetStopwatchClock([] { return int64_t{0}; });
        frozen = tasks;
      }
      // So are the match start's waits, which follow the measured round trip.
      if (ServerConnection* connection = ServerConnection::Instance(); connection != nullptr && connection != pinged) {
        connection->SetPingClock([] { return 1000.0; });
        pinged = connection;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The same match every time: its opponent comes on the frame after the queue.
    peer.WaitForCountOf(req::EnterGameQueueRequest, 1);
    for (int32_t i = 0; i < 5000 && queueAnswers.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (TaskExecutorScript* tasks = TaskExecutorScript::Instance())
      for (int32_t i = 0; i < 5000 && tasks->QueueCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int32_t queued = engine::Time::frameCount();
    const auto from = std::chrono::steady_clock::now();
    reported = false;
    perf.Send("enable");
    const int64_t framesBefore = frames;
    const uint64_t instructionsBefore = instructions.Read();
    StepMatchFrames(harness, *player, reported, frames, frameSeconds);
    playedInstructions += instructions.Read() - instructionsBefore;
    playedFrames += frames - framesBefore;
    perf.Send("disable");
    const int32_t reportedFrame = engine::Time::frameCount();
    const double playedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    StepUntilReward(harness, *player, frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    if (!player->Done() || !player->MatchStarted()) {
      state.SkipWithError("the match did not end");
      PlayerData::utcNow = nullptr;
      break;
    }
    simulated += (engine::Time::frameCount() - queued) * kFrame;
    played += (reportedFrame - queued) * kFrame;
    wall += seconds;
    playedWall += playedSeconds;
    ++matches;
    state.SetIterationTime(seconds);
    PlayerData::utcNow = nullptr;
  }
  if (matches > 0 && wall > 0) {
    state.counters["match_seconds"] = simulated / static_cast<double>(matches);
    // Up to the report: the part an instruction count divides by.
    state.counters["played_seconds"] = played / static_cast<double>(matches);
    // With the paced wait for the reward: played_per_wall is the frame rate.
    state.counters["simulated_per_wall"] = simulated / wall;
    // The played part alone: the frames after the report wait for the
    // loopback's reward, and how many there are follows the machine.
    if (playedWall > 0) state.counters["played_per_wall"] = played / playedWall;
    // The frames StepMatchFrames stepped, over all matches: a callgrind total
    // of that function divided by this is the instructions per played frame.
    state.counters["played_frames"] = static_cast<double>(playedFrames);
    if (playedFrames > 0 && instructions.available())
      state.counters["played_frame_instructions"] =
          static_cast<double>(playedInstructions) / static_cast<double>(playedFrames);
  }
  if (!frameSeconds.empty()) {
    std::nth_element(frameSeconds.begin(), frameSeconds.begin() + frameSeconds.size() / 2, frameSeconds.end());
    const double median = frameSeconds[frameSeconds.size() / 2];
    state.counters["played_frame_us_median"] = median * 1e6;
    // The rate a match would have if every frame took the median frame's time.
    if (median > 0) state.counters["median_frame_per_wall"] = kFrame / median;
  }
}
BENCHMARK(BM_BotDuelHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
