// The in-match page through the client's own start-up: a seeded headless
// player plays a duel and a race against the computer on the manual clock,
// and the page is read as a player sees it, frame by frame, through the page
// driver: the start countdown's figures, the rows and scores, the notices,
// the clocks' warning blink, and the final scores the game controller keeps.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "controller/GameManager.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "match_ui/UIIngamePage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/app/RewardJourneySupport.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::app::HeadlessPlayer;
using protocol::req;

using freekick::app::journey::kDeviceStartMs;
using freekick::app::journey::kMatchFrames;

// What the page showed over one match.
struct Seen {
  // Seconds into the start countdown at which each figure first appeared.
  std::map<int32_t, double> figureAt;
  bool contentBeforeThree = false;
  std::optional<double> contentAt;
  int32_t maxShots = 0;
  // Frames on which a row disagreed with its score label, with what it showed.
  std::vector<std::string> rowMismatches;
  std::vector<std::string> notices;
  // Fill of the player's clock on the frame its warning first blinked, and the sound then.
  std::optional<float> playerBlinkAt;
  bool hurryUpWithBlink = false;
  bool blinkAtZero = false;
  bool sawEmptyPlayerClock = false;
  // The shared clock of the race: the fills at which its blink began.
  std::vector<float> raceBlinkFills;
  // The player's name on its frame once the page showed.
  std::string playerName;
  // Pause popups asked for, and whether the match was sent to the background.
  int32_t pausePopups = 0;
  bool wentToBackground = false;
  // On the first frame of the reward page: the in-match controls it hides,
  // and whether they were all hidden.
  int32_t rewardHidden = -1, rewardToHide = 0;
  // Another notice put up just before the player's turn ran out.
  bool noticeBeforeTimeout = false;
};

class IngamePageJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + frames_ * 1000 / 60); };
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      const std::string& token = request.create_session_data().authentication_token();
      reply.mutable_session_state_data()->set_authentication_token(token.empty() ? "ingame-journey" : token);
      reply.mutable_session_state_data()->set_user_coins(5000);
      reply.mutable_session_state_data()->set_user_display_name(displayName_);
      replies.push_back(reply);
    });
  }
  void TearDown() override {
    driver_.reset();
    ClientFixture::TearDown();
    PlayerData::utcNow = nullptr;
  }

  HeadlessPlayer* Play(HeadlessPlayer::Mode mode, uint32_t seed, int32_t skipStrikerTurn) {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
    EXPECT_TRUE(freekick::app::CompositionRoot::Start(options));
    driver_ = std::make_unique<PageDriver>(harness());
    // The pause popup is another page's; here it only counts.
    UIIngamePage::hooks().showPausePopup = [this] { ++seen_.pausePopups; };
    HeadlessPlayer* player = HeadlessPlayer::Create(mode, seed);
    player->quitWhenDone = false;
    player->skipStrikerTurn = skipStrikerTurn;
    for (int32_t i = 0; i < kMatchFrames && !player->Done(); ++i) {
      ++frames_;
      Step(kFrame);
      Observe();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(player->Done());
    return player;
  }

  // The page's scores are those of the match's report; leaving the page
  // stores them with the game controller.
  void ExpectTheScoresHandedOver() {
    std::optional<protocol::bot_match_end> end;
    for (const req& r : peer_->Received())
      if (r.type() == req::BotMatchEnd) end = r.bot_match_end_data();
    ASSERT_TRUE(end.has_value());
    const UIIngamePage* page = UIIngamePage::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PlayerHits(), end->player_points());
    EXPECT_EQ(page->OpponentHits(), end->opponent_points());
    UIManager::GoToPage("MainPage");
    for (int32_t i = 0; i < 10 && UIManager::ActivePageName() != "MainPage"; ++i) Step(kFrame);
    EXPECT_EQ(GameManager::Instance()->PlayerHits, end->player_points());
    EXPECT_EQ(GameManager::Instance()->OpponentHits, end->opponent_points());
  }

  std::string Text(const std::string& path) const { return driver_->TextOf("IngamePage/Page/" + path); }

  // The slots of a side's row a player sees coloured, and the green ones.
  std::pair<int32_t, int32_t> RowMarks(const UIIngamePage& page, bool player) const {
    int32_t coloured = 0, green = 0;
    engine::GameObject* row = (player ? page.playerScoreContainer : page.opponentScoreContainer).get();
    for (engine::Transform* slot : row->transform()->children()) {
      const engine::Color c = slot->GetChild(0)->gameObject()->GetComponent<engine::ui::Graphic>()->color();
      if (c.a == 0) continue;
      ++coloured;
      green += c == engine::Color::green() ? 1 : 0;
    }
    return {coloured, green};
  }

  void Observe() {
    UIIngamePage* page = UIIngamePage::Instance();
    if (page != nullptr && seen_.rewardHidden < 0 && UIManager::ActivePageName() == "RewardPage") {
      seen_.rewardHidden = 0;
      seen_.rewardToHide = static_cast<int32_t>(page->StuffToDisableInReward.size());
      for (const auto& item : page->StuffToDisableInReward)
        seen_.rewardHidden += item && !item->activeSelf() ? 1 : 0;
    }
    if (page == nullptr || !page->gameObject()->activeInHierarchy()) return;
    if (page->IsCountdownActive()) countdownBegin_ = page->beginCountdownTime;
    if (countdownBegin_) {
      const double s = engine::Time::realtimeSinceStartupAsDouble() - *countdownBegin_;
      for (int32_t figure : {3, 2, 1})
        if (driver_->Find("TimeNotice_" + std::to_string(figure)) != nullptr && !seen_.figureAt.count(figure))
          seen_.figureAt[figure] = s;
      const bool content = driver_->Find("IngamePage/Page/PlayerGroup") != nullptr;
      if (content && s < 3 - 1e-6) seen_.contentBeforeThree = true;
      if (content && !seen_.contentAt) {
        seen_.contentAt = s;
        seen_.playerName = Text("PlayerGroup/Name");
      }
      // Two seconds into the match, the player switches apps and back.
      if (sendToBackground_ && content && s > 5 && !seen_.wentToBackground) {
        seen_.wentToBackground = true;
        harness().engine().ApplicationPause(true);
        Step(kFrame);
        harness().engine().ApplicationPause(false);
      }
    }
    const std::string notice = page->GeneralNoticeText();
    if (!notice.empty() && (seen_.notices.empty() || seen_.notices.back() != notice)) seen_.notices.push_back(notice);

    if (GameManager::Instance()->CurrentGameplay() == GameManager::GameplayTypes::Penaltykick) {
      seen_.maxShots = std::max(seen_.maxShots, page->shotIndex);
      // Within the first set the row's goals are the score the label shows
      // (once both sides have shot five, the rows clear for sudden death).
      const bool setDone = page->shotIndex >= 5 && page->shotIndexOpp >= 5;
      for (const bool player : {true, false}) {
        if (setDone) break;
        const int32_t shots = player ? page->shotIndex : page->shotIndexOpp;
        if (shots > 5 || driver_->Find(player ? "PlayerGroup/Row" : "OpponentGroup/Row") == nullptr) continue;
        const auto [coloured, green] = RowMarks(*page, player);
        const std::string label = Text(player ? "PlayerGroup/ScoreFrame/ScoreBox/Score" : "OpponentGroup/ScoreFrame/ScoreBox/Score");
        if (coloured != shots || std::to_string(green) != label)
          seen_.rowMismatches.push_back((player ? "player " : "opponent ") + std::to_string(shots) + " shots, " +
                                        std::to_string(coloured) + " marks, " + std::to_string(green) + " green, label " + label);
      }
      const engine::ui::Image* fill = page->PlayerTimeFill.get();
      const bool blinking = page->PlayerTimeAlertAnim->isPlaying();
      if (fill != nullptr && fill->gameObject()->activeInHierarchy() &&
          GameManager::Instance()->PlayerAttackerDefenderRole == GameManager::AttackerDefenderRoleType::Attacker) {
        if (noticeBeforeTimeout_ && !seen_.noticeBeforeTimeout && fill->fillAmount() > 0 &&
            fill->fillAmount() < 0.03f) {
          page->ShowToEarlyNotice();
          seen_.noticeBeforeTimeout = true;
        }
        if (blinking && !seen_.playerBlinkAt) {
          seen_.playerBlinkAt = fill->fillAmount();
          seen_.hurryUpWithBlink = page->hurryUpLoopSndPlaying;
        }
        if (fill->fillAmount() == 0 && page->shotIndex > 0) {
          seen_.sawEmptyPlayerClock = true;
          seen_.blinkAtZero = seen_.blinkAtZero || blinking;
        }
      }
    } else {
      const bool blinking = page->PlayerTimeAlertAnim->isPlaying();
      if (blinking && !raceBlinking_) seen_.raceBlinkFills.push_back(page->PlayerTimeFill->fillAmount());
      raceBlinking_ = blinking;
    }
  }

  freekick::testing::BotMatchAnswers answers_{"ingame"};
  freekick::testing::ClosedPort noContentHost_;
  std::unique_ptr<PageDriver> driver_;
  int64_t frames_ = 0;
  std::optional<double> countdownBegin_;
  bool raceBlinking_ = false;
  bool sendToBackground_ = false;
  bool noticeBeforeTimeout_ = false;
  std::string displayName_ = "Guest_55";
  Seen seen_;
};

// What the page showed, for a failure's message.
std::string Describe(const Seen& seen) {
  std::string out = "figures at";
  for (const auto& [figure, at] : seen.figureAt) out += " " + std::to_string(figure) + "@" + std::to_string(at);
  out += "; notices:";
  for (const std::string& n : seen.notices) out += " [" + n + "]";
  out += "; most shots " + std::to_string(seen.maxShots);
  if (seen.playerBlinkAt) out += "; blink at " + std::to_string(*seen.playerBlinkAt);
  return out;
}

void ExpectTheCountdownWindows(const Seen& seen) {
  ASSERT_EQ(seen.figureAt.size(), 3u);
  EXPECT_GT(seen.figureAt.at(3), 0.0);
  EXPECT_LT(seen.figureAt.at(3), 0.5);
  EXPECT_GT(seen.figureAt.at(2), 1.0);
  EXPECT_LT(seen.figureAt.at(2), 1.2);
  EXPECT_GT(seen.figureAt.at(1), 2.0);
  EXPECT_LT(seen.figureAt.at(1), 2.5);
  EXPECT_FALSE(seen.contentBeforeThree);
  ASSERT_TRUE(seen.contentAt.has_value());
  EXPECT_LT(*seen.contentAt, 3.1);
}

TEST_F(IngamePageJourneyTest, ADuelShowsTheCountdownRowsNoticesAndClocksAndHandsItsScoresOver) {
  // The player lets its first striker turn run out.
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3, 0);
  SCOPED_TRACE(Describe(seen_));
  ASSERT_TRUE(player->MatchStarted());
  ExpectTheCountdownWindows(seen_);
  EXPECT_TRUE(seen_.rowMismatches.empty()) << seen_.rowMismatches.front();
  EXPECT_GE(seen_.maxShots, 2);

  // The turn ran out: the warning blinked at a quarter left with its sound,
  // stopped at zero, and the time-out was told and counted.
  ASSERT_TRUE(seen_.playerBlinkAt.has_value());
  EXPECT_LE(*seen_.playerBlinkAt, 0.25f);
  EXPECT_GT(*seen_.playerBlinkAt, 0.2f);
  EXPECT_TRUE(seen_.hurryUpWithBlink);
  EXPECT_TRUE(seen_.sawEmptyPlayerClock);
  EXPECT_FALSE(seen_.blinkAtZero);
  EXPECT_NE(std::find(seen_.notices.begin(), seen_.notices.end(), "Time out!"), seen_.notices.end());
  // The series ended on a decisive shot the page announced.
  EXPECT_NE(std::find(seen_.notices.begin(), seen_.notices.end(), "Decisive shot!"), seen_.notices.end());

  // A guest signed in and connected sees itself named so.
  EXPECT_EQ(seen_.playerName, "Guest_55(You)");
  EXPECT_EQ(seen_.pausePopups, 0);

  // The reward follows, with the match's controls put away for its cut-scene.
  for (int32_t i = 0; i < 600 && seen_.rewardHidden < 0; ++i) {
    Step(kFrame);
    Observe();
  }
  EXPECT_GT(seen_.rewardToHide, 0);
  EXPECT_EQ(seen_.rewardHidden, seen_.rewardToHide);

  ExpectTheScoresHandedOver();
}

// A notice still up when the striker's turn runs out gives way to the time-out.
TEST_F(IngamePageJourneyTest, ATimeOutReplacesTheNoticeShownJustBeforeIt) {
  noticeBeforeTimeout_ = true;
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3, 0);
  SCOPED_TRACE(Describe(seen_));
  ASSERT_TRUE(player->MatchStarted());
  ASSERT_TRUE(seen_.noticeBeforeTimeout);
  const auto early = std::find(seen_.notices.begin(), seen_.notices.end(), "Too early!");
  ASSERT_NE(early, seen_.notices.end());
  EXPECT_NE(std::find(early, seen_.notices.end(), "Time out!"), seen_.notices.end());
}

// A match against another device (here the server's bot) goes on while the
// app is away: no pause popup, and the match plays to its end.
TEST_F(IngamePageJourneyTest, ADuelSentToTheBackgroundGoesOnWithoutAPause) {
  sendToBackground_ = true;
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3, -1);
  SCOPED_TRACE(Describe(seen_));
  ASSERT_TRUE(player->MatchStarted());
  EXPECT_TRUE(seen_.wentToBackground);
  EXPECT_EQ(seen_.pausePopups, 0);
  ExpectTheScoresHandedOver();
}

// A guest without a name is "(You)" once, not twice.
TEST_F(IngamePageJourneyTest, ANamelessGuestIsNamedOnce) {
  displayName_.clear();
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5, -1);
  ASSERT_TRUE(player->MatchStarted());
  EXPECT_EQ(seen_.playerName, "(You)");
}

TEST_F(IngamePageJourneyTest, ARaceShowsTheCountdownAndBlinksOnlyAtTheEndOfItsClock) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5, -1);
  SCOPED_TRACE(Describe(seen_));
  ASSERT_TRUE(player->MatchStarted());
  ExpectTheCountdownWindows(seen_);
  ASSERT_FALSE(seen_.raceBlinkFills.empty());
  for (float fill : seen_.raceBlinkFills) EXPECT_LT(fill, 0.16f);

  ExpectTheScoresHandedOver();
}

}  // namespace
