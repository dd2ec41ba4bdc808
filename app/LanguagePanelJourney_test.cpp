// The player picks another language from the language panel of the shipped
// client: the waiting panel shows while the texts load, then the panel's
// texts read in the new language; a broken language file takes the waiting
// panel down as well.

#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILanguageItem.h"
#include "ui/panels/UILanguagePanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/ScrollerController.h"

namespace {

using freekick::testing::ClientFixture;

// Each test boots a client in SetUp, drives it through the driver and the UIRoot calls, then reads
// the outcome back from the live singletons. Texts and the two waiting-panel checks are static so
// that the lambdas handed to RunUntil, which capture nothing, can call them.
class LanguagePanelJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A fatal failure here ends SetUp, and gtest then skips the test body, so the tests can rely
    // on a started client.
    ASSERT_TRUE(StartClient());
    // An existing LocalizationManager is not enough: its table must also hold texts, because the
    // tests compare labels straight away.
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr && Texts() != nullptr &&
                                      Texts()->TextCount() > 0 && UIRoot::Instance() != nullptr; }));
    driver = std::make_unique<PageDriver>(harness());
  }
  static LocalizationManager* Texts() { return LocalizationManager::Instance(); }
  // Shown with the switch's text (it may already be down again: the texts load on a thread).
  static bool WaitingPanelWasShownForTheSwitch() {
    // Judges by the text left in the panel, not by visibility, so a panel that has already gone
    // down still counts. The answer therefore stays true until something else writes tfFeedback,
    // and a test expecting false must not have confirmed a switch earlier.
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIWaitingPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIWaitingPanel>() : nullptr;
    return panel != nullptr && panel->tfFeedback && panel->tfFeedback->text() == "Changing the language...";
  }
  static bool WaitingPanelUp() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIWaitingPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIWaitingPanel>() : nullptr;
    // A panel that was never created counts as down. Waiting for this to turn false can thus
    // succeed at once, so callers pair it with another check, such as the current language or the
    // switch's text.
    return panel != nullptr && panel->gameObject()->activeInHierarchy() && panel->canvas && panel->canvas->enabled();
  }
  // The assertions return from this helper only; after a failure the calling test still runs on.
  void OpenPanelAndPickFrench() {
    UIRoot::ShowLanguagePanel();
    ASSERT_TRUE(driver->StepUntilShown("language_fr"));
    ASSERT_TRUE(driver->Tap("language_fr"));
    Step();
    ASSERT_TRUE(driver->Tap("ConfirmButton"));
  }
  std::string Shown(const std::string& path) const {
    engine::GameObject* go = driver->Find(path);
    const engine::ui::Text* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<none>");
  }

  // Dereferences the manager directly, so it needs the started client; the returned panel itself
  // is checked by the callers that keep it.
  static UILanguagePanel* Panel() { return UIDynamic::UIDynamicManager::Instance()->GetElement<UILanguagePanel>(); }
  // Replaces the configuration's language table: "en", "fr", then `extra`.
  static void SetLanguages(const std::vector<std::string>& extra) {
    // Builds one table row, with each cell wrapped in an object under "_value". The strings are
    // pasted in unescaped, so they must not contain quotes or backslashes.
    const auto row = [](const std::string& id, const std::string& name, const std::string& icon) {
      return R"({"id": {"_value": ")" + id + R"("}, "languageName": {"_value": ")" + name +
             R"("}, "languageIcon": {"_value": ")" + icon + R"("}})";
    };
    std::string sheet = "[" + row("en", "English", "UK") + ", " + row("fr", "Français", "FR");
    // An extra id also makes its display name: "l8" becomes "Lang l8", the text the header is
    // later compared with.
    for (const std::string& id : extra) sheet += ", " + row(id, "Lang " + id, "FR");
    sheet += "]";
    ConfigurationManager* config = ParsedConfiguration();
    ASSERT_NE(config, nullptr);
    config->latestConfiguration.Set("languageList", QRT::JSON::Json::Deserialize(sheet));
    // Has to follow Set, since it is the new sheet that must be parsed; a panel opened afterwards
    // lists the new rows.
    config->ParseLanguages();
  }
  static void WriteTexts(const std::string& id) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller goes on. For "l8" it is l8_text.json, a valid table with a single text.
    std::ofstream(std::filesystem::path(engine::Application::persistentDataPath()) / (id + "_text.json"))
        << R"({"menu_confirm": "OK"})";
  }
  void Close() {
    // Calls the panel's close handler directly instead of tapping, then lets a second pass before
    // checking that the panel is gone.
    Panel()->Signal_OnCloseRelease();
    RunSeconds(1.0);
    ASSERT_FALSE(UIRoot::IsLanguagePanelOpen());
  }

  std::unique_ptr<PageDriver> driver;
};

// The packaged switch shows flags: each entry the interface's flag of its
// configured icon, the header the flag of the language in use.
TEST_F(LanguagePanelJourneyTest, EachLanguageShowsTheInterfacesFlagOfItsIcon) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
  // The flag name comes from the configured icon and not from the id, which "en" with "UK" shows.
  // The first pair spells out its type so that the second brace list can take it.
  for (const auto& [entry, flag] : {std::pair<const char*, const char*>{"language_fr", "FR"}, {"language_en", "UK"}}) {
    SCOPED_TRACE(entry);
    engine::GameObject* go = driver->Find(entry);
    ASSERT_NE(go, nullptr);
    const UILanguageItem* item = go->GetComponent<UILanguageItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->flagImage);
    EXPECT_TRUE(PageDriver::IsShown(item->flagImage->gameObject()));
    ASSERT_NE(item->flagImage->sprite(), nullptr);
    EXPECT_EQ(item->flagImage->sprite()->name(), flag);
  }
  // The header: the language in use.
  UILanguagePanel* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UILanguagePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->currentFlag);
  ASSERT_NE(panel->currentFlag->sprite(), nullptr);
  // Nothing was confirmed, so the header still carries the flag of English.
  EXPECT_EQ(panel->currentFlag->sprite()->name(), "UK");
}

TEST_F(LanguagePanelJourneyTest, ConfirmingFrenchShowsTheWaitingPanelThenTheFrenchTexts) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_system"));
  EXPECT_EQ(Shown("UILanguagePanel/Title"), "Language");
  EXPECT_EQ(Shown("language_fr/Label"), "Français");
  EXPECT_EQ(Shown("UILanguagePanel/Header/Name"), "English");
  EXPECT_EQ(Shown("language_system/Label"), "System language");
  ASSERT_TRUE(driver->Tap("language_fr"));
  Step();
  EXPECT_EQ(Texts()->SavedLangId(), "en") << "nothing changes before the confirmation";
  ASSERT_TRUE(driver->Tap("ConfirmButton"));
  // Checked right after the tap with no step between, so confirming must set the waiting text at
  // once.
  EXPECT_TRUE(WaitingPanelWasShownForTheSwitch());

  // Both conditions are needed: the new language must be current and the waiting panel down before
  // the texts are read.
  ASSERT_TRUE(RunUntil([] { return Texts()->CurrentLangId() == "fr" && !WaitingPanelUp(); }, 600));
  EXPECT_EQ(Texts()->GetLocaleString("menu_confirm"), "Confirmer");
  // The panel is opened anew so that its labels are read after the switch.
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
  EXPECT_EQ(Shown("UILanguagePanel/Title"), "Langue");
  EXPECT_EQ(Shown("UILanguagePanel/Header/Name"), "Français");
  EXPECT_EQ(Shown("UILanguagePanel/ConfirmButton/Label"), "Confirmer");
}

TEST_F(LanguagePanelJourneyTest, ConfirmingTheSavedChoiceOnlyCloses) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_system"));
  // No entry is tapped first: the panel opens with the saved "en" selected, and that is what gets
  // confirmed.
  ASSERT_TRUE(driver->Tap("ConfirmButton"));
  EXPECT_FALSE(WaitingPanelWasShownForTheSwitch());
  RunSeconds(1.0);
  EXPECT_FALSE(UIRoot::IsLanguagePanelOpen());
  EXPECT_EQ(Texts()->SavedLangId(), "en");
}

// The device gives no language of its own here, so English is shown either
// way: following the device is still the player's choice, and the panel opens
// on it again.
TEST_F(LanguagePanelJourneyTest, ChoosingToFollowTheDeviceIsKeptWhenTheTextsStayTheSame) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_system"));
  ASSERT_EQ(Texts()->SavedLangId(), "en");
  ASSERT_TRUE(driver->Tap("language_system"));
  Step();
  ASSERT_TRUE(driver->Tap("ConfirmButton"));
  ASSERT_TRUE(RunUntil([] { return !WaitingPanelUp() && !UIRoot::IsLanguagePanelOpen(); }, 600));
  EXPECT_EQ(Texts()->CurrentLangId(), "en");
  // The saved id holds the choice and the current id the language loaded, so here they differ:
  // "system" against "en".
  EXPECT_EQ(Texts()->SavedLangId(), "system");
  // Reads the stored preference as well, so the choice is proved to reach storage; the "unset"
  // default makes a missing key fail visibly.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString("language", "unset"), "system");

  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_system"));
  engine::GameObject* entry = driver->Find("language_system");
  ASSERT_NE(entry, nullptr);
  const UILanguageItem* item = entry->GetComponent<UILanguageItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsSelected());
}

TEST_F(LanguagePanelJourneyTest, ABrokenLanguageFileTakesTheWaitingPanelDown) {
  // Must be written before the pick, because the switch is expected to read this file for "fr".
  std::ofstream(std::filesystem::path(engine::Application::persistentDataPath()) / "fr_text.json") << "{broken";
  OpenPanelAndPickFrench();
  // Comes before the wait below, which would also pass if no waiting panel had ever appeared.
  EXPECT_TRUE(WaitingPanelWasShownForTheSwitch());
  ASSERT_TRUE(RunUntil([] { return !WaitingPanelUp(); }, 600));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "is not a text table"));
}

// Ten entries, more than the empty list holds at first: all are made from the
// entry template, and with the saved language at index 8 the list opens with
// entry 3 at the top.
// Opening again reuses those entries; a shorter table sets the rest aside.
TEST_F(LanguagePanelJourneyTest, TheListIsBuiltFromTheTableAndItsEntriesAreReused) {
  // Seven extras plus "en", "fr" and the leading "system" entry make the ten entries expected
  // below.
  const std::vector<std::string> extra = {"l3", "l4", "l5", "l6", "l7", "l8", "l9"};
  SetLanguages(extra);
  WriteTexts("l8");
  Texts()->SetSavedLangId("l8");  // index 8: "system", "en", "fr", then l3...
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_l3"));
  // The entry exists but lies at index 0, above the top of the opened list, so it is not shown.
  EXPECT_FALSE(PageDriver::IsShown(driver->Find("language_system")));
  UILanguagePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->languageItems.size(), 10u);
  // Keeps the addresses of the first ten entries, to tell reuse from re-creation when the panel
  // opens again.
  std::vector<const UILanguageItem*> first;
  for (size_t i = 0; i < panel->languageItems.size(); ++i) {
    const UILanguageItem* item = panel->languageItems[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsSelected(), i == 8) << item->GetLangId();
    first.push_back(item);
  }
  EXPECT_EQ(panel->languageItems[0]->gameObject()->name(), "language_system");
  EXPECT_EQ(panel->languageItems[9]->gameObject()->name(), "language_l9");
  EXPECT_EQ(Shown("UILanguagePanel/Header/Name"), "Lang l8");
  ScrollerController* scroller = panel->scrollerController.get();
  ASSERT_NE(scroller, nullptr);
  // Index 3 is "l3", after "system", "en" and "fr", which is why the test waits for language_l3.
  EXPECT_EQ(scroller->GetActualItemIdx(), 3);
  EXPECT_EQ(scroller->ItemsPoolSize(), 10);
  Close();

  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_l3"));
  ASSERT_EQ(panel->languageItems.size(), 10u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(panel->languageItems[i].get(), first[i]) << i;
  EXPECT_EQ(scroller->ItemsPoolSize(), 10) << "no entry is made twice";
  Close();

  // With no extras only "system", "en" and "fr" remain, so languageItems shrinks to three.
  SetLanguages({});
  Texts()->SetSavedLangId("fr");
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
  ASSERT_EQ(panel->languageItems.size(), 3u);
  int32_t listed = 0;
  for (engine::Transform* child : panel->scrollerContentRectTransform->transform()->children()) {
    // The unused entries may still be children of the content, so only those whose own active flag
    // is set are counted.
    if (child->gameObject()->activeSelf()) ++listed;
  }
  EXPECT_EQ(listed, 3);
  // Entries 3 to 9 of the first opening are switched off but still exist, so the kept pointers can
  // be read.
  for (size_t i = 3; i < first.size(); ++i) EXPECT_FALSE(first[i]->gameObject()->activeSelf()) << i;
  // "fr" sits at index 2, yet the short list stays at its top.
  EXPECT_EQ(scroller->GetActualItemIdx(), 0);
}

TEST_F(LanguagePanelJourneyTest, WithFlagsSwitchedOffNoFlagShowsAndTheHeaderIsCentred) {
  // Set before the panel opens, so that the entries and the header are laid out with flags off.
  SetGeneralCell("enableLanguageFlags_android", "false");
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
  UILanguagePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  for (const auto& ref : panel->languageItems) {
    const UILanguageItem* item = ref.get();
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->GetLangId());
    EXPECT_FALSE(item->flagImage->gameObject()->activeSelf());
    EXPECT_FALSE(item->flagStroke->gameObject()->activeSelf());
    // Compared with the item's own offset field, so the check does not depend on a fixed layout
    // number.
    EXPECT_FLOAT_EQ(item->textContainer->anchoredPosition().x, item->textWithoutFlagOffset);
  }
  EXPECT_FALSE(panel->currentFlag->gameObject()->activeSelf());
  EXPECT_FALSE(panel->flagStroke->gameObject()->activeSelf());
  EXPECT_EQ(panel->tfCurrentLanguage->alignment(), engine::ui::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(panel->textContainer->anchoredPosition().x, panel->textWithoutFlagOffset);
}

// The saved language's file went away: the texts fell back to English in
// memory, so the panel opens on English and confirming it changes nothing,
// not even the stored choice.
TEST_F(LanguagePanelJourneyTest, ASavedLanguageWithoutItsFileOpensOnEnglish) {
  WriteTexts("de");
  Texts()->ChangeLanguage("de");
  // The load has to finish before the file is removed, or the switch to "de" might not succeed.
  ASSERT_TRUE(RunUntil([] { return Texts()->CurrentLangId() == "de" && !WaitingPanelUp(); }, 600));
  std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) / "de_text.json");
  Texts()->ReloadTexts();  // as the next start does
  // Only the value in memory is "en" now; the stored preference still reads "de", as the last
  // check shows.
  ASSERT_EQ(Texts()->SavedLangId(), "en");

  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_en"));
  const UILanguageItem* english = driver->Find("language_en")->GetComponent<UILanguageItem>();
  ASSERT_NE(english, nullptr);
  EXPECT_TRUE(english->IsSelected());
  EXPECT_EQ(Shown("UILanguagePanel/Header/Name"), "English");
  ASSERT_TRUE(driver->Tap("ConfirmButton"));
  // Also requires that the direct ChangeLanguage call above left no switch text in the waiting
  // panel.
  EXPECT_FALSE(WaitingPanelWasShownForTheSwitch());
  RunSeconds(1.0);
  EXPECT_FALSE(UIRoot::IsLanguagePanelOpen());
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString("language", "unset"), "de");
}

}  // namespace
