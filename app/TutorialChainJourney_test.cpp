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

#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "controller/TutorialState.h"
#include "protocol/RequiredFields.h"
#include "testing/BotMatchAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/TutorialProgress.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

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
    // Enough for the free-kick tier's fee.
    data->set_user_coins(5000);
    JoinAbTest(*data, "sr_removal", group_);
    protocol::RequiredFields::FillDefaults(reply);
    ++sessions_;
    return reply;
  }

  // The journey so far, one step a line.
  static std::string JourneyText() {
    std::string out;
    for (const std::string& step : Journey()->Steps()) out += step + "\n";
    return out;
  }

  // The chain's ids as the scene holds them.
  static std::vector<int32_t> ChainIds() {
    std::vector<int32_t> ids;
    for (TutorialState* state : engine::FindObjectsOfType<TutorialState>(true)) ids.push_back(state->id);
    std::sort(ids.begin(), ids.end());
    return ids;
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
  ASSERT_TRUE(RunUntil([this] { return !TutorialReports().empty(); }));
  EXPECT_EQ(TutorialReports()[0].index(), 0);
  EXPECT_TRUE(Completed(TutorialReports()[0]).empty());

  // The player leaves the lessons behind (as the last state's exit does) and comes back.
  TutorialManager::Get()->EndTutorials();
  ASSERT_TRUE(RunUntil([this] { return TutorialReports().size() >= 2; }));
  const protocol::tutorial_shown closing = TutorialReports().back();
  EXPECT_EQ(closing.index(), ChainIds().back() + 1);
  EXPECT_EQ(Completed(closing), ChainIds());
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

// Where each group's chain goes, state by state, and the bot matches it plays,
// up to the timed bags. The loopback server awards no bag, so the main page
// before the timed bags then ends the chain. Group A waits for a second match
// from the lobby; its end points at the main page, which offers the shooting
// race; the player leaves the offer and plays on, and that match's end leaves
// the wait.
struct ChainCase {
  const char* group;
  std::vector<std::string> states;
  int32_t matches;
};

std::vector<ChainCase> ChainCases() {
  return {
      {"", {"ShootingRaceTutorial", "MatchWithBotShootingRace", "FreeKicksUnlocked", "BeforeTimedBagsTutorial",
            "GoalkeepingTutorial", "MatchWithBotFreeKicks", "BeforeTimedBagsTutorial"}, 2},
      {"B", {"ShootingRaceTutorial", "GoalkeepingTutorial", "MatchWithBotFreeKicks", "BeforeTimedBagsTutorial"}, 1},
      {"C", {"ShootingRaceTutorial", "GoalkeepingTutorial", "MatchWithBotFreeKicks", "BeforeTimedBagsTutorial"}, 1},
      {"A", {"ShootingRaceTutorial", "GoalkeepingTutorial", "MatchWithBotFreeKicks", "WaitForSecondMatchTutorial",
             "BeforeTimedBagsTutorial"}, 3},
  };
}

class TutorialChainGroupTest : public TutorialChainJourneyTest, public ::testing::WithParamInterface<ChainCase> {
 protected:
  void SetUp() override {
    TutorialChainJourneyTest::SetUp();
    group_ = GetParam().group;
    // The free-kick tier's stadium, so the lobby's tier can start group A's later matches.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_TiersAndStadiums",
        {freekick::testing::BundleSpec{"stadium_arena_1", {{"notes.txt", "arena"}}, {}, {}}});
  }

  // The chain's states in the order the player met them.
  static std::vector<std::string> StatesMet(const freekick::app::HeadlessPlayer& player) {
    std::vector<std::string> states;
    for (const std::string& step : player.TutorialSteps()) {
      const std::string state = step.substr(0, step.find(' '));
      if (states.empty() || states.back() != state) states.push_back(state);
    }
    return states;
  }

};

// A new guest plays the chain of its group as a player would: the first lesson
// shot goes wide and the lesson resets it behind the fader, the second hits;
// the keeper's swipe saves; the chain's bot matches are played out against the
// fake server and their reward pages left; the free-kicks popup is taken up.
// Each entered state is reported to the server, which keeps the progress.
TEST_P(TutorialChainGroupTest, ANewGuestPlaysTheChainToItsEnd) {
  const ChainCase& c = GetParam();
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
  options.contentHost = contentHost_->BaseUrl();
  options.playTutorial = true;
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  freekick::app::HeadlessPlayer* player = freekick::app::HeadlessPlayer::Instance();
  ASSERT_NE(player, nullptr);
  player->lessonMisses = 1;

  ASSERT_TRUE(RunUntil(
      [&] {
        return player->TutorialOver() ||
               (player->TutorialMatches() == c.matches && Reached("reward page left: back on the main page") &&
                TutorialManager::IsInState("BeforeTimedBagsTutorial") && UIManager::ActivePageName() == "MainPage");
      },
      60 * 900))
      << JourneyText();
  EXPECT_EQ(StatesMet(*player), c.states) << JourneyText();
  EXPECT_TRUE(Reached("tutorial: lesson shot 1 wide of the target"));
  EXPECT_TRUE(Reached("tutorial: lesson shot 2 at the target"));
  EXPECT_TRUE(Reached("tutorial: the keeper's swipe towards the ball"));
  EXPECT_EQ(player->TutorialMatches(), c.matches) << JourneyText();

  // The server heard each state as it was entered, the first at index 0, and keeps the last.
  // When the server's answers come late, the lobby may already have ended the chain by the
  // time the main page is seen: then the report before the timed bags is an earlier one.
  const std::vector<protocol::tutorial_shown> reports = TutorialReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().index(), 0);
  const auto beforeTimedBags = std::find_if(reports.rbegin(), reports.rend(),
                                            [](const protocol::tutorial_shown& r) { return r.index() == 2; });
  ASSERT_NE(beforeTimedBags, reports.rend()) << JourneyText();
  if (!player->TutorialOver()) {
    EXPECT_EQ(reports.back().index(), 2);
    EXPECT_EQ(progress_.For(kUserId).index(), 2);
  }
  std::vector<int32_t> done = Completed(*beforeTimedBags);
  EXPECT_TRUE(std::find(done.begin(), done.end(), 0) != done.end());
  EXPECT_TRUE(std::find(done.begin(), done.end(), 6) != done.end());
  EXPECT_TRUE(std::find(done.begin(), done.end(), 7) != done.end());

  // Without a bag in a timed slot, the lobby before the timed bags ends the chain: the
  // closing report holds an index past the last state and every state as done.
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::vector<protocol::tutorial_shown> now = TutorialReports();
        return !TutorialManager::IsInTutorial() && !now.empty() && now.back().index() == ChainIds().back() + 1;
      },
      60 * 60))
      << JourneyText();
  EXPECT_EQ(Completed(TutorialReports().back()), ChainIds());
  EXPECT_EQ(progress_.For(kUserId).index(), ChainIds().back() + 1);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

INSTANTIATE_TEST_SUITE_P(EachSrRemovalGroup, TutorialChainGroupTest, ::testing::ValuesIn(ChainCases()),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                           return std::string(*info.param.group != '\0' ? info.param.group : "None");
                         });

}  // namespace
