#pragma once
// What the configuration needs from areas that connect to it from outside
// (server connection, interface, preference store, player record). Each hook
// has a working default so the configuration runs on its own; the owning area
// replaces it at start-up. All hooks are called on the main thread. Reset to
// the defaults when the engine is torn down.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"

namespace Rerora::Config {

// The shared (device) preference store as the configuration uses it.
class ISharedPreferences {
 public:
  virtual ~ISharedPreferences() = default;
  virtual bool IsInitialized() const = 0;
  virtual int32_t GetSharedInt(const std::string& key, int32_t def) const = 0;
  virtual void SaveSharedInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetSharedString(const std::string& key, const std::string& def) const = 0;
  virtual void SaveSharedString(const std::string& key, const std::string& value) = 0;
  // Queues the shared store for writing.
  virtual void SaveSharedData() = 0;
};

struct ConfigurationServices {
  FK_HOOKS_OF("ConfigurationServices", Quillon::Core::Area::kConfiguration);
  // The shared store; by default the preference store's shared table.
  static ISharedPreferences& Preferences();

  // The running client's build number, compared with the version matrix.
  // Default: the application version when it is a plain integer, else 0.
  FK_STATIC_HOOK(clientBuildNumber, int32_t());
  // Category number of the game server in use; empty when none is chosen.
  FK_STATIC_HOOK(currentServerCategory, std::optional<int32_t>());
  // The signed-in player's user id (empty when nobody is signed in).
  FK_STATIC_HOOK(userId, std::string());
  FK_STATIC_HOOK(isServerConnected, bool());
  FK_STATIC_HOOK(isOfflineMode, bool());
  // True once the main interface is up, i.e. the game is past its loading screen.
  FK_STATIC_HOOK(isPastLoadingScreen, bool());
  // Restarts the game after a new configuration has been parsed in play.
  FK_STATIC_HOOK(restartGame, void());
  // The waiting panel of the dynamic interface.
  FK_STATIC_HOOK(showWaitingPanel, void(const std::string& text));
  FK_STATIC_HOOK(hideWaitingPanel, void());
  // The small "updating configuration" indicator.
  FK_STATIC_HOOK(setUpdateIndicator, void(bool visible));
  // Unset, the localization hooks go to the localization manager when one exists.
  // Localized text of a key; empty when there is no localization.
  FK_STATIC_HOOK_SEAM(localize, "the localization manager", std::optional<std::string>(const std::string& key));
  // The player's saved language code; empty when there is no localization.
  FK_STATIC_HOOK_SEAM(savedLanguage, "the localization manager", std::optional<std::string>());
  // Tells the localization to reload its texts from the language files.
  FK_STATIC_HOOK_SEAM(reloadTexts, "the localization manager", void());

  // Names at the top of the persistent folder where the areas above the
  // configuration keep their own state (a trailing '/' marks a folder): a
  // configuration archive that names one is refused whole.
  FK_STATIC_HOOK(clientStatePlaces, std::vector<std::string>());

  // Helpers that apply the defaults when a hook is not set.
  static int32_t ClientBuildNumber();
  static std::optional<int32_t> CurrentServerCategory();
  static std::string UserId();
  static bool IsServerConnected();
  static bool IsOfflineMode();
  static bool IsPastLoadingScreen();
  static std::optional<std::string> Localize(const std::string& key);
  static std::optional<std::string> SavedLanguage();
  static void ReloadTexts();
  // Those of the areas below the configuration, then the hook's.
  static std::vector<std::string> ClientStatePlaces();

  static void ResetAll();
};

}  // namespace Rerora::Config
