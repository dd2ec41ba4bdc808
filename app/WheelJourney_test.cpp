// The prize wheel through the app's own start-up, with the loopback game
// server answering spins from the packaged rows: a free spin brakes onto a
// sector showing the server's prize and collecting shows it on the balance;
// a prize no sector shows is written onto a hidden one; a refused spin and a
// lost answer put the wheel back at rest.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"

#include "engine/render/ParticleSystem.h"

#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/Application.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "economy/ZeviveDoVari.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "core/state/AppStateManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIInfoWheelPanel.h"
#include "lobby/UIStartPageMenu.h"
#include "rewards/panels/UIWheelPanel.h"
#include "rewards/wheel/UIWheelInfoPrizeItem.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "ui/shell/UIDynamicManager.h"
#include "rewards/wheel/UISpinAndWinWheel.h"
#include "rewards/wheel/UIWheelItem.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/SessionStateSample.h"
#include "testing/SpinAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

namespace wheel_journey_test {

using freekick::testing::ClientFixture;
using protocol::req;
using Quillon::PromoSystem::PromoEventDispatcher;

// The driver's taps and text look-ups append a child's path to this one, so renaming an object
// along it breaks them together.
constexpr const char* kPanel = "Interface/Canvas/UIRoot/Panels/WheelPanel";

// Holds the scripted spin answers and the coin balance they start from. A test opens the wheel,
// scripts the next answer, presses, then steps frames until the panel's public state shows the
// outcome. The script must be set before the press, because the loopback server may answer within
// the frames of the tap.
class WheelJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The session comes first: SetSession also stores coins_, and the scripted answers below start
    // counting from those coins and bucks. Building them earlier would start them from 0 coins.
    // The 0 seconds make the free spin due at once, which is what tests get unless they set
    // another session.
    const protocol::session_state data = SetSession(0);
    spins_ = std::make_unique<freekick::testing::SpinAnswers>(
        engine::Application::dataPath() + "/config/GameConfiguration.json", coins_,
        static_cast<int64_t>(data.user_bucks()));
    // The scripted spins see a request first, and what they do not take falls through to the
    // user-info answer. This responder adds no reply for other requests, so a test that needs one
    // must extend it.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (spins_->Answer(request, replies)) return;
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 6));
    });
  }

  // The sample session with the free spin due in `freeSpinSeconds`.
  protocol::session_state SetSession(uint64_t freeSpinSeconds) {
    // A test may call this again before it starts the client: 3600 puts the free spin an hour off,
    // which is how the gold-wheel tests begin. coins_ follows the session set last, so balance
    // checks stay in step with what is served.
    req session;
    session.set_type(req::SessionState);
    protocol::session_state& data = *session.mutable_session_state_data();
    data = freekick::testing::CompleteSessionState();
    data.set_secs_until_next_free_bonus_spin(freeSpinSeconds);
    coins_ = static_cast<int64_t>(data.user_coins());
    peer_->SetSessionState(session);
    return data;
  }

  // The main page is up and the wheel panel shown over it.
  UIWheelPanel* OpenTheWheel() {
    // Null means that the client did not start, the main page did not come, or the panel is not
    // active one frame after it was asked for. Callers assert on the result at once, since
    // everything after it goes through the pointer.
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    RunSeconds(1.0);
    UIRoot::ShowWheelPanel();
    Step(kFrame);
    engine::GameObject* go = UIRoot::Instance()->wheelPanel.get();
    return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIWheelPanel>() : nullptr;
  }

  // The wheel's current look chooses the button, so the caller need not know which one is offered.
  // A missed tap is recorded here with the driver's reason and also returned, so that ASSERT_TRUE
  // around the call can stop the test. The extra frame lets the press take effect before state is
  // read.
  bool PressSpin(const UIWheelPanel& wheel) {
    PageDriver driver(harness());
    const bool tapped = driver.Tap(std::string(kPanel) + (wheel.freeSpin ? "/BtSpinFree" : "/BtSpinGold"));
    if (!tapped) ADD_FAILURE() << driver.lastError();
    Step(kFrame);
    return tapped;
  }

  // The sector under the pointer once the wheel rests.
  static const UIWheelItem* RestingSector(const UIWheelPanel& wheel) {
    // The modulo brings the index into the range of the item list: with ten sectors, 23 names
    // sector 3. The answer means something only once the wheel has stopped, so callers first wait
    // for IsRotating to turn false.
    const UISpinAndWinWheel* rotor = wheel.spinAndWinWheel.get();
    const int32_t idx = rotor->CurrentIdx() % rotor->TotItems();
    return rotor->GetWheelItems()[static_cast<size_t>(idx)].get();
  }

  // The promotions' names still waiting for their campaigns: what the panel published.
  static size_t Queued(const std::string& name) {
    // Equal names are counted each time they occur, and events of earlier steps may still be
    // queued. Callers therefore take a count before a step and compare the difference, not a fixed
    // total.
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return static_cast<size_t>(std::count(queued.begin(), queued.end(), name));
  }

  std::unique_ptr<freekick::testing::SpinAnswers> spins_;
  int64_t coins_ = 0;
};

// The wheel is the "SPIN" mini-game for the promotions from its enter
// animation to its exit: each way out publishes the leave once, and only
// the animated ones keep the panel up until their exit has played.
TEST_F(WheelJourneyTest, EachWayOutOfTheWheelLeavesTheSpinMiniGameOnce) {
  struct Case {
    const char* way;
    std::function<void(UIWheelPanel&)> leave;
    bool animated;
  };
  PageDriver driver(harness());
  const std::vector<Case> cases = {
      {"back button", [&](UIWheelPanel&) { EXPECT_TRUE(driver.Tap(std::string(kPanel) + "/BtBack")) << driver.lastError(); },
       true},
      {"back key", [](UIWheelPanel& w) { w.gameObject()->SendMessage("OnBackButtonAction"); }, true},
      {"forced removal", [](UIWheelPanel& w) { w.gameObject()->SendMessage("OnForcedRemove"); }, false},
  };
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  engine::GameObject* panel = wheel->gameObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The first case uses the wheel opened above. Later ones find it closed by the case before and
    // reopen it here, and that reopening must publish exactly one enter.
    if (!panel->activeInHierarchy()) {
      const size_t before = Queued("ENTER_MINIGAME_SPIN");
      UIRoot::ShowWheelPanel();
      Step(kFrame);
      EXPECT_EQ(Queued("ENTER_MINIGAME_SPIN"), before + 1) << "each opening enters the mini-game";
    }
    // Both counts are taken after the opening and before the leaving, so the checks below measure
    // this way out alone. At least one enter is queued by now, from the opening itself.
    const size_t entered = Queued("ENTER_MINIGAME_SPIN"), left = Queued("LEAVE_MINIGAME_SPIN");
    EXPECT_GE(entered, 1u);
    ASSERT_TRUE(wheel->anim);
    // Leaving is tried only from a wheel at rest, so the "entering" flag seen to drop below was
    // dropped by the exit and not by an unfinished entrance.
    ASSERT_TRUE(RunUntil([&] { return !wheel->checkIfEnterFinished; }, 60)) << "the enter animation ends";
    EXPECT_TRUE(wheel->anim->GetBool("entering"));
    c.leave(*wheel);
    if (c.animated) {
      // One frame after the tap or key the panel must be on its way out but still up. The leave is
      // counted only after it has gone, within 120 frames, so it does not matter at which point of
      // the exit it was published.
      Step(kFrame);
      EXPECT_TRUE(wheel->exiting);
      EXPECT_FALSE(wheel->anim->GetBool("entering"));
      EXPECT_TRUE(panel->activeInHierarchy()) << "the exit animation plays first";
      ASSERT_TRUE(RunUntil([&] { return !panel->activeInHierarchy(); }, 120));
    }
    EXPECT_EQ(Queued("LEAVE_MINIGAME_SPIN"), left + 1);
    EXPECT_EQ(Queued("ENTER_MINIGAME_SPIN"), entered);
    // The forced case only sends the message, so the test takes the panel down itself. The leave
    // was already counted above, and this removal must not publish a second one.
    if (!c.animated) UIRoot::RemoveWheelPanel();
    Step(kFrame);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(Queued("LEAVE_MINIGAME_SPIN"), left + 1) << "once";
  }
}

// The more button's free-spin feature follows the player: backing out of the
// free spin opened from that button turns it down, spinning it clears that.
TEST_F(WheelJourneyTest, BackingOutOfTheFreeSpinTurnsItDownAndSpinningItClearsThat) {
  // The first two flags are written to the menu's statics before the action and the last is
  // compared with spinDeclined after it. The second case differs from the first only in where the
  // wheel was opened from, which shows that backing out alone does not turn the spin down.
  struct Case {
    const char* way;
    bool fromMoreButton, declinedBefore, spin, declinedAfter;
  };
  const Case cases[] = {
      {"back, opened from the more button", true, false, false, true},
      {"back, opened otherwise", false, false, false, false},
      {"free spin", true, true, true, false},
  };
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  GameManager::Instance()->FirstSession = false;  // the first session never features the wheel
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    if (!wheel->gameObject()->activeInHierarchy()) {
      UIRoot::ShowWheelPanel();
      Step(kFrame);
    }
    ASSERT_TRUE(wheel->gameObject()->activeInHierarchy());
    ASSERT_TRUE(wheel->freeSpin);
    ASSERT_TRUE(RunUntil([&] { return !wheel->checkIfEnterFinished; }, 60));
    // Written once the wheel is open and its entrance is over, so whatever the opening did to
    // these two flags is overwritten and only the press below can change the outcome.
    UIStartPageMenu::canBeSetAsDeclined = c.fromMoreButton;
    UIStartPageMenu::spinDeclined = c.declinedBefore;
    PageDriver driver(harness());
    if (c.spin) {
      // Read at the press: once the spin's answer has used the free spin up, the more button's
      // rule marks it declined again, as it does for any wheel without a free spin; the answer
      // is held so that the loopback server's timing cannot land it inside the tap's frames.
      spins_->silent = true;
      ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/BtSpinFree")) << driver.lastError();
    } else {
      ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/BtBack")) << driver.lastError();
      ASSERT_TRUE(RunUntil([&] { return !wheel->gameObject()->activeInHierarchy(); }, 120));
    }
    EXPECT_EQ(UIStartPageMenu::spinDeclined, c.declinedAfter);
  }
  spins_->silent = false;
  // Statics outlive the fixture, so they are put back for the tests that run after this one in the
  // same process.
  UIStartPageMenu::canBeSetAsDeclined = UIStartPageMenu::spinDeclined = false;
}

// The packaged odds of the wheel: its button opens the odds popup with the wheel's texts.
TEST_F(WheelJourneyTest, TheWheelsOddsButtonShowsTheWheelsOdds) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !wheel->checkIfEnterFinished; }, 60));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/Odds/OddsButton")) << driver.lastError();
  const std::string odds = "Interface/Canvas/UIRoot/Panels/OddsInfoPanel";
  ASSERT_TRUE(driver.StepUntilShown(odds)) << driver.DumpVisible();
  EXPECT_EQ(driver.TextOf(odds + "/Window/tfTitle"), "Prize wheel odds");
  // A starts-with test: rfind from position 0 gives 0 only if the text begins with these words, so
  // the rest of the description can be reworded freely.
  EXPECT_EQ(driver.TextOf(odds + "/Window/DescrBg/tfDescr").rfind("Each sector of the wheel", 0), 0u);
  // The popup grows with its text: the description's box holds it, the frame holds the box.
  Step(kFrame);
  // Null stands both for a missing object and for one whose transform is not a RectTransform. The
  // assertion below covers the two together before anything is measured.
  auto rectOf = [&](const std::string& path) {
    engine::GameObject* go = driver.Find(odds + path);
    return go != nullptr ? dynamic_cast<engine::ui::RectTransform*>(go->transform()) : nullptr;
  };
  engine::ui::RectTransform* frame = rectOf("/Window");
  engine::ui::RectTransform* box = rectOf("/Window/DescrBg");
  engine::GameObject* descr = driver.Find(odds + "/Window/DescrBg/tfDescr");
  ASSERT_TRUE(frame != nullptr && box != nullptr && descr != nullptr);
  const auto* text = descr->GetComponent<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  // Preferred height is what the wrapped words need, so a box at least that tall shows them all.
  // Half a unit is allowed for rounding.
  EXPECT_GE(text->rectTransform()->rect().height + 0.5f, text->preferredHeight()) << "the text is not cut";
  // The frame must follow the box at a fixed distance: a box 300 units high needs a frame of 565,
  // give or take half a unit. A frame of constant height would fail as soon as the text grew.
  EXPECT_NEAR(frame->rect().height, box->rect().height + 265.0f, 0.5f);
}

// The wheel's own sound plays from the spin on and stops when the player leaves.
TEST_F(WheelJourneyTest, TheWheelSoundPlaysFromTheSpinUntilThePlayerLeaves) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->wheelAudioSource);
  EXPECT_FALSE(wheel->wheelAudioSource->isPlaying());
  // The prize is copied from a sector already on the wheel, so the spin can stop there without a
  // sector being rewritten.
  spins_->nextPrize = {wheel->spinPrizesOnWheel[2].type, wheel->spinPrizesOnWheel[2].amount, false};
  ASSERT_TRUE(PressSpin(*wheel));
  EXPECT_TRUE(wheel->wheelAudioSource->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/CollectBtn/CollectLayer")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !wheel->IsSpinRoutineRunning() && !wheel->spinRequested; }, 600));
  // The end of the spin routine is not enough for the next tap: the back button must be shown
  // again and the inputs be free, or the tap would not reach it.
  ASSERT_TRUE(RunUntil([&] { return wheel->btBack->gameObject()->activeInHierarchy() && UIRoot::InputsEnabled(); }, 600));
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/BtBack")) << driver.lastError();
  Step(kFrame);
  EXPECT_FALSE(wheel->wheelAudioSource->isPlaying());
}

// A ban takes every panel away at once: the spinning wheel still goes its own
// way out, so its sound stops, its hide lets go of the store and the leave of
// the mini-game is published once.
TEST_F(WheelJourneyTest, ABanTakesTheSpinningWheelAwayAsItsOwnWayOutWould) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  spins_->nextPrize = {wheel->spinPrizesOnWheel[2].type, wheel->spinPrizesOnWheel[2].amount, false};
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(wheel->wheelAudioSource->isPlaying());
  const size_t left = Queued("LEAVE_MINIGAME_SPIN");
  // Both counts are read while the wheel still turns. The hide count must rise by exactly one,
  // which shows that the panel went through its own hide and was not just switched off by a
  // parent.
  const int32_t hidden = wheel->hiddenCount;
  protocol::req ban;
  ban.set_type(req::Disconnect);
  ban.mutable_disconnect_data()->set_reason(protocol::disconnect::Banned);
  // The ban is handed straight to the connection's handler, so it does not depend on when the
  // loopback server would deliver it, and one frame is enough before the checks.
  ServerConnection::Instance()->ClientDisconnectReceived(ban);
  Step(kFrame);
  EXPECT_FALSE(wheel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(wheel->wheelAudioSource->isPlaying());
  EXPECT_EQ(wheel->hiddenCount, hidden + 1);
  EXPECT_EQ(Queued("LEAVE_MINIGAME_SPIN"), left + 1);
  // Half a second more gives a routine that outlived the panel the time to publish a second leave,
  // which the count would then show.
  RunSeconds(0.5);
  EXPECT_EQ(Queued("LEAVE_MINIGAME_SPIN"), left + 1) << "once";
}

// Follows one free spin through its stages: the press, the stop on a matching sector, the reveal
// with the bar held back, and the collect that lets the bar catch up with the wallet.
TEST_F(WheelJourneyTest, AFreeSpinBrakesOntoTheServersPrizeAndCollectingShowsItOnTheBalance) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->freeSpin) << "the free spin is due and no spin is owned";
  ASSERT_EQ(wheel->spinPrizesOnWheel.size(), 10u);
  // An existing sector's prize is asked for, so no sector has to be rewritten; the check that
  // haveToOverrideWheelItemResult is off after the stop relies on this.
  spins_->nextPrize = {wheel->spinPrizesOnWheel[3].type, wheel->spinPrizesOnWheel[3].amount, false};
  ASSERT_NE(CurrencyBarManager::Instance(), nullptr) << "the panel shows the currency bar";
  UICurrencyBar* bar = CurrencyBarManager::Instance()->currencyBar.get();
  ASSERT_NE(bar, nullptr);

  // Read before the press, because these are the values the bar must still show during the reveal,
  // up to the collect.
  const uint64_t shownCoins = bar->SoftCurrencyValue(), shownCash = bar->HardCurrencyValue();
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(wheel->spinAndWinWheel->IsRotating());
  ASSERT_TRUE(RunUntil([&] { return !wheel->spinAndWinWheel->IsRotating(); }, 60 * 20));
  EXPECT_EQ(peer_->CountOf(req::SpinRequest), 1u) << "one spin asked, paid once";
  const UIWheelItem* sector = RestingSector(*wheel);
  ASSERT_NE(sector, nullptr);
  // Type and amount are compared, not the sector's index, because two sectors may carry the same
  // prize and either is then a right place to stop.
  EXPECT_EQ(sector->GetSpinPrize().type, wheel->wantedSpinPrize.type);
  EXPECT_EQ(sector->GetSpinPrize().amount, wheel->wantedSpinPrize.amount);
  EXPECT_FALSE(wheel->haveToOverrideWheelItemResult);

  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 300));
  const bool cash = wheel->wantedSpinPrize.type == "cash";
  RunSeconds(1.0);
  // A second into the reveal neither currency may have moved. Both are checked, so a prize shown
  // in the wrong one is caught as well.
  EXPECT_EQ(bar->SoftCurrencyValue(), shownCoins) << "the prize waits for its collect to reach the bar";
  EXPECT_EQ(bar->HardCurrencyValue(), shownCash) << "the prize waits for its collect to reach the bar";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/CollectBtn/CollectLayer")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !wheel->IsSpinRoutineRunning() && !wheel->spinRequested; }, 600));
  RunSeconds(2.0);
  const PlayerData* player = PlayerData::Instance();
  // The collect is over, so the bar is compared with the wallet of the currency that was won:
  // "cash" means the hard one, anything else the soft one.
  const uint64_t balance = cash ? player->userData.hardCurrency : player->userData.softCurrency;
  EXPECT_EQ(cash ? bar->HardCurrencyValue() : bar->SoftCurrencyValue(), balance) << "the bar follows the wallet again";
  if (!cash) {
    // Starting from 1000 coins, a prize of 250 must give 1250; a spin paid twice would give 1500.
    // The bar check above could not see that, since bar and wallet would agree.
    EXPECT_EQ(static_cast<int64_t>(balance), coins_ + wheel->wantedSpinPrize.amount) << "the server's prize, once";
  }
  EXPECT_FALSE(wheel->freeSpin) << "the free spin used, the panel flipped to the gold wheel";
}

TEST_F(WheelJourneyTest, ASpinReachesTheCollectorWithItsPrizeAndThePageTheWheelWasOpenedFrom) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->freeSpin);
  spins_->nextPrize = {"coins", 250, false};
  // Gathers the posted events while it is in scope, so it has to stand before the press that leads
  // to them.
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(RunUntil([&] { return !analytics.posted.OfType("spin_win").empty(); }, 60 * 20));
  // The whole list is compared as text: one event, with its fields in this order. The server's
  // "coins" is reported as "Coins", and the placement is the page below the wheel, not the wheel
  // itself.
  EXPECT_EQ(analytics.posted.OfType("spin_win"),
            (std::vector<std::string>{"{\"counter_previous_free_spin\":0,\"counter_previous_gold_spin\":0,"
                                      "\"placement\":\"MainPage\",\"prize_amount\":250,\"prize_id\":\"Coins\","
                                      "\"skipped\":false,\"type\":\"Free\"}"}));
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastPage(), "SpinAndWin");
}

// When no sector shows the server's prize the panel has to change one, or the pointer would rest
// on something the player did not win. The amount is picked so that the loop below can prove no
// sector held it beforehand.
TEST_F(WheelJourneyTest, APrizeOnNoSectorIsWrittenOntoAHiddenSectorAndTheWheelStopsThere) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  spins_->nextPrize = {"coins", 12345, false};
  // No sector holds the prize before the spin, so the one it stops on was written.
  for (const auto& item : wheel->spinAndWinWheel->GetWheelItems())
    ASSERT_FALSE(item && item->GetSpinPrize().type == "coins" && item->GetSpinPrize().amount == 12345);
  ASSERT_TRUE(PressSpin(*wheel));
  // Whether the answer lands before the override can be written depends on
  // when the loopback peer answers; the flag is read only once the wheel rests.
  ASSERT_TRUE(RunUntil([&] { return wheel->spinResponceReceived; }, 300));
  ASSERT_TRUE(RunUntil([&] { return !wheel->spinAndWinWheel->IsRotating(); }, 60 * 20));
  EXPECT_FALSE(wheel->haveToOverrideWheelItemResult);
  const UIWheelItem* sector = RestingSector(*wheel);
  // The amount checked here can only have come from the spin, since the same sectors were searched
  // for it before the press.
  EXPECT_EQ(sector->GetSpinPrize().type, "coins");
  EXPECT_EQ(sector->GetSpinPrize().amount, 12345);
}

TEST_F(WheelJourneyTest, ARefusedSpinAndALostAnswerPutTheWheelBackAtRest) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  spins_->refuse = true;
  ASSERT_TRUE(PressSpin(*wheel));
  // 300 frames are 5 s, half of the 10 s the panel waits for an answer, so a wheel that stops
  // within them was stopped by the refusal and not by the time-out.
  ASSERT_TRUE(RunUntil([&] { return !wheel->spinAndWinWheel->IsRotating(); }, 300));
  // Exactly 0 and not merely at a standstill: the wheel is put back to its starting angle, so it
  // does not point at a sector as though that had been won.
  EXPECT_EQ(wheel->spinAndWinWheel->WheelRotation(), 0.0f);
  EXPECT_FALSE(wheel->spinRequested) << "the buttons are free again";
  EXPECT_TRUE(wheel->btBack->interactable());

  spins_->refuse = false;
  // Silent differs from refused: the request goes out and nothing comes back, so only the panel's
  // own clock can end the turn.
  spins_->silent = true;
  ASSERT_TRUE(PressSpin(*wheel));
  // The two waits close in on the 10 s limit from both sides: still turning after 9 s, at rest
  // after 10.5 s. The frames spent in PressSpin come on top of both, so the first wait must keep
  // clear of the limit.
  RunSeconds(9.0);
  EXPECT_TRUE(wheel->spinAndWinWheel->IsRotating()) << "still waiting within the 10 s";
  RunSeconds(1.5);
  EXPECT_FALSE(wheel->spinAndWinWheel->IsRotating());
  EXPECT_EQ(wheel->spinAndWinWheel->WheelRotation(), 0.0f);
  EXPECT_TRUE(UIRoot::Instance()->networkErrorGo->activeInHierarchy()) << "the network panel follows the time-out";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no spin result in time"));
}

TEST_F(WheelJourneyTest, AResultAfterTheTimeOutStartsNoRevealButTheBarShowsThePrize) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  spins_->silent = true;
  ASSERT_TRUE(PressSpin(*wheel));
  // A second past the 10 s limit, so the spin has been given up before any answer exists.
  RunSeconds(11.0);
  ASSERT_FALSE(wheel->spinAndWinWheel->IsRotating()) << "given up after 10 s";
  // The server answers after all.
  spins_->silent = false;
  spins_->nextPrize = {"coins", 250, false};
  // The request is built by hand and run through the scripted answers, so the late result carries
  // the balance they keep, prize included. Pushing it then delivers it to a client that no longer
  // waits for it.
  req late;
  late.set_type(req::SpinRequest);
  std::vector<req> answer;
  ASSERT_TRUE(spins_->Answer(late, answer));
  ASSERT_EQ(answer.size(), 1u);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answer.front()));
  // The warning marks the moment the result was handled. The 3 s after it give a wrongly started
  // turn or reveal the time to show; checking at once could pass too early.
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Warning, "a spin result for no running spin"); }, 300));
  RunSeconds(3.0);
  EXPECT_FALSE(wheel->spinAndWinWheel->IsRotating()) << "the resting wheel does not start again";
  EXPECT_EQ(wheel->spinAndWinWheel->WheelRotation(), 0.0f);
  EXPECT_FALSE(wheel->prizeFeedbackGo->activeInHierarchy()) << "no reveal";
  const PlayerData* player = PlayerData::Instance();
  EXPECT_EQ(static_cast<int64_t>(player->userData.softCurrency), coins_ + 250) << "the prize is the player's";
  UICurrencyBar* bar = CurrencyBarManager::Instance()->currencyBar.get();
  ASSERT_NE(bar, nullptr);
  // Without a reveal there is no collect to wait for, so here the bar must follow the wallet
  // straight away, unlike after a normal spin.
  EXPECT_EQ(bar->SoftCurrencyValue(), player->userData.softCurrency) << "and the bar shows it";
}

// A spin given up on (the 10 s reset) whose answer comes while the next spin
// turns: the next spin shows its own prize; the late one is paid and only the
// bar tells of it.
TEST_F(WheelJourneyTest, ALateAnswerDuringTheNextSpinLeavesTheNextSpinItsOwnPrize) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->spinPrizesOnWheel.size(), 10u);
  // The two answers can be told apart only by different amounts. The loop keeps the first coin
  // prize and later ones that differ from it: 100, 100, 250, 100 gives 100 and 250. The first two
  // kept are used below.
  std::vector<UIWheelPanel::Prize> coins;
  for (const UIWheelPanel::Prize& prize : wheel->spinPrizesOnWheel)
    if (prize.type == "coins" && (coins.empty() || coins.front().amount != prize.amount)) coins.push_back(prize);
  ASSERT_GE(coins.size(), 2u) << "two coin sectors of different amounts";
  spins_->silent = true;
  ASSERT_TRUE(PressSpin(*wheel));
  RunSeconds(11.0);
  ASSERT_FALSE(wheel->spinAndWinWheel->IsRotating()) << "given up after 10 s";
  UIRoot::Instance()->networkErrorGo->SetActive(false);  // the player closes the network panel
  RunSeconds(1.0);
  UICurrencyBar* bar = CurrencyBarManager::Instance()->currencyBar.get();
  ASSERT_NE(bar, nullptr);
  // Taken after the first spin was given up and before the second press, so it is the value the
  // bar has to hold until this spin's collect.
  const uint64_t shownCoins = bar->SoftCurrencyValue();
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(wheel->spinAndWinWheel->IsRotating());
  // The second request must have reached the server before any answer is pushed, or the answers
  // could arrive while only one spin had been asked for and the case would be a different one.
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::SpinRequest) == 2; }, 120));

  // Both answers come now, the given-up spin's first.
  spins_->silent = false;
  req spin;
  spin.set_type(req::SpinRequest);
  std::vector<req> answers;
  for (const UIWheelPanel::Prize* prize : {&coins[0], &coins[1]}) {
    // Set again for each answer, so that both are answered as free spins. The answers are made one
    // after the other from one running balance, so the second one's coins include the first one's
    // prize, and both collect in the same vector.
    spins_->freeSpinDue = true;
    spins_->nextPrize = {prize->type, prize->amount, false};
    ASSERT_TRUE(spins_->Answer(spin, answers));
  }
  ASSERT_EQ(answers.size(), 2u);
  // Sent in the order they were made: the given-up spin's answer must come first, because the test
  // is about the panel not taking it for the running spin's.
  for (const req& answer : answers) ASSERT_TRUE(peer_->Push(peer_->Connections(), answer));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Warning, "a spin result for no running spin"); }, 300))
      << "the late answer is not taken for this spin's";
  ASSERT_TRUE(RunUntil([&] { return !wheel->spinAndWinWheel->IsRotating(); }, 60 * 20));
  EXPECT_EQ(wheel->wantedSpinPrize.amount, coins[1].amount) << "the next spin's own prize";
  const UIWheelItem* sector = RestingSector(*wheel);
  ASSERT_NE(sector, nullptr);
  EXPECT_EQ(sector->GetSpinPrize().amount, coins[1].amount);
  // From 1000 coins, prizes of 100 and 250 must give 1350. Less means that the late prize was
  // lost, more that one was paid twice.
  EXPECT_EQ(static_cast<int64_t>(PlayerData::Instance()->userData.softCurrency), coins_ + coins[0].amount + coins[1].amount)
      << "both spins paid, once each";
  RunSeconds(1.0);
  EXPECT_EQ(bar->SoftCurrencyValue(), shownCoins) << "the late prize waits with this spin's for the collect";
}

TEST_F(WheelJourneyTest, TheLastOwnedSpinWithTheFreeOneDueSpinsTheGoldWheelThenFlipsToTheFreeOne) {
  // OpenTheWheel is not used here, because the owned spin has to be in place before the panel is
  // shown: the panel is expected to come up already as the gold wheel.
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  // The client and the scripted answers must agree on the one owned spin. If only the client knew
  // of it, the answer would be worked out from another count than the one the panel showed.
  PlayerData::Instance()->SetDailySpinOwned(1);
  spins_->ownedSpins = 1;
  UIRoot::ShowWheelPanel();
  Step(kFrame);
  UIWheelPanel* wheel = UIRoot::Instance()->wheelPanel->GetComponent<UIWheelPanel>();
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->freeSpin) << "an owned spin shows the gold wheel";
  ASSERT_TRUE(PressSpin(*wheel));
  // The owned spin goes before the free one that is also due; this flag, set by the press, records
  // that a free spin is still waiting, and the flip checked at the end depends on one being due.
  EXPECT_TRUE(wheel->freeSpinAvailableAfterGoldSpinCredit);
  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25));
  EXPECT_FALSE(wheel->isFreeSpin);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/CollectBtn/CollectLayer")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !wheel->IsSpinRoutineRunning(); }, 600));
  RunSeconds(1.0);
  EXPECT_TRUE(wheel->freeSpin) << "the free spin is due: the panel flipped to the free wheel";
  EXPECT_TRUE(wheel->isFreeSpin);
  EXPECT_EQ(PlayerData::Instance()->dailySpinOwned, 0) << "the server's spins left";
  // Still one request after the flip: turning to the free wheel only offers the next spin and does
  // not start it.
  EXPECT_EQ(peer_->CountOf(req::SpinRequest), 1u);
}

TEST_F(WheelJourneyTest, AWonTimedBagOpensOnTheBagPageWithoutAskingTheServer) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  // Makes the next answer a timed bag that carries its own reward, so nextPrize is not needed
  // here.
  spins_->timedBagPrize = 3100;
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25));
  EXPECT_TRUE(wheel->bagFound);
  EXPECT_EQ(wheel->wantedSpinPrize.type, "timed_bag_common");
  // A bag is opened and not collected, so the reveal offers the open button in place of the
  // collect button.
  ASSERT_TRUE(wheel->OpenBtn->gameObject()->activeInHierarchy());
  EXPECT_FALSE(wheel->collectBtn->activeInHierarchy());
  // Marks where the server's record of requests stands before the tap. The loop at the end reads
  // from this index on, so traffic from the start-up and the spin is left out.
  const size_t requestsBefore = peer_->Received().size();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/OpenBtn")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 300));
  // The static carries the reward from the spin's answer to the bag page. With it filled the page
  // has its cards at hand, which is why no bag request may follow.
  ASSERT_TRUE(UIOpenBagPage::PreOpenedBagReward.has_value());
  EXPECT_EQ(UIOpenBagPage::PreOpenedBagReward->products.size(), 2u) << "the spin's own cards";
  EXPECT_TRUE(UIOpenBagPage::FromSpinAndWin);
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 120)) << "the wheel closed";
  for (size_t i = requestsBefore; i < peer_->Received().size(); ++i)
    EXPECT_NE(peer_->Received()[i].type(), req::BagRequest) << "the bag came with the spin";
}

TEST_F(WheelJourneyTest, TheGoldWheelWithoutSpinsBuysOneFromTheStoreInsteadOfSpinning) {
  // The scripted answers and the session must both say that no free spin is due, and both before
  // the client starts, or the panel would open as the free wheel.
  spins_->freeSpinDue = false;
  SetSession(3600);
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->freeSpin);
  auto store = std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
  ASSERT_NE(store, nullptr);
  // A held purchase stays open until AnswerHeld is called, so the frozen state can be looked at
  // for as long as the checks need. A store that answered at once might be done before the first
  // of them.
  store->Script({platform::DesktopPurchasePlugin::Outcome::Held, ""});
  ASSERT_TRUE(PressSpin(*wheel));
  EXPECT_FALSE(wheel->spinAndWinWheel->IsRotating()) << "the purchase's pay-out starts the wheel";
  EXPECT_EQ(peer_->CountOf(req::SpinRequest), 0u);
  const auto* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  EXPECT_EQ(states->CurrentMinor().value_or(""), "Purchasing");
  EXPECT_FALSE(wheel->btSpin->interactable()) << "frozen while the store works";
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "behind a wait guard";
  // The cancel must undo each part of the freeze, so the spin button, the back button and the
  // inputs are checked separately after it.
  ASSERT_TRUE(store->AnswerHeld({platform::DesktopPurchasePlugin::Outcome::Cancelled, ""}));
  ASSERT_TRUE(RunUntil([&] { return wheel->btSpin->interactable(); }, 120)) << "the cancel frees the buttons";
  EXPECT_TRUE(wheel->btBack->gameObject()->activeInHierarchy());
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// Whatever ends the spin's purchase short of a spin, the client itself gives
// the buttons and the way back again.
TEST_F(WheelJourneyTest, EveryUnpaidEndOfTheSpinsPurchaseGivesTheButtonsBack) {
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  struct Case {
    const char* name;
    Outcome store;
    double seconds;  // the longest the player waits
  };
  const Case cases[] = {
      {"cancelled", Outcome::Cancelled, 2},
      {"failed", Outcome::Failed, 2},
      {"no answer within the time-out", Outcome::Held, 31},
  };
  spins_->freeSpinDue = false;
  SetSession(3600);
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  auto store = std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
  ASSERT_NE(store, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->Script({c.store, ""});
    // The cases share one wheel, so each starts from what the last one left. A button still frozen
    // by the case before shows up here, under the name of the case that could not begin.
    ASSERT_TRUE(wheel->btSpin->interactable());
    ASSERT_TRUE(PressSpin(*wheel));
    // Only a held purchase is sure to be open still after the press; a cancelled or failed one may
    // already have been answered and the guard lifted again.
    if (c.store == Outcome::Held) {
      EXPECT_FALSE(UIRoot::InputsEnabled()) << "behind the wheel's wait guard";
    }
    // The limit is counted in frames with two to spare: 2 s allow 122 frames, 31 s allow 1862.
    // Button and inputs must be free in the same frame, since either one alone would still keep
    // the player from spinning.
    ASSERT_TRUE(RunUntil([&] { return wheel->btSpin->interactable() && UIRoot::InputsEnabled(); },
                         static_cast<int>(c.seconds * 60) + 2));
    EXPECT_TRUE(wheel->btBack->gameObject()->activeInHierarchy());
    EXPECT_FALSE(wheel->spinRequested);
    EXPECT_EQ(peer_->CountOf(req::SpinRequest), 0u);
    // The store's late word on a held purchase changes nothing on the wheel.
    while (store->HeldCount() > 0) ASSERT_TRUE(store->AnswerHeld({Outcome::Cancelled, ""}));
    // The purchase side must be finished as well before the next case, or its press would meet a
    // purchase still in progress.
    ASSERT_TRUE(RunUntil([] { return !ZeviveDoVari::Instance()->PurchaseIsInProgress(); }, 120));
    RunSeconds(0.5);
    EXPECT_TRUE(wheel->btSpin->interactable());
    // The player closes the store's message before the next tap.
    UIRoot::RemoveFeedbackNegativeMessage();
    Step(kFrame);
  }
}

// A returning player arriving on the main page with the free spin due finds
// the wheel opening by itself, the inputs held 0.75 s; its info button lists
// every prize of the free wheel, and continue puts the list away.
TEST_F(WheelJourneyTest, ArrivingWithTheFreeSpinDueOpensTheWheelWhoseInfoListsEveryFreePrize) {
  // The client is started by hand because OpenTheWheel would show the panel itself, and this test
  // is about the panel coming up without being asked.
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([] { return GameManager::freeSpinPopupOpening; }, 600)) << "the start-up popup is offered";
  EXPECT_FALSE(GameManager::CanShowFreeSpinAvailable) << "once per allowance";
  EXPECT_FALSE(UIRoot::InputsEnabled());
  engine::GameObject* panelGo = UIRoot::Instance()->wheelPanel.get();
  ASSERT_NE(panelGo, nullptr);
  // Half a second after the popup was offered is just short of the 0.6 s delay, so the panel must
  // still be hidden; the wait after it then sees it appear.
  RunSeconds(0.5);
  EXPECT_FALSE(panelGo->activeInHierarchy()) << "the wheel waits 0.6 s";
  ASSERT_TRUE(RunUntil([&] { return panelGo->activeInHierarchy(); }, 60));
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "0.15 s more";
  // The inputs return 0.15 s after the panel, 0.6 + 0.15 = 0.75 s in all. 30 frames, half a
  // second, leave room for that but not for a guard that was forgotten.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 30));
  UIWheelPanel* wheel = panelGo->GetComponent<UIWheelPanel>();
  ASSERT_TRUE(wheel->freeSpin);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/BtInfo")) << driver.lastError();
  Step(kFrame);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* info = dynamic->GetElement<UIInfoWheelPanel>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->IsShown());
  const auto& rows = ConfigurationManager::Instance()->GetSpinPrizesFree();
  ASSERT_FALSE(rows.empty());
  // The wheel has ten sectors while the configuration may hold more prizes, so the list is
  // measured against the configured rows and not against the sectors.
  EXPECT_EQ(info->wheelInfoPrizeList.size(), rows.size()) << "every configured prize, not only the ten on the wheel";
  // The expected label is made by the item's own function, so the check is about the order, first
  // row first, and not about how an amount is written.
  EXPECT_EQ(info->wheelInfoPrizeList[0]->tfLabel->text(), UIWheelInfoPrizeItem::LabelFor(rows[0].amount));
  // The bag description is one object that changes its parent: among the items while the list is
  // shown, back under the root once it is closed. Both halves are checked, since left among the
  // items it would still be there at the next opening.
  EXPECT_EQ(info->bagDescrContainer->parent(), info->itemsParent->transform());

  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Dynamic/UIInfoWheelPanel/content/root/Continue")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !info->IsShown(); }, 120));
  EXPECT_EQ(info->bagDescrContainer->parent(), info->root->transform());
  EXPECT_TRUE(panelGo->activeInHierarchy()) << "the wheel stays";
}

// The half-stadium stands behind the wheel only while the panel is up; the
// inner arc glows light for the reveal alone; the spin buttons shine only
// while they take a tap and shrink while the wheel turns.
TEST_F(WheelJourneyTest, TheStadiumShowsWhileTheWheelIsUpAndTheInnerGlowsOnlyDuringTheReveal) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->freeSpin);
  // The size is checked besides the pointer, so that an empty picture does not pass for the
  // stadium.
  for (const engine::ui::Image* half : {wheel->leftBG.get(), wheel->rightBG.get()}) {
    ASSERT_NE(half, nullptr);
    ASSERT_NE(half->sprite(), nullptr);
    EXPECT_GT(half->sprite()->rect().width, 0.0f);
  }
  // The two glows are read together as one state. activeSelf asks for each object's own switch, so
  // the answer does not depend on whether a parent is shown.
  auto glowsShown = [&] {
    return wheel->wheelArcInternalGlow->gameObject()->activeSelf() && wheel->wheelArcInternalGlow2->gameObject()->activeSelf();
  };
  EXPECT_FALSE(glowsShown());
  PageDriver texts(harness());
  EXPECT_EQ(texts.TextOf(std::string(kPanel) + "/Footer/BottomFree/tfText"), "One free spin a day: spin and win!");
  EXPECT_EQ(texts.TextOf(std::string(kPanel) + "/Footer/BottomFree/tfBagsDescr"), "Bags won on the wheel open at once.");
  RunSeconds(0.5);
  EXPECT_TRUE(wheel->ShineBtnEffect_Free->activeSelf()) << "the free button takes a tap";
  EXPECT_FALSE(wheel->ShineBtnEffect_Gold->activeSelf()) << "the gold button is not offered";

  // A prize already on the wheel is asked for, so the reveal below comes without a sector being
  // rewritten first.
  spins_->nextPrize = {wheel->spinPrizesOnWheel[1].type, wheel->spinPrizesOnWheel[1].amount, false};
  ASSERT_TRUE(PressSpin(*wheel));
  RunSeconds(0.5);
  EXPECT_FALSE(wheel->ShineBtnEffect_Free->activeSelf());
  EXPECT_TRUE(wheel->spinBtnReleasedAnim->activeSelf());
  // The pressed button settles at 96 % of its size. The tolerance of 0.005 is far smaller than the
  // 0.04 between pressed and released, so the two cannot be mixed up.
  EXPECT_NEAR(wheel->btSpinFree->transform()->localScale().x, 0.96f, 0.005f);
  EXPECT_TRUE(wheel->raysPulseAnim->isPlaying());
  EXPECT_FALSE(glowsShown());

  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25));
  const auto* prizePanel = wheel->prizeFeedbackGo->GetComponent<engine::Animation>();
  ASSERT_NE(prizePanel, nullptr);
  EXPECT_TRUE(prizePanel->IsPlaying("wheel_prize_panel_enter"));
  EXPECT_TRUE(glowsShown());
  EXPECT_FALSE(wheel->spinBtnReleasedAnim->activeSelf());
  EXPECT_FALSE(wheel->wheelAudioSource->isPlaying()) << "the wheel's turning sound ends with the turn";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/CollectBtn/CollectLayer")) << driver.lastError();
  // Three things have to end before the look can be judged: the reveal, the spin request, and the
  // panel's turn from the free to the gold side. While it still turns, glows and shine may belong
  // to either side.
  ASSERT_TRUE(RunUntil([&] { return !wheel->prizeFeedbackGo->activeInHierarchy() && !wheel->spinRequested &&
                                    wheel->panelRotState == UIWheelPanel::PanelRotState::Normal; }, 900));
  EXPECT_FALSE(glowsShown());
  RunSeconds(0.5);
  EXPECT_NEAR(wheel->btSpin->transform()->localScale().x, 1.0f, 0.005f);
  EXPECT_FALSE(wheel->freeSpin) << "flipped to the gold wheel";
  EXPECT_TRUE(wheel->ShineBtnEffect_Gold->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return wheel->btBack->gameObject()->activeInHierarchy() && UIRoot::InputsEnabled(); }, 600));
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/BtBack")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !wheel->gameObject()->activeInHierarchy(); }, 600));
  // Read after the panel has closed: the image objects still exist, only their sprites are gone.
  // The next opening therefore has to set them again.
  EXPECT_EQ(wheel->leftBG->sprite(), nullptr) << "the picture is let go with the panel";
  EXPECT_EQ(wheel->rightBG->sprite(), nullptr);
}

// The gold button's label stands over the price when one is shown and drops
// 15 units when none is; a price refresh with the panel up moves it again.
TEST_F(WheelJourneyTest, TheGoldLabelDropsWhenNoPriceIsShownUnderIt) {
  spins_->freeSpinDue = false;
  SetSession(3600);
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->freeSpin);
  ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(config->generalDictionary.has_value());
  // The panel's stored starting position is the reference for all the cases. Measured from it, the
  // drops must not add up: each case without a price ends 15 units below it, not 30 the second
  // time.
  const engine::Vector2 top = wheel->goldSpinBtnLabelDefaultPos;
  struct Case {
    const char* priceSwitch;  // the cell's value, as JSON
    bool priceShown;
    float drop;
  };
  // A cell that is no text cannot be read: the panel shows no price and stays up.
  for (const Case& c : {Case{R"("false")", false, 15.0f}, Case{R"("true")", true, 0.0f}, Case{"1", false, 15.0f},
                        Case{R"("true")", true, 0.0f}, Case{R"("false")", false, 15.0f}}) {
    SCOPED_TRACE(c.priceSwitch);
    // The case's string carries its own quotation marks, so "true" and "false" arrive in the cell
    // as texts while 1 arrives as a number, which is the cell that cannot be read as a text.
    const std::string cell = std::string(R"({"showGoldSpinPrice": {"_value": )") + c.priceSwitch + "}}";
    const QRT::JSON::Json::Value parsed = QRT::JSON::Json::Deserialize(cell);
    // The cell is replaced in the live configuration, and nothing on the panel moves until
    // RefreshPrices reads it again. The call therefore has to follow each change.
    config->generalDictionary->Set("showGoldSpinPrice", *parsed.AsObject()->Find("showGoldSpinPrice"));
    wheel->RefreshPrices();
    EXPECT_EQ(wheel->tfSpinGoldDown->gameObject()->activeSelf(), c.priceShown);
    // The pressed-down labels say the same; no badge shows, so the price follows the switch.
    EXPECT_FALSE(wheel->spinBadgeGo->activeSelf());
    EXPECT_EQ(wheel->tfSpinGoldDisabledDown->gameObject()->activeSelf(), c.priceShown);
    EXPECT_EQ(wheel->tfSpinGoldDisabledUp->text(), wheel->tfSpinGoldUp->text());
    EXPECT_EQ(wheel->tfSpinGoldDisabledDown->text(), wheel->tfSpinGoldDown->text());
    // The label may move only downwards; x is compared as well, so a refresh that shifted it
    // sideways would be noticed.
    const engine::Vector2 at = wheel->tfSpinGoldUp->rectTransform()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, top.x);
    EXPECT_FLOAT_EQ(at.y, top.y - c.drop);
  }
}

// Each wheel has its own look, and the reveal plays the effect of the prize's
// kind with the stars until each effect's time is up.
TEST_F(WheelJourneyTest, EachWheelHasItsLookAndTheRevealPlaysThePrizesEffectForItsTime) {
  UIWheelPanel* wheel = OpenTheWheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->freeSpin);
  // Compares what is shown with the panel's own colour fields, so tuning a colour there does not
  // break the test. The released glow and the pointer's sprite names are fixed here instead and
  // must be changed together with the panel.
  auto expectLook = [&](bool isFree) {
    SCOPED_TRACE(isFree ? "the free look" : "the gold look");
    EXPECT_EQ(wheel->WheelParticles_Free->activeSelf(), isFree);
    EXPECT_EQ(wheel->WheelParticles_Gold->activeSelf(), !isFree);
    EXPECT_EQ(wheel->goldAdditionalGlow->activeSelf(), !isFree);
    EXPECT_EQ(wheel->leftBG->color(), isFree ? wheel->backGroundColorFree : wheel->backGroundColorGold);
    EXPECT_EQ(wheel->bg->color(), isFree ? wheel->bgColorFree : wheel->bgColor);
    EXPECT_EQ(wheel->bgStroke->color(), isFree ? wheel->bgStrokeColorFree : wheel->bgStrokeColor);
    EXPECT_EQ(wheel->wheelArc2->color(), isFree ? wheel->wheelArcColorFree : wheel->wheelArcColor);
    EXPECT_EQ(wheel->wheelArcInternalGlow2->color(), isFree ? wheel->wheelArcGlowColorFree : wheel->wheelArcGlowColor);
    const engine::Color released = isFree ? engine::Color(engine::Color32(53, 214, 74, 255))
                                          : engine::Color(engine::Color32(255, 236, 81, 255));
    EXPECT_EQ(wheel->buttonReleasedEffectGlow->color(), released);
    // back() on an empty vector is undefined, hence the assertion. Inside a lambda it ends only
    // the lambda; the test goes on after it, already marked as failed.
    ASSERT_FALSE(wheel->arcLightImages.empty());
    EXPECT_EQ(wheel->arcLightImages.back()->color(), isFree ? wheel->arcLightsColorFree : wheel->arcLightsColor);
    EXPECT_EQ(wheel->feedbackPrizeRays.front()->color(),
              isFree ? wheel->feedbackPrizeRaysColorFree : wheel->feedbackPrizeRaysColor);
    // The pointer takes its look's sprite from the sprite database.
    const std::shared_ptr<engine::Sprite> pointer =
        UIData::Get()->GetSpriteByName(isFree ? "bag_arrow" : "premium_arrow");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(wheel->arrow->sprite(), pointer);
  };
  expectLook(true);
  // If the two colours were equal, the background check in expectLook could not tell one wheel
  // from the other, so the difference is asserted separately.
  EXPECT_NE(wheel->bgColorFree, wheel->bgColor) << "the two looks differ";
  EXPECT_EQ(wheel->tfTitleGlow->text(), wheel->tfTitle->text());
  EXPECT_EQ(wheel->tfTitleGoldGlow->text(), wheel->tfTitle->text());
  EXPECT_FALSE(wheel->tfRibbonFree->text().empty());
  EXPECT_NE(wheel->tfRibbonFree->text(), wheel->tfRibbonGold->text());

  // Starts at the size of the list, meaning not found, which the assertion after the loop relies
  // on. The loop does not stop at a hit, so the last coin sector is the one used.
  size_t coins = wheel->spinPrizesOnWheel.size();
  for (size_t i = 0; i < wheel->spinPrizesOnWheel.size(); ++i)
    if (wheel->spinPrizesOnWheel[i].type == "coins") coins = i;
  ASSERT_LT(coins, wheel->spinPrizesOnWheel.size());
  spins_->nextPrize = {"coins", wheel->spinPrizesOnWheel[coins].amount, false};
  ASSERT_TRUE(PressSpin(*wheel));
  ASSERT_TRUE(RunUntil([&] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25));
  Step(kFrame);
  // Just the effect of the won kind may play beside the stars, so the other two are checked to be
  // still: a reveal that started them all would pass the first two lines.
  EXPECT_TRUE(wheel->prizeGoldFx->isPlaying()) << "coins play the gold effect";
  EXPECT_TRUE(wheel->prizeStarsFx->isPlaying());
  EXPECT_FALSE(wheel->prizeCoinsFx->isPlaying());
  EXPECT_FALSE(wheel->prizeBagFx->isPlaying());
  // The gold effect runs for its duration only, even while the panel waits for the collect.
  RunSeconds(wheel->prizeGoldFx->duration() + 0.2f);
  EXPECT_TRUE(wheel->prizeFeedbackGo->activeInHierarchy());
  EXPECT_FALSE(wheel->prizeGoldFx->isPlaying());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/PrizeFeedback/CollectBtn/CollectLayer")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !wheel->IsSpinRoutineRunning() && !wheel->spinRequested &&
                                    wheel->panelRotState == UIWheelPanel::PanelRotState::Normal; }, 900));
  // The free spin is used up and the panel has finished its turn, so the same checks now run for
  // the gold side. Asserted first, because expectLook(false) on a wheel that is still free would
  // fail line after line without saying why.
  ASSERT_FALSE(wheel->freeSpin);
  expectLook(false);
}

}  // namespace wheel_journey_test
