/*
 * Keeps the game's text table for one language and answers lookups by key, falling back to the key
 * itself. Awake picks the language from the saved choice or the device locale and starts a reload;
 * a worker thread reads and parses the JSON file, then hands the table to the task executor, whose
 * task installs it and tells the listeners. Each reload has a number, so results of superseded
 * reloads are dropped and a language switch knows when to take its waiting panel down. Once config
 * and test groups have arrived, lookups try a test variant of the key first.
 */
#include "persistence/LocalizationManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/RetroactiveEventDispatcher.h"
#include "core/TaskExecutorScript.h"
#include "core/qrt/Json.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

ENGINE_REGISTER_TYPE(LocalizationManager, engine::Behaviour);

namespace fs = std::filesystem;
using RYPlayerPref::PlayerPrefWrapper;

namespace {

std::string Replace(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string AsciiLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::unique_ptr<LocalizationManager::Hooks>& HooksStorage() {
  static std::unique_ptr<LocalizationManager::Hooks> hooks;
  return hooks;
}

}  // namespace

LocalizationManager::Hooks& LocalizationManager::hooks() {
  // Initialised once, on the first call, and registers a reset that drops the hooks and the
  // instance pointer, so the next engine start does not see leftovers; the comma expression exists
  // to yield a value for the static.
  static const bool resetRegistered = (engine::OnEngineReset([] {
                                         HooksStorage().reset();
                                         instance_ = nullptr;
                                       }),
                                       true);
  (void)resetRegistered;
  auto& storage = HooksStorage();
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// The flag is shared with the worker, which sets it as its last step, so finished threads can be
// joined without waiting for running ones.
struct LocalizationManager::ParseThreads {
  struct ParseThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<ParseThread> list;
};

LocalizationManager::LocalizationManager() : parseThreads_(std::make_unique<ParseThreads>()) {}
LocalizationManager::~LocalizationManager() = default;

LocalizationManager* LocalizationManager::Instance() { return instance_; }

std::string LocalizationManager::Localized(const std::string& key) {
  const LocalizationManager* texts = Instance();
  return texts != nullptr ? texts->GetLocaleString(key) : key;
}

void LocalizationManager::Fields(engine::FieldVisitor& visitor) { visitor.Field("preloadFontText", preloadFontText); }

void LocalizationManager::Awake() {
  hooks();  // registers the reset of the statics
  instance_ = this;
  CheckSystemLanguageId();
  savedLangId_ = kSystem;
  if (PlayerPrefWrapper::IsInitialized()) {
    ReadSavedLanguage();
  } else {
    // Until the shared data loads, the choice counts as "follow the device"; the event then
    // repeats the selection and the reload with the stored choice.
    sharedLoadedToken_ = PlayerPrefWrapper::OnSharedDataLoaded().Subscribe([this] { OnSharedDataLoaded(); });
  }
  currentLangId_ = Replace(savedLangId_ == kSystem ? systemLangId_ : savedLangId_, '_', '-');
  ReloadTexts();
  PreloadGlyphs();
}

void LocalizationManager::ReadSavedLanguage() {
  savedLangId_ = PlayerPrefWrapper::GetSharedString(kLanguagePref, kSystem);
}

void LocalizationManager::OnSharedDataLoaded() {
  ReadSavedLanguage();
  currentLangId_ = Replace(savedLangId_ == kSystem ? systemLangId_ : savedLangId_, '_', '-');
  ReloadTexts();
  PreloadGlyphs();
}

void LocalizationManager::Start() {
  RetroactiveEventDispatcher::Get().Subscribe(
      kConfigReadyEvent, RetroactiveCallback::Of(this, &LocalizationManager::OnConfigReady), true);
  subscribedConfig_ = true;
}

void LocalizationManager::OnDestroy() {
  if (sharedLoadedToken_ != 0) PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  if (subscribedConfig_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(kConfigReadyEvent,
                                                  RetroactiveCallback::Of(this, &LocalizationManager::OnConfigReady));
  }
  subscribedConfig_ = false;
  // Waits for every worker: a std::thread destroyed while still joinable ends the program.
  JoinFinishedThreads(true);
  // Another manager may have taken the pointer already, and must keep it.
  if (instance_ == this) instance_ = nullptr;
}

// Shortens Japanese and Korean locales to ids of their own and drops the region: "ja-JP" gives
// "jp" and "ko-KR" gives "kr", while "en-US" stays whole.
void LocalizationManager::CheckSystemLanguageId() {
  std::string locale = hooks().deviceLocale ? hooks().deviceLocale() : std::string();
  const std::string prefix = locale.substr(0, 2);
  if (prefix == "ja") {
    locale = "jp";
  } else if (prefix == "ko") {
    locale = "kr";
  }
  systemLangId_ = locale;
}

// On resume the device language may have changed. The switch is made only when the UI is ready,
// the player follows the device, a file exists for the new language and it differs from the
// current one.
void LocalizationManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (!hooks().uiReady || !hooks().uiReady()) return;
  CheckSystemLanguageId();
  if (LanguageIsDefined(systemLangId_, false) && savedLangId_ == kSystem &&
      currentLangId_ != Replace(systemLangId_, '_', '-')) {
    ChangeLanguage(kSystem);
  }
}

std::string LocalizationManager::GetLanguagePath(const std::string& id) {
  return (fs::path(engine::Application::persistentDataPath()) / (Replace(id, '-', '_') + "_text.json")).string();
}

std::string LocalizationManager::LoadFile(const std::string& fileName) {
  return LoadFileFromPath((fs::path(engine::Application::persistentDataPath()) / fileName).string());
}

// A missing file gives an empty text; one that exists but cannot be opened raises, which
// StartReload's worker catches and logs.
std::string LocalizationManager::LoadFileFromPath(const std::string& path) {
  if (!FileExists(path)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return text.str();
}

// "fr-CA" is looked up as fr_CA_text.json, then, unless the flag forbids it, as fr_text.json. Ids
// under three characters have no shorter form to try.
bool LocalizationManager::LanguageIsDefined(const std::string& id, bool avoidCheckSubString) const {
  if (FileExists(GetLanguagePath(id))) return true;
  if (avoidCheckSubString || id.size() < 3) return false;
  return FileExists(GetLanguagePath(AsciiLower(id.substr(0, 2))));
}

void LocalizationManager::SetCurrentLangId(const std::string& id) {
  currentLangId_ = Replace(id, '_', '-');
  if (!LanguageIsDefined(currentLangId_, false)) currentLangId_ = "en";
}

std::string LocalizationManager::CurrentLangID_TwoChars() const {
  const std::string lower = AsciiLower(currentLangId_);
  if (FileExists(GetLanguagePath(lower))) return lower.substr(0, 2);
  return "en";
}

// Works on its argument alone, so it can run on the worker thread. A root that is not an object
// gives nothing, while null or empty values are left out, so that a lookup for them falls back to
// the key instead of showing a blank.
std::optional<LocalizationManager::StringMap> LocalizationManager::ParseLanguageText(const std::string& text) {
  QRT::JSON::Json::Value root = QRT::JSON::Json::Deserialize(text);
  const QRT::JSON::Json::Object* object = root.AsObject();
  if (object == nullptr) return std::nullopt;
  StringMap map;
  for (const auto& [key, value] : object->members()) {
    if (key.empty() || value.IsNull()) continue;
    std::string textForm = value.ToText();
    if (textForm.empty()) continue;
    map[key] = std::move(textForm);
  }
  return map;
}

void LocalizationManager::ReloadTexts() { StartReload(); }

bool LocalizationManager::StartReload() {
  if (!LanguageIsDefined(currentLangId_, false)) {
    if (!LanguageIsDefined("en", false)) return false;  // keep the present texts
    savedLangId_ = "en";
    currentLangId_ = "en";
  }
  std::string path = GetLanguagePath(currentLangId_);
  if (!FileExists(path) && currentLangId_.size() > 2) path = GetLanguagePath(AsciiLower(currentLangId_.substr(0, 2)));

  JoinFinishedThreads(false);
  // Numbered before the thread starts, so a result already under way is seen as old when it
  // arrives.
  const uint64_t generation = ++reloadGeneration_;
  // Tasks may run after the manager is destroyed, so they hold a Ref and test it instead of
  // capturing this.
  engine::Ref<LocalizationManager> self(this);
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([path, generation, self, done] {
    try {
      std::optional<StringMap> result = ParseLanguageText(LoadFileFromPath(path));
      TaskExecutorScript* executor = TaskExecutorScript::Instance();
      if (executor != nullptr) {
        // A non-mutable lambda cannot move from its own capture; behind a shared pointer the table
        // is moved into the manager without copying.
        auto shared = std::make_shared<std::optional<StringMap>>(std::move(result));
        executor->ScheduleTask([self, generation, shared] {
          if (LocalizationManager* manager = self.get()) manager->ApplyParseResult(generation, std::move(*shared));
        });
      }
    } catch (const std::exception& e) {
      // The table stays as it was; the waiting panel of a switch goes.
      engine::Debug::LogError(std::string("LocalizationManager: language file not read: ") + e.what());
      if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) {
        executor->ScheduleTask([self, generation] {
          LocalizationManager* manager = self.get();
          // A failure of a superseded reload must not end the wait for the newer one.
          if (manager != nullptr && generation == manager->reloadGeneration_) manager->EndSwitchWait(generation);
        });
      }
    }
    // Last, and outside the try, so that a caught failure also marks the thread as ready to join.
    done->store(true);
  });
  parseThreads_->list.push_back(ParseThreads::ParseThread{std::move(worker), std::move(done)});
  return true;
}

void LocalizationManager::JoinFinishedThreads(bool all) {
  auto& list = parseThreads_->list;
  for (auto it = list.begin(); it != list.end();) {
    if (all || it->done->load()) {
      if (it->thread.joinable()) it->thread.join();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

void LocalizationManager::ApplyParseResult(uint64_t generation, std::optional<StringMap> result) {
  JoinFinishedThreads(false);
  // An older reload that finishes late must not undo a newer choice.
  if (generation != reloadGeneration_) return;
  if (!result) {
    currentLanguageStrings_ = StringMap();
    // No language change follows, so nothing else would take a switch's waiting panel down.
    engine::Debug::LogWarning("LocalizationManager: the language file of " + currentLangId_ + " is not a text table");
    EndSwitchWait(generation);
    return;
  }
  currentLanguageStrings_ = std::move(*result);
  RaiseLanguageChanged();
  EndSwitchWait(generation);
}

// Zero means no switch is waiting. The test is "older than", not "different from": if switch 5 is
// overtaken by a plain reload 6, result 5 is dropped and 6 must end the wait.
void LocalizationManager::EndSwitchWait(uint64_t generation) {
  if (switchGeneration_ == 0 || generation < switchGeneration_) return;
  switchGeneration_ = 0;
  HideWaitingPanel();
}

void LocalizationManager::HideWaitingPanel() {
  if (hooks().hideWaitingPanel) hooks().hideWaitingPanel();
}

void LocalizationManager::RaiseLanguageChanged() {
  OnLanguageChanged.Invoke(this, OnLanguageChangedEventArgs{currentLangId_});
  if (hooks().onChangeLanguage) hooks().onChangeLanguage();
}

// Reads a list such as "a=1,b=2,a=3" as group 1 for a and 2 for b: the first entry for a test
// wins, and pieces without exactly one "=" are skipped. The order is kept, because EvaluateABTest
// tries the tests in that order.
void LocalizationManager::OnConfigReady() {
  const auto& param = hooks().generalParameter;
  abTestSeparator_ = param ? param("ABTestTextSeparator", "|") : "|";
  allTextABTestMap_.emplace();
  const std::string active = param ? param("activeTextsABTest", "") : "";
  if (active.empty()) return;
  std::stringstream pairs(active);
  std::string piece;
  while (std::getline(pairs, piece, ',')) {
    const size_t eq = piece.find('=');
    if (eq == std::string::npos || piece.find('=', eq + 1) != std::string::npos) continue;
    std::string test = piece.substr(0, eq);
    std::string group = piece.substr(eq + 1);
    const bool known = std::any_of(allTextABTestMap_->begin(), allTextABTestMap_->end(),
                                   [&](const auto& entry) { return entry.first == test; });
    if (!known) allTextABTestMap_->emplace_back(std::move(test), std::move(group));
  }
}

void LocalizationManager::OnABTestProcessed() {
  currentABTests_ = hooks().currentAbTests ? hooks().currentAbTests() : ABTests();
  // The language is the same, but variants may now apply, so listeners must fetch their texts
  // again.
  RaiseLanguageChanged();
}

// With separator "|", key "title", text group "shop" and the player in group "B", it looks for
// "title|shop|b"; only the player's group is lower-cased. The first test with a matching text
// wins, and there is no variant until both the config and the player's groups are known.
std::optional<std::string> LocalizationManager::EvaluateABTest(const std::string& key) const {
  if (!allTextABTestMap_ || !currentABTests_) return std::nullopt;
  for (const auto& testAndGroup : *allTextABTestMap_) {
    // Not a structured binding: clang 14 cannot capture those in a lambda.
    const std::string& test = testAndGroup.first;
    const std::string& textGroup = testAndGroup.second;
    auto player = std::find_if(currentABTests_->begin(), currentABTests_->end(),
                               [&](const auto& entry) { return entry.first == test; });
    if (player == currentABTests_->end()) continue;
    const std::string variant = key + abTestSeparator_ + textGroup + abTestSeparator_ + AsciiLower(player->second);
    auto found = currentLanguageStrings_.find(variant);
    if (found != currentLanguageStrings_.end()) return found->second;
  }
  return std::nullopt;
}

std::string LocalizationManager::GetLocaleStringWithLocale(const std::string& key) const {
  std::string text;
  return TryGetLocaleStringWithLocale(key, text) ? text : key;
}

bool LocalizationManager::TryGetLocaleStringWithLocale(const std::string& key, std::string& text) const {
  std::optional<std::string> variant = EvaluateABTest(key);
  if (variant && !variant->empty()) {
    text = *variant;
    return true;
  }
  auto found = currentLanguageStrings_.find(key);
  if (found != currentLanguageStrings_.end()) {
    text = found->second;
    return true;
  }
  text.clear();
  return false;
}

// Asking for the device language when it has no file leaves the current id, which then takes the
// unchanged path below.
void LocalizationManager::ChangeLanguage(const std::string& langId) {
  const std::string previous = currentLangId_;
  if (langId != kSystem) {
    SetCurrentLangId(langId);
  } else if (LanguageIsDefined(systemLangId_, false)) {
    SetCurrentLangId(systemLangId_);
  }
  if (currentLangId_ == previous) {
    // The texts stay, but choosing to follow the device, or to keep the
    // language it gives now, is still the player's choice and is kept.
    if ((langId == kSystem) != (savedLangId_ == kSystem)) SaveLanguageChoice(langId);
    HideWaitingPanel();
    return;
  }
  if (StartReload()) {
    switchGeneration_ = reloadGeneration_;
  } else {
    // No file to read, so no texts will come to end the wait.
    HideWaitingPanel();
  }
  // After StartReload, whose fallback to "en" overwrites savedLangId_, so the player's choice is
  // what remains.
  SaveLanguageChoice(langId);
}

void LocalizationManager::SaveLanguageChoice(const std::string& langId) {
  savedLangId_ = langId;
  PlayerPrefWrapper::SaveSharedString(kLanguagePref, langId);
  PlayerPrefWrapper::SaveSharedData();
}

// Digits and punctuation come first for each language; Turkish and Russian add their own letters,
// and the rest get basic Latin ones.
std::string LocalizationManager::GlyphSample(const std::string& twoChars) {
  std::string sample = "0123456789!@#$%&*()-_+=`[]{}:;\"'<>,.?/ ";
  const std::string lang = AsciiLower(twoChars);
  // UTF-8 text.
  if (lang == "tr") {
    sample += "AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz";
  } else if (lang == "ru") {
    sample += "АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЭэЮЯ";
  } else {
    sample += "¡¿abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  }
  return sample;
}

void LocalizationManager::PreloadGlyphs() {
  if (engine::ui::Text* text = preloadFontText.get()) text->SetText(GlyphSample(CurrentLangID_TwoChars()));
}
