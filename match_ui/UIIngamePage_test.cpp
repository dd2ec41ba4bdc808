/*
 * Drives the in-game match page inside the packaged interface scene and checks what a player would
 * see: countdown figures, clocks, score rows, notices, lives, medals and the wind indicator. The
 * fixture owns the device and server clocks, and its frame helper moves both before the engine
 * takes a step, so timed behaviour is replayed exactly. A test first puts its data into the match
 * record or the game and turn managers, then shows the page, then calls page methods or taps
 * controls and reads texts and colours back by object path. Table tests show the page again for
 * each case and count on that to start from empty rows and scores.
 */
#include "match_ui/UIIngamePage.h"

#include <cmath>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/CareerStageData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "minigames/TargetBase.h"
#include "engine/render/Camera.h"
#include "presentation/CameraManager.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"

namespace {

using Role = GameManager::AttackerDefenderRoleType;
using Gameplay = GameManager::GameplayTypes;

// The packaged interface scene with the page shown, a game controller, a
// match record and a turn manager; the device's and the server's clocks are
// the test's.
class UIIngamePageTest : public EngineFixture {
 protected:
  // The clock hooks and the three managers exist before the interface scene loads, so components
  // that look them up while waking can find them. The load is additive because a single load would
  // replace the objects just created. Step(0.0) runs one frame without moving time, and the driver
  // is built last, when there is a scene to search. A failed load returns early and leaves driver_
  // null.
  void SetUp() override {
    EngineFixture::SetUp();
    // Both lambdas capture the fixture and read its members at call time, so a change made by
    // Frame is seen at the page's next reading of the clock.
    UIIngamePage::deviceSeconds = [this] { return device_; };
    UIIngamePage::serverTimeMs = [this] { return serverMs_; };
    TimeManager::Instance();
    game_ = CreateObject("GameManager")->AddComponent<GameManager>();
    match_ = CreateObject("GameplayManager")->AddComponent<Rerora::GameplayManager>();
    turns_ = CreateObject("TurnManager")->AddComponent<TurnManager>();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    driver_ = std::make_unique<PageDriver>(harness());
  }
  void TearDown() override {
    // The driver goes before the base class tears down the harness it was built on. The two
    // statics below outlive a test, so a career test or a replaced wall clock would otherwise leak
    // into the next one.
    driver_.reset();
    GameManager::isInCareerMode = false;
    PlayerData::utcNow = nullptr;
    EngineFixture::TearDown();
  }

  // The gameplay type is set before the page change, because the page lays itself out for it on
  // entry. The null check is an EXPECT since ASSERT macros need a function returning void, so a
  // caller can still get null back. The practice test does not use this helper: forcing Page
  // active here would hide whether the page shows itself.
  UIIngamePage* Show(Gameplay gameplay) {
    game_->SetCurrentGameplay(gameplay);
    UIManager::GoToPage("IngamePage");
    Step();
    UIIngamePage* page = UIIngamePage::Instance();
    EXPECT_NE(page, nullptr);
    // As after the start countdown.
    if (page != nullptr) page->Page->SetActive(true);
    return page;
  }
  // A frame `dt` seconds long on every clock.
  void Frame(double dt) {
    // The clocks move before the step, so the page sees the new time within the same frame.
    // Frame(0.5) from the start gives device_ 100.5 and serverMs_ 500 higher. A bare Step moves
    // neither of them.
    device_ += dt;
    serverMs_ += dt * 1000;
    Step(dt);
  }
  // Builds the path of one slot's mark, with side being "PlayerGroup" or "OpponentGroup" and slot
  // counted from 0. The driver finds only what is visible, so an unused slot, whose mark is
  // transparent, takes the slower search through the page's graphics, inactive ones included,
  // matched by the end of the path.
  engine::Color SlotColour(const char* side, int32_t slot) const {
    engine::GameObject* mark = driver_->Find(std::string("IngamePage/Page/") + side + "/Row/Slot" + std::to_string(slot) + "/Mark");
    if (mark == nullptr) {
      // Not shown: read it anyway (transparent marks draw nothing).
      for (engine::ui::Graphic* g : UIIngamePage::Instance()->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
        if (PageDriver::PathOf(g->gameObject()).ends_with(std::string(side) + "/Row/Slot" + std::to_string(slot) + "/Mark"))
          return g->color();
      // No row is expected to be magenta, so a slot that does not exist fails the comparison
      // instead of passing as clear.
      return engine::Color::magenta();
    }
    return mark->GetComponent<engine::ui::Graphic>()->color();
  }
  // Returns a reference into the manager's own data: a write through it changes what the page
  // reads. Tests that depend on the record at entry fill it before Show.
  Rerora::GameplayManagerStateData& Record() { return match_->GetStateData(); }

  // In seconds, while serverMs_ is in milliseconds, hence the factor 1000 in Frame.
  double device_ = 100;
  double serverMs_ = 1767000000000.0;
  GameManager* game_ = nullptr;
  Rerora::GameplayManager* match_ = nullptr;
  TurnManager* turns_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

// ---------------------------------------------------------------- countdowns

// The figures show only inside their windows and the page at 3 s, on the
// device's monotonic clock: a wall clock set back changes nothing.
TEST_F(UIIngamePageTest, TheOpeningCountdownShowsEachFigureOnlyInItsWindow) {
  // Each case lists its frame lengths and the order in which the figures must be seen. A figure
  // that no frame catches inside its window has to be missing from the list, not shown late.
  struct Case {
    const char* name;
    std::vector<double> frames;  // lengths, seconds
    bool setWallClockBack;
    std::vector<int32_t> figures;  // in the order shown
  };
  // 200 frames of 1/60 s make 3.33 s, enough to pass the 3 s at which the page must appear.
  const std::vector<double> steady(200, 1.0 / 60);
  // In the gap case the looks fall at 0.4, 1.3, 1.6, 1.9 s and so on up to 3.7 s. The 3 is seen at
  // 0.4 and no look lands in the window of the 2, so the next figure seen is the 1.
  const std::vector<Case> cases = {
      {"steady frames", steady, false, {3, 2, 1}},
      {"a gap from 0.4 to 1.3 s", {0.4, 0.9, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, false, {3, 1}},
      {"the wall clock set back an hour", steady, true, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    const platform::DateTime wall = platform::DateTime::FromUnixTimeMilliseconds(1767000000000);
    // The wall clock stands still at a fixed moment, so a countdown that measured by it would
    // never advance. One case also sets it back an hour after the first second.
    PlayerData::utcNow = [wall] { return wall; };
    page->ShowTimeCountdown();
    // Show has just made the page active, so this proves that starting the countdown hides it.
    EXPECT_FALSE(PageDriver::IsShown(page->Page.get()));
    std::vector<int32_t> seen;
    double elapsed = 0;
    bool pageShownAt3 = false;
    for (double dt : c.frames) {
      Frame(dt);
      elapsed += dt;
      if (c.setWallClockBack && elapsed > 1) PlayerData::utcNow = [wall] { return wall.AddHours(-1); };
      for (int32_t figure : {3, 2, 1}) {
        engine::GameObject* shown = driver_->Find("TimeNotice_" + std::to_string(figure));
        // A figure stays up for many frames; it is noted only when it differs from the last one
        // noted, which turns the frames into a sequence such as 3, 2, 1.
        if (shown != nullptr && (seen.empty() || seen.back() != figure)) seen.push_back(figure);
      }
      // Summing 1/60 many times can end a hair below 3. The margin leaves such a frame unchecked
      // here, and the check below waits for the first frame that really reaches 3.
      if (elapsed < 3 - 1e-9) {
        EXPECT_FALSE(driver_->Find("IngamePage/Page/PlayerGroup")) << elapsed;
      }
      // Holds from the first frame at or after 3 s until the page has been found once, so a late
      // page fails with the time at which it was missing.
      if (elapsed >= 3 && !pageShownAt3) {
        pageShownAt3 = driver_->Find("IngamePage/Page/PlayerGroup") != nullptr;
        EXPECT_TRUE(pageShownAt3) << "at " << elapsed;
        EXPECT_FALSE(page->IsCountdownActive());
      }
    }
    EXPECT_EQ(seen, c.figures);
    EXPECT_TRUE(pageShownAt3);
  }
}

// Covers both ways to pause: the button, which cannot be tapped while the page is hidden, and the
// signal called directly, which must refuse by itself. Once the countdown has ended the same
// button has to work, so the refusal is shown to be temporary.
TEST_F(UIIngamePageTest, PauseDoesNothingWhileTheCountdownRuns) {
  int32_t pauses = 0;
  UIIngamePage::hooks().showPausePopup = [&] { ++pauses; };
  UIIngamePage* page = Show(Gameplay::Penaltykick);
  page->ShowTimeCountdown();
  Frame(0.5);
  // Hidden with the page during the countdown, and the back key's path refused.
  EXPECT_FALSE(driver_->Tap("PauseButton"));
  page->Signal_BtPauseRelease();
  EXPECT_EQ(pauses, 0);
  // The cap of 200 frames, 3.33 s, keeps a countdown that never ends from hanging the run; the tap
  // below then fails with the driver's reason.
  for (int32_t i = 0; i < 200 && page->IsCountdownActive(); ++i) Frame(1.0 / 60);
  ASSERT_TRUE(driver_->Tap("PauseButton")) << driver_->lastError();
  EXPECT_EQ(pauses, 1);
}

// Extra time runs on the server's clock: started in time its figures show,
// started 3 s late none does and it ends on the next frame.
TEST_F(UIIngamePageTest, TheExtraTimeCountdownFollowsTheServerClock) {
  for (const double late : {0.0, 3000.0}) {
    SCOPED_TRACE(late);
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    // The start is given as a server time in milliseconds. With late at 3000 the whole three
    // seconds already lie in the past, so the first frame ends the extra time and no figure is
    // ever up. With 0 the countdown runs in full.
    page->ShowTimeCountdownForExtraTime(serverMs_ - late);
    std::vector<int32_t> seen;
    // Bounded to 240 frames, 4 s, so an extra time that does not end is reported by the check
    // after the loop.
    for (int32_t i = 0; i < 240 && page->isInExtraTime; ++i) {
      Frame(1.0 / 60);
      for (int32_t figure : {3, 2, 1}) {
        if (driver_->Find("TimeNotice_" + std::to_string(figure)) && (seen.empty() || seen.back() != figure))
          seen.push_back(figure);
      }
    }
    EXPECT_FALSE(page->isInExtraTime);
    EXPECT_EQ(seen, late > 0 ? std::vector<int32_t>{} : std::vector<int32_t>({3, 2, 1}));
  }
}

// A practice shows its page at once with its controls, no opponent frame
// and the default avatar on the opponent's side.
TEST_F(UIIngamePageTest, APracticeShowsAtOnceWithItsControlsAndTheDefaultAvatar) {
  // The two sprites are separate objects of the same size, so the comparison below can tell by
  // identity that the default one was used although the turn manager had an opponent's picture to
  // offer.
  auto fallback = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  PlayerData::defaultAvatarSprite = [fallback] { return fallback; };
  turns_->OpponentAvatarSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // Goes to the page by hand instead of through Show, which would activate Page itself and make
  // the check that a practice shows at once worthless.
  game_->SetCurrentGameplay(Gameplay::Practice);
  UIManager::GoToPage("IngamePage");
  Step();
  UIIngamePage* page = UIIngamePage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Page->activeSelf());
  EXPECT_NE(driver_->Find("PracticeGo/Distance"), nullptr);
  EXPECT_FALSE(page->barrierToggle->isOn());
  EXPECT_TRUE(page->targetsToggle->isOn());
  EXPECT_EQ(driver_->Find("IngamePage/Page/OpponentGroup"), nullptr);
  EXPECT_EQ(page->avatarImageOpponent->sprite(), fallback);
  // The hook is static and holds the sprite, so it is cleared before the engine goes down.
  PlayerData::defaultAvatarSprite = nullptr;
}

// ---------------------------------------------------------------- clocks

TEST_F(UIIngamePageTest, TheTurnClocksBlinkAtTheirOwnThresholds) {
  struct Case {
    Role player, opponent;
    float fraction;
    bool playerBlinks, opponentBlinks, hurryUp;
  };
  // With the player shooting, the player's alert runs at 0.25 but neither at 0.5 nor at 0, and the
  // hurry-up sound goes with it. With the opponent shooting, the opponent's alert starts at 0.3
  // exactly, is still off at 0.31, keeps running at 0 and has no sound.
  const std::vector<Case> cases = {
      {Role::Attacker, Role::Defender, 0.5f, false, false, false},
      {Role::Attacker, Role::Defender, 0.25f, true, false, true},
      {Role::Attacker, Role::Defender, 0.0f, false, false, false},
      {Role::Defender, Role::Attacker, 0.31f, false, false, false},
      {Role::Defender, Role::Attacker, 0.3f, false, true, false},
      {Role::Defender, Role::Attacker, 0.0f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.player) << " at " << c.fraction);
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    game_->PlayerAttackerDefenderRole = c.player;
    game_->OpponentAttackerDefenderRole = c.opponent;
    // The roles are written first, because this set-up reads them to decide whose frame is the
    // shooter's.
    page->SetupFramesForAttackerDefender();
    page->UpdateTimeoutBar(c.fraction);
    EXPECT_EQ(page->PlayerTimeAlertAnim->isPlaying(), c.playerBlinks);
    EXPECT_EQ(page->OpponentTimeAlertAnim->isPlaying(), c.opponentBlinks);
    EXPECT_EQ(page->hurryUpLoopSndPlaying, c.hurryUp);
    // Each case leaves through the page's own exit, so an alert or sound loop begun in one case is
    // not carried into the next.
    page->OnExit(nullptr);
  }
}

// A match of no duration draws an empty shooting clock, not NaN.
TEST_F(UIIngamePageTest, ASharedClockOfNoDurationDrawsEmpty) {
  UIIngamePage* page = Show(Gameplay::TargetRace);
  // Time left over a duration of zero would be 0 / 0, which is NaN and would spread into the fill.
  // The finite check comes first so that a failure names the cause.
  turns_->SetMatchDuration(0);
  page->useShootsTime = true;
  Frame(1.0 / 60);
  const float fill = page->PlayerTimeFill->fillAmount();
  EXPECT_TRUE(std::isfinite(fill));
  EXPECT_EQ(fill, 0.0f);
  // The race shows both fills whatever the frame set-up says.
  page->ShowTimeoutBar(false);
  EXPECT_TRUE(page->OpponentTimeFill->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- rows and scores

TEST_F(UIIngamePageTest, RowsColourTheShotsOfTheCurrentSetOfFive) {
  const engine::Color clear = engine::Color::clear(), green = engine::Color::green(), red = engine::Color::red();
  struct Case {
    std::vector<bool> goals;
    std::vector<engine::Color> slots;
  };
  // The last case is the one to watch: six shots are one full set and the first shot of the next.
  // The row shows only the sixth shot, a miss, in slot 0 and clears the rest, while the score
  // below still counts the five goals of the first set.
  const std::vector<Case> cases = {
      {{}, {clear, clear, clear, clear, clear}},
      {{true}, {green, clear, clear, clear, clear}},
      {{true, false, true}, {green, red, green, clear, clear}},
      {{false, false, true, true, false}, {red, red, green, green, red}},
      {{true, true, true, true, true, false}, {red, clear, clear, clear, clear}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goals.size());
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    for (bool goal : c.goals) {
      if (goal) {
        // The argument true books the shot for the player's side, which is why only the
        // PlayerGroup row is read below.
        page->OnPenaltyShotGoal(true);
      } else {
        page->OnPenaltyShotMiss(true);
      }
    }
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(SlotColour("PlayerGroup", i), c.slots[static_cast<size_t>(i)]) << i;
    int32_t goals = 0;
    for (bool g : c.goals) goals += g ? 1 : 0;
    EXPECT_EQ(driver_->TextOf("IngamePage/Page/PlayerGroup/ScoreFrame/ScoreBox/Score"), std::to_string(goals));
  }
}

TEST_F(UIIngamePageTest, TheMatchPointAndTheDecisiveNoticesPolarity) {
  // Fixes the points needed at five, so the cases do not depend on the configuration.
  UIIngamePage::hooks().pointsToWin = [] { return 5; };
  // matchPoint is the expected sign: 1 when the player's shot can decide, -1 when the opponent's
  // can, 0 when nothing is at stake. notice holds the text key, which the label shows as it is
  // because no language file is loaded.
  struct Case {
    const char* name;
    int32_t points, shots, opponentPoints, opponentShots;
    Role player;
    bool opponentShoots;
    int32_t matchPoint;
    std::string notice;  // empty: none
  };
  const std::vector<Case> cases = {
      {"3-0 after three each, the player shoots", 3, 3, 0, 3, Role::Attacker, false, 1, "ingame_decisive_shot"},
      {"5-4 after six each... the opponent to shoot", 5, 6, 4, 5, Role::Defender, true, -1, "ingame_decisive_shot"},
      {"1-1 after one each", 1, 1, 1, 1, Role::Attacker, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    game_->PlayerAttackerDefenderRole = c.player;
    page->hitShot = c.points;
    page->shotIndex = c.shots;
    page->hitShotOpp = c.opponentPoints;
    page->shotIndexOpp = c.opponentShots;
    // Whose turn it is comes from this ball: while it is active the opponent is the shooter. It is
    // set up before IsMatchPoint and OnNextTurn, which depend on it.
    engine::GameObject* ball = CreateObject("OpponentBall");
    ball->SetActive(c.opponentShoots);
    turns_->opponentBallRef = ball;
    EXPECT_EQ(page->IsMatchPoint(), c.matchPoint);
    page->OnNextTurn();
    EXPECT_EQ(driver_->TextOf("IngamePage/Page/GeneralNoticeParent/GeneralNotice/Label"), c.notice);
    if (!c.notice.empty()) {
      EXPECT_EQ(page->GeneralNoticeOutline->color(), page->PositiveColorOutline);
    }
    // Removed at once and not at the end of a frame, so the next case starts without this ball.
    engine::Object::DestroyImmediate(ball);
  }
  // The same match point read from the other side turns the notice negative.
  UIIngamePage* page = Show(Gameplay::Penaltykick);
  // The ball below is not switched off, so the opponent counts as the shooter although the
  // player's role still says Attacker. That mismatch is what turns the outline negative here,
  // while both decisive cases above are positive.
  game_->PlayerAttackerDefenderRole = Role::Attacker;
  page->hitShot = 3, page->shotIndex = 3, page->shotIndexOpp = 3;
  engine::GameObject* ball = CreateObject("OpponentBall");
  turns_->opponentBallRef = ball;
  page->OnNextTurn();
  EXPECT_EQ(page->GeneralNoticeOutline->color(), page->NegativeColorOutline);
  EXPECT_TRUE(page->nextShotIsWinningShot);
}

// The server's rows carry the goals of each finished set to both sides.
TEST_F(UIIngamePageTest, ServerRowsCarryAFinishedSetOver) {
  UIIngamePage* page = Show(Gameplay::Penaltykick);
  // Each 1 is a goal and each 0 a miss. Both sides have three goals, the player from 1, 0, 1, 1, 0
  // and the opponent from 1, 1, 0, 1, 0.
  page->UpdateGKUiFromServer({1, 0, 1, 1, 0}, {1, 1, 0, 1, 0});
  EXPECT_EQ(driver_->TextOf("IngamePage/Page/PlayerGroup/ScoreFrame/ScoreBox/Score"), "3");
  // Two empty rows after a full set mark its end. The goals so far move into the carried scores, 3
  // and 3, and the next rows add to them: 3 + 1 = 4 for the player and 3 + 0 = 3 for the opponent.
  // The slots show only the new set.
  page->UpdateGKUiFromServer({}, {});
  page->UpdateGKUiFromServer({1}, {0});
  EXPECT_EQ(page->overTimeScore, 3);
  EXPECT_EQ(page->overTimeScoreOpp, 3);
  EXPECT_EQ(driver_->TextOf("IngamePage/Page/PlayerGroup/ScoreFrame/ScoreBox/Score"), "4");
  EXPECT_EQ(driver_->TextOf("IngamePage/Page/OpponentGroup/ScoreFrame/ScoreBox/Score"), "3");
  EXPECT_EQ(SlotColour("PlayerGroup", 0), engine::Color::green());
  EXPECT_EQ(SlotColour("OpponentGroup", 0), engine::Color::red());

  // A row longer than five counts its first five, and says so.
  page->UpdateGKUiFromServer({1, 1, 1, 1, 1, 1, 1}, {});
  EXPECT_EQ(page->playerCurrScore.size(), 5u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "first five count"));
}

// ---------------------------------------------------------------- notices

TEST_F(UIIngamePageTest, ATimeOutOverAnotherNoticeKeepsItAndCountsTheShootersMiss) {
  for (const bool playerShoots : {true, false}) {
    SCOPED_TRACE(playerShoots);
    UIIngamePage* page = Show(Gameplay::Penaltykick);
    engine::GameObject* ball = CreateObject("PlayerBall");
    // The player's ball being active makes the player the shooter; switched off, the miss of the
    // time-out belongs to the opponent.
    ball->SetActive(playerShoots);
    turns_->playerBallRef = ball;
    // A notice is already up when the time runs out. The time-out must leave its text alone and
    // still book the miss, so the text and the shot count are checked separately.
    page->ShowGeneralNotice("ingame_saved", UIIngamePage::GeneralNoticeTypes::Negative, 1);
    page->ShowTimeoutNotice();
    EXPECT_EQ(page->GeneralNoticeText(), "ingame_saved");
    EXPECT_EQ(page->shotIndex, playerShoots ? 1 : 0);
    EXPECT_EQ(page->shotIndexOpp, playerShoots ? 0 : 1);
    EXPECT_EQ(SlotColour(playerShoots ? "PlayerGroup" : "OpponentGroup", 0), engine::Color::red());
    // Alone, the time-out shows its own word.
    page->HideNotices();
    page->ShowTimeoutNotice();
    EXPECT_EQ(page->GeneralNoticeText(), "ingame_timeout");
    engine::Object::DestroyImmediate(ball);
  }
}

TEST_F(UIIngamePageTest, FeintsNamedByTheServerAreOfferedAndALateToggleIsRefused) {
  UIIngamePage* page = Show(Gameplay::Penaltykick);
  game_->PlayerAttackerDefenderRole = Role::Attacker;
  // The feints are offered to an attacker in a penalty match whose record allows a special move.
  // These conditions are set before the tricks arrive.
  Rerora::GameplayManagerStateData& d = Record();
  d.gameType = Rerora::GameType::PenaltyKicks;
  d.useSpecialMove = true;
  // Trick 9 is not one the page knows: it is dropped with a warning and the others keep their
  // order. Only the first of them, 3, is offered now; 2 waits for a later turn.
  page->PrepareFeints({9, 3, 2});
  EXPECT_EQ(page->recivedTrick, (std::vector<int32_t>{3, 2}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "trick 9"));
  page->SetFeintToggleOnChangeTurn(true);
  ASSERT_NE(driver_->Find("Feints/Feint3"), nullptr) << driver_->DumpVisible();
  EXPECT_EQ(driver_->Find("Feints/Feint2"), nullptr);

  // Three taps switch the toggle on, off and on again, so the choice ends at 3 before the refusal
  // is tried.
  ASSERT_TRUE(driver_->Tap("Feints/Feint3")) << driver_->lastError();
  EXPECT_EQ(UIIngamePage::feintIndex, 3);
  ASSERT_TRUE(driver_->Tap("Feints/Feint3"));
  ASSERT_TRUE(driver_->Tap("Feints/Feint3"));
  ASSERT_EQ(UIIngamePage::feintIndex, 3);
  // Once the swipe has begun a toggle switches everything off and the choice stays.
  d.swipeStarted = true;
  ASSERT_TRUE(driver_->Tap("Feints/Feint3"));
  EXPECT_EQ(UIIngamePage::feintIndex, 3);
  EXPECT_FALSE(driver_->Find("Feints/Feint3")->GetComponent<engine::ui::Toggle>()->isOn());

  // The next trick only after the special move was used and a full set each.
  d.swipeStarted = false;
  d.hasUsedSpecialMove = true;
  // Five shots each complete the set. Together with the used special move this lets the check
  // clear the used flag and bring up the second trick received.
  page->shotIndex = page->shotIndexOpp = 5;
  page->SuddenDeathCheck();
  EXPECT_FALSE(d.hasUsedSpecialMove);
  EXPECT_NE(driver_->Find("Feints/Feint2"), nullptr);
}

TEST_F(UIIngamePageTest, ALostLifeFadesOnceAndARefillWhitensIt) {
  UIIngamePage* page = Show(Gameplay::MiniGame);
  page->totalLifes = page->remainingLifes = 3;
  page->miniGamesUiContainer->SetActive(true);
  page->miniGamesLifesGroup->SetActive(true);
  // A change of 0 only redraws the lives from the counts set above; no life is lost yet.
  page->UpdateLifes(0);
  const auto alpha = [&](int32_t i) {
    return page->miniGamesLifesGroup->transform()->GetChild(i)->gameObject()->GetComponent<engine::ui::Graphic>()->color().a;
  };
  page->UpdateLifes(-1);
  StepFrames(120);
  // After 120 frames the fade of the first icon must have ended, at about 0.3. The range allows a
  // small overshoot, and the other two icons must still be fully opaque.
  EXPECT_LE(alpha(0), 0.3f);
  EXPECT_GE(alpha(0), 0.25f);
  EXPECT_EQ(alpha(1), 1.0f);
  EXPECT_EQ(alpha(2), 1.0f);
  EXPECT_EQ(Record().miniGameData.lifesRemaining, 2);
  // A redraw after the loss must settle the icon at 0.3 and start no second fade; the 30 frames
  // that follow would show one.
  page->UpdateLifes(0);
  EXPECT_FLOAT_EQ(alpha(0), 0.3f);
  StepFrames(30);
  EXPECT_FLOAT_EQ(alpha(0), 0.3f);
  page->UpdateLifes(1);
  EXPECT_EQ(alpha(0), 1.0f);
}

// ---------------------------------------------------------------- career medals

TEST_F(UIIngamePageTest, CareerMedalsAdvanceOneStarPerScoreChange) {
  GameManager::isInCareerMode = true;
  auto stage = std::make_shared<CareerStageData>(1, 1, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02",
                                                 std::nullopt, Rerora::CareerStageTypes::multi, 0, 0,
                                                 Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 0.0f, false);
  // These are the scores at which each star is earned. With no stars yet the first goal is 3,
  // which the page copies to the record as the score to reach.
  stage->StarsDataList = {3, 6, 9};
  stage->stars = 0;
  game_->CurrentCareerStageData = stage;
  Record().gameType = Rerora::GameType::Targets;
  UIIngamePage* page = Show(Gameplay::TargetRace);
  // Counts the medals switched on in the second child of the group, the one read for the earned
  // stars.
  const auto medals = [&] {
    int32_t shown = 0;
    engine::Transform* active = page->miniGamesMedalsGroup->transform()->GetChild(1);
    for (engine::Transform* m : active->children()) shown += m->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(medals(), 0);
  EXPECT_EQ(Record().miniGameData.completeScore, 3);
  // A score of 7 already passes two goals, but one text update gives one medal. The second needs a
  // further change, here to 8, after which the goal in the record moves on to 9.
  page->hitShot = 7;  // over both 3 and 6 at once
  page->UpdateTexts();
  EXPECT_EQ(medals(), 1);
  page->hitShot = 8;
  page->UpdateTexts();
  EXPECT_EQ(medals(), 2);
  EXPECT_EQ(Record().miniGameData.completeScore, 9);

  // Star counts beyond the medals use the last goal; a short star list reads 0 and says so.
  EXPECT_EQ(UIIngamePage::StarIndexOfStars(5), 2);
  EXPECT_EQ(UIIngamePage::MedalsOfStars(5), 3);
  // One entry is too short for the next goal of a player with one star: entry 2 does not exist, so
  // the page warns and reads 0 for it.
  stage->StarsDataList = {3};
  page->UpdateMedals(1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no star entry 2"));
}

// ---------------------------------------------------------------- show, leave and the background

// Each show starts the season pass's match; the rating prompt hears of every
// match but the practice. The match camera is on while the page is.
TEST_F(UIIngamePageTest, AShowStartsTheMatchForTheSeasonPassTheRatingAndTheCamera) {
  // The counters add up over the three shows. The season pass is told each time and ends at 3; the
  // rating stays at 0 after the practice and then goes to 1 and 2.
  int32_t seasonMatches = 0, ratedMatches = 0;
  UIIngamePage::hooks().seasonPassOnStartMatch = [&] { ++seasonMatches; };
  UIIngamePage::hooks().rateItOnNewMatchStarted = [&] { ++ratedMatches; };
  engine::GameObject* cameraGo = CreateObject("MatchCamera");
  engine::Camera* camera = cameraGo->AddComponent<engine::Camera>();
  cameraGo->AddComponent<Rerora::Cameras::CameraManager>();
  // Switched off first, so that finding it on after Show proves the page did it. Leaving for the
  // main page must switch it off again.
  camera->SetEnabled(false);
  struct Case {
    Gameplay gameplay;
    int32_t rated;
  };
  for (const Case& c : {Case{Gameplay::Practice, 0}, Case{Gameplay::Penaltykick, 1}, Case{Gameplay::TargetRace, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.gameplay));
    Show(c.gameplay);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(ratedMatches, c.rated);
    UIManager::GoToPage("MainPage");
    Step();
    EXPECT_FALSE(camera->enabled());
  }
  EXPECT_EQ(seasonMatches, 3);
}

// Away from a multiplayer match (no connection plays one here), going to
// the background pauses the match; a page not shown does nothing.
TEST_F(UIIngamePageTest, GoingToTheBackgroundOutsideAMultiplayerMatchPauses) {
  int32_t pauses = 0;
  UIIngamePage::hooks().showPausePopup = [&] { ++pauses; };
  Show(Gameplay::Practice);
  // Sends the app away and brings it back. One pause after the pair shows that only the leaving
  // counts, not the return.
  harness().engine().ApplicationPause(true);
  harness().engine().ApplicationPause(false);
  EXPECT_EQ(pauses, 1);
  UIManager::GoToPage("MainPage");
  Step();
  harness().engine().ApplicationPause(true);
  harness().engine().ApplicationPause(false);
  EXPECT_EQ(pauses, 1);
}

// When the opponent leaves its shown score runs down to the target within
// a second and stays there, while the real score keeps its value.
TEST_F(UIIngamePageTest, TheOpponentsShownScoreRunsDownWithinASecond) {
  UIIngamePage* page = Show(Gameplay::TargetRace);
  page->SetOpponentHits(4);
  page->UpdateTexts();
  // Starts the run from the shown 4 towards 0. It falls evenly over one second and is cut to whole
  // numbers: at 0.1 s 4 × 0.9 = 3.6 shows 3, at 0.4 s 2.4 shows 2, at 0.8 s 0.8 shows 0.
  page->SetVisibleHitShotOppDest(true, 0);
  const std::string label = "IngamePage/Page/OpponentGroup/ScoreFrame/ScoreBox/Score";
  std::vector<std::string> shown;
  // Looked at 0.1, 0.4, 0.8 and 1.5 s after the opponent left.
  int32_t frames = 0;
  // The frame count carries over from one look to the next, so the four looks lie on one timeline
  // and are not separate waits.
  for (const int32_t at : {6, 24, 48, 90}) {
    for (; frames < at; ++frames) Frame(1.0 / 60);
    shown.push_back(driver_->TextOf(label));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "0", "0"}));
  EXPECT_EQ(page->OpponentHits(), 4);
  // Cleared, the label keeps what it shows until a new score arrives.
  page->SetVisibleHitShotOppDest(false, 0);
  Frame(0.3);
  EXPECT_EQ(driver_->TextOf(label), "0");
  page->SetOpponentHits(5);
  page->UpdateTexts();
  EXPECT_EQ(driver_->TextOf(label), "5");
}

// ---------------------------------------------------------------- shot counter

// The keeper mini-game's counter starts at the record's count and counts up,
// one pop a unit, to each new count.
TEST_F(UIIngamePageTest, TheShotCounterCountsUpToTheNewCount) {
  // The record is filled before the page is shown, because the counter takes its starting figure,
  // 1, from there.
  Record().gameType = Rerora::GameType::MiniGame;
  Record().miniGameType = Rerora::MiniGameType::Goalkeeper;
  Record().miniGameData.redBlueConfig.shotCount = 1;
  UIIngamePage* page = Show(Gameplay::MiniGame);
  page->SetupUiForRedBlueMiniGame();
  const std::string counter = "IngamePage/Page/MiniGames/ShotCount/Count";
  EXPECT_EQ(driver_->TextOf(counter), "1");
  // The display is told the increase, and the record's count is raised afterwards, in that order.
  // The label goes from 1 through 2 to 3, and a jump straight to 3 would leave the 2 out of the
  // list.
  page->UpdateShotCountGfx(2);
  Record().miniGameData.redBlueConfig.shotCount += 2;
  std::vector<std::string> seen = {driver_->TextOf(counter)};
  for (int32_t i = 0; i < 90; ++i) {
    Frame(1.0 / 60);
    if (driver_->TextOf(counter) != seen.back()) seen.push_back(driver_->TextOf(counter));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
}

// ---------------------------------------------------------------- notices

// The page's own notices: their keys (no language file here) and the outline
// colour of their role; a keeper feedback without one of its words shows nothing.
TEST_F(UIIngamePageTest, NamedNoticesShowTheirTextInTheirRolesColour) {
  UIIngamePage* page = Show(Gameplay::Penaltykick);
  struct Case {
    const char* name;
    std::function<void()> raise;
    std::string text;
    engine::Color outline;
  };
  // The keeper's feedback is searched for words and not compared whole: "DIVE_EARLY" and "TOO
  // LATE" both match. With both words present, as in "LATE_NOT_EARLY", early wins. "GOOD" has none
  // of them and leaves the notice empty.
  const std::vector<Case> cases = {
      {"extra time", [page] { page->ShowExtraTimeNotice(); }, "ingame_draw", page->DefaultColorOutline},
      {"late", [page] { page->ShowToLateNotice(); }, "ingame_late", page->NegativeColorOutline},
      {"early", [page] { page->ShowToEarlyNotice(); }, "ingame_early", page->NegativeColorOutline},
      {"keeper early", [page] { page->ShowGKMistakeNotice("DIVE_EARLY"); }, "ingame_early", page->NegativeColorOutline},
      {"keeper late", [page] { page->ShowGKMistakeNotice("TOO LATE"); }, "ingame_late", page->NegativeColorOutline},
      {"keeper early before late", [page] { page->ShowGKMistakeNotice("LATE_NOT_EARLY"); }, "ingame_early",
       page->NegativeColorOutline},
      {"keeper wrong ball", [page] { page->ShowGKMistakeNotice("WRONG_BALL"); }, "ingame_wrong_ball", page->NegativeColorOutline},
      {"keeper other", [page] { page->ShowGKMistakeNotice("GOOD"); }, "", page->NegativeColorOutline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's notice; without this the case that shows nothing would still read
    // the old text.
    page->HideNotices();
    c.raise();
    EXPECT_EQ(page->GeneralNoticeText(), c.text);
    if (!c.text.empty()) { EXPECT_EQ(page->GeneralNoticeOutline->color(), c.outline); }
  }
  // Only the extra time notice counts as a draw, so one is left after the whole table has run.
  EXPECT_EQ(page->drawCount, 1);
}

// The bonus banners over the goal play for a while and go: the next shots' targets are not left
// under them. A banner raised again while it shows plays its full time again.
TEST_F(UIIngamePageTest, BonusBannersLeaveTheGoalAfterTheirTime) {
  UIIngamePage* page = Show(Gameplay::TargetRace);
  struct Case {
    const char* name;
    std::function<void()> raise;
    engine::GameObject* banner;
  };
  for (const Case& c : std::vector<Case>{{"supercharged", [page] { page->ShowSuperCharged(); }, page->SuperCharged.get()},
                                         {"gold", [page] { page->ShowGoldBonus(); }, page->GoldBonus.get()}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.banner, nullptr);
    c.raise();
    EXPECT_TRUE(c.banner->activeInHierarchy());
    // Fifteen frames of 0.1 s make 1.5 s, still within the banner's time. The second raise is
    // followed by another 1.5 s, and ten more frames reach 2.5 s after it, by which the banner
    // must be gone. Its time therefore lies between 1.5 and 2.5 s.
    for (int i = 0; i < 15; ++i) Frame(0.1);
    EXPECT_TRUE(c.banner->activeSelf()) << "gone before its time";
    c.raise();
    for (int i = 0; i < 15; ++i) Frame(0.1);
    EXPECT_TRUE(c.banner->activeSelf()) << "the second raise did not start its time again";
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_FALSE(c.banner->activeSelf()) << "still over the goal";
  }
}

// An opponent's hit worth more than a target's outer part shows gold, else cyan.
TEST_F(UIIngamePageTest, TheOpponentsPointsAreGoldAboveTheOuterPartsPoints) {
  // Fixes the outer part at 2 points and the others at 5. Then 3 is above the outer part and shows
  // gold, while 2 only equals it and shows cyan.
  UIIngamePage::hooks().targetPoints = [](Rerora::Targets::TargetType, Rerora::Targets::TargetPart part) {
    return std::optional<int32_t>(part == Rerora::Targets::TargetPart::Outer ? 2 : 5);
  };
  UIIngamePage* page = Show(Gameplay::TargetRace);
  const engine::Color gold{1.0f, 200.0f / 255, 15.0f / 255, 1.0f};
  const engine::Color cyan{0.0f, 223.0f / 255, 250.0f / 255, 1.0f};
  for (const auto& [points, colour] : std::vector<std::pair<int32_t, engine::Color>>{{3, gold}, {2, cyan}}) {
    page->ShowPointsNoticeOpponent(Rerora::Targets::TargetType::Bullseye, points);
    EXPECT_TRUE(page->PointsNoticeOpponent->activeSelf());
    EXPECT_EQ(page->PointsNoticeOpponentTextPoints->text(), "+" + std::to_string(points));
    EXPECT_EQ(page->PointsNoticeOpponentTextPoints->color(), colour);
  }
}

// The wind indicator waits out the countdown, shows the wind with one
// decimal at its place holder, then glides back to where it rests.
TEST_F(UIIngamePageTest, TheWindIndicatorWaitsForTheCountdownThenGlidesHome) {
  UIIngamePage* page = Show(Gameplay::MiniGame);
  // The arrow turns with the wind, but its parent is what hides, shows and moves, so the tests on
  // place and visibility use the parent.
  engine::Transform* indicator = page->windDirection->transform()->parent();
  const engine::Vector3 home = page->windInitialPos;
  page->ShowTimeCountdown();
  // Called during the countdown, so the values have to be kept until it ends. 3.46 is rounded to
  // "3.5", not cut to 3.4, and the arrow turns 30 degrees about z.
  page->UpdateWindUi(3.46f, 30.0f, true);
  Frame(1.0 / 60);
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  for (int32_t i = 0; i < 240 && page->IsCountdownActive(); ++i) Frame(1.0 / 60);
  Frame(1.0 / 60);
  EXPECT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(page->windSpeed->text(), "3.5");
  EXPECT_NEAR(page->windDirection->transform()->localRotation().eulerAngles().z, 30.0f, 0.01f);
  EXPECT_EQ(indicator->position(), page->windPlaceHolder->transform()->position());
  // Allows up to 30 s for the glide. The comparison is exact, so the glide has to land on the
  // resting place itself and not merely come near it.
  for (int32_t i = 0; i < 60 * 30 && indicator->position() != home; ++i) Frame(1.0 / 60);
  EXPECT_EQ(indicator->position(), home);
}

}  // namespace
