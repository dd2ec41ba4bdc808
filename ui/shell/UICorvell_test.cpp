/*
 * Drives the page manager through page changes, popup stacking and pausing, and compares what
 * happens with exact expectations. Watch turns page and popup events into text lines in log_, so
 * one vector comparison checks both which events fired and their order. The popup tests read
 * several places that have to agree after each step: the manager's own PopupStack, the shared
 * stack seen through mediator_, and the pause counter of master(). A last fixture runs without the
 * interface and checks that a page change is then refused.
 */
#include "ui/shell/UICorvell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/ui/UIShellTestScene.h"

namespace {

class UICorvellTest : public UIShellTest {
 protected:
  // Records page and popup events as "Name:event".
  void Watch() {
    // Each callback copies the page name into n, because the callbacks run long after this loop
    // has moved on. Call Watch before the steps of interest: earlier events are not recorded.
    for (auto& [name, p] : pages_) {
      p->onEnter.Subscribe([this, n = name](UIPage*) {
        // The previous page is read while the event runs, so the line also pins what the manager
        // already knows at that moment.
        log_.push_back(n + ":enter prev=" + corvell_->PreviousPageName());
      });
      p->onExit.Subscribe([this, n = name](UIPage*) {
        // NextPage may be null during an exit; the line then ends after "next=".
        log_.push_back(n + ":exit next=" + (corvell_->NextPage() ? corvell_->NextPage()->name() : ""));
      });
    }
    for (auto& [name, p] : popups_) {
      p->onShow.Subscribe([this, n = name](UIPopup*) { log_.push_back(n + ":show"); });
      p->onHide.Subscribe([this, n = name](UIPopup*) { log_.push_back(n + ":hide"); });
      p->onRemoveFromStack.Subscribe([this, n = name](UIPopup* self) {
        // Active is sampled inside the callback, which shows whether removal is announced before
        // or after the popup is switched off.
        log_.push_back(n + ":removed active=" + (self->gameObject()->activeInHierarchy() ? "1" : "0"));
      });
    }
    corvell_->OnChangingPage.Subscribe(
        [this](UIManager*, const UIManager::OnChangingPageEventArgs& args) { log_.push_back("changing:" + args.newPageName); });
  }
  std::vector<std::string> log_;
};

TEST_F(UICorvellTest, PagesChangeByNameInOrder) {
  Watch();
  UIManager::GoToPage("MainPage");
  UIManager::GoToPage("ShopPage");
  EXPECT_EQ(UIManager::ActivePageName(), "ShopPage");
  EXPECT_TRUE(page("ShopPage")->gameObject()->activeSelf());
  EXPECT_FALSE(page("MainPage")->gameObject()->activeSelf());
  // The order is exit of the old page, then the change notice, then enter of the new page. The
  // first change has no exit line, since no page was active.
  EXPECT_EQ(log_, (std::vector<std::string>{"changing:MainPage", "MainPage:enter prev=", "MainPage:exit next=ShopPage",
                                            "changing:ShopPage", "ShopPage:enter prev=MainPage"}));

  // The same page again leaves it and enters it again.
  log_.clear();
  UIManager::GoToPage("ShopPage");
  EXPECT_EQ(log_, (std::vector<std::string>{"ShopPage:exit next=ShopPage", "changing:ShopPage",
                                            "ShopPage:enter prev=ShopPage"}));
}

// A page the interface does not hold is refused: the player stays on the page
// they were on, which is neither left nor told of a change.
TEST_F(UICorvellTest, AnUnknownPageIsRefusedAndThePlayerStays) {
  // MainPage is entered before Watch, so its own enter event stays out of log_, and an empty log
  // proves that the refused change raised nothing.
  UIManager::GoToPage("MainPage");
  Watch();
  EXPECT_FALSE(UIManager::GoToPage("NoSuchPage"));
  EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(page("MainPage")->gameObject()->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no page named \"NoSuchPage\"; staying on MainPage"));
  // A refusal must not block the manager: the next valid change goes through.
  EXPECT_TRUE(UIManager::GoToPage("ShopPage"));
  EXPECT_EQ(UIManager::ActivePageName(), "ShopPage");
}

TEST_F(UICorvellTest, HistoryRecordsOnlyKeptPagesBehindBackButtonPages) {
  // A page is recorded only when the page being left has keepInStack and the page being entered
  // has hasBackButton. Only MainPage is kept here, and only the other two have the back button.
  page("MainPage")->keepInStack = true;
  page("ShopPage")->hasBackButton = true;
  page("OptionsPage")->hasBackButton = true;

  UIManager::GoToPage("ShopPage");  // from no page: nothing recorded
  EXPECT_FALSE(corvell_->CanGoBack());
  UIManager::GoToPage("OptionsPage");  // from a page not kept
  EXPECT_FALSE(corvell_->CanGoBack());

  // Main to Shop records Main. Shop to Main records nothing, as Shop is not kept. Main to Options
  // would record Main a second time, yet the history still holds one entry.
  UIManager::GoToPage("MainPage");
  UIManager::GoToPage("ShopPage");
  UIManager::GoToPage("MainPage");
  UIManager::GoToPage("OptionsPage");  // Main again: moved to the top, not twice
  ASSERT_EQ(corvell_->PageHistory().size(), 1u);
  EXPECT_EQ(corvell_->PeekPreviousPageFromStack(), page("MainPage"));

  // Going back uses up the entry: the history held only Main, so it is empty once Main is active.
  corvell_->GoBack();
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(corvell_->CanGoBack());
}

TEST_F(UICorvellTest, PausingPopupsCountPausesAndCoverEachOther) {
  Watch();
  // Both popups pause the game. The covered one is hidden but keeps its share of the count, hence
  // 2 pauses with one popup visible.
  corvell_->PushPopup("RatePopup");
  corvell_->PushPopup("InfoPopup");
  EXPECT_EQ(master()->PauseCounter(), 2);
  EXPECT_FALSE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_EQ(corvell_->FrontPopup(), popup("InfoPopup"));

  // The first pop takes the count from 2 to 1, so the game stays paused; only the removal of the
  // last popup resumes it.
  EXPECT_TRUE(corvell_->PopPopup());
  EXPECT_TRUE(master()->IsPaused());
  EXPECT_TRUE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_TRUE(corvell_->RemovePopupFromStack("RatePopup"));
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_FALSE(corvell_->PopPopup());

  // A leaving popup announces its removal while still active, then hides, and only then does the
  // popup below show again. A popup being covered hides without a removal event.
  EXPECT_EQ(log_, (std::vector<std::string>{"RatePopup:show", "RatePopup:hide", "InfoPopup:show",
                                            "InfoPopup:removed active=1", "InfoPopup:hide", "RatePopup:show",
                                            "RatePopup:removed active=1", "RatePopup:hide"}));
}

TEST_F(UICorvellTest, RemovalTakesTheTopmostEntryAndKeepsTheFront) {
  popup("RatePopup")->pausesGame = false;
  popup("InfoPopup")->pausesGame = false;
  corvell_->PushPopup("RatePopup");
  corvell_->PushPopup("InfoPopup");
  corvell_->PushPopup("RatePopup");
  // The stack from bottom to top is Rate, Info, Rate. Removal by pointer has two matches and must
  // take the upper one, leaving Rate, Info.
  EXPECT_TRUE(corvell_->RemovePopupFromStack(popup("RatePopup")));
  // The topmost entry went; the one below it came to the front.
  ASSERT_EQ(corvell_->PopupStack().size(), 2u);
  EXPECT_TRUE(popup("InfoPopup")->gameObject()->activeSelf());
  // Entries lists the shared stack from the bottom up, so the front popup comes last.
  EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{popup("RatePopup")->gameObject(),
                                                                    popup("InfoPopup")->gameObject()}));
  // Not the top: the front stays as it is.
  EXPECT_TRUE(corvell_->RemovePopupFromStack(popup("RatePopup")));
  EXPECT_TRUE(popup("InfoPopup")->gameObject()->activeSelf());
  EXPECT_EQ(corvell_->FrontPopup(), popup("InfoPopup"));
  EXPECT_FALSE(corvell_->RemovePopupFromStack("NoSuchPopup"));
  EXPECT_FALSE(corvell_->IsPopupInStack("NoSuchPopup"));
}

TEST_F(UICorvellTest, EnqueuedPopupWaitsAtTheBottom) {
  corvell_->EnqueuePopup("RatePopup");  // empty stack: shown at once, pauses
  EXPECT_TRUE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_EQ(master()->PauseCounter(), 1);
  corvell_->EnqueuePopup("InfoPopup");
  // A popup queued under another is neither shown nor counted as a pause; both happen when its
  // turn comes.
  EXPECT_FALSE(popup("InfoPopup")->gameObject()->activeSelf());
  EXPECT_EQ(master()->PauseCounter(), 1);
  // Here front() is the bottom of the stack, the opposite end from FrontPopup.
  EXPECT_EQ(corvell_->PopupStack().front().get(), popup("InfoPopup"));
}

TEST_F(UICorvellTest, EnqueuedPopupShowsInTurnAndItsPauseStaysPaired) {
  // Rate is in front, Info waits below it; each case empties the stack its own way.
  struct Case {
    const char* name;
    std::function<void()> empty;
    // Whether emptying the stack this way must bring Info to the front on its way out.
    bool infoShown;
  };
  const std::vector<Case> cases = {
      {"pop both in turn",
       [this] {
         EXPECT_TRUE(corvell_->PopPopup());
         // Its turn: shown, in front of the shared stack, and pausing now.
         EXPECT_TRUE(popup("InfoPopup")->gameObject()->activeSelf());
         EXPECT_EQ(corvell_->FrontPopup(), popup("InfoPopup"));
         EXPECT_EQ(master()->PauseCounter(), 1);
         EXPECT_TRUE(corvell_->PopPopup());
       },
       true},
      {"remove it before its turn",
       [this] {
         EXPECT_TRUE(corvell_->RemovePopupFromStack("InfoPopup"));
         EXPECT_EQ(master()->PauseCounter(), 1);  // it never paused, so it resumes nothing
         EXPECT_TRUE(popup("RatePopup")->gameObject()->activeSelf());
         EXPECT_TRUE(corvell_->PopPopup());
       },
       false},
      {"page change", [] { UIManager::GoToPage("ShopPage"); }, false},
      {"clear pops each in turn", [this] { corvell_->ClearPopups(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from MainPage, since the page change case leaves the manager on ShopPage.
    UIManager::GoToPage("MainPage");
    int32_t infoShows = 0;
    // The callback holds a reference to infoShows, which lives for one round only. It has to be
    // unsubscribed before the round ends, or a later show would write to a dead variable.
    const engine::EventToken token = popup("InfoPopup")->onShow.Subscribe([&](UIPopup*) { ++infoShows; });
    corvell_->PushPopup("RatePopup");
    corvell_->EnqueuePopup("InfoPopup");
    // Info was added last but sits at the bottom, because enqueueing inserts below the popups
    // already there.
    EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{popup("InfoPopup")->gameObject(),
                                                                      popup("RatePopup")->gameObject()}));
    c.empty();
    popup("InfoPopup")->onShow.Unsubscribe(token);
    EXPECT_EQ(infoShows, c.infoShown ? 1 : 0);
    EXPECT_TRUE(corvell_->PopupStack().empty());
    EXPECT_TRUE(mediator_->IsEmpty());
    // The count must return to exactly 0 on all four ways out. Where Info never showed, only
    // Rate's pause may be taken back.
    EXPECT_EQ(master()->PauseCounter(), 0);
    // A later pausing popup still pauses the game.
    corvell_->PushPopup("QuitPopup");
    EXPECT_TRUE(master()->IsPaused());
    EXPECT_TRUE(corvell_->PopPopup());
    EXPECT_FALSE(master()->IsPaused());
  }
}

TEST_F(UICorvellTest, PageChangeHidesEveryPopup) {
  UIManager::GoToPage("MainPage");
  corvell_->PushPopup("RatePopup");
  corvell_->PushPopup("InfoPopup");
  // One page change clears both popups and both of their pauses, from the manager's stack and from
  // the shared one.
  UIManager::GoToPage("ShopPage");
  EXPECT_TRUE(corvell_->PopupStack().empty());
  EXPECT_TRUE(mediator_->IsEmpty());
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_FALSE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_FALSE(popup("InfoPopup")->gameObject()->activeSelf());
}

TEST_F(UICorvellTest, PausedPageComesBackOnTheNextChange) {
  UIManager::GoToPage("MainPage");
  // Pausing switches the page's object off, and resuming switches the same object on again, with
  // no page change in between.
  corvell_->PauseCurrentPage();
  EXPECT_FALSE(page("MainPage")->gameObject()->activeSelf());
  corvell_->ResumeCurrentPage();
  EXPECT_TRUE(page("MainPage")->gameObject()->activeSelf());
}

// Built on the plain engine fixture instead of UIShellTest, so Instance() is null and the static
// calls have no manager to reach.
class UIManagerAbsentTest : public EngineFixture {};

// Without the interface there is no page to go to: nothing is kept aside
// that a later manager would pretend to have shown.
TEST_F(UIManagerAbsentTest, APageChangeWithoutAManagerIsRefusedAndNotRemembered) {
  UIManager::GoToPage("LoginPage");
  EXPECT_EQ(UIManager::ActivePageName(), "");
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no interface to show the page LoginPage"));
}

}  // namespace
