#pragma once
// The game's missions manager: reads the two mission sheets, asks the game
// server for the player's missions, subscribes them to the game-events bus,
// sends every counted step at once and shows only what the server confirmed,
// and asks again when a new mission is due.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "missions/MissionsBundle.h"
#include "missions/MissionsManager.h"
#include "missions/ReroraMission.h"
#include "protocol/MessagesFwd.h"

namespace protocol {
class mission;
class prize;
class claim_mission_response;
class replace_mission_response;
}  // namespace protocol
namespace engine {
class Sprite;
}  // namespace engine

class ReroraMissionsManager : public RYMissions::MissionsManager,
                              public Quillon::RYAssetBundles::IBundleRequestor,
                              public Quillon::RYAssetBundles::IUnloadBundleListener {
 public:
  static constexpr int32_t REPLACE_MISSION_PRODUCT_ID = 100025;
  static constexpr int32_t REQUEST_NEW_MISSION_PRODUCT_ID = 100026;
  static constexpr const char* AB_TEST_DAILY_MISSIONS = "daily_missions";
  static constexpr const char* SHEET_NAME = "dailyMissions";
  static constexpr const char* CONIG_SHEET_NAME = "dailyMissionsConfiguration";
  static constexpr const char* BIG_CHEST_SLOT = "big_chest";
  static constexpr uint32_t COINS_PRIZE_ID = 8000;
  static constexpr uint32_t CASH_PRIZE_ID = 8001;
  // A mission's prize as the missions library holds it: a currency by its product id.
  static RYMissions::PrizeData ConvertProtoMissionPrize(const protocol::prize& prize);

  static ReroraMissionsManager* Get();

  int32_t MinLevelForFeature = 3;
  int32_t MaxMissions = 3;
  bool WaitingForStatusUpdate = false;
  bool WaitingForClaimMissionResponse = false;
  std::optional<std::string> ClaimingMissionId;
  bool WaitingForClaimBigPrizeResponse = false;
  bool WaitingForReplaceMissionResponse = false;
  bool WaitingForGetNewMissionResponse = false;
  // An answer not come after this many seconds of the device clock frees the
  // pages and asks for the status again.
  float answerTimeoutSeconds = 10.0f;

  engine::Event<RYMissions::Mission&, uint32_t, uint32_t> OnMissionScoreUpdateRequestAction;
  engine::Event<> onMissionChanged;
  engine::Event<> onMissionPrizeClaimed;
  // A claim was confirmed: the mission and the coins it paid.
  engine::Event<RYMissions::Mission&, int32_t> OnMissionClaimedAction;

  // Reads "dailyMissions" and "dailyMissionsConfiguration" of the running configuration.
  void OnConfigParsed();
  // Reads the two sheets' rows (as the configuration holds them).
  void ReadSheets(const class ConfigurationArchive& archive, int32_t clientVersionId);

  void OnSessionStateReceived(bool userHasChanged);
  void OnLevelChanged(int32_t level);
  void MissionStatusReceived(const protocol::get_missions_response* data);
  void ReceiveMissionScoreUpdateResponse(const protocol::score_mission_response& answer, bool success);

  // ---- the player's operations (ReroraMissionsManagerClaims.cpp) ----
  void SendClaimMissionPrizeRequest(RYMissions::Mission& mission);
  void SendClaimBigPrizeRequest();
  void ReceiveClaimPrizeResponse(const protocol::claim_mission_response& answer, bool success);
  void ReceiveClaimBigPrizeResponse(const protocol::claim_mission_response& answer, bool success);
  void SendReplaceMissionRequest(RYMissions::Mission& mission);
  void SendGetNewMissionRequest();
  void ReceiveReplaceMissionResponse(const protocol::replace_mission_response& answer, bool success);
  void ReceiveGetNewMissionResponse(const protocol::replace_mission_response& answer, bool success);
  // Every answer to a purchase of a missions product, a failed one too; only
  // the answer to the purchase a replacement waits for is used.
  void OnSoftPurchaseResponse(const std::string& purchaseId, bool success);
  void ConsumeReplaceMissionProduct();
  void ConsumeGetNewMissionProduct();
  // A currency purchase a replacement waits for is given up after this many seconds of game clock.
  float purchaseTimeoutSeconds = 15.0f;
  bool waitingForPurchaseResponse = false;
  bool claimingBigPrize = false;
  // A claim whose wait gave up: its answer, however late, still pays.
  bool lateClaim_ = false;

  void SendMissionsStatusRequest(bool userChanged) override;
  void SendMissionScoreUpdateRequest(RYMissions::Mission& mission, uint32_t previous, uint32_t next) override;
  float GetTime() override;

  void RequestStatusUpdateDelayed(float delay, bool userChanged);

  bool AreInputsEnabled() const;
  int32_t GetClaimableMissionCount() const;
  std::shared_ptr<RYMissions::Mission> GetMissionBySlotId(const std::string& slot, int32_t& index) const;
  std::shared_ptr<RYMissions::Mission> GetMissionByMissionId(const std::string& id, int32_t& index) const;
  std::vector<std::string> GetMissionsIdList() const;
  void RemoveMission(int32_t index);
  void RemoveAllMissions();
  static std::optional<std::string> GetPrizeNameFromId(uint32_t id);
  // The interface icon of a prize for quantity 1.
  static std::shared_ptr<engine::Sprite> GetPrizeSpriteFromID(uint32_t id);
  // The icon of the big prize's first prize; null without a status.
  std::shared_ptr<engine::Sprite> GetBigPrizeIcon() const;
  // The first loaded icon of that id, bundle by bundle; null when none is loaded.
  std::shared_ptr<engine::Sprite> GetMissionIcon(const std::string& iconId) const;
  // The localised name of the big prize's first prize; "error" without a status.
  std::string GetBigPrizeStringLocalized() const;

  RYMissions::IMissionProgressNotifier* GetMissionsProgressNotifier() const { return MissionProgressNotifier.get(); }
  std::unique_ptr<RYMissions::IMissionProgressNotifier> MissionProgressNotifier;

  void Fields(engine::FieldVisitor& visitor) override;

  // The icon bundles: those only the previous missions used are let go, those only the present ones use are loaded.
  void CheckBundles(const std::vector<std::string>& previousIds);
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  // The mission then shows without its icon.
  void OnRequestedBundleLoadingFailed(const std::string&) override {}
  void OnBundleUnloaded(const std::string& bundleName) override { missionsBundle.erase(bundleName); }
  std::map<std::string, std::vector<std::shared_ptr<MissionsBundle>>> missionsBundle;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<RYMissions::Mission> ConvertProtoMission(const protocol::mission& data) const;
  static std::vector<RYMissions::PrizeData> ConvertPrizes(const protocol::mission& data);
  static RYMissions::BigPrizeStatus ConvertProtoBigPrizeStatus(const protocol::mission& data);
  // A mission the slot already holds takes the server's progress, goal and prizes in place.
  static void UpdateMissionFromProto(RYMissions::Mission& local, const protocol::mission& data);
  void UpdateStatusFromProtoStatus(const protocol::get_missions_response& data);
  void Subscribe(const std::shared_ptr<RYMissions::Mission>& mission);
  void PostStatusEvents();
  void SendRequest(const protocol::req& request);
  void ArmAnswerTimeout();
  // The confirmed claim: the popup's feedback step by step, then the list changes.
  engine::Routine ClaimRoutine(protocol::claim_mission_response answer);
  void StopClaimRoutine();
  engine::RoutineHandle claimPrizeRoutine_;
  // Puts a replaced or bought mission in its slot once the old one's cell has collapsed.
  engine::Routine PlaceMissionRoutine(std::shared_ptr<RYMissions::Mission> made);
  engine::RoutineHandle placeRoutine_;
  bool placingMission_ = false;
  bool claimRoutineRunning_ = false;
  // A replacement (Replace) or a bought mission (New) for a slot, once its product is in hand.
  struct PendingOperation {
    bool isNew = false;
    std::string slot;
    int32_t productId = 0;
    bool free = false;
    double purchaseDeadline = 0;
  };
  void StartOperation(PendingOperation operation);
  void SendOperation(const PendingOperation& operation);
  void EndOperation();
  void PlaceMission(const protocol::replace_mission_response& answer);
  std::optional<PendingOperation> operation_;

  void LoadBundles(const std::vector<std::string>& names);
  std::vector<std::string> BundlesOf(const std::vector<std::string>& missionIds) const;
  bool configSubscribed_ = false;
  bool listening_ = false;
  // Engine time at which a delayed status request goes; none when none waits.
  std::optional<double> delayedRequestAt_;
  bool delayedUserChanged_ = false;
  // Device time at which an unanswered request is given up; none when nothing waits.
  std::optional<double> answerDeadline_;
};
