#pragma once
// Texts by key in the player's language. The language is the saved shared
// preference "language", or the device language when that is "system"; its
// file "<id>_text.json" (from the configuration download, in the persistent
// folder) is parsed on a thread of its own and handed to the main thread
// through the task queue. A/B-tested texts: when the player is in a group of
// a text test, the key's variant for that group is preferred.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "core/RetroactiveCallback.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class LocalizationManager : public engine::MonoBehaviour {
 public:
  struct OnLanguageChangedEventArgs {
    std::string newLangId;
  };
  using StringMap = std::unordered_map<std::string, std::string>;
  // Test name to group name, in the order the tests were assigned.
  using ABTests = std::vector<std::pair<std::string, std::string>>;

  // What the manager needs of the areas around it. Unset hooks do the least:
  // no device language (""), configuration defaults, no A/B tests, no game
  // controller, no waiting panel.
  struct Hooks {
    FK_HOOKS_OF("LocalizationManager::Hooks", Quillon::Core::Area::kPlatform);
    FK_HOOK(deviceLocale, std::string());
    FK_HOOK(generalParameter, std::string(const std::string& key, const std::string& defaultValue));
    FK_HOOK(currentAbTests, ABTests());
    // The game controller's refresh of open screens; unset when there is none.
    FK_HOOK(onChangeLanguage, void());
    FK_HOOK(hideWaitingPanel, void());
    // Whether the game controller and the interface root exist (resume check).
    FK_HOOK(uiReady, bool());
  };
  static Hooks& hooks();

  static constexpr const char* kLanguagePref = "language";
  static constexpr const char* kSystem = "system";
  static constexpr const char* kConfigReadyEvent = "OnConfigReady";

  static LocalizationManager* Instance();
  // The key's text in the current language; the key itself while no manager runs.
  static std::string Localized(const std::string& key);

  engine::Event<LocalizationManager*, const OnLanguageChangedEventArgs&> OnLanguageChanged;
  // Set in the editor; receives a character sample so the font's glyphs are ready.
  engine::Ref<engine::ui::Text> preloadFontText;

  LocalizationManager();
  ~LocalizationManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& visitor) override;

  std::string GetLocaleString(const std::string& key) const { return GetLocaleStringWithLocale(key); }
  std::string GetLocaleStringWithLocale(const std::string& key) const;
  bool TryGetLocaleString(const std::string& key, std::string& text) const {
    return TryGetLocaleStringWithLocale(key, text);
  }
  bool TryGetLocaleStringWithLocale(const std::string& key, std::string& text) const;

  void ChangeLanguage(const std::string& langId);
  void ReloadTexts();
  void OnABTestProcessed();
  void OnConfigReady();

  bool LanguageIsDefined(const std::string& id, bool avoidCheckSubString) const;
  const std::string& SystemLangId() const { return systemLangId_; }
  const std::string& CurrentLangId() const { return currentLangId_; }
  const std::string& SavedLangId() const { return savedLangId_; }
  void SetSavedLangId(std::string id) { savedLangId_ = std::move(id); }
  void SetCurrentLangId(const std::string& id);
  std::string CurrentLangID_TwoChars() const;

  static std::string GetLanguagePath(const std::string& id);
  static std::string LoadFile(const std::string& fileName);
  static std::string LoadFileFromPath(const std::string& path);
  // The table a language file's text gives; nothing for text that is not a
  // JSON object.
  static std::optional<StringMap> ParseLanguageText(const std::string& text);

  // The preload sample for a two-letter language code.
  static std::string GlyphSample(const std::string& twoChars);

  size_t TextCount() const { return currentLanguageStrings_.size(); }

 private:
  void CheckSystemLanguageId();
  void SaveLanguageChoice(const std::string& langId);
  void ReadSavedLanguage();
  void PreloadGlyphs();
  void OnSharedDataLoaded();
  // Starts the parse of the current language's file; false when there is no
  // file to read (the present texts stay).
  bool StartReload();
  void ApplyParseResult(uint64_t generation, std::optional<StringMap> result);
  // A language switch's waiting panel goes once the reload it asked for, or a
  // newer one, has ended; other reloads leave other waits alone.
  void EndSwitchWait(uint64_t generation);
  void HideWaitingPanel();
  std::optional<std::string> EvaluateABTest(const std::string& key) const;
  void RaiseLanguageChanged();
  void JoinFinishedThreads(bool all);

  std::string systemLangId_;
  std::string currentLangId_;
  std::string savedLangId_ = kSystem;
  StringMap currentLanguageStrings_;
  std::optional<std::vector<std::pair<std::string, std::string>>> allTextABTestMap_;
  std::string abTestSeparator_ = "|";
  std::optional<std::vector<std::pair<std::string, std::string>>> currentABTests_;

  uint64_t sharedLoadedToken_ = 0;
  bool subscribedConfig_ = false;
  // Each reload gets a number; only the newest one's result is applied.
  uint64_t reloadGeneration_ = 0;
  // The reload a language switch waits for; 0: none waits.
  uint64_t switchGeneration_ = 0;

  // Kept in the source, so <thread> does not reach every file that shows a text.
  struct ParseThreads;
  std::unique_ptr<ParseThreads> parseThreads_;

  static inline LocalizationManager* instance_ = nullptr;
};
