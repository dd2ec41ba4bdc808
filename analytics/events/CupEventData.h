#pragma once
// The run of a cup event as its analytics events tell it: the event and
// attempt, how it was entered (free or bought), and the match being played:
// its id, kind, stage, result and the cup it brought. The record reads the
// active event through its facts, which the composition root answers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CupEventData {
 public:
  // The cups as the event descriptions name them.
  enum class Cup : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

  struct StageFacts {
    int32_t key = 0;  // its key in the description's stages
    int32_t stageId = 0;
    Cup cup = Cup::None;
    bool hasPrize = false;  // the active state gives a prize at that stage
  };
  // The active event's description and state; nothing without an active state.
  struct ActiveEventFacts {
    std::optional<std::string> nameId;  // nothing without a description
    int32_t attemptCount = 0;
    bool isPlaying = false;
    int32_t currentStageId = 0;
    int32_t livesRemaining = 0;
    bool completed = false;
    std::vector<StageFacts> stages;  // in key order
  };
  struct Facts {
    std::function<std::optional<ActiveEventFacts>()> activeEvent;
    std::function<bool()> inSpecialEventMode;
  };
  static Facts& facts();
  static std::optional<ActiveEventFacts> ActiveEvent();
  static bool InSpecialEventMode();

  struct CoreData {
    std::string EventId;
    int32_t AttemptsCount = 0;
    void Clear() { *this = CoreData(); }
  };
  struct MatchData {
    bool IsBotMatch = false;
    int32_t CurrentStageId = 0;
    int32_t CurrentStage = 0;
    bool IsFreeKicks = false;
    bool Won = false;
    Cup WonCup = Cup::None;
    std::string MatchId;
    // The stage id and match id stay: they are set again before they are read.
    void Clear();
  };

  CoreData coreData;
  MatchData matchData;
  uint64_t VirtualPurchaseEventId = 0;

  CupEventData() { Clear(); }
  void Clear();
  void ClearStartData();

  bool IsWaitingToBeStarted() const { return isWaitingToBeStarted_; }
  bool StartedForFree() const { return startedForFree_; }
  bool IsPlayingMatch() const { return isPlayingMatch_; }

  void OnCupEventStart_Free();
  void OnCupEventStart_VirtualPurchase(uint64_t purchaseEventId);
  void SetCoreData(const std::string& eventId, int32_t attemptsCount);
  void OnStartEventPosted();
  void OnMatchMakingStart(bool isFreeKicks);
  void OnMatchMakingEnd(const std::string& matchId);
  void OnBotMatchStart(const std::string& matchId);
  void OnCupEventMatchFinished(bool won);
  void OnCupEventMatchPosted();

  static int32_t GetCurrentStageId();
  static int32_t GetCurrentStage(int32_t stageId);
  static Cup GetWonCupInCupEventStage(int32_t stageId);

 private:
  void SetupMatchData(const std::string& matchId);

  bool isWaitingToBeStarted_ = false;
  bool startedForFree_ = false;
  bool isPlayingMatch_ = false;
};
