// How a match ends: game_ended on each page and of each kind, the results'
// triggers and waits, the walk to the reward page, quitting, and the
// post-match quick chat.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/net/MatchFlowFixture.h"

namespace {

using protocol::game_ended;
using protocol::req;
using Status = ServerConnection::EndGameStatus;

// The services are replaced by stubs that note their calls by name, and the tests then ask TimeOf
// whether and when a call came.
class MatchEndTest : public MatchFlowFixture {
 protected:
  void SetUp() override {
    MatchFlowFixture::SetUp();
    S::abortMatchmaking = [this] { Note("MatchMakingPage:AbortMatching"); };
    S::clientTrigger = [this](const std::string& name, const std::vector<std::pair<std::string, int32_t>>&) {
      Note("trigger " + name);
    };
    S::quitGameplay = [this](bool) { Note("quit gameplay"); };
    // The final action runs inside the call and the returned handle is empty, so
    // GameResultsDelayed has no reward to wait for and the page changes at once.
    S::startReward = [this](std::function<void()> finalAction) {
      Note("reward");
      finalAction();
      return engine::RoutineHandle{};
    };
    // Moving the page as well lets the code under test and the final checks see where the walk
    // ended.
    S::goToPage = [this](const std::string& to) {
      Note("page " + to);
      page = to;
    };
    S::showFeedbackMessage = [this](const net::FeedbackNotice& notice) {
      Note("notice " + notice.title);
      // Kept rather than run, so a test decides when Continue is pressed.
      continueAction = notice.action;
    };
  }
  static game_ended Ended(game_ended::type_enum type) {
    game_ended data;
    data.set_type(type);
    protocol::RequiredFields::FillDefaults(data);
    return data;
  }
  std::function<void()> continueAction;
};

TEST_F(MatchEndTest, AnEndOnTheMatchmakingPageOnlyAbortsTheMatching) {
  page = "MatchMakingPage";
  sc->GameEndedReceived(Ended(game_ended::Normal));
  // Six seconds outlast the longest wait of five, so results started by mistake would have shown
  // up by now.
  Play(6.0);
  EXPECT_TRUE(TimeOf("MatchMakingPage:AbortMatching"));
  EXPECT_FALSE(TimeOf("reward"));
  // GameEndedReceived returns before it clears the match flags when the page is not the match
  // page.
  EXPECT_TRUE(sc->IsMultiplayerMatchPlaying());
}

TEST_F(MatchEndTest, ANormalEndWalksToTheRewardPageAndOnlyAWinFiresTheTriggers) {
  for (Status status : {Status::Winner, Status::Looser, Status::Draw}) {
    SCOPED_TRACE(static_cast<int32_t>(status));
    // Without this the triggers noted for the win would still be found in the passes for the loss
    // and the draw.
    calls.clear();
    // The previous pass ended on the reward page, where a game_ended starts no results.
    page = "IngamePage";
    sc->SetCurrentState(ClientState::Playing);
    sc->SetMultiplayerMatchPlaying(true);
    // Set to true first, so that the false at the end proves PostRewardActions ran.
    sc->waitingForResults = true;
    sc->CurrentEndGameStatus.status = status;
    sc->GameEndedReceived(Ended(game_ended::Normal));
    EXPECT_FALSE(sc->IsMultiplayerMatchPlaying());
    Play(0.1);
    EXPECT_EQ(TimeOf("trigger MatchWon").has_value(), status == Status::Winner);
    EXPECT_EQ(TimeOf("trigger MatchTierWon").has_value(), status == Status::Winner);
    EXPECT_TRUE(TimeOf("reward"));
    EXPECT_EQ(page, "RewardPage");
    EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
    EXPECT_FALSE(sc->waitingForResults);
  }
}

TEST_F(MatchEndTest, TheResultsWaitForTheGoalEffectOrTheComputerOpponentAtMostFiveSeconds) {
  struct Case {
    const char* name;
    std::optional<float> goalEffect;
    bool computer;
    double wait;
  };
  // Traced through GameResultsDelayed: 2.5 stays as it is, no effect with a computer opponent
  // gives 0 + 1.2, 8.0 is cut to 5.0, and with neither the routine does not wait at all.
  for (const Case& c : {Case{"goal effect", 2.5f, false, 2.5}, Case{"computer, no effect", std::nullopt, true, 1.2},
                        Case{"long effect", 8.0f, false, 5.0}, Case{"nothing", std::nullopt, false, 0.0}}) {
    SCOPED_TRACE(c.name);
    calls.clear();
    page = "IngamePage";
    S::penaltyGameType = [] { return true; };
    S::goalEffectRemaining = [&] { return c.goalEffect; };
    S::aiTargetsOrPenaltyGame = [&] { return c.computer; };
    // Time runs on from case to case, so each wait is measured from its own start.
    const double t0 = engine::Time::timeAsDouble();
    sc->GameResults();
    Play(6.0, 0.05);
    ASSERT_TRUE(TimeOf("reward"));
    // The margin is slightly wider than the 0.05 s passed to Play, since the reward can only be
    // noticed on a step.
    EXPECT_NEAR(*TimeOf("reward") - t0, c.wait, 0.06);
  }
}

TEST_F(MatchEndTest, AnOpponentWhoLeftIsToldAndTheResultsComeOnContinue) {
  sc->GameEndedReceived(Ended(game_ended::OpponentDisconnected));
  EXPECT_TRUE(TimeOf("notice gameend_opponent_left_title"));
  EXPECT_TRUE(sc->OpponentDisconnect);
  // This comes from GameEndedReceived itself, before anyone has pressed Continue.
  EXPECT_TRUE(TimeOf("quit gameplay"));
  Play(1.0);
  EXPECT_FALSE(TimeOf("reward"));
  // An assertion, because calling an empty std::function would throw and end the test with a less
  // clear message.
  ASSERT_TRUE(continueAction);
  continueAction();
  Play(0.1);
  EXPECT_TRUE(TimeOf("reward"));
  EXPECT_EQ(page, "RewardPage");
}

TEST_F(MatchEndTest, AMismatchOrQuitShowsResultsOnlyToAPlayerPlayingOnAlone) {
  bool alone = false;
  // Reads the local variable by reference, so each pass below changes the answer without a new
  // stub.
  S::playingOnAlone = [&] { return alone; };
  for (game_ended::type_enum type : {game_ended::ResultMismatch, game_ended::OpponentQuit}) {
    for (bool on : {false, true}) {
      calls.clear();
      // A pass that showed results has left the page on RewardPage, and the next message would be
      // ignored there.
      page = "IngamePage";
      alone = on;
      sc->GameEndedReceived(Ended(type));
      Play(0.1);
      EXPECT_EQ(TimeOf("reward").has_value(), on) << type << " " << on;
    }
  }
}

TEST_F(MatchEndTest, QuittingWhileMatchingTellsTheServerButAPlayerOnlyMatchTellsNothing) {
  // Stays set for both halves: it silences the first quit, and the second shows that Matching
  // outweighs it.
  S::onlyPlayerTurns = [] { return true; };
  sc->EndGame();
  EXPECT_TRUE(Sent(req::QuitGame).empty());
  // The match flag falls even though the server was told nothing.
  EXPECT_FALSE(sc->IsMultiplayerMatchPlaying());
  sc->SetCurrentState(ClientState::Matching);
  sc->EndGame();
  EXPECT_EQ(Sent(req::QuitGame, 1).size(), 1u);
}

TEST_F(MatchEndTest, AResultReadsAsItsStatusAndScores) {
  ServerConnection::EndGameResult result;
  result.SetMatchWon(3, 1);
  EXPECT_EQ(ServerConnection::ToString(result), "Winner playerPoints=3, opponentPoints=1");
}

// ---------------------------------------------------------------- quick chat

class QuickChatTest : public MatchFlowFixture {
 protected:
  void SetUp() override {
    MatchFlowFixture::SetUp();
    S::rewardPageShown = [this] { return page == "RewardPage"; };
    S::showOpponentChat = [this](int32_t id) { shown.push_back(id); };
    S::notifyBotChat = [this](int32_t id) { toBot.push_back(id); };
    // The age of a message is taken from this clock, so a test can make one old by adding to
    // native instead of waiting.
    sc->SetNativeClock([this] { return native; });
  }
  static protocol::chat_message_notification Chat(int32_t id) {
    protocol::chat_message_notification chat;
    chat.set_user_id_from("opp-2");
    chat.set_message_type(id);
    chat.set_message_category(11);
    return chat;
  }
  double native = 100.0;
  // Two lists, so a test can tell a balloon shown to the player from one handed to the bot.
  std::vector<int32_t> shown, toBot;
};

// Three sends, one request: 3 is dropped because the page is not the reward page, 52 goes to the
// server, and 100 reaches only the bot.
TEST_F(QuickChatTest, ABalloonIsSentOnlyFromTheRewardPageAndInBotMatchesOnlyTheBotHearsIt) {
  sc->SendChat(3, 11);
  page = "RewardPage";
  sc->SendChat(52, 22);
  bots = true;
  sc->SendChat(100, 33);
  const auto sent = Sent(req::ChatMessage, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].chat_message_data().user_id_to(), "me-1");
  EXPECT_EQ(sent[0].chat_message_data().message_type(), 52);
  EXPECT_EQ(sent[0].chat_message_data().message_category(), 22);
  EXPECT_EQ(toBot, std::vector<int32_t>{100});
}

TEST_F(QuickChatTest, AMessageBeforeTheRewardPageShowsWhenItOpensWhileFresh) {
  struct Case {
    double age;
    bool shown;
  };
  // The two ages lie on either side of the limit for a fresh message, which is therefore between
  // 29 and 31 seconds.
  for (const Case& c : {Case{29, true}, Case{31, false}}) {
    shown.clear();
    page = "IngamePage";
    const auto chat = Chat(4);
    sc->OnChatReceived(&chat, false);
    native += c.age;
    page = "RewardPage";
    sc->CheckChatMsgOutsideReward();
    EXPECT_EQ(!shown.empty(), c.shown) << c.age;
    // The flag falls in both cases, so a message that was too old is not kept for a later visit to
    // the page.
    EXPECT_FALSE(sc->chatMsgOutsideReward);
  }
  // Two before the page: only the later one.
  shown.clear();
  page = "IngamePage";
  const auto first = Chat(1), second = Chat(104);
  sc->OnChatReceived(&first, false);
  sc->OnChatReceived(&second, false);
  page = "RewardPage";
  sc->CheckChatMsgOutsideReward();
  EXPECT_EQ(shown, std::vector<int32_t>{104});
}

TEST_F(QuickChatTest, InABotMatchOnlyTheBotsOwnMessageShows) {
  page = "RewardPage";
  bots = true;
  const auto server = Chat(2), bot = Chat(55);
  sc->OnChatReceived(&server, false);
  sc->OnBotChat(bot);
  // This call brings no message of its own; what shows is 55, handed over by OnBotChat just
  // before, while the server's 2 never appears.
  sc->OnChatReceived(nullptr, true);
  EXPECT_EQ(shown, std::vector<int32_t>{55});
}

}  // namespace
