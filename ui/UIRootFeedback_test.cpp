// The registry's shared feedback on the packaged interface scene.

#include <gtest/gtest.h>

#include "app/InterfaceRootBindings.h"
#include "career/UICareerUnlockedPopup.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "match/targets/TargetHit.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"

namespace {

// The registry reaches the feature popups and the game controller as the
// composition root binds it.
class UIRootFeedbackTest : public SystemPanelsTest {
 protected:
  // The base builds the scene first; the bindings then fill the hooks that the tests go through.
  void SetUp() override {
    SystemPanelsTest::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindInterfaceRoot(waiting);
  }
};

// Both messages differ only in their key, so one loop serves them. Each must be gone before the
// next is shown, since the element is looked up by type.
TEST_F(UIRootFeedbackTest, RewardedLinkMessagesShowTheirTextWithoutATitle) {
  for (const auto& [show, key] :
       std::vector<std::pair<void (*)(), std::string>>{{&UIRoot::ShowRewardedLinksFeedBack_AlreadyCollected,
                                                        "rewardedlinks_alreadycollected"},
                                                       {&UIRoot::ShowRewardedLinksFeedBack_Expired, "rewardedlinks_expired"}}) {
    show();
    // Gives the message time to come in before its state is read.
    StepFrames(30);
    auto* message = Dynamic()->GetElement<UIFeedbackMessage>();
    ASSERT_TRUE(Up(message)) << key;
    EXPECT_EQ(driver->TextOf("UIFeedbackMessage/BG/Title"), "");
    EXPECT_EQ(driver->TextOf("UIFeedbackMessage/BG/Message"), key) << "no language loaded: the key itself";
    EXPECT_EQ(driver->TextOf("UIFeedbackMessage/BG/ContinueButton"), "menu_continue");
    EXPECT_FLOAT_EQ(message->bgImage->color().a, 1.0f);
    // The button has to close the message by itself; the test does not hide it.
    ASSERT_TRUE(Tap("UIFeedbackMessage/BG/ContinueButton"));
    StepUntilGone(message);
  }
}

TEST_F(UIRootFeedbackTest, TheDelayedFreeSpinShowsTheWheelOnGameTimeAndGivesInputBack) {
  // Raised by hand, because the delayed show only lowers it, through the hook that PopupDue calls.
  GameManager::freeSpinPopupOpening = true;
  UIRoot::ShowFreeSpinPopupDelayed(1.0f);
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "off from the call";
  // 0.9 s is still short of the 1.0 s delay.
  StepSeconds(0.9);
  EXPECT_FALSE(UIRoot::Instance()->wheelPanel->activeSelf());
  EXPECT_TRUE(GameManager::freeSpinPopupOpening);
  // Now at 1.05 s: past the delay, but before the inputs return at 1.15 s.
  StepSeconds(0.15);
  EXPECT_TRUE(UIRoot::Instance()->wheelPanel->activeSelf());
  EXPECT_FALSE(GameManager::freeSpinPopupOpening);
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "not before 0.15 s more";
  // At 1.25 s the guard has been released.
  StepSeconds(0.2);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  // The flag is static and outlives the test, so it is left lowered for the next one.
  GameManager::freeSpinPopupOpening = false;
}

// The timed-bags tutorial decides what the unlock popup offers.
struct TutorialServices : GameManagerServices {
  // Flipped between cases while the game manager keeps the same services object.
  bool done = true;
  // Answers for one state name only: should the popup ask about another, the tutorial reads as not
  // done and the first case fails.
  bool TutorialStateDone(const std::string& state) override { return state == "OpenTimedBagsTutorial" && done; }
};

// Covers the three outcomes of ShowLuckyShotPopup: unlock with the tutorial done, unlock during
// it, and the plain invitation.
TEST_F(UIRootFeedbackTest, TheLuckyShotPopupTellsOfTheUnlockOrInvitesToPlay) {
  auto services = std::make_shared<TutorialServices>();
  GameManager::SetServices(services);
  struct Case {
    bool forUnlock, tutorialDone;
    std::vector<std::string> texts;
  };
  // There is no row for an invitation with the tutorial open, as that branch does not ask about
  // the tutorial.
  const std::vector<Case> cases = {
      {true, true, {"unlock_title", "unlocked_lucky_shot_descr", "start_tutorial_bt"}},
      {true, false, {"unlock_title", "unlocked_lucky_shot_in_tutorial", "pausepopup_close"}},
      {false, true, {"go_play_lucky_shot", "go_play_lucky_shot_desc", "go_play_lucky_shot_button"}},
  };
  for (const Case& c : cases) {
    // The description key differs in every row, so it names the failing case.
    SCOPED_TRACE(c.texts[1]);
    services->done = c.tutorialDone;
    // Raised before each case so that a change can be seen: an unlock must lower it, an invitation
    // must leave it alone.
    GameManager::CanShowLuckyShotAvailable = true;
    UIRoot::ShowLuckyShotPopup(c.forUnlock);
    StepFrames(30);
    auto* popup = Dynamic()->GetElement<UICareerUnlockedPopup>();
    ASSERT_TRUE(Up(popup));
    // No language loaded: the keys themselves, in the popup's labels.
    EXPECT_EQ((std::vector<std::string>{driver->TextOf("UICareerUnlockedPopup/Title"),
                                        driver->TextOf("UICareerUnlockedPopup/Description"),
                                        driver->TextOf("UICareerUnlockedPopup/CloseButton/Label")}),
              c.texts);
    // The sound goes with the unlock, not with the invitation.
    EXPECT_EQ(popup->SoundRequested(), c.forUnlock);
    EXPECT_EQ(GameManager::CanShowLuckyShotAvailable, !c.forUnlock);
    ASSERT_TRUE(Tap("UICareerUnlockedPopup/CloseButton"));
    StepUntilGone(popup);
  }
  // Flag and services are both static state, put back so that no later test meets them.
  GameManager::CanShowLuckyShotAvailable = false;
  GameManager::SetServices(nullptr);
}

// The checks bracket both moments for a delay of 0.5: the popup at 0.5 s and the inputs at 0.65 s.
TEST_F(UIRootFeedbackTest, TheDelayedLuckyShotPopupShowsOnGameTimeAndGivesInputBack) {
  GameManager::luckyShotPopupOpening = true;
  UIRoot::ShowLuckyShotPopupDelayed(false, 0.5f);
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "off from the call";
  StepSeconds(0.4);
  // Null, not merely hidden: the element has not been created yet.
  EXPECT_EQ(Dynamic()->GetElement<UICareerUnlockedPopup>(), nullptr);
  EXPECT_TRUE(GameManager::luckyShotPopupOpening);
  // 0.55 s in: the popup is up, its flag is lowered, and the inputs are still off.
  StepSeconds(0.15);
  EXPECT_TRUE(Up(Dynamic()->GetElement<UICareerUnlockedPopup>()));
  EXPECT_FALSE(GameManager::luckyShotPopupOpening);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  // 0.75 s in, past the 0.65 s at which the routine releases the guard.
  StepSeconds(0.2);
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// A delayed popup whose routine stops on the way no longer counts as opening,
// or the main page's start-up offers would wait for it for good.
TEST_F(UIRootFeedbackTest, ADelayedPopupStoppedOnTheWayNoLongerHoldsTheStartupOffers) {
  struct Case {
    const char* name;
    // Points at the static flag, so that both popups can run through the same steps.
    bool* opening;
    void (*show)();
  };
  const Case cases[] = {
      {"lucky shot", &GameManager::luckyShotPopupOpening, [] { UIRoot::ShowLuckyShotPopupDelayed(false, 0.5f); }},
      {"free spin", &GameManager::freeSpinPopupOpening, [] { UIRoot::ShowFreeSpinPopupDelayed(0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *c.opening = true;
    c.show();
    // Less than the 0.5 s delay, so the routine is suspended in its first wait when it is stopped.
    StepSeconds(0.2);
    EXPECT_TRUE(*c.opening);
    // Nothing resumes the routine after this. The flag can fall only because the PopupDue in its
    // frame reports on destruction.
    UIRoot::Instance()->StopAllRoutines();
    EXPECT_FALSE(*c.opening);
    // Runs past the moment the popup was due, to see that the flag stays down.
    StepSeconds(1.0);
    EXPECT_FALSE(*c.opening);
  }
}

TEST_F(UIRootFeedbackTest, ScoreEventsReachTheirListenersOnceAndTheShareWaits) {
  UIRoot* root = UIRoot::Instance();
  UIRoot::SendGoalsChangedEvent(true);  // nobody listens: nothing happens
  std::vector<bool> goals;
  int32_t opponent = 0;
  // Subscribed after the first event on purpose: had that one been kept, the list would start with
  // true.
  root->GoalsChanged.Subscribe([&](bool isPlayer) { goals.push_back(isPlayer); });
  // Adding one makes even a part of value 0 count. Outer has the value 1, so one call gives 2 and
  // a doubled one would give 4.
  root->OpponentScoreChanged.Subscribe(
      [&](Rerora::Targets::TargetBase*, Rerora::Targets::TargetPart part) { opponent += static_cast<int32_t>(part) + 1; });
  UIRoot::SendGoalsChangedEvent(false);
  UIRoot::SendOpponentScoreChangedEvent(nullptr, Rerora::Targets::TargetPart::Outer);
  EXPECT_EQ(goals, std::vector<bool>{false});
  EXPECT_EQ(opponent, 2);

  // Preparing must only store the share; the third argument is not used.
  UIRoot::PrepareShareForFacebookAcquisition(true, "I won a bag!", "ignored");
  EXPECT_TRUE(root->hasToShareOnFacebookAcquisition);
  EXPECT_EQ(root->messageToShare, "I won a bag!");
}

}  // namespace

#include "rewards/panels/UIAcquisitionFeedbackPopup.h"

namespace {

// Follows one callback through two exits and a new show, to pin down when it runs and when it is
// dropped.
TEST_F(UIRootFeedbackTest, TheAcquisitionPopupShowsItsContentAndContinueRunsTheExtraCallbackOnce) {
  // The seven arguments select the amount form: 250, isGold true, product 1, with the wallet
  // update on.
  UIAcquisitionFeedbackPopup* popup = UIRoot::ShowAcquisitionFeedback("Prize", "For you", 250, true, 1, true, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(driver->TextOf("AcquisitionFeedback/BG/Title"), "Prize");
  EXPECT_EQ(driver->TextOf("AcquisitionFeedback/BG/Amount"), "250 menu_cash");
  int32_t calls = 0;
  // Added after the show, since showing clears the callback.
  UIRoot::AddAcquisitionCustomCallback([&] { ++calls; });
  // Each close is told: balance updates held back for the prize may follow.
  int32_t closes = 0;
  UIRoot::feedbackHooks().acquisitionClosed = [&] { ++closes; };
  Step();
  ASSERT_TRUE(Tap("AcquisitionFeedback/BG/ContinueButton"));
  // The popup waits before its exit; the callback runs when the exit ends.
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // The tap alone must not run the callback; what follows the popup has to wait until it is gone.
  EXPECT_EQ(calls, 0);
  popup->OnBackButtonAction();  // leaving already: ignored
  // Long enough for the wait and the exit together. The extra back press must not have started a
  // second exit, so both counters stand at one.
  StepSeconds(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Switched on directly, not through ShowAcquisitionFeedback, which would clear the callback
  // itself. So the unchanged count proves that the first exit dropped it.
  popup->gameObject()->SetActive(true);
  Step();
  popup->OnBackButtonAction();
  StepSeconds(1.5);
  EXPECT_EQ(calls, 1) << "the callback went with the first exit";
  EXPECT_EQ(closes, 2);

  // A new show clears what an earlier caller left.
  UIRoot::AddAcquisitionCustomCallback([&] { ++calls; });
  // Four arguments select the plain form: 3000 is the product index and true marks a bag.
  UIRoot::ShowAcquisitionFeedback("Bag", "", 3000, true);
  EXPECT_FALSE(static_cast<bool>(popup->extracallback));
}

TEST_F(UIRootFeedbackTest, TheExtraCallbackSharesOnceAndClaimsThePendingFreeCoins) {
  std::vector<std::string> posts;
  int32_t claims = 0;
  // Keeps the callback handed to the post, so the test decides when the post reports back.
  std::function<void()> reportBack;
  auto& hooks = UIRoot::feedbackHooks();
  // The platform's side is replaced by lambdas, so nothing leaves the test.
  hooks.canShareOnFacebook = [] { return true; };
  hooks.postToFeed = [&](const std::string& message, std::function<void()> done) {
    posts.push_back(message);
    reportBack = std::move(done);
  };
  hooks.sendFreeCoinsRequest = [&] { ++claims; };
  UIRoot::PrepareShareForFacebookAcquisition(true, "Look what I won", "");
  // This static flag is the pending claim that the bound hook takes.
  GameManager::SendFreeCoinsRequest = true;
  UIRoot::OnFacebookAcquisitionExtraCallback();
  // The second call finds the share flag lowered and the claim taken, so both counts stay at one.
  UIRoot::OnFacebookAcquisitionExtraCallback();
  EXPECT_EQ(posts, std::vector<std::string>{"Look what I won"});
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(GameManager::SendFreeCoinsRequest);
  ASSERT_TRUE(static_cast<bool>(reportBack));
  // The text is cleared by the report, not by posting.
  reportBack();
  EXPECT_EQ(UIRoot::Instance()->messageToShare, "");
}

}  // namespace

#include "rewards/panels/UIAcquisitionPackFeedback.h"

namespace {

// Sets only the kind and the change in amount; the labels checked below need no more.
protocol::user_info_update Grant(protocol::user_info_update::type_enum type, int32_t amount) {
  protocol::user_info_update update;
  update.set_type(type);
  update.set_delta_amount(amount);
  return update;
}

// Walks the pack popup through default texts, a replaced callback, the collecting and a repeat
// show.
TEST_F(UIRootFeedbackTest, ThePackFeedbackShowsItsProductsWithDefaultTextsAndCollectsOnce) {
  int32_t closed = 0, custom = 0;
  const std::vector<protocol::user_info_update> products = {Grant(protocol::user_info_update::Coins, 500),
                                                            Grant(protocol::user_info_update::Cash, 20)};
  // Empty title and description ask for the default texts. The callback given here is replaced
  // further down, so closed must stay 0.
  UIAcquisitionPackFeedback* pack = UIRoot::ShowAcquisitionPackFeedback("deal-7", products, [&] { ++closed; }, "", "");
  ASSERT_NE(pack, nullptr);
  StepFrames(2);
  const std::string base = "Interface/Canvas/UIRoot/Panels/AcquisitionPackFeedback/BG/";
  ASSERT_TRUE(pack->gameObject()->activeInHierarchy());
  // No language loaded: the default keys.
  EXPECT_EQ(driver->TextOf(base + "Title"), "promo_acquisition_title");
  EXPECT_EQ(driver->TextOf(base + "Description"), "purchase_completed_descr");
  ASSERT_EQ(pack->PrizeItems().size(), 2u);
  EXPECT_EQ(driver->TextOf(base + "PrizeItems/prizeItem_0/Label"), "x500");
  EXPECT_EQ(driver->TextOf(base + "PrizeItems/prizeItem_1/Label"), "x20");
  EXPECT_EQ(pack->PurchaseId(), "deal-7");

  // A custom callback reaches the pack feedback too, in place of the one given.
  UIRoot::AddAcquisitionCustomCallback([&] { ++custom; });
  // Compared by difference, so hides made before this point do not matter.
  const int32_t hiddenBefore = pack->hiddenCount;
  ASSERT_TRUE(Tap(base + "ContinueButton"));
  // The coins and cash fly first; the pack goes when they have.
  EXPECT_TRUE(pack->gameObject()->activeSelf());
  StepSeconds(2.0);
  EXPECT_FALSE(pack->gameObject()->activeSelf());
  EXPECT_EQ(pack->hiddenCount, hiddenBefore + 1);
  StepFrames(2);
  // A second release after the pack has gone must not collect or call back again.
  pack->Signal_OnContinueRelease();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(custom, 1);
  // Removing what is down tells it nothing.
  UIRoot::RemoveAcquisitionPackFeedback();
  EXPECT_EQ(pack->hiddenCount, hiddenBefore + 1);

  // Given texts stand; an empty list closes at once.
  UIRoot::ShowAcquisitionPackFeedback("", products, nullptr, "VIP", "Thanks");
  EXPECT_EQ(driver->TextOf(base + "Title"), "VIP");
  EXPECT_EQ(driver->TextOf(base + "Description"), "Thanks");
  // With no products the pack goes down again within the call, and its callback is not run.
  UIRoot::ShowAcquisitionPackFeedback("", {}, [&] { ++closed; }, "", "");
  EXPECT_FALSE(pack->gameObject()->activeSelf());
  EXPECT_EQ(closed, 0);
}

}  // namespace

#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "testing/SpecialEventsTestSupport.h"
#include "events/UIWCEndRewardPage.h"
#include "ui/shell/UIPage.h"

namespace {

// The interface's end reward page, named by the country competition's views.
TEST_F(UIRootFeedbackTest, AnAnnouncedAwardOpensTheEventsEndRewardPageReadyToCollect) {
  freekick::testing::SetTestViews("wc", {.endRewardPage = "WCEndRewardPage"});
  freekick::testing::SetTestViews("cup", {.progressPage = "CupPage"});
  // The announced events are configured ones, known by their tags.
  SpecialEventsManager* events = SpecialEventsManager::GetOrCreate();
  ASSERT_NE(events, nullptr);
  // The ids 1 and 2 tie the tags to the events; the lookup below relies on the same pairs.
  SpecialEventsManager::Events configured;
  for (const auto& [id, tag] : {std::pair{1, "wc"}, std::pair{2, "cup"}}) {
    auto event = std::make_shared<CustomSpecialEventDescription>();
    event->id = id;
    event->customEventTag = tag;
    configured[id] = event;
  }
  events->Initialize(configured, {});
  // Turns a tag into its event: "wc" is id 1, anything else id 2.
  auto visibleEvent = [&](const char* tag) { return events->GetEvent(std::string(tag) == "wc" ? 1 : 2); };
  struct Case {
    const char* name;
    // No value means that no event is active.
    std::optional<std::string> active;
    const char* visible;  // null: none visible
    bool opens;
    // Says whether the page must hold the visible event. False with opens true means that it falls
    // back to the active one.
    bool getsVisibleEvent;
  };
  // The active event decides first: an active "cup" without a page keeps the page closed even
  // though the visible "wc" has one. The visible event's page counts only when none is active.
  const Case cases[] = {
      {"active with a page", "wc", nullptr, true, false},
      {"active with a page, another visible", "wc", "cup", true, true},
      {"active without a page", "cup", "wc", false, false},
      {"visible with a page", std::nullopt, "wc", true, true},
      {"visible without a page", std::nullopt, "cup", false, false},
      {"neither", std::nullopt, nullptr, false, false},
  };
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages, nullptr);
  UIPage* page = pages->GetPage("WCEndRewardPage");
  ASSERT_NE(page, nullptr);
  auto* endPage = page->GetComponent<UIWCEndRewardPage>();
  ASSERT_NE(endPage, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the main page, so a page opened by the case before cannot pass for a
    // new opening.
    UIManager::GoToPage("MainPage");
    StepFrames(2);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
    endPage->ShowCollect = false;
    endPage->visibleEvent = nullptr;
    // The three flags start opposite to what an opening leaves, so a case that opens nothing must
    // show them unchanged.
    UIWCEndRewardPage::SendServerRequest = true;
    UIWCEndRewardPage::AwardReceived = false;
    UIWCEndRewardPage::AwardConsumed = true;
    freekick::testing::SetTestEvent(c.active);
    const auto visible = c.visible != nullptr ? visibleEvent(c.visible) : nullptr;
    if (visible != nullptr) {
      events->SetVisibleEvent(visible->id, 60);
    } else {
      // Needed because the visible event of the case before would otherwise still stand.
      events->UnsetVisibleEvent();
    }

    // Passes through the three hooks in turn: the page's name, the readying of the page, and the
    // notice of the change.
    UIRoot::OnSpecialEventEndReward();
    StepFrames(2);
    EXPECT_EQ(UIManager::ActivePageName(), c.opens ? "WCEndRewardPage" : "MainPage");
    EXPECT_EQ(page->gameObject()->activeSelf(), c.opens);
    EXPECT_FALSE(endPage->ShowCollect) << "the opening clears the openers' wish";
    // An opening takes the server request back and marks the award as received but not yet
    // consumed.
    EXPECT_EQ(UIWCEndRewardPage::SendServerRequest, !c.opens);
    EXPECT_EQ(UIWCEndRewardPage::AwardReceived, c.opens);
    EXPECT_EQ(UIWCEndRewardPage::AwardConsumed, !c.opens);
    // Three outcomes: the visible event itself, null when nothing opened, or some other event when
    // the page opened for the active one.
    if (c.getsVisibleEvent || !c.opens) {
      EXPECT_EQ(endPage->visibleEvent, c.getsVisibleEvent ? visible : nullptr);
    } else {
      EXPECT_NE(endPage->visibleEvent, nullptr) << "the page shows the active event";
    }
  }
}

}  // namespace
