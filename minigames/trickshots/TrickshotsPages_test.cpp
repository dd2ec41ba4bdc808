// The trickshots pages as the packaged templates make them: the enter
// panel's walk over the reward track, its ticket bubble, its claims, its turn
// between views and its play button without a ticket; the score popup's
// count-up after a ticket run; the in-game page's trick caption.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/animation/Animation.h"
#include "engine/math/Color.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/trickshots/TrickshotsBadge.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "minigames/trickshots/UITrickshotsScorePopup.h"
#include "protocol/career.pb.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "testing/ui/UIShellTestScene.h"

namespace trickshots_pages_test {

// The rank of the newest claim still waiting for its answer; -1: none.
int32_t NewestClaim(const TrickshotsRewardProgressionHandler& track) {
  // back() on an empty vector is undefined, so the empty check comes first. OnClaimPrizeRequest
  // appends, which makes the last entry the newest.
  return track.claimsWaiting.empty() ? -1 : track.claimsWaiting.back().rank;
}

using Panel = UITrickshotsEnterPanel;
using Handler = TrickshotsRewardProgressionHandler;
using Answer = protocol::streetsoccer_reward_track_prize_response;

// Each row pays 50 of product 8000, the id the handler gives to coins. The tests set only the
// rank, the threshold and the max-rank flag.
Handler::TrickshotReward Row(int32_t rank, int32_t points, bool max = false) {
  return {"street_s1", rank, points, 8000, 50, max};
}

// Writes the rows straight into the handler, so no configuration sheet is needed. The thresholds
// are 100, 300 and 600, and just the third row carries the max-rank flag that ends the track.
void ThreeRanks(Handler& track) {
  track.trickshotRewardsByRank = {{1, Row(1, 100)}, {2, Row(2, 300)}, {3, Row(3, 600, true)}};
}

// The claimed_prizes list stays empty, so receiving this state also resets the handler's claimed
// list to nothing claimed.
protocol::streetsoccer_reward_track_state State(uint64_t points) {
  protocol::streetsoccer_reward_track_state s;
  s.set_points(points);
  return s;
}

TEST(TrickshotsTicketCountTest, TheBubbleAndTheBadgeShowTheTicketsUpToNinetyNinePlus) {
  struct Case {
    int32_t tickets;
    bool trackComplete;
    std::string bubble, badge;
  };
  // The pair 99 and 100 fixes the edge: 99 is still written out, and 100 is the first count shown
  // as "99+". Zero gives an empty text rather than "0".
  const std::vector<Case> cases = {
      {0, false, "", ""},       {1, false, "1", "1"},     {99, false, "99", "99"},
      {100, false, "99+", "99+"}, {120, false, "99+", "99+"}, {250, false, "99+", "99+"},
      {3, true, "3", ""},  // a complete track leaves nothing to play for on the badge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Panel::TicketBubbleText(c.tickets), c.bubble) << c.tickets;
    EXPECT_EQ(TrickshotsBadge::TicketText(c.tickets, c.trackComplete), c.badge) << c.tickets << " " << c.trackComplete;
  }
}

class TrickshotsPagesTest : public UIShellTest {
 protected:
  // The base scene has to exist before the manager's object is created in it, and tricks must be
  // set before Track() is called, since Track() dereferences it.
  void SetUp() override {
    UIShellTest::SetUp();
    tricks = CreateObject("Trickshots")->AddComponent<TrickshotsManager>();
    ThreeRanks(Track());
  }
  Handler& Track() { return tricks->RewardProgressionHandler(); }
  Panel* ShowPanel() { return dynamic_->Show<Panel>(Panel::kElementName); }
  // The answer carries no rank. The handler pairs it with an entry of claimsWaiting, so a claim
  // must be waiting when this is called; otherwise the handler returns early and no listener hears
  // of the failure.
  static void Fail(Handler& track) {
    Answer failure;
    failure.set_status(Answer::Failure);
    track.ReceiveClaimPrizeResponse(failure);
  }
  TrickshotsManager* tricks = nullptr;
};

TEST_F(TrickshotsPagesTest, TheTrackWalkPassesReachedThresholdsUpToTheMaxRank) {
  struct Case {
    float points;
    int32_t level, rank;
  };
  struct Table {
    std::vector<std::pair<int32_t, Handler::TrickshotReward>> rows;
    std::vector<Case> cases;
  };
  // A threshold counts as reached at equality: 99 points stay on rank 1, exactly 100 move to rank
  // 2. The flagged row 3 holds the walk, so 600 and 5000 points give the same place. An empty
  // track still reports level 1, but its reward has rank 0.
  const std::vector<Table> tracks = {
      {{{1, Row(1, 100)}, {2, Row(2, 300)}, {3, Row(3, 600, true)}},
       {{0, 1, 1}, {99, 1, 1}, {100, 2, 2}, {299, 2, 2}, {300, 3, 3}, {600, 3, 3}, {5000, 3, 3}}},
      // A track whose last row lacks the max-rank flag ends at that row.
      {{{1, Row(1, 100)}, {2, Row(2, 300)}}, {{150, 2, 2}, {5000, 2, 2}}},
      // No rows: the first level, nothing to fill.
      {{}, {{0, 1, 0}, {700, 1, 0}}},
  };
  for (const Table& t : tracks) {
    Track().trickshotRewardsByRank = t.rows;
    for (const Case& c : t.cases) {
      const Panel::TrackPlace place = Panel::PlaceOf(Track(), c.points);
      EXPECT_EQ(place.level, c.level) << c.points << " points over " << t.rows.size() << " rows";
      EXPECT_EQ(place.reward.rank, c.rank) << c.points << " points over " << t.rows.size() << " rows";
    }
  }
}

TEST_F(TrickshotsPagesTest, AFailedClaimIsNotSentAgainWhileThePanelStaysShown) {
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr) << "the packaged template";
  panel->Setup(false, false);
  EXPECT_EQ(panel->levelProgress, 1);
  EXPECT_EQ(NewestClaim(Track()), -1) << "nothing reached yet";

  // The server's points arrive while the panel shows: ranks 1 and 2 are reached.
  const protocol::streetsoccer_reward_track_state reached = State(350);
  // With 350 points the thresholds 100 and 300 are passed and 600 is not, so the current rank
  // becomes 3 and ranks 1 and 2 turn claimable. The status event fired at the end is what moves
  // the panel, as no Setup call follows.
  Track().OnTricksRankStatusReceived(&reached, true);
  EXPECT_EQ(panel->levelProgress, 3);
  EXPECT_FLOAT_EQ(panel->relativeMaxProgress, 300.0f) << "from rank 2's 300 to rank 3's 600";
  EXPECT_EQ(NewestClaim(Track()), 1) << "the first claimable rank is claimed";

  // Each failed claim moves on to the next claimable rank, then stops.
  Fail(Track());
  // The handler takes the failed claim off its list before it tells its listeners, so the panel
  // can queue rank 2 from inside that same call.
  EXPECT_EQ(NewestClaim(Track()), 2);
  Fail(Track());
  EXPECT_EQ(NewestClaim(Track()), -1) << "no rank is claimed twice in one showing";
  // A failure records nothing, so the handler goes on offering both ranks. The stop after two
  // tries therefore comes from the panel, not from the ranks' status.
  EXPECT_EQ(Track().GetClaimablePrizesRanks(), (std::vector<int32_t>{1, 2}));

  // The next showing tries again.
  dynamic_->Hide<Panel>(false, Panel::kElementName);
  // The same object is shown again, so whatever the panel remembers of its tries has to be reset
  // by the showing or by Setup; construction does not run a second time.
  ASSERT_EQ(ShowPanel(), panel);
  panel->Setup(false, false);
  EXPECT_EQ(NewestClaim(Track()), 1);
}

TEST_F(TrickshotsPagesTest, AGrantedClaimWithoutAPrizeCarriesTheBarOn) {
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  // 150 points pass the first threshold alone: rank 1 is claimable and the bar belongs to level 2.
  const protocol::streetsoccer_reward_track_state reached = State(150);
  Track().OnTricksRankStatusReceived(&reached, true);
  panel->Setup(false, false);
  ASSERT_EQ(NewestClaim(Track()), 1);
  // Granted, but no prize to show: no popup will bring the collection back.
  Answer bare;
  bare.set_status(Answer::Success);
  // Without a prize in the answer no popup is opened, yet the handler still records rank 1 as
  // claimed and fires OnTricksPrizeClaimed.
  Track().ReceiveClaimPrizeResponse(bare);
  EXPECT_EQ(Track().GetFreePrizeStatus(1), RYSeasonPass::SeasonManager::ItemDataStatus::CLAIMED);
  // On the usual path the popup's callback calls OnPrizeCollected. Here that callback never
  // exists, so the panel has to carry on from the claim event.
  EXPECT_FALSE(panel->isProgressBarAnimating) << "the bar is not left waiting";
  EXPECT_EQ(panel->levelProgress, 2);
}

TEST_F(TrickshotsPagesTest, AtTheMaxRankThePlayButtonMakesWayForTheCompleteText) {
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  // Reaching the flagged row's 600 puts the current rank at 4, one past the last row, while the
  // prize of rank 3 is still unclaimed. The track is complete for the panel all the same.
  const protocol::streetsoccer_reward_track_state done = State(600);
  Track().OnTricksRankStatusReceived(&done, true);
  panel->Setup(false, false);
  EXPECT_TRUE(panel->MaxRankReached()) << "600 points are exactly the max rank's threshold";
  EXPECT_FALSE(panel->playButton->activeSelf());
  EXPECT_TRUE(panel->trackCompleteText->activeSelf());
  // The press is judged by whether it changes start, so the check does not depend on the value the
  // panel had before.
  const bool startedBefore = panel->start;
  panel->Signal_OnPlay();
  EXPECT_EQ(panel->start, startedBefore);
  EXPECT_FALSE(panel->exiting) << "a complete track does not play";
}

TEST_F(TrickshotsPagesTest, WithoutTicketsOrFreeEntryPlayShowsThePriceAndBuysInsteadOfStarting) {
  // The product, the ticket id and the free-entry flag are set before the panel is shown, because
  // the checks that follow read what the showing itself drew, with no Setup call in between. The
  // dictionary is keyed by text, so the number 7500 appears there as "7500".
  ConfigurationManager* config = CreateWith<ConfigurationManager>("configuration");
  auto ticket = std::make_shared<ProductData>();
  ticket->id = "7500";
  ticket->price = 40;
  ticket->currency = "cash";
  config->productsDictionary.Add("7500", ticket);
  TrickshotsManager::ticketId = 7500;
  tricks->freeEntryAvailable = false;
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isPremium);
  EXPECT_FALSE(panel->ticketBubble->activeSelf()) << "no ticket to count";
  EXPECT_TRUE(panel->cashIcon->activeSelf());
  EXPECT_EQ(panel->playBottomText->text(), "40");
  Step();
  panel->Signal_OnPlay();
  EXPECT_FALSE(panel->start);
  EXPECT_FALSE(panel->exiting) << "the panel stays while the ticket is bought";

  // The free entry makes the free style, with the bubble counting it.
  tricks->freeEntryAvailable = true;
  // The flag is a plain field, so the test asks for the redraw itself. The way through the
  // OnFreeAttemptReady event has its own test below.
  panel->SetupPanelGraphic();
  EXPECT_FALSE(panel->isPremium);
  // The player still owns no ticket; the 1 is the free entry alone.
  EXPECT_EQ(panel->ticketBubbleText->text(), "1");
  EXPECT_FALSE(panel->cashIcon->activeSelf());
  Step();
  panel->Signal_OnPlay();
  EXPECT_TRUE(panel->start);
  EXPECT_TRUE(panel->exiting) << "a free run starts as the panel leaves";
}

TEST_F(TrickshotsPagesTest, TheInfoButtonTurnsThePanelAndSwapsTheViewsAtTheMiddle) {
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->turningTransform);
  ASSERT_TRUE(panel->mainCanvas && panel->infoCanvas);
  EXPECT_TRUE(panel->mainCanvas->enabled());
  EXPECT_FALSE(panel->infoCanvas->enabled());
  panel->OnInfoButtonPressed();
  EXPECT_TRUE(panel->isPanelAnimating);
  float smallest = 1;
  bool swappedWhileThin = false;
  // The limit of 90 frames ends the loop if the turn never finishes, so the failure shows in the
  // check after it instead of hanging the test.
  for (int32_t frame = 0; frame < 90 && panel->isPanelAnimating; ++frame) {
    const float x = panel->turningTransform->localScale().x;
    smallest = std::min(smallest, x);
    // Once true this stays true, because the panel grows wide again after the swap and later
    // frames would otherwise overwrite the finding.
    if (panel->infoCanvas->enabled() && !swappedWhileThin) swappedWhileThin = x < 0.1f;
    if (frame == 10) panel->OnInfoButtonPressed();  // ignored while turning
    Step();
  }
  EXPECT_FALSE(panel->isPanelAnimating) << "a turn lasts its animation time";
  // Near zero this comparison leaves practically no tolerance, so one of the sampled frames must
  // have the panel at zero width. A turn that merely passes through the middle between two frames
  // fails here.
  EXPECT_FLOAT_EQ(smallest, 0.0f) << "edge-on at the middle";
  EXPECT_TRUE(swappedWhileThin) << "the views swap while the panel is edge-on";
  EXPECT_FLOAT_EQ(panel->turningTransform->localScale().x, 1.0f);
  EXPECT_TRUE(panel->isInfoPanel);
  EXPECT_TRUE(panel->infoCanvas->enabled());
  EXPECT_FALSE(panel->mainCanvas->enabled());
}

TEST_F(TrickshotsPagesTest, AFreeEntryReadyTurnsTheShownPanelOnlyAndAHiddenOneHearsNothing) {
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  // The panel has to start in the paid style; otherwise finding it free after the turn would prove
  // nothing.
  ASSERT_TRUE(panel->isPremium);
  tricks->freeEntryAvailable = true;
  tricks->OnFreeAttemptReady.Invoke();
  EXPECT_TRUE(panel->isPanelAnimating) << "the shown panel turns";
  // At 60 frames a second this is 1.5 seconds, the same limit the info button's turn gets.
  StepFrames(90);
  EXPECT_FALSE(panel->isPremium) << "and comes round in the free style";

  dynamic_->Hide<Panel>(false, Panel::kElementName);
  // The flag goes back to false while the panel is hidden, so a redraw would switch it to the paid
  // style. That isPremium stays false shows the event did not reach it.
  tricks->freeEntryAvailable = false;
  tricks->OnFreeAttemptReady.Invoke();
  // An empty value is what the handler sends when an answer recorded no prize, as after a failed
  // claim.
  tricks->RewardProgressionHandler().OnTricksPrizeClaimed.Invoke(std::nullopt);
  EXPECT_FALSE(panel->isPanelAnimating) << "a hidden panel does not turn";
  EXPECT_FALSE(panel->isPremium) << "nor redraw";
  EXPECT_EQ(NewestClaim(Track()), -1) << "nor claim";
}

TEST_F(TrickshotsPagesTest, AfterATicketRunTheExtraPointsCountIntoTheTotal) {
  tricks->sessionScore = 100;
  tricks->extraScorePremium = 40;
  tricks->isPremiumChallenge = true;
  auto* popup = dynamic_->Show<UITrickshotsScorePopup>(UITrickshotsScorePopup::kElementName);
  ASSERT_NE(popup, nullptr);
  // A wait of 2 seconds gives a count of half a second, or 30 frames. The 15 frames stepped below
  // land inside it, and the 20 after those make 35, past its end.
  popup->SetAnimationDuration(2.0f);
  EXPECT_EQ(popup->totalText->text(), "100");
  EXPECT_TRUE(popup->extraParent->activeSelf());
  EXPECT_EQ(popup->extraText->text(), "trickshot_score_popup_extra") << "no language loaded: the id";
  StepFrames(24);  // 0.4 s: the count starts
  ASSERT_TRUE(popup->animatePoints);
  StepFrames(15);  // a quarter of a second of counting
  // Just the bounds are checked, so the test does not fix the pace at which the 40 extra points
  // run in.
  const int32_t midway = std::stoi(popup->totalText->text());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 140);
  StepFrames(20);
  EXPECT_EQ(popup->totalText->text(), "140") << "the count takes a quarter of the wait";
  EXPECT_FALSE(popup->animatePoints);
  EXPECT_FALSE(popup->extraLine->activeSelf());

  // A free run has nothing to add.
  dynamic_->Hide<UITrickshotsScorePopup>(false, UITrickshotsScorePopup::kElementName);
  tricks->isPremiumChallenge = false;
  // The popup is the same object, whose total last read "140", so showing it must start the text
  // over from the session score.
  ASSERT_EQ(dynamic_->Show<UITrickshotsScorePopup>(UITrickshotsScorePopup::kElementName), popup);
  EXPECT_FALSE(popup->extraParent->activeSelf());
  // These 60 frames outlast the 59 the ticket run needed. extraScorePremium is still 40, so it is
  // the isPremiumChallenge flag that keeps it out of the total.
  StepFrames(60);
  EXPECT_EQ(popup->totalText->text(), "100");
}

TEST_F(TrickshotsPagesTest, EachOutcomeAndScorePlaysItsClipFromTheStart) {
  using O = TrickshotsManager::OutcomeType;
  auto* page = dynamic_->Show<UITrickshotsIngamePage>(UITrickshotsIngamePage::kElementName);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->outcomeAnimation && page->scoreAnimation) << "the packaged template";
  struct Case {
    O outcome;
    const char* outcomeClip;  // null: none plays
    bool scoreClip;
  };
  const std::vector<Case> cases = {
      {O::Early, "TrickOutcomeDefault@", false},  {O::Late, "TrickOutcomeDefault@", false},
      {O::Ok, "TrickOutcomeDefault@", true},      {O::Perfect, "TrickOutcomePerfect@", true},
      {O::SwipeWrongDirection, "TrickOutcomeDefault@", false}, {O::None, nullptr, false},
  };
  for (const Case& c : cases) {
    // Both animations are stopped before each case, so a clip left over from the case before
    // cannot pass for this one's.
    page->outcomeAnimation->Stop();
    page->scoreAnimation->Stop();
    page->ShowOutcome(c.outcome);
    page->ShowScore2D(c.outcome, 50, 100);
    // The null check comes first so that IsPlaying is never handed a null name. For an outcome
    // without a clip both sides are false.
    EXPECT_EQ(c.outcomeClip != nullptr && page->outcomeAnimation->IsPlaying(c.outcomeClip), c.outcomeClip != nullptr)
        << static_cast<int>(c.outcome);
    // Asked without a name, this also notices a different clip playing, which the check by name
    // would miss for None.
    EXPECT_EQ(page->outcomeAnimation->isPlaying(), c.outcomeClip != nullptr) << static_cast<int>(c.outcome);
    EXPECT_EQ(page->scoreAnimation->IsPlaying("TrickScoreDefault"), c.scoreClip) << static_cast<int>(c.outcome);
    if (c.scoreClip) {
      ASSERT_TRUE(page->scoreOutline) << "the packaged template";
      EXPECT_EQ(page->scoreOutline->effectColor, c.outcome == O::Perfect ? page->perfectColour : page->goodColour)
          << static_cast<int>(c.outcome);
    }
  }
  // The next step's word starts its clip over, though the last one still plays.
  page->ShowOutcome(O::Perfect);
  // 20 frames are a third of a second, enough for the clip's time to pass 0.2 before the second
  // call.
  StepFrames(20);
  ASSERT_GT(page->outcomeAnimation->GetState("TrickOutcomePerfect@")->time, 0.2f);
  page->ShowOutcome(O::Perfect);
  // No frame runs between the call and this reading, so a clip that was really restarted stands at
  // zero.
  EXPECT_FLOAT_EQ(page->outcomeAnimation->GetState("TrickOutcomePerfect@")->time, 0.0f);
}

TEST_F(TrickshotsPagesTest, OnlyThePanelAfterARunTellsTheMissionsTheGameIsOver) {
  struct Recording : GameManagerServices {
    int32_t offGame = 0;
    void MissionsOnIsOffGame() override { ++offGame; }
  };
  // The recorder is in place before the panel is shown, so a call made during the showing would be
  // counted along with those from Setup.
  auto services = std::make_shared<Recording>();
  GameManager::SetServices(services);
  Panel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  panel->Setup(false, false);
  EXPECT_EQ(services->offGame, 0) << "the entry's panel";
  panel->Setup(true, true);
  EXPECT_EQ(services->offGame, 1);
  // SetServices is static, so the recorder would outlast this test if it were not taken out again.
  GameManager::SetServices(nullptr);
}

// Behind a fade or a wait of the run the inputs are off: the quit button waits with them.
TEST_F(TrickshotsPagesTest, TheQuitButtonDoesNothingWhileTheRunHoldsTheInputsOff) {
  auto* page = dynamic_->Show<UITrickshotsIngamePage>(UITrickshotsIngamePage::kElementName);
  ASSERT_NE(page, nullptr) << "the packaged template";
  tricks->ChallengeOnGoing = true;
  {
    // The inner block bounds the guard's life: its destructor at the closing brace ends the wait.
    // A frame is stepped after each change before the button is pressed.
    WaitGuard fade("trick fade", 5);
    StepFrames(1);
    page->Signal_OnQuitRelease();
    EXPECT_TRUE(tricks->ChallengeOnGoing);
  }
  StepFrames(1);
  page->Signal_OnQuitRelease();
  EXPECT_FALSE(tricks->ChallengeOnGoing) << "with the inputs back the press leaves";
}

TEST_F(TrickshotsPagesTest, TheTricksCaptionShowsForASecond) {
  auto* page = dynamic_->Show<UITrickshotsIngamePage>(UITrickshotsIngamePage::kElementName);
  ASSERT_NE(page, nullptr) << "the packaged template";
  EXPECT_FALSE(page->tutorialView->activeSelf());
  TrickshotsManager::Trickshot trick{1, "trick_name_juggle_1", nullptr, TrickshotsManager::TrickType::Juggles};
  page->ShowTrickshotUI(trick);
  EXPECT_TRUE(page->trickView->activeSelf());
  EXPECT_EQ(page->trickNameText->text(), "trick_name_juggle_1") << "no language loaded: the id";
  // 54 frames are 0.9 seconds and the 12 more below make 1.1, so the one-second limit lies between
  // the two checks with six frames to spare on each side.
  StepFrames(54);
  EXPECT_TRUE(page->trickView->activeSelf());
  StepFrames(12);
  EXPECT_FALSE(page->trickView->activeSelf());
}

TEST_F(TrickshotsPagesTest, TheTimingBarAndTheSwipeArrowFollowTheStepsWindows) {
  auto* page = dynamic_->Show<UITrickshotsIngamePage>(UITrickshotsIngamePage::kElementName);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->timingBar && page->perfectSection && page->okBeforeSection && page->okAfterSection);
  // A step of two seconds whose perfect window, 0.9 to 1.1, is centred on 1.0. The ok windows are
  // 0.5 to 0.9 before it and 1.1 to 1.5 after it.
  TricksData::QTE step;
  step.startTime = 0;
  step.goodTimeLow = 0.5f;
  step.perfectTimeLow = 0.9f;
  step.perfectTimeHigh = 1.1f;
  step.goodTimeHigh = 1.5f;
  step.endTime = 2;
  step.swipeType = static_cast<int32_t>(TrickshotsManager::SwipeType::Left);
  page->SetupSwipeUI(step);
  const float width = page->timingBar->rect().width;
  // The width comes from the template, and every expected position below is a multiple of it. A
  // width of zero would make them all zero and the checks meaningless.
  ASSERT_GT(width, 0);
  // The bar spans the whole step, so two seconds share its width.
  EXPECT_FLOAT_EQ(page->sizePerSecond, width / 2);
  // Sections in pixels from the bar's left: ok, perfect, ok, side by side.
  EXPECT_NEAR(page->perfectSection->anchoredPosition().x, width / 2, 1e-3f);
  // Each section is as wide as its window lasts and is anchored at the window's middle. The
  // perfect one lasts 0.2 seconds around 1.0; the first ok one lasts 0.4 seconds around 0.7.
  EXPECT_NEAR(page->perfectSection->sizeDelta().x, 0.2f * width / 2, 1e-3f);
  EXPECT_NEAR(page->okBeforeSection->sizeDelta().x, 0.4f * width / 2, 1e-3f);
  EXPECT_NEAR(page->okBeforeSection->anchoredPosition().x, (0.5f + 0.2f) * width / 2, 1e-3f);
  EXPECT_NEAR(page->okAfterSection->anchoredPosition().x, (1.1f + 0.2f) * width / 2, 1e-3f);
  EXPECT_NEAR(page->swipeArrow->localEulerAngles().z, 90.0f, 1e-3f) << "Left turns the arrow by 90 degrees";

  struct Case {
    float t, height, pivot, scale;
  };
  // Past the perfect moment the arrow keeps the whole step's pace: half way to its end values when the step closes.
  const std::vector<Case> cases = {
      {0, 200, 0.95f, 1.5f}, {1, 330, 0.9f, 1.0f}, {1.5f, 347.5f, 0.8875f, 0.9375f}, {2, 365, 0.875f, 0.875f}};
  // The arrow heads for a height of 400, a pivot of 0.85 and a scale of 0.75. At 1.5 seconds, half
  // a second past the perfect moment is a quarter of the two-second step, so the height is 330 +
  // 70 / 4 = 347.5 and the scale 1 - 0.25 / 4 = 0.9375.
  for (const Case& c : cases) {
    page->UpdateTimer(c.t, TrickshotsManager::QTEType::Swipe);
    EXPECT_NEAR(page->swipeHeight, c.height, 1e-3f) << c.t;
    EXPECT_NEAR(page->swipePivot, c.pivot, 1e-5f) << c.t;
    EXPECT_NEAR(page->targetScale, c.scale, 1e-5f) << c.t;
    // The marker runs at one even pace through the whole step; the change of pace at the perfect
    // moment touches the arrow's values alone.
    EXPECT_NEAR(page->timingMarker->anchoredPosition().x, c.t * width / 2, 1e-3f) << c.t;
  }

  // The packaged tap target: 2.5 at the start, 1 at the perfect moment, half way down to 0.5 as the step closes.
  page->SetupTapUI(step);
  // The same quarter applies at 1.5 seconds: 1 - 0.5 / 4 = 0.875.
  for (const auto& [t, scale] : std::vector<std::pair<float, float>>{{0, 2.5f}, {1, 1}, {1.5f, 0.875f}, {2, 0.75f}}) {
    page->UpdateTimer(t, TrickshotsManager::QTEType::Tap);
    EXPECT_NEAR(page->targetScale, scale, 1e-5f) << t;
  }

  struct Look {
    TrickshotsManager::OutcomeType outcome;
    engine::Color colour;
    float tapAlpha;
  };
  // Ok and Late share the faded tap text and differ in colour alone; Perfect is the one case here
  // with the text at full strength.
  const std::vector<Look> looks = {{TrickshotsManager::OutcomeType::Perfect, page->perfectColour, 1.0f},
                                   {TrickshotsManager::OutcomeType::Ok, page->goodColour, 0.5f},
                                   {TrickshotsManager::OutcomeType::Late, page->noneColour, 0.5f}};
  for (const Look& l : looks) {
    page->SetFeedbackColor(l.outcome);
    // Both feedback graphics take the colour whichever kind of step was last set up, here a tap.
    EXPECT_EQ(page->circleFeedback->color(), l.colour) << static_cast<int>(l.outcome);
    EXPECT_EQ(page->swipeFeedback->color(), l.colour) << static_cast<int>(l.outcome);
    EXPECT_FLOAT_EQ(page->tapText->color().a, l.tapAlpha) << static_cast<int>(l.outcome);
  }
}

}  // namespace trickshots_pages_test
