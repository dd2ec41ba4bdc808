// The frames a player feels, over the whole scripted session of
//   scripts/run --bot-match duel --snapshots DIR
// (first session, bag, duel, reward page, the lobby steps after it), played
// against the loopback servers as fast as the engine goes: the engine's clock
// advances a fixed 1/60 s a frame, and the loop sleeps only while the client
// waits on a server, to keep its deadlines fair. Each frame's wall time
// (and, where the machine has a hardware counter, its instructions) is kept
// with the pages, popups and panels that arrived in it. The table gives, per
// arrival, its frame against the page's own steady frames, and the run's
// p50, p99 and longest frame. Each frame's processor time on the main thread
// stands beside its wall time: on a machine shared with other work a frame's
// wall time also holds the time the thread waited for a core, its processor
// time does not. A frame that waited for pages the machine had put out to
// swap (a major fault) says how many.
//
// Only the engine's step is timed: the pictures of --snapshots are taken
// between frames, as the client's own loop does, and are no frame a player sees.
//
// Where the machine has no counter, run it under callgrind with collection off
// at start (README): only the engine's steps are collected, and each frame in
// which something arrived, or that FREEKICK_DUMP_FRAMES names ("66,103-106"),
// is dumped as its own part, labelled with its frame and arrivals.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FREEKICK_CALLGRIND 1
#endif

#include "InstructionCounter.h"
#include "analytics/Halvard.h"
#include "app/CharacterBindings.h"
#include "app/CompositionRoot.h"
#include "app/IngamePageSnapshotTour.h"
#include "app/PageSnapshots.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/ui/ScreenCapture.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "platform/HttpClient.h"

extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// About twenty minutes of the client's time: the session ends long before.
constexpr int64_t kMostFrames = 72000;
// The loopback servers answer in wall time and the client's waits end in its
// own: while it waits on them, its clock may run at most this many times
// faster than the wall's, so a server slowed by a busy machine still answers
// within the client's deadlines. Otherwise it steps as fast as it goes.
constexpr double kMostAhead = 25.0;

namespace fs = std::filesystem;

// A request to the content host or the collector on its way, a connection step
// or a request to the game server not yet answered.
bool AwaitsServers() {
  if (platform::HttpClient::InFlight() > 0) return true;
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->AwaitsServer();
}

fs::path SourceDir() {
  const char* dir = std::getenv("FREEKICK_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::current_path();
}

// The loopback game server, content host and collector, as scripts/run starts them.
class DevServer {
 public:
  explicit DevServer(const fs::path& folder) {
    const fs::path ready = folder / "ready";
    const std::string binary = FREEKICK_DEVSERVER;
    const std::string readyArg = ready.string();
    const std::string log = (folder / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The computer opponent at once: the server's wait is in wall time, and the client's frames outrun it.
    std::vector<char*> argv{const_cast<char*>(binary.c_str()), const_cast<char*>("--ready-file"),
                            const_cast<char*>(readyArg.c_str()), const_cast<char*>("--bot-after-ms"),
                            const_cast<char*>("0"), nullptr};
    const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      error_ = fmt::format("cannot start {}", binary);
      return;
    }
    for (int i = 0; i < 200 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(ready);
    if (!(in >> port_ >> ca_ >> content_ >> collector_)) error_ = "the loopback game server did not come up";
  }
  ~DevServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  const std::string& error() const { return error_; }
  int32_t port() const { return port_; }
  const std::string& ca() const { return ca_; }
  const std::string& content() const { return content_; }
  const std::string& collector() const { return collector_; }

 private:
  pid_t pid_ = -1;
  std::string error_;
  int32_t port_ = 0;
  std::string ca_, content_, collector_;
};

std::string FreshKey() {
  std::random_device device;
  std::string key;
  for (int i = 0; i < 16; ++i) key += fmt::format("{:02x}", device() & 0xff);
  return key;
}

// Processor time this thread has spent, in milliseconds.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Page faults this thread has waited on the disk for.
int64_t ThreadMajorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_majflt;
}

#ifdef FREEKICK_CALLGRIND
// The frames FREEKICK_DUMP_FRAMES names, as "a,b-c,...".
std::set<size_t> FramesToDump() {
  std::set<size_t> frames;
  const char* text = std::getenv("FREEKICK_DUMP_FRAMES");
  if (text == nullptr) return frames;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    size_t from = 0, to = 0;
    const auto dash = item.find('-');
    try {
      from = std::stoul(item.substr(0, dash));
      to = dash == std::string::npos ? from : std::stoul(item.substr(dash + 1));
    } catch (const std::exception&) {
      continue;
    }
    for (size_t f = from; f <= to && f < from + 100000; ++f) frames.insert(f);
  }
  return frames;
}
#endif

struct Frame {
  double ms = 0;
  double cpuMs = 0;
  int64_t majorFaults = 0;
  // A frame in which a tour of --snapshots took a picture: the picture's cost is no player's frame.
  bool pictured = false;
  // Held to the servers' pace: the client waited on them before this frame.
  bool waited = false;
  uint64_t instructions = 0;
  std::vector<std::string> arrived;
  std::vector<std::string> shown;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[at];
}

struct Arrival {
  std::string name;
  size_t frame = 0;
  double ms = 0;
  double cpuMs = 0;
  uint64_t instructions = 0;
};

// Per arrival: its frame against the steady frames (nothing arrived) while it stayed shown.
std::string Table(const std::vector<Frame>& frames, bool counted, double wallSeconds, double steppingSeconds) {
  std::vector<Arrival> arrivals;
  for (size_t i = 0; i < frames.size(); ++i)
    for (const std::string& name : frames[i].arrived) arrivals.push_back({name, i, frames[i].ms, frames[i].cpuMs, frames[i].instructions});
  std::ostringstream out;
  out << fmt::format("{:<44} {:>6} {:>9}  {:>9} {:>9} {:>7}  {:>9} {:>9} {:>7}{}\n", "arrived", "frame", "ms", "steady",
                     "longest", "x", "cpu ms", "steady", "x", counted ? "   instructions" : "");
  for (const Arrival& a : arrivals) {
    std::vector<double> steady, steadyCpu;
    for (size_t i = a.frame + 1; i < frames.size(); ++i) {
      const auto& shown = frames[i].shown;
      if (std::find(shown.begin(), shown.end(), a.name) == shown.end()) break;
      if (frames[i].arrived.empty() && !frames[i].pictured) {
        steady.push_back(frames[i].ms);
        steadyCpu.push_back(frames[i].cpuMs);
      }
    }
    const double median = Percentile(steady, 0.5);
    const double medianCpu = Percentile(steadyCpu, 0.5);
    const double longest = steady.empty() ? 0 : *std::max_element(steady.begin(), steady.end());
    out << fmt::format("{:<44} {:>6} {:>9.3f}{} {:>9.3f} {:>9.3f} {:>7.1f}  {:>9.3f} {:>9.3f} {:>7.1f}{}\n",
                       a.name.substr(0, 44), a.frame, a.ms, frames[a.frame].pictured ? "*" : " ", median, longest,
                       median > 0 ? a.ms / median : 0.0, a.cpuMs, medianCpu, medianCpu > 0 ? a.cpuMs / medianCpu : 0.0,
                       counted ? fmt::format("   {:>12}", a.instructions) : std::string());
  }
  std::vector<double> all, allCpu;
  all.reserve(frames.size());
  allCpu.reserve(frames.size());
  size_t pictures = 0;
  for (const Frame& f : frames) {
    if (f.pictured) {
      ++pictures;
    } else {
      all.push_back(f.ms);
      allCpu.push_back(f.cpuMs);
    }
  }
  const auto longestCpu = std::max_element(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
    return (a.pictured ? 0 : a.cpuMs) < (b.pictured ? 0 : b.cpuMs);
  });
  const auto longest = std::max_element(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
    return (a.pictured ? 0 : a.ms) < (b.pictured ? 0 : b.ms);
  });
  const auto waited = std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.waited; });
  out << fmt::format("{} frames ({:.0f} s of the client's time) stepped in {:.2f} s, played in {:.2f} s of wall time; "
                     "{} frames waited on the servers, held to at most {:.0f}x the client's own pace\n",
                     frames.size(), static_cast<double>(frames.size()) * kFrame, steppingSeconds, wallSeconds, waited,
                     kMostAhead);
  out << fmt::format("{} frames took a picture for --snapshots (* above) and are left out of the figures\n", pictures);
  out << fmt::format("frames: p50 {:.3f} ms, p99 {:.3f} ms, longest {:.3f} ms (frame {}{})\n", Percentile(all, 0.5), Percentile(all, 0.99),
                     longest == frames.end() ? 0.0 : longest->ms,
                     longest == frames.end() ? 0 : static_cast<size_t>(longest - frames.begin()),
                     longest != frames.end() && !longest->arrived.empty() ? ", " + longest->arrived.front() + " arrived" : "");
  out << fmt::format("processor time: p50 {:.3f} ms, p99 {:.3f} ms, longest {:.3f} ms (frame {}{})\n", Percentile(allCpu, 0.5),
                     Percentile(allCpu, 0.99), longestCpu == frames.end() ? 0.0 : longestCpu->cpuMs,
                     longestCpu == frames.end() ? 0 : static_cast<size_t>(longestCpu - frames.begin()),
                     longestCpu != frames.end() && !longestCpu->arrived.empty() ? ", " + longestCpu->arrived.front() + " arrived"
                                                                                : "");
  // The longest frames, with what was on screen: where a stall is felt.
  std::vector<size_t> order(frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const size_t worst = std::min<size_t>(10, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(worst), order.end(),
                    [&](size_t a, size_t b) {
                      return (frames[a].pictured ? 0 : frames[a].ms) > (frames[b].pictured ? 0 : frames[b].ms);
                    });
  out << "longest frames:";
  for (size_t k = 0; k < worst; ++k) {
    const Frame& f = frames[order[k]];
    std::string on;
    for (const std::string& name : f.shown) on += (on.empty() ? "" : ", ") + name;
    out << fmt::format("\n  frame {:>6} {:>9.3f} ms ({:.3f} ms cpu, {} major faults)  on screen: {}", order[k], f.ms, f.cpuMs,
                       f.majorFaults, on.empty() ? "nothing" : on);
  }
  out << "\n";
  int64_t faulted = 0, faults = 0;
  for (const Frame& f : frames) {
    if (f.majorFaults > 0) ++faulted;
    faults += f.majorFaults;
  }
  out << fmt::format("{} frames waited on {} major page faults\n", faulted, faults);
  if (!counted) out << "instructions: not counted (this machine lets no process read a hardware counter)\n";
  return out.str();
}

void BM_JourneyFrames(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("freekick-journey-frames-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder / "persistent");
    fs::create_directories(folder / "snapshots");
    std::string failure;
    std::vector<Frame> frames;
    double wallSeconds = 0;
    double steppingSeconds = 0;
    bool counted = false;
    {
      DevServer server(folder);
      if (!server.error().empty()) {
        state.SkipWithError(server.error().c_str());
        break;
      }
      const fs::path settings = folder / "analytics.json";
      {
        std::ofstream out(settings);
        out << fmt::format(
            R"({{"collectorAddress": "{}", "collectorCa": "{}", "development": {{"apiKey": "{}", "hmacKey": "{}"}}, )"
            R"("release": {{"apiKey": "{}", "hmacKey": "{}"}}}})",
            server.collector(), server.ca(), FreshKey(), FreshKey(), FreshKey(), FreshKey());
      }
      fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);

      size_t errors = 0;
      std::string firstError;
      std::ofstream clientLog(folder / "client.log");
      engine::Debug::SetSink([&](engine::LogLevel level, const std::string& message) {
        clientLog << engine::ToString(level) << ' ' << message << '\n';
        if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return;
        if (errors++ == 0) firstError = message;
      });
      {
        engine::EngineConfig config;
        config.persistentDataPath = (folder / "persistent").string();
        config.dataPath = (SourceDir() / "data").string();
        engine::Engine eng(config);
        freekick::app::ClientOptions options;
        options.botMatch = "duel";
        options.playTutorial = true;
        options.gameServer = ServerConnection::LaunchEndpoint{"localhost", server.port(), server.ca()};
        options.contentHost = server.content();
        options.analyticsSettings = settings.string();
        freekick::app::PageSnapshots snapshots(folder / "snapshots");
        freekick::app::CharactersDressedWatch::snapshotFolder = (folder / "snapshots").string();
        if (!freekick::app::CompositionRoot::Start(options)) {
          failure = "the client did not start";
        } else {
          freekick::app::StartIngamePageSnapshotTour((folder / "snapshots").string());
          engine::ui::ScreenCapture::StartWriter();
          uint64_t picturesBefore = engine::ui::ScreenCapture::captures();
          InstructionCounter counter;
          counted = counter.available();
          std::set<std::string> before;
#ifdef FREEKICK_CALLGRIND
          const bool underCallgrind = RUNNING_ON_VALGRIND != 0;
          const std::set<size_t> toDump = underCallgrind ? FramesToDump() : std::set<size_t>{};
          // Under callgrind the collector's TLS handshake, in a thread slowed like the rest, outlasts
          // the uploads' 10 s connection limit, and a failed upload is an error of the run: here,
          // and only here, the connection may take the whole upload's time.
          if (underCallgrind) {
            Quillon::Halvard::Instance().SetTransport([](const platform::HttpRequest& request) {
              platform::HttpRequest slowed = request;
              slowed.connectTimeout = slowed.totalTimeout;
              return platform::HttpClient::Send(slowed);
            });
          }
#endif
          // A ping the loopback server answers late on a busy machine is no lost connection.
          net::ServerConnectionServices::maxPingInactivityTime = [] { return 1000000; };
          net::ServerConnectionServices::minPingInactivityTime = [] { return 1000000; };
          const auto start = std::chrono::steady_clock::now();
          const auto held = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(kFrame / kMostAhead));
          auto previous = start;
          double stepping = 0;
          while (!engine::Application::quitRequested() && static_cast<int64_t>(frames.size()) < kMostFrames) {
            Frame frame;
            if (AwaitsServers()) {
              frame.waited = true;
              std::this_thread::sleep_until(previous + held);
            }
            previous = std::chrono::steady_clock::now();
            const uint64_t fromCount = counter.Read();
            const int64_t fromFaults = ThreadMajorFaults();
            const double fromCpu = ThreadCpuMs();
            const auto from = std::chrono::steady_clock::now();
#ifdef FREEKICK_CALLGRIND
            if (underCallgrind) CALLGRIND_TOGGLE_COLLECT;
#endif
            eng.Step(kFrame);
#ifdef FREEKICK_CALLGRIND
            if (underCallgrind) CALLGRIND_TOGGLE_COLLECT;
#endif
            frame.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
            frame.cpuMs = ThreadCpuMs() - fromCpu;
            frame.majorFaults = ThreadMajorFaults() - fromFaults;
            frame.instructions = counter.Read() - fromCount;
            frame.pictured = engine::ui::ScreenCapture::captures() != picturesBefore;
            picturesBefore = engine::ui::ScreenCapture::captures();
            stepping += frame.ms / 1000.0;
            frame.shown = freekick::app::PageSnapshots::ShownNames();
            for (const std::string& name : frame.shown)
              if (before.count(name) == 0) frame.arrived.push_back(name);
            before = std::set<std::string>(frame.shown.begin(), frame.shown.end());
#ifdef FREEKICK_CALLGRIND
            if (underCallgrind) {
              const size_t index = frames.size();
              if (!frame.arrived.empty() || toDump.count(index) > 0) {
                std::string label = fmt::format("frame {}", index);
                for (const std::string& name : frame.arrived) label += " " + name;
                CALLGRIND_DUMP_STATS_AT(label.c_str());
              } else {
                CALLGRIND_ZERO_STATS;
              }
            }
#endif
            frames.push_back(std::move(frame));
            snapshots.AfterFrame();
            engine::ui::ScreenCapture::ReportWrites();
          }
          // Every picture is on disk before the run counts as played.
          engine::ui::ScreenCapture::FinishWrites();
#ifdef FREEKICK_CALLGRIND
          if (underCallgrind) Quillon::Halvard::Instance().SetTransport(nullptr);
#endif
          wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          steppingSeconds = stepping;
          if (!engine::Application::quitRequested()) failure = "the session did not end within the frame budget";
        }
        eng.ApplicationQuit();
      }
      engine::Debug::ResetSink();
      if (failure.empty() && errors > 0) failure = fmt::format("{} error(s) logged, the first: {}", errors, firstError);
      freekick::app::CharactersDressedWatch::snapshotFolder.clear();
    }
    if (!failure.empty()) std::fprintf(stderr, "the client's log: %s\n", (folder / "client.log").c_str());
    else fs::remove_all(folder);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    std::fputs(Table(frames, counted, wallSeconds, steppingSeconds).c_str(), stdout);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["wall_s"] = wallSeconds;
    state.counters["stepping_s"] = steppingSeconds;
    double cpu = 0;
    for (const Frame& f : frames) cpu += f.cpuMs;
    state.counters["stepping_cpu_s"] = cpu / 1000.0;
  }
}
BENCHMARK(BM_JourneyFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
