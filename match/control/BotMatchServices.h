#pragma once
// What the matches against the computer (the fake server, the bot striker and
// keeper, the bot profiles) ask of the areas around them: the server
// connection's handlers, the game controller, the player's profile, the
// configuration, the in-match page, the opponent record, the customisation
// and ball catalogues and the mini-game targets. Each call does the least its
// caller relies on by default; the application binds an implementation that
// reaches the real services, and tests record the calls. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/TierData.h"
#include "engine/math/Vector3.h"
#include "match/targets/MatchTarget.h"
#include "protocol/botmatch.pb.h"
#include "protocol/lifecycle.pb.h"
#include "protocol/match.pb.h"
#include "protocol/player.pb.h"

namespace Rerora {

class BotMatchServices {
 public:
  virtual ~BotMatchServices() = default;

  // The one bound now; the defaults when none is. Reset with the engine.
  static BotMatchServices& Get();
  static void Set(std::shared_ptr<BotMatchServices> services);

  // ---- server connection: the handlers a real server's messages reach ----
  virtual void EnterGameQueueResultReceived(const protocol::enter_game_queue_result& /*result*/,
                                            const std::string& /*rttLevel*/) {}
  virtual void GameStartingReceived(const protocol::game_starting& /*data*/) {}
  virtual void GameStartedReceived(const protocol::game_started& /*data*/) {}
  virtual void StartTurnReceived(const protocol::turn_start& /*data*/, bool /*isBot*/) {}
  virtual void OpponentShotOutcome(const protocol::shot_outcome& /*outcome*/) {}
  virtual void OpponentPlunge(const protocol::goalkeeper_outcome& /*dive*/) {}
  virtual void LuckyBallEventReceived(bool /*isForPlayer*/) {}
  virtual void UpdateRTT(const protocol::pang& /*pang*/) {}
  virtual void UserInfoReceived(const protocol::user_info_result& /*result*/) {}
  // ---- server connection: what reaches the real server, and its flags ----
  virtual void SendBotMatchEnded(int32_t /*playerWin*/, int32_t /*playerPoints*/, int32_t /*opponentPoints*/,
                                 int32_t /*playerPointsForBest*/, int32_t /*opponentPointsForBest*/,
                                 bool /*quitRequested*/, int32_t /*lastTierId*/, int32_t /*careerStage*/,
                                 bool /*recoveryMessage*/) {}
  virtual void RemovePendingBotMatch() {}
  virtual void StopBotBlockedCheck() {}
  // Kind 4 to the real server.
  virtual void SendLeaveGameQueue() {}
  virtual void SetTurnEndSent() {}
  virtual void SetAiTurnEndSent() {}
  virtual void SetTimeOut() {}
  virtual void SetEndGameScores(int32_t /*player*/, int32_t /*opponent*/) {}
  // The player's last match ended won.
  virtual bool LastGameWon() { return false; }
  // The connection sees its ping answers overdue.
  virtual bool ProblemsWithNetwork() { return false; }

  // ---- game controller ----
  // GameManager::GameplayTypes by value (-1 none).
  virtual int32_t CurrentGameplay() { return -1; }
  virtual int32_t CurrentTierId() { return 0; }
  virtual bool IsInCareerMode() { return false; }
  // The current career stage's id; -1 without one.
  virtual int32_t CareerStageId() { return -1; }
  virtual void SetCareerStageStars(int32_t /*stars*/) {}
  // The stars a career score earns (0 to 3).
  virtual int32_t CheckStars(int32_t /*score*/) { return 1; }
  virtual bool WaveModeEnabled() { return false; }
  virtual std::optional<TierData> FindTier(int32_t /*tierId*/) { return std::nullopt; }
  virtual std::vector<TierData> Tiers() { return {}; }
  virtual int32_t CareerUnlockLevel() { return 2; }
  // The highest career stage id; 1 when none.
  virtual int32_t CareerMaxStageId() { return 1; }
  virtual int32_t CareerCurrentStageId() { return 1; }
  struct StageInfo {
    int32_t chapterRequiredStars = 0;
    int32_t indexInChapter = 0;
  };
  virtual std::optional<StageInfo> CareerStage(int32_t /*stageId*/) { return std::nullopt; }

  // ---- player profile ----
  struct PlayerProfile {
    std::string id;
    std::string displayName;
    std::string countryCode;
    int32_t level = 0;
    int32_t lossStreak = 0;
    int32_t gamesPlayed = 0;
    int32_t gamesWon = 0;
    int32_t goalsScored = 0;
    int32_t bestWinStreak = 0;
    std::string bestResultShooting;
    int32_t bestRankCountry = 0;
    int32_t bestRankGlobal = 0;
    uint64_t totalWinnings = 0;
    bool userInfoReady = false;
  };
  virtual PlayerProfile Player() { return {}; }
  virtual double ServerUnixTimeMs() { return 0; }
  virtual float GameClockTime() { return 0; }
  // Seconds since the Unix epoch of the server's "now".
  virtual int64_t ServerUnixSeconds() { return static_cast<int64_t>(ServerUnixTimeMs() / 1000); }

  // ---- configuration ----
  struct StrikerFK {
    float slowShotChance = 20, normalShotChance = 60, willGoalChance = 65;
  };
  struct StrikerSR {
    std::vector<float> baseAngleAccuracy, baseBullseyeFixedAccuracy, baseBullseyeFixedPerfectChance;
    float nextShotDelayMin = 0.37f, nextShotDelayMax = 0.6f, nextShotDelayMinWallsCoeff = 1,
          nextShotDelayMaxWallsCoeff = 1, nextShotDelayMinMovingWallsCoeff = 1, nextShotDelayMaxMovingWallsCoeff = 1;
  };
  struct LevelRange {
    int32_t fromLevel = 0, toLevel = 999;
    std::optional<std::string> statLevelRange, commonBallRange, premiumBallRange, vipBallRange;
  };
  // None when the configuration has no row for the level (the caller keeps its own values).
  virtual std::optional<StrikerFK> StrikerFKSkills(const std::string& /*skillLevel*/) { return std::nullopt; }
  virtual std::optional<StrikerSR> StrikerSRSkills(const std::string& /*skillLevel*/) { return std::nullopt; }
  virtual std::optional<float> GoalkeeperBaseSaveChance(const std::string& /*skillLevel*/) { return std::nullopt; }
  virtual std::vector<LevelRange> LevelRanges(const std::string& /*skillLevel*/) { return {}; }
  virtual float BotReplayChance(bool /*shouldCatch*/) { return 0; }
  virtual bool GeneralSwitch(const std::string& /*key*/, bool defaultValue) { return defaultValue; }
  virtual int32_t ClientVersionId(int32_t version) { return version; }
  // The client's own build, which the bot reports as its version.
  virtual int32_t ClientVersion() { return 1; }
  // The guest prefix and the bot-name number range of the configuration.
  virtual std::string GuestPrefix() { return "Guest"; }
  virtual int32_t BotNameMin() { return 1000; }
  virtual int32_t BotNameMax() { return 99999; }

  // ---- in-match page ----
  struct Scores {
    int32_t playerHits = 0, opponentHits = 0, playerHitsForBest = 0, opponentHitsForBest = 0;
  };
  // None while no in-match page is up.
  virtual std::optional<Scores> IngameScores() { return std::nullopt; }
  virtual void AddOpponentPoints(int32_t /*points*/) {}
  // The small waiting notice (the bot's made-up connection trouble).
  virtual void ShowWaitingMiniPanel(const std::string& /*textKey*/, int32_t /*priority*/) {}
  virtual bool IsWaitingMiniPanelActive() { return false; }
  virtual void RemoveWaitingMiniPanel() {}

  // ---- opponent record ----
  virtual std::string OpponentIdForServer() { return {}; }
  virtual std::string OpponentDisplayName() { return {}; }
  virtual int32_t OpponentLevel() { return 0; }

  // ---- customisation and balls ----
  // The bot's ball id for its level and skill; 5000, the starting ball, by default.
  virtual int32_t ChooseBallForBot(int32_t /*botLevel*/, int32_t /*skillLevel*/) { return 5000; }
  virtual std::string ChooseBallCosmeticForBot(int32_t /*botLevel*/, int32_t /*skillLevel*/) { return {}; }
  // The ball's rarity (common 0, premium 1, vip 2); none for a ball the catalogue lacks.
  virtual std::optional<int32_t> BallRarity(int32_t /*ballId*/) { return std::nullopt; }
  // Per slot of the opponent's characters, in list order: the slot, its item ids and its writing.
  struct SlotLook {
    int32_t slot = 0;
    std::string items;
    std::string writing;
  };
  virtual std::vector<SlotLook> BotCharacterLook(int32_t /*botLevel*/) { return {}; }
  virtual std::vector<int32_t> BotEmotes(int32_t /*botLevel*/) { return {}; }
  virtual std::string BotActiveSlots(int32_t /*botLevel*/) { return {}; }
  // The names of the country flags the interface holds, in order.
  virtual std::vector<std::string> CountryFlags() { return {}; }

  // ---- special events, badges, achievements ----
  struct CupEvent {
    bool visibleForUsers = false;
    int32_t minEntryLevel = 0;
    std::optional<int64_t> startUnixSeconds;
    int32_t cupItemId = 0;
  };
  virtual std::vector<CupEvent> TimedEvents() { return {}; }
  struct Badge {
    int32_t id = 0;
    int32_t minLevel = 0;
    int64_t referenceUnixSeconds = 0;
  };
  virtual std::vector<Badge> SeasonBadges() { return {}; }
  virtual int32_t TotalAchievements() { return 0; }

  // ---- mini-game targets ----
  struct TargetView {
    const Targets::ITarget* target = nullptr;
    Targets::TargetType type = Targets::TargetType::Bullseye;
    engine::Vector3 position{};
    // Above 0 for a target that moves.
    float speed = 0;
    engine::Vector3 worldStartPos{}, worldEndPos{};
  };
  virtual std::vector<TargetView> ActiveTargets() { return {}; }
  // Where a moving target will be at match time `time`.
  virtual engine::Vector3 TargetFuturePosition(const Targets::ITarget* /*target*/, float /*time*/) {
    return engine::Vector3{};
  }
  virtual int32_t ActiveTargetCount() { return static_cast<int32_t>(ActiveTargets().size()); }
  virtual void FreeRandomTarget(bool /*spawn*/) {}
  virtual void FreeAllTargets(bool /*spawnAfter*/) {}
};

}  // namespace Rerora
