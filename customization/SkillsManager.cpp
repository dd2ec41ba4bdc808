/*
 * Keeps the player's stats, derives the shot values from their levels and runs the purchase of the
 * next level. Configured records are copied and shared between lookups by id, card id and type, so
 * a change made through one shows in the others. Successful quantity and level updates end in
 * UpdatePlayerSkill, which combines the levels with the current ball and passes the result to the
 * match. An upgrade goes from SendUpgradeSkill to OnUpgradeSkillResults, or to FailUpgradeWait,
 * which remembers it for a late answer. The timeout takes effect only when CheckUpgradeTimeout is
 * called.
 */
#include "customization/SkillsManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/extensions/StringExtensions.h"
#include "core/gameevents/GameEventsSystem.h"
#include "customization/BallsManager.h"
#include "customization/balls/PlayerStatsIndicatorUI.h"
#include "customization/balls/CardTable.h"
#include "customization/balls/UpgradeExchange.h"
#include "customization/balls/stat_upgrade.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/match.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/purchases.pb.h"

namespace Rerora {

namespace {

// There is no default case, so a compiler's switch warning can point at a newly added type.
const char* TypeName(SkillTypes type) {
  switch (type) {
    case SkillTypes::POWER: return "POWER";
    case SkillTypes::ACCURACY: return "ACCURACY";
    case SkillTypes::CURVE: return "CURVE";
    case SkillTypes::GLOVES: return "GLOVES";
    case SkillTypes::TOTAL_SKILLS: break;
  }
  return "?";
}

// A stat that is not configured counts as level 1, which adds nothing to a shot and reads as zero
// upgrades.
int32_t LevelOf(SkillsManager& manager, SkillTypes type) {
  const Skill* skill = manager.GetSkillByType(type);
  return skill != nullptr ? skill->Level : 1;
}

}  // namespace

// ---------------------------------------------------------------- Skill

std::vector<int32_t> Skill::getLevelValueList() const {
  std::vector<int32_t> table;
  if (!data) return table;
  // An unreadable piece becomes 0 instead of being dropped, so the entries after it keep the
  // positions that levels are matched to.
  for (const std::string& piece : StringExtensions::GetStringsFromCSV(data->MaxValuePerLevelString, ',', true))
    table.push_back(UpgradeExchange::ReadInt(piece).value_or(0));
  return table;
}

int32_t Skill::getLevelFromQuantity() const { return CardTable::LevelFromQuantity(getLevelValueList(), Quantity); }

// Cards held beyond what the current level already took: at level 3 the table value for index 2 is
// subtracted. Below level 1 nothing has been taken and the held count is returned whole.
int32_t Skill::getQuantity(bool usePrev) const {
  const int32_t held = usePrev ? PrevQuantity : Quantity;
  return Level >= 1 ? held - CardTable::At(getLevelValueList(), Level - 1) : held;
}

// The width of the step from the current level to the next: at level 2, the table value for index
// 2 less the one for index 1. At level 0 there is no earlier step to subtract.
int32_t Skill::getQuantityForTheNextLevel() const {
  const std::vector<int32_t> t = getLevelValueList();
  const int32_t a = Level < static_cast<int32_t>(t.size()) ? CardTable::At(t, Level) : 0;
  return Level < 1 ? a : a - CardTable::At(t, Level - 1);
}

// The step below the asked level, not below the stat's own: asking for
// another level than the current one must not mix the two.
int32_t Skill::getQuantityForLevel(int32_t level) const {
  return CardTable::QuantityForLevel(getLevelValueList(), level, "[SKILL]");
}

int32_t Skill::getMaxQuantity() const { return CardTable::Sum(getLevelValueList()); }

// The price of leaving the current level, so level 1 reads index 0. Read it before raising Level,
// or it gives the price of the following step.
int32_t Skill::UpgradeCost() const { return data ? CardTable::At(data->UpgradeCosts, Level - 1) : 0; }

CostData::CurrencyType Skill::CostType() const {
  return UpgradeExchange::CurrencyAt(data ? data->productData.get() : nullptr, Level);
}

std::string Skill::toString() const {
  return std::string("[SKILL] owned t:") + TypeName(Skilltype) + " q:" + std::to_string(Quantity) + " l:" +
         std::to_string(Level) + " n:" + std::to_string(getQuantityForTheNextLevel());
}

// ---------------------------------------------------------------- manager

void SkillsManager::Hooks::Reset() {
  // Emptied hooks are valid: callers test each one before calling it, and without playerLevel the
  // player counts as level 0.
  showUpgradeError = {};
  refreshAllDeals = {};
  playerLevel = {};
}

SkillsManager& SkillsManager::Instance() {
  static SkillsManager manager;
  // The static initializer registers the reset callback once, on the first call. The callback
  // assigns a fresh manager into the same object, so references to the manager stay valid while
  // the Skill pointers it handed out do not.
  static const bool registered = (engine::OnEngineReset([] { manager = SkillsManager(); }), true);
  (void)registered;
  return manager;
}

// Rebuilds the records from the configuration. Quantities carry over by id, while the level and
// everything else come from the configured record. Each entry is copied, so later changes never
// reach the caller's list.
void SkillsManager::Initialize(const std::vector<std::shared_ptr<Skill>>& skillList) {
  skillsByType_.clear();
  skillsList_.clear();
  skillTypeList_.clear();
  for (const auto& configured : skillList) {
    if (!configured) continue;
    auto skill = std::make_shared<Skill>(*configured);
    if (auto old = skillsByID_.find(skill->ID); old != skillsByID_.end()) {
      skill->PrevQuantity = old->second->Quantity;
      skill->Quantity = old->second->Quantity;
      // Must run before old->second is replaced, because it finds entries by comparing with the
      // old record. It also clears the old card id when the new configuration gives the stat a
      // different one.
      std::erase_if(skillsByQuantityID_, [&](const auto& entry) { return entry.second == old->second; });
      old->second = skill;
    } else {
      skillsByID_.emplace(skill->ID, skill);
    }
    if (skill->data) skillsByQuantityID_[skill->data->QuantityId] = skill;
    skillsList_.push_back(skill);
    // The first stat of a type wins: emplace refuses a second one, which stays reachable by id but
    // not by type, and the type is listed once.
    if (skillsByType_.emplace(skill->Skilltype, skill).second) skillTypeList_.push_back(skill->Skilltype);
  }
}

void SkillsManager::ResetSkills() {
  for (auto& [id, skill] : skillsByID_) skill->Quantity = 0;
}

Skill* SkillsManager::GetSkill(int32_t id) {
  // Ids below 6000 give null without a lookup, which also covers the -1 used here for an unknown
  // id.
  if (id < 6000) return nullptr;
  auto it = skillsByID_.find(id);
  return it == skillsByID_.end() ? nullptr : it->second.get();
}

Skill* SkillsManager::GetSkillByQuantityId(int32_t quantityId) {
  // Card ids below 6500 are refused, so PendingSkill falls through to the stat id lookup for them.
  if (quantityId < 6500) return nullptr;
  auto it = skillsByQuantityID_.find(quantityId);
  return it == skillsByQuantityID_.end() ? nullptr : it->second.get();
}

Skill* SkillsManager::GetSkillByType(SkillTypes type) {
  auto it = skillsByType_.find(type);
  return it == skillsByType_.end() ? nullptr : it->second.get();
}

int32_t SkillsManager::GetSkillId(SkillTypes type) {
  const Skill* skill = GetSkillByType(type);
  // SkillReportReceived tests for this -1 when the type has no stat.
  return skill != nullptr ? skill->ID : -1;
}

std::vector<int32_t> SkillsManager::GetSkillIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, skill] : skillsByID_) ids.push_back(id);
  return ids;
}

bool SkillsManager::AreSkillsUnlocked() const {
  return (Hooks::playerLevel ? Hooks::playerLevel() : 0) >= skillsUnlockLevel;
}

int32_t SkillsManager::GetPossibleStatUpgradeCount() const {
  // Counts through the type map, so only the one stat kept for each type is considered.
  return static_cast<int32_t>(std::count_if(skillsByType_.begin(), skillsByType_.end(),
                                            [](const auto& entry) { return entry.second->CanLevelUp(); }));
}

int32_t SkillsManager::MaxLevel(const SkillData& data) {
  const auto values = StringExtensions::GetStringsFromCSV(data.MaxValuePerLevelString, ',', true);
  // The table has one entry per level, so "0,10,30" gives 3. The minimum of 1 keeps the upper
  // bound of the clamp in SkillReportReceived from falling below its lower bound.
  return std::max<int32_t>(1, static_cast<int32_t>(values.size()));
}

void SkillsManager::UpdateSkillQuantity(int32_t id, int32_t quantity) {
  Skill* skill = GetSkill(id);
  if (skill == nullptr) return;
  // The old value has to be saved before it is overwritten, since getQuantity(true) reads it.
  skill->PrevQuantity = skill->Quantity;
  skill->Quantity = quantity;
  UpdatePlayerSkill();
}

void SkillsManager::UpdateSkillQuantity(int32_t id, int32_t quantity, int32_t level) {
  if (Skill* skill = GetSkill(id)) {
    skill->PrevQuantity = skill->Quantity;
    skill->Quantity = quantity;
    skill->Level = level;
  }
  // Runs even for an unknown id, unlike in the overload without a level.
  UpdatePlayerSkill();
}

void SkillsManager::UpdateSkillQuantityByQuantityId(int32_t quantityId, int32_t quantity) {
  Skill* skill = GetSkillByQuantityId(quantityId);
  if (skill == nullptr) return;
  skill->PrevQuantity = skill->Quantity;
  skill->Quantity = quantity;
  UpdatePlayerSkill();
}

// ---------------------------------------------------------------- the shot

void SkillsManager::UpdatePlayerSkill() {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* current = balls != nullptr ? balls->CurrentBall() : nullptr;
  // Without a current ball nothing is recalculated, and lastShotStats_ keeps its earlier values.
  if (current != nullptr) UpdatePlayerSkill(*current);
}

void SkillsManager::UpdatePlayerSkill(const BallObj& ball) {
  ShotStats stats;
  // Level 1 is the base and adds nothing: a ball accuracy of 5 with the stat at level 3 gives 7.
  // Gloves have no ball value to build on, so their level is used as it is.
  stats.ballAccuracy = ball.SkillAccuracy + LevelOf(*this, SkillTypes::ACCURACY) - 1;
  stats.ballPower = ball.SkillPower + LevelOf(*this, SkillTypes::POWER) - 1;
  stats.ballCurve = ball.SkillCurve + LevelOf(*this, SkillTypes::CURVE) - 1;
  stats.glovesSkill = LevelOf(*this, SkillTypes::GLOVES);
  // Stored before the gameplay check, so the values are up to date outside a match too.
  lastShotStats_ = stats;
  PlayerStatsIndicatorUI::UpdateAll();
  GameplayManager* gameplay = GameplayManager::Get();
  if (gameplay == nullptr) return;
  GameplayManagerStateData& data = gameplay->GetStateData();
  // The shots and the keeper are tested separately, as either can be absent while the other still
  // needs its values.
  if (Player::PlayerShots* shots = data.playerShots.get()) {
    shots->ballAccuracy = stats.ballAccuracy;
    shots->ballPower = stats.ballPower;
    shots->ballCurve = stats.ballCurve;
  }
  if (Goalkeeper::GoalkeeperBehaviour* keeper = data.goalkeeper.get()) keeper->glovesSkill = stats.glovesSkill;
}

// ---------------------------------------------------------------- upgrades

void SkillsManager::SendUpgradeSkill(int32_t skillproductid) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) {
    engine::Debug::LogError("[skill] no connection to buy the next level of " + std::to_string(skillproductid));
    if (Skill* skill = GetSkillByQuantityId(skillproductid)) skill->IsUpgrading = false;
    if (Hooks::showUpgradeError) Hooks::showUpgradeError();
    return;
  }
  connection->PurchaseOtherProduct(std::to_string(skillproductid), std::string());
  waitingUpdateData = true;
  pendingSkillId_ = skillproductid;
  const BallsManager* balls = BallsManager::Get();
  // The deadline is on the real-time clock, so the time given to CheckUpgradeTimeout must come
  // from the same clock. With no balls manager the wait is 20 seconds.
  upgradeDeadline_ = engine::Time::realtimeSinceStartupAsDouble() + (balls != nullptr ? balls->UpgradeTimeoutSeconds : 20.0f);
}

// Sorts an answer into one of three cases: for the current wait, late for an upgrade given up on,
// or ignored. Say stat 6001 timed out at level 2, so level 3 was noted. If its success arrives
// later, the stat is paid for and raised to 3, unless the server's state has already brought it
// there.
void SkillsManager::OnUpgradeSkillResults(const protocol::purchase_other_result& data) {
  // One while nothing waits is late for the upgrade whose wait gave up
  // (applied), or a repeat or foreign (ignored).
  const std::optional<int32_t> id = UpgradeExchange::ReadInt(data.purchase_id());
  Skill* skill = id ? GetSkill(*id) : nullptr;
  // The answer of an upgrade given up on may come while the next one waits:
  // it is that late one's, and the wait goes on for its own answer.
  const Skill* pending = PendingSkill();
  // The waiting stat must be known and differ from the answered one. If the same stat was asked
  // for again, the answer counts for the current wait.
  const bool lateWhileWaiting = waitingUpdateData && lateUpgrade_ && skill != nullptr &&
                                skill->ID == lateUpgrade_->skillId && pending != nullptr && pending != skill;
  const bool late = !waitingUpdateData || lateWhileWaiting;
  // Reached only with no wait running, because lateWhileWaiting already implies a match with
  // lateUpgrade_.
  if (late && !(lateUpgrade_ && skill != nullptr && skill->ID == lateUpgrade_->skillId)) {
    engine::Debug::LogWarning("[skill] an upgrade answer for " + data.purchase_id() + " with no upgrade pending; ignored");
    return;
  }
  // The noted level has to be read before the reset below; the check above guarantees that a late
  // answer has one.
  const int32_t levelReached = late ? lateUpgrade_->levelReached : skill != nullptr ? skill->Level + 1 : 0;
  if (late) lateUpgrade_.reset();
  if (data.result() == protocol::purchase_other_result::Success && skill != nullptr) {
    // A level the stat already has came with the server's state, its price with it.
    if (skill->Level < levelReached &&
        UpgradeExchange::Pay("stat:" + std::to_string(skill->ID), levelReached, skill->CostType(), skill->UpgradeCost(), late)) {
      // Raised only after Pay has been given the cost and currency of the old level, and before
      // the shot and the event read the new one.
      skill->Level = levelReached;
      UpdatePlayerSkill();
      SendSkillUpgradeAchievementEvent(*skill);
    }
    skill->IsUpgrading = false;
  } else if (!late) {
    OnUpgradeSkillError(id.value_or(-1));
  }
  // Returns before the wait is cleared, so the newer request keeps its pending id and deadline.
  if (lateWhileWaiting) {
    if (net::FeatureServices::broadcastUpdateInterface) net::FeatureServices::broadcastUpdateInterface();
    return;
  }
  // The wait ends with any answer: the stat it was for leaves its upgrading state
  // even when the answer named another.
  if (Skill* waited = PendingSkill()) waited->IsUpgrading = false;
  // Cleared before the callbacks below, so a request started from inside one of them would keep
  // its own wait.
  waitingUpdateData = false;
  pendingSkillId_ = -1;
  if (Hooks::refreshAllDeals) Hooks::refreshAllDeals();
  if (net::FeatureServices::broadcastUpdateInterface) net::FeatureServices::broadcastUpdateInterface();
}

// Logs and releases the stat only; ending the wait is left to the caller.
void SkillsManager::OnUpgradeSkillError(int32_t skillId) {
  engine::Debug::LogError("[skill] OnUpgradeSkillError " + std::to_string(skillId));
  if (Skill* skill = GetSkill(skillId)) skill->IsUpgrading = false;
}

void SkillsManager::FailUpgradeWait(const char* why) {
  engine::Debug::LogWarning(std::string("[skill] ") + why);
  // The wait ends, the upgrade does not: its answer may still come.
  Skill* pending = PendingSkill();
  // The pending stat has to be resolved before pendingSkillId_ is cleared below. A stat at level 2
  // is noted with level 3, so a late success raises it to that level at most.
  if (pending != nullptr) lateUpgrade_ = LateUpgrade{pending->ID, pending->Level + 1};
  // The request named the card id; the stat card marked the stat itself.
  for (auto& skill : skillsList_) skill->IsUpgrading = false;
  waitingUpdateData = false;
  pendingSkillId_ = -1;
  if (net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
  if (net::FeatureServices::broadcastUpdateInterface) net::FeatureServices::broadcastUpdateInterface();
  if (Hooks::showUpgradeError) Hooks::showUpgradeError();
}

// The request names the stat's card id; the stat card may name the stat itself.
Skill* SkillsManager::PendingSkill() {
  if (pendingSkillId_ < 0) return nullptr;
  // The card id is tried first, so it wins if the number would also match a stat id.
  if (Skill* byCard = GetSkillByQuantityId(pendingSkillId_)) return byCard;
  return GetSkill(pendingSkillId_);
}

void SkillsManager::CheckUpgradeTimeout(double now) {
  // FailUpgradeWait clears waitingUpdateData, so repeated calls past the deadline report one
  // failure per wait.
  if (waitingUpdateData && now >= upgradeDeadline_) FailUpgradeWait("the server did not answer the upgrade in time");
}

void SkillsManager::OnConnectionLost() {
  if (waitingUpdateData) FailUpgradeWait("the connection went while an upgrade waited for its answer");
}

// Called once Level has been raised, so the level and the counts already include the new upgrade.
void SkillsManager::SendSkillUpgradeAchievementEvent(const Skill& skill) {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("statType", static_cast<int32_t>(skill.Skilltype));
  data.AddData("statId", skill.ID);
  data.AddData("statLevel", skill.Level);
  data.AddData("upgradeCost", skill.UpgradeCost());
  const int32_t power = LevelOf(*this, SkillTypes::POWER), accuracy = LevelOf(*this, SkillTypes::ACCURACY),
                curve = LevelOf(*this, SkillTypes::CURVE), gloves = LevelOf(*this, SkillTypes::GLOVES);
  data.AddData("powerUpgradeCount", power - 1);
  data.AddData("accuracyUpgradeCount", accuracy - 1);
  data.AddData("curveUpgradeCount", curve - 1);
  data.AddData("glovesUpgradeCount", gloves - 1);
  // Takes the starting level off each of the four stats at once; this equals the sum of the four
  // counts above only while TOTAL_SKILLS is 4.
  data.AddData("totalStatUpgradeCount", power + accuracy + curve + gloves - static_cast<int32_t>(SkillTypes::TOTAL_SKILLS));
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::stat_upgrade>(data);
}

// ---------------------------------------------------------------- report

bool SkillsManager::SkillReportReceived(const google::protobuf::RepeatedPtrField<protocol::stat>& stats) {
  bool changed = false;
  for (const protocol::stat& record : stats) {
    std::optional<SkillTypes> type;
    switch (record.t()) {
      case protocol::stat::Sa: type = SkillTypes::ACCURACY; break;
      case protocol::stat::Sc: type = SkillTypes::CURVE; break;
      case protocol::stat::Sg: type = SkillTypes::GLOVES; break;
      case protocol::stat::Sp: type = SkillTypes::POWER; break;
      default: break;
    }
    if (!type) continue;
    const int32_t id = GetSkillId(*type);
    Skill* skill = id == -1 ? nullptr : GetSkill(id);
    if (skill == nullptr || !skill->data) continue;
    // As for the session's levels: a level the stat's table does not have reaches no shot.
    const int32_t maxLevel = MaxLevel(*skill->data);
    // Clamped as a 64-bit value before narrowing, so a large number cannot wrap into the valid
    // range. With three levels, 9 becomes 3 and 0 becomes 1.
    const int32_t level = static_cast<int32_t>(std::clamp<int64_t>(record.l(), 1, maxLevel));
    if (level != static_cast<int64_t>(record.l())) {
      engine::Debug::LogWarning("[SKILL] the stat report names level " + std::to_string(record.l()) + " for stat " +
                                std::to_string(id) + ", outside 1 to " + std::to_string(maxLevel) + "; " +
                                std::to_string(level) + " is used");
    }
    if (skill->Level == level) continue;
    // Passing the quantity back unchanged sets PrevQuantity equal to it, so the level change shows
    // no card gain.
    UpdateSkillQuantity(id, skill->Quantity, level);
    changed = true;
  }
  return changed;
}

void SkillsManager::StatReportReceived(const protocol::stat_report_response& report) {
  const bool skillsChanged = SkillReportReceived(report.stats());
  BallsManager* balls = BallsManager::Get();
  // Evaluated apart from skillsChanged, so the ball part of the report is applied even when a stat
  // has already changed.
  const bool ballChanged = balls != nullptr && balls->BallReportReceived(report.stats());
  if (!skillsChanged && !ballChanged) return;
  // Asks again only after a change, so a report that both handlers find unchanged ends the
  // exchange.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendStatReportRequest(true);
}

void SkillsManager::OnConfigDataParsed() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Sets the level that AreSkillsUnlocked compares with; without a configuration manager the
  // earlier value stays.
  if (config != nullptr) skillsUnlockLevel = config->GetGeneralParameter("skillsUnlockLevel", 6);
}

}  // namespace Rerora
