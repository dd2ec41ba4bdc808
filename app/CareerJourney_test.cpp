// The career's server exchange in the shipped client: the session's career
// status, the career requests and the loopback game server's answers, applied
// through the composition root's bindings.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

// Builds a status from pairs of stage id and stars; {101, 3} is stage 101 with three stars. The
// tests tell the answers apart by their lives: 2 comes with the session, 4 answers a status
// request and 5 a refill.
protocol::career_status_data Status(uint32_t lives, const std::vector<std::pair<int32_t, int32_t>>& stages) {
  protocol::career_status_data status;
  status.set_lives(lives);
  status.set_max_lives(5);
  status.set_secs_to_next_free_life(-1);
  status.set_secs_to_infinite_match_end(-1);
  for (const auto& [id, stars] : stages) {
    protocol::career_stage* stage = status.add_stages();
    stage->set_id(id);
    stage->set_status(stars);
  }
  return status;
}

// Gives the peer a ready session with a career status and a scripted answer for each career
// request the test makes. Types without a case get no reply from this responder.
class CareerJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data()->mutable_career_status() = Status(2, {{101, 3}});
    // The session carries both a career status and the unlocked mark, so the career has its two
    // lives before any career request is made.
    session.mutable_session_state_data()->set_career_unlocked(true);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      req answer;
      switch (request.type()) {
        case req::CareerStatusRequest: {
          answer.set_type(req::CareerStatusUpdate);
          *answer.mutable_career_status_update_data() = Status(4, {{101, 3}});
          replies.push_back(answer);
          req reward;
          reward.set_type(req::CareerReward);
          protocol::user_info_update* prize = reward.mutable_career_reward_data()->add_prize();
          prize->set_type(protocol::user_info_update::Coins);
          prize->set_delta_amount(200);
          prize->set_final_amount(1200);
          // One request gets two replies, the status first and the reward after it. The test
          // therefore waits for the lives and for the coins separately.
          replies.push_back(reward);
          break;
        }
        case req::CareerRefillRequest:
          answer.set_type(req::CareerStatusUpdate);
          *answer.mutable_career_status_update_data() = Status(5, {{101, 3}});
          replies.push_back(answer);
          break;
        case req::CareerFriendsProgressRequest: {
          answer.set_type(req::CareerFriendsProgressResponse);
          // The second friend's stage, 999, is deliberately one the track does not have.
          for (const auto& [id, stage] : std::vector<std::pair<const char*, int32_t>>{{"f1", 103}, {"f2", 999}}) {
            protocol::friend_progress* f = answer.mutable_career_friends_progress_data()->add_progress();
            f->set_user_id(id);
            f->set_stage(stage);
          }
          replies.push_back(answer);
          break;
        }
        case req::CareerSpEnd:
          answer.set_type(req::CareerSpEndResponse);
          // The match id is built from the stage in the request, so stage 103 gives "m-103".
          // Seeing it in the client proves that the stage went out and the answer came back.
          answer.mutable_career_sp_end_response_data()->set_match_id("m-" + std::to_string(
                                                                       request.career_sp_end_data().career_stage()));
          replies.push_back(answer);
          break;
        default:
          break;
      }
    });
  }
  // The hook is static and the test's lambda refers to a local string. It is cleared before the
  // client is torn down, so that no late answer can write to a string that is gone.
  void TearDown() override {
    net::FeatureServices::careerSinglePlayerMatchId = {};
    ClientFixture::TearDown();
  }
  std::vector<req> Sent(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }
};

// Runs the exchanges one after another on one client. The order matters, because each expected
// number of lives differs from the one before it and so shows that a new answer was applied.
TEST_F(CareerJourneyTest, RequestsAndAnswersReachTheCareer) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    const CareerManager* career = CareerManager::Instance();
    return SessionOpen() && career != nullptr && career->configDataParsed();
  }));
  CareerManager* career = CareerManager::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  // These two lives come from the session's status; nothing has been requested yet.
  EXPECT_EQ(career->Health, 2);
  // The packaged configuration's tier stages name their tiers.
  ASSERT_NE(career->FindStage(104), nullptr);
  EXPECT_EQ(career->FindStage(104)->multiPlayerTierId, 2);

  // A status request waits for its answer; the reward's coins are owed until the reward page.
  connection->SendCareerStatusRequest();
  // The flag is checked before any frame runs, so it must be raised by the send itself. The answer
  // lowers it again.
  EXPECT_TRUE(career->WaitingUpdateStatus);
  ASSERT_TRUE(RunUntil([career] { return career->Health == 4; }));
  EXPECT_FALSE(career->WaitingUpdateStatus);
  ASSERT_TRUE(RunUntil([] { return PlayerData::Instance()->coinsRewardStillToBeCollected == 200; }));
  EXPECT_EQ(career->GetCareerReward().prize_size(), 1);

  // A refill the game controller was granted goes out as a refill request.
  GameManager::Services().SendCareerRefillRequest();
  // The refill raises the same flag as a status request, and its answer arrives as the same kind
  // of status update.
  EXPECT_TRUE(career->WaitingUpdateStatus);
  ASSERT_TRUE(RunUntil([career] { return career->Health == 5; }));
  EXPECT_EQ(Sent(req::CareerRefillRequest).size(), 1u);

  // Friends: one on a known stage is placed, one on a stage the track lacks is not.
  career->MakeCareerFriendsProgressRequest();
  ASSERT_TRUE(RunUntil([career] { return career->FriendCareerProgressReceived(); }));
  EXPECT_EQ(Sent(req::CareerFriendsProgressRequest).size(), 1u);
  // Two friends were answered and one is kept: f1 at stage 103 is placed, f2 at 999 is dropped.
  ASSERT_EQ(career->PlacedFriends().size(), 1u);
  EXPECT_EQ(career->GetFriendsAtStage(103).size(), 1u);

  // An abandoned mini-game stage is reported with no stars; the answer names its match.
  std::string matchId;
  // Installed before the report is sent, so the answer cannot arrive while no one listens. The
  // empty string doubles as the sign that it has not come yet.
  net::FeatureServices::careerSinglePlayerMatchId = [&matchId](const std::string& id) { matchId = id; };
  GameManager::Services().SendCareerSPEnded(false, 103);
  ASSERT_TRUE(RunUntil([&matchId] { return !matchId.empty(); }));
  EXPECT_EQ(matchId, "m-103");
  const std::vector<req> ended = Sent(req::CareerSpEnd);
  ASSERT_EQ(ended.size(), 1u);
  // The false passed above travels as 0 wins, and the stage number goes out unchanged.
  EXPECT_EQ(ended[0].career_sp_end_data().player_wins(), 0);
  EXPECT_EQ(ended[0].career_sp_end_data().career_stage(), 103);
}

}  // namespace
