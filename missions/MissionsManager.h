#pragma once
// The missions library's manager: the player's missions as the game server
// last sent them, the mission rows, and the events the pages listen to. The
// game's manager supplies the server half.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "missions/Mission.h"
#include "missions/MissionsDataHolder.h"

namespace RYMissions {

struct MissionsStatusServerData {
  std::optional<BigPrizeStatus> bigPrizeStatus;
  // At most one per slot; the bus holds them as subscribers.
  std::vector<std::shared_ptr<Mission>> missions;
  bool CanReplace = false;
  // From when the status arrived; negative: no generation pending.
  float secsToNextGeneration = -1.0f;
};

class IMissionProgressNotifier {
 public:
  virtual ~IMissionProgressNotifier() = default;
  virtual void Subscribe() = 0;
};

class MissionsManager : public engine::MonoBehaviour {
 public:
  // The stored manager, else the first one found in the loaded scenes.
  static MissionsManager* Get();

  const std::vector<std::shared_ptr<Mission>>* GetMissions() const {
    return status ? &status->missions : nullptr;
  }
  std::optional<MissionsStatusServerData>& GetStatus() { return status; }
  const MissionsDataHolder* GetMissionsDataHolder() const { return missionsDataHolder.get(); }
  void SetupMissionsData(std::map<std::string, MissionConfigData> rows);

  void OnMissionsStatusReceived(std::optional<MissionsStatusServerData> received);
  void InvokeOnStatusChanged() { OnMissionsStatusChangedAction.Invoke(); }
  void InvokeOnMissionProgressChanged(Mission& mission, uint32_t previous, uint32_t next) {
    OnMissionsProgressChangedAction.Invoke(mission, previous, next);
  }
  // Seconds until a new mission is generated: -1 without one pending, never below 0 otherwise.
  float GetTimeToNextGeneration();

  virtual void SendMissionsStatusRequest(bool userChanged) = 0;
  virtual void SendMissionScoreUpdateRequest(Mission& mission, uint32_t previous, uint32_t next) = 0;
  // A clock that keeps running while the game is paused.
  virtual float GetTime() = 0;
  virtual void InitializeMissionsDataHolder() { missionsDataHolder = std::make_unique<MissionsDataHolder>(); }
  virtual void OnMissionProgressChanged(Mission& mission, uint32_t previous, uint32_t next);
  virtual void OnBigPointsProgressChanged(uint32_t previous, uint32_t next);

  engine::Event<> OnMissionsStatusChangedAction;
  engine::Event<Mission&, uint32_t, uint32_t> OnMissionsProgressChangedAction;

  float baseTime = 0.0f;
  std::optional<MissionsStatusServerData> status;
  std::unique_ptr<MissionsDataHolder> missionsDataHolder;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace RYMissions
