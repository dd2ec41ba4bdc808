#pragma once
// Application facts and requests. Every value is settable so the app and the
// tests can describe the device; the engine resets them at teardown.

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(RuntimePlatform platform);

class Application {
 public:
  // -1: as fast as the app loop runs. The app loop paces frames by it.
  static int32_t targetFrameRate();
  static void SetTargetFrameRate(int32_t fps);

  // Chosen at engine start (EngineConfig); tests use a temporary folder.
  static const std::string& persistentDataPath();
  static const std::string& dataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& temporaryCachePath();

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isMobilePlatform();
  static bool isPlaying() { return true; }

  static const std::string& version();
  static void SetVersion(std::string version);
  static const std::string& identifier();
  static void SetIdentifier(std::string identifier);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static bool isFocused();
  static bool isPaused();

  // Memory the engine counts as allocated, in bytes: the process's resident
  // set unless a figure is set (tests and the app describe the device).
  static int64_t totalAllocatedMemory();
  // A negative value measures the process again.
  static void SetTotalAllocatedMemory(int64_t bytes);

  // Raised on the main thread when the platform reports that the device runs
  // low on memory (NotifyLowMemory). Cleared at teardown.
  static Event<>& lowMemory();
  static void NotifyLowMemory();

  // Raised on the main thread when the application is about to quit, before
  // the components get their quit notice (Engine::ApplicationQuit). Cleared
  // at teardown.
  static Event<>& quitting();

  static bool runInBackground();
  static void SetRunInBackground(bool value);

  // Asks the app loop to stop; the loop reads quitRequested() each frame and
  // then calls Engine::ApplicationQuit.
  static void Quit(int32_t exitCode = 0);
  static bool quitRequested();
  static int32_t exitCode();

  static void Reset();

 private:
  friend class Engine;
  static void SetPaths(std::string persistent, std::string data, std::string streaming, std::string temporary);
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
};

}  // namespace engine
