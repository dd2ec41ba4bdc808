/*
 * Runs the street trickshots mode from reading its sheets to the return to the menus. The config
 * sheets and the server's schedule can arrive in either order, and the mode opens once a schedule
 * row matches both. Setup leads through EnterTheStreetStadium to FinalizeSetup, which sets
 * ChallengeOnGoing; that flag means the mode is entered, not that a run plays. StartTrickshots
 * then spends an entry and starts the behaviour tree, and QTEDone collects points by trick in
 * sessionPointsByTrickId. EvaluatePoints has to sum them before OnChallengeEnd picks the win or
 * lose pose. QuitTrickshots undoes the entry, or gives up a setup that setupGuard_ still holds.
 */
#include "minigames/trickshots/TrickshotsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/UnixTimeHelper.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/render/Camera.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "protocol/career.pb.h"
#include "protocol/purchases.pb.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(TrickshotsManager, engine::Component);
// Several classes name their enumerations alike: these register under the manager's name.
ENGINE_REGISTRATION {
  using M = TrickshotsManager;
  auto& types = engine::TypeRegistry::Instance();
  types.RegisterEnum<M::TrickType>("TrickshotsManager.TrickType", {{"Juggles", M::TrickType::Juggles}, {"Shot", M::TrickType::Shot}});
  types.RegisterEnum<M::QTEType>("TrickshotsManager.QTEType", {{"Tap", M::QTEType::Tap}, {"Swipe", M::QTEType::Swipe}});
  types.RegisterEnum<M::SwipeType>("TrickshotsManager.SwipeType",
                                   {{"Right", M::SwipeType::Right}, {"TopRight", M::SwipeType::TopRight},
                                    {"Top", M::SwipeType::Top}, {"TopLeft", M::SwipeType::TopLeft}, {"Left", M::SwipeType::Left}});
  types.RegisterEnum<M::OutcomeType>("TrickshotsManager.OutcomeType",
                                     {{"Early", M::OutcomeType::Early}, {"Late", M::OutcomeType::Late}, {"Ok", M::OutcomeType::Ok},
                                      {"Perfect", M::OutcomeType::Perfect},
                                      {"SwipeWrongDirection", M::OutcomeType::SwipeWrongDirection}, {"None", M::OutcomeType::None}});
}

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// ticketId and the hooks are static and would outlive a manager, so an engine reset puts them
// back. The comma expression turns the registration into an initialiser that yields true.
bool registeredReset = (engine::OnEngineReset([] {
                          TrickshotsManager::ticketId = -1;
                          TrickshotsManager::hooks() = {};
                        }),
                        true);

// Handed to ChangeAppState on entry with an empty second argument and for the tutorial with
// "Tutorial".
constexpr Rerora::AppState kStreetTrickshotState = static_cast<Rerora::AppState>(60);

// Signed, so that an end date in the past gives a negative difference that GetRemainingTime can
// clamp to 0.
int64_t UnixNow() { return static_cast<int64_t>(Quillon::Core::UnixTimeHelper::Now()); }

// Round to the nearest whole number, halves to the even neighbour.
int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// ---------------------------------------------------------------- data asset

void TricksData::TrickClipData::Fields(engine::FieldVisitor& v) {
  v.Field("forGender", forGender);
  v.Field("clip", clip);
}

void TricksData::QTE::Fields(engine::FieldVisitor& v) {
  v.Field("index", index);
  v.Field("qteType", qteType);
  v.Field("startTime", startTime);
  // GetOutcome and PointsFor rely on the four bounds ascending from goodTimeLow to goodTimeHigh;
  // the inner pair frames the perfect window and the outer pair the good one.
  v.Field("goodTimeLow", goodTimeLow);
  v.Field("perfectTimeLow", perfectTimeLow);
  v.Field("perfectTimeHigh", perfectTimeHigh);
  v.Field("goodTimeHigh", goodTimeHigh);
  v.Field("endTime", endTime);
  v.Field("swipeType", swipeType);
}

void TricksData::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("trickIcon", trickIcon);
  v.Field("trickEndWaitTime", trickEndWaitTime);
  v.Field("qtes", qtes);
  v.Field("idleAnimation", idleAnimation);
  v.Field("trickshotAnimation", trickshotAnimation);
  v.Field("cameraAnimation", cameraAnimation);
  v.Field("ballIdle", ballIdle);
  v.Field("ballAnimation", ballAnimation);
}

// forGender is a bit mask, and the first entry holding all bits of character wins. For character
// 2, an entry with 1 is passed over (1 & 2 is 0) and one with 3 is taken (3 & 2 is 2). Character 0
// matches the first entry, no match falls back to the first entry too, and an empty list gives
// null.
std::shared_ptr<const engine::AnimationClip> TricksData::ClipFor(const std::vector<TrickClipData>& list, int32_t character) {
  if (list.empty()) return nullptr;
  for (const TrickClipData& entry : list)
    if ((entry.forGender & character) == character) return entry.clip;
  return list.front().clip;
}

// ---------------------------------------------------------------- life

TrickshotsManager::Hooks& TrickshotsManager::hooks() {
  // A local static is built on the first call, so hooks can be bound before a manager exists and
  // whatever the order of static initialisation.
  static Hooks h;
  return h;
}

// Both handlers receive a manager that is still under construction, so their constructors may keep
// the reference but must not count on its members. The cast to void just marks registeredReset as
// used.
TrickshotsManager::TrickshotsManager()
    : serverHandler_(std::make_unique<TrickshotsServerHandler>(*this)),
      rewardHandler_(std::make_unique<TrickshotsRewardProgressionHandler>(*this)) {
  (void)registeredReset;
}

// Defaulted here, where the handlers' headers are included, because a unique_ptr needs the
// complete type to delete its object.
TrickshotsManager::~TrickshotsManager() = default;

void TrickshotsManager::Fields(engine::FieldVisitor& v) {
  Manager<TrickshotsManager>::Fields(v);
  // OnConfigReady stores pointers to these entries in the trick table, so changing the list
  // afterwards calls for reading the sheets again.
  v.Field("tricksData", tricksData);
  v.Field("trickshotBt", trickshotBt);
  v.Field("purchaseWaitTime", purchaseWaitTime);
  v.Field("ticketArrivalTimeout", ticketArrivalTimeout);
  v.Field("ballRigTemplate", ballRigTemplate);
  v.Field("cameraRigTemplate", cameraRigTemplate);
  v.Field("strikerController", strikerController);
}

// At creation, so a schedule handed over at once finds the sheets read.
void TrickshotsManager::Awake() {
  Manager<TrickshotsManager>::Awake();
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &TrickshotsManager::OnConfigReady), true);
  // Lets OnDestroy drop the subscription just when Awake has made it.
  configSubscribed_ = true;
}

void TrickshotsManager::OnDestroy() {
  if (configSubscribed_)
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &TrickshotsManager::OnConfigReady));
  configSubscribed_ = false;
  Manager<TrickshotsManager>::OnDestroy();
}

// Advances two independent clocks: the wait for the next free entry and the time within the
// running trick animation.
void TrickshotsManager::Update() {
  const float dt = engine::Time::deltaTime();
  if (nextFreeEntryIn > 0) {
    nextFreeEntryIn -= dt;
    if (nextFreeEntryIn <= 0) {
      // Setting the wait to 0 closes the outer check, so the event fires once per countdown.
      freeEntryAvailable = true;
      nextFreeEntryIn = 0;
      OnFreeAttemptReady.Invoke();
    }
  }
  if (animationOnGoing) {
    // Scaling by the striker's speed keeps the timer in the clip's own time: at speed 1.5, a frame
    // of 0.02 s adds 0.03 s. Without it, the timer would drift from the pose whenever the
    // difficulty changes the speed.
    const float speed = strikerAnimator ? strikerAnimator->speed() : 1.0f;
    animationAbsoluteTimer += dt * speed;
  }
}

// ---------------------------------------------------------------- configuration

void TrickshotsManager::OnConfigReady() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  const ConfigList* settings = config->GetSheetData(SHEET_SETTINGS_CONFIGURATION);
  // Leaving here also skips the schedule and trick sheets, so the tables stay as they were and a
  // stored schedule is not judged again.
  if (settings == nullptr) {
    engine::Debug::LogWarning("[Trickshots] no sheet \"streetTricksSettings\"; the mode keeps its defaults");
    return;
  }
  // Each object row writes the same fields, so the last one wins, and a key missing there puts the
  // default in place of an earlier row's value.
  for (const ConfigValue& entry : *settings) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) continue;
    unlockLevel = config->ExtractIntFromDictionary("min_level", *row, 0);
    ticketId = config->ExtractIntFromDictionary("ticket_id", *row, 0);
    premiumTicketPointMul = config->ExtractFloatFromDictionary("premiumTicketPointMul", *row, 0);
    startingDifficultyIndex = config->ExtractIntFromDictionary("startingDifficultyIndex", *row, 0);
    // A missing list becomes an empty one, which MissingPlayData reports and Setup refuses.
    difficultyMultipliers = config->extractFloatArrayFromDictionary("difficultyMultipliers", *row).value_or(std::vector<float>{});
    maxPointsPerQTE = config->ExtractIntFromDictionary("maxPointsPerQTE", *row, 100);
    maxGoodPoints = config->ExtractIntFromDictionary("maxGoodPoints", *row, 80);
    minGoodPoints = config->ExtractIntFromDictionary("minGoodPoints", *row, 20);
  }
  const int32_t version = config->ClientVersionId();
  // Keeps a row whose version window includes this client, both ends counted: with 10 to 20,
  // version 20 stays and 21 goes. A missing bound reads as 0, so a row without a maximum drops out
  // for versions above 0. The keys are parameters because the two sheets spell them differently.
  auto kept = [&](const ConfigRow& row, const char* minKey, const char* maxKey) {
    return config->ExtractIntFromDictionary(minKey, row, 0) <= version &&
           version <= config->ExtractIntFromDictionary(maxKey, row, 0);
  };
  // Replaces the table even if the sheet turns out to be missing, so pointers from
  // GetCurrentTrickshotSchedule do not survive this call.
  allTrickshotSchedule.emplace();
  const ConfigList* schedules = config->GetSheetData(SHEET_SCHEDULE_CONFIGURATION);
  if (schedules == nullptr) return;
  for (const ConfigValue& entry : *schedules) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr || !kept(*row, "clientMinVersion", "clientMaxVersion")) continue;
    TrickshotSchedule schedule;
    schedule.id = config->ExtractIntFromDictionary("id", *row, 0);
    schedule.rewardId = config->ExtractStringFromDictionary("rewardId", *row, "");
    // The track id is the table's key and is matched against the server's track; a later row with
    // the same track replaces the earlier one.
    schedule.rewardTrackId = config->ExtractStringFromDictionary("rewardTrack", *row, "");
    for (int32_t i = 0; i < 4; ++i) {
      // The sheet counts boxes from 1 and the arrays from 0: i = 0 reads
      // "rewardBox1LocalisationId" and "rewardBox1ProductId".
      const std::string n = std::to_string(i + 1);
      schedule.boxLocalisationId[i] = config->ExtractStringFromDictionary("rewardBox" + n + "LocalisationId", *row, "");
      schedule.boxProductId[i] = config->ExtractIntFromDictionary("rewardBox" + n + "ProductId", *row, 8000);
    }
    (*allTrickshotSchedule)[schedule.rewardTrackId] = schedule;
  }
  // The current trick points into the table this replaces: it is looked up
  // again in the new one (gone with its row).
  const std::optional<int32_t> current =
      currentTrickshotdata != nullptr ? std::optional<int32_t>(currentTrickshotdata->id) : std::nullopt;
  // Cleared before the old table is destroyed, so the early return below leaves no pointer into
  // freed entries.
  currentTrickshotdata = nullptr;
  allTrickshots.emplace();
  trickOrder.clear();
  const ConfigList* tricks = config->GetSheetData(SHEET_LIST_CONFIGURATION);
  if (tricks == nullptr) return;
  for (const ConfigValue& entry : *tricks) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr || !kept(*row, "minClientVersion", "maxClientVersion")) continue;
    Trickshot trick;
    trick.id = config->ExtractIntFromDictionary("id", *row, 0);
    trick.trickName = config->ExtractStringFromDictionary("trickName", *row, "");
    const std::string type = config->ExtractAsString("trickType", *row).value_or("");
    // The sheet may give the type as a name or as a number; whatever is neither "Shot" nor "1", an
    // empty cell included, counts as Juggles.
    trick.trickType = type == "Shot" || type == "1" ? TrickType::Shot : TrickType::Juggles;
    for (const TricksData& data : tricksData)
      if (data.id == trick.id) trick.data = &data;
    // A repeated id replaces the table entry but enters the order once; listed twice, the trick
    // would be drawn twice as often.
    if (allTrickshots->count(trick.id) == 0) trickOrder.push_back(trick.id);
    (*allTrickshots)[trick.id] = trick;
  }
  // Done after the table is filled, so the pointer refers to the final entry even if the id came
  // up in several rows.
  if (current) {
    const auto found = allTrickshots->find(*current);
    if (found != allTrickshots->end()) currentTrickshotdata = &found->second;
  }
  // A schedule that came before the sheets is judged again with them.
  if (lastSchedule_ && !hasDataFromServer) {
    // Passing the stored message itself makes OnServerDataReceived skip its copy, since the
    // pointers compare equal.
    const std::shared_ptr<protocol::streetsoccer_schedule> schedule = lastSchedule_;
    OnServerDataReceived(schedule.get());
  }
}

// Brings a stored index into the list's range: with 5 multipliers, 7 becomes 4 and -1 becomes 0.
// The empty list is handled first because std::clamp is undefined when the upper bound, here -1,
// lies below the lower one.
int32_t TrickshotsManager::ClampedDifficultyIndex(int32_t stored, size_t multipliers) {
  if (multipliers == 0) return 0;
  return std::clamp(stored, 0, static_cast<int32_t>(multipliers) - 1);
}

// Returns an empty string when a run can be played, otherwise the reason it cannot. Both trick
// types are needed because a run goes from a juggling trick to a shot. The draws serve as a probe,
// and their picks are thrown away.
std::string TrickshotsManager::MissingPlayData() const {
  if (difficultyMultipliers.empty()) return "no difficulty multipliers";
  for (TrickType type : {TrickType::Juggles, TrickType::Shot}) {
    if (GetNextTrickshotToPlay(type) < 0)
      return std::string("no playable ") + (type == TrickType::Juggles ? "juggling" : "shot") + " trick";
  }
  return {};
}

// ---------------------------------------------------------------- schedule and entry state

void TrickshotsManager::OnServerDataReceived(const protocol::streetsoccer_schedule* schedule) {
  // No schedule also forgets the stored one, so a later reading of the sheets cannot bring it
  // back.
  if (schedule == nullptr) {
    lastSchedule_.reset();
    hasDataFromServer = false;
    return;
  }
  // Stored before it is judged: a schedule refused below, for example because the sheets are not
  // read yet, gets another chance at the end of OnConfigReady.
  if (schedule != lastSchedule_.get()) lastSchedule_ = std::make_shared<protocol::streetsoccer_schedule>(*schedule);
  const int64_t now = UnixNow();
  // Both dates belong to the schedule: it still holds in the second equal to end_date.
  if (schedule->start_date() > now || schedule->end_date() < now) {
    hasDataFromServer = false;
    return;
  }
  // Must be set before the lookup, which uses it as its key; the claimed prize is stored under it
  // as well.
  rewarTrackId = schedule->reward_track_id();
  const TrickshotSchedule* row = GetCurrentTrickshotSchedule();
  if (row == nullptr) {
    hasDataFromServer = false;
    return;
  }
  SetSecondsToNextFreeAttempt(static_cast<float>(schedule->secs_until_next_free_attempt()));
  hasDataFromServer = true;
  endTimestamp = schedule->end_date();
  rewardHandler_->LazyParseRewards(row->rewardId);
  // Collects the stadium's bundle plus the packages its stage names, leaving out empty names and
  // those already listed, so each bundle is handed over once.
  std::vector<std::string> bundles{STADIUM_BUNDLE};
  if (const StageGraphicManager* stages = StageGraphicManager::Instance())
    if (const auto stage = stages->GetStageConfig(STADIUM_NAME))
      for (const std::string* name : {&stage->PackageName, &stage->EffectsPackageName})
        if (!name->empty() && std::find(bundles.begin(), bundles.end(), *name) == bundles.end()) bundles.push_back(*name);
  if (hooks().markStadiumBundlesDownloadable) hooks().markStadiumBundlesDownloadable(bundles);
}

// Takes the server's wait and adds five seconds, so the entry opens here a little after the
// server's time: 60 becomes 65. Zero or less opens it at once, without invoking
// OnFreeAttemptReady, and Update has nothing to count down.
void TrickshotsManager::SetSecondsToNextFreeAttempt(float seconds) {
  freeEntryFromServer = true;
  nextFreeEntryIn = seconds;
  freeEntryAvailable = seconds <= 0;
  if (seconds > 0) nextFreeEntryIn = seconds + 5.0f;
}

// Seconds until the schedule ends, 0 without a schedule. With an end at 1000 and the clock at
// 1300, the difference of -300 becomes 0; the upper limit keeps the result within the range of an
// int32_t.
float TrickshotsManager::GetRemainingTime() const {
  if (!hasDataFromServer) return 0;
  const int64_t left = static_cast<int64_t>(endTimestamp) - UnixNow();
  return static_cast<float>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

// The stored value is the claimed rank, with -1 for none, and it counts when that rank is the
// track's highest. The key carries the track id, so a new track starts unclaimed. A rank the
// progression no longer knows counts as unclaimed.
bool TrickshotsManager::IsLastPrizeClaimed() const {
  const int32_t rank = Prefs::GetInt(PP_CLAIMED_PREFIX + rewarTrackId, -1);
  if (rank == -1) return false;
  const auto* row = rewardHandler_->GetProgressionDataByRank(rank);
  return row != nullptr && row->isMaxRank;
}

void TrickshotsManager::OnLastPrizeClaimed(int32_t rank) { Prefs::SaveInt(PP_CLAIMED_PREFIX + rewarTrackId, rank); }

// Without a playerLevel hook the level counts as 0, which hides the mode whenever unlockLevel is
// above 0. Reaching unlockLevel exactly is enough.
bool TrickshotsManager::IsMinigameActiveAndVisible() const {
  const int32_t level = hooks().playerLevel ? hooks().playerLevel() : 0;
  if (level < unlockLevel) return false;
  return GetRemainingTime() > 0 && !IsLastPrizeClaimed();
}

// The free entry counts as one more ticket: 3 owned and a free one make 4. A negative quantity
// counts as 0, so it cannot swallow the free entry.
int32_t TrickshotsManager::GetAvailableTickets() const {
  int32_t owned = 0;
  if (const PlayerData* player = PlayerData::Instance())
    if (auto info = player->GetProductInfo(ticketId)) owned = std::max(info->quantity, 0);
  return owned + (freeEntryAvailable ? 1 : 0);
}

// Leaves the free entry out, unlike GetAvailableTickets, so the wait after a purchase ends on an
// owned ticket and not on a free entry.
bool TrickshotsManager::HasPremiumTickets() const {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return false;
  auto info = player->GetProductInfo(ticketId);
  return info && info->quantity > 0;
}

// The pointer leads into the table and holds until OnConfigReady builds a new one. Null means that
// the sheets are not read or that the track has no row.
const TrickshotsManager::TrickshotSchedule* TrickshotsManager::GetCurrentTrickshotSchedule() const {
  if (!allTrickshotSchedule) return nullptr;
  auto found = allTrickshotSchedule->find(rewarTrackId);
  return found == allTrickshotSchedule->end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------- entry

void TrickshotsManager::Setup() {
  // With no hook bound, the bundle counts as present.
  if (hooks().isStadiumBundleCached && !hooks().isStadiumBundleCached(STADIUM_BUNDLE)) {
    engine::Debug::Log("[Trickshots] the street stadium is not downloaded yet");
    return;
  }
  // The schedule and the tricks are checked before anything of the match is touched.
  if (!hasDataFromServer) {
    engine::Debug::LogWarning("[Trickshots] no current schedule; not entered");
    return;
  }
  if (const std::string missing = MissingPlayData(); !missing.empty()) {
    engine::Debug::LogError("[Trickshots] " + missing + "; not entered");
    return;
  }
  // The stage may come from a bundle, and another load can take its place.
  // The loader shows for as long as the guard holds; giving up brings the
  // screen back over the page the player came from.
  setupGuard_.Hold("street stadium loading", WaitGuard::kDefaultDeadline, [] {
    engine::Debug::LogWarning("[Trickshots] the street stadium did not load in time; not entered");
    GiveUpSetup();
  });
  if (UILoader* loader = UILoader::Instance()) loader->LoadingStart(false, false);
  // The tricks play in the match scene, which only a match has loaded so far.
  if (!Rerora::GameplayManager::LoadMatchScene()) {
    // The routine goes on to EnterTheStreetStadium itself once the match scene exists.
    StartRoutine(EnterOnceTheMatchSceneIsHere());
    return;
  }
  EnterTheStreetStadium();
}

// Takes away what setup has put over the page: the loader and the black fade. It leaves the guard
// alone, so QuitTrickshots releases that itself.
void TrickshotsManager::GiveUpSetup() {
  if (UILoader* loader = UILoader::Instance()) loader->LoadingEnd();
  UIFader::FadeToTransparent(0.4f, 0.1f);
}

engine::Routine TrickshotsManager::EnterOnceTheMatchSceneIsHere() {
  while (setupGuard_.Holds() && Rerora::GameplayManager::Get() == nullptr) co_await engine::NextFrame{};
  // The loop also ends when the guard lets go, so the guard is asked again; otherwise an abandoned
  // setup would still enter.
  if (setupGuard_.Holds()) EnterTheStreetStadium();
}

void TrickshotsManager::EnterTheStreetStadium() {
  TakeSceneReferences();
  serverHandler_->GetRewardTrackStatus();
  // The stored index may come from a longer multiplier list, hence the clamp.
  currentMultiplierIndex =
      ClampedDifficultyIndex(Prefs::GetInt(PP_DIFFICULTY_INDEX, startingDifficultyIndex), difficultyMultipliers.size());
  currentId = GetNextTrickshotToPlay(TrickType::Juggles);
  // at() throws on an unknown id; this line leans on Setup having found a juggling trick through
  // MissingPlayData.
  currentTrickshotdata = &allTrickshots->at(currentId);
  UIFader::FadeToBlack(0, 0);
  StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages != nullptr && stages->GetStageConfig(STADIUM_NAME)) {
    // Noted before the load starts, because the callback reads it. It tells QuitTrickshots, and a
    // load that arrives too late, to unload the street again.
    if (stages->CurrentLoadedStage() == nullptr) stageLoadedOverNone_ = true;
    stages->LoadStage(STADIUM_NAME, true, true, [] {
      // Looked up afresh instead of captured, since the manager may be gone by the time the load
      // ends.
      TrickshotsManager* self = TrickshotsManager::Instance();
      if (self == nullptr) return;
      if (self->setupGuard_.Holds()) {
        self->FinalizeSetup();
        return;
      }
      // Given up on: the mode stays off, and a street loaded over no stage goes again.
      if (self->ChallengeOnGoing) return;
      if (self->stageLoadedOverNone_)
        if (StageGraphicManager* loaded = StageGraphicManager::Instance()) loaded->UnloadStage();
      self->stageLoadedOverNone_ = false;
    });
  } else {
    // No stage of that name: the match scene as it stands serves.
    engine::Debug::LogWarning("[Trickshots] no stage \"Street_Stadium\" configured; staying on the current stage");
    // With no stage to load, this branch lifts the black set above by itself.
    UIFader::FadeToTransparent(0.4f, 0.1f);
    FinalizeSetup();
  }
}

// Switches the game from the menus into the mode, once the stage stands or the current one is
// kept. Setting ChallengeOnGoing and then releasing the guard moves responsibility over: from
// there on, QuitTrickshots takes its full path instead of just giving up the setup.
void TrickshotsManager::FinalizeSetup() {
  if (UILoader* loader = UILoader::Instance(); loader != nullptr && setupGuard_.Holds()) loader->LoadingEnd();
  // The mode is already on, so a second arrival must not start the gameplay or the page again.
  if (ChallengeOnGoing) {
    setupGuard_.Release();
    return;
  }
  GameManager* game = GameManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (game != nullptr) {
    game->IsOffgame = false;
    // The fallback if no tier of the mini-game type is configured; otherwise the first one the
    // loop meets is taken.
    game->CurrentTierId = 1;
    if (config != nullptr) {
      for (const auto& [id, tier] : config->tiersData) {
        if (tier && tier->gameplayType == Rerora::GameplayTypes::MiniGame) {
          game->CurrentTierId = id;
          break;
        }
      }
    }
  }
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetCurrentState(ClientState::Playing);
  // Built by hand: the configuration contributes at most the id, while the types and the stadium
  // are fixed here.
  Rerora::TierData tier;
  tier.id = game != nullptr ? game->CurrentTierId : 1;
  tier.gameplayType = Rerora::GameplayTypes::MiniGame;
  tier.miniGameType = Rerora::MiniGameType::Trickshots;
  tier.stadiumId = 0;
  if (game != nullptr) game->StartGameplay(tier, 1);
  // The named page is left under the in-game page's name, so the main page
  // knows where it comes back from; the page itself is a dynamic one.
  UIManager::LeaveForElementPage(INGAME_PAGE);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // If the dynamic manager is missing or cannot show the page, a page instance that already exists
  // is shown instead.
  if (dynamic == nullptr || dynamic->Show<UITrickshotsIngamePage>(UITrickshotsIngamePage::kElementName) == nullptr) {
    if (UITrickshotsIngamePage* page = IngamePage()) page->Show();
  }
  ChallengeOnGoing = true;
  if (game != nullptr) game->SetupForOffgame(false, false);
  // The match's own controls stay off while the mode is on; QuitTrickshots enables them again.
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get())
    if (auto& inputs = match->GetStateData().playerInputs) inputs->DisableInputs();
  Rerora::GameplayManager::Services().ChangeAppState(kStreetTrickshotState, "");
  setupGuard_.Release();
  SetupPlayer();
  StartRoutine(ShowEnterPopup());
  InitCamera();
  InitBall();
  SetAnimators();
  // New controllers start from their default states: the idle poses again.
  IdleAnimation();
  GameManager::Services().AnalyticsOnTrickshotsPageEnter();
}

engine::Routine TrickshotsManager::ShowEnterPopup() {
  // Leaving within this second cancels the panel, because QuitTrickshots stops the routines.
  co_await engine::WaitForSeconds{1.0f};
  if (hooks().showEnterPanel) hooks().showEnterPanel(false);
}

UITrickshotsIngamePage* TrickshotsManager::IngamePage() const { return UITrickshotsIngamePage::Instance(); }

// ---------------------------------------------------------------- tickets and tutorial

void TrickshotsManager::BuyEntryTicket() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  PlayerData* player = PlayerData::Instance();
  if (config == nullptr || player == nullptr) return;
  if (config->GetProductInfo(std::to_string(ticketId)) == nullptr) {
    engine::Debug::LogError("[Trickshots] the ticket " + std::to_string(ticketId) + " is not in the catalogue; nothing bought");
    return;
  }
  const CostData cost = config->GetProductCost(std::to_string(ticketId));
  const auto currency = static_cast<PlayerData::CurrencyType>(cost.currencyType());
  if (player->CanAfford(currency, cost.cost)) {
    // A stale answer of an earlier purchase must not be judged as this one's.
    purchaseProductResult.reset();
    // Set before the purchase is sent: an answer arriving during the call clears it, and setting
    // it afterwards would make the routine wait out its full time.
    waitingForPurchaseResult = true;
    if (GameManager* game = GameManager::Instance()) game->BuyProductByPurchaseId(std::to_string(ticketId), -1, 0.2f);
    StartRoutine(WaitSoftPurchaseResult(purchaseWaitTime));
    return;
  }
  if (hooks().hideEnterPanel) hooks().hideEnterPanel();
  // Quits to the main page first, so that the shop popup is pushed over the menus and not over the
  // match.
  QuitTrickshots(false, false);
  engine::Debug::Log("[Trickshots] the ticket is not affordable; off to the shop");
  GameManagerServices& services = GameManager::Services();
  services.SetShopOpenedFromFooter(true);
  if (currency == PlayerData::CurrencyType::SoftCurrency) services.SetShopStartArea("Coins");
  if (currency == PlayerData::CurrencyType::HardCurrency) services.SetShopStartArea("Cash");
  if (UIManager* manager = UIManager::Instance()) manager->PushPopup("ShopScrollerPage");
}

// Keeps a copy, because the waiting routine judges the answer on a later frame.
void TrickshotsManager::OnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  purchaseProductResult = std::make_shared<protocol::purchase_product_result>(data);
  waitingForPurchaseResult = false;
}

// Waits first for the answer and then for the ticket, and starts the run when both came. The guard
// outlasts both limits by two seconds: waits of 10 and 5 give a deadline of 17.
engine::Routine TrickshotsManager::WaitSoftPurchaseResult(float waitingTime) {
  // Both waits below are bounded; the guard only covers a routine stopped on the way.
  purchaseGuard_.Hold("ticket purchase answer", static_cast<double>(waitingTime + ticketArrivalTimeout) + 2.0);
  float waited = 0;
  while (waitingForPurchaseResult && waited < waitingTime) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  waitingForPurchaseResult = false;
  // No stored result means the wait ran out, which ends the purchase just as a refusal does.
  if (!purchaseProductResult || purchaseProductResult->result() != protocol::purchase_product_result::Success) {
    purchaseGuard_.Release();
    co_return;
  }
  // The ticket arrives with the player's product update; that wait ends too.
  waited = 0;
  while (!HasPremiumTickets() && waited < ticketArrivalTimeout) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  purchaseGuard_.Release();
  if (!HasPremiumTickets()) {
    engine::Debug::LogWarning("[Trickshots] the bought ticket never arrived; the panel stays");
    co_return;
  }
  if (UITrickshotsIngamePage* page = IngamePage()) page->HideCurrencyBar();
  if (hooks().hideEnterPanel) hooks().hideEnterPanel();
  StartTrickshots();
}

// Starts the run at once for a player who has seen the tutorial. Otherwise it shows the tutorial
// and idles; the run is then started by SetTutorialSeen, not by this routine.
engine::Routine TrickshotsManager::StartTutorial() {
  if (Prefs::GetInt(PLAYER_PREF_SEEN_TUTORIAL, 0) != 0) {
    StartTrickshots();
    co_return;
  }
  Rerora::GameplayManager::Services().ChangeAppState(kStreetTrickshotState, "Tutorial");
  // Set before the tutorial appears, since SetTutorialSeen ignores taps while it is false.
  waitingForTutorialTap = true;
  if (UITrickshotsIngamePage* page = IngamePage()) page->ShowTutorialUI();
  while (waitingForTutorialTap) co_await engine::NextFrame{};
}

void TrickshotsManager::SetTutorialSeen() {
  // Lets one tap through: a second one would call StartTrickshots again and spend another entry.
  if (!waitingForTutorialTap) return;
  waitingForTutorialTap = false;
  Prefs::SaveInt(PLAYER_PREF_SEEN_TUTORIAL, 1);
  StartTrickshots();
}

// ---------------------------------------------------------------- run

void TrickshotsManager::StartTrickshots() {
  // The last check before an entry is spent, whether the call comes from the tutorial or from a
  // purchase.
  if (!ChallengeOnGoing || GetAvailableTickets() < 1) {
    engine::Debug::LogWarning("[Trickshots] no entry available; the run does not start");
    return;
  }
  serverHandler_->ConsumeTicket();
  // The free entry goes before an owned ticket and decides whether the run earns the premium
  // extra.
  if (freeEntryAvailable) {
    // A local wait of 300 seconds, marked as not from the server; SetSecondsToNextFreeAttempt
    // overwrites it when a schedule arrives.
    nextFreeEntryIn = 300;
    freeEntryAvailable = false;
    freeEntryFromServer = false;
    isPremiumChallenge = false;
  } else {
    isPremiumChallenge = true;
    if (PlayerData* player = PlayerData::Instance()) {
      const int32_t owned = player->GetProductInfo(ticketId) ? player->GetProductInfo(ticketId)->quantity : 0;
      // Lowers the local count right away, for example from 3 to 2, so GetAvailableTickets follows
      // without waiting for an update from the server.
      player->UpdateProduct(std::to_string(ticketId), protocol::user_info_update::Product, owned - 1);
    }
  }
  sessionPointsByTrickId.clear();
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnTrickshotsStart();
  // The counters must be on the board before the graph starts, or NextQTE would go on from the
  // previous run's count.
  WriteTrickBlackboard();
  if (trickshotBt) {
    trickshotBt->StartExecution({}, false);
  } else {
    engine::Debug::LogError("[Trickshots] no run graph; the run cannot play");
  }
}

void TrickshotsManager::WriteTrickBlackboard() {
  if (!trickshotBt || currentTrickshotdata == nullptr || currentTrickshotdata->data == nullptr) return;
  auto& board = trickshotBt->GetBlackBoard();
  board.WriteProperty("how_many", static_cast<int32_t>(currentTrickshotdata->data->qtes.size()));
  // Starts at 1, not 0: NextQTE uses it as a position, so its first answer is the second entry of
  // qtes.
  board.WriteProperty("current_count", int32_t{1});
}

// Draws at random among the playable tricks of a type, so the same trick can come up again; -1
// means there is none. It walks trickOrder, which gives the candidates in sheet order.
int32_t TrickshotsManager::GetNextTrickshotToPlay(TrickType type) const {
  if (!allTrickshots) return -1;
  std::vector<int32_t> ids;
  for (int32_t id : trickOrder) {
    auto found = allTrickshots->find(id);
    // A trick without its data has nothing to play.
    if (found != allTrickshots->end() && found->second.trickType == type && found->second.data != nullptr)
      ids.push_back(id);
  }
  if (ids.empty()) return -1;
  // The size is passed as an exclusive upper bound; an inclusive one could index past the end.
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// Moves the run from its juggling trick to a shot. After a shot the current trick becomes null,
// and NextQTE and GetQteData then answer with -1 and null. The result is reported first, because
// currentId changes below.
void TrickshotsManager::NextTrickshot() {
  ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance();
  if (analytics != nullptr && currentTrickshotdata != nullptr) analytics->OnTrickshotResult(currentId);
  if (currentTrickshotdata != nullptr && currentTrickshotdata->trickType == TrickType::Shot) {
    currentTrickshotdata = nullptr;
    return;
  }
  currentId = GetNextTrickshotToPlay(TrickType::Shot);
  // Without a table the iterator is just a placeholder, and the next line tests the table before
  // comparing it. An id of -1 is not found and leaves no current trick.
  auto found = allTrickshots ? allTrickshots->find(currentId) : decltype(allTrickshots->find(0)){};
  currentTrickshotdata = allTrickshots && found != allTrickshots->end() ? &found->second : nullptr;
  WriteTrickBlackboard();
}

// Returns the next step's own index, the value GetQteData searches for, not its position. With
// three steps, counts 1 and 2 give the second and third step, and count 3 gives -1. The count
// moves on even when the answer is -1, and a missing or differently typed value reads as 1.
int32_t TrickshotsManager::NextQTE() {
  if (!trickshotBt || currentTrickshotdata == nullptr || currentTrickshotdata->data == nullptr) return -1;
  auto& board = trickshotBt->GetBlackBoard();
  const Quillon::BehaviourTree::Value value = board.ReadProperty("current_count");
  const int32_t* count = std::get_if<int32_t>(&value);
  const int32_t c = count != nullptr ? *count : 1;
  board.WriteProperty("current_count", c + 1);
  const auto& qtes = currentTrickshotdata->data->qtes;
  if (c >= static_cast<int32_t>(qtes.size())) return -1;
  return qtes[static_cast<size_t>(c)].index;
}

const TricksData::QTE* TrickshotsManager::GetQteData(int32_t index) const {
  if (currentTrickshotdata == nullptr || currentTrickshotdata->data == nullptr) return nullptr;
  for (const TricksData::QTE& step : currentTrickshotdata->data->qtes)
    if (step.index == index) return &step;
  return nullptr;
}

TrickshotsManager::OutcomeType TrickshotsManager::GetOutcome(float t, const TricksData::QTE& s) {
  if (s.perfectTimeLow <= t && t <= s.perfectTimeHigh) return OutcomeType::Perfect;
  if (s.goodTimeLow <= t && t < s.perfectTimeLow) return OutcomeType::Ok;
  if (s.perfectTimeHigh < t && t <= s.goodTimeHigh) return OutcomeType::Ok;
  if (t < s.goodTimeLow) return OutcomeType::Early;
  if (t > s.goodTimeHigh) return OutcomeType::Late;
  return OutcomeType::None;
}

// A perfect hit earns the maximum, an Ok hit a share that grows towards the perfect window, and
// other outcomes 0. With good from 1.0, perfect from 1.5 and points from 20 to 80, t = 1.25 gives
// a ratio of 0.5 and 20 + 60 * 0.5 = 50. After the perfect window the ratio falls towards
// goodTimeHigh in the same way.
int32_t TrickshotsManager::PointsFor(float t, const TricksData::QTE& s, OutcomeType outcome) const {
  if (outcome == OutcomeType::Perfect) return maxPointsPerQTE;
  if (outcome != OutcomeType::Ok) return 0;
  double ratio = t > s.perfectTimeHigh ? (static_cast<double>(s.goodTimeHigh) - t) / (static_cast<double>(s.goodTimeHigh) - s.perfectTimeHigh)
                                       : (static_cast<double>(t) - s.goodTimeLow) / (static_cast<double>(s.perfectTimeLow) - s.goodTimeLow);
  // Negated so that a NaN, as 0/0 from a window of no width would give, also ends up as 0.
  if (!(ratio >= 0)) ratio = 0;
  ratio = std::min(ratio, 1.0);
  return RoundHalfEven(minGoodPoints + (maxGoodPoints - minGoodPoints) * ratio);
}

// Books one finished step: it records the points under the current trick, shifts the difficulty,
// and reports to analytics and the page.
void TrickshotsManager::QTEDone(float t, const TricksData::QTE& step, bool inputTaken, OutcomeType outcome) {
  auto own = std::find_if(sessionPointsByTrickId.begin(), sessionPointsByTrickId.end(),
                          [this](const auto& trick) { return trick.first == currentId; });
  // insert may move the entries, so its returned iterator replaces the old one.
  if (own == sessionPointsByTrickId.end()) own = sessionPointsByTrickId.insert(own, {currentId, {}});
  std::vector<PointsHistory>& record = own->second;
  const int32_t points = PointsFor(t, step, outcome);
  const int32_t last = static_cast<int32_t>(difficultyMultipliers.size()) - 1;
  // Perfect raises the difficulty by one, Ok keeps it, and other outcomes lower it, within the
  // list: with 5 multipliers, a Perfect at index 4 stays at 4. The points above do not depend on
  // the multiplier.
  if (outcome == OutcomeType::Perfect) {
    if (currentMultiplierIndex < last) ++currentMultiplierIndex;
  } else if (outcome != OutcomeType::Ok) {
    if (currentMultiplierIndex > 0) --currentMultiplierIndex;
  }
  record.push_back({points, step.index});
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    // The difficulty reported here is the one after the shift above, so it applies to what follows
    // this step.
    std::optional<ReroraAnalytics::EventsData::StreetTrickFacts> trick;
    if (currentTrickshotdata != nullptr)
      trick = ReroraAnalytics::EventsData::StreetTrickFacts{currentTrickshotdata->id, currentTrickshotdata->trickName,
                                                            CurrentDifficulty()};
    analytics->OnTrickshotQTEResult(trick, step.index, static_cast<int32_t>(outcome), points);
  }
  if (UITrickshotsIngamePage* page = IngamePage()) {
    if (points >= 1) page->ShowScore2D(outcome, points, maxPointsPerQTE);
    // When the input was taken, the outcome is not shown from here.
    if (!inputTaken) page->ShowOutcome(outcome);
  }
}

int32_t TrickshotsManager::PremiumExtra(float mul, int32_t points) {
  return RoundHalfEven(static_cast<double>(mul) * points);
}

// Sums from zero, so a repeated call gives the same scores, though it reports the end to analytics
// again. The premium extra is kept apart and is not part of sessionScore.
void TrickshotsManager::EvaluatePoints() {
  sessionScore = 0;
  extraScorePremium = 0;
  for (const auto& [id, steps] : sessionPointsByTrickId) {
    for (const PointsHistory& step : steps) {
      sessionScore += step.points;
      // Rounded step by step, which can differ from rounding the total: with a factor of 0.5, two
      // steps of 25 give 12 + 12 = 24, not 25.
      if (isPremiumChallenge) extraScorePremium += PremiumExtra(premiumTicketPointMul, step.points);
    }
  }
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    const TrickshotsRewardProgressionHandler& progression = *rewardHandler_;
    analytics->OnTrickshotsEnd({EntranceForAnalytics(), progression.GetCurrentRank(),
                                progression.GetTotalPoints() + sessionScore, sessionScore});
  }
}

// A ticket bought in the price matrix's currency is a premium entrance, one in coins or cash a gold one.
std::string TrickshotsManager::EntranceForAnalytics() const {
  if (!isPremiumChallenge) return "free";
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const auto product = config != nullptr ? config->GetProductInfo(ticketId) : nullptr;
  // A ticket missing from the catalogue has no price to read and is reported as gold.
  if (product == nullptr) return "gold";
  return config->GetProductCost(product->id).currencyType() == CostData::CurrencyType::Matrix ? "premium" : "gold";
}

void TrickshotsManager::OnChallengeEnd() {
  serverHandler_->UpdateServerPoints(sessionPointsByTrickId, isPremiumChallenge);
  Rerora::GameplayManager::Services().PlaySound("jingle", 0.8f);
  // Uses the score from EvaluatePoints; a single point is enough for the win pose.
  const bool won = sessionScore >= 1;
  PlayOn(strikerAnimator.get(), won ? "Reward_Win" : "Reward_Lose");
  PlayOn(cameraEmoteAnimator.get(), won ? "VictoryEmote" : "DefeatEmote");
  // Hides the ball during the emote; OnReset shows it again.
  if (engine::Transform* b = ball.get()) b->gameObject()->SetActive(false);
}

// Clamps again on reading, because OnConfigReady can swap in a shorter list while the mode is on.
// With no list the speed factor is 1.
float TrickshotsManager::CurrentDifficulty() const {
  if (difficultyMultipliers.empty()) return 1.0f;
  const auto i = static_cast<size_t>(std::clamp(currentMultiplierIndex, 0, static_cast<int32_t>(difficultyMultipliers.size()) - 1));
  return difficultyMultipliers[i];
}

// ---------------------------------------------------------------- animations

void TrickshotsManager::PlayOn(engine::Animator* animator, const std::string& state, float speed) {
  if (animator == nullptr) return;
  animator->Play(state, -1, 0.0f);
  if (speed >= 0) animator->SetSpeed(speed);
}

// Without a hook this is 0, for which ClipFor takes the first clip of a list.
int32_t TrickshotsManager::ActiveCharacter() const { return hooks().activeCharacter ? hooks().activeCharacter() : 0; }

void TrickshotsManager::IdleAnimation() {
  PlayOn(ballAnimator.get(), "Idle");
  // Speed 0 holds the camera on the first frame of its move until StartAnimation plays it.
  PlayOn(cameraEmoteAnimator.get(), "Trickshot", 0);
  PlayOn(strikerAnimator.get(), "Trickshot_Idle");
}

// Striker, camera and ball restart in one call together with the timer, so that the step times
// match the pose on screen.
void TrickshotsManager::StartAnimation() {
  PlayOn(strikerAnimator.get(), "Trickshot_Exec");
  PlayOn(cameraEmoteAnimator.get(), "Trickshot", 1);
  PlayOn(ballAnimator.get(), "Exec");
  animationAbsoluteTimer = 0;
  animationOnGoing = true;
}

// One speed for all three keeps the ball at the striker's feet and the camera on both.
// StartAnimation sets the camera back to 1, so an earlier call would be undone for it.
void TrickshotsManager::SetAnimationSpeed() {
  for (engine::Animator* a : {strikerAnimator.get(), cameraEmoteAnimator.get(), ballAnimator.get()})
    if (a != nullptr) a->SetSpeed(CurrentDifficulty());
}

void TrickshotsManager::ResetAnimationSpeed() {
  for (engine::Animator* a : {strikerAnimator.get(), cameraEmoteAnimator.get(), ballAnimator.get()})
    if (a != nullptr) a->SetSpeed(1);
}

// Taken from the ball's clip and given in clip time, not divided by the playing speed, so it
// compares directly with animationAbsoluteTimer. Without a trick or a clip it is 0.
float TrickshotsManager::GetCurrentAnimationDuration() const {
  if (currentTrickshotdata == nullptr || currentTrickshotdata->data == nullptr) return 0;
  const std::shared_ptr<const engine::AnimationClip> clip = currentTrickshotdata->data->GetBallAnimation(ActiveCharacter());
  return clip ? clip->length : 0;
}

// Adds one layer to the camera's mask and keeps the others: with the layer at 1, a mask of 4
// becomes 6. An unknown layer leaves the mask unchanged. The shift is unsigned so that layer 31
// does not overflow.
int32_t TrickshotsManager::StageCameraMask(int32_t savedMask) {
  const int32_t layer = engine::Layers::NameToLayer("TransparentFX");
  if (layer < 0) return savedMask;
  return static_cast<int32_t>(static_cast<uint32_t>(savedMask) | (1u << static_cast<uint32_t>(layer)));
}

// Prepares another run without leaving the mode: a fresh juggling trick and the ball visible
// again. The difficulty carries over, and StartTrickshots writes the new trick's counters.
void TrickshotsManager::OnReset() {
  currentId = GetNextTrickshotToPlay(TrickType::Juggles);
  auto found = allTrickshots ? allTrickshots->find(currentId) : decltype(allTrickshots->find(0)){};
  currentTrickshotdata = allTrickshots && found != allTrickshots->end() ? &found->second : nullptr;
  SetAnimators();
  if (engine::Transform* b = ball.get()) b->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- leave

void TrickshotsManager::QuitTrickshots(bool forced, bool forBags) {
  if (!ChallengeOnGoing) {
    // Left while still being set up (the connection went): no run may start behind it.
    if (setupGuard_.Holds()) {
      setupGuard_.Release();
      GiveUpSetup();
    }
    return;
  }
  // Stopped first, so that a pending purchase or popup wait cannot start a run or open a panel
  // during the teardown.
  StopAllRoutines();
  waitingForPurchaseResult = waitingForTutorialTap = false;
  if (trickshotBt && trickshotBt->Executing()) trickshotBt->StopExecution();
  animationOnGoing = false;
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    Rerora::GameplayManagerStateData& data = match->GetStateData();
    if (data.playerInputs) {
      data.playerInputs->isTouchingUI = false;
      // oldTrailCam is put back just when the mode had replaced the camera; otherwise the current
      // one would be overwritten.
      if (trailCamStaged) data.playerInputs->trailCam = oldTrailCam;
      data.playerInputs->EnableInputs();
    }
    trailCamStaged = false;
    match->QuitGame(false);
  }
  // Cleared before the page changes below, so a further call made from them returns at the check
  // on top.
  ChallengeOnGoing = false;
  GameManager::Services().AnalyticsOnTrickshotsPageExit(forBags);
  // The ball leaves the rig before the rig goes.
  RestoreBall();
  RestoreCamera();
  // As a match's page leaves it: the menus do not draw through it.
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get())
    if (auto& cameras = match->GetStateData().cameraManager; cameras && cameras->cam) cameras->cam->SetEnabled(false);
  RestoreControllers();
  ResetAnimationSpeed();
  RemoveStrikerAnimator();
  if (ballTrickshotsInstance) engine::Object::Destroy(ballTrickshotsInstance.get());
  ballTrickshotsInstance = nullptr;
  // Keeps the reached difficulty for the next entry, where EnterTheStreetStadium clamps it to the
  // list.
  Prefs::SaveInt(PP_DIFFICULTY_INDEX, currentMultiplierIndex);
  if (UIFader::IsActive()) UIFader::FadeToTransparent(0.25f, 0);
  GameManager* game = GameManager::Instance();
  if (forced) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopMusic();
  } else {
    if (game != nullptr) game->OnChangingToPage("MainPage", true);
    if (!forBags) UIManager::GoToPage("MainPage");
  }
  // The counterpart of the SetupForOffgame call in FinalizeSetup.
  if (game != nullptr) game->SetupForOffgame(true, false);
  // Where no stage stood before, none stays: the next match would be played in the street.
  if (stageLoadedOverNone_)
    if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->UnloadStage();
  stageLoadedOverNone_ = false;
  setupGuard_.Release();
  // A purchase routine stopped above no longer reaches its own Release, so its guard is let go
  // here.
  purchaseGuard_.Release();
  runGuard.Release();
}
