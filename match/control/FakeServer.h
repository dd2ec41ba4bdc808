#pragma once
// The game server's side of a match against the computer opponent, played in
// the process. While the bot switch is on, the connection hands every match
// request to ReceiveMessages, which answers at once, inside the call, through
// the connection's own handlers: the match runs exactly as an online one.
// Besides answering it keeps both sides' shot and goal counters, draws lucky
// balls, decides who kicks first, ends a penalty series, closes a timed match
// (with extra time on a draw) and reports the finished match to the real
// server. One per match scene, reached through Instance().

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/records/TierData.h"
#include "core/Manager.h"
#include "engine/Routine.h"
#include "protocol/player.pb.h"
#include "protocol/req.pb.h"

class FakeServer : public Manager<FakeServer> {
 public:
  struct PlayerState {
    explicit PlayerState(bool isBot) { Reset(isBot); }
    void Reset(bool isBot);
    // Percent chance of the next lucky ball.
    float lucky_ball_perc = 10;
    int32_t shots_scored = 0;
    // Percent chance that a player on a losing streak kicks first.
    float player_start_chance_streak = 80;
    int32_t consecutiveLuckyBalls = 0;
    int32_t shots_count = 0;
  };
  struct LuckyBallProperties {
    static constexpr float basic_percentage = 12;
    static constexpr float decrease_fact = 0.5f;
    static constexpr float increment_step = 2;
    // Seconds of match time that must remain.
    static constexpr float end_margin = 8;
  };
  struct TricksProperties {
    // Trick numbers are drawn from 1 to max_count - 1.
    int32_t max_count = 4;
    // Tricks for tier ids 1 to 8.
    std::array<int32_t, 8> tricks_per_tier{3, 3, 3, 3, 3, 3, 3, 3};
    // Tier ids outside the table get the table's common count.
    int32_t TricksForTier(int32_t tierId) const;
  };

  // Null outside a match scene.
  static FakeServer* Instance() { return Get(); }

  // ---- fields ----
  bool firstMatchAfterTutorial = false;
  std::optional<PlayerState> playerState, opponentState;
  TricksProperties tricksProperties;
  bool isExtraTime = false;
  std::string weather = "sun";
  int32_t positionType = 0;
  bool matchOn = false;
  bool lastShot = false;
  Rerora::TierData tierData;
  std::optional<protocol::user_data> botFakeUserData;
  int32_t penalties_count = 0;
  int32_t shots_to_swap = 1;
  double startExtraTime = 0;
  float safeTimer = 0;

  // ---- operations ----
  void ReceiveMessages(const protocol::req& message, bool isBot);
  void Reset();
  void SendGameStartingDelayed(bool isMultiplayerShots);
  void SendGameStartedDelayed();
  // Whether a penalty series is decided. Reads no state.
  static bool CheckPenaltyEnd(int32_t playerPoints, int32_t playerShotsCount, int32_t opponentPoints,
                              int32_t opponentShotsCount, int32_t neededPointsToWin);
  void SendEndMatchDelayed(bool playerWins, int32_t playerHits, int32_t oppHits, int32_t playerHitsForBest,
                           int32_t oppHitsForBest);
  bool DetermineLuckyBall(PlayerState& currPlayerState);
  int32_t DeterminePlayerTurnTime() const;
  // Called every frame once a timed match's time is over; closes it once.
  void EndMatch();
  engine::Routine SendExtraTimeDelayed();
  void EndBotMatch();
  int32_t GetPlayerShotsScored() const { return playerState ? playerState->shots_scored : 0; }
  int32_t GetOpponentShotsScored() const { return opponentState ? opponentState->shots_scored : 0; }
  void BotRandomPointsForMinimize(float secondsPassed);
  void GenerateFakeUserInfo();
  std::optional<Rerora::TierData> GetTierDataFromStageName(const std::string& strStageName) const;
  void SetWeatherCondition(std::string newWeather) { weather = std::move(newWeather); }
  void SetPositioningType(int32_t value) { positionType = value; }
  void ActivateBot(bool /*activate*/) {}

 private:
  // The scores the in-match page shows; zero without a page.
  struct PageScores {
    int32_t playerHits = 0, opponentHits = 0, playerHitsForBest = 0, opponentHitsForBest = 0;
  };
  PageScores Scores() const;
  // The result reported: stars in career mode, else 1 or 0.
  int32_t MatchResult(bool playerWins, int32_t score);
  void OnQueueRequest();
  void OnShotOutcome(const protocol::req& message, bool isBot, int32_t gameplay);
  void OnQuit();
  void OnTurnEnd(bool isBot, int32_t gameplay);
  void CloseTimedMatch();

  engine::RoutineHandle extraTimeRoutine_;
};
