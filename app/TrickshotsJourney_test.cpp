// Street trickshots through the client's own start-up, with the loopback game
// server answering: the session names a current schedule, the street stadium
// comes from the content host, the main page's trickshots entry stages the
// mode, a free run is played with scripted taps and swipes, its scores reach
// the server one per step, the server's new track state makes ranks
// claimable, a rank is claimed, and the player leaves for the main page.

#include <chrono>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/input/Input.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace trickshots_journey {

using protocol::req;
using Status = RYSeasonPass::SeasonManager::ItemDataStatus;

constexpr int32_t kFinger = 0;

class TrickshotsJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                                                  {freekick::testing::TrickshotsAnswers::StreetStadiumBundle()});
    CompleteSessionPlayer(
        5,
        [this](protocol::session_state& data) {
          data.set_user_level(5);
          *data.mutable_streetsoccer_schedule_data() = tricks_.Schedule();
        },
        [this](const req& request, std::vector<req>& replies) { return tricks_.Answer(request, replies); });
  }

  std::vector<req> ReceivedOf(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }

  // Plays the run: each step is answered inside its perfect window, a tap as a
  // touch, a swipe as a touch drawn in the step's direction. Returns the steps played.
  int32_t PlayTheRun(TrickshotsManager& mode) {
    std::set<std::pair<int32_t, int32_t>> answered;
    bool lifting = false;
    engine::Vector2 liftAt{};
    for (int32_t frame = 0; frame < 3000 && mode.trickshotBt->Executing(); ++frame) {
      if (lifting) {
        engine::Input::InjectTouchEnd(kFinger, liftAt);
        lifting = false;
      } else if (const TrickshotsManager::Trickshot* trick = mode.GetCurrentTrickData();
                 trick != nullptr && trick->data != nullptr && mode.animationOnGoing) {
        const float t = mode.CurrentAnimationAbsoluteTimer();
        for (const TricksData::QTE& step : trick->data->qtes) {
          const bool inside = t >= step.perfectTimeLow + 0.03f && t <= step.perfectTimeHigh - 0.05f;
          if (!inside || !answered.insert({trick->id, step.index}).second) continue;
          // Low on the left, clear of the lobby's buttons the match scene still has up.
          const engine::Vector2 from{20, 20};
          const float angle = static_cast<float>(step.swipeType) * 3.14159265f / 180;
          liftAt = step.qteType == 1 ? from + engine::Vector2{std::cos(angle), std::sin(angle)} * 120 : from;
          engine::Input::InjectTouchBegin(kFinger, from);
          lifting = true;
        }
      }
      Step(kFrame);
      // The connection's threads keep pace, as in RunUntil.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return static_cast<int32_t>(answered.size());
  }

  freekick::testing::TrickshotsAnswers tricks_;
};

TEST_F(TrickshotsJourneyTest, AFreeRunFromTheMainPageSendsItsScoresAndClaimsTheRankItReached) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));

  // The session's schedule made the mode and opened it; the stadium comes down.
  TrickshotsManager* mode = TrickshotsManager::Instance();
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->hasDataFromServer) << "sheets read " << mode->allTrickshotSchedule.has_value() << " rows "
                                      << (mode->allTrickshotSchedule ? mode->allTrickshotSchedule->size() : 0)
                                      << " ticket " << TrickshotsManager::ticketId;
  EXPECT_EQ(mode->rewarTrackId, freekick::testing::TrickshotsAnswers::kTrackId);
  EXPECT_TRUE(mode->IsFreeTicketAvailable());
  EXPECT_TRUE(mode->IsMinigameActiveAndVisible());
  EXPECT_EQ(mode->GetAvailableTickets(), 1) << "no tickets owned, the free entry ready";
  EXPECT_EQ(mode->RewardProgressionHandler().trickshotRewardsByRank.size(), 3u);
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::hooks().isStadiumBundleCached(TrickshotsManager::STADIUM_BUNDLE); },
                       3000))
      << "the street stadium from the content host";

  // The main page's entry stages the mode and asks for the track.
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 600));
  page->OnStreetTricks();
  ASSERT_TRUE(RunUntil([&] { return mode->ChallengeOnGoing; }, 600));
  // The set-up's end opens the page's visit.
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_TRUE(ReroraAnalyticsEvents::Instance()->trickshotPageSessionData.IsVisitStarted());
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastPage(), "TrickshotsPage");
  EXPECT_TRUE(Rerora::GameplayManager::Services().TrickshotsChallengeOnGoing());
  ASSERT_TRUE(RunUntil([&] { return mode->RewardProgressionHandler().claimedPrizes.has_value(); }, 600))
      << "231 answered by 232";
  EXPECT_EQ(ReceivedOf(req::StreetsoccerRewardTrackRequest).size(), 1u);
  EXPECT_EQ(mode->RewardProgressionHandler().GetCurrentRank(), 1);

  // Play: the tutorial's button starts the free run.
  mode->StartRoutine(mode->StartTutorial());
  Step(kFrame);
  ASSERT_TRUE(mode->waitingForTutorialTap);
  mode->SetTutorialSeen();
  ASSERT_TRUE(mode->trickshotBt->Executing());
  EXPECT_FALSE(mode->IsPremiumChallenge());
  EXPECT_FALSE(mode->IsFreeTicketAvailable());
  EXPECT_FLOAT_EQ(mode->GetTimeRemainingUntilFreeTicket(), 300.0f) << "until the server's value arrives";
  std::vector<std::string> walked;
  mode->trickshotBt->onNodeTransition.Subscribe([&](const Quillon::BehaviourTree::BehaviourTree::Connection& c) {
    walked.push_back(c.to ? c.to->NodeName() : std::string("?"));
  });
  const int32_t played = PlayTheRun(*mode);
  std::string path;
  for (const std::string& n : walked) path += n + " ";
  SCOPED_TRACE(path + (mode->ChallengeOnGoing ? "staged" : "left") + " clock " +
               std::to_string(mode->CurrentAnimationAbsoluteTimer()) + " page " + UIManager::ActivePageName());
  EXPECT_FALSE(mode->trickshotBt->Executing()) << "the run ends";
  EXPECT_EQ(played, 5) << "three juggling steps and two shot steps";
  EXPECT_EQ(ReceivedOf(req::StreetsoccerConsumeRequest).size(), 1u);

  // One score per step, each perfect.
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(req::StreetsoccerScoreRequest).empty(); }, 300));
  const req scores = ReceivedOf(req::StreetsoccerScoreRequest).front();
  ASSERT_EQ(scores.streetsoccer_score_request_data().streetsoccer_score_data_size(), 5);
  for (const protocol::streetsoccer_score& s : scores.streetsoccer_score_request_data().streetsoccer_score_data())
    EXPECT_EQ(s.score(), 100u) << "trick " << s.trick_id() << " step " << s.qtev_id();
  EXPECT_EQ(mode->SessionScore(), 500);

  // The server's 237: 500 points reach rank 2 of 100, 300, 600; the next free entry is the server's.
  ASSERT_TRUE(RunUntil([&] { return mode->RewardProgressionHandler().GetTotalPoints() == 500; }, 600));
  TrickshotsRewardProgressionHandler& track = mode->RewardProgressionHandler();
  EXPECT_EQ(track.GetCurrentRank(), 3);
  EXPECT_EQ(track.GetClaimablePrizesRanks(), (std::vector<int32_t>{1, 2}));
  EXPECT_GT(mode->GetTimeRemainingUntilFreeTicket(), 3600.0f);

  // The first claimable rank is claimed; its coins come with the prize popup.
  mode->ServerHandler().CollectPrizeRequest(track.GetClaimablePrizesRanks().front());
  ASSERT_TRUE(RunUntil([&] { return track.claimPrizeResponseArrived; }, 600));
  EXPECT_TRUE(track.claimPrizeSuccess);
  EXPECT_EQ(track.GetFreePrizeStatus(1), Status::CLAIMED);
  EXPECT_EQ(track.GetClaimablePrizesRanks(), (std::vector<int32_t>{2}));
  const std::vector<req> claims = ReceivedOf(req::StreetsoccerRewardTrackPrizeRequest);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].streetsoccer_reward_track_prize_request_data().prize().rank(), 1u);
  EXPECT_EQ(claims[0].streetsoccer_reward_track_prize_request_data().prize().position(), 1u);

  // Leaving goes back to the main page; the difficulty is kept.
  mode->QuitTrickshots(false, false);
  EXPECT_FALSE(mode->ChallengeOnGoing);
  EXPECT_FALSE(Rerora::GameplayManager::Services().TrickshotsChallengeOnGoing());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600));
}

}  // namespace trickshots_journey
