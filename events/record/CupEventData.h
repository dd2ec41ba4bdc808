#pragma once
// What the analytics of a special event's run are built from: the event and
// attempt, how the run was entered, and the match being played (its id, kind,
// stage, result and cup). The analytics hub feeds it from the moments of the run.

#include <cstdint>
#include <string>

#include "config/records/SpecialEventDescription.h"

class CupEventData {
 public:
  class CoreData {
   public:
    std::string EventId;
    int32_t AttemptsCount = 0;
    void Clear() {
      EventId.clear();
      AttemptsCount = 0;
    }
  };

  class MatchData {
   public:
    bool IsBotMatch = false;
    int32_t CurrentStageId = 0;
    int32_t CurrentStage = 0;
    bool IsFreeKicks = false;
    bool Won = false;
    SpecialEventCup WonCup = SpecialEventCup::None;
    std::string MatchId;
    // The stage id and match id are set again before they are read.
    void Clear() {
      CurrentStage = 0;
      IsBotMatch = IsFreeKicks = Won = false;
      WonCup = SpecialEventCup::None;
    }
  };

  CupEventData() { Clear(); }

  const std::string& EventId() const { return coreData.EventId; }
  int32_t AttemptsCount() const { return coreData.AttemptsCount; }
  bool IsWaitingToBeStarted() const { return isWaitingToBeStarted; }
  bool StartedForFree() const { return startedForFree; }
  uint64_t VirtualPurchaseEventId() const { return virtualPurchaseEventId; }
  bool IsPlayingMatch() const { return isPlayingMatch; }
  const MatchData& Match() const { return matchData; }

  void Clear();
  void ClearStartData();
  void OnCupEventStart_Free();
  void OnCupEventStart_VirtualPurchase(uint64_t purchaseEventId);
  void SetCoreData(const std::string& eventId, int32_t attemptsCount);
  void OnStartEventPosted();
  void OnMatchMakingStart(bool isFreeKicks);
  void OnMatchMakingEnd(const std::string& matchId);
  void OnBotMatchStart(const std::string& matchId);
  void SetupMatchData(const std::string& matchId);
  void OnCupEventMatchFinished(bool won);
  void OnCupEventMatchPosted();

  // Read from the visible active event.
  static int32_t GetCurrentStageId();
  static int32_t GetCurrentStage(int32_t stageId);
  static SpecialEventCup GetWonCupInCupEventStage(int32_t stageId);

 private:
  CoreData coreData;
  MatchData matchData;
  bool isWaitingToBeStarted = false;
  bool startedForFree = false;
  uint64_t virtualPurchaseEventId = 0;
  bool isPlayingMatch = false;
};
