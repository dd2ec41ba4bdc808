/*
 * Moves an achievement through its levels. Game events run the configured action, whose commands
 * change the stored step counter; a change is reported to the games platform and, for levels newly
 * reached, requested from the server. The server's answers come back through LevelUpResponse,
 * RewardCollectedResponse and SynchCompletionState, which advance the stored completed and
 * collected levels. Levels are handled as zero-based indices, with -1 for none, while the server
 * speaks in level ids that LevelIndexOf translates.
 */
#include "missions/Achievement.h"

#include <algorithm>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSyntaxHelper.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "core/gameevents/AchievementFunction.h"
#include "missions/AchievementsManager.h"
#include "missions/Mission.h"
#include "persistence/PlayerPrefWrapper.h"

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace RYAchievements {

namespace {

// Gives nothing for a missing or empty name, or for a type that does not derive from
// AchievementFunction. The constructor then adds no delegate, but still registers the three
// commands.
std::optional<std::type_index> AchievementEventType(const std::optional<std::string>& name) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  if (!name || name->empty() || !registry.IsA<RYGameEvents::AchievementFunction>(*name)) return std::nullopt;
  const engine::TypeRegistry::TypeInfo* info = registry.FindType(*name);
  if (info == nullptr) return std::nullopt;
  return info->type;
}

// Every (non-empty) per-level list is cut to the shortest, so a level always has its id, objective and reward.
void ClipLevels(::Achievement& a) {
  size_t levels = std::min(a.LevelIds.size(), a.LevelObjectives.size());
  // An empty reward list means no rewards and must not count here, or it would cut the achievement
  // to zero levels. With 5 ids, 4 objectives and 3 rewards, 3 levels stay; without rewards, 4
  // stay.
  if (!a.AchiRewards.empty()) levels = std::min(levels, a.AchiRewards.size());
  const bool uneven = a.LevelIds.size() != levels || a.LevelObjectives.size() != levels ||
                      (!a.AchiRewards.empty() && a.AchiRewards.size() != levels);
  if (!uneven) return;
  engine::Debug::LogWarning("[Achievement] achievement " + std::to_string(a.ID) + " has level lists of unequal length (ids " +
                            std::to_string(a.LevelIds.size()) + ", objectives " + std::to_string(a.LevelObjectives.size()) +
                            ", rewards " + std::to_string(a.AchiRewards.size()) + "); it keeps " + std::to_string(levels) +
                            " levels");
  a.LevelIds.resize(levels);
  a.LevelObjectives.resize(levels);
  if (!a.AchiRewards.empty()) a.AchiRewards.resize(levels);
  // This can also lengthen the list. The added entries are empty, and the platform methods skip
  // empty ids.
  if (!a.AndroidID.empty()) a.AndroidID.resize(levels);
}

std::string JoinInts(const std::vector<int32_t>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ",") + std::to_string(values[i]);
  return out + "]";
}

}  // namespace

Achievement::Achievement(const ::Achievement& definition) : ::Achievement(definition) {
  // Clipping comes first because it can resize AndroidID, from which the acknowledgement flags
  // take their size.
  ClipLevels(*this);
  receivedCompletedAck.assign(AndroidID.size(), false);
  eventType_ = AchievementEventType(ActionType);
  if (eventType_) {
    AddEventFunctionToDelegate(RYGameEvents::GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
        *eventType_,
        [](RYGameEvents::GameEventItem* item, const RYGameEvents::GameEventTriggerData* data, const std::string& action) {
          RYGameEvents::GameEventsSyntaxHelper::ComputeActions(action, data, item);
        },
        ActionData.value_or("")));
  }
  CreateCustomCommand("UPDATE", [this](const std::string&, const std::string& argument,
                                       const RYGameEvents::GameEventTriggerData*, RYGameEvents::GameEventItem*) {
    return UpdateCommand(argument);
  });
  CreateCustomCommand("SET", [this](const std::string&, const std::string& argument,
                                    const RYGameEvents::GameEventTriggerData*, RYGameEvents::GameEventItem*) {
    return SetCommand(argument);
  });
  CreateCustomCommand("VALUE", [this](const std::string&, const std::string&, const RYGameEvents::GameEventTriggerData*,
                                      RYGameEvents::GameEventItem*) { return ValueCommand(); });
}

// ---- stored state ----

int32_t Achievement::GetStep() const { return Prefs::GetInt(StepKey(ID), 0); }
// The value is an index, so with three levels 2 means complete and -1 means that no level has been
// confirmed.
int32_t Achievement::GetLevel() const { return Prefs::GetInt(CompletedKey(ID), -1); }

int32_t Achievement::GetLocalCollectedUI(bool other) const {
  // Another player's level lives in memory, filled by SynchCompletionState, and never touches the
  // local player's stored keys.
  return other ? OtherUserCollected : Prefs::GetInt(CollectedKey(ID), -1);
}

void Achievement::StoreStep(int32_t value) {
  Prefs::SaveInt(StepKey(ID), value);
  Prefs::SaveUserData();
}

void Achievement::StoreCompleted(int32_t value) {
  Prefs::SaveInt(CompletedKey(ID), value);
  Prefs::SaveUserData();
}

void Achievement::StoreCollected(int32_t value) {
  Prefs::SaveInt(CollectedKey(ID), value);
  Prefs::SaveUserData();
}

// ---- commands ----

std::optional<std::string> Achievement::UpdateCommand(const std::string& argument) {
  const std::optional<int32_t> amount = RYMissions::Mission::ReadStep(argument);
  // An argument that cannot be read as a number leaves the counter alone and gives no result.
  if (!amount) return std::nullopt;
  Update(*amount);
  return std::to_string(*amount);
}

std::optional<std::string> Achievement::SetCommand(const std::string& argument) {
  const std::optional<int32_t> value = RYMissions::Mission::ReadStep(argument);
  if (!value) return std::nullopt;
  Set(*value);
  return std::to_string(*value);
}

std::optional<std::string> Achievement::ValueCommand() const { return std::to_string(GetStep()); }

// ---- progress ----

void Achievement::Update(int32_t amount, bool) {
  // Adding in 64 bits keeps a large amount from wrapping round: 2147483000 plus 1000 is stored as
  // 2147483647. A negative amount lowers the counter.
  const int64_t sum = static_cast<int64_t>(GetStep()) + amount;
  StoreStep(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  // The counter must be stored before these two calls, because both read it back through GetStep.
  SynchGooglePlayAchi();
  ManageLevelUP();
}

void Achievement::Set(int32_t stepValue) {
  // Unlike Update, setting a value cannot take the counter below the objective of the highest
  // confirmed level.
  StoreStep(ValidateLocalStep(stepValue));
  SynchGooglePlayAchi();
  ManageLevelUP();
}

int32_t Achievement::ValidateLocalStep(int32_t step) const {
  const int32_t completed = GetLevel();
  if (LevelObjectives.empty() || completed < 0 || completed >= static_cast<int32_t>(LevelObjectives.size())) return step;
  // With objectives 10 and 50 and level 0 confirmed, a step of 3 becomes 10, while 30 stays 30.
  return std::max(step, LevelObjectives[static_cast<size_t>(completed)]);
}

std::optional<std::vector<int32_t>> Achievement::CheckCompletionUpdate() const {
  // No result means there are no objectives; an empty list means that no further level has been
  // reached.
  if (LevelObjectives.empty()) return std::nullopt;
  std::vector<int32_t> reached;
  const int32_t step = GetStep();
  // Starts just above the confirmed level and stops at the first objective not met. With
  // objectives 10, 50 and 100, level 0 confirmed and a step of 120, the result is 1 and 2; with a
  // step of 60 it is 1 alone.
  for (int32_t k = GetLevel() + 1; k >= 0 && k < static_cast<int32_t>(LevelObjectives.size()); ++k) {
    if (step < LevelObjectives[static_cast<size_t>(k)]) break;
    reached.push_back(k);
  }
  return reached;
}

void Achievement::ManageLevelUP() {
  const std::optional<std::vector<int32_t>> reached = CheckCompletionUpdate();
  if (!reached) return;
  // Nothing is stored here: the request goes again on later progress until the server confirms.
  for (int32_t k : *reached)
    if (k < static_cast<int32_t>(LevelIds.size()))
      AchievementsManager::Instance().SendAchievementLevelUpRequest(*this, LevelIds[static_cast<size_t>(k)]);
}

int32_t Achievement::LevelIndexOf(int32_t levelId) const {
  // If an id occurs twice, the first level with it wins.
  const auto found = std::find(LevelIds.begin(), LevelIds.end(), levelId);
  return found == LevelIds.end() ? -1 : static_cast<int32_t>(found - LevelIds.begin());
}

const Achievement::AchiReward* Achievement::RewardAt(int32_t index) const {
  // Null covers both an index out of range and an achievement without rewards. A returned pointer
  // refers into AchiRewards and lasts only while that list is unchanged.
  if (index < 0 || index >= static_cast<int32_t>(AchiRewards.size())) return nullptr;
  return &AchiRewards[static_cast<size_t>(index)];
}

void Achievement::LevelUpResponse(int32_t levelId, bool success) {
  // A refusal changes nothing, so the level stays unconfirmed and is requested again on the next
  // progress.
  if (!success) return;
  const int32_t index = LevelIndexOf(levelId);
  if (index < 0) return;
  // A confirmation of a higher level completes the skipped lower ones too.
  for (int32_t k = GetLevel() + 1; k <= index; ++k) {
    // Stored before the notifications, so that a listener asking for the level already gets the
    // new one. A repeated confirmation finds the level stored, the loop does not run, and no event
    // is raised twice.
    StoreCompleted(k);
    AchievementsManager::Instance().NotifyAchievementLevelUnlocked(*this, k);
    const AchiReward* reward = RewardAt(k);
    OnAchievementCompleted(reward != nullptr ? OnRewardCollectedEventArgs(*reward) : OnRewardCollectedEventArgs());
  }
  // Runs after the levels are stored because entries without partial progress are unlocked by
  // comparing with GetLevel.
  SynchGooglePlayAchi();
}

void Achievement::ManageCollect() {
  const int32_t collected = GetLocalCollectedUI(false);
  // Stops when no confirmed level is waiting or the next index has no id. One call asks for one
  // level, the lowest uncollected: with level 2 confirmed and 0 collected, it asks for level 1.
  if (collected >= GetLevel() || collected + 1 >= static_cast<int32_t>(LevelIds.size())) return;
  AchievementsManager::Instance().SendAchievementLevelRewardCollectRequest(*this, LevelIds[static_cast<size_t>(collected + 1)]);
}

void Achievement::RewardCollectedResponse(int32_t levelId, bool success) {
  const int32_t index = LevelIndexOf(levelId);
  const int32_t collected = GetLocalCollectedUI(false);
  // Answers for an unknown, already collected or not yet confirmed level are dropped, failures
  // included.
  if (index < 0 || index <= collected || index > GetLevel()) return;
  for (int32_t k = collected + 1; k <= index; ++k) {
    // A failure stores nothing, so the reward remains collectable. The event is raised once for
    // each level the answer covers.
    if (!success) {
      OnRewardCollectionFailed();
      continue;
    }
    // Storing first lets listeners see the reward as collected. An answer for a higher level also
    // collects the ones skipped below it.
    StoreCollected(k);
    if (const AchiReward* reward = RewardAt(k)) OnRewardCollected(OnRewardCollectedEventArgs(*reward));
    AchievementsManager::Instance().NotifyAchievementRewardCollected(*this, k);
  }
}

void Achievement::SynchCompletionState(int32_t serverLevelId, bool stillToBeCollected, bool otherUser) {
  const int32_t a = LevelIndexOf(serverLevelId);
  if (a < 0) return;
  if (otherUser) {
    // Taking the maximum lets the server's levels arrive in any order without lowering what is
    // already known.
    OtherUserCompleted = std::max(OtherUserCompleted, a);
    if (!stillToBeCollected) OtherUserCollected = std::max(OtherUserCollected, a);
    return;
  }
  // Server state can raise the local levels but not lower them, and no completion or reward event
  // is raised here.
  if (GetLevel() < a) {
    StoreCompleted(a);
    // Lifts the counter to match the confirmed level: a step of 12 becomes 100 if that level's
    // objective is 100, and 130 stays 130.
    if (a < static_cast<int32_t>(LevelObjectives.size()))
      StoreStep(std::max(GetStep(), LevelObjectives[static_cast<size_t>(a)]));
  }
  // Collecting a level counts the lower ones as collected too, since a single highest index is
  // stored.
  if (!stillToBeCollected && GetLocalCollectedUI(false) < a) StoreCollected(a);
}

// ---- the games platform ----

void Achievement::SynchGooglePlayAchi() {
  for (size_t i = 0; i < AndroidID.size(); ++i) {
    if (!AndroidID[i] || AndroidID[i]->empty()) continue;
    const int32_t index = static_cast<int32_t>(i);
    // Partial progress needs an objective above 1. The other entries wait until their level is
    // confirmed and are then unlocked outright.
    if (progressBar && i < LevelObjectives.size() && LevelObjectives[i] > 1) {
      SendProgress(index);
    } else if (GetLevel() >= index) {
      Unlock(index);
    }
  }
}

void Achievement::SendProgress(int32_t levelIndex) {
  const size_t i = static_cast<size_t>(levelIndex);
  if (levelIndex < 0 || i >= AndroidID.size() || !AndroidID[i] || AndroidID[i]->empty()) return;
  // Once acknowledged, a level is not sent again by this object. The flags are not stored, so a
  // rebuilt achievement starts with them cleared.
  if (i < receivedCompletedAck.size() && receivedCompletedAck[i]) return;
  // A zero objective would make the division below meaningless.
  if (i >= LevelObjectives.size() || LevelObjectives[i] == 0) return;
  // A percentage: 30 steps of 40 give 75, and 50 of 40 are held at 100.
  const float progress =
      std::clamp(static_cast<float>(GetStep()) / static_cast<float>(LevelObjectives[i]) * 100.0f, 0.0f, 100.0f);
  if (progress <= 0.0f) return;
  // The callback keeps the percentage that was sent, because the counter may have moved before the
  // answer arrives. Only a successful 100 marks the level as acknowledged. The weak pointer does
  // not keep the achievement alive, and it needs a shared_ptr owner to lock at all.
  AchievementsManager::Instance().NotifyAchievementProgress(*this, *AndroidID[i], progress,
                                                            [self = weak_from_this(), levelIndex, progress](bool success) {
                                                              const auto alive = self.lock();
                                                              if (alive && success && progress >= 100.0f)
                                                                alive->OnCompletedAckReceived(levelIndex);
                                                            });
}

void Achievement::Unlock(int32_t levelIndex) {
  const size_t i = static_cast<size_t>(levelIndex);
  if (levelIndex < 0 || i >= AndroidID.size() || !AndroidID[i] || AndroidID[i]->empty()) return;
  // Synchronising runs on every progress change, so this check keeps a level already acknowledged
  // from being sent again.
  if (i < receivedCompletedAck.size() && receivedCompletedAck[i]) return;
  AchievementsManager::Instance().NotifyAchievementUnlock(*this, *AndroidID[i], [self = weak_from_this(), levelIndex](bool success) {
    // The platform may answer after the achievements were rebuilt.
    if (const auto alive = self.lock(); alive && success) alive->OnCompletedAckReceived(levelIndex);
  });
}

void Achievement::OnCompletedAckReceived(int32_t levelIndex) {
  if (levelIndex >= 0 && static_cast<size_t>(levelIndex) < receivedCompletedAck.size())
    receivedCompletedAck[static_cast<size_t>(levelIndex)] = true;
}

// ---- queries ----

bool Achievement::GetIsCollectable(bool other) const {
  const int32_t completed = other ? OtherUserCompleted : GetLevel();
  // Level 1 completed with 0 collected gives true; equal levels leave nothing to collect.
  return GetLocalCollectedUI(other) < completed;
}

int32_t Achievement::GetObjectiveForThisLevel() const {
  const int32_t next = GetLevel() + 1;
  // Zero stands for no next level, as when the last one is confirmed.
  if (next < 0 || next >= static_cast<int32_t>(LevelObjectives.size())) return 0;
  return LevelObjectives[static_cast<size_t>(next)];
}

int32_t Achievement::GetObjectiveForThisLevelUI(bool other) const {
  if (LevelObjectives.empty()) return 0;
  const int32_t last = static_cast<int32_t>(LevelObjectives.size()) - 1;
  // Follows the collected level rather than the confirmed one, so the display stays on a level
  // until its reward is taken. With three levels, -1 collected picks index 0, and 2 collected is
  // held at the last index, 2.
  return LevelObjectives[static_cast<size_t>(std::clamp(GetLocalCollectedUI(other) + 1, 0, last))];
}

int32_t Achievement::GetThisLevelRewardAmountUI(bool other) const {
  if (AchiRewards.empty()) return 0;
  const int32_t last = static_cast<int32_t>(AchiRewards.size()) - 1;
  return AchiRewards[static_cast<size_t>(std::clamp(GetLocalCollectedUI(other) + 1, 0, last))].amount;
}

bool Achievement::GetThisLevelRewardIsHardCurrencyUI(bool other) const {
  if (AchiRewards.empty()) return false;
  const int32_t last = static_cast<int32_t>(AchiRewards.size()) - 1;
  return AchiRewards[static_cast<size_t>(std::clamp(GetLocalCollectedUI(other) + 1, 0, last))].isHardCurrency;
}

int32_t Achievement::GetMaxObjectiveForThisLevel() const { return LevelObjectives.empty() ? 0 : LevelObjectives.back(); }

int32_t Achievement::GetLocalStepUI() const {
  if (LevelObjectives.empty()) return 0;
  const int32_t step = GetStep();
  const int32_t collected = GetLocalCollectedUI(false);
  // Before the first collection the raw counter is returned, even if it is beyond the last
  // objective.
  if (collected < 0) return step;
  const int32_t shown = std::min(step, LevelObjectives.back());
  const size_t at = std::min(static_cast<size_t>(collected), LevelObjectives.size() - 1);
  // Keeps the shown step between the collected level's objective and the last one. With objectives
  // 10 and 50 and level 0 collected, a counter of 5 shows 10 and one of 70 shows 50.
  return std::max(shown, LevelObjectives[at]);
}

std::string Achievement::ToString() const {
  std::string rewards = "[";
  for (size_t i = 0; i < AchiRewards.size(); ++i)
    rewards += (i == 0 ? "" : ",") + std::to_string(AchiRewards[i].amount) + (AchiRewards[i].isHardCurrency ? " cash" : " coins");
  rewards += "]";
  return "ID:" + std::to_string(ID) + ", TagTitle:" + TagTitle.value_or("") + ", TagDesc:" + TagDesc.value_or("") +
         ", ActionType:" + ActionType.value_or("") + ", ActionData:" + ActionData.value_or("") +
         ", LevelIds:" + JoinInts(LevelIds) + ", LevelObjectives:" + JoinInts(LevelObjectives) +
         ", AchiRewards:" + rewards;
}

}  // namespace RYAchievements
