#pragma once
// The player's four stats (power, accuracy, curve, gloves): cards, levels,
// upgrades bought from the server, the server's stat report, and the numbers
// they and the current ball give the shot and the keeper.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Hook.h"
#include "config/records/SkillData.h"

class BallObj;
namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace protocol {
class purchase_other_result;
class stat;
class stat_report_response;
}  // namespace protocol

namespace Rerora {

class SkillsManager {
 public:
  // The numbers the match reads: the striker's shot and the player's keeper.
  struct ShotStats {
    int32_t ballAccuracy = 1;
    int32_t ballPower = 1;
    int32_t ballCurve = 1;
    int32_t glovesSkill = 1;
    bool operator==(const ShotStats&) const = default;
  };

  struct Hooks {
    FK_HOOKS_OF("SkillsManager::Hooks", Quillon::Core::Area::kCustomisation);
    // An upgrade the server never answered: the error notice.
    FK_STATIC_HOOK(showUpgradeError, void());
    // The shop's scroller page is active: every daily deal refreshes.
    FK_STATIC_HOOK(refreshAllDeals, void());
    // The player's level, for the unlock check.
    FK_STATIC_HOOK(playerLevel, int32_t());
    static void Reset();
  };

  // The single manager; reset when the engine is torn down.
  static SkillsManager& Instance();

  // Rebuilds the stats from the configuration's list (copies: the
  // configuration's records stay as read). Card counts of known ids survive;
  // levels restart at 1.
  void Initialize(const std::vector<std::shared_ptr<Skill>>& skillList);
  void ResetSkills();

  // ---- lookups ----
  Skill* GetSkill(int32_t id);
  Skill* GetSkillByQuantityId(int32_t quantityId);
  Skill* GetSkillByType(SkillTypes type);
  int32_t GetSkillId(SkillTypes type);
  std::vector<int32_t> GetSkillIds() const;
  const std::vector<std::shared_ptr<Skill>>& GetAllSkills() const { return skillsList_; }
  const std::vector<SkillTypes>& GetSkillsTypesList() const { return skillTypeList_; }
  bool AreSkillsUnlocked() const;
  int32_t GetPossibleStatUpgradeCount() const;
  // The highest level: one per value of the skill's per-level list, at least 1.
  static int32_t MaxLevel(const SkillData& data);
  const std::vector<std::shared_ptr<Skill>>& skills() const { return skillsList_; }

  // ---- cards and levels ----
  void UpdateSkillQuantity(int32_t id, int32_t quantity);
  // A missing skill only refreshes the shot numbers.
  void UpdateSkillQuantity(int32_t id, int32_t quantity, int32_t level);
  void UpdateSkillQuantityByQuantityId(int32_t quantityId, int32_t quantity);

  // ---- the shot ----
  // With the current ball; nothing without one.
  void UpdatePlayerSkill();
  // Into the loaded match's shot component and the player's keeper.
  void UpdatePlayerSkill(const BallObj& ball);
  // The numbers last written (none written yet: all 1).
  const ShotStats& LastShotStats() const { return lastShotStats_; }

  // ---- upgrades ----
  void SendUpgradeSkill(int32_t skillproductid);
  void OnUpgradeSkillResults(const protocol::purchase_other_result& data);
  void OnUpgradeSkillError(int32_t skillId);
  // Ends a wait that ran past its deadline (real time in seconds).
  void CheckUpgradeTimeout(double now);
  // The connection went: a pending upgrade fails.
  void OnConnectionLost();
  bool waitingUpdateData = false;

  // ---- the server's report ----
  // True when a level differed and was replaced.
  bool SkillReportReceived(const google::protobuf::RepeatedPtrField<protocol::stat>& stats);
  // Both halves of the report run; when either changed something the client
  // reports again as active.
  void StatReportReceived(const protocol::stat_report_response& report);

  void OnConfigDataParsed();
  int32_t skillsUnlockLevel = 6;

 private:
  void FailUpgradeWait(const char* why);
  void SendSkillUpgradeAchievementEvent(const Skill& skill);
  Skill* PendingSkill();

  std::map<int32_t, std::shared_ptr<Skill>> skillsByID_;
  std::map<int32_t, std::shared_ptr<Skill>> skillsByQuantityID_;
  std::map<SkillTypes, std::shared_ptr<Skill>> skillsByType_;
  std::vector<std::shared_ptr<Skill>> skillsList_;
  std::vector<SkillTypes> skillTypeList_;
  ShotStats lastShotStats_;
  double upgradeDeadline_ = 0;
  int32_t pendingSkillId_ = -1;
  // The upgrade whose wait gave up: its answer, however late, applies once.
  struct LateUpgrade {
    int32_t skillId = 0;
    int32_t levelReached = 0;
  };
  std::optional<LateUpgrade> lateUpgrade_;
};

}  // namespace Rerora
