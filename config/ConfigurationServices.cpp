/*
 * Answers the configuration's questions about the rest of the game, such as build number, server
 * state, texts and preferences. Each helper asks its static hook first and uses a built-in answer
 * when the hook is unset; the list of state places instead joins both. The preference store is an
 * object made on first use and shared through a single slot. An engine reset runs ResetAll, which
 * empties that slot and the hooks, so later calls start from the defaults again.
 */
#include "config/ConfigurationServices.h"

#include <charconv>

#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYDownloader/RYDownloadsManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "persistence/LocalPersistenceService.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"

namespace Rerora::Config {

namespace {

using RYPlayerPref::PlayerPrefWrapper;

// Forwards to the static wrapper and holds no state of its own, so dropping it and making a new
// one loses nothing.
class SharedStorePreferences final : public ISharedPreferences {
 public:
  bool IsInitialized() const override { return PlayerPrefWrapper::IsInitialized(); }
  int32_t GetSharedInt(const std::string& key, int32_t def) const override { return PlayerPrefWrapper::GetSharedInt(key, def); }
  void SaveSharedInt(const std::string& key, int32_t value) override { PlayerPrefWrapper::SaveSharedInt(key, value); }
  std::string GetSharedString(const std::string& key, const std::string& def) const override {
    return PlayerPrefWrapper::GetSharedString(key, def);
  }
  void SaveSharedString(const std::string& key, const std::string& value) override {
    PlayerPrefWrapper::SaveSharedString(key, value);
  }
  void SaveSharedData() override { PlayerPrefWrapper::SaveSharedData(); }
};

// A static inside a function is built on the first call, so the slot is usable even while other
// files' globals are still being set up.
std::shared_ptr<ISharedPreferences>& PreferencesSlot() {
  static std::shared_ptr<ISharedPreferences> slot;
  return slot;
}

void EnsureResetHook() {
  // The initializer runs once however often the function is called, so the callback is registered
  // a single time. The comma turns the call into the bool that the static needs.
  static const bool registered = (engine::OnEngineReset([] { ConfigurationServices::ResetAll(); }), true);
  (void)registered;
}

// Registered at load, so settings changed before first use are reset too.
[[maybe_unused]] const bool kResetRegistered = (EnsureResetHook(), true);

}  // namespace

ISharedPreferences& ConfigurationServices::Preferences() {
  EnsureResetHook();
  auto& slot = PreferencesSlot();
  if (!slot) slot = std::make_shared<SharedStorePreferences>();
  // The reference holds only until ResetAll drops the object; fetch it anew instead of storing it.
  return *slot;
}

int32_t ConfigurationServices::ClientBuildNumber() {
  if (clientBuildNumber) return clientBuildNumber();
  const std::string& text = engine::Application::version();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits: "120" gives 120, while "1.20" stops at the dot and
  // gives 0. An empty or overflowing text gives 0 too.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::optional<int32_t> ConfigurationServices::CurrentServerCategory() {
  return currentServerCategory ? currentServerCategory() : std::nullopt;
}

std::string ConfigurationServices::UserId() { return userId ? userId() : std::string(); }
// Without hooks the server counts as not connected and the game as not offline, so one answer
// can't be derived from the other.
bool ConfigurationServices::IsServerConnected() { return isServerConnected ? isServerConnected() : false; }
bool ConfigurationServices::IsOfflineMode() { return isOfflineMode ? isOfflineMode() : false; }
bool ConfigurationServices::IsPastLoadingScreen() { return isPastLoadingScreen ? isPastLoadingScreen() : false; }

std::optional<std::string> ConfigurationServices::Localize(const std::string& key) {
  // A set hook has the last word: when it returns none, the localization manager is not tried.
  if (localize) return localize(key);
  // A missing text is none, not its key: callers keep a text of their own for it.
  std::string text;
  if (LocalizationManager* localization = LocalizationManager::Instance();
      localization != nullptr && localization->TryGetLocaleString(key, text))
    return text;
  return std::nullopt;
}

std::optional<std::string> ConfigurationServices::SavedLanguage() {
  if (savedLanguage) return savedLanguage();
  if (LocalizationManager* localization = LocalizationManager::Instance()) return localization->SavedLangId();
  return std::nullopt;
}

void ConfigurationServices::ReloadTexts() {
  if (reloadTexts) {
    reloadTexts();
  } else if (LocalizationManager* localization = LocalizationManager::Instance()) {
    localization->ReloadTexts();
  }
}

std::vector<std::string> ConfigurationServices::ClientStatePlaces() {
  std::vector<std::string> places = {
      engine::PlayerPrefs::kFileName,
      std::string(RYPlayerPref::PlayerPrefWrapper::mainDirectoryName) + "/",
      std::string(Quillon::Persistence::LocalPersistenceService::RootFolderName) + "/",
      std::string(Quillon::RYAssetBundles::RYAssetBundlesConfigurationData::ROOT_FOLDER_NAME) + "/",
      std::string(Quillon::RYDownloader::RYDownloadsManager::DefaultGenericFolder) + "/",
  };
  if (clientStatePlaces) {
    // The hook's places are added to the built-in ones and can't replace them, so an archive
    // naming one of those five is refused whatever the hook returns.
    for (std::string& place : clientStatePlaces()) places.push_back(std::move(place));
  }
  return places;
}

// Covers all the hooks declared in the header. A new hook needs its line here, or its callable
// would survive this call along with whatever it captured.
void ConfigurationServices::ResetAll() {
  PreferencesSlot().reset();
  clientBuildNumber = nullptr;
  currentServerCategory = nullptr;
  userId = nullptr;
  isServerConnected = nullptr;
  isOfflineMode = nullptr;
  isPastLoadingScreen = nullptr;
  restartGame = nullptr;
  showWaitingPanel = nullptr;
  hideWaitingPanel = nullptr;
  setUpdateIndicator = nullptr;
  localize = nullptr;
  savedLanguage = nullptr;
  reloadTexts = nullptr;
  clientStatePlaces = nullptr;
}

}  // namespace Rerora::Config
