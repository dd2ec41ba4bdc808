/*
 * Checks the special-event step against a real events manager, blackboard and panel, and the
 * selector and static helpers on their own. The fixture fills the blackboard so that the step is
 * due, and each test bends one or two values. A test plays a match by giving the progress before
 * and after it, enters the step, lets a frame pass, then reads the blackboard, the container's
 * animator state and the panel.
 */
#include "events/postmatch/SpecialEvents.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/behaviourtree/BlackBoard.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/postmatch/SpecialEventSelector.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "engine/ui/Selectable.h"
#include "protocol/adverts.pb.h"

namespace special_events_step_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Quillon::BehaviourTree::BlackBoard;
using Quillon::BehaviourTree::ObjectRef;
using Quillon::BehaviourTree::Value;

// The row spans levels 1 to 99 and attempts 0 to 99, so the level 5 player made by At falls inside
// it and the prize is found.
constexpr const char* kStepSheets = R"({
  "cupEventsStagePrizes": [
    {"rewardId": "prize", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10}]
})";

constexpr int32_t kEvent = 7;

// Event 7: three lives, four stages (ids 11 .. 14), a prize on the second.
SpecialEventsManager::Events StepEvent() {
  auto event = std::make_shared<CustomSpecialEventDescription>();
  event->id = kEvent;
  event->numberOfLifes = 3;
  // Id and position differ on purpose (11 + key against key), so code that mixes them up finds the
  // wrong stage or none.
  for (int32_t key = 0; key < 4; ++key) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 11 + key;
    stage->stagePosition = key;
    // Only stage 12 has a prize: winning it gives the prize look, while winning stage 11 is a
    // plain win.
    if (key == 1) {
      stage->rewardId = "prize";
      stage->cup = SpecialEventCup::Gold;
    }
    event->stages[key] = stage;
  }
  return {{kEvent, event}};
}

EventProgressData At(int32_t stage, uint32_t lives, bool playing) {
  EventProgressData p;
  p.stageId = stage;
  p.lifesRemaining = lives;
  p.isPlaying = playing;
  p.playerStartLevel = 5;
  return p;
}

// Only the interface end and the session end vary between tests. A negative value puts that moment
// in the past, and the defaults keep both an hour ahead.
EventCountdowns Running(float uiEnd = 3600, float endSession = 3600) {
  return EventCountdowns{-1, -1, endSession, endSession, uiEnd, 7200};
}

class SpecialEventsStepTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kStepSheets);
    // Preferences become ready over several updates, first the general ones and then the user's,
    // so each stage is pumped to its end before the events manager is created.
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("player-7");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    events = CreateWith<SpecialEventsManager>("events");
    const SpecialEventsManager::Events configured = StepEvent();
    // The same description object is handed to the manager, so a test can change hasFixedLength
    // later and the active event sees it.
    described = configured.begin()->second;
    events->Initialize(configured, {});
    // A static flag that outlives the fixture, so TearDown puts it back for the tests that follow.
    GameManager::isInSpecialEventMode = true;

    // The page's panel under its container, whose animator tells the event's state.
    engine::GameObject* container = CreateObject("ProgressPanelContainer");
    // The animator sits on the panel's parent because that is where AnimatePanel looks for it; on
    // the panel itself no state would ever change.
    containerAnim = container->AddComponent<engine::Animator>();
    ASSERT_TRUE(containerAnim->SetController("RewardProgressPanel"));
    engine::GameObject* panelObject = CreateObject("Panel", container);
    panel = panelObject->AddComponent<UISpecialEventProgressPanel>();
    panel->panelAnimation = panelObject->AddComponent<engine::Animation>();
    for (const char* clip : {"SPProgress@Show", "SPProgress@Text"}) {
      panel->panelAnimation->AddClip(std::make_shared<engine::AnimationClip>(clip, 0.5f, false), clip);
    }
    panel->lostText = CreateObject("Lost", panelObject)->AddComponent<LocalizedText>();
    panel->particles = CreateObject("Particles", panelObject);
    // Switched off first, so that finding the particles active later proves the step turned them
    // on.
    panel->particles->SetActive(false);

    step = CreateObject("Sequence")->AddComponent<SpecialEvents>();
    step->SetBlackboard(board);
    board->WriteProperty("won", true);
    board->WriteProperty("levelUp", false);
    board->WriteProperty("isCareerInSinglePlayer", false);
    board->WriteProperty("shouldShowSpecial", true);
    // The step has no page animator here, so this flag alone lets it show.
    board->WriteProperty("feeDone", true);
    board->WriteProperty("specialShown", false);
    // The outcome flags start as false, so a test that expects true can only pass if the step
    // wrote it.
    board->WriteProperty("specialEventIsPlayable", false);
    board->WriteProperty("extraLifeInTournament", false);
    // The game object is stored and not the component, which takes ReadPanel through its component
    // lookup.
    board->WriteProperty("specialEventProgress", Value{ObjectRef(panelObject)});
  }
  void TearDown() override {
    GameManager::isInSpecialEventMode = false;
    SheetsFixture::TearDown();
  }
  // Polls for up to 5000 rounds of at least a millisecond, so about five seconds or more, and then
  // gives false so that the caller's assertion fails instead of hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The status before the match, then the one the match's result brought.
  void Played(const EventProgressData& before, const EventProgressData& after, bool canRefill = false,
              EventCountdowns countdowns = Running()) {
    // Two calls are needed: the update turns the first status into the previous progress, which
    // the step uses to find the stage that was won.
    events->SetActiveEvent(kEvent, before, countdowns, canRefill);
    events->UpdateActiveEvent(after, countdowns, canRefill);
    ASSERT_TRUE(events->HasActiveEvent());
  }
  // The step, then the frame in which the animators take its states.
  void Enter() { step->OnEnter({}); }
  // An entry that is missing or not a bool makes std::get throw, so each check also proves that
  // the value exists with the right type.
  bool BoolAt(const char* key) { return std::get<bool>(board->ReadProperty(key)); }
  bool ContainerIn(const char* state) { return containerAnim->GetCurrentAnimatorStateInfo(0).IsName(state); }

  SpecialEventsManager* events = nullptr;
  std::shared_ptr<SpecialEventDescription> described;
  std::shared_ptr<BlackBoard> board = std::make_shared<BlackBoard>();
  engine::Animator* containerAnim = nullptr;
  UISpecialEventProgressPanel* panel = nullptr;
  SpecialEvents* step = nullptr;
};

TEST_F(SpecialEventsStepTest, AWonPrizeStageShowsThePanelWithoutExitAndStaysPlayable) {
  // The match was played on stage 12, which has the prize, and the player now stands on 13, which
  // has none. The no_exit state thus shows that the earlier stage was consulted.
  Played(At(12, 3, true), At(13, 3, true));
  Enter();
  Step();
  EXPECT_TRUE(BoolAt("specialShown"));
  EXPECT_TRUE(BoolAt("specialEventIsPlayable"));
  // SetUp does not write this key, so reading it at all shows that the step cleared it itself.
  EXPECT_FALSE(BoolAt("eventJustLost"));
  EXPECT_TRUE(ContainerIn("no_exit"));
  EXPECT_TRUE(panel->panelAnimation->IsPlaying("SPProgress@Show"));
  EXPECT_TRUE(panel->particles->activeSelf());
  EXPECT_EQ(step->OnExecute(0.0f), Quillon::BehaviourTree::NodeStatus::Success) << "the step runs inside its entry";
}

// Each case goes through the same lost last life; the first allows the offer and the others each
// remove one condition.
TEST_F(SpecialEventsStepTest, TheLastLifeLostEndsPlayAndOffersTheExtraLifeOnlyWhenEverythingAllowsIt) {
  auto* ads = CreateWith<ReroraVideoAds>("ReroraVideoAds");
  // The adverts answer as the composition root has them answer.
  SpecialEvents::hooks().extraLifeVideoOffered = [ads] { return ads->ShouldShowVideoButtonForCupEvent(); };
  protocol::video_ads videos;
  videos.mutable_video_cup_event_data()->set_cooldown(5);
  struct Case {
    const char* name;
    bool canRefill, videoOn;
    bool lastChance;  // an endless event past its session's end
    bool offered;
  };
  // The lost look must be the same in all four rows; only the offer differs.
  const Case cases[] = {
      {"all allowed", true, true, false, true},
      {"no refill", false, true, false, false},
      {"no video button", true, false, false, false},
      {"last chance", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no video data the adverts have no button to show, which is how the third case loses its
    // offer.
    ads->OnDataFromSessionStateReceived(c.videoOn ? &videos : nullptr);
    board->WriteProperty("won", false);
    // Without this reset the second case would find the step already shown and would check the
    // first one's leftovers.
    board->WriteProperty("specialShown", false);
    // The step only ever sets this flag to true, so a stale offer has to be cleared between cases.
    board->WriteProperty("extraLifeInTournament", false);
    // Last chance needs both an event without fixed length and a session end in the past. The
    // interface end stays an hour ahead, or the ended look would come first.
    described->hasFixedLength = !c.lastChance;
    // One life becomes none and play stops, the pair of conditions for the lost look.
    Played(At(12, 1, true), At(12, 0, false), c.canRefill, Running(3600, c.lastChance ? -1.0f : 3600.0f));
    if (c.lastChance) {
      ASSERT_TRUE(events->GetActiveEvent(false)->IsInLastChanceState());
    }
    Enter();
    Step();
    EXPECT_TRUE(BoolAt("eventJustLost"));
    EXPECT_FALSE(BoolAt("specialEventIsPlayable"));
    EXPECT_TRUE(ContainerIn("finished"));
    EXPECT_TRUE(panel->panelAnimation->IsPlaying("SPProgress@Text"));
    EXPECT_EQ(panel->lostText->localizationId, "special_event_lost_all_lifes");
    ASSERT_EQ(panel->lostText->replacementConfs.size(), 1u);
    EXPECT_EQ(panel->lostText->replacementConfs[0].oldValue, "$");
    // The text names the event's three lives, not the zero that remain.
    EXPECT_EQ(panel->lostText->replacementConfs[0].newValue, "3");
    EXPECT_EQ(BoolAt("extraLifeInTournament"), c.offered);
  }
  // The hooks are static and the bound function holds this test's adverts object, so it must not
  // stay bound after the test.
  SpecialEvents::hooks().extraLifeVideoOffered = nullptr;
}

TEST_F(SpecialEventsStepTest, EndedOrPlainProgressAndAWaitingFeeGiveTheirOwnLook) {
  // The interface end has passed: the ended notice, nothing more to play.
  Played(At(12, 3, true), At(13, 3, true), false, Running(-1));
  board->WriteProperty("won", false);
  Enter();
  Step();
  // Three lives remain, so the notice can only come from the passed interface end.
  EXPECT_EQ(panel->lostText->localizationId, "world_cup_notice_ended");
  EXPECT_TRUE(ContainerIn("finished"));
  EXPECT_FALSE(BoolAt("specialEventIsPlayable"));

  // A plain stage won while lives remain.
  board->WriteProperty("specialShown", false);
  board->WriteProperty("won", true);
  // Stage 11 has no prize and lives remain, so neither the prize look nor the lost look applies.
  Played(At(11, 3, true), At(12, 3, true));
  Enter();
  Step();
  EXPECT_TRUE(ContainerIn("normal"));
  EXPECT_TRUE(BoolAt("specialEventIsPlayable"));

  // The coins are still counting and the points moment has not come: nothing yet.
  board->WriteProperty("specialShown", false);
  // With no page animator either, nothing is left to open the step.
  board->WriteProperty("feeDone", false);
  // Moves the container out of "normal", left by the part before, so that any look the step chose
  // would be noticed.
  containerAnim->Play("disabled");
  Enter();
  Step();
  EXPECT_FALSE(BoolAt("specialShown"));
  EXPECT_TRUE(ContainerIn("disabled"));
  // A step that shows nothing must still finish, or the reward sequence would stop here.
  EXPECT_EQ(step->OnExecute(0.0f), Quillon::BehaviourTree::NodeStatus::Success);
}

TEST_F(SpecialEventsStepTest, WithoutAVisibleEventOnlyTheBackButtonComes) {
  // Shown for the match, but the event went away before the step.
  engine::GameObject* back = CreateObject("Back");
  back->SetActive(false);
  step->btBackStandard = back->AddComponent<engine::ui::Button>();
  // Played is never called, so the manager has no active event although the blackboard says the
  // special step is due.
  Enter();
  EXPECT_TRUE(BoolAt("specialShown"));
  EXPECT_TRUE(back->activeSelf());
  // The panel is found, but AnimatePanel returns before it writes this key, so the false from
  // SetUp remains.
  EXPECT_FALSE(BoolAt("specialEventIsPlayable")) << "no event, no state written";
}

TEST_F(SpecialEventsStepTest, AFlagOfAnotherKindIsTheTreesCastError) {
  // An int 1 is not taken for true; the entry fails at its first flag.
  board->WriteProperty("won", int32_t{1});
  EXPECT_THROW(Enter(), Quillon::BehaviourTree::BlackBoardError);
  // The flag is mended so that the second entry gets as far as the panel lookup. specialShown is
  // still false, because the first entry threw before writing anything.
  board->WriteProperty("won", true);
  // A live object without the panel component is an error, unlike an empty entry, which just means
  // no panel.
  board->WriteProperty("specialEventProgress", Value{ObjectRef(CreateObject("NotAPanel"))});
  Played(At(12, 3, true), At(13, 3, true));
  EXPECT_THROW(Enter(), Quillon::BehaviourTree::BlackBoardError);
}

TEST(SpecialEventsKnockout, TheCollectPopupFollowsThePrizesAndThePass) {
  using P = SpecialEvents::CollectPopup;
  struct Case {
    bool hasFree, hasVip, holder;
    P popup;
  };
  // The eight rows are every combination of the three flags. Rows with no VIP prize come in pairs
  // with the same popup, which shows that the pass makes no difference there.
  const Case cases[] = {
      {true, true, false, P::FreeUser},       {true, true, true, P::GenericFreeAndVip},
      {true, false, false, P::GenericNoVipPrize}, {true, false, true, P::GenericNoVipPrize},
      {false, true, true, P::GenericVipOnly}, {false, true, false, P::FreeUserVipPrize},
      {false, false, false, P::Feedback},     {false, false, true, P::Feedback},
  };
  for (const Case& c : cases) {
    // On failure the three flags are printed together, so 101 means a free prize, no VIP prize and
    // a pass holder.
    EXPECT_EQ(SpecialEvents::CollectPopupFor(c.hasFree, c.hasVip, c.holder), c.popup)
        << c.hasFree << c.hasVip << c.holder;
  }
}

TEST(SpecialEventsKnockout, TheKnockedOutTextGivesItsFirstAndThirdLines) {
  // The blank second line is the gap that gets dropped.
  const auto three = SpecialEvents::SplitLoseText("Out\n\nNext time");
  EXPECT_EQ(three.message, "Out");
  EXPECT_EQ(three.lowerMessage, "Next time");
  // The second line is not moved up into the lower message; it is left out.
  const auto two = SpecialEvents::SplitLoseText("Out\nNext time");
  EXPECT_EQ(two.message, "Out");
  EXPECT_EQ(two.lowerMessage, "") << "fewer than three lines: no lower message";
  // Empty text gives no lines, so this guards against reading a first line that is not there.
  EXPECT_EQ(SpecialEvents::SplitLoseText("").message, "");
}

// The selector reads only the blackboard, so the bare engine fixture is enough, with no events,
// sheets or preferences.
class SpecialEventSelectorTest : public EngineFixture {};

TEST_F(SpecialEventSelectorTest, TheFlagRoutesTheSequenceAndAMissingOrOtherValueIsAnError) {
  using R = SpecialEventSelector::Results;
  auto* selector = CreateObject("Sequence")->AddComponent<SpecialEventSelector>();
  auto board = std::make_shared<BlackBoard>();
  selector->SetBlackboard(board);
  // The board is still empty here, so the missing key must give Error and not count as false.
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(R::Error));
  board->WriteProperty("shouldShowSpecial", true);
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(R::InSpecialEvent));
  board->WriteProperty("shouldShowSpecial", false);
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(R::NoSpecialEvent));
  // A number is not converted to a flag. Unlike the step, which throws on a wrong type, the
  // selector answers with a result.
  board->WriteProperty("shouldShowSpecial", int32_t{1});
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(R::Error));
}

}  // namespace special_events_step_test
