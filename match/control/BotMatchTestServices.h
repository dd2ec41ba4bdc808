/*
 * Implements the BotMatchServices interface in plain memory, so that bot match code runs against
 * values a test controls. A test sets the answer fields, drives the code, then reads the lists and
 * counters that the delivery overrides filled. Recording doesn't alter the answers, except for the
 * mini panel, whose list of texts also decides whether it counts as active. Records pile up for
 * the life of the object, so a test that checks a later step has to clear them or compare sizes.
 */
#pragma once
// A recording stand-in for the services around a bot match, for the fake
// server's and the bots' tests: it keeps what the bots send and answers from
// plain fields the tests set.

#include <optional>
#include <string>
#include <vector>

#include "match/control/BotMatchServices.h"

namespace match_test {

// Holds the arguments of one SendBotMatchEnded call in call order. The recorder fills it by
// position, and nearly all fields are int32_t, so reordering them would swap values without a
// compile error.
struct BotMatchEnded {
  int32_t playerWin, playerPoints, opponentPoints, playerPointsForBest, opponentPointsForBest;
  bool quitRequested;
  int32_t lastTierId, careerStage;
};

// Methods of the base class that are not overridden here keep their base behaviour and leave no
// record.
class RecordingBotServices : public Rerora::BotMatchServices {
 public:
  // ---- answers ----
  int32_t gameplay = 2;
  int32_t tierId = 3;
  // While empty, FakeServer logs an error on a queue request and goes on with a default TierData
  // that carries tierId.
  std::optional<Rerora::TierData> tier;
  PlayerProfile player;
  // Set to nullopt to act as if there were no score page; the default is a page with default
  // scores.
  std::optional<Scores> scores = Scores{};
  // Stands still unless the test moves it. A draw closed at 1'000'000 waits for extra time until
  // this reaches 1'004'000.
  double serverMs = 1'000'000;
  float clock = 0;
  bool career = false;
  std::string opponentId = "bot-1";
  int32_t opponentLevel = 5;
  // The client's own build (the default services say 1).
  int32_t clientVersion = 82;
  std::vector<TargetView> targets;
  std::vector<LevelRange> ranges;
  std::optional<int32_t> rarity;
  std::vector<std::string> flags;
  int32_t achievements = 0;
  std::vector<CupEvent> cupEvents;
  std::vector<Badge> badges;

  // ---- what was delivered ----
  std::vector<protocol::game_starting> starting;
  std::vector<protocol::game_started> started;
  // The bool is the isBot argument of StartTurnReceived, which FakeServer fills with the side
  // whose turn has just ended.
  std::vector<std::pair<protocol::turn_start, bool>> turns;
  std::vector<protocol::shot_outcome> outcomes;
  std::vector<protocol::goalkeeper_outcome> dives;
  std::vector<bool> luckyBalls;
  std::vector<BotMatchEnded> ended;
  int32_t queueResults = 0, pendingRemoved = 0, leaves = 0, turnEndSent = 0, aiTurnEndSent = 0, timeOuts = 0,
          blockedStops = 0, pangs = 0;
  std::vector<int32_t> opponentPointsAdded;
  std::vector<std::string> miniPanelTexts;  // the waiting mini panel's texts while it is up

  void EnterGameQueueResultReceived(const protocol::enter_game_queue_result&, const std::string&) override {
    ++queueResults;
  }
  void GameStartingReceived(const protocol::game_starting& d) override { starting.push_back(d); }
  int32_t ClientVersion() override { return clientVersion; }
  void GameStartedReceived(const protocol::game_started& d) override { started.push_back(d); }
  void StartTurnReceived(const protocol::turn_start& d, bool isBot) override { turns.emplace_back(d, isBot); }
  void OpponentShotOutcome(const protocol::shot_outcome& o) override { outcomes.push_back(o); }
  void OpponentPlunge(const protocol::goalkeeper_outcome& d) override { dives.push_back(d); }
  void LuckyBallEventReceived(bool forPlayer) override { luckyBalls.push_back(forPlayer); }
  void UpdateRTT(const protocol::pang&) override { ++pangs; }
  void SendBotMatchEnded(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, bool quit, int32_t tierIdArg,
                         int32_t stage, bool) override {
    // The last bool argument is not recorded.
    ended.push_back({a, b, c, d, e, quit, tierIdArg, stage});
  }
  void RemovePendingBotMatch() override { ++pendingRemoved; }
  void StopBotBlockedCheck() override { ++blockedStops; }
  void SendLeaveGameQueue() override { ++leaves; }
  void SetTurnEndSent() override { ++turnEndSent; }
  void SetAiTurnEndSent() override { ++aiTurnEndSent; }
  void SetTimeOut() override { ++timeOuts; }

  int32_t CurrentGameplay() override { return gameplay; }
  int32_t CurrentTierId() override { return tierId; }
  bool IsInCareerMode() override { return career; }
  // The id is ignored: whichever tier is asked for, the one configured answer comes back.
  std::optional<Rerora::TierData> FindTier(int32_t) override { return tier; }
  PlayerProfile Player() override { return player; }
  double ServerUnixTimeMs() override { return serverMs; }
  float GameClockTime() override { return clock; }
  std::optional<Scores> IngameScores() override { return scores; }
  void AddOpponentPoints(int32_t points) override { opponentPointsAdded.push_back(points); }
  std::string OpponentIdForServer() override { return opponentId; }
  int32_t OpponentLevel() override { return opponentLevel; }
  std::vector<TargetView> ActiveTargets() override { return targets; }
  std::vector<LevelRange> LevelRanges(const std::string&) override { return ranges; }
  std::optional<int32_t> BallRarity(int32_t) override { return rarity; }
  std::vector<std::string> CountryFlags() override { return flags; }
  int32_t TotalAchievements() override { return achievements; }
  std::vector<CupEvent> TimedEvents() override { return cupEvents; }
  std::vector<Badge> SeasonBadges() override { return badges; }
  // Texts are appended, so two calls without a removal leave two entries, and one removal clears
  // both.
  void ShowWaitingMiniPanel(const std::string& textKey, int32_t) override { miniPanelTexts.push_back(textKey); }
  bool IsWaitingMiniPanelActive() override { return !miniPanelTexts.empty(); }
  void RemoveWaitingMiniPanel() override { miniPanelTexts.clear(); }
};

}  // namespace match_test
