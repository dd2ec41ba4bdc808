/*
 * Holds what the program knows about its device, build and launch in one process-wide record,
 * which static setters fill and static getters read. A few getters bypass the record and ask the
 * engine, and the version code and bundle identifier turn to the engine while no value has been
 * set. The page calls go to the company-pages manager instead. The record is created on first
 * access, which also registers its return to the defaults when the engine resets. Nothing here
 * takes a lock.
 */
#include "services/PluginsUtils.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "services/CompanyInfoManager.h"

#include <algorithm>

namespace {

// The member initialisers double as the reset values, because Reset assigns a fresh State. A new
// field therefore needs an initialiser or a default constructor that gives its unset value.
struct State {
  bool developmentBuild = false;
  bool notLiveServer = false;
  // Unset differs from empty here: without a value the getter asks the engine, while an empty
  // string that was set is returned as it is.
  std::optional<std::string> versionCode;
  std::optional<std::string> bundleIdentifier;
  std::string userId;
  std::optional<std::string> notificationType;
  std::optional<std::string> notificationMessageId;
  bool notchActive = false;
  bool notificationsEnabled = false;
  // A desktop screen has no notch.
  std::string notchesData = "{}";
  // Unknown until the app or a test sets it: the texts keep their saved choice.
  std::string locale;
  std::string pushToken;
  std::string appLinkReward;
  std::vector<std::string> installedApps;
  bool debugBuild = false;
  bool registeringTouch = false;
  bool portraitForced = false;
  int32_t androidApiLevel = 0;
  std::string iosVersion;
  std::optional<PluginsUtils::RemoteNotificationData> remoteNotification;
};

State& Current() {
  static State state;
  // A static initialiser runs once, so the reset is registered on the first call and not again on
  // later ones. The comma expression gives the bool that the static needs.
  static const bool registered = (engine::OnEngineReset([] { PluginsUtils::Reset(); }), true);
  (void)registered;
  return state;
}

}  // namespace

bool PluginsUtils::IsDevelopmentBuild() { return Current().developmentBuild; }
bool PluginsUtils::IsNotLiveServer() { return Current().notLiveServer; }

// Returned by value, so a caller's text stays intact when the state is later set or reset.
std::string PluginsUtils::GetVersionCode() {
  const State& s = Current();
  return s.versionCode ? *s.versionCode : engine::Application::version();
}

std::string PluginsUtils::GetVersionString() { return engine::Application::version(); }

int32_t PluginsUtils::GetAndroidApiLevel() { return Current().androidApiLevel; }

void PluginsUtils::SetAndroidApiLevel(int32_t level) { Current().androidApiLevel = level; }

namespace {

// "14.2.1" as numbers; a part that is not a number counts as 0.
std::vector<int64_t> VersionParts(const std::string& text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  // The test is <= so that an empty last part still counts: "" gives {0} and "14." gives {14, 0}.
  while (start <= text.size()) {
    // find returns npos after the last dot; min turns that into the end of the text.
    const size_t dot = std::min(text.find('.', start), text.size());
    int64_t value = 0;
    for (size_t i = start; i < dot; ++i) {
      // One character that is not a digit voids the whole part, digits before it included: "14.2b"
      // gives {14, 0}, not {14, 2}.
      if (text[i] < '0' || text[i] > '9') {
        value = 0;
        break;
      }
      // The cap is applied after each digit, so value * 10 stays far inside 64 bits however long
      // the run of digits is.
      value = std::min<int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000);
    }
    parts.push_back(value);
    // After the last part this is size + 1, which ends the loop.
    start = dot + 1;
  }
  return parts;
}

}  // namespace

// Compares part by part as numbers, so "14.10" is newer than "14.9", which a comparison of the
// texts would get wrong.
bool PluginsUtils::IsIosVersionOrNewer(const std::string& version) {
  const std::string& device = Current().iosVersion;
  // Both conditions are needed: a version that was set has no effect while the engine reports
  // another platform, and on that platform an unset version answers false.
  if (device.empty() || engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return false;
  std::vector<int64_t> have = VersionParts(device), want = VersionParts(version);
  // The shorter list is filled up with zeros. Without this, device "14" would be {14} against {14,
  // 0} for "14.0", and a vector that is a prefix of another compares as less.
  const size_t n = std::max(have.size(), want.size());
  have.resize(n, 0);
  want.resize(n, 0);
  // Vector comparison is lexicographic: the first part that differs decides, so {15, 0} beats {14,
  // 9}.
  return have >= want;
}

void PluginsUtils::SetIosVersion(std::string version) { Current().iosVersion = std::move(version); }

std::string PluginsUtils::GetBundleIdentifier() {
  const State& s = Current();
  return s.bundleIdentifier ? *s.bundleIdentifier : engine::Application::identifier();
}

void PluginsUtils::SetBundleIdentifier(std::optional<std::string> value) { Current().bundleIdentifier = std::move(value); }

std::string PluginsUtils::GetUserId() { return Current().userId; }
std::optional<std::string> PluginsUtils::GetOnStartFromNotificationType() { return Current().notificationType; }
std::optional<std::string> PluginsUtils::GetOnStartFromNotificationMessageId() { return Current().notificationMessageId; }

bool PluginsUtils::AreNotificationsEnabled() { return Current().notificationsEnabled; }
bool PluginsUtils::isNotchActive() { return Current().notchActive; }
std::string PluginsUtils::GetNotchesData() { return Current().notchesData; }
double PluginsUtils::GetNativeRealtimeSinceStartup() { return engine::Time::realtimeSinceStartupAsDouble(); }

bool PluginsUtils::AndroidHasFocus() { return engine::Application::isFocused(); }

float PluginsUtils::GetNativeScreenHeight() { return static_cast<float>(engine::Screen::height()); }

void PluginsUtils::SetDevelopmentBuild(bool value) { Current().developmentBuild = value; }
void PluginsUtils::SetNotLiveServer(bool value) { Current().notLiveServer = value; }
void PluginsUtils::SetVersionCode(std::optional<std::string> value) { Current().versionCode = std::move(value); }
void PluginsUtils::SetUserId(std::string value) { Current().userId = std::move(value); }
void PluginsUtils::SetNotificationsEnabled(bool value) { Current().notificationsEnabled = value; }

// Both values are replaced together, so a message id from an earlier call can't remain beside a
// new type. Passing nullopt for both clears them.
void PluginsUtils::SetStartedFromNotification(std::optional<std::string> type, std::optional<std::string> messageId) {
  Current().notificationType = std::move(type);
  Current().notificationMessageId = std::move(messageId);
}

void PluginsUtils::SetNotchActive(bool value) { Current().notchActive = value; }
// The text is stored unchecked; whoever reads it has to parse it.
void PluginsUtils::SetNotchesData(std::string json) { Current().notchesData = std::move(json); }

std::string PluginsUtils::GetLocale() { return Current().locale; }
std::string PluginsUtils::GetRemoteNotificationToken() { return Current().pushToken; }
std::string PluginsUtils::GetAppLinkReward() { return Current().appLinkReward; }
// Empty is also the state without a reward, so a reader can't tell a discarded reward from one
// that never came.
void PluginsUtils::InvalidateAppLinkReward() { Current().appLinkReward.clear(); }
bool PluginsUtils::IsAppInstalled(const std::string& appId) {
  // Looks for the exact id, case included, in the list last set; with an empty list the answer is
  // false.
  const auto& apps = Current().installedApps;
  return std::find(apps.begin(), apps.end(), appId) != apps.end();
}
std::string PluginsUtils::GetVersionType() { return Current().debugBuild ? "DBG" : "DST"; }
void PluginsUtils::StartRegisterTouch() { Current().registeringTouch = true; }
void PluginsUtils::StopRegisterTouch() { Current().registeringTouch = false; }
bool PluginsUtils::IsRegisteringTouch() { return Current().registeringTouch; }
void PluginsUtils::ForcePortraitOrientation(bool force) { Current().portraitForced = force; }

namespace {
// A template, because each caller passes a generic lambda with its own type. The lambda runs
// before this returns.
template <class Call>
void WithCompanyPages(Call call) {
  using Vel_ZoServices::CompanyInfo::CompanyInfoManager;
  // When the manager comes back null, the request is dropped without a message and the caller
  // isn't told.
  if (CompanyInfoManager* pages = CompanyInfoManager::GetOrCreate(true)) call(*pages);
}
}  // namespace

void PluginsUtils::ShowMoreGames() { WithCompanyPages([](auto& m) { m.DisplayMoreGamesPage(); }); }
void PluginsUtils::ShowCorporateInfo() { WithCompanyPages([](auto& m) { m.DisplayCorporateInfo(); }); }
void PluginsUtils::ShowPrivacyPolicy() { WithCompanyPages([](auto& m) { m.DisplayPrivacyPolicy(); }); }
void PluginsUtils::ShowTermsAndConditions() { WithCompanyPages([](auto& m) { m.DisplayTermsAndConditions(); }); }

void PluginsUtils::SetLocale(std::string value) { Current().locale = std::move(value); }
void PluginsUtils::SetRemoteNotificationToken(std::string value) { Current().pushToken = std::move(value); }
void PluginsUtils::SetAppLinkReward(std::string value) { Current().appLinkReward = std::move(value); }
// Replaces the whole list; ids from an earlier call aren't kept.
void PluginsUtils::SetInstalledApps(std::vector<std::string> appIds) { Current().installedApps = std::move(appIds); }
void PluginsUtils::SetDebugBuild(bool value) { Current().debugBuild = value; }

// Tells whether a record is held at all, which is separate from its hasOpenedApp flag: a held
// record may have that flag false.
bool PluginsUtils::GetRemoteNotificationDataIsAvailable() { return Current().remoteNotification.has_value(); }
// An empty result can mean no record or a record with an empty type;
// GetRemoteNotificationDataIsAvailable tells the two apart. The same holds for the other readers
// of this record and their default values.
std::string PluginsUtils::GetRemoteNotificationType() {
  const auto& n = Current().remoteNotification;
  return n ? n->type : std::string();
}
std::string PluginsUtils::GetRemoteNotificationRecipientId() {
  const auto& n = Current().remoteNotification;
  return n ? n->recipientId : std::string();
}
std::string PluginsUtils::GetRemoteNotificationRecipientName() {
  const auto& n = Current().remoteNotification;
  return n ? n->recipientName : std::string();
}
int32_t PluginsUtils::GetRemoteNotificationTierId() {
  const auto& n = Current().remoteNotification;
  return n ? n->tierId : 0;
}
bool PluginsUtils::GetRemoteNotificationHasOpenedApp() {
  const auto& n = Current().remoteNotification;
  return n && n->hasOpenedApp;
}
// Drops the record as a whole, so the availability check turns false and the readers return their
// defaults together.
void PluginsUtils::InvalidateRemoteNotificationData() { Current().remoteNotification.reset(); }
void PluginsUtils::SetRemoteNotificationData(std::optional<RemoteNotificationData> data) {
  Current().remoteNotification = std::move(data);
}

// Assigns into the existing object instead of replacing it, so references from Current() stay
// valid. Values set by the app or a test are lost, and must be set again after an engine reset.
void PluginsUtils::Reset() { Current() = State{}; }
