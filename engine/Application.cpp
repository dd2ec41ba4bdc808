/*
 * Keeps the application's facts in one process-wide struct, which the accessors and setters reach
 * through State(). The two events live apart in statics of their own, so Reset has to clear them
 * as well as replace the struct. Quit and the memory figure are only recorded here: whoever polls
 * quitRequested() acts on the first, and totalAllocatedMemory() prefers the second to a
 * measurement.
 */
#include "engine/Application.h"

#include <fstream>
#include <unistd.h>

namespace engine {

namespace {

struct ApplicationState {
  int32_t targetFrameRate = -1;
  std::string persistentDataPath;
  std::string dataPath;
  std::string streamingAssetsPath;
  std::string temporaryCachePath;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string version = "1.0.0";
  std::string identifier = "com.freekick.client";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool focused = true;
  bool paused = false;
  bool runInBackground = false;
  bool quitRequested = false;
  int32_t exitCode = 0;
  // Negative means no figure is set; zero counts as a set figure.
  int64_t allocatedMemory = -1;
};

// Built on the first call, so it can be used however early that comes. The string accessors return
// references into this object, so a reference someone keeps shows the new text after a later set
// or Reset.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const char* ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
  }
  // Reached only by a value outside the enumerators. With no default case in the switch, a
  // compiler can warn when a new platform is left out.
  return "LinuxPlayer";
}

int32_t Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t fps) { State().targetFrameRate = fps; }
const std::string& Application::persistentDataPath() { return State().persistentDataPath; }
const std::string& Application::dataPath() { return State().dataPath; }
const std::string& Application::streamingAssetsPath() { return State().streamingAssetsPath; }
const std::string& Application::temporaryCachePath() { return State().temporaryCachePath; }
RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
bool Application::isMobilePlatform() {
  return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }
bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }
// Returns at once and stops nothing itself. A second call overwrites the exit code of the first,
// and the request stands until Reset.
void Application::Quit(int32_t exitCode) {
  State().quitRequested = true;
  State().exitCode = exitCode;
}
bool Application::quitRequested() { return State().quitRequested; }
int32_t Application::exitCode() { return State().exitCode; }

Event<>& Application::lowMemory() {
  static Event<> event;
  return event;
}

void Application::NotifyLowMemory() { lowMemory().Invoke(); }

Event<>& Application::quitting() {
  static Event<> event;
  return event;
}

int64_t Application::totalAllocatedMemory() {
  if (State().allocatedMemory >= 0) return State().allocatedMemory;
  // Resident pages of the process: the nearest desktop measure of what it holds.
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  // The first two numbers in statm count pages, so the resident one is scaled by the page size:
  // 2560 pages of 4096 bytes give 10485760. Where the file can't be opened or read, the result is
  // 0.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

// Every negative input is stored as the one "not set" value, so -7 becomes -1.
void Application::SetTotalAllocatedMemory(int64_t bytes) { State().allocatedMemory = bytes < 0 ? -1 : bytes; }

// The paths are emptied along with the rest, so SetPaths has to run after this, not before.
void Application::Reset() {
  State() = ApplicationState{};
  lowMemory().Clear();
  quitting().Clear();
}

void Application::SetPaths(std::string persistent, std::string data, std::string streaming, std::string temporary) {
  auto& s = State();
  s.persistentDataPath = std::move(persistent);
  s.dataPath = std::move(data);
  s.streamingAssetsPath = std::move(streaming);
  s.temporaryCachePath = std::move(temporary);
}
void Application::SetFocused(bool focused) { State().focused = focused; }
void Application::SetPaused(bool paused) { State().paused = paused; }

}  // namespace engine
