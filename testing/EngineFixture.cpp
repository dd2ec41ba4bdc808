/*
 * Routes the engine's log lines to the newest live capture and runs an engine on a temporary
 * folder with a hand-driven clock. A shared list of captures sits between the engine's one sink
 * and the capture objects: the first capture installs the sink and the last puts the old one back.
 * The harness has its capture and folder ready before the engine starts, and takes the engine down
 * before it deletes the folder.
 */
#include "testing/EngineFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace {

// The live captures, oldest first, and the sink that was there before the
// first. Never destroyed: a worker thread may still log during exit.
struct LiveCaptures {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  engine::Debug::Sink outer;
};

LiveCaptures& Live() {
  static auto* live = new LiveCaptures();
  return *live;
}

}  // namespace

LogCapture::LogCapture() {
  LiveCaptures& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  // Only the first capture swaps the sink. A later one would save Dispatch itself as the outer
  // sink, and the last to end would put that back.
  if (live.captures.empty()) live.outer = engine::Debug::SetSink(&LogCapture::Dispatch);
  live.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LiveCaptures& live = Live();
  // Under the lock, so a line another thread is writing lands before this ends.
  std::lock_guard<std::mutex> lock(live.mutex);
  std::erase(live.captures, this);
  if (live.captures.empty()) engine::Debug::SetSink(std::move(live.outer));
}

void LogCapture::Dispatch(engine::LogLevel level, const std::string& message) {
  LiveCaptures& live = Live();
  // Held while Add runs, so the capture cannot be destroyed under it; the capture's own mutex is
  // taken second.
  std::lock_guard<std::mutex> lock(live.mutex);
  if (!live.captures.empty()) {
    live.captures.back()->Add(level, message);
  } else {
    // The last capture ended while this line was on its way.
    std::cerr << "[" << engine::ToString(level) << "] " << message << "\n";
  }
}

void LogCapture::Add(engine::LogLevel level, const std::string& message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({level, message});
  }
  if (echo_) std::cerr << "[" << engine::ToString(level) << "] " << message << "\n";
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<LogEntry> LogCapture::At(engine::LogLevel level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<LogEntry> out;
  for (const auto& e : entries_) {
    if (e.level == level) out.push_back(e);
  }
  return out;
}

size_t LogCapture::Count(engine::LogLevel level, std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& e : entries_) {
    // An empty `text` is found at position 0 of every message, so it counts the whole level.
    if (e.level == level && e.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

size_t LogCapture::ErrorCount() const {
  return Count(engine::LogLevel::Error) + Count(engine::LogLevel::Exception);
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

namespace {

std::string MakeTempFolder() {
  std::filesystem::path base = std::filesystem::temp_directory_path() / "freekick-engine-XXXXXX";
  std::string pattern = base.string();
  // mkdtemp overwrites the X's in place, so `pattern` then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

std::string PackagedDataPath() {
  if (const char* source = std::getenv("FREEKICK_SOURCE_DIR")) return (std::filesystem::path(source) / "data").string();
  return (std::filesystem::current_path() / "data").string();
}

}  // namespace

EngineHarness::EngineHarness() : persistentPath_(MakeTempFolder()), dataPath_(PackagedDataPath()) {
  engine::EngineConfig config;
  config.persistentDataPath = persistentPath_;
  config.dataPath = dataPath_;
  engine_ = std::make_unique<engine::Engine>(config);
}

EngineHarness::~EngineHarness() {
  engine_.reset();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(persistentPath_, ec);
}

void EngineHarness::StepSeconds(double seconds, double dt) {
  if (!(dt > 0.0)) return;
  // Count frames up front so rounding never adds a sliver of a frame.
  double frames = seconds / dt;
  // 0.3 s at 0.1 divides to just under 3; the 1e-9 makes it 3 whole frames, and the rest, about
  // zero, adds none.
  auto whole = static_cast<int64_t>(std::floor(frames + 1e-9));
  for (int64_t i = 0; i < whole; ++i) engine_->Step(dt);
  double rest = seconds - static_cast<double>(whole) * dt;
  if (rest > 1e-9) engine_->Step(rest);
}

void EngineHarness::Restart() {
  // Must go first: assigning a new engine alone would build it while the old one still lives.
  engine_.reset();
  engine::EngineConfig config;
  config.persistentDataPath = persistentPath_;
  config.dataPath = dataPath_;
  engine_ = std::make_unique<engine::Engine>(config);
}
