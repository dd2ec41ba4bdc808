// Client triggers in the shipped client: the packaged configuration's level-5
// trigger is reported to the game server when the server's user info brings
// level 5, and the report waits in the user's preferences until the server
// acknowledges it, across restarts.

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ClientTriggersManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/UserInfoAnswer.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

class ClientTriggersJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 5));
        return;
      }
      if (request.type() == req::ClientTriggerRequest) {
        if (!acknowledge_.load()) return;
        req ack;
        ack.set_type(req::ClientTriggerResponse);
        ack.mutable_client_trigger_response_data()->set_uid(request.client_trigger_request_data().uid());
        replies.push_back(ack);
        return;
      }
      if (request.type() != req::CreateSession) return;
      const std::string& token = request.create_session_data().authentication_token();
      req reply;
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_user_id("u-triggers");
      reply.mutable_session_state_data()->set_authentication_token(token.empty() ? "triggers-token" : token);
      replies.push_back(reply);
    });
  }

  std::vector<protocol::client_trigger_request> Reports() const {
    std::vector<protocol::client_trigger_request> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::ClientTriggerRequest) out.push_back(r.client_trigger_request_data());
    return out;
  }
  static std::string Stored(const char* suffix) {
    return Prefs::GetString(ClientTriggersManager::Key(suffix), "<unset>");
  }
  static bool SetUp_() {
    const ClientTriggersManager* triggers = ClientTriggersManager::Get();
    return SessionOpen() && triggers != nullptr && triggers->IsSetUp();
  }
  static bool Pending() {
    const ClientTriggersManager* triggers = ClientTriggersManager::Get();
    return triggers != nullptr && triggers->pendingTriggers() && !triggers->pendingTriggers()->empty();
  }

  std::atomic<bool> acknowledge_{false};
};

TEST_F(ClientTriggersJourneyTest, AReportWaitsForItsAcknowledgementAcrossRestarts) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return SetUp_() && !Reports().empty(); }));
  std::vector<protocol::client_trigger_request> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id(), 7);
  EXPECT_TRUE(reports[0].is_fresh());
  const int32_t uid = reports[0].uid();
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "7:" + std::to_string(uid));

  // The server stays silent: the report stays, and the next run sends it
  // again once its session state has come.
  RunSeconds(1.0);
  EXPECT_TRUE(Pending());
  const size_t before = Reports().size();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([&] { return Reports().size() > before; }));
  reports = Reports();
  EXPECT_EQ(reports.back().id(), 7);
  EXPECT_EQ(reports.back().uid(), uid);
  EXPECT_FALSE(reports.back().is_fresh());
  EXPECT_TRUE(SessionOpen());

  // Acknowledged at the next run: cleared and retired.
  acknowledge_.store(true);
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([&] { return SetUp_() && Stored(ClientTriggersManager::PP_KEY_SENT_SINGLE_TRIGGERS) == "7"; }));
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "");
  EXPECT_FALSE(ClientTriggersManager::Get()->Describes(7));

  // Nothing left to send in a later run. A set-up of this run may have sent the
  // report again before the answer came; let such a copy reach the peer first.
  RunSeconds(0.5);
  peer_->WaitForCountOf(req::ClientTriggerRequest, Reports().size() + 1, std::chrono::milliseconds(500));
  const size_t acknowledged = Reports().size();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return SetUp_(); }));
  RunSeconds(0.5);
  EXPECT_EQ(Reports().size(), acknowledged);
}

TEST_F(ClientTriggersJourneyTest, AnAnsweredReportIsClearedAndItsSingleTriggerRetired) {
  acknowledge_.store(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SetUp_() && Stored(ClientTriggersManager::PP_KEY_SENT_SINGLE_TRIGGERS) == "7"; }));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(Reports()[0].is_fresh());
  EXPECT_FALSE(Pending());
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "");
  // A later level that the trigger names reports nothing.
  PlayerData::Instance()->userData.SetLevel(10);
  RunSeconds(0.5);
  EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
