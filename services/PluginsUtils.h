#pragma once
// Facts the native host activity reports on a phone. On the desktop they are
// plain values that the app and the tests set; reset with the engine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PluginsUtils {
 public:
  static bool IsDevelopmentBuild();
  // Whether the game talks to a server other than the live one (one chosen at launch).
  static bool IsNotLiveServer();
  // The application's version code as text; default: the engine's application version.
  static std::string GetVersionCode();
  // The application's version text (the engine's application version).
  static std::string GetVersionString();
  // The device's Android interface level; 0 on a desktop that plays no Android device.
  static int32_t GetAndroidApiLevel();
  static void SetAndroidApiLevel(int32_t level);
  // Whether the device runs Apple's mobile system at `version` ("14.0") or
  // later; false on any other device. The desktop plays no Apple device until
  // a version is set.
  static bool IsIosVersionOrNewer(const std::string& version);
  static void SetIosVersion(std::string version);
  // The application's bundle identifier; default: the engine's application identifier.
  static std::string GetBundleIdentifier();
  // The device's advertising identifier.
  static std::string GetUserId();
  // Type and message id of the notification that started the app; nothing when none did.
  static std::optional<std::string> GetOnStartFromNotificationType();
  static std::optional<std::string> GetOnStartFromNotificationMessageId();
  // Whether the player lets the game show push notifications; false on the desktop until set.
  static bool AreNotificationsEnabled();
  // Whether the screen has an active notch.
  static bool isNotchActive();
  // The notches as JSON text: member names are positions, values heights in pixels.
  static std::string GetNotchesData();
  // Seconds since the app was launched by the device's real clock, which runs
  // on while the game is paused (the engine's real time on the desktop).
  static double GetNativeRealtimeSinceStartup();
  // Whether the game's view has the input focus (the engine's focus on the desktop).
  static bool AndroidHasFocus();
  // The device's screen height in pixels (the engine's screen on the desktop).
  static float GetNativeScreenHeight();

  // The data of the push notification that opened the app, as the host
  // activity keeps it until told to discard it: false, empty or 0 without one.
  struct RemoteNotificationData {
    std::string type;
    std::string recipientId;
    std::string recipientName;
    int32_t tierId = 0;
    bool hasOpenedApp = false;
  };
  static bool GetRemoteNotificationDataIsAvailable();
  static std::string GetRemoteNotificationType();
  static std::string GetRemoteNotificationRecipientId();
  static std::string GetRemoteNotificationRecipientName();
  static int32_t GetRemoteNotificationTierId();
  static bool GetRemoteNotificationHasOpenedApp();
  static void InvalidateRemoteNotificationData();
  static void SetRemoteNotificationData(std::optional<RemoteNotificationData> data);

  // The device's language; empty on the desktop until set.
  static std::string GetLocale();
  // The push token; never log it.
  static std::string GetRemoteNotificationToken();
  // The reward carried by the app link that opened the app; empty when none.
  static std::string GetAppLinkReward();
  static void InvalidateAppLinkReward();
  static bool IsAppInstalled(const std::string& appId);
  // "DBG" for a debug build, else "DST".
  static std::string GetVersionType();
  // The host forwards touches while registration is on (see CallNativeCode).
  static void StartRegisterTouch();
  static void StopRegisterTouch();
  static bool IsRegisteringTouch();
  // Held in portrait while the social network's screens show (a phone's
  // screens are portrait only); only remembered on the desktop.
  static void ForcePortraitOrientation(bool force);
  // The maker's pages, through the company-pages manager.
  static void ShowMoreGames();
  static void ShowCorporateInfo();
  static void ShowPrivacyPolicy();
  static void ShowTermsAndConditions();

  static void SetDevelopmentBuild(bool value);
  static void SetNotLiveServer(bool value);
  static void SetLocale(std::string value);
  static void SetRemoteNotificationToken(std::string value);
  static void SetAppLinkReward(std::string value);
  static void SetInstalledApps(std::vector<std::string> appIds);
  static void SetDebugBuild(bool value);
  static void SetVersionCode(std::optional<std::string> value);
  static void SetUserId(std::string value);
  static void SetNotificationsEnabled(bool value);
  static void SetBundleIdentifier(std::optional<std::string> value);
  static void SetStartedFromNotification(std::optional<std::string> type, std::optional<std::string> messageId);
  static void SetNotchActive(bool value);
  static void SetNotchesData(std::string json);

  static void Reset();
};
