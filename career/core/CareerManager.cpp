/*
 * Holds the career's chapters and stages, the player's position on that track and the lives with
 * their timers. Configuration fills the tables first; server statuses and won matches then write
 * stars into the stages and chapters, and the current stage and chapter are worked out from those.
 * A status that arrives as an update is kept: its lives and timers apply at once, its stage
 * results when Update finds that they may. Timers are stored as a reported duration plus its
 * receive time, and the time left is computed on request.
 */
#include "career/core/CareerManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "career/core/CareerRanksHandler.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "missions/career.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "services/PluginsUtils.h"

CareerManager::CareerManager()
    : careerReward(std::make_unique<protocol::career_reward>()),
      CareerRanksHandler_(std::make_unique<CareerRanksHandler>()) {}
// Defaulted here, where CareerRanksHandler is a complete type, as destroying a unique_ptr to it
// requires.
CareerManager::~CareerManager() = default;

ENGINE_REGISTER_TYPE(CareerManager, engine::Behaviour);

// Receive times and remaining times both come from this clock; a time stamped by another clock
// would make the differences meaningless.
double CareerManager::Now() { return PluginsUtils::GetNativeRealtimeSinceStartup(); }

// Takes over the tables and drops the cached chapter, which would still point into the old ones.
// OnConfigDataParsed has to follow, since it initializes the chapters and sets the first stage.
void CareerManager::Initialize(Chapters chapters, Stages stages, ChapterLooks chapterUi, Prizes prizes) {
  chapters_ = std::move(chapters);
  stages_ = std::move(stages);
  chapterLooks_ = std::move(chapterUi);
  prizes_ = std::move(prizes);
  currentChapter_.reset();
}

void CareerManager::OnConfigDataParsed() {
  for (auto& [id, chapter] : chapters_) {
    // Zeroed before Init, so a repeated parse does not start from the previous maximum.
    chapter->maxStars = 0;
    chapter->Init();
  }
  firstStage_ = stages_.empty() ? nullptr : stages_.begin()->second;
  // Without a configuration, the request timer and the enabled flag keep the values they had.
  if (const ConfigurationManager* config = ConfigurationManager::Get()) {
    friendProgressRequestTimer = config->GetInt("friendProgressRequestTimer", 1800);
    isEnabled_ = config->CareerIsEnabled();
  }
  CareerRanksHandler_->OnConfigFileReady();
  configDataParsed_ = true;
}

// ---- lookups ----

std::shared_ptr<CareerChapterData> CareerManager::FindChapter(int32_t chapterId) const {
  auto it = chapters_.find(chapterId);
  return it == chapters_.end() ? nullptr : it->second;
}

// Warns on an unknown id, whereas FindChapter returns null silently; the track code uses the
// silent one, because running off either end is normal there.
std::shared_ptr<CareerChapterData> CareerManager::GetChapterData(int32_t chapterId) const {
  auto chapter = FindChapter(chapterId);
  if (!chapter) engine::Debug::LogWarning("chapter " + std::to_string(chapterId) + " not found in dictionary!");
  return chapter;
}

std::shared_ptr<CareerChapterUiData> CareerManager::GetChapterUIData(int32_t chapterId) const {
  auto it = chapterLooks_.find(chapterId);
  if (it != chapterLooks_.end()) return it->second;
  engine::Debug::LogWarning("chapter " + std::to_string(chapterId) + " UIdata not found in dictionary!");
  return nullptr;
}

std::shared_ptr<CareerStageData> CareerManager::FindStage(int32_t stageId) const {
  auto it = stages_.find(stageId);
  return it == stages_.end() ? nullptr : it->second;
}

std::shared_ptr<CareerStageData> CareerManager::GetStageData(int32_t stageId) const {
  // Ids beyond the last stage are answered with the last one: with a maximum of 120, asking for
  // 125 gives stage 120. Low ids are not clamped, so an unknown one gives a warning and null.
  const int32_t id = std::min(stageId, GetCareerMaxStageID());
  auto stage = FindStage(id);
  if (!stage) engine::Debug::LogWarning("stage " + std::to_string(stageId) + " not found in dictionary!");
  return stage;
}

std::shared_ptr<CareerChapterData> CareerManager::GetCurrentChapterData() {
  // Compares ids because currentChapterID can change without this cache being refreshed; the
  // lookup is then repeated on the next call.
  if (!currentChapter_ || currentChapter_->ID != currentChapterID) currentChapter_ = GetChapterData(currentChapterID);
  return currentChapter_;
}

// ---- the track ----

std::shared_ptr<CareerStageData> CareerManager::GetNextStage(const std::shared_ptr<CareerStageData>& stage) const {
  // Next in the chapter's own list, otherwise the first stage of the following chapter. With
  // chapters {1, 2, 3} and {4, 5}, stage 2 gives 3, stage 3 gives 4 and stage 5 gives null. Only
  // chapterID + 1 is tried, so a gap in the chapter ids ends the track.
  if (!stage) return nullptr;
  auto chapter = FindChapter(stage->chapterID);
  if (chapter) {
    const auto& list = chapter->stages;
    auto it = std::find(list.begin(), list.end(), stage);
    if (it != list.end() && std::next(it) != list.end()) return *std::next(it);
  }
  if (stage->chapterID >= GetCareerMaxChapterID()) return nullptr;
  auto next = FindChapter(stage->chapterID + 1);
  if (!next || next->stages.empty()) return nullptr;
  return next->stages.front();
}

std::shared_ptr<CareerStageData> CareerManager::GetPreviousStage(
    const std::shared_ptr<CareerStageData>& stage) const {
  if (!stage) return nullptr;
  if (auto chapter = FindChapter(stage->chapterID)) {
    const auto& list = chapter->stages;
    auto it = std::find(list.begin(), list.end(), stage);
    if (it != list.end() && it != list.begin()) return *std::prev(it);
  }
  // Steps back to the last stage of the chapter before; at the first chapter this lookup finds
  // nothing and the result is null.
  auto previous = FindChapter(stage->chapterID - 1);
  if (!previous || previous->stages.empty()) return nullptr;
  return previous->stages.back();
}

int32_t CareerManager::GetNextStageId(int32_t stageId) const {
  // An unknown stage and the end of the track both come out as -1, since GetNextStage accepts
  // null.
  auto next = GetNextStage(FindStage(stageId));
  return next ? next->ID : -1;
}

int32_t CareerManager::GetPreviousStageId(int32_t stageId) const {
  auto previous = GetPreviousStage(FindStage(stageId));
  return previous ? previous->ID : -1;
}

// ---- progress ----

int32_t CareerManager::DetectCurrentStageId(int32_t startFromChapterId, int32_t startFromStageId) const {
  // Finds the first stage in track order, from the given start, whose stars are still -1, meaning
  // it has no result. Stars of 3, 2, -1, -1 give the third stage. A start id below 1 or unknown
  // leaves only the chapter limit in force.
  std::shared_ptr<CareerStageData> start = startFromStageId >= 1 ? FindStage(startFromStageId) : nullptr;
  const int32_t startIndex = start ? start->numIdx : -1;
  std::vector<std::shared_ptr<CareerStageData>> ordered;
  for (const auto& [id, stage] : stages_) ordered.push_back(stage);
  // The walk stops at the first open stage, so it must follow numIdx and not the table's order.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->numIdx < b->numIdx; });

  std::shared_ptr<CareerStageData> latest;
  std::shared_ptr<CareerStageData> result;
  for (const auto& stage : ordered) {
    if (stage->chapterID < startFromChapterId) continue;
    // The stage limit applies only inside the starting chapter; later chapters are searched from
    // their beginning.
    if (stage->chapterID == startFromChapterId && stage->numIdx < startIndex) continue;
    if (stage->numIdx > (latest ? latest->numIdx : 0)) latest = stage;
    if (stage->stars == -1) {
      result = stage;
      break;
    }
  }
  // With every visited stage already played, the player stands on the furthest one; if the walk
  // recorded none, the start stage is used.
  if (!result) result = (!start || latest) ? latest : start;
  if (!result) return -1;

  auto chapter = FindChapter(result->chapterID);
  // The first stage of a chapter cannot be the current one until its stars are earned. If it asks
  // for 20 and the player has 18, the result moves back to the last stage of the previous chapter.
  // For the first chapter there is none, hence the -1 that UpdateCareerStatus handles.
  if (chapter && GetPlayerStars() < chapter->GetRequiredStars() && result->stageIndexOfChapter == 0) {
    result = GetPreviousStage(result);
    if (!result) return -1;
  }
  return result->ID;
}

void CareerManager::UpdateCareerStatus(int32_t startFromChapterId, int32_t startFromStageId) {
  int32_t detected = DetectCurrentStageId(startFromChapterId, startFromStageId);
  // No stage is open yet (the first chapter asks for medals nobody has): stand on the first one.
  if (detected == -1 && firstStage_) detected = firstStage_->ID;
  // firstStage_ is set by OnConfigDataParsed; before that, the table's first entry serves instead.
  if (detected == -1 && !stages_.empty()) detected = stages_.begin()->second->ID;
  auto stage = FindStage(detected);
  if (!stage) return;
  // Stage id, chapter id and cached chapter change together; if no stage was found, the position
  // stays as it was.
  currentStageId = stage->ID;
  currentChapterID = stage->chapterID;
  currentChapter_ = FindChapter(currentChapterID);
}

void CareerManager::WonAtStage(int32_t stageId, int32_t starsWon, bool checkingLock) {
  auto stage = FindStage(stageId);
  if (!stage) {
    engine::Debug::LogWarning("stage " + std::to_string(stageId) + " not found in dictionary!");
    return;
  }
  const int32_t old = stage->stars;
  // Keeps the best result, so replaying a stage with fewer stars takes nothing away.
  stage->stars = std::max(old, starsWon);
  if (!(old >= 1 && old > starsWon)) {
    // Only the improvement is added to the chapter: from 2 to 3 stars adds 1. An unplayed stage
    // holds -1, and subtracting that would credit one star too many, so its first result counts in
    // full: 2 stars add 2.
    const int32_t gain = old < 1 ? starsWon : starsWon - old;
    if (gain > 0) {
      if (auto chapter = FindChapter(stage->chapterID)) chapter->stars += gain;
      UpdateCareerStatus(currentChapterID, currentStageId);
    }
  }
  // UpdateCareerStatus may already have moved the player on, in which case advancing again would
  // skip a stage. Replaying an earlier stage does not move the player here either.
  if (currentStageId == stageId) AdvanceNextStage(checkingLock);
}

void CareerManager::AdvanceNextStage(bool checkingLock) {
  if (currentStageId >= GetCareerMaxStageID()) {
    engine::Debug::LogWarning("Reached Max Stage Level!");
    return;
  }
  const int32_t nextId = GetNextStageId(currentStageId);
  // At the end of the track nextId is -1, which passes this test; GetStageData then finds nothing
  // and the next check returns.
  if (nextId > GetCareerMaxStageID()) return;
  auto next = GetStageData(nextId);
  // checkingLock makes both the stage's own lock and, further down, the chapter's lock count;
  // without it the player advances regardless.
  if (!next || (checkingLock && !next->IsStageUnlocked())) return;
  if (next->chapterID == currentChapterID) {
    currentStageId = next->ID;
  } else if (!checkingLock || IsChapterUnlocked(next->chapterID)) {
    // GetNextStage leaves a chapter only for the one with the next id, so the single increment in
    // AdvanceNextChapter matches the new stage's chapter.
    currentStageId = next->ID;
    AdvanceNextChapter();
  }
}

void CareerManager::AdvanceNextChapter() {
  if (currentChapterID >= GetCareerMaxChapterID()) {
    engine::Debug::LogWarning("Reached Max Career Level!");
    return;
  }
  ++currentChapterID;
  currentChapter_ = FindChapter(currentChapterID);
}

bool CareerManager::IsChapterUnlocked(const std::shared_ptr<CareerChapterData>& chapter) const {
  if (!chapter) return false;
  const int32_t required = chapter->GetThisSessionsRequiredStars();
  // A requirement below 1 means the chapter is open to everyone, whatever the star total.
  return required < 1 || GetPlayerStars() >= required;
}

bool CareerManager::IsStageUnlocked(int32_t stageId) const {
  auto stage = FindStage(stageId);
  auto current = FindStage(currentStageId);
  // Unlocked means not beyond the current stage, compared by track position and not by id. If
  // either stage is unknown the answer is false.
  return stage && current && stage->numIdx <= current->numIdx;
}

bool CareerManager::IsStagePlayable(int32_t stageId) const {
  auto stage = FindStage(stageId);
  // Two locks must both be open: the stage's own check and its position relative to the current
  // stage. A completed stage is not played again.
  if (!stage || !stage->IsStageUnlocked() || stage->IsCompleted() || !IsStageUnlocked(stageId)) return false;
  if (stage->stageType != Rerora::CareerStageTypes::multi) return true;
  // A tier stage plays through its tier's card: without the tier there is nothing to play.
  const ConfigurationManager* config = ConfigurationManager::Get();
  return stage->HasTier() && (config == nullptr || config->tiersData.Contains(stage->multiPlayerTierId));
}

// Sums the chapter totals and not the stages, so code that changes a stage's stars must adjust its
// chapter's total as well.
int32_t CareerManager::GetPlayerStars() const {
  int32_t total = 0;
  for (const auto& [id, chapter] : chapters_) total += chapter->stars;
  return total;
}

void CareerManager::SendCareerAchievementEvent(const std::string& updateType) const {
  RYGameEvents::career::SendCareerAchievementEvent(updateType, chapters_, currentStageId, currentChapterID);
}

int32_t CareerManager::GetCareerMaxStars() const {
  int32_t total = 0;
  for (const auto& [id, chapter] : chapters_) total += chapter->maxStars;
  return total;
}

void CareerManager::SetupProgressStatus(const protocol::career_status_data& data, bool checkStagesData) {
  if (!checkStagesData) return;
  // The status replaces all progress: stages it does not name go back to unplayed instead of
  // keeping old stars.
  ResetProgressStatus();
  for (const protocol::career_stage& entry : data.stages()) {
    // An id this configuration does not know is skipped rather than credited to the last stage.
    auto stage = FindStage(entry.id());
    if (!stage) {
      engine::Debug::LogWarning("career status names unknown stage " + std::to_string(entry.id()) + "; skipped");
      continue;
    }
    stage->stars = entry.status();
    // A stage without stars changes its own status but must not lower the chapter total with a
    // negative value.
    if (entry.status() > 0)
      if (auto chapter = FindChapter(stage->chapterID)) chapter->stars += entry.status();
  }
  // Minus ones set no starting point, so the whole track is searched.
  UpdateCareerStatus(-1, -1);
}

void CareerManager::ResetProgressStatus() {
  ResetStagesStatus();
  currentStageId = 1;
  currentChapterID = 1;
  currentChapter_.reset();
  for (auto& [id, chapter] : chapters_) chapter->stars = 0;
}

void CareerManager::ResetStagesStatus() {
  // -1 marks a stage without a result and differs from 0, which DetectCurrentStageId passes over
  // as played.
  for (auto& [id, stage] : stages_) stage->stars = -1;
}

bool CareerManager::IsUnlocked() const {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->userData.level() >= CAREER_UNLOCK_LEVEL;
}

// ---- lives ----

double CareerManager::Remaining(double reported, double receivedAt) {
  // Time left is the reported duration minus the time since it arrived: 300 s received at 1000
  // leaves 180 at 1120. Exactly 0 is still returned as 0; anything below becomes -1, meaning over.
  const double left = reported - (Now() - receivedAt);
  return left < 0 ? -1 : left;
}

namespace {

// The server's unsigned counts, never read as negative ones.
int32_t LivesCount(uint32_t value) {
  // A plain cast could turn a large count negative; 3000000000 becomes 2147483647 instead.
  return static_cast<int32_t>(std::min<uint32_t>(value, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void CareerManager::SetupCareerStatus(const protocol::career_status_data* data) {
  if (data == nullptr) return;
  // -1 stands for no receive time, so the timers count from now.
  SetupNextFreeLifeTime(*data, -1);
  SetupInfiniteMatchesTime(*data, -1);
  SetupProgressStatus(*data, true);
  Health = LivesCount(data->lives());
  MaxHealth = LivesCount(data->max_lives());
  // A full status supersedes one kept from before, which would otherwise overwrite it later.
  keptStatus_.reset();
}

void CareerManager::SetupNextFreeLifeTime(const protocol::career_status_data& data, double receivedTime) {
  nextFreeLifeTimeReceiveTime = receivedTime > 0 ? receivedTime : Now();
  nextFreeLifeTime = data.secs_to_next_free_life();
}

void CareerManager::SetupInfiniteMatchesTime(const protocol::career_status_data& data, double receivedTime) {
  infiniteMatchesReceiveTime = receivedTime > 0 ? receivedTime : Now();
  infiniteMatchesTime = data.secs_to_infinite_match_end();
}

void CareerManager::CareerStatusUpdateReceived(const protocol::career_status_data& data) {
  // Keeps its own copy until the stage results may be applied. A newer update replaces it, so only
  // the latest is ever applied.
  keptStatus_ = std::make_unique<protocol::career_status_data>(data);
  keptStatusReceiveTime_ = Now();
  // The lives and timers show at once; the medals wait for the match to be over.
  SetupNextFreeLifeTime(data, keptStatusReceiveTime_);
  SetupInfiniteMatchesTime(data, keptStatusReceiveTime_);
  Health = LivesCount(data.lives());
  MaxHealth = LivesCount(data.max_lives());
  // Runs after lives and timers are set, so a listener that reads the manager sees the new values.
  if (onStatusShown) onStatusShown(data);
  WaitingUpdateStatus = false;
  // An update without the field leaves the ranks handler's total alone, instead of setting it to a
  // default of 0.
  if (data.has_stars()) CareerRanksHandler_->UpdateTotalStarsCount(data.stars());
}

void CareerManager::UpdateCareerDataAfterMatch(bool updateProgressStatus) {
  if (keptStatus_) {
    // Uses the time the status arrived and not the present: 600 s reported before a 240 s match
    // leave 360 s, not 600 s again.
    SetupNextFreeLifeTime(*keptStatus_, keptStatusReceiveTime_);
    SetupInfiniteMatchesTime(*keptStatus_, keptStatusReceiveTime_);
    if (updateProgressStatus) SetupProgressStatus(*keptStatus_, true);
    Health = LivesCount(keptStatus_->lives());
    MaxHealth = LivesCount(keptStatus_->max_lives());
  }
  keptStatus_.reset();
}

double CareerManager::NextFreeLifeRemainingTime() const {
  if (nextFreeLifeTime <= 0) return -1;
  return Remaining(nextFreeLifeTime, nextFreeLifeTimeReceiveTime);
}

double CareerManager::CareerInfiniteMatchesElapsedTime() const {
  // Despite the name, the result is the time left. A reported 0 is accepted here, while the
  // free-life timer treats 0 as not running.
  if (infiniteMatchesTime < 0) return -1;
  return Remaining(infiniteMatchesTime, infiniteMatchesReceiveTime);
}

double CareerManager::TimeToFullLifes() const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return -1;
  const double lifeTime = config->GetCareerRefillLifeTime();
  if (Health >= MaxHealth) return -1;
  double total = NextFreeLifeRemainingTime();
  // The next life brings its own remaining time, and each one after it a full refill. With 2 of 5
  // lives, 100 s to the next and 600 s per refill, the loop runs twice and gives 1300 s.
  for (int32_t count = Health + 1; count < MaxHealth; ++count) total += lifeTime;
  return total;
}

bool CareerManager::IsEndlessInfiniteMatchesActive() const {
  const PlayerData* player = PlayerData::Instance();
  // Product id 0 stands for none configured, so ownership is asked only for ids from 1 up.
  return endlessProductId_ >= 1 && player != nullptr && player->OwnProduct(endlessProductId_);
}

bool CareerManager::IsInfiniteMatchesActive() const {
  return IsEndlessInfiniteMatchesActive() || infiniteMatchesTime > -1;
}

void CareerManager::SetupEndlessInfiniteMatches() {
  // Reset before parsing, so without a configuration no product from an earlier one stays in
  // force.
  endlessEnabled_ = false;
  endlessProductId_ = 0;
  if (ConfigurationManager* config = ConfigurationManager::Get())
    config->ParseEndlessInfiniteMatchesForCareer(endlessEnabled_, endlessProductId_);
}

void CareerManager::Update() {
  // A kept status waits as long as the hook is unbound or answers false. Applying it clears
  // keptStatus_, so this happens once per update.
  if (keptStatus_ && canApplyKeptStatus && canApplyKeptStatus()) UpdateCareerDataAfterMatch(true);
  // Reaching the main page ends career mode, including the memory of having been in it.
  if (GameManager::isInCareerMode && mainPageActive && mainPageActive()) {
    GameManager::isInCareerMode = false;
    GameManager::wasInCareerModeBefore = false;
  }
}

std::vector<int32_t> CareerManager::GetChapterIdsList() const {
  std::vector<int32_t> ids;
  for (const auto& [id, look] : chapterLooks_)
    if (look) ids.push_back(id);
  return ids;
}

std::vector<std::shared_ptr<CareerChapterUiData>> CareerManager::GetAllChaptersUIData() const {
  std::vector<std::shared_ptr<CareerChapterUiData>> looks;
  // Skips empty looks exactly as GetChapterIdsList does and walks the same table, so entry i of
  // both lists belongs to the same chapter.
  for (const auto& [id, look] : chapterLooks_)
    if (look) looks.push_back(look);
  return looks;
}
