// A gift flow through the client's own start-up, with only the outside world
// replaced (loopback game server, an HTTPS collector): accepting everything
// in the inbox reaches the collector as one gift action per kind, counted
// from the messages the flow sent.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "engine/PlayerPrefs.h"
#include "platform/SocialSignIn.h"
#include "services/PluginsUtils.h"
#include "social/ReroraFacebook.h"
#include "social/friends/RoreviVozer.h"
#include "testing/CollectorClientFixture.h"
#include "testing/CollectorAnswers.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/ManualCollectorScheduler.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"

namespace gift_analytics_journey {

using freekick::testing::CollectorClientFixture;
using freekick::testing::CollectorAnswers;
using freekick::testing::FriendAnswers;
using freekick::testing::GiftAnswers;
using freekick::testing::HttpTestHost;
using freekick::testing::RecordedHttpRequest;
using protocol::req;

class GiftAnalyticsJourneyTest : public CollectorClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ServeCollector("gift");
    ReturningGuest("u-gifted", "gifted-token", 9, [](protocol::session_state& s) {
      s.set_user_coins(1000);
      GiftAnswers::AddToSession(s);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      FriendAnswers().Answer(request, replies);
      gifts_.AnswerKeeping(request, replies);
    });
  }


  GiftAnswers gifts_{1000};
};

TEST_F(GiftAnalyticsJourneyTest, AcceptingTheWholeInboxReportsTheGiftTheRequestAndTheGiftReturned) {
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RoreviVozer* gifts = RoreviVozer::Instance();
  ASSERT_TRUE(RunUntil([&] { return gifts->GetInboxCount() == 2; }));

  // The flow returns the gift, answers the request with a gift, fulfils it and collects the gift.
  gifts->AcceptAll();
  ASSERT_TRUE(RunUntil([&] { return !gifts->FlowIsInProgress(); }));
  const std::string inbox =
      "\"count_prev_inbox\":2,\"count_prev_inbox_fake_non_player\":0,\"count_prev_inbox_fake_player\":0,";
  const std::string placement = "\"placement\":\"ChallengeSection\"";
  // Two gifts went out, one of them fulfilling the request.
  const std::string sent = "\"action\":\"sent\",\"count_fake_player\":0,\"count_friend\":1," + inbox + placement + "}";
  ASSERT_TRUE(Collected(sent));
  EXPECT_EQ(Count("\"action\":\"accepted\",\"count_friend\":1," + inbox + "\"gift_type\":\"from_friend\"," +
                  placement + ",\"total_coins\":" + std::to_string(GiftAnswers::kSessionGiftAmount) + "}"),
            1u);
  EXPECT_EQ(Count("\"action\":\"accepted-request\",\"count_friend\":1," + inbox + placement + "}"), 1u);
  EXPECT_EQ(Count(sent), 1u);
  EXPECT_EQ(Count("\"action\":\"none\""), 0u);
  EXPECT_EQ(Count("\"action\":\"request\""), 0u);
}

TEST_F(GiftAnalyticsJourneyTest, InvitationsThroughTheInviteBoxAreReportedByChannel) {
  PluginsUtils::SetInstalledApps({"com.whatsapp"});
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(ReroraFacebook::Instance()->SignIn());
  ASSERT_NE(device, nullptr);
  device->SetPickedInvitees({"10001", "10002"});
  UIRoot::ShowFriendsInvitePanel("gifts");
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/FriendsInvitePanel/InviteBox/InvitePanelBox")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Buttons/btFacebook")) << driver.lastError();
  RunSeconds(0.2);
  ASSERT_TRUE(driver.Tap("Buttons/btWhatsapp")) << driver.lastError();
  ASSERT_TRUE(Collected("\"friends_count\":2,"));
  ASSERT_TRUE(Collected("\"type\":\"whatsapp\""));
  // WhatsApp does not say how many friends it reached: no count goes with it.
  EXPECT_EQ(Count("\"friends_count\":-1"), 0u);
  EXPECT_EQ(Count("\"type\":\"facebook\""), 1u);
  EXPECT_EQ(Count("\"type\":\"whatsapp\""), 1u);
}

}  // namespace gift_analytics_journey
