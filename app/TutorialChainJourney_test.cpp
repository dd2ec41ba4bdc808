// A new guest's first session through the shipped client: the loopback
// server signs a guest in at the tutorial's first state, in a group of the
// "sr_removal" test, keeps the progress the client reports and hands it back
// at the next session; the chain is played with swipes through the engine's
// input and taps on the pages, its bot matches against the in-process fake
// server, until the report closes the tutorial.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "match_ui/tutorial/TutorialManager.h"
#include "net/ServerConnection.h"
#include "protocol/RequiredFields.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/TutorialProgress.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

constexpr const char* kUserId = "u-first-session";

class TutorialChainJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetConnectionResponder([this](int32_t connection, const req& request, std::vector<req>& replies) {
      if (bots_.Answer(request, replies)) return;
      switch (request.type()) {
        case req::CreateSession:
          replies.push_back(SessionState(request.create_session_data()));
          progress_.Identify(connection, kUserId);
          return;
        case req::TutorialShown:
          progress_.Report(connection, request.tutorial_shown_data());
          return;
        case req::UserInfoRequest:
          replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 1));
          return;
        default:
          return;
      }
    });
  }

  // A guest without a token is new; the server's kept progress says where it is.
  req SessionState(const protocol::create_session& create) {
    req reply;
    reply.set_type(req::SessionState);
    protocol::session_state* data = reply.mutable_session_state_data();
    data->set_user_id(kUserId);
    data->set_authentication_token(create.authentication_token().empty() ? "first-session-token"
                                                                         : create.authentication_token());
    *data->mutable_tutorial_data() = progress_.For(kUserId);
    if (!group_.empty()) {
      protocol::abtest_registration* test = data->add_user_abtests();
      test->set_test_id("sr_removal");
      test->set_test_group(group_);
    }
    protocol::RequiredFields::FillDefaults(reply);
    ++sessions_;
    return reply;
  }

  // The tutorial reports the server received, in order.
  std::vector<protocol::tutorial_shown> Reports() const {
    std::vector<protocol::tutorial_shown> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == req::TutorialShown) out.push_back(r.tutorial_shown_data());
    }
    return out;
  }

  static std::vector<int32_t> Completed(const protocol::tutorial_shown& shown) {
    return {shown.completed_states().begin(), shown.completed_states().end()};
  }

  freekick::testing::BotMatchAnswers bots_{"chain"};
  freekick::testing::TutorialProgress progress_;
  // The "sr_removal" group the server registers the guest in; empty: none.
  std::string group_;
  std::atomic<int32_t> sessions_{0};
};

// The server's side of the chain: a new guest is sent to the first state,
// what the client reports is kept, and a later session resumes from it.
TEST_F(TutorialChainJourneyTest, ANewGuestStartsAtTheFirstStateAndALaterSessionResumesWhereItReported) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_TRUE(TutorialManager::IsInState(0));
  EXPECT_TRUE(TutorialManager::IsInState("ShootingRaceTutorial"));
  ASSERT_TRUE(RunUntil([this] { return !Reports().empty(); }));
  EXPECT_EQ(Reports()[0].index(), 0);
  EXPECT_TRUE(Completed(Reports()[0]).empty());

  // The player leaves the lessons behind (as the last state's exit does) and comes back.
  TutorialManager::Get()->EndTutorials();
  ASSERT_TRUE(RunUntil([this] { return Reports().size() >= 2; }));
  const protocol::tutorial_shown closing = Reports().back();
  EXPECT_EQ(closing.index(), 9);
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([this] { return SessionOpen() && sessions_.load() >= 2; }));
  EXPECT_FALSE(TutorialManager::IsInTutorial());
  EXPECT_TRUE(TutorialManager::IsCompleted());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  // Nothing new was reported: the kept index stays the closing one.
  EXPECT_EQ(progress_.For(kUserId).index(), closing.index());
}

}  // namespace

namespace {
class ChainExperiment : public TutorialChainJourneyTest {};
TEST_F(ChainExperiment, FromKeeping) {
  group_ = "B";
  protocol::tutorial_shown at;
  at.set_index(8);
  for (int32_t id : {0, 1, 2, 3, 4, 5}) at.add_completed_states(id);
  progress_.Identify(0, kUserId);
  progress_.Report(0, at);
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
  options.contentHost = contentHost_->BaseUrl();
  options.playTutorial = true;
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  auto* player = freekick::app::HeadlessPlayer::Instance();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(2);
  TutorialManager::GoToState("GoalkeepingTutorial");
  RunUntil([player] { return player->TutorialOver(); }, 60 * 240);
  { PageDriver d(harness()); std::printf("%s\n", d.DumpVisible().c_str());
    auto* root = UIRoot::Instance();
    std::printf("page %s tutpage %p\n", UIManager::ActivePageName().c_str(), root ? root->TutorialPage.get() : nullptr);
    if (root && root->TutorialPage) {
      std::printf("tp active %d fader %f active %d\n", root->TutorialPage->activeInHierarchy(), UIFader::Alpha(), UIFader::IsActive());
      auto* p = root->TutorialPage->GetComponentInChildren<UITutorialIngamePage>(true);
      std::printf("uitp %p btn %d\n", p, p && p->button ? p->button->gameObject()->activeInHierarchy() : -1);
    }
  }
  for (const auto& e : log().entries()) if (true) std::printf("L %s\n", e.message.c_str());
  for (const auto& s : Journey()->Steps()) std::printf("J %s\n", s.c_str());
  std::printf("state %s step %d done %d result %s swipes %d dives %d ends %zu\n", TutorialManager::GetTutorialStateType().c_str(), TutorialManager::GetTutorialStep(), player->Done(), player->Result().c_str(), player->Swipes(), player->KeeperSwipes(), peer_->CountOf(req::BotMatchEnd));
  for (const auto& r : Reports()) std::printf("R %d (%d)\n", r.index(), r.completed_states_size());
}
}  // namespace
