#include "ui/shell/UIDynamicManager.h"

#include <gtest/gtest.h>

#include "core/state/AppStateManager.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimatorHash.h"
#include "testing/ui/UIShellTestScene.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIDynamicPanel.h"
#include "ui/shell/UIDynamicPopup.h"

// Feature screens as other areas write them. The game's own classes keep
// their names: a stand-in named after one of them would be a second class of
// that name in the same program.
class UITestOptionsPopup : public UIDynamic::UIDynamicPanel {};
class UITestNewsPopup : public UIDynamic::UIDynamicPopup {};
class UITestGiftPanel : public UIDynamic::UIDynamicPanel {};
// A dynamic page shown under the career prize menu's element name; the real
// menu's class lives in the career (a second class of that name would clash).
class UITestPrizePage : public UIDynamic::UIDynamicPage {};
class UITestBarePanel : public UIDynamic::UIDynamicPanel {};
ENGINE_REGISTER_TYPE(UITestOptionsPopup, UIDynamic::UIDynamicPanel);
ENGINE_REGISTER_TYPE(UITestNewsPopup, UIDynamic::UIDynamicPopup);
ENGINE_REGISTER_TYPE(UITestGiftPanel, UIDynamic::UIDynamicPanel);
ENGINE_REGISTER_TYPE(UITestPrizePage, UIDynamic::UIDynamicPage);
ENGINE_REGISTER_TYPE(UITestBarePanel, UIDynamic::UIDynamicPanel);

// Closes its companion panel with an animation whenever it hides itself.
class UITestCompanionPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Hide(bool animate) override {
    UIDynamicPanel::Hide(animate);
    auto* manager = UIDynamic::UIDynamicManager::Instance();
    if (manager == nullptr) return;
    auto* companion = manager->GetElement<UITestGiftPanel>("GiftPanelCopy");
    if (companion != nullptr && companion->IsShown()) manager->Hide(companion, true);
  }
};
ENGINE_REGISTER_TYPE(UITestCompanionPanel, UIDynamic::UIDynamicPanel);

namespace {

using namespace UIDynamic;
using StateManagement::AppStateManager;
using StateManagement::State;

int32_t CurrentStateHash(const UIAnimatedElement* element) {
  return element->anim->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

class UIDynamicManagerTest : public UIShellTest {
 protected:
  void SetUp() override {
    database_ = std::make_shared<MemoryElementsDatabase>();
    database_->Add("UITestOptionsPopup", ElementTemplate("UITestOptionsPopup", "UITestOptionsPopup"));
    database_->Add("UITestNewsPopup", ElementTemplate("UITestNewsPopup", "UITestNewsPopup"));
    database_->Add("UITestGiftPanel", ElementTemplate("UITestGiftPanel", "UITestGiftPanel"));
    database_->Add("UICareerPrizeMenu", ElementTemplate("UICareerPrizeMenu", "UITestPrizePage", false));
    database_->Add("UITestBarePanel", ElementTemplate("UITestBarePanel", "UITestBarePanel", false, false));
    database_->Add("GiftPanelCopy", ElementTemplate("GiftPanelCopy", "UITestGiftPanel"));
    database_->Add("UITestCompanionPanel", ElementTemplate("UITestCompanionPanel", "UITestCompanionPanel"));
    UIShellTest::SetUp();
    states_ = AppStateManager::GetOrCreate();
    states_->ChangeState(State::MainPage, std::nullopt);
  }

  // Closes with the animation and steps until it has ended.
  void CloseAnimated(UIAnimatedElement* element) {
    element->Signal_OnButtonClose();
    StepUntilHidden(element);
  }

  AppStateManager* states_ = nullptr;
};

TEST_F(UIDynamicManagerTest, ElementByClassNameEntersRestsExitsAndIsRemoved) {
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->name(), "UITestGiftPanel");
  EXPECT_EQ(panel->transform()->parent(), dynamicParent_->transform());
  EXPECT_TRUE(dynamic_->IsElementActive<UITestGiftPanel>());

  StepFrames(60);  // one second: the entrance is over and the panel rests
  EXPECT_EQ(CurrentStateHash(panel), engine::StringToHash("Base Layer.PopupEnter"));
  EXPECT_TRUE(panel->canvas->enabled());

  dynamic_->Hide<UITestGiftPanel>(true);
  EXPECT_TRUE(panel->exiting);
  EXPECT_TRUE(dynamic_->isExiting());
  StepUntilHidden(panel);
  EXPECT_EQ(CurrentStateHash(panel), engine::StringToHash("Base Layer.PopupStart"));
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_FALSE(dynamic_->isExiting());
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  // Kept for the next show, which finds the same element.
  EXPECT_EQ(dynamic_->Show<UITestGiftPanel>(), panel);
}

TEST_F(UIDynamicManagerTest, UnknownNameOrWrongTypeAnswersNone) {
  EXPECT_EQ(dynamic_->Show<UITestGiftPanel>("NoSuchElement"), nullptr);
  EXPECT_FALSE(dynamic_->IsElementInitialised("NoSuchElement"));
  EXPECT_EQ(dynamic_->Show<UITestNewsPopup>("UITestGiftPanel"), nullptr);
  EXPECT_TRUE(dynamic_->ElementExists<UITestGiftPanel>());
  EXPECT_FALSE(dynamic_->ElementExists("NoSuchElement"));
}

TEST_F(UIDynamicManagerTest, CloseButtonOfPackagedPopupIsTappable) {
  // The packaged generic templates, from data/templates/ui/.
  dynamic_->SetDatabase(std::make_shared<UIFolderElementsDatabase>());
  auto* popup = dynamic_->Show<UIDynamicPopup>();
  ASSERT_NE(popup, nullptr);
  StepFrames(30);
  EXPECT_EQ(driver_->TextOf("UIDynamicPopup/Title"), "UIDynamicPopup");
  ASSERT_TRUE(driver_->Tap("UIDynamicPopup/CloseButton")) << driver_->lastError();
  StepUntilHidden(popup);
  EXPECT_FALSE(popup->canvas->enabled());
  EXPECT_TRUE(mediator_->IsEmpty());
  for (const char* name : {"UIDynamicPanel", "UIDynamicPage"}) {
    EXPECT_NE(dynamic_->ShowElement(name), nullptr) << name;
  }
}

TEST_F(UIDynamicManagerTest, BackKeyClosesTheTopmostElement) {
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  auto* popup = dynamic_->Show<UITestNewsPopup>();
  StepFrames(30);
  dynamic_->ManageBackButton();
  StepUntilHidden(popup);
  EXPECT_FALSE(popup->canvas->enabled());
  EXPECT_TRUE(panel->canvas->enabled());

  panel->canCloseWithBackButton = false;
  dynamic_->ManageBackButton();
  StepFrames(60);
  EXPECT_TRUE(panel->canvas->enabled());

  panel->canCloseWithBackButton = true;
  UIDynamicManager::isSoftTutorialInProgress = [] { return true; };
  dynamic_->ManageBackButton();
  UIDynamicManager::isSoftTutorialInProgress = nullptr;
  EXPECT_FALSE(panel->exiting);
  dynamic_->ManageBackButton();
  StepUntilHidden(panel);
  EXPECT_FALSE(panel->canvas->enabled());
}

TEST_F(UIDynamicManagerTest, HidesDuringAnAnimatedExitAreRefusedUntilItEnds) {
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  auto* copy = dynamic_->Show<UITestGiftPanel>("GiftPanelCopy");
  StepFrames(30);
  dynamic_->Hide<UITestGiftPanel>(true, "GiftPanelCopy");
  dynamic_->Hide<UITestGiftPanel>(true);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "[UI Dynamic] Already exiting..."));
  EXPECT_FALSE(panel->exiting);

  // A show ends the wait, so the next hide is accepted.
  dynamic_->Show<UITestGiftPanel>();
  dynamic_->Hide<UITestGiftPanel>(true);
  EXPECT_TRUE(panel->exiting);
  StepUntilHidden(panel);
  StepUntilHidden(copy);
  EXPECT_FALSE(copy->canvas->enabled());
}

TEST_F(UIDynamicManagerTest, SafetyWaitCountsGameTimeOnly) {
  auto* bare = dynamic_->Show<UITestBarePanel>();  // no animator: its exit never ends
  ASSERT_NE(bare, nullptr);
  dynamic_->Hide<UITestBarePanel>(true);
  EXPECT_TRUE(dynamic_->isExiting());
  master()->Pause();
  StepSeconds(10.0);
  EXPECT_TRUE(dynamic_->isExiting());
  master()->Resume();
  StepSeconds(4.5);
  EXPECT_TRUE(dynamic_->isExiting());
  StepSeconds(1.0);
  EXPECT_FALSE(dynamic_->isExiting());
}

TEST_F(UIDynamicManagerTest, ElementNamedAfterAStateEntersItAndRestoresTheOldOne) {
  // The framework's waiting panel stands for a screen named after a state.
  database_->Add("UIWaitingPanel", ElementTemplate("UIWaitingPanel", "UIWaitingPanel"));
  auto* options = dynamic_->Show<UIWaitingPanel>();
  EXPECT_EQ(states_->CurrentMajor(), State::UIWaitingPanel);
  StepFrames(30);
  CloseAnimated(options);
  EXPECT_EQ(states_->CurrentMajor(), State::MainPage);

  // Shown a second time while up (two waits at once), one hide still goes back.
  dynamic_->Show<UIWaitingPanel>();
  dynamic_->Show<UIWaitingPanel>();
  EXPECT_EQ(states_->CurrentMajor(), State::UIWaitingPanel);
  dynamic_->Hide<UIWaitingPanel>(false);
  EXPECT_EQ(states_->CurrentMajor(), State::MainPage);

  // Any other element is a minor step, undone when it hides.
  dynamic_->Show<UITestNewsPopup>();
  EXPECT_EQ(states_->CurrentMinor(), std::optional<std::string>("UITestNewsPopup"));
  dynamic_->HideLatest(false);
  EXPECT_EQ(states_->CurrentMajor(), State::MainPage);
  EXPECT_EQ(states_->CurrentMinor(), std::nullopt);
}

TEST_F(UIDynamicManagerTest, DynamicAndNamedPagesTakeOverFromEachOther) {
  UIManager::GoToPage("MainPage");
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  ASSERT_NE(prize, nullptr);
  EXPECT_FALSE(page("MainPage")->gameObject()->activeSelf());
  EXPECT_EQ(UIManager::ActivePageName(), "UICareerPrizeMenu");
  EXPECT_EQ(dynamic_->activePage.get(), prize);

  UIManager::GoToPage("ShopPage");
  EXPECT_EQ(dynamic_->activePage.get(), nullptr);
  EXPECT_EQ(dynamic_->previousPage.get(), prize);
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  EXPECT_FALSE(prize->canvas->enabled());
  EXPECT_EQ(UIManager::ActivePageName(), "ShopPage");
}

TEST_F(UIDynamicManagerTest, HideByTypeTakesTheTopmostOfThatTypeOffTheStack) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  dynamic_->Show<UITestNewsPopup>();
  dynamic_->Show<UITestGiftPanel>("GiftPanelCopy");
  dynamic_->Hide<UITestGiftPanel>(false);
  // The named element hid, the topmost of the type left the stack.
  EXPECT_FALSE(gift->canvas->enabled());
  ASSERT_EQ(dynamic_->ElementStack().size(), 2u);
  EXPECT_EQ(dynamic_->ElementStack().front(), gift);
}

TEST_F(UIDynamicManagerTest, AnElementHidingItselfLeavesTheStackAndTheBackKeyReachesTheOneUnder) {
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  auto* popup = dynamic_->Show<UITestNewsPopup>();
  StepFrames(30);
  dynamic_->Hide(popup, false);
  ASSERT_EQ(dynamic_->ElementStack().size(), 1u);
  EXPECT_EQ(dynamic_->ElementStack().back(), panel);
  EXPECT_TRUE(dynamic_->PopupOrPanelOnTop()) << "the panel under it";
  dynamic_->ManageBackButton();
  StepUntilHidden(panel);
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  EXPECT_FALSE(dynamic_->PopupOrPanelOnTop());
  // Hiding it again finds no entry to take.
  dynamic_->Hide(popup, false);
  EXPECT_TRUE(dynamic_->ElementStack().empty());
}

// A page shown over a panel and a popup sweeps the popup away: it leaves the
// stack with its hide, so that nothing hidden stands between the back key and
// the panel once the page has gone.
TEST_F(UIDynamicManagerTest, APopupSweptByAPageLeavesTheStack) {
  UIManager::GoToPage("MainPage");
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  auto* popup = dynamic_->Show<UITestNewsPopup>();
  StepFrames(30);
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  EXPECT_FALSE(popup->canvas->enabled());
  EXPECT_EQ(dynamic_->ElementStack(), (std::vector<UIElement*>{panel, prize}));
  UIManager::GoToPage("MainPage");
  EXPECT_EQ(dynamic_->ElementStack(), (std::vector<UIElement*>{panel}));
  EXPECT_TRUE(dynamic_->isDynamicPanel()) << "the back key goes to the panel";
}

// A panel's close button closes that panel even when a page shown after it
// stands above it in the stack: the page stays, and the back key still reaches it.
TEST_F(UIDynamicManagerTest, ACloseButtonUnderAPageShownLaterClosesItsOwnPanel) {
  UIManager::GoToPage("MainPage");
  auto* panel = dynamic_->Show<UITestGiftPanel>();
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  StepFrames(60);
  panel->Signal_OnButtonClose();
  StepUntilHidden(panel);
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_TRUE(prize->IsShown());
  ASSERT_EQ(dynamic_->ElementStack().size(), 1u);
  EXPECT_EQ(dynamic_->ElementStack().back(), prize);
  EXPECT_EQ(UIManager::ActivePageName(), "UICareerPrizeMenu");
}

TEST_F(UIDynamicManagerTest, ElementWithoutCanvasIsNeverActive) {
  auto* bare = dynamic_->Show<UITestBarePanel>();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->gameObject()->activeInHierarchy());
  EXPECT_FALSE(dynamic_->IsElementActive<UITestBarePanel>());
  EXPECT_TRUE(dynamic_->IsElementObjectActive<UITestBarePanel>(true));
}

TEST_F(UIDynamicManagerTest, ConnectionLossHidesEverythingEvenDuringAnExit) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  auto* news = dynamic_->Show<UITestNewsPopup>();
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  auto* options = dynamic_->Show<UITestOptionsPopup>();
  StepFrames(30);
  dynamic_->Hide<UITestOptionsPopup>(true);  // an animated exit is running
  dynamic_->OnConnectionLost();
  for (UIElement* e : std::vector<UIElement*>{gift, news, prize}) EXPECT_FALSE(e->canvas->enabled()) << e->name();
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  EXPECT_TRUE(mediator_->IsEmpty());
  StepUntilHidden(options);
  EXPECT_FALSE(options->canvas->enabled());
}

TEST_F(UIDynamicManagerTest, ConnectionLossSweepGoesOnWhenAHideStartsAnAnimatedExit) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  auto* copy = dynamic_->Show<UITestGiftPanel>("GiftPanelCopy");
  auto* companion = dynamic_->Show<UITestCompanionPanel>();
  StepFrames(30);
  dynamic_->OnConnectionLost();  // the companion's hide starts an exit of the copy
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  for (UIElement* e : std::vector<UIElement*>{gift, companion}) EXPECT_FALSE(e->canvas->enabled()) << e->name();
  EXPECT_FALSE(copy->IsShown());
}

TEST_F(UIDynamicManagerTest, SweepsLeaveHiddenElementsAndTheStateAlone) {
  UIManager::GoToPage("MainPage");
  dynamic_->Show<UITestNewsPopup>();
  // The page change hides the popup and takes it off the element stack.
  UIManager::GoToPage("ShopPage");
  EXPECT_EQ(states_->CurrentMinor(), std::nullopt);
  // A page hidden by a pause stays on it.
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  dynamic_->PauseCurrentPage();
  ASSERT_EQ(dynamic_->ElementStack().size(), 1u);
  EXPECT_EQ(states_->CurrentMajor(), State::MainPage);
  states_->ChangeMinorState("ShopTabs");
  // Every further step back would add a step here.
  const int32_t steps = states_->CurrentState().GetStepsCount();

  dynamic_->OnConnectionLost();
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  EXPECT_EQ(states_->CurrentMajor(), State::MainPage);
  EXPECT_EQ(states_->CurrentMinor(), std::optional<std::string>("ShopTabs"));
  EXPECT_EQ(states_->CurrentState().GetStepsCount(), steps);
  EXPECT_FALSE(prize->IsShown());
}

TEST_F(UIDynamicManagerTest, AnExitEndingAfterTheManagerIsGoneReachesNothing) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  StepFrames(30);
  dynamic_->Hide<UITestGiftPanel>(true);
  ASSERT_FALSE(gift->OnElementExitEnded.Empty());
  engine::Object::DestroyImmediate(dynamic_->gameObject());
  EXPECT_TRUE(gift->OnElementExitEnded.Empty());
  StepFrames(60);  // the exit ends with no manager to call
  EXPECT_FALSE(gift->exiting);
}

TEST_F(UIDynamicManagerTest, DestroyOnHideMakesTheNextShowCreateAnew) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  gift->destroyOnHide = true;
  const int32_t firstId = gift->GetInstanceID();
  engine::Ref<engine::GameObject> firstObject(gift->gameObject());
  dynamic_->HideLatest(false);
  EXPECT_FALSE(dynamic_->IsElementInitialised("UITestGiftPanel"));
  Step();
  EXPECT_FALSE(firstObject);
  auto* again = dynamic_->Show<UITestGiftPanel>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetInstanceID(), firstId);
}

TEST_F(UIDynamicManagerTest, ShowingElementsSortsThemByLayer) {
  auto* news = dynamic_->Show<UITestNewsPopup>();
  auto* prize = dynamic_->Show<UITestPrizePage>("UICareerPrizeMenu");
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  // Pages lie at the back; with few children later panels and popups go on top.
  EXPECT_EQ(prize->transform()->GetSiblingIndex(), 0);
  EXPECT_LT(prize->transform()->GetSiblingIndex(), news->transform()->GetSiblingIndex());
  EXPECT_EQ(gift->transform()->GetSiblingIndex(), 2);
}

class UIDynamicStartUpTest : public UIShellTest {
 protected:
  void SetUp() override {
    database_ = std::make_shared<MemoryElementsDatabase>();
    for (int i = 0; i < 4; ++i) {
      const std::string name = "StartUp" + std::to_string(i);
      database_->Add(name, ElementTemplate(name, "UITestGiftPanel"), true);
    }
    database_->Add("Later", ElementTemplate("Later", "UITestGiftPanel"));
    UIShellTest::SetUp();  // its first frame ends the start-up wait
  }
};

TEST_F(UIDynamicStartUpTest, CreatesFlaggedTemplatesHiddenOverFrames) {
  for (int frame = 0; frame < 4; ++frame) Step();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "StartUp" + std::to_string(i);
    ASSERT_TRUE(dynamic_->IsElementInitialised(name)) << name;
    EXPECT_FALSE(dynamic_->GetElement<UITestGiftPanel>(name)->canvas->enabled());
  }
  EXPECT_FALSE(dynamic_->IsElementInitialised("Later"));
  EXPECT_TRUE(dynamic_->ElementStack().empty());
}

}  // namespace

#include "ui/UIRoot.h"

namespace {

TEST_F(UIDynamicManagerTest, GoingOfflineSweepsTheDynamicElements) {
  auto* gift = dynamic_->Show<UITestGiftPanel>();
  auto* news = dynamic_->Show<UITestNewsPopup>();
  StepFrames(30);
  dynamic_->HideLatest(true);
  UIRoot::RemovePanelsOfflineMode();
  EXPECT_FALSE(gift->canvas->enabled());
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  StepUntilHidden(news);
  EXPECT_FALSE(news->canvas->enabled());
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"

namespace {

// The folder database on a data folder of the test's own.
class UIFolderElementsDatabaseTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = std::filesystem::path(persistentPath()) / "packaged";
    engine::Resources::SetDataRoot(root_.string());
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  static std::string Flagged(const std::string& name, bool flag) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UITestGiftPanel", "fields": {"initializeOnStart": )" +
           (flag ? "true" : "false") + "}}]}";
  }

  std::filesystem::path root_;
};

TEST_F(UIFolderElementsDatabaseTest, StartUpListAddsTheFlaggedPackagedTemplatesByTheNamesGetLoads) {
  // Listed under another name than its file's, a page below ui/, one outside
  // ui/ and one that is not flagged.
  Write("templates/index.json", R"({"templates": {
    "Waiting": "ui/UIWaitingPanel.json", "UIGiven": "ui/UIGiven.json", "Sample": "samples/Sample.json",
    "UIPlain": "ui/UIPlain.json", "ui/pages/Intro": "ui/pages/Intro.json"}})");
  Write("templates/ui/UIWaitingPanel.json", Flagged("UIWaitingPanel", true));
  Write("templates/ui/UIGiven.json", Flagged("UIGiven", true));
  Write("templates/samples/Sample.json", Flagged("Sample", true));
  Write("templates/ui/UIPlain.json", Flagged("UIPlain", false));
  Write("templates/ui/pages/Intro.json", Flagged("Intro", true));

  const UIDynamic::UIFolderElementsDatabase database({"UIGiven", "UIEarly"});
  const std::vector<std::string> names = database.GetElementsToInizializeOnStart();
  EXPECT_EQ(names, (std::vector<std::string>{"UIGiven", "UIEarly", "UIWaitingPanel", "pages/Intro"}));
  for (const std::string& name : {std::string("UIWaitingPanel"), std::string("UIGiven"), std::string("pages/Intro")}) {
    EXPECT_NE(database.Get(name), nullptr) << name;
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
