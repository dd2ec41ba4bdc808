// The shipped client after the session state: the walk ends on the main page,
// whose periodic tick offers the start-up popups one at a time, in the order
// of the packaged priorities, while the tutorial resumes where the server
// left it and reports back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "match_ui/tutorial/TutorialManager.h"
#include "platform/NativeAlert.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

constexpr const char* kAcquisition = "Interface/Canvas/UIRoot/Panels/AcquisitionFeedback";
constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";

class LobbyJourneyTest : public ClientFixture {
 protected:
  // A returning player three states into the tutorial, with an update out
  // and a prize for having updated.
  void SetUp() override {
    ClientFixture::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    data->set_authentication_token("lobby-guest-token");
    data->mutable_tutorial_data()->set_index(3);
    for (int32_t done : {0, 1, 2}) data->mutable_tutorial_data()->add_completed_states(done);
    // The bag step needs the bag it points at: without one the tutorials end.
    protocol::user_timed_bag* bag = data->add_user_timed_bags();
    bag->set_slot(1);
    bag->set_status(protocol::user_timed_bag::Collected);
    bag->set_id(3100);
    bag->set_expiration_time(0);
    bag->set_category("common");
    bag->set_tier_id(1);
    data->set_is_client_update_available(true);
    data->mutable_upgrade_bonus()->set_type(protocol::user_info_update::Cash);
    data->mutable_upgrade_bonus()->set_delta_amount(0);
    data->mutable_upgrade_bonus()->set_final_amount(120);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      }
    });
  }

  std::vector<protocol::tutorial_shown> Reports() const {
    std::vector<protocol::tutorial_shown> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::TutorialShown) out.push_back(r.tutorial_shown_data());
    }
    return out;
  }

  static bool AcquisitionShown() {
    const UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  }
};

TEST_F(LobbyJourneyTest, TheMainPageOffersOneStartupPopupPerTickInPriorityOrder) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());

  // The tutorial resumed at the server's index and reported it, without itself among the done ones.
  EXPECT_TRUE(TutorialManager::IsInState(3));
  // Entered, the bag step points at the main page at once.
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 0);
  ASSERT_TRUE(RunUntil([&] { return !Reports().empty(); }));
  const protocol::tutorial_shown first = Reports()[0];
  EXPECT_EQ(first.index(), 3);
  EXPECT_EQ(std::vector<int32_t>(first.completed_states().begin(), first.completed_states().end()),
            (std::vector<int32_t>{0, 1, 2}));

  // The frame after the show: the prize (priority 3, an amount of 0 counts) and not the invitation (4).
  Step(kFrame);
  EXPECT_TRUE(AcquisitionShown());
  EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
  EXPECT_TRUE(GameManager::UpgradeGameInvite);
  // Its popup holds the queue back, tick after tick.
  RunSeconds(1.0);
  EXPECT_TRUE(GameManager::UpgradeGameInvite);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kAcquisition)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !GameManager::UpgradeGameInvite; }, 120));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  // Online, the play button plays.
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("StartPageMenu/PlayButton/Label"), "Play");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("ConnectButton")));
}

// Back from the free-kick bot match of the hard tutorial, the lobby moves the
// chain on: to the free-kick part when the timed bags are done, else to them.
TEST_F(LobbyJourneyTest, ShownDuringTheFreeKickBotMatchTheLobbyMovesTheTutorialOn) {
  struct Case {
    bool timedBagsDone;
    int32_t entered;
  };
  for (const Case& c : {Case{true, 8}, Case{false, 2}}) {
    SCOPED_TRACE(c.entered);
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    data->mutable_tutorial_data()->set_index(7);
    for (int32_t done : {0, 1, 2, 3, 4, 5, 6}) {
      if (done != 3 || c.timedBagsDone) data->mutable_tutorial_data()->add_completed_states(done);
    }
    peer_->SetSessionState(session);
    ASSERT_TRUE(c.entered == 8 ? StartClient() : RestartClient());
    ASSERT_TRUE(RunUntil([] { return TutorialManager::Get() != nullptr; }));
    // The free-kick bot match counts as hard here.
    TutorialManager::Get()->hardTutorialsIds = {7};
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    EXPECT_TRUE(TutorialManager::IsInState(c.entered));
    ASSERT_TRUE(RunUntil([&] {
      const auto reports = Reports();
      return !reports.empty() && reports.back().index() == c.entered;
    }));
  }
}

TEST_F(LobbyJourneyTest, TheBackKeyAsksToQuitOnlyOnceTheLobbyHasEntered) {
  peer_->SetSessionState([] {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->set_user_id("u-lobby");
    return session;
  }());
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  PageDriver driver(harness());
  // Still entering: the key is ignored.
  driver.PressBack();
  EXPECT_FALSE(platform::NativeAlert::Shown().has_value());
  RunSeconds(1.0);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return platform::NativeAlert::Shown().has_value(); }, 30));
  platform::NativeAlert::Reset();
}

}  // namespace
