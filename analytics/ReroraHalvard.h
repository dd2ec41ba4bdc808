#pragma once
// The game's analytics adapter, in its least form so far: it starts the
// analytics client with the environment's keys when its component is
// created, stops it (queue saved) on pause and starts it again on resume, and
// sets the client's user and session at each session state. Which events the
// game reports comes with the game's analytics events.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/Halvard.h"
#include "engine/Behaviour.h"

class ReroraHalvard : public engine::MonoBehaviour {
 public:
  struct EnvironmentSettings {
    std::string ApiKey;
    std::string hmacKey;
  };
  // The run's settings: never in code, since the keys are secrets.
  struct Settings {
    Quillon::Halvard::Settings client;
    EnvironmentSettings DevelopmentSettings;
    EnvironmentSettings ProductionSettings;
    int32_t advertisingIdTimeoutMilliseconds = 5000;
  };

  // The settings file's text; nothing (and the reason, which never quotes a
  // value) when it cannot be used.
  static std::optional<Settings> ReadSettings(std::string_view text, std::string& error);
  // Before the component is created; nothing leaves analytics off.
  static void Configure(std::optional<Settings> settings);
  static bool IsConfigured();

  static ReroraHalvard* Instance();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void SetGlobalParameters(const std::string& userId, const std::string& sessionId);
  // The back button quits the game: the queue is kept for the next run.
  void StopAnalytics();

 private:
  bool initialized_ = false;
};
