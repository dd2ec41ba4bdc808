/*
 * Drives the shared popup stack from both sides: named popups go in through corvell_, dynamic ones
 * through dynamic_. Order and front are then read from mediator_, and pausing from master(). The
 * tests stack the two kinds in different orders, then hide, pop or remove an entry, or change
 * page, and check which object is left visible. In these tests the named popups pause the game,
 * while the dynamic shop popup does not.
 */
#include "ui/shell/UIMediator.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimatorHash.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicPopup.h"
#include "testing/ui/UIShellTestScene.h"

class UITestShopPopup : public UIDynamic::UIDynamicPopup {};
ENGINE_REGISTER_TYPE(UITestShopPopup, UIDynamic::UIDynamicPopup);

namespace {

using UIDynamic::UIDynamicPopup;

class UIMediatorTest : public UIShellTest {
 protected:
  // The element is in the database before the base setup runs, and the page change comes after it,
  // so each test body starts on MainPage with the shop ready to show.
  void SetUp() override {
    database_ = std::make_shared<MemoryElementsDatabase>();
    database_->Add("UITestShopPopup", ElementTemplate("UITestShopPopup", "UITestShopPopup"));
    UIShellTest::SetUp();
    UIManager::GoToPage("MainPage");
  }
  UITestShopPopup* ShowShop() {
    auto* shop = dynamic_->Show<UITestShopPopup>();
    StepFrames(30);  // entered and resting
    return shop;
  }
  // The hash is of the full path, layer name included; hashing "PopupEnter" alone would not match
  // fullPathHash.
  bool IsEntering(const UIDynamicPopup* popup) {
    return popup->anim->GetCurrentAnimatorStateInfo(0).fullPathHash == engine::StringToHash("Base Layer.PopupEnter");
  }
};

TEST_F(UIMediatorTest, LegacyAndDynamicPopupsShareOneStackAndTheClock) {
  auto* shop = ShowShop();
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_TRUE(mediator_->FrontPopupIsDynamic());
  // The stack holds an entry here, yet the named side answers null because the top is dynamic.
  EXPECT_EQ(corvell_->FrontPopup(), nullptr);

  corvell_->PushPopup("RatePopup");
  // The dynamic popup is covered at once, without an exit animation.
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(shop->exiting);
  EXPECT_TRUE(master()->IsPaused());
  EXPECT_EQ(corvell_->FrontPopup(), popup("RatePopup"));
  EXPECT_FALSE(dynamic_->isDynamicPopup());
  // The game clock stands still while paused, so the times ten frames apart can be compared for
  // exact equality.
  const float pausedAt = TimeManager::time();
  StepFrames(10);
  EXPECT_EQ(TimeManager::time(), pausedAt);

  // Moves the covered popup's animator to another state, so that finding it in PopupEnter later
  // proves a replay and not a leftover.
  shop->anim->Play("PopupStart", 0, 0.0f);
  EXPECT_TRUE(corvell_->PopPopup());
  EXPECT_FALSE(master()->IsPaused());
  // Uncovered: shown again with its entrance replayed.
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  Step();
  EXPECT_TRUE(IsEntering(shop));
  EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{shop->gameObject()}));
  StepFrames(10);
  EXPECT_GT(TimeManager::time(), pausedAt);
}

TEST_F(UIMediatorTest, PageChangeHidesEveryKindTopFirst) {
  corvell_->PushPopup("RatePopup");
  auto* shop = ShowShop();
  corvell_->PushPopup("InfoPopup");
  // Bottom first: Rate, shop, Info. Taking them off one by one must not bring back the entry
  // beneath, which is why Rate is checked as inactive too.
  ASSERT_EQ(mediator_->Entries().size(), 3u);

  UIManager::GoToPage("ShopPage");
  EXPECT_TRUE(mediator_->IsEmpty());
  EXPECT_TRUE(corvell_->PopupStack().empty());
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_FALSE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_FALSE(popup("InfoPopup")->gameObject()->activeSelf());
  // A hidden dynamic popup is recognised by its disabled canvas, the named ones by their inactive
  // objects.
  EXPECT_FALSE(shop->canvas->enabled());
}

TEST_F(UIMediatorTest, HidingADynamicPopupKeepsTheLegacyOneAboveItInFront) {
  auto* shop = ShowShop();
  corvell_->PushPopup("RatePopup");
  // The shop lies under Rate, so only its own entry goes and nothing has to be shown again.
  dynamic_->Hide(shop, false);
  EXPECT_EQ(corvell_->FrontPopup(), popup("RatePopup"));
  EXPECT_TRUE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{popup("RatePopup")->gameObject()}));
}

TEST_F(UIMediatorTest, PoppingALegacyPopupKeepsTheDynamicOneAboveItInFront) {
  corvell_->PushPopup("RatePopup");
  auto* shop = ShowShop();
  // The named side pops its own latest popup, not the top of the shared stack: Rate goes from
  // below while the shop stays in front.
  EXPECT_TRUE(corvell_->PopPopup());
  EXPECT_TRUE(mediator_->FrontPopupIsDynamic());
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{shop->gameObject()}));
}

TEST_F(UIMediatorTest, RemovingTheFrontLegacyPopupShowsWhatIsThenOnTop) {
  corvell_->PushPopup("RatePopup");
  auto* shop = ShowShop();
  corvell_->PushPopup("InfoPopup");
  // Rate and Info hold one pause each and the shop none. Removing Info leaves 1, because Rate
  // keeps its hold even while the shop covers it.
  EXPECT_EQ(master()->PauseCounter(), 2);

  EXPECT_TRUE(corvell_->RemovePopupFromStack("InfoPopup"));
  // The dynamic popup between the two named ones comes back, not Rate.
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_TRUE(mediator_->FrontPopupIsDynamic());
  EXPECT_EQ(mediator_->Entries(), (std::vector<engine::GameObject*>{popup("RatePopup")->gameObject(), shop->gameObject()}));
  EXPECT_EQ(master()->PauseCounter(), 1);

  // Once the dynamic popup hides, Rate is in front again.
  dynamic_->Hide(shop, false);
  EXPECT_TRUE(popup("RatePopup")->gameObject()->activeSelf());
  EXPECT_EQ(corvell_->FrontPopup(), popup("RatePopup"));
}

TEST_F(UIMediatorTest, AnEnqueuedPopupWaitsBelowADynamicOneAndPausesWhenUncovered) {
  corvell_->PushPopup("RatePopup");
  auto* shop = ShowShop();
  // The stack is now Info, Rate, shop. Info has not been shown yet, so once Rate is removed
  // nothing holds a pause until hiding the shop uncovers Info.
  corvell_->EnqueuePopup("InfoPopup");
  EXPECT_EQ(mediator_->Entries().front(), popup("InfoPopup")->gameObject());
  EXPECT_TRUE(corvell_->RemovePopupFromStack("RatePopup"));
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_FALSE(popup("InfoPopup")->gameObject()->activeSelf());

  dynamic_->Hide(shop, false);
  EXPECT_TRUE(popup("InfoPopup")->gameObject()->activeSelf());
  EXPECT_EQ(corvell_->FrontPopup(), popup("InfoPopup"));
  EXPECT_TRUE(master()->IsPaused());
  EXPECT_TRUE(corvell_->PopPopup());
  EXPECT_FALSE(master()->IsPaused());
  EXPECT_TRUE(mediator_->IsEmpty());
}

TEST_F(UIMediatorTest, PageChangeDuringAnAnimatedExitStillHidesThePopups) {
  auto* shop = ShowShop();
  dynamic_->ShowElement("UITestShopPopup");  // again: on top of itself
  StepFrames(30);
  dynamic_->HideLatest(true);  // an animated exit is running
  ASSERT_TRUE(dynamic_->isExiting());
  // Rate arrives while the shop's exit is still running; the page change must clear the stack
  // without waiting for that animation.
  corvell_->PushPopup("RatePopup");
  UIManager::GoToPage("ShopPage");
  EXPECT_TRUE(mediator_->IsEmpty());
  EXPECT_FALSE(shop->canvas->enabled());
}

TEST_F(UIMediatorTest, EmptyStackAnswers) {
  EXPECT_EQ(mediator_->FrontPopup(), nullptr);
  EXPECT_FALSE(mediator_->FrontPopupIsDynamic());
  mediator_->PopPopup();
  EXPECT_FALSE(mediator_->RemoveFromStack(popup("RatePopup")->gameObject()));
  // MainPage is a named page, so the query for the active dynamic page has nothing to report.
  EXPECT_EQ(mediator_->GetActivePageName(), "");
}

}  // namespace
