/*
 * Drives the page and its panel through loaded templates and stepped time, with an event of three
 * stages and three lives. The base fixture loads a stored user, starts the event and registers the
 * pages and the information popup with UIManager; the derived one also opens the page and keeps
 * its panel for the animation tests. The tests then change the progress, the art or the stadium
 * rows and read back animator states, colours and the counter text. Time moves only through Step
 * and StepSeconds, so the waits in the animation can be checked from both sides.
 */
#include "events/panels/UISpecialEventProgressPage.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace progress_page_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
// The stadium rows below carry this number as chapterId, which is what ties them to the event.
constexpr int32_t kEvent = 900;

ActiveEventProgress At(int32_t stageId, uint32_t lifes) { return ActiveEventProgress(stageId, lifes, {}, {}); }

// The hash is of the full path, so the layer's name has to stand before the state's. A null
// animator counts as not being in the state.
bool InState(const engine::Animator* anim, const char* state) {
  return anim != nullptr &&
         anim->GetCurrentAnimatorStateInfo(0).fullPathHash == engine::Animator::StringToHash(std::string("Base Layer.") + state);
}

class ProgressPageTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("progress-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->nameId = "cup_name";
    description->numberOfLifes = 3;
    // Ids 11, 12 and 13 stand at positions 0, 1 and 2, so code that took an id for a position
    // would show up in the counter.
    for (int32_t i = 0; i < 3; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + i;
      stage->stagePosition = i;
      description->stages[i] = stage;
    }
    events->Initialize({{kEvent, description}}, {});
    Run(11, 3);

    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/SpecialEventProgressPage"), root);
    // Open asks UIManager for this name, and the page's back handler compares the active page with
    // it.
    made->SetName("SpecialEventProgressPage");
    page = made->GetComponent<UISpecialEventProgressPage>();
    pages->AddPage(made->GetComponent<UIPage>());
    engine::GameObject* main = CreateObject("MainPage", root);
    main->SetActive(false);
    pages->AddPage(main->AddComponent<UIPage>());
    engine::GameObject* info = CreateObject(UISpecialEventProgressPage::kCupInfoPopup, root);
    info->SetActive(false);
    UIPopup* popup = info->AddComponent<UIPopup>();
    popup->pausesGame = false;
    pages->AddPopup(popup);
    // The flag is static and outlives a test, so it is set back before each one.
    UISpecialEventProgressPage::AnimateEntrance = true;
    Step();
  }
  // Gives up after 5000 rounds of at least one millisecond each, so preferences that never finish
  // loading fail the test instead of hanging it.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Run(int32_t stageId, uint32_t lifes) {
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = stageId;
    progress.lifesRemaining = lifes;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  }
  // The closing step also brings a new frame, so the next handler that a test calls has input to
  // take.
  void Open() {
    UIManager::GoToPage("SpecialEventProgressPage");
    Step();
  }
  void Leave() {
    UIManager::GoToPage("MainPage");
    Step();
  }
  bool InfoShown() const { return pages->IsPopupInStack(UISpecialEventProgressPage::kCupInfoPopup); }

  SpecialEventsManager* events = nullptr;
  UIManager* pages = nullptr;
  UISpecialEventProgressPage* page = nullptr;
};

TEST_F(ProgressPageTest, TheCupInformationOpensByItselfOnlyAtTheUsersFirstShowing) {
  Open();
  EXPECT_TRUE(InfoShown());
  pages->PopPopup();
  Leave();
  Open();
  EXPECT_FALSE(InfoShown()) << "later showings never open it";
}

TEST_F(ProgressPageTest, AFirstShowingWhoseInputTestFailsStillSpendsTheAutomaticOpening) {
  ASSERT_TRUE(UIRoot::IsInputValid());  // this frame's input is taken
  UIManager::GoToPage("SpecialEventProgressPage");
  EXPECT_FALSE(InfoShown());
  // With a new frame's input available, only the spent flag can keep the popup shut at the second
  // showing.
  Step();
  Leave();
  Open();
  EXPECT_FALSE(InfoShown());
}

TEST_F(ProgressPageTest, ComingBackFromAMatchPlaysIdleAndTheNextShowingTheEntranceAgain) {
  Open();
  // An update of zero length makes the animator enter the state that Play asked for without moving
  // time.
  page->anim->Update(0.0f);
  EXPECT_TRUE(InState(page->anim.get(), "Starting"));
  Leave();
  // Does what a match flow does before it comes back to the page.
  UISpecialEventProgressPage::AnimateEntrance = false;
  Open();
  EXPECT_TRUE(InState(page->anim.get(), "Idle"));
  EXPECT_TRUE(UISpecialEventProgressPage::AnimateEntrance);
}

TEST_F(ProgressPageTest, PlayWaitsWithTheButtonsOverlayUntilEveryStadiumIsThere) {
  struct Case {
    const char* name;
    const char* rows;
    bool ready;
  };
  // In the last case Stage_02 passes as built in, Stage_99 decides the result, and Stage_98
  // belongs to another chapter and must not count.
  const Case cases[] = {
      {"no rows", "[]", true},
      {"a built-in stadium", R"([{"chapterId": 900, "sceneName": "Stage_02", "sceneChance": 100}])", true},
      {"one stadium neither cached nor built in",
       R"([{"chapterId": 900, "sceneName": "Stage_02", "sceneChance": 50},
           {"chapterId": 900, "sceneName": "Stage_99", "sceneChance": 50},
           {"chapterId": 7, "sceneName": "Stage_98", "sceneChance": 50}])",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(std::string(R"({"stadiumSceneCareer": )") + c.rows + "}");
    Leave();
    Open();
    page->Signal_OnPlayRelease(true);
    EXPECT_EQ(page->loadingOverlayShootingRace->activeSelf(), !c.ready);
    EXPECT_FALSE(page->loadingOverlayFreeKicks->activeSelf()) << "only the pressed button waits";
    // Runs the page's Update, which would take the overlay off if the missing stadium had come.
    Step();
    EXPECT_EQ(page->loadingOverlayShootingRace->activeSelf(), !c.ready) << "nothing came meanwhile";
    // Taken off by hand, since Update does it only once the stadiums are there and the overlay
    // would otherwise stay on.
    page->ShowLoadingSpinner(false, true);
    // A fresh page reads the sheet again.
    page->Signal_OnHide();
    Leave();
    // Setting the event again gives the page another state object to compare, which makes it drop
    // its stadium list. Otherwise the last case would still be judged by the rows of the case
    // before.
    events->UnsetActiveEvent();
    Run(11, 3);
  }
}

TEST_F(ProgressPageTest, ThePageAndItsPanelTakeArtThatArrivesWhileTheyAreOpen) {
  // Has to come before Open, so that the holds taken there find a bundle to wait for and the data
  // stands at Loading.
  events->GetEvent(kEvent)->assetBundlePackageName = "event_art";
  auto art = std::make_shared<SpecialEventDataSO>();
  art->Text1Color = engine::Color{0.9f, 0.2f, 0.7f, 1.0f};
  art->ProgressBgColor = engine::Color{0.2f, 0.6f, 0.3f, 1.0f};
  art->ProgressActiveColor = engine::Color{0.4f, 0.1f, 0.9f, 1.0f};
  Open();
  UISpecialEventProgressPanel* panel = page->specialEventProgressPanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->progressItemsList.empty());
  SpecialEventProgressUI* step = panel->progressItemsList.front().get();
  ASSERT_TRUE(step != nullptr && step->active);
  EXPECT_NE(page->eventName->color(), art->Text1Color);
  EXPECT_EQ(events->GetEventRamData(kEvent, nullptr)->dataState, SpecialEventsManager::RamDataState::Loading);

  // One delivery has to reach two holds, the page's and the panel's; the colours below check both.
  events->OnEventRamDataLoaded("event_art", art);
  EXPECT_EQ(page->eventName->color(), art->Text1Color);
  EXPECT_EQ(panel->bar->color(), art->ProgressBgColor);
  EXPECT_EQ(step->active->color(), art->ProgressActiveColor) << "the stages already laid out are tinted too";
  // The page gives up its hold on exit, and the panel gives up its own when it is disabled along
  // with the page.
  Leave();
  EXPECT_EQ(events->GetEventRamData(kEvent, nullptr)->dataState, SpecialEventsManager::RamDataState::Error)
      << "neither holds it once the page is left";
}

TEST_F(ProgressPageTest, AProgressAtStageIdZeroStandsAtTheFirstStage) {
  // The stages' ids start at 11: id 0 is no stage, and must not read as one past the last.
  Run(0, 3);
  Open();
  UISpecialEventProgressPanel* panel = page->specialEventProgressPanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->progressItemsList.size(), 3u);
  EXPECT_EQ(panel->currentProgressText->text(), " 0");
  for (const auto& item : panel->progressItemsList) EXPECT_FALSE(InState(item->anim.get(), "active"));
  // Stage 12 is at position 1, so exactly one win is played from position 0. The counter changes
  // 0.4 seconds into it, well within the two seconds stepped here.
  panel->AnimateProgressToState(At(12, 3), 0.0f);
  StepSeconds(2.0);
  EXPECT_EQ(panel->currentProgressText->text(), " 1") << "one stage won from the start";
}

class ProgressPanelAnimationTest : public ProgressPageTest {
 protected:
  void SetUp() override {
    ProgressPageTest::SetUp();
    Open();
    panel = page->specialEventProgressPanel.get();
    ASSERT_NE(panel, nullptr);
    // Life and StageItem index these lists without a check of their own, so the sizes are settled
    // here.
    ASSERT_EQ(panel->lifeItemsList.size(), 3u);
    ASSERT_EQ(panel->progressItemsList.size(), 3u);
  }
  const engine::Animator* Life(size_t i) const { return panel->lifeItemsList[i].get(); }
  const engine::Animator* StageItem(size_t i) const { return panel->progressItemsList[i]->anim.get(); }
  std::string Counter() const { return panel->currentProgressText->text(); }
  UISpecialEventProgressPanel* panel = nullptr;
};

TEST_F(ProgressPanelAnimationTest, TwoLostLivesGoOutRightmostFirstSixTenthsApart) {
  // Three lives down to one plays icon 2 at once and icon 1 after 0.6 seconds. The steps of 0.5
  // and then 0.15 fall on either side of that moment.
  panel->AnimateProgressToState(At(11, 1), 0.0f);
  Step();
  EXPECT_TRUE(InState(Life(2), "deactivating"));
  EXPECT_FALSE(InState(Life(1), "deactivating"));
  StepSeconds(0.5);
  EXPECT_FALSE(InState(Life(1), "deactivating"));
  StepSeconds(0.15);
  EXPECT_TRUE(InState(Life(1), "deactivating"));
  StepSeconds(1.0);
  EXPECT_FALSE(InState(Life(0), "deactivating")) << "the last life stays";
  EXPECT_FALSE(panel->AnimateProgressRoutine.valid());
}

// A Setup during the wait between two lost lives builds the icons again: the
// second loss goes to the second icon from the right of those now shown.
TEST_F(ProgressPanelAnimationTest, ALifeLostAfterASetupReachesTheIconsBuiltThen) {
  struct Case {
    int32_t lifes;
    int32_t deactivated;  // the icon the second loss reaches; -1: none
  };
  // The second loss has i = 1 and takes the icon at size - 2: with one icon that is -1 and nothing
  // plays, with five it is icon 3.
  for (const Case c : {Case{1, -1}, Case{5, 3}}) {
    events->GetActiveEvent(false)->thisEvent->numberOfLifes = 3;
    panel->Setup(false, false);
    ASSERT_EQ(panel->lifeItemsList.size(), 3u);
    panel->AnimateProgressToState(At(11, 1), 0.0f);
    Step();
    ASSERT_TRUE(InState(Life(2), "deactivating"));
    events->GetActiveEvent(false)->thisEvent->numberOfLifes = c.lifes;
    panel->Setup(false, false);
    ASSERT_EQ(panel->lifeItemsList.size(), static_cast<size_t>(c.lifes));
    StepSeconds(0.65);
    for (int32_t i = 0; i < c.lifes; ++i)
      EXPECT_EQ(InState(Life(static_cast<size_t>(i)), "deactivating"), i == c.deactivated)
          << c.lifes << " icons, icon " << i;
    // Lets the last wait run out, so that this case's routine cannot reach into the next case.
    StepSeconds(1.0);
  }
}

TEST_F(ProgressPanelAnimationTest, StagesWonAdvanceTheBarAndCounterStepByStep) {
  // From position 0 to 2, a plain stage takes 0.8 seconds: the counter changes after 0.4 and the
  // next stage starts after another 0.4. The checks therefore fall at about 0.45, 0.85 and 1.3
  // seconds.
  panel->AnimateProgressToState(At(13, 3), 0.0f);
  Step();
  EXPECT_TRUE(InState(StageItem(0), "activating"));
  EXPECT_FALSE(InState(StageItem(1), "activating"));
  StepSeconds(0.45);
  EXPECT_EQ(Counter(), " 1");
  StepSeconds(0.4);
  EXPECT_TRUE(InState(StageItem(1), "activating"));
  StepSeconds(0.45);
  EXPECT_EQ(Counter(), " 2");
}

TEST_F(ProgressPanelAnimationTest, ALossAndAWinAreNeverAnimatedTogether) {
  // Stage 12 would be a win and two lives a loss; the routine plays the loss and leaves out the
  // win.
  panel->AnimateProgressToState(At(12, 2), 0.0f);
  StepSeconds(2.0);
  EXPECT_FALSE(InState(StageItem(0), "activating"));
  EXPECT_FALSE(InState(StageItem(0), "active")) << "the stage stays where the loss left it";
  EXPECT_EQ(Counter(), " 0");
}

TEST_F(ProgressPanelAnimationTest, MoreLivesLostThanIconsStopAtTheFirstIcon) {
  panel->maxLifes = 5;  // the server counted more lives than the panel shows
  // From three lives to none with maxLifes 5, i runs from 2 to 4, so the icons asked for are 0, -1
  // and -2 and only the first exists. The three waits take 1.8 seconds.
  panel->AnimateProgressToState(At(11, 0), 0.0f);
  StepSeconds(5.0);
  EXPECT_FALSE(panel->AnimateProgressRoutine.valid());
}

}  // namespace progress_page_test
