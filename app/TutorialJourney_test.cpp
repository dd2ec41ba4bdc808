// The shipped client meets a returning player: the session state restores
// the tutorial where the server left it, and the entered state reports back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_ui/tutorial/TutorialManager.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;

class TutorialJourneyTest : public ClientFixture {
 protected:
  std::vector<protocol::tutorial_shown> Reports() const {
    std::vector<protocol::tutorial_shown> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::TutorialShown) out.push_back(r.tutorial_shown_data());
    }
    return out;
  }
};

TEST_F(TutorialJourneyTest, TheServersProgressIsRestoredAndTheEnteredStateReportsBack) {
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  auto* data = session.mutable_session_state_data();
  data->mutable_tutorial_data()->set_index(3);
  for (int32_t done : {0, 1, 2}) data->mutable_tutorial_data()->add_completed_states(done);
  peer_->SetSessionState(session);

  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_TRUE(TutorialManager::IsInState(3));
  EXPECT_TRUE(TutorialManager::IsInState("TimedBagsTutorial"));
  EXPECT_TRUE(TutorialManager::GetStateDone("ShootingRaceTutorial"));

  // The entered state reports itself, without itself among the done ones.
  ASSERT_TRUE(RunUntil([&] { return !Reports().empty(); }));
  const protocol::tutorial_shown first = Reports()[0];
  EXPECT_EQ(first.index(), 3);
  EXPECT_EQ(std::vector<int32_t>(first.completed_states().begin(), first.completed_states().end()),
            (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
