/*
 * Wires the analytics client into the game and starts it from a run's settings file. BindAnalytics
 * installs the log handler, the hooks and two event subscribers; StartAnalytics clears the shared
 * group count, starts the hub and adds the ReroraHalvard component if the settings can be used.
 * When a start-up reply arrives, its "tessel" events raise the count and "client_init" then writes
 * the total to the journey log.
 */
#include "app/AnalyticsBindings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analytics/Halvard.h"
#include "analytics/HalvardEvents.h"
#include "analytics/HalvardFill.h"
#include "analytics/ReroraHalvard.h"
#include "analytics/events/HalvardCustom.h"
#include "app/AnalyticsHubBindings.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "core/EventDispatcher.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "protocol/session_state.pb.h"
#include "ui/ReroraBackButton.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// Counts the A/B groups a start-up reply assigns: its entries are published
// before the combined result, in reply order.
struct StartUpReplyWatch {
  int32_t groups = 0;
};

// One instance serves both subscribers and StartAnalytics.
StartUpReplyWatch& watch() {
  static StartUpReplyWatch w;
  return w;
}

void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

}  // namespace

void BindAnalytics(UnwiredList& waiting) {
  // The library's warnings and errors reach the game's log; its chatter does not.
  Quillon::Logger::SetHandler([](const std::string& line) {
    // Tests for a prefix, and without the closing bracket, so "[WARN]" and "[WARNING]" both match.
    // Lines with neither prefix are dropped.
    if (line.rfind("[WARN", 0) == 0) {
      engine::Debug::LogWarning("analytics: " + line);
    } else if (line.rfind("[ERROR", 0) == 0) {
      engine::Debug::LogError("analytics: " + line);
    }
  });
  ReroraBackButton::hooks().stopAnalytics = [] {
    if (ReroraHalvard* analytics = ReroraHalvard::Instance()) analytics->StopAnalytics();
  };
  BindAnalyticsHub(waiting);
  Quillon::HalvardFill::hooks().systemLanguage = [] {
    const LocalizationManager::Hooks& texts = LocalizationManager::hooks();
    const std::string locale = texts.deviceLocale ? texts.deviceLocale() : std::string();
    // The first two characters are the language: "en_US" gives "en", and a missing locale gives an
    // empty code.
    return Quillon::HalvardFill::LanguageNameForCode(locale.substr(0, 2));
  };

  auto& dispatcher = Quillon::Core::EventDispatcher<>::GlobalInstance();
  // Its address is what identifies the subscriber; the value is not used.
  static const int subscriber = 0;
  dispatcher.AddSubscriber(
      "tessel", [](const std::string&, const Quillon::Core::ParameterArray&) { ++watch().groups; }, &subscriber);
  dispatcher.AddSubscriber(
      "client_init",
      [](const std::string&, const Quillon::Core::ParameterArray&) {
        const int32_t groups = watch().groups;
        // Cleared here so that the next reply counts from 0.
        watch().groups = 0;
        Journey("analytics: client_init delivered, " + std::to_string(groups) + " A/B group" +
                (groups == 1 ? "" : "s") + " assigned");
      },
      &subscriber);
}

void StartAnalytics(const std::string& settingsFile) {
  // Drops a count left by an earlier start whose client_init did not arrive.
  watch() = StartUpReplyWatch();
  // Features report through the hub whether or not analytics is on.
  StartAnalyticsHub();
  if (settingsFile.empty()) {
    engine::Debug::Log("analytics: no settings given, analytics is off");
    ReroraHalvard::Configure(std::nullopt);
    return;
  }
  std::string error;
  std::optional<ReroraHalvard::Settings> settings;
  std::ifstream in(settingsFile, std::ios::binary);
  if (!in) {
    error = "it cannot be read";
  } else {
    std::stringstream text;
    text << in.rdbuf();
    settings = ReroraHalvard::ReadSettings(text.str(), error);
  }
  // An unreadable file and unusable contents both end here, with the reason in error.
  if (!settings) {
    engine::Debug::LogWarning("analytics: the settings file " + settingsFile + " cannot be used (" + error +
                              "), analytics is off");
    ReroraHalvard::Configure(std::nullopt);
    return;
  }
  // With an error code a failed status call does not throw; it just skips the warning. Mode 0640
  // warns, 0600 does not, and analytics starts either way.
  std::error_code ec;
  const auto perms = std::filesystem::status(settingsFile, ec).permissions();
  if (!ec && (perms & (std::filesystem::perms::group_read | std::filesystem::perms::others_read)) !=
                 std::filesystem::perms::none) {
    engine::Debug::LogWarning("analytics: the settings file " + settingsFile +
                              " holds keys and is readable by other users");
  }
  // The settings go in before the component that works from them is created.
  ReroraHalvard::Configure(std::move(settings));
  engine::GameObject* holder = engine::GameObject::Create("ReroraHalvard");
  engine::SceneManager::DontDestroyOnLoad(holder);
  holder->AddComponent<ReroraHalvard>();
}

}  // namespace freekick::app
