/*
 * Owns the live achievements and stands between their rules, the server and the games platform.
 * Initialize builds them from the configuration, registers them for game events, applies the
 * session's completed levels and starts a pass that repeats about once a second until old totals
 * are re-posted. Achievements send level-up and claim requests through here to listeners; answers
 * come back by level id, are routed through levelOwners_, and return as notifications that pay out
 * and inform the listeners. A hidden host object supplies the frames for the timers. Most entry
 * points warn and do nothing before Initialize has succeeded.
 */
#include "missions/AchievementsManager.h"

#include <algorithm>
#include <charconv>

#include "core/gameevents/GameEventsSystem.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "missions/Achievement.h"
#include "core/gameevents/AchievementFunction.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Live = RYAchievements::Achievement;

namespace {

// Gives the manager its frames: the start-up re-posting and the interface refresh are timed.
class AchievementsManagerHost : public engine::MonoBehaviour {
 public:
  void Update() override { AchievementsManager::Instance().Tick(); }
};

constexpr const char* kNotInitialized =
    "Requested function while AchievementsManager is not initialized. Call Initialize function.";

}  // namespace

ENGINE_REGISTER_TYPE(AchievementsManagerHost, engine::Behaviour);

// The manager lives as long as the process. The second static uses the comma operator to register
// Reset exactly once, on the first call, so an engine reset empties the same object instead of
// replacing it.
AchievementsManager& AchievementsManager::Instance() {
  static AchievementsManager manager;
  static const bool registered = (engine::OnEngineReset([] { manager.Reset(); }), true);
  (void)registered;
  return manager;
}

// Drops listeners and timers as well as data, including the session's level lists, so whoever
// listens must subscribe again afterwards. The host is merely let go here; EnsureHost makes
// another when one is needed.
void AchievementsManager::Reset() {
  OnUpdateInterface.Clear();
  OnSaveLatestAchievement.Clear();
  OnAchievementLeveledUp.Clear();
  OnAchievementRewardCollected.Clear();
  OnAchievementUnlock.Clear();
  OnAchievementProgress.Clear();
  OnAchievementLevelUpRequest.Clear();
  OnAchievementRewardCollectRequest.Clear();
  inputAchievements_.clear();
  achievementsInOrder_.clear();
  achievementsById_.clear();
  levelOwners_.clear();
  latest_.clear();
  startupFunctions_.clear();
  startupNextPassAt_.reset();
  updateInterfaceAt_.reset();
  collectDeadlines_.clear();
  host_.Reset();
  clientVersion_ = 0;
  initializeCount_ = 0;
  initialized_ = false;
  CanConfirmProgressAutomaticallyIfNoListenerIsSet = false;
  completedAchiesLevels.clear();
  achiLevelsToCollect.clear();
}

bool AchievementsManager::CheckInitialized() const {
  if (!initialized_) engine::Debug::LogWarning(kNotInitialized);
  return initialized_;
}

// Can be called repeatedly: it does nothing when a host exists or no engine is running. Without a
// host Tick gets no frames, so each place that arms a timer calls this first.
void AchievementsManager::EnsureHost() {
  if (host_.get() != nullptr || engine::Engine::Current() == nullptr) return;
  engine::GameObject* go = engine::GameObject::Create("AchievementsManager");
  // Keeps the host through scene changes; otherwise pending refreshes and claim deadlines would
  // stop being checked.
  engine::SceneManager::DontDestroyOnLoad(go);
  host_ = go->AddComponent<AchievementsManagerHost>();
}

void AchievementsManager::Initialize(int32_t clientVersion, std::optional<std::vector<::Achievement>> achievements) {
  clientVersion_ = clientVersion;
  // No list is an error and leaves the loaded achievements as they were, though the client version
  // is already replaced. An empty list is valid.
  if (!achievements) {
    engine::Debug::LogError("Achievements list can not be null!");
    return;
  }
  ++initializeCount_;
  // Kept unfiltered, including rows this client version skips, so that ResetAllAchievements can
  // run the whole selection again.
  inputAchievements_ = std::move(*achievements);
  startupNextPassAt_.reset();

  startupFunctions_.clear();
  for (RYGameEvents::GameEventFunction* function : RYGameEvents::GameEventsSystem::RetrieveAllGameEventFunctionsSubtypes())
    if (auto* achievementFunction = dynamic_cast<RYGameEvents::AchievementFunction*>(function))
      startupFunctions_.push_back(achievementFunction);

  achievementsInOrder_.clear();
  achievementsById_.clear();
  // Takes back the items registered by an earlier Initialize, so an event does not also drive the
  // replaced achievements.
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(this);
  for (const ::Achievement& definition : inputAchievements_) {
    // A minimum below 1 or a maximum of 0 or less sets no bound. Otherwise both ends are included:
    // client version 5 passes a row with 5 and 5.
    if (definition.minClientVersion >= 1 && clientVersion_ < definition.minClientVersion) continue;
    if (definition.maxClientVersion > 0 && clientVersion_ > definition.maxClientVersion) continue;
    auto achievement = std::make_shared<Live>(definition);
    if (!achievement->EventType()) {
      engine::Debug::LogWarning("[AchievementsManager] achievement " + std::to_string(definition.ID) +
                                " names no known game event; it is not loaded");
      continue;
    }
    // The first row with an id wins the lookup, the list and the event registration.
    if (achievementsById_.find(achievement->ID) == achievementsById_.end()) {
      achievementsById_[achievement->ID] = achievement;
      achievementsInOrder_.push_back(achievement);
      RYGameEvents::GameEventsSystem::AddGameEventItem(achievement, this);
    }
    // A later row with a taken id still owns its level ids, so answers for them reach it.
    for (int32_t levelId : achievement->LevelIds) levelOwners_[levelId] = achievement;
  }

  // Needs the complete levelOwners_ map, and comes before the start-up pass so that the rules
  // continue from the confirmed levels.
  Reconcile();
  // Set before the pass, because re-posted events can lead to level-up requests, which are dropped
  // while the manager counts as uninitialized.
  initialized_ = true;
  // The start-up pass: re-posted totals run the rules before the platform is synchronised.
  EnsureHost();
  StartupPass();
  // Set even when the pass has finished everything, since the platform is synchronised by the next
  // due Tick, not here.
  startupNextPassAt_ = engine::Time::timeAsDouble() + 1.0;
}

// The parameter is taken by value, so Initialize receives a copy and can safely move it back into
// the member it came from.
void AchievementsManager::ResetAllAchievements() { Initialize(clientVersion_, inputAchievements_); }

void AchievementsManager::Reconcile() {
  for (int32_t levelId : completedAchiesLevels) {
    const auto owner = levelOwners_.find(levelId);
    if (owner == levelOwners_.end()) continue;
    // A completed level that is not waiting for collection counts as collected already: with 61
    // and 71 completed and 61 to collect, 71 needs no claim.
    const bool toCollect = std::find(achiLevelsToCollect.begin(), achiLevelsToCollect.end(), levelId) != achiLevelsToCollect.end();
    owner->second->SynchCompletionState(levelId, toCollect, false);
  }
}

void AchievementsManager::StartupPass() {
  // A function returning true is done and leaves the list; the others get another try on the next
  // pass. Going backwards keeps the erase from shifting entries not yet visited.
  for (size_t i = startupFunctions_.size(); i-- > 0;)
    if (startupFunctions_[i]->ThrowEventsForBackwardCompatibility()) startupFunctions_.erase(startupFunctions_.begin() + static_cast<ptrdiff_t>(i));
}

void AchievementsManager::Tick() {
  const double now = engine::Time::timeAsDouble();
  if (startupNextPassAt_ && now >= *startupNextPassAt_) {
    // The platform is synchronised once, on the first due tick that finds no function left. If the
    // last one finishes at second 1, that happens at about second 2.
    if (startupFunctions_.empty()) {
      startupNextPassAt_.reset();
      // Works on a copy, because the synchronisation can reach listeners, and one that reloads the
      // achievements would otherwise change the list during the loop.
      const auto achievements = achievementsInOrder_;
      for (const auto& achievement : achievements) achievement->SynchGooglePlayAchi();
    } else {
      StartupPass();
      startupNextPassAt_ = now + 1.0;
    }
  }
  if (updateInterfaceAt_ && now >= *updateInterfaceAt_) {
    // Cleared before the event, so that an answer handled inside a listener can arm a new refresh
    // without it being wiped afterwards.
    updateInterfaceAt_.reset();
    OnUpdateInterface();
  }
  ExpireCollectClaims();
}

// An unanswered claim (lost, or never sent while offline) gives its row back
// as a refusal would; a late success is still paid, once, by its level.
void AchievementsManager::ExpireCollectClaims() {
  // Claims use the unscaled clock, unlike the two timers in Tick, so slowing the game's time does
  // not lengthen the wait. SendAchievementLevelRewardCollectRequest must set deadlines on the same
  // clock.
  const double now = engine::Time::unscaledTimeAsDouble();
  // Collected first and handled afterwards, since erasing entries or a listener making a new claim
  // would disturb the walk through the map.
  std::vector<int32_t> overdue;
  for (const auto& [levelId, deadline] : collectDeadlines_)
    if (now >= deadline) overdue.push_back(levelId);
  for (int32_t levelId : overdue) {
    // Removed before anyone is told, so a claim is given up once and a listener may claim the
    // level again at once.
    collectDeadlines_.erase(levelId);
    const auto owner = levelOwners_.find(levelId);
    if (owner == levelOwners_.end()) continue;
    const auto achievement = owner->second;
    // A success for a higher level collects the lower ones but erases just its own deadline. The
    // lower claim then ends up here already paid, and must not be reported as failed.
    if (achievement->LevelIndexOf(levelId) <= achievement->GetLocalCollectedUI(false)) continue;
    engine::Debug::LogWarning("[AchievementsManager] no answer to the reward claim of level " + std::to_string(levelId) +
                              "; the claim is given up");
    achievement->OnRewardCollectionFailed();
  }
}

// ---- the server ----

void AchievementsManager::SendAchievementLevelUpRequest(LiveAchievement& achievement, int32_t levelId) {
  if (!CheckInitialized()) return;
  // A listener takes precedence over automatic confirmation. With neither, the request is dropped,
  // and the achievement asks again on its next progress.
  if (OnAchievementLevelUpRequest.Count() > 0) {
    OnAchievementLevelUpRequest(AchievementEventArgs{&achievement, levelId});
  } else if (CanConfirmProgressAutomaticallyIfNoListenerIsSet) {
    AchievementLevelUpResponse(levelId, true);
  }
}

void AchievementsManager::SendAchievementLevelRewardCollectRequest(LiveAchievement& achievement, int32_t levelId) {
  if (!CheckInitialized()) return;
  if (OnAchievementRewardCollectRequest.Count() > 0) {
    EnsureHost();
    // Set before the listeners run: one of them may answer immediately, and that answer must find
    // the deadline to erase it. Set later, it would outlive the answer.
    collectDeadlines_[levelId] = engine::Time::unscaledTimeAsDouble() + COLLECT_ANSWER_SECONDS;
    OnAchievementRewardCollectRequest(AchievementEventArgs{&achievement, levelId});
  } else if (CanConfirmProgressAutomaticallyIfNoListenerIsSet) {
    AchievementLevelRewardCollect(levelId, true);
  }
}

void AchievementsManager::AchievementLevelUpResponse(int32_t levelId, bool success) {
  if (!CheckInitialized()) return;
  const auto owner = levelOwners_.find(levelId);
  if (owner == levelOwners_.end()) {
    engine::Debug::LogWarning("[AchievementsManager] a level-up answer for level " + std::to_string(levelId) +
                              " that no achievement has; ignored");
    return;
  }
  // Copying the shared pointer keeps the achievement alive even if a listener reloads the list
  // while the answer is being handled.
  const auto achievement = owner->second;
  achievement->LevelUpResponse(levelId, success);
}

void AchievementsManager::AchievementLevelRewardCollect(int32_t levelId, bool success, std::optional<GrantLine> confirmed) {
  if (!CheckInitialized()) return;
  // Any answer ends the wait, whether success or refusal, and so does one for a level without an
  // owner.
  collectDeadlines_.erase(levelId);
  const auto owner = levelOwners_.find(levelId);
  if (owner != levelOwners_.end()) {
    const auto achievement = owner->second;
    // Carries the server's line past the achievement to NotifyAchievementRewardCollected, which is
    // reached through the response below and has no parameter for it.
    if (confirmed) confirmedReward_.emplace(levelId, *confirmed);
    achievement->RewardCollectedResponse(levelId, success);
    // Must not survive this answer, or a later collection of the same level could pick up an old
    // line.
    confirmedReward_.reset();
  } else {
    engine::Debug::LogWarning("[AchievementsManager] a reward answer for level " + std::to_string(levelId) +
                              " that no achievement has; ignored");
  }
  // One refresh after the last of several quick answers.
  EnsureHost();
  // Each answer overwrites the due time, which pushes the refresh back instead of queuing another.
  updateInterfaceAt_ = engine::Time::timeAsDouble() + UPDATE_INTERFACE_DELAY;
}

void AchievementsManager::NotifyAchievementLevelUnlocked(LiveAchievement& achievement, int32_t levelIndex) {
  if (!CheckInitialized()) return;
  // Takes an index, not a level id. One outside LevelIds is ignored, which includes the -1 that
  // stands for no level.
  if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(achievement.LevelIds.size())) return;
  OnAchievementLeveledUp(AchievementEventArgs{&achievement, achievement.LevelIds[static_cast<size_t>(levelIndex)]});
}

void AchievementsManager::NotifyAchievementRewardCollected(LiveAchievement& achievement, int32_t levelIndex) {
  if (!CheckInitialized()) return;
  if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(achievement.LevelIds.size())) return;
  // Credited on the server's confirmation, whether or not a page shows the row.
  const int32_t levelId = achievement.LevelIds[static_cast<size_t>(levelIndex)];
  // Keyed by the level: a level's reward is collected once, whichever answer confirms it.
  Payout payout;
  payout.kind = "achievement";
  payout.key = GrantApplier::Key("achievement", std::to_string(levelId));
  payout.source = std::to_string(levelId);
  // The confirmed line applies to the answered level alone. If an answer for index 1 also collects
  // index 0, that lower level is paid from its configured reward.
  if (confirmedReward_ && confirmedReward_->first == levelId) {
    // The server's balance, not the configuration's amount: the two may differ.
    payout.lines.push_back(confirmedReward_->second);
  } else if (levelIndex < static_cast<int32_t>(achievement.AchiRewards.size())) {
    const ::Achievement::AchiReward& reward = achievement.AchiRewards[static_cast<size_t>(levelIndex)];
    // A configured amount of zero or less adds no line. The payout is then empty and is not
    // applied, but listeners still hear of the collection.
    if (reward.amount > 0)
      payout.lines.push_back(GrantLine::Delta(reward.isHardCurrency ? GrantLine::Target::Cash : GrantLine::Target::Coins,
                                              reward.amount));
  }
  if (!payout.lines.empty()) GrantApplier::Instance().Apply(payout);
  OnAchievementRewardCollected(AchievementEventArgs{&achievement, achievement.LevelIds[static_cast<size_t>(levelIndex)]});
}

void AchievementsManager::NotifyAchievementProgress(LiveAchievement& achievement, const std::string& androidId,
                                                    float progress, std::function<void(bool)> callback) {
  // Without a listener the callback is not called, so the achievement gets no acknowledgement for
  // this report.
  if (OnAchievementProgress.Count() == 0) return;
  OnAchievementProgress(AchievementProgressArgs{&achievement, androidId, progress, std::move(callback)});
}

void AchievementsManager::NotifyAchievementUnlock(LiveAchievement& achievement, const std::string& androidId,
                                                  std::function<void(bool)> callback) {
  if (OnAchievementUnlock.Count() == 0) return;
  // An unlock shares the argument type of a progress report and therefore carries a fixed 100
  // percent.
  OnAchievementUnlock(AchievementProgressArgs{&achievement, androidId, 100.0f, std::move(callback)});
}

void AchievementsManager::AchievementUpdate(int32_t id, int32_t amount) {
  if (!CheckInitialized()) return;
  if (LiveAchievement* achievement = Find(id)) achievement->Update(amount);
}

// Returns a borrowed pointer, or null for an unknown id, and gives no warning before the start. Do
// not keep it across Initialize or Reset.
AchievementsManager::LiveAchievement* AchievementsManager::Find(int32_t id) const {
  const auto found = achievementsById_.find(id);
  return found == achievementsById_.end() ? nullptr : found->second.get();
}

// ---- counts and lists ----

int32_t AchievementsManager::GetTotalAchievementsCount(bool includeHidden) const {
  if (!CheckInitialized()) return 0;
  // Adds up levels, not achievements, so one achievement with three levels counts as 3.
  int32_t total = 0;
  for (const auto& a : achievementsInOrder_)
    if (includeHidden || !a->hidden) total += a->GetMaxLevel();
  return total;
}

int32_t AchievementsManager::GetCompletedAchievementsCount(bool otherUser, bool includeHidden) const {
  if (!CheckInitialized()) return 0;
  // The collected level is a zero-based index with -1 for none, so adding 1 turns it into a number
  // of levels: -1 gives 0 and 1 gives 2.
  int32_t total = 0;
  for (const auto& a : achievementsInOrder_)
    if (includeHidden || !a->hidden) total += a->GetLocalCollectedUI(otherUser) + 1;
  return total;
}

int32_t AchievementsManager::GetCollectableAchievementsCount(bool otherUser) const {
  if (!CheckInitialized()) return 0;
  return static_cast<int32_t>(std::count_if(achievementsInOrder_.begin(), achievementsInOrder_.end(),
                                            [otherUser](const auto& a) { return a->GetIsCollectable(otherUser); }));
}

// The list is a copy but its entries are the live objects, so sorting it leaves the loading order
// alone while changes to an entry are seen everywhere.
std::vector<std::shared_ptr<Live>> AchievementsManager::GetAchievementsListCopy(bool includeHidden) const {
  std::vector<std::shared_ptr<Live>> list;
  if (!CheckInitialized()) return list;
  for (const auto& a : achievementsInOrder_)
    if (includeHidden || !a->hidden) list.push_back(a);
  SortAchiList(list);
  return list;
}

void AchievementsManager::SortAchiList(std::vector<std::shared_ptr<Live>>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->UISortingOrder < b->UISortingOrder; });
}

void AchievementsManager::SetUpAchievementsForOtherUser(const std::vector<int32_t>& levelIds) {
  if (!CheckInitialized()) return;
  // Cleared first, so that levels of a previously viewed player do not remain. The player's own
  // progress is kept apart from these two fields.
  for (const auto& a : achievementsInOrder_) a->OtherUserCompleted = a->OtherUserCollected = -1;
  for (int32_t levelId : levelIds) {
    const auto owner = levelOwners_.find(levelId);
    if (owner != levelOwners_.end()) owner->second->SynchCompletionState(levelId, false, true);
  }
}

// ---- latest achievements ----

void AchievementsManager::LoadFromServerLatestAchievements(const std::string& text) {
  // Empty text leaves the current list as it is, whereas "none" goes through and empties it.
  if (!CheckInitialized() || text.empty()) return;
  LoadLatestFrom(text);
}

// With nothing stored the default "none" yields an empty list. Ids are looked up among the loaded
// achievements, so Initialize has to come first.
void AchievementsManager::LoadLatestAchievements() { LoadLatestFrom(Prefs::GetString(LATEST_ACHIEVEMENTS_KEY, "none")); }

void AchievementsManager::LoadLatestFrom(const std::string& text) {
  latest_.clear();
  for (const auto& a : GetLatestAchievementsFromString(text)) latest_.push_back(a);
}

std::vector<std::shared_ptr<Live>> AchievementsManager::GetLatestAchievementsFromString(const std::string& text) const {
  std::vector<std::shared_ptr<Live>> list;
  if (text.empty() || text.find("none") != std::string::npos) return list;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma the piece runs to the end of the text. The start then becomes size +
    // 1, which ends the loop.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string piece = text.substr(start, comma - start);
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // The whole piece must be a number, so "2a", " 7" and the empty piece after a trailing comma
    // all end the reading here.
    if (ec != std::errc() || end != piece.data() + piece.size()) {
      // The ids named before the bad piece stay.
      engine::Debug::LogWarning("[AchievementsManager] the latest achievements '" + text + "' hold '" + piece +
                                "', which is no id; the rest is skipped");
      break;
    }
    // An id that is not loaded, perhaps because of its version bounds, is passed over and reading
    // goes on.
    const auto found = achievementsById_.find(id);
    if (found != achievementsById_.end()) list.push_back(found->second);
    start = comma + 1;
  }
  return list;
}

std::vector<std::shared_ptr<Live>> AchievementsManager::GetLatestAchievements() const {
  if (!CheckInitialized()) return {};
  return {latest_.begin(), latest_.end()};
}

void AchievementsManager::EnqueueLastestAchievement(const std::shared_ptr<Live>& achievement) {
  if (!CheckInitialized() || achievement == nullptr || achievement->hidden) return;
  // Makes room before adding: with a limit of four, a list of 1, 2, 3, 4 loses 1 when 5 arrives.
  if (latest_.size() > LATEST_ACHI_AMOUNT - 1) latest_.pop_front();
  latest_.push_back(achievement);
  std::string text;
  // Written oldest first with commas, the form GetLatestAchievementsFromString reads, so the order
  // survives a reload.
  for (const auto& a : latest_) text += (text.empty() ? "" : ",") + std::to_string(a->ID);
  Prefs::SaveString(LATEST_ACHIEVEMENTS_KEY, text);
  Prefs::SaveUserData();
  // Sent after the local save, with the same text, so listeners receive exactly what was stored.
  OnSaveLatestAchievement(text);
}
