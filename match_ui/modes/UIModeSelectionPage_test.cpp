/*
 * Drives a page made from its template through the same handlers its buttons use, and checks the
 * destination, the chosen mode and the tier. Time moves only when a test steps the engine, so the
 * state between a press and the following frame can be examined. The main page's hooks stand in
 * for the career and the tutorial bag, and they are shared by all the tests here.
 */
#include "match_ui/modes/UIModeSelectionPage.h"

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace {

class ModeSelectionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    game_ = CreateWith<GameManager>("GameManager");
    auto* config = CreateWith<ConfigurationManager>("configuration");
    // Key and id differ on purpose: key 4 holds id 40 and key 1 holds id 10. An expected id of 40
    // therefore proves that the tier was found by its key.
    for (auto [key, id] : {std::pair{4, 40}, std::pair{1, 10}}) {
      auto tier = std::make_shared<Rerora::TierData>();
      tier->id = id;
      tier->stageName = "Stage_" + std::to_string(id);
      config->tiersData.Add(key, tier);
    }
    CreateWith<PlayerData>("player")->userData.SetLevel(6);
    tests_ = CreateWith<ReroraABTests>("ab");
    UIMainPage::hooks() = {};
    // The page is created last, after the managers and the tier table it relies on are in place.
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIModeSelectionPage"));
    ASSERT_NE(go, nullptr);
    page_ = go->GetComponent<UIModeSelectionPage>();
  }
  void TearDown() override {
    // Some hooks capture local variables of a test by reference, so they must be gone before
    // another test can call them.
    UIMainPage::hooks() = {};
    EngineFixture::TearDown();
  }
  GameManager* game_ = nullptr;
  ReroraABTests* tests_ = nullptr;
  UIModeSelectionPage* page_ = nullptr;
};

TEST_F(ModeSelectionTest, OfTwoQuickChoicesOnlyTheFirstCounts) {
  page_->Show();
  page_->Signal_OnPlayFreeKicksRelease();
  // The first press has set `exiting`, so this one returns before it can change the gameplay type
  // or the tier.
  page_->Signal_OnPlayShootingRaceRelease();
  EXPECT_EQ(game_->GameplayTypeForOffgame(), GameManager::GameplayTypes::Penaltykick);
  EXPECT_EQ(game_->CurrentTierId, 40);
  EXPECT_EQ(UIMatchMakingPage::StageToLoad, "Stage_40");
  EXPECT_EQ(page_->pageToGo, "TiersPage");
  // The page change is taken once too.
  page_->GoToPageInternal("MainPage");
  EXPECT_EQ(page_->pageToGo, "TiersPage");
  // One frame runs Update, which takes the destination and empties the field.
  Step();
  EXPECT_TRUE(page_->pageToGo.empty());
}

TEST_F(ModeSelectionTest, TheTimedBagTutorialsStopTheMultiplayerModesButNotTheCareer) {
  // The lesson holds the player while the main page shows its bag to tap.
  UIMainPage::hooks().bagToTap = [] { return true; };
  TutorialManager::GoToState("OpenTimedBagsTutorial");
  page_->Show();
  page_->Signal_OnPlayFreeKicksRelease();
  page_->Signal_OnPlayShootingRaceRelease();
  // Neither press got past the tutorial check, so the page is still free to accept the career.
  EXPECT_FALSE(page_->exiting);
  int32_t entered = 0;
  UIMainPage::hooks().enterCareerFromMain = [&] { ++entered; };
  page_->Signal_OnPlayCareerRelease();
  EXPECT_TRUE(page_->exiting);
  // Longer than the routine's wait of 0.5 seconds, so the career has been entered and the page
  // change taken.
  StepSeconds(0.6);
  EXPECT_EQ(entered, 1);
  // Reads "left" when the field is empty; otherwise a failure prints the destination that was
  // still waiting.
  EXPECT_EQ(page_->pageToGo.empty() ? std::string("left") : page_->pageToGo, "left");
  TutorialManager::GoToState(std::string());
}

TEST_F(ModeSelectionTest, TheShootingRaceButtonFollowsTheRemovalTest) {
  struct Case {
    const char* group;
    bool editorState;
    bool shown;
  };
  // C hides a button that was shown and B shows one that was hidden. In the last two cases the
  // button must keep the state it was given before Show.
  for (const Case& c : {Case{"C", true, false}, Case{"B", false, true}, Case{"", false, false}, Case{"", true, true}}) {
    SCOPED_TRACE(std::string(c.group) + (c.editorState ? " shown" : " hidden"));
    tests_->TreatABTestData(std::vector<ReroraABTests::Registration>{{"sr_removal", c.group}});
    page_->srButton->SetActive(c.editorState);
    page_->Show();
    EXPECT_EQ(page_->srButton->activeSelf(), c.shown);
  }
}

TEST_F(ModeSelectionTest, TheBackKeyReturnsToTheMainPage) {
  page_->Show();
  page_->ManageBackButton();
  EXPECT_EQ(page_->pageToGo, "MainPage");
  EXPECT_TRUE(page_->exiting);
}

// While the career loads, the back key would send the player to the main page
// and the loading would then carry them into the career from there.
TEST_F(ModeSelectionTest, TheBackKeyIsIgnoredWhileTheCareerLoads) {
  int32_t entered = 0;
  UIMainPage::hooks().enterCareerFromMain = [&] { ++entered; };
  page_->Show();
  page_->Signal_OnPlayCareerRelease();
  // Falls inside the wait of 0.5 seconds; together with the later 0.5 the total is 0.6, which is
  // past it.
  StepSeconds(0.1);
  page_->ManageBackButton();
  // An accepted back key would have left "MainPage" here, since no frame has run since.
  EXPECT_TRUE(page_->pageToGo.empty());
  StepSeconds(0.5);
  EXPECT_EQ(entered, 1);
}

}  // namespace
