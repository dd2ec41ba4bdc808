// The player picks another language from the language panel of the shipped
// client: the waiting panel shows while the texts load, then the panel's
// texts read in the new language; a broken language file takes the waiting
// panel down as well.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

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

namespace {

using freekick::testing::ClientFixture;

class LanguagePanelJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr && Texts() != nullptr &&
                                      Texts()->TextCount() > 0 && UIRoot::Instance() != nullptr; }));
    driver = std::make_unique<PageDriver>(harness());
  }
  static LocalizationManager* Texts() { return LocalizationManager::Instance(); }
  // Shown with the switch's text (it may already be down again: the texts load on a thread).
  static bool WaitingPanelWasShownForTheSwitch() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIWaitingPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIWaitingPanel>() : nullptr;
    return panel != nullptr && panel->tfFeedback && panel->tfFeedback->text() == "Changing the language...";
  }
  static bool WaitingPanelUp() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIWaitingPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIWaitingPanel>() : nullptr;
    return panel != nullptr && panel->gameObject()->activeInHierarchy() && panel->canvas && panel->canvas->enabled();
  }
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

  std::unique_ptr<PageDriver> driver;
};

// The packaged switch shows flags: each entry the interface's flag of its
// configured icon, the header the flag of the language in use.
TEST_F(LanguagePanelJourneyTest, EachLanguageShowsTheInterfacesFlagOfItsIcon) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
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
  EXPECT_TRUE(WaitingPanelWasShownForTheSwitch());

  ASSERT_TRUE(RunUntil([] { return Texts()->CurrentLangId() == "fr" && !WaitingPanelUp(); }, 600));
  EXPECT_EQ(Texts()->GetLocaleString("menu_confirm"), "Confirmer");
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_fr"));
  EXPECT_EQ(Shown("UILanguagePanel/Title"), "Langue");
  EXPECT_EQ(Shown("UILanguagePanel/Header/Name"), "Français");
  EXPECT_EQ(Shown("UILanguagePanel/ConfirmButton/Label"), "Confirmer");
}

TEST_F(LanguagePanelJourneyTest, ConfirmingTheSavedChoiceOnlyCloses) {
  UIRoot::ShowLanguagePanel();
  ASSERT_TRUE(driver->StepUntilShown("language_system"));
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
  EXPECT_EQ(Texts()->SavedLangId(), "system");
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
  std::ofstream(std::filesystem::path(engine::Application::persistentDataPath()) / "fr_text.json") << "{broken";
  OpenPanelAndPickFrench();
  EXPECT_TRUE(WaitingPanelWasShownForTheSwitch());
  ASSERT_TRUE(RunUntil([] { return !WaitingPanelUp(); }, 600));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "is not a text table"));
}

}  // namespace
