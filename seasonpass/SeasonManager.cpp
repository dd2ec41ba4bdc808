/*
 * Keeps the player's standing in the current season: its state, timers, points, claimed prizes and
 * premium flag. A server status replaces these together, after the configuration holder has filled
 * the season's rank table, from which ranks and prize statuses are worked out. Update watches the
 * timers and asks for a new status when one runs out. RowsItemDataState stores statuses apart from
 * the live ones that GetItemStatus computes, so that views can compare before and after; it is
 * refreshed at chosen moments, not on each change.
 */
#include "seasonpass/SeasonManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"
#include "events/SeasonBundleData.h"

namespace RYSeasonPass {

namespace {

// The static flag makes the reset hook register once, on the first call. The hook empties the
// reference, so a manager from before an engine reset is not handed out after it.
engine::Ref<SeasonManager>& Registered() {
  static engine::Ref<SeasonManager> instance;
  static const bool hooked = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)hooked;
  return instance;
}

}  // namespace

const char* ToString(SeasonManager::SeasonState state) {
  switch (state) {
    case SeasonManager::SeasonState::INACTIVE: return "INACTIVE";
    case SeasonManager::SeasonState::COMINGSOON: return "COMINGSOON";
    case SeasonManager::SeasonState::ACTIVE: return "ACTIVE";
    case SeasonManager::SeasonState::EXTENDED: return "EXTENDED";
  }
  return "UNKNOWN";
}

SeasonManager* SeasonManager::Get() {
  engine::Ref<SeasonManager>& instance = Registered();
  // The scene search below runs while nothing is registered; a hit is stored, but a miss is not
  // remembered and the next call searches again.
  if (SeasonManager* kept = instance.get()) return kept;
  instance = engine::FindObjectOfType<SeasonManager>();
  return instance.get();
}

SeasonManager::~SeasonManager() = default;

void SeasonManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("statusAnswerTimeoutSeconds", statusAnswerTimeoutSeconds);
}

void SeasonManager::Awake() {
  Registered() = this;
  InitializeConfigurationHolder();
  InitializeBundleHolder();
}

void SeasonManager::OnDestroy() {
  // A manager that has been replaced by a newer one must not clear the newer one's registration.
  if (Registered().get() == this) Registered().Reset();
}

// ---------------------------------------------------------------- status

void SeasonManager::OnSeasonStatusReceived(const SeasonStatusServerData& status, bool userHasChanged) {
  // Read before State and seasonId are overwritten. An inactive season counts as no season, so
  // going from INACTIVE back to the same id is a season change and rebuilds the stored rows.
  const std::string previousSeasonId = State != SeasonState::INACTIVE ? seasonId : std::string();
  waitingForStatusUpdate = false;
  statusRequestedAt_ = -1.0f;
  State = status.state;
  seasonId = status.ID;
  if (State != SeasonState::INACTIVE) {
    // Has to come before the season is read: the table may be empty until now, and the maximum
    // rank, the progress and the row statuses are derived from it.
    if (configurationHolder) configurationHolder->RetriveProgressionData(seasonId);
    const std::shared_ptr<SeasonConfigData> season = GetConfigurationSeasonData();
    const char* problem = nullptr;
    if (!season) problem = " but no season data in config";
    else if (season->progression.empty()) problem = " but no season rank data in config";
    if (problem != nullptr) {
      engine::Debug::LogError(std::string("SeasonManager - OnSeasonStatusReceived ") + ToString(State) + problem);
      // Without a rank table nothing below can be computed, so the season is treated as inactive.
      // The listeners are still notified at the end.
      State = SeasonState::INACTIVE;
    } else {
      CalculateMaxRank();
      // The server sends durations, not clock times; both countdowns subtract the time elapsed
      // since this stamp.
      baseTime = GetNativeRealtimeSinceStartup();
      const bool seasonChanged = previousSeasonId != seasonId;
      if (State == SeasonState::COMINGSOON) {
        secsToStart = static_cast<float>(status.secsToStart);
        if (userHasChanged || seasonChanged) GenerateRowsItemDataState();
      } else {
        secsToStart = -1.0f;
        secsToEnd = static_cast<float>(status.secsToEnd);
        // Claims, premium flag and progress are taken over before the rows are generated, because
        // GetItemStatus reads all three.
        claimedPrizes = status.claimedPrizes;
        FirstTimeInSeason = status.firstTimeInSeason;
        IsPremiumUser = status.isPremiumUser;
        ActualProgressionData = PointsToProgressionData(status.points);
        // For the same user in the same season neither branch runs: the stored rows stay as they
        // were, and the difference from the live statuses remains visible.
        if (userHasChanged) {
          RankUp = false;
          GenerateRowsItemDataState();
        } else if (seasonChanged) {
          GenerateRowsItemDataState();
        }
      }
    }
  }
  OnSeasonStatusChanged.Invoke();
}

void SeasonManager::OnConfigFileReady() {
  if (!configurationHolder) return;
  // The seasons must be read first, since the bundle holder is given the result to declare its
  // packages.
  configurationHolder->RetrieveData();
  if (bundleHolder) bundleHolder->DeclareBundles(configurationHolder->seasonConfigurationData);
}

// With secsToStart 120 and a stamp at 50, the answer at time 100 is 120 - 50 = 70. From time 170
// on it is -1, so the callers test for a negative value and zero is never returned.
float SeasonManager::GetComingSoonTimer() {
  const float left = secsToStart - (GetNativeRealtimeSinceStartup() - baseTime);
  return left <= 0.0f ? -1.0f : left;
}

// Counts down to the season's end, not up from its start: with secsToEnd 3600 and a stamp at 100,
// time 400 gives 3300.
float SeasonManager::GetElapsedTimer() {
  const float left = secsToEnd - (GetNativeRealtimeSinceStartup() - baseTime);
  return left <= 0.0f ? -1.0f : left;
}

void SeasonManager::RequestStatusUpdateDelayed(float delay, bool userChanged) {
  // Set now and not after the delay; otherwise Update would see the expired timer in the next
  // frame and start another request.
  waitingForStatusUpdate = true;
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(DelayedStatusRequest(engine::Ref<SeasonManager>(this), delay, userChanged));
}

engine::Routine SeasonManager::DelayedStatusRequest(engine::Ref<SeasonManager> self, float delay, bool userChanged) {
  co_await engine::WaitForSeconds{delay};
  // The manager may have been destroyed during the delay, hence the reference instead of `this`.
  if (SeasonManager* manager = self.get()) {
    // Stamped before the request goes out, so that an answer arriving within the call can set it
    // back to -1 and have that stand.
    manager->statusRequestedAt_ = manager->GetNativeRealtimeSinceStartup();
    manager->RequestSeasonStatus(userChanged);
  }
}

void SeasonManager::Update() {
  // The timers are not looked at while an answer is due. During the delay before a request the
  // stamp is still negative, so that time does not count towards the timeout.
  if (waitingForStatusUpdate) {
    // A request that went out and was never answered: ask once more.
    if (statusRequestedAt_ >= 0.0f &&
        GetNativeRealtimeSinceStartup() - statusRequestedAt_ > statusAnswerTimeoutSeconds) {
      engine::Debug::LogWarning("SeasonManager - no season status answer: asking again");
      // Restarting the clock spaces the repeats: with a timeout of 10, a request at 100 is
      // repeated just after 110, and again after a further 10 seconds without an answer.
      statusRequestedAt_ = GetNativeRealtimeSinceStartup();
      RequestSeasonStatus(statusRequestUserChanged_);
    }
    return;
  }
  switch (State) {
    case SeasonState::ACTIVE:
    case SeasonState::EXTENDED:
      if (GetElapsedTimer() < 0.0f) RequestStatusUpdateDelayed(kStatusDelaySeconds, false);
      break;
    case SeasonState::COMINGSOON:
      if (GetComingSoonTimer() < 0.0f) TryRequestStatusUpdateForComingSoon();
      break;
    case SeasonState::INACTIVE:
      break;
  }
}

// ---------------------------------------------------------------- configuration and art

std::shared_ptr<SeasonConfigData> SeasonManager::GetConfigurationSeasonData() const {
  return configurationHolder ? configurationHolder->GetSeasonData(seasonId) : nullptr;
}

std::optional<std::string> SeasonManager::GetSeasonIdByPackageName(const std::string& packageName) const {
  if (!configurationHolder) return std::nullopt;
  const std::shared_ptr<SeasonConfigData> season = configurationHolder->GetSeasonDataByPackageId(packageName);
  if (!season) return std::nullopt;
  return season->ID;
}

std::shared_ptr<SeasonBundleData> SeasonManager::GetBundleData(
    SeasonBundleDataHolder::ISeasonPassStateListener* listener) {
  const std::shared_ptr<SeasonConfigData> season = GetConfigurationSeasonData();
  // Without season data there is no package name, so the listener is not registered and no
  // callback will follow.
  if (!season) return nullptr;
  return GetBundleData(season->Package, listener);
}

std::shared_ptr<SeasonBundleData> SeasonManager::GetBundleData(
    const std::string& packageName, SeasonBundleDataHolder::ISeasonPassStateListener* listener) {
  if (!bundleHolder) return nullptr;
  return bundleHolder->GetSeasonData(packageName, listener);
}

void SeasonManager::CalculateMaxRank() {
  // From the current season's table alone: a shorter season after a longer
  // one must not offer skips past its own last rank.
  MaxRank = 0;
  if (const RankTable* ranks = Ranks())
    for (const auto& [rank, row] : *ranks) MaxRank = std::max(MaxRank, rank);
}

// The pointer leads into a record owned by the configuration holder. Use it at once and do not
// store it, because reading the configuration again may replace the record.
const RankTable* SeasonManager::Ranks() const {
  const std::shared_ptr<SeasonConfigData> season = GetConfigurationSeasonData();
  return season ? &season->progression : nullptr;
}

// ---------------------------------------------------------------- progress

void SeasonManager::OnStartMatch() {
  // Freezes the progress from before the match, so the points gained in it can be measured
  // afterwards.
  if (State == SeasonState::ACTIVE) PreMatchProgressionData = ActualProgressionData;
}

// Points are cumulative, so the new total is looked up from scratch. A gain that crosses several
// ranks still calls OnSeasonRankUp once.
void SeasonManager::OnSeasonPoints(int32_t pointsToAdd) {
  if (State != SeasonState::ACTIVE) return;
  const int32_t before = ActualProgressionData.rank;
  ActualProgressionData = PointsToProgressionData(ActualProgressionData.points + pointsToAdd);
  if (ActualProgressionData.rank > before) OnSeasonRankUp();
}

void SeasonManager::OnSeasonRankUp() {
  RankUp = true;
  // On reaching rank 5 this passes 4, which refreshes rows 0 to 3. Row 4, the one just completed,
  // keeps its stored status.
  UpdateRowsItemDataStateOnRankUp(ActualProgressionData.rank - 1);
}

// Finds the first row whose total is still above the points. With totals 100, 250 and 450, the
// last marked as max, 300 points give rank 2 and step 50 of 200; exactly 100 gives rank 1 and step
// 0 of 150. At 450 the max row yields rank 3 with 200 of 200, and further points push the step
// past the cap. The rows must be in ascending order of points.
SeasonManager::ProgressionData SeasonManager::PointsToProgressionData(int32_t points) const {
  ProgressionData result;
  const RankTable* ranks = Ranks();
  if (ranks == nullptr) return result;
  int32_t previous = 0;
  for (const auto& [key, row] : *ranks) {
    // Stays -1 for a row that is already completed, whose total then becomes the base for the next
    // row's step.
    int32_t rank = -1;
    if (row.points > points) rank = row.rank;
    else if (row.isMaxRank) rank = row.rank + 1;
    if (rank < 0) {
      previous = row.points;
      continue;
    }
    result.rank = rank;
    result.progressionStep = points - previous;
    result.progressionStepCap = row.points - previous;
    result.points = points;
    return result;
  }
  // Points beyond the table with no row marked as max end here, with a default result.
  return result;
}

bool SeasonManager::SeasonCompleted() const {
  const RankTable* ranks = Ranks();
  // Ranks count from 0, so with three rows completing the last one gives rank 3, equal to the
  // table's size.
  return ranks != nullptr && ActualProgressionData.rank >= static_cast<int32_t>(ranks->size());
}

bool SeasonManager::AllPrizesClaimed() const {
  // Every prize the table offers is claimed, whatever else the list holds.
  const RankTable* ranks = Ranks();
  if (ranks == nullptr) return false;
  // An id of 0 or less means the slot offers nothing. Premium prizes count for a player without
  // premium too, so that player gets false while the table has any.
  for (const auto& [rank, row] : *ranks) {
    if (row.freePrizeId > 0 && !IsPrizeAlreadyClaimed(rank, PrizeType::FREE)) return false;
    if (row.premiumPrizeId > 0 && !IsPrizeAlreadyClaimed(rank, PrizeType::PREMIUM1)) return false;
    if (row.premiumPrize2Id > 0 && !IsPrizeAlreadyClaimed(rank, PrizeType::PREMIUM2)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- prize statuses

SeasonManager::ItemDataStatus SeasonManager::GetItemStatus(int32_t itemRank, PrizeType type) const {
  if (type != PrizeType::FREE && !IsPremiumUser) return ItemDataStatus::LOCKED;
  if (IsPrizeAlreadyClaimed(itemRank, type)) return ItemDataStatus::CLAIMED;
  if (ActualProgressionData.rank <= itemRank) return ItemDataStatus::UNCLAIMABLE;
  return ItemDataStatus::CLAIMABLE;
}

bool SeasonManager::IsPrizeAlreadyClaimed(int32_t itemRank, PrizeType type) const {
  return std::find(claimedPrizes.begin(), claimedPrizes.end(), ClaimedPrize{itemRank, type}) != claimedPrizes.end();
}

// Works with the rank it is given, not the current one, so a caller can ask about another moment.
// It does not check that the row offers such a prize.
bool SeasonManager::IsPrizeClaimable(int32_t itemRank, PrizeType type, int32_t userRank) const {
  return itemRank < userRank && (type == PrizeType::FREE || IsPremiumUser) && !IsPrizeAlreadyClaimed(itemRank, type);
}

int32_t SeasonManager::HowManyClaimablesPrizesInSpecificRankRow(int32_t rankRow, int32_t userRank) const {
  if (rankRow >= userRank) return 0;
  const RankTable* ranks = Ranks();
  const SeasonProgressionConfigData* row = ranks != nullptr ? ranks->Find(rankRow) : nullptr;
  if (row == nullptr) return 0;
  int32_t count = 0;
  // The ids are checked so that empty slots do not raise the count.
  if (row->freePrizeId > 0 && !IsPrizeAlreadyClaimed(rankRow, PrizeType::FREE)) ++count;
  if (IsPremiumUser && row->premiumPrizeId > 0 && !IsPrizeAlreadyClaimed(rankRow, PrizeType::PREMIUM1)) ++count;
  return count;
}

int32_t SeasonManager::HowManyClaimablesPrizes(int32_t userRank) const {
  const RankTable* ranks = Ranks();
  if (ranks == nullptr) return 0;
  int32_t count = 0;
  for (const auto& [rank, row] : *ranks)
    if (row.rank < userRank) count += HowManyClaimablesPrizesInSpecificRankRow(row.rank, userRank);
  return count;
}

void SeasonManager::GenerateRowsItemDataState() {
  // Cleared first so that rows of a longer earlier season do not linger.
  RowsItemDataState.clear();
  const RankTable* ranks = Ranks();
  if (ranks == nullptr) return;
  for (const auto& [key, row] : *ranks) {
    RowsItemDataState[row.rank] = {GetItemStatus(row.rank, PrizeType::FREE), GetItemStatus(row.rank, PrizeType::PREMIUM1),
                                   GetItemStatus(row.rank, PrizeType::PREMIUM2)};
  }
}

void SeasonManager::UpdateRowsItemDataStateOnRankUp(int32_t rank) {
  for (auto& [key, state] : RowsItemDataState) {
    if (key >= rank) continue;
    state = {GetItemStatus(key, PrizeType::FREE), GetItemStatus(key, PrizeType::PREMIUM1),
             GetItemStatus(key, PrizeType::PREMIUM2)};
  }
}

void SeasonManager::SyncAllPremiumItemStatus() {
  for (auto& [key, state] : RowsItemDataState)
    state.premiumStatus = key <= ActualProgressionData.rank ? ItemDataStatus::CLAIMABLE : ItemDataStatus::UNCLAIMABLE;
}

void SeasonManager::BecomePremium() {
  if (State == SeasonState::INACTIVE) return;
  // Set before the event, so listeners that ask GetItemStatus no longer find the premium prizes
  // locked.
  IsPremiumUser = true;
  SyncAllPremiumItemStatus();
  OnPlayerBecomePremium.Invoke();
}

bool SeasonManager::GetPreviousItemStatus(int32_t itemRank, PrizeType type, ItemDataStatus& itemDataStatus) const {
  auto it = RowsItemDataState.find(itemRank);
  // On false the output keeps what the caller had in it, so the result must be tested before it is
  // used.
  if (it == RowsItemDataState.end()) return false;
  switch (type) {
    case PrizeType::FREE: itemDataStatus = it->second.freeStatus; break;
    case PrizeType::PREMIUM1: itemDataStatus = it->second.premiumStatus; break;
    case PrizeType::PREMIUM2: itemDataStatus = it->second.premium2Status; break;
  }
  return true;
}

void SeasonManager::SyncPreviousItemStatus(int32_t itemRank, PrizeType type, ItemDataStatus itemDataStatus) {
  auto it = RowsItemDataState.find(itemRank);
  // Rows are created by GenerateRowsItemDataState; an unknown rank is ignored here, not added.
  if (it == RowsItemDataState.end()) return;
  switch (type) {
    case PrizeType::FREE: it->second.freeStatus = itemDataStatus; break;
    case PrizeType::PREMIUM1: it->second.premiumStatus = itemDataStatus; break;
    case PrizeType::PREMIUM2: it->second.premium2Status = itemDataStatus; break;
  }
}

// ---------------------------------------------------------------- claims and skips

void SeasonManager::SendClaimPrizeRequest(int32_t itemRank, PrizeType type) {
  if (!gameObject()->activeInHierarchy()) return;
  // The handle is kept so that IsClaimingPrize can tell whether the claim is still running.
  claimPrizeRoutine = StartRoutine(ClaimPrizeRoutine(itemRank, type));
}

bool SeasonManager::IsClaimingPrize() const {
  // The handle is empty before the first claim, so it is checked before the engine is asked about
  // it.
  return claimPrizeRoutine.valid() && engine::IsRoutineRunning(claimPrizeRoutine);
}

void SeasonManager::SkipRankRequest() {
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(SkipRankRoutine());
}

void SeasonManager::OnSkipRankResponse(int32_t seasonPoints) {
  skipRankResponseArrived = true;
  skipRankSuccess = true;
  const int32_t before = ActualProgressionData.rank;
  // The response carries the new total, not the points gained, so it replaces the progress instead
  // of adding to it.
  ActualProgressionData = PointsToProgressionData(seasonPoints);
  if (ActualProgressionData.rank > before) OnSeasonRankUp();
  // Raised last, when the progress and the stored rows are already up to date for the listeners.
  OnRankSkipped.Invoke();
}

}  // namespace RYSeasonPass
