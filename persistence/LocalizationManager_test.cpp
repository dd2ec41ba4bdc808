/*
 * Runs a real localization manager against language files written into the persistent folder and
 * checks what lookups, events and the waiting panel show. The hooks read the fixture's members, so
 * a test steers the device language, configuration and A/B groups by setting those members. Files
 * and members come first, then usually the preferences, then the manager, which picks its language
 * as it is created. Parsed texts arrive only while frames are stepped, so tests pump until a text,
 * event or counter changes. The last tests cover placeholder replacement, the glyph sample and the
 * culture setting.
 */
#include "persistence/LocalizationManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/RetroactiveEventDispatcher.h"
#include "core/TaskExecutorScript.h"
#include "persistence/LocaleInfoUtil.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraLocalizationDelegate.h"
#include "persistence/SetCultureInfo.h"
#include "testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using P = RYPlayerPref::PlayerPrefWrapper;

class LocalizationManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    executor_ = CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [this] { return deviceLocale_; };
    // An empty configuration value counts as not set and gives the default, just like a key that
    // is absent.
    LocalizationManager::hooks().generalParameter = [this](const std::string& key, const std::string& def) {
      auto it = general_.find(key);
      return it == general_.end() || it->second.empty() ? def : it->second;
    };
    LocalizationManager::hooks().currentAbTests = [this] { return abTests_; };
    LocalizationManager::hooks().onChangeLanguage = [this] { ++refreshes_; };
    LocalizationManager::hooks().hideWaitingPanel = [this] { ++waitingHidden_; };
  }
  void TearDown() override {
    P::OnDestroy();
    EngineFixture::TearDown();
  }

  // The id here is the one in the file name, so Japanese is written as "jp". Binary mode keeps the
  // bytes exactly as the test gives them.
  void WriteLanguage(const std::string& fileId, const std::string& json) {
    std::ofstream(fs::path(persistentPath()) / (fileId + "_text.json"), std::ios::binary) << json;
  }
  // Steps frames until `done` (bounded); the parse and preference threads run meanwhile.
  bool Pump(const std::function<bool()>& done) {
    // Each round sleeps one millisecond, so giving up takes at least three seconds. The condition
    // is checked after the step, which means at least one frame passes even if it already holds.
    for (int i = 0; i < 3000; ++i) {
      P::OnUpdate();
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void StartPrefs() {
    P::Initialize();
    ASSERT_TRUE(Pump([] { return P::IsInitialized(); }));
  }
  // The subscription comes after creation, yet the first load is still recorded, because its
  // result is handed over in a later frame and not while the manager is being created.
  LocalizationManager* CreateManager() {
    manager_ = CreateWith<LocalizationManager>("LocalizationManager");
    manager_->OnLanguageChanged.Subscribe(
        [this](LocalizationManager*, const LocalizationManager::OnLanguageChangedEventArgs& args) {
          changes_.push_back(args.newLangId);
        });
    return manager_;
  }
  bool WaitForText(const std::string& key, const std::string& text) {
    return Pump([&] { return manager_->GetLocaleString(key) == text; });
  }

  TaskExecutorScript* executor_ = nullptr;
  LocalizationManager* manager_ = nullptr;
  std::string deviceLocale_ = "en";
  std::map<std::string, std::string> general_;
  LocalizationManager::ABTests abTests_;
  std::vector<std::string> changes_;
  int refreshes_ = 0;
  int waitingHidden_ = 0;
};

// A number is turned into its text, while an empty string and null count as missing and give the
// key back.
TEST_F(LocalizationManagerTest, ParsedFileReachesLookupsAfterTheNextFrame) {
  WriteLanguage("en", R"({"play":"Play","n":5,"empty":"","none":null,"":"x"})");
  StartPrefs();
  CreateManager();
  // Parsed on a thread; until the task queue hands it over, keys show as keys.
  EXPECT_EQ(manager_->GetLocaleString("play"), "play");
  ASSERT_TRUE(WaitForText("play", "Play"));
  EXPECT_EQ(manager_->GetLocaleString("n"), "5");
  EXPECT_EQ(manager_->GetLocaleString("empty"), "empty");
  EXPECT_EQ(manager_->GetLocaleString("none"), "none");
  // The old content shows that a failed lookup clears the output instead of leaving it alone.
  std::string out = "stale";
  EXPECT_FALSE(manager_->TryGetLocaleString("missing", out));
  EXPECT_EQ(out, "");
  EXPECT_EQ(changes_, std::vector<std::string>{"en"});
  EXPECT_EQ(refreshes_, 1);
}

// Both files exist, so getting the Japanese text proves the mapping from "ja-JP" to "jp" and not a
// fallback to English.
TEST_F(LocalizationManagerTest, DeviceLanguageJaMapsToJp) {
  deviceLocale_ = "ja-JP";
  WriteLanguage("jp", R"({"play":"プレイ"})");
  WriteLanguage("en", R"({"play":"Play"})");
  StartPrefs();
  CreateManager();
  EXPECT_EQ(manager_->SystemLangId(), "jp");
  EXPECT_EQ(manager_->CurrentLangId(), "jp");
  EXPECT_TRUE(WaitForText("play", "プレイ"));
}

TEST_F(LocalizationManagerTest, RegionalIdFallsBackToItsTwoLetterFile) {
  deviceLocale_ = "pt-BR";
  WriteLanguage("pt", R"({"play":"Jogar"})");
  StartPrefs();
  CreateManager();
  // With false, "pt-BR" counts as defined through the file for "pt"; with true, only a file for
  // "pt-BR" itself would do.
  EXPECT_TRUE(manager_->LanguageIsDefined("pt-BR", false));
  EXPECT_FALSE(manager_->LanguageIsDefined("pt-BR", true));
  EXPECT_EQ(manager_->CurrentLangId(), "pt-BR");
  EXPECT_EQ(manager_->CurrentLangID_TwoChars(), "en");  // the exact file is missing
  EXPECT_TRUE(WaitForText("play", "Jogar"));
  EXPECT_EQ(LocaleInfoUtil::GetLocaleInfo().game_language_code(), "pt-br");
  EXPECT_EQ(LocaleInfoUtil::GetLocaleInfo().region_code(), "pt-BR");
}

TEST_F(LocalizationManagerTest, UnknownLanguageUsesEnglishAndWithoutEnglishKeepsTheTexts) {
  deviceLocale_ = "xx";
  WriteLanguage("en", R"({"play":"Play"})");
  StartPrefs();
  CreateManager();
  EXPECT_EQ(manager_->CurrentLangId(), "en");
  EXPECT_EQ(manager_->SavedLangId(), "en");
  ASSERT_TRUE(WaitForText("play", "Play"));

  // The loaded table is in memory, so removing the file changes nothing until a reload wants to
  // read it.
  fs::remove(fs::path(persistentPath()) / "en_text.json");
  // This sets only the manager's own field; the stored preference is not touched.
  manager_->SetSavedLangId("system");
  manager_->ChangeLanguage("de");  // not defined: falls to "en", which is gone
  // The frames give a wrongly started reload time to replace or empty the table before the check.
  StepFrames(3);
  EXPECT_EQ(manager_->GetLocaleString("play"), "Play");
}

TEST_F(LocalizationManagerTest, MalformedFileEmptiesTheTableWithoutAnEvent) {
  WriteLanguage("en", R"({"play":"Play"})");
  // This is valid JSON but an array, and only an object gives a table.
  WriteLanguage("de", R"(["not", "an", "object"])");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("play", "Play"));
  manager_->ChangeLanguage("de");
  // No event follows a failed parse, so the emptied table is the only sign that the result has
  // been applied.
  ASSERT_TRUE(Pump([&] { return manager_->TextCount() == 0; }));
  EXPECT_EQ(manager_->GetLocaleString("play"), "play");
  EXPECT_EQ(changes_, std::vector<std::string>{"en"});
}

TEST_F(LocalizationManagerTest, ChangeLanguageSavesTheChoiceAndTheSameLanguageOnlyHidesThePanel) {
  WriteLanguage("en", R"({"play":"Play"})");
  WriteLanguage("es", R"({"play":"Jugar"})");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("play", "Play"));

  manager_->ChangeLanguage("system");  // already following the device
  EXPECT_EQ(waitingHidden_, 1);
  // The default "unset" is not a value the manager stores, so getting it back proves that nothing
  // was written.
  EXPECT_EQ(P::GetSharedString("language", "unset"), "unset");

  manager_->ChangeLanguage("es");
  // No frame is stepped between the call and this check: the choice is stored during the call
  // itself, while the texts follow later.
  EXPECT_EQ(P::GetSharedString("language", "unset"), "es");
  EXPECT_EQ(manager_->SavedLangId(), "es");
  EXPECT_TRUE(WaitForText("play", "Jugar"));

  manager_->ChangeLanguage("system");
  EXPECT_EQ(manager_->CurrentLangId(), "en");
  EXPECT_EQ(P::GetSharedString("language", "unset"), "system");
  EXPECT_TRUE(WaitForText("play", "Play"));
}

// The language shown stays the same, so nothing reloads; whether the choice
// is stored depends on whether it switches between following the device and
// naming a language.
TEST_F(LocalizationManagerTest, AChoiceThatKeepsTheTextsIsStoredWhenItSwitchesBetweenDeviceAndNamedLanguage) {
  WriteLanguage("en", R"({"play":"Play"})");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("play", "Play"));
  const size_t changesBefore = changes_.size();
  struct Case {
    const char* saved;
    const char* chosen;
    const char* stored;  // the shared preference afterwards ("unset": not written)
    const char* savedAfter;
  };
  // The device and the shown language stay English in each row. Going from "system" to "en" or
  // back changes the kind of choice and is stored; going from "de" to "en" stays among named
  // languages, so "de" survives for when its file is there again.
  const Case cases[] = {
      {"system", "en", "en", "en"},          // English named while the device gives English
      {"en", "system", "system", "system"},  // back to following the device
      {"de", "en", "unset", "de"},           // the saved language's file is gone: English meanwhile, "de" kept
      {"en", "en", "unset", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.saved) + " -> " + c.chosen);
    // Without this, a value stored by the row before could pass for one written by this row.
    P::DeleteSharedKeyIfPresent("language");
    manager_->SetSavedLangId(c.saved);
    const int hiddenBefore = waitingHidden_;
    manager_->ChangeLanguage(c.chosen);
    EXPECT_EQ(P::GetSharedString("language", "unset"), c.stored);
    EXPECT_EQ(manager_->SavedLangId(), c.savedAfter);
    EXPECT_EQ(manager_->CurrentLangId(), "en");
    // The panel is hidden within the call, since no reload will come to do it.
    EXPECT_EQ(waitingHidden_, hiddenBefore + 1);
  }
  StepFrames(3);
  EXPECT_EQ(changes_.size(), changesBefore) << "no reload for a choice that keeps the texts";
}

TEST_F(LocalizationManagerTest, OverlappingReloadsApplyOnlyTheLatestChoice) {
  // A big file parses slowly; the small one finishes first and must win anyway
  // only because it was asked for last.
  std::string big = "{";
  for (int i = 0; i < 50000; ++i) big += "\"k" + std::to_string(i) + "\":\"v\",";
  // The last entry has no trailing comma, which keeps the object valid. Its text "Spielen" would
  // show up at once if the outdated result were applied.
  big += "\"play\":\"Spielen\"}";
  WriteLanguage("en", R"({"play":"Play"})");
  WriteLanguage("de", big);
  WriteLanguage("fr", R"({"play":"Jouer"})");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("play", "Play"));
  // Three reloads start without a frame between them. Each takes a new number, so the results of
  // the first "fr" and of "de" no longer match the newest number when they are handed over.
  manager_->ChangeLanguage("fr");
  manager_->ChangeLanguage("de");
  manager_->ChangeLanguage("fr");
  ASSERT_TRUE(WaitForText("play", "Jouer"));
  // The slow parse of "de" ends meanwhile and is handed over too: it must not win.
  int frames = 0;
  // The check runs in each of 300 frames, at least 0.3 seconds in all, so a late overwrite is
  // caught even if it does not last.
  Pump([&] {
    EXPECT_EQ(manager_->GetLocaleString("play"), "Jouer");
    return ++frames >= 300;
  });
  EXPECT_EQ(manager_->CurrentLangId(), "fr");
}

// The waiting panel a switch shows goes when that switch's texts are in (or
// cannot come); a reload nobody waits for leaves other waits alone.
TEST_F(LocalizationManagerTest, OnlyASwitchEndsTheWaitWhenItsTextsAreIn) {
  WriteLanguage("en", R"({"play":"Play"})");
  WriteLanguage("es", R"({"play":"Jugar"})");
  WriteLanguage("pt", R"(["not", "a", "table"])");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("play", "Play"));
  EXPECT_EQ(waitingHidden_, 0) << "the start-up texts end no wait";

  size_t changes = changes_.size();
  manager_->ReloadTexts();  // a configuration's
  // The texts are the same before and after this reload, so only the growing list of events can
  // show that it has finished.
  ASSERT_TRUE(Pump([&] { return changes_.size() > changes; }));
  manager_->OnABTestProcessed();  // a session's
  EXPECT_EQ(waitingHidden_, 0);

  changes = changes_.size();
  manager_->ChangeLanguage("es");
  EXPECT_EQ(waitingHidden_, 0) << "the texts are still on their way";
  ASSERT_TRUE(Pump([&] { return changes_.size() > changes; }));
  EXPECT_EQ(manager_->GetLocaleString("play"), "Jugar");
  EXPECT_EQ(waitingHidden_, 1);
  manager_->ReloadTexts();
  StepFrames(5);
  // The condition must not come true, so a passing run uses up all the rounds here; the check that
  // counts is the next one.
  Pump([&] { return waitingHidden_ > 1; });
  EXPECT_EQ(waitingHidden_, 1) << "a switch ends its wait once";

  manager_->ChangeLanguage("pt");  // a broken file: no change follows
  ASSERT_TRUE(Pump([&] { return waitingHidden_ == 2; }));

  // Neither the chosen language nor English has a file: nothing will load.
  manager_->ChangeLanguage("es");
  ASSERT_TRUE(Pump([&] { return waitingHidden_ == 3; }));
  fs::remove(fs::path(persistentPath()) / "en_text.json");
  manager_->ChangeLanguage("de");
  // With no file to read, no parse starts and the wait ends inside the call, so no pumping is
  // needed.
  EXPECT_EQ(waitingHidden_, 4);
}

// Plays two sessions over the same folder: the first stores "it", the second creates its manager
// before the store is loaded. The manager first follows the device and switches once the saved
// choice can be read.
TEST_F(LocalizationManagerTest, SavedChoiceIsReadWhenTheSharedStoreLoadsLater) {
  WriteLanguage("en", R"({"play":"Play"})");
  WriteLanguage("it", R"({"play":"Gioca"})");
  StartPrefs();
  P::SaveSharedString("language", std::string("it"));
  P::SaveSharedData();
  StepFrames(2);
  P::OnDestroy();
  Restart();
  executor_ = CreateWith<TaskExecutorScript>("TaskExecutorScript");
  LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
  CreateManager();  // before the store has loaded
  EXPECT_EQ(manager_->CurrentLangId(), "en");
  P::Initialize();
  ASSERT_TRUE(WaitForText("play", "Gioca"));
  EXPECT_EQ(manager_->SavedLangId(), "it");
}

TEST_F(LocalizationManagerTest, ABVariantsNeedTheConfigurationAndTheSessionTests) {
  WriteLanguage("en", R"({"title":"Plain","title|texts|groupb":"Variant"})");
  // Entries are separated by commas and have the form test=name. Group "GroupB" of "shopTest" with
  // the name "texts" leads to the key "title|texts|groupb", the group in lower case. The name
  // "other" has no such key, and the two malformed entries must not disturb the good one.
  general_["activeTextsABTest"] = "shopTest=texts,shopTest=other,bad,a=b=c";
  abTests_ = {{"shopTest", "GroupB"}};
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("title", "Plain"));

  manager_->OnABTestProcessed();  // tests, but no configuration yet
  EXPECT_EQ(manager_->GetLocaleString("title"), "Plain");

  RetroactiveEventDispatcher::Get().Invoke("OnConfigReady");
  // No frame passes after the event: both texts are already in the table, and the variant is
  // chosen at lookup.
  EXPECT_EQ(manager_->GetLocaleString("title"), "Variant");

  abTests_ = {{"shopTest", "GroupC"}};
  manager_->OnABTestProcessed();
  // There is no variant for "GroupC", so the plain key is used again.
  EXPECT_EQ(manager_->GetLocaleString("title"), "Plain");
}

TEST_F(LocalizationManagerTest, ConfigurationReadyBeforeTheManagerStartsStillReachesIt) {
  WriteLanguage("en", R"({"t":"Plain","t#g#x":"Variant"})");
  // The separator comes from the configuration too, so the variant of "t" for name "g" and group
  // "X" is looked up as "t#g#x".
  general_["ABTestTextSeparator"] = "#";
  general_["activeTextsABTest"] = "test=g";
  abTests_ = {{"test", "X"}};
  // Someone already listens, so the raise is remembered.
  RetroactiveEventDispatcher::Get().Subscribe("OnConfigReady", RetroactiveCallback(this, "other", [] {}), false);
  RetroactiveEventDispatcher::Get().Invoke("OnConfigReady");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("t", "Plain"));
  manager_->OnABTestProcessed();
  EXPECT_TRUE(WaitForText("t", "Variant"));
}

TEST(ReroraLocalizationDelegateTest, ReplacesPlaceholdersByTheirIndex) {
  struct Case {
    std::string text;
    std::vector<std::string> replacements;
    std::string result;
  };
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back("r" + std::to_string(i));
  // The longest number that is a valid index wins: "$10" takes the eleventh entry, while "$15"
  // with two entries is read as "$1" followed by "5". If no digit fits, as in "$7" with one entry,
  // the bare sign takes the first entry and the digits stay. Inserted text is not scanned again,
  // so a replacement "$1" remains as it is.
  const std::vector<Case> cases{
      {"$0 vs $1", {"A", "B"}, "A vs B"},
      {"win $ coins", {"50"}, "win 50 coins"},
      {"$10 and $1", eleven, "r10 and r1"},
      {"$15", {"A", "B"}, "B5"},
      {"$7 left", {"A"}, "A7 left"},
      {"$01", {"A", "B"}, "A1"},
      {"no placeholders $", {}, "no placeholders $"},
      {"$$", {"x"}, "xx"},
      {"costs $0", {"$1"}, "costs $1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReroraLocalizationDelegate::Replace(c.text, c.replacements), c.result) << c.text;
}

class ReroraLocalizationDelegateFixture : public LocalizationManagerTest {};

TEST_F(ReroraLocalizationDelegateFixture, TimeComponentsUseTheLocalizedUnitTexts) {
  WriteLanguage("en", R"({"time_day_text":"$d","time_second_text":"$s"})");
  StartPrefs();
  CreateManager();
  ASSERT_TRUE(WaitForText("time_day_text", "$d"));
  ReroraLocalizationDelegate delegate;
  EXPECT_EQ(delegate.ReplaceTimeStringDaysComponent("3"), "3d");
  EXPECT_EQ(delegate.ReplaceTimeStringSecondsComponent("10"), "10s");
  // The hour text is not in the file, so its key comes back; it holds no placeholder, and the "2"
  // does not appear.
  EXPECT_EQ(delegate.ReplaceTimeStringHoursComponent("2"), "time_hour_text");
  EXPECT_EQ(delegate.GetLocalizedString("time_day_text"), "$d");
}

TEST_F(LocalizationManagerTest, GlyphSampleFollowsTheLanguage) {
  WriteLanguage("tr", R"({})");
  deviceLocale_ = "tr";
  StartPrefs();
  auto* go = CreateObject("Preload");
  auto* text = go->AddComponent<engine::ui::Text>();
  // The object is inactive while the manager is added, so the text reference is in place before
  // activation starts the manager.
  go->SetActive(false);
  auto* manager = go->AddComponent<LocalizationManager>();
  manager->preloadFontText = text;
  go->SetActive(true);
  EXPECT_EQ(text->text(), LocalizationManager::GlyphSample("tr"));
  EXPECT_NE(text->text().find("Ğ"), std::string::npos);
  // A search backwards from position 0 matches only at the very start. The two checks together pin
  // the order at the end of the common part: slash first, then space.
  EXPECT_EQ(text->text().rfind("0123456789!@#$%&*()-_+=`[]{}:;\"'<>,.? /", 0), std::string::npos);
  EXPECT_EQ(text->text().rfind("0123456789!@#$%&*()-_+=`[]{}:;\"'<>,.?/ ", 0), 0u);
}

TEST_F(LocalizationManagerTest, CultureIsInvariantAfterSetCultureInfo) {
  auto* culture = CreateWith<SetCultureInfo>("Culture");
  EXPECT_EQ(std::locale().name(), "C");
  (void)culture;
  // Two frames are enough for the component to be gone, while the locale it set is global and does
  // not depend on it.
  Step();
  Step();
  EXPECT_EQ(engine::FindObjectOfType<SetCultureInfo>(), nullptr);
}

}  // namespace
