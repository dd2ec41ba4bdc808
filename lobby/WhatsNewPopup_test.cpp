/*
 * Drives the packaged popup through Setup and its continue button, with texts from a language file
 * and time moved by stepping. SetUp writes that file, waits for it to load, and replaces the sound
 * and page hooks with recorders, so the tests read the outcome from sounds_ and opened_. It
 * creates no dynamic manager, so what the tests see of the chain is the case where the popup hosts
 * its own routine.
 */
#include "lobby/WhatsNewPopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "config/WhatsNewData.h"
#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIElement.h"

namespace {

using WhatsNew::WhatsNewConfigRulesData;
using WhatsNew::WhatsNewData;

class WhatsNewPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(800, 600);
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    // Written before the LocalizationManager is created, so the file is there when the manager
    // looks for the "en" texts that the locale hook above selects.
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "wn_title": "New season", "wn_desc": "Fresh kits are in.", "wn_go": "Show me",
      "update_client_version": "Version $ is here"})";
    auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      // Step lets the engine take over the parsed texts, and the sleep gives the parsing thread
      // time. After 3000 rounds, at least 3 s of sleeping, the loop gives up.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops here if the load failed; otherwise the texts would count as missing and the failures
    // would seem to come from the popup.
    ASSERT_GT(texts->TextCount(), 0u);
    UIDynamic::UIElement::playSound = [this](const std::string& sound, bool) { sounds_.push_back(sound); };
    WhatsNewData::hooks().openPage = [this](WhatsNewData::ActionContinue action) { opened_.push_back(action); };
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("WhatsNewPopup"), canvas_.go);
    ASSERT_NE(go, nullptr);
    popup_ = go->GetComponent<WhatsNewPopup>();
    ASSERT_NE(popup_, nullptr);
  }
  void TearDown() override {
    // The static hook holds a lambda that captures this fixture, so it must not outlive it.
    UIDynamic::UIElement::playSound = nullptr;
    EngineFixture::TearDown();
  }

  // A missing object counts as not shown, so an expectation of true also proves that the reference
  // is filled.
  static bool Shown(engine::GameObject* go) { return go != nullptr && go->activeSelf(); }
  static bool Shown(engine::ui::Text* text) { return text != nullptr && text->gameObject()->activeSelf(); }

  engine::ui::testsupport::TestCanvas canvas_;
  WhatsNewPopup* popup_ = nullptr;
  std::vector<std::string> sounds_;
  std::vector<WhatsNewData::ActionContinue> opened_;
};

TEST_F(WhatsNewPopupTest, FillsItsTextsAndShowsOnlyThePartsThatHaveText) {
  struct Case {
    const char* name;
    std::string titleId, descriptionId, updateVersion;
    bool canClose;
    // The parts expected to be visible, in this order; updateText is compared only where update is
    // true.
    bool title, update, description, space, body, close;
    std::string updateText;
  };
  const Case cases[] = {
      {"all texts", "wn_title", "wn_desc", "2.5", true, true, true, true, true, true, true, "Version 2.5 is here"},
      {"version 0 hides the update line", "wn_title", "wn_desc", "0", false, true, false, true, true, true, false, ""},
      {"no title nor description", "", "", "0", false, false, false, false, false, false, false, ""},
      {"no description id", "wn_title", "", "0", false, true, false, false, false, true, false, ""},
      // Not its id in place of the text.
      {"a description the language lacks", "wn_title", "wn_missing", "0", false, true, false, false, false, true, false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new instance, because a hidden text keeps its earlier content and would
    // change the next case's space and body.
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("WhatsNewPopup"), canvas_.go);
    auto* popup = go->GetComponent<WhatsNewPopup>();
    WhatsNewConfigRulesData rules;
    rules.titleId = c.titleId;
    rules.descriptionId = c.descriptionId;
    rules.updateVersion = c.updateVersion;
    rules.buttonId = "wn_go";
    rules.canClose = c.canClose;
    popup->Setup(rules);
    EXPECT_EQ(Shown(popup->title.get()), c.title);
    EXPECT_EQ(Shown(popup->update.get()), c.update);
    EXPECT_EQ(Shown(popup->description.get()), c.description);
    EXPECT_EQ(Shown(popup->spaceUnderDescription.get()), c.space);
    EXPECT_EQ(Shown(popup->body.get()), c.body);
    EXPECT_EQ(Shown(popup->closeButton.get()), c.close);
    EXPECT_EQ(popup->continueText->text(), "Show me");
    if (c.update) {
      EXPECT_EQ(popup->update->text(), c.updateText);
    }
  }
}

// A description hidden for want of a text keeps its earlier text, and that
// text still decides about the space under it.
TEST_F(WhatsNewPopupTest, AHiddenDescriptionsEarlierTextStillCounts) {
  WhatsNewConfigRulesData rules;
  rules.descriptionId = "wn_desc";
  popup_->Setup(rules);
  ASSERT_TRUE(Shown(popup_->description.get()));
  // An empty id hides the component but leaves "Fresh kits are in." stored in it, which is what
  // Setup finds when it decides about the space and the body.
  rules.descriptionId.clear();
  popup_->Setup(rules);
  EXPECT_FALSE(Shown(popup_->description.get()));
  EXPECT_TRUE(Shown(popup_->spaceUnderDescription.get()));
  EXPECT_TRUE(Shown(popup_->body.get()));
}

TEST_F(WhatsNewPopupTest, ContinueRunsTheStepsAfterTheirDelaysAndIgnoresASecondPress) {
  struct Case {
    const char* name;
    bool fade;
    double actionAt;  // seconds after the press
  };
  // The 0.25 s step exists only with the fade, and the last delay is then the 0.3 s fade in place
  // of the 0.35 s exit.
  const Case cases[] = {{"without the fade", false, 1.5 + 0.35}, {"with the fade", true, 1.5 + 0.25 + 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened_.clear();
    sounds_.clear();
    WhatsNewConfigRulesData rules;
    rules.actionContinue = WhatsNewData::ActionContinue::OpenCareer;
    rules.secondsBeforePopupClosing = 1.5f;
    rules.fadeToBlackBeforeAction = c.fade;
    // Both cases use the same popup, so the second one also proves that Setup brings back the
    // button the first chain hid.
    popup_->Setup(rules);
    ASSERT_TRUE(Shown(popup_->continueButton->gameObject()));
    popup_->continueButton->onClick.Invoke();
    EXPECT_TRUE(popup_->ActionRunning());
    // Enough for the step without a delay, and far from the 1.5 s one.
    StepSeconds(0.05);
    EXPECT_EQ(sounds_, std::vector<std::string>{"menu_button_collect"});
    EXPECT_FALSE(Shown(popup_->continueButton->gameObject()));
    EXPECT_TRUE(Shown(popup_->collectParticles.get()));
    popup_->continueButton->onClick.Invoke();  // hidden, but pressed again: nothing new starts

    // With 0.05 s already gone, this stops 0.1 s before the action: without the fade at 0.05 +
    // 1.85 - 0.15 = 1.75 s. The next 0.2 s leads to 1.95 s, past the 1.85 s mark.
    StepSeconds(c.actionAt - 0.15);
    EXPECT_TRUE(opened_.empty());
    StepSeconds(0.2);
    EXPECT_EQ(opened_, std::vector<WhatsNewData::ActionContinue>{WhatsNewData::ActionContinue::OpenCareer});
    EXPECT_FALSE(Shown(popup_->collectParticles.get()));
    EXPECT_FALSE(popup_->ActionRunning());
    // Still one sound after the whole chain, so the second press started no chain of its own.
    EXPECT_EQ(sounds_.size(), 1u);
  }
}

// Without the dynamic manager the routine runs on the popup, and hiding the
// popup stops it: shown again, its continue must still answer.
TEST_F(WhatsNewPopupTest, AHideThatStopsTheRoutineLeavesContinueAnsweringWhenShownAgain) {
  WhatsNewConfigRulesData rules;
  rules.actionContinue = WhatsNewData::ActionContinue::OpenCareer;
  rules.secondsBeforePopupClosing = 1.0f;
  popup_->Setup(rules);
  popup_->continueButton->onClick.Invoke();
  // Past the first step but well before the 1 s one, so the hide below cuts the chain in the
  // middle of a wait.
  StepSeconds(0.1);
  popup_->gameObject()->SetActive(false);
  // Longer than the whole chain of 1 + 0.35 s, so a routine that had survived the hide would have
  // opened the page by now.
  StepSeconds(2.0);
  EXPECT_TRUE(opened_.empty());

  popup_->gameObject()->SetActive(true);
  // Needed before the next press, because disabling the popup removed the button's listener.
  popup_->Setup(rules);
  EXPECT_FALSE(popup_->ActionRunning());
  popup_->continueButton->onClick.Invoke();
  StepSeconds(2.0);
  EXPECT_EQ(opened_, std::vector<WhatsNewData::ActionContinue>{WhatsNewData::ActionContinue::OpenCareer});
}

TEST_F(WhatsNewPopupTest, WithoutParticlesOrActionTheRoutineStillEnds) {
  WhatsNewConfigRulesData rules;
  rules.showCollectParticles = false;
  rules.actionContinue = WhatsNewData::ActionContinue::OpenUrl;
  // The test expects this address to open no page and the chain to reach its end all the same.
  rules.extraDataButton = "javascript:alert(1)";
  popup_->Setup(rules);
  popup_->continueButton->onClick.Invoke();
  StepSeconds(0.1);
  EXPECT_FALSE(Shown(popup_->collectParticles.get()));
  // The closing delay keeps its default here, so the 1.1 s stepped in all has to cover that delay
  // and the 0.35 s exit.
  StepSeconds(1.0);
  EXPECT_FALSE(popup_->ActionRunning());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(WhatsNewPopupTest, HeaderTemplatesAreListedOnce) {
  EXPECT_TRUE(popup_->AddHeaderTemplate("SeasonHeader"));
  EXPECT_FALSE(popup_->AddHeaderTemplate("SeasonHeader"));
  // A rule naming a template the list lacks shows the rest of the popup.
  WhatsNewConfigRulesData rules;
  // The list now holds one name, so CreateHeader gets as far as comparing names and does not
  // return at the check for an empty list.
  rules.headerTemplateName = "OtherHeader";
  rules.titleId = "wn_title";
  popup_->Setup(rules);
  EXPECT_EQ(popup_->header->transform()->childCount(), 0);
  EXPECT_TRUE(Shown(popup_->title.get()));
}

}  // namespace
