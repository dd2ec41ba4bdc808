#include "services/PluginsUtils.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

struct State {
  bool developmentBuild = false;
  std::optional<std::string> versionCode;
  std::optional<std::string> bundleIdentifier;
  std::string userId;
  std::optional<std::string> notificationType;
  std::optional<std::string> notificationMessageId;
  bool notchActive = false;
  // A desktop screen has no notch.
  std::string notchesData = "{}";
};

State& Current() {
  static State state;
  static const bool registered = (engine::OnEngineReset([] { PluginsUtils::Reset(); }), true);
  (void)registered;
  return state;
}

}  // namespace

bool PluginsUtils::IsDevelopmentBuild() { return Current().developmentBuild; }

std::string PluginsUtils::GetVersionCode() {
  const State& s = Current();
  return s.versionCode ? *s.versionCode : engine::Application::version();
}

std::string PluginsUtils::GetBundleIdentifier() {
  const State& s = Current();
  return s.bundleIdentifier ? *s.bundleIdentifier : engine::Application::identifier();
}

void PluginsUtils::SetBundleIdentifier(std::optional<std::string> value) { Current().bundleIdentifier = std::move(value); }

std::string PluginsUtils::GetUserId() { return Current().userId; }
std::optional<std::string> PluginsUtils::GetOnStartFromNotificationType() { return Current().notificationType; }
std::optional<std::string> PluginsUtils::GetOnStartFromNotificationMessageId() { return Current().notificationMessageId; }

bool PluginsUtils::isNotchActive() { return Current().notchActive; }
std::string PluginsUtils::GetNotchesData() { return Current().notchesData; }
double PluginsUtils::GetNativeRealtimeSinceStartup() { return engine::Time::realtimeSinceStartupAsDouble(); }

void PluginsUtils::SetDevelopmentBuild(bool value) { Current().developmentBuild = value; }
void PluginsUtils::SetVersionCode(std::optional<std::string> value) { Current().versionCode = std::move(value); }
void PluginsUtils::SetUserId(std::string value) { Current().userId = std::move(value); }

void PluginsUtils::SetStartedFromNotification(std::optional<std::string> type, std::optional<std::string> messageId) {
  Current().notificationType = std::move(type);
  Current().notificationMessageId = std::move(messageId);
}

void PluginsUtils::SetNotchActive(bool value) { Current().notchActive = value; }
void PluginsUtils::SetNotchesData(std::string json) { Current().notchesData = std::move(json); }

void PluginsUtils::Reset() { Current() = State{}; }
