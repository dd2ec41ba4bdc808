// The shipped client meets a returning player: the session state restores
// the tutorial where the server left it, and the entered state reports back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/TutorialManager.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "controller/GameManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

using TutorialJourneyTest = ClientFixture;

TEST_F(TutorialJourneyTest, TheServersProgressIsRestoredAndTheEnteredStateReportsBack) {
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  auto* data = session.mutable_session_state_data();
  data->mutable_tutorial_data()->set_index(3);
  for (int32_t done : {0, 1, 2}) data->mutable_tutorial_data()->add_completed_states(done);
  // The bag step needs the bag it points at: without one the tutorials end.
  protocol::user_timed_bag* bag = data->add_user_timed_bags();
  bag->set_slot(1);
  bag->set_status(protocol::user_timed_bag::Collected);
  bag->set_id(3100);
  protocol::RequiredFields::FillDefaults(session);
  peer_->SetSessionState(session);

  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_TRUE(TutorialManager::IsInState(3));
  EXPECT_TRUE(TutorialManager::IsInState("TimedBagsTutorial"));
  EXPECT_TRUE(TutorialManager::GetStateDone("ShootingRaceTutorial"));

  // The entered state reports itself, without itself among the done ones.
  ASSERT_TRUE(RunUntil([&] { return !TutorialReports().empty(); }));
  const protocol::tutorial_shown first = TutorialReports()[0];
  EXPECT_EQ(first.index(), 3);
  EXPECT_EQ(std::vector<int32_t>(first.completed_states().begin(), first.completed_states().end()),
            (std::vector<int32_t>{0, 1, 2}));
}

// A player past the first scripted states comes back: the wait panel walks on
// to the main page, whatever start-up offers the session carries.
TEST_F(TutorialJourneyTest, AReturningPlayerPastTheFirstStatesReachesTheMainPage) {
  for (int32_t index : {3, 9}) {
    SCOPED_TRACE(index);
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->mutable_tutorial_data()->set_index(index);
    for (int32_t done = 0; done < index; ++done) data->mutable_tutorial_data()->add_completed_states(done);
    data->set_user_id("u-returning");
    data->set_authentication_token("returning-guest-token");
    data->set_is_client_update_available(true);
    data->mutable_upgrade_bonus()->set_type(protocol::user_info_update::Cash);
    data->mutable_upgrade_bonus()->set_delta_amount(50);
    data->mutable_upgrade_bonus()->set_final_amount(50);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
      }
    });

    ASSERT_TRUE(index == 3 ? StartClient() : RestartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
    EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
    RunSeconds(2.0);
    EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
    EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
    EXPECT_TRUE(GameManager::UpgradeGameInvite);
  }
}

}  // namespace
