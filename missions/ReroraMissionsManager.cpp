/*
 * Keeps the player's missions in step with the game server and feeds them with game events. Sheet
 * rows describe the missions, and a server mission becomes a local one only if its row is known.
 * Each status answer is merged into the shared `status`, which also registers new missions for
 * game events; progress goes out as score requests, and their answers correct the local numbers.
 * Requests that lock the pages set waiting flags, which an answer clears or, failing that, a
 * deadline checked in Update. The icon bundles follow the set of missions held.
 */
#include "missions/ReroraMissionsManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "persistence/LocalizationManager.h"
#include "config/ReroraABTests.h"
#include "config/SheetRows.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "missions/MissionsDownloadManager.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "services/PluginsUtils.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(ReroraMissionsManager, RYMissions::MissionsManager);

using RYMissions::Mission;
using RYMissions::MissionConfigData;
using RYMissions::PrizeData;

namespace {

// The generation timer asks this long after the countdown ends, so the server has made the mission.
constexpr float kGenerationDelaySeconds = 2.0f;

// Without the test settings the player counts as outside the group, so the feature stays quiet.
bool InGroupA() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(ReroraMissionsManager::AB_TEST_DAILY_MISSIONS, {"A"});
}

// Gives 0 while there is no player data; PostStatusEvents raises that to the unlock level before
// using it.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// The comma-separated texts of a cell; a missing cell gives a list of one empty text.
std::vector<std::string> Texts(const ConfigurationArchive& archive, std::string_view key, const ConfigRow& row) {
  const std::string text = archive.ExtractStringFromDictionary(key, row, "");
  if (text.empty()) return {std::string()};
  return ConfigurationArchive::ParseStringArray(text);
}

}  // namespace

// Null also when the current manager is of another kind, so callers have to check.
ReroraMissionsManager* ReroraMissionsManager::Get() { return dynamic_cast<ReroraMissionsManager*>(MissionsManager::Get()); }

void ReroraMissionsManager::Fields(engine::FieldVisitor& visitor) {
  MissionsManager::Fields(visitor);
  visitor.Field("answerTimeoutSeconds", answerTimeoutSeconds);
}

void ReroraMissionsManager::Awake() {
  MissionsManager::Awake();
  // The notifier keeps a reference to this manager and unsubscribes from its event in its
  // destructor, so it must not outlive the manager.
  MissionProgressNotifier = std::make_unique<ReroraMissionProgressNotifier>(*this);
  MissionProgressNotifier->Subscribe();
}

// Each registration made here sets its own flag, and OnDestroy undoes only what was really
// registered. The download manager may be absent, in which case no bundle listener is added.
void ReroraMissionsManager::Start() {
  if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) {
    downloads->AddListener(this);
    listening_ = true;
  }
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &ReroraMissionsManager::OnConfigParsed), true);
  configSubscribed_ = true;
}

void ReroraMissionsManager::OnDestroy() {
  if (configSubscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &ReroraMissionsManager::OnConfigParsed));
    configSubscribed_ = false;
  }
  if (listening_) {
    // Looked up again instead of being kept from Start, since it may already be gone at this
    // point.
    if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) downloads->RemoveListener(this);
    listening_ = false;
  }
  // Missions are registered for game events with this object as requestor, so one call drops
  // whatever is still registered before the base class tears down.
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(this);
  MissionsManager::OnDestroy();
}

// ---------------------------------------------------------------- configuration

void ReroraMissionsManager::OnConfigParsed() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  ReadSheets(*config, config->ClientVersionId());
}

// Builds the whole table first and hands it over in one go. Without the missions sheet it returns
// at once: the rows held so far stay, and the settings sheet is not read either.
void ReroraMissionsManager::ReadSheets(const ConfigurationArchive& archive, int32_t clientVersionId) {
  const ConfigList* rows = archive.GetSheetData(SHEET_NAME);
  if (rows == nullptr) return;
  std::map<std::string, MissionConfigData> missions;
  config_sheets::ForEachRow(SHEET_NAME, *rows, [&](const ConfigRow& row) {
    const int32_t minVersion = archive.ExtractIntFromDictionary("minClientVersion", row, -1);
    const int32_t maxVersion = archive.ExtractIntFromDictionary("maxClientVersion", row, -1);
    // Both limits are inclusive and -1 leaves a side open: with 100 and 200, version 200 keeps the
    // row and 201 drops it. The return leaves only the lambda, so the next row is still read.
    if ((minVersion != -1 && clientVersionId < minVersion) || (maxVersion != -1 && clientVersionId > maxVersion)) return;
    MissionConfigData data;
    data.ID = archive.ExtractStringFromDictionary("missionId", row, "");
    data.isSkippable = archive.ExtractBoolFromDictionary("skippable", row, false);
    data.title = archive.ExtractStringFromDictionary("title", row, "");
    data.descr = archive.ExtractStringFromDictionary("descr", row, "");
    data.gameEvent = Texts(archive, "gameEvent", row);
    data.gameEventCondition = Texts(archive, "gameEventCondition", row);
    data.gameEventAction = Texts(archive, "action", row);
    data.icon = archive.ExtractStringFromDictionary("iconId", row, "");
    data.packageBundle = archive.ExtractStringFromDictionary("package", row, "");
    // When two accepted rows have the same id, the later one wins. That lets rows with different
    // version ranges share an id.
    missions[data.ID] = std::move(data);
  });
  SetupMissionsData(std::move(missions));
  // Missions that arrived before their rows were left out: ask for them again now that the rows are here.
  if (status && InGroupA()) SendMissionsStatusRequest(false);
  if (const ConfigList* settings = archive.GetSheetData(CONIG_SHEET_NAME)) {
    config_sheets::ForEachRow(CONIG_SHEET_NAME, *settings, [&](const ConfigRow& row) {
      // Each row overwrites both values, so the last one counts; a missing cell gives 3.
      MinLevelForFeature = archive.ExtractIntFromDictionary("unlockLevel", row, 3);
      MaxMissions = archive.ExtractIntFromDictionary("missionsCount", row, 3);
    });
  }
}

// ---------------------------------------------------------------- status

void ReroraMissionsManager::OnSessionStateReceived(bool userHasChanged) {
  // The missions must be removed while `status` still exists: RemoveAllMissions finds them there
  // to take them out of the game events, and does nothing once it is reset.
  if (userHasChanged) {
    RemoveAllMissions();
    status.reset();
    // A claim the previous player gave up waiting for pays nobody else.
    lateClaim_ = false;
    InvokeOnStatusChanged();
  }
  // A claim or placement begun before this session state must not go on against the new one. Their
  // marks are cleared with them, as AreInputsEnabled would otherwise keep the pages locked.
  StopClaimRoutine();
  if (placeRoutine_.valid()) StopRoutine(placeRoutine_);
  placeRoutine_ = {};
  placingMission_ = false;
  ClaimingMissionId.reset();
  if (!InGroupA()) return;
  SendMissionsStatusRequest(userHasChanged);
  // The request just sent replaces one that was still waiting for its time.
  delayedRequestAt_.reset();
  operation_.reset();
  waitingForPurchaseResponse = false;
}

// Asks only while there is no status, so later level-ups send nothing. With an unlock level of 3,
// reaching 2 asks for nothing and reaching 3 does.
void ReroraMissionsManager::OnLevelChanged(int32_t level) {
  if (!status && level >= MinLevelForFeature) SendMissionsStatusRequest(false);
}

// The argument has no effect on the request. The flag locks the pages until MissionStatusReceived
// clears it or the deadline armed here runs out in Update.
void ReroraMissionsManager::SendMissionsStatusRequest(bool) {
  protocol::req request;
  request.set_type(protocol::req::GetMissionsRequest);
  WaitingForStatusUpdate = true;
  SendRequest(request);
  ArmAnswerTimeout();
}

// With no connection the request is dropped without telling the caller. One that armed the
// deadline is then freed by Update like any unanswered request.
void ReroraMissionsManager::SendRequest(const protocol::req& request) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendRequest(request, false, true);
}

// There is a single deadline for all waiting requests, and each call moves it. It uses the native
// clock, and Update must compare it with that same clock, not with the engine time used for the
// other timers.
void ReroraMissionsManager::ArmAnswerTimeout() {
  answerDeadline_ = PluginsUtils::GetNativeRealtimeSinceStartup() + answerTimeoutSeconds;
}

// Coins and cash get the fixed ids used for them here, and a product brings its own. Any other
// type leaves the id that PrizeData starts with. An amount of 3,000,000,000 comes out as
// 2,147,483,647.
PrizeData ReroraMissionsManager::ConvertProtoMissionPrize(const protocol::prize& prize) {
  PrizeData p;
  switch (prize.type()) {
    case protocol::prize::Coins: p.prizeId = COINS_PRIZE_ID; break;
    case protocol::prize::Cash: p.prizeId = CASH_PRIZE_ID; break;
    case protocol::prize::Product: p.prizeId = prize.product_id(); break;
  }
  // The wire's amount is unsigned; a value past the signed range would read as a debt.
  p.amount = static_cast<int32_t>(std::min<uint32_t>(prize.amount(), std::numeric_limits<int32_t>::max()));
  return p;
}

std::vector<PrizeData> ReroraMissionsManager::ConvertPrizes(const protocol::mission& data) {
  std::vector<PrizeData> prizes;
  for (const protocol::prize& prize : data.prizes()) prizes.push_back(ConvertProtoMissionPrize(prize));
  return prizes;
}

// Gives null for the big chest, which is kept apart from the missions, and for a mission without a
// row, so the result must be checked before use.
std::shared_ptr<Mission> ReroraMissionsManager::ConvertProtoMission(const protocol::mission& data) const {
  if (data.slot_id() == BIG_CHEST_SLOT) return nullptr;
  const std::optional<MissionConfigData> row =
      missionsDataHolder ? missionsDataHolder->GetMissionConfigData(data.id()) : std::nullopt;
  if (!row) {
    engine::Debug::LogWarning("Missions: the server's mission " + data.id() + " has no row; it is ignored");
    return nullptr;
  }
  ReroraMissionBuilder builder(data.id(), data.slot_id(), data.current_progression(), data.goal());
  builder.AddRowBindings(*row);
  std::shared_ptr<ReroraMission> mission = builder.Build();
  mission->SetPrizes(ConvertPrizes(data));
  mission->SetBigPrizePoints(data.has_big_chest_points() ? data.big_chest_points() : 0);
  return mission;
}

// The chest travels as a mission in a slot of its own, so its progress and goal are read from the
// same message fields as a mission's.
RYMissions::BigPrizeStatus ReroraMissionsManager::ConvertProtoBigPrizeStatus(const protocol::mission& data) {
  RYMissions::BigPrizeStatus big;
  big.progress = data.current_progression();
  big.total = data.goal();
  big.prizes = ConvertPrizes(data);
  return big;
}

// Changes the existing object instead of making a new one, so its game event registration stays in
// force and a notice holding the mission sees the new numbers.
void ReroraMissionsManager::UpdateMissionFromProto(Mission& local, const protocol::mission& data) {
  local.SetPrizes(ConvertPrizes(data));
  local.UpdateProgress(data.current_progression());
  local.UpdateTotal(data.goal());
  local.SetBigPrizePoints(data.has_big_chest_points() ? data.big_chest_points() : 0);
}

// Needs `status` to be set. Merges slot by slot: the same id is updated in place, another id
// replaces the mission, and a slot the answer does not mention keeps what it has.
void ReroraMissionsManager::UpdateStatusFromProtoStatus(const protocol::get_missions_response& data) {
  status->CanReplace = data.can_replace();
  status->secsToNextGeneration = static_cast<float>(data.secs_to_next_timestamp());
  for (const protocol::mission& m : data.missions()) {
    if (m.slot_id() == BIG_CHEST_SLOT) {
      // Only a status that came with the chest holds one.
      if (status->bigPrizeStatus) status->bigPrizeStatus = ConvertProtoBigPrizeStatus(m);
      continue;
    }
    int32_t index = -1;
    std::shared_ptr<Mission> local = GetMissionBySlotId(m.slot_id(), index);
    if (local && local->Id == m.id()) {
      UpdateMissionFromProto(*local, m);
      continue;
    }
    // The old mission goes even when the new one cannot be made: if the slot held "a" and the
    // answer brings a "b" without a row, the slot ends up empty. A mission that is made goes to
    // the end of the list, not to the old index.
    if (local) RemoveMission(index);
    if (std::shared_ptr<Mission> made = ConvertProtoMission(m)) Subscribe(made);
  }
}

// Needs `status` to be set. Being listed and being registered go together, and RemoveMission
// undoes both; a mission only listed would get no game events.
void ReroraMissionsManager::Subscribe(const std::shared_ptr<Mission>& mission) {
  status->missions.push_back(mission);
  RYGameEvents::GameEventsSystem::AddGameEventItem(mission, this);
}

// Any status answer ends every wait, whichever request caused it. A null answer means there are no
// missions: they are removed, and their icon bundles are released.
void ReroraMissionsManager::MissionStatusReceived(const protocol::get_missions_response* data) {
  WaitingForStatusUpdate = false;
  WaitingForClaimMissionResponse = false;
  WaitingForClaimBigPrizeResponse = false;
  WaitingForReplaceMissionResponse = false;
  WaitingForGetNewMissionResponse = false;
  answerDeadline_.reset();
  // Taken before anything changes, because CheckBundles compares the old missions with the new
  // ones.
  const std::vector<std::string> previousIds = GetMissionsIdList();
  if (data == nullptr) {
    RemoveAllMissions();
    OnMissionsStatusReceived(std::nullopt);
    CheckBundles(previousIds);
    return;
  }
  // The first answer decides whether there is a chest at all; the update that follows only
  // refreshes one already there, so this has to come first.
  if (!status) {
    status.emplace();
    for (const protocol::mission& m : data->missions())
      if (m.slot_id() == BIG_CHEST_SLOT) status->bigPrizeStatus = ConvertProtoBigPrizeStatus(m);
  }
  UpdateStatusFromProtoStatus(*data);
  // The status is moved into the base method, and both calls after it read `status` again. They
  // rely on it having been put back, so they cannot go earlier.
  OnMissionsStatusReceived(std::move(status));
  CheckBundles(previousIds);
  PostStatusEvents();
}

// Looks through all missions before sending anything, so each event goes out once at most, however
// many missions listen for it.
void ReroraMissionsManager::PostStatusEvents() {
  if (!status) return;
  bool login = false;
  bool levelUp = false;
  for (const std::shared_ptr<Mission>& mission : status->missions) {
    if (!mission->missionConfigData) continue;
    for (const std::string& name : mission->missionConfigData->gameEvent) {
      login = login || name == "login_evt";
      levelUp = levelUp || name == "level_up";
    }
  }
  // Signing in and the level are counted against the present state as soon as the missions arrive.
  if (login) ReroraMissionEventUtils::TriggerLoginGameEvent();
  if (levelUp) {
    // A level below the unlock level is raised to it: at level 2, or with no player data, an
    // unlock level of 3 sends 3. Both arguments are the same, as no level was gained just now.
    const int32_t level = std::max(PlayerLevel(), MinLevelForFeature);
    ReroraMissionEventUtils::TriggerLevelUpGameEvent(level, level);
  }
}

// ---------------------------------------------------------------- progress

void ReroraMissionsManager::SendMissionScoreUpdateRequest(Mission& mission, uint32_t previous, uint32_t next) {
  protocol::req request;
  request.set_type(protocol::req::ScoreMissionRequest);
  protocol::score_mission_request* score = request.mutable_score_mission_request_data();
  score->set_slot_id(mission.SlotId);
  score->set_value(next);
  SendRequest(request);
  OnMissionScoreUpdateRequestAction.Invoke(mission, previous, next);
}

void ReroraMissionsManager::ReceiveMissionScoreUpdateResponse(const protocol::score_mission_response& answer,
                                                              bool success) {
  if (!success || !answer.has_mission()) return;
  const protocol::mission& m = answer.mission();
  if (!missionsDataHolder || !missionsDataHolder->GetMissionConfigData(m.id())) return;
  int32_t index = -1;
  std::shared_ptr<Mission> local = GetMissionBySlotId(m.slot_id(), index);
  // A late answer for the mission the slot held before a replacement is not this one's.
  if (!local || local->Id != m.id()) return;
  // Read before the update, which overwrites the progress in this same object. Read afterwards,
  // both numbers would be equal, and the notifier ignores a change that is not an advance.
  const uint32_t remembered = local->progress;
  UpdateMissionFromProto(*local, m);
  OnMissionProgressChanged(*local, remembered, local->progress);
  onMissionChanged.Invoke();
}

// ---------------------------------------------------------------- timers

float ReroraMissionsManager::GetTime() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

// The flag goes up now, not when the request is sent. It keeps Update from starting the delay anew
// in each frame, and it locks the pages meanwhile.
void ReroraMissionsManager::RequestStatusUpdateDelayed(float delay, bool userChanged) {
  WaitingForStatusUpdate = true;
  delayedRequestAt_ = engine::Time::timeAsDouble() + delay;
  delayedUserChanged_ = userChanged;
}

// Runs the timers in a fixed order: purchase deadline, delayed request, answer deadline, then the
// countdown to the next mission. The last is reached only when nothing is waiting and a slot is
// free.
void ReroraMissionsManager::Update() {
  if (operation_ && waitingForPurchaseResponse && engine::Time::timeAsDouble() >= operation_->purchaseDeadline) {
    engine::Debug::LogWarning("Missions: the purchase got no answer; nothing is replaced");
    EndOperation();
  }
  if (delayedRequestAt_ && engine::Time::timeAsDouble() >= *delayedRequestAt_) {
    // Cleared before sending, so the request goes out once and not in every later frame.
    delayedRequestAt_.reset();
    SendMissionsStatusRequest(delayedUserChanged_);
  }
  // An answer that never came must not keep the pages locked and the timer
  // stopped: everything waiting is freed and the status is asked for in the
  // background, without locking the pages again.
  if (answerDeadline_ && PluginsUtils::GetNativeRealtimeSinceStartup() >= *answerDeadline_) {
    answerDeadline_.reset();
    engine::Debug::LogWarning("Missions: the game server did not answer in time; asking for the missions again");
    // Has to be read before the two flags are cleared below; afterwards nothing would tell that a
    // claim was still open.
    if (WaitingForClaimMissionResponse || WaitingForClaimBigPrizeResponse) lateClaim_ = true;
    WaitingForStatusUpdate = false;
    WaitingForClaimMissionResponse = false;
    WaitingForClaimBigPrizeResponse = false;
    WaitingForReplaceMissionResponse = false;
    WaitingForGetNewMissionResponse = false;
    ClaimingMissionId.reset();
    claimingBigPrize = false;
    EndOperation();
    protocol::req request;
    request.set_type(protocol::req::GetMissionsRequest);
    SendRequest(request);
    return;
  }
  // A claim in progress puts its own mission in place: a generation now would race it.
  if (WaitingForStatusUpdate || !status || static_cast<int32_t>(status->missions.size()) >= MaxMissions ||
      claimRoutineRunning_)
    return;
  // The smallest positive float as upper bound makes this a test for exactly zero: 0.01 is too
  // early, and a negative time does not trigger it either. It depends on the countdown stopping at
  // 0.
  const float left = GetTimeToNextGeneration();
  if (left >= 0.0f && left < std::numeric_limits<float>::denorm_min()) {
    RequestStatusUpdateDelayed(kGenerationDelaySeconds, false);
  }
}

// ---------------------------------------------------------------- helpers

bool ReroraMissionsManager::AreInputsEnabled() const {
  // One flag left set keeps the pages locked. A new waiting flag therefore belongs in three
  // places: here, in MissionStatusReceived and in the timeout branch of Update.
  return !WaitingForStatusUpdate && !WaitingForClaimMissionResponse && !WaitingForClaimBigPrizeResponse &&
         !WaitingForReplaceMissionResponse && !WaitingForGetNewMissionResponse && !claimRoutineRunning_ &&
         !placingMission_;
}

int32_t ReroraMissionsManager::GetClaimableMissionCount() const {
  if (!status) return 0;
  return static_cast<int32_t>(std::count_if(status->missions.begin(), status->missions.end(),
                                            [](const std::shared_ptr<Mission>& m) { return m->IsCompleted(); }));
}

// The index is -1 when nothing is found. Otherwise it holds only until the list changes, since a
// removal shifts the missions behind it.
std::shared_ptr<Mission> ReroraMissionsManager::GetMissionBySlotId(const std::string& slot, int32_t& index) const {
  index = -1;
  if (!status) return nullptr;
  for (size_t i = 0; i < status->missions.size(); ++i) {
    if (status->missions[i]->SlotId == slot) {
      index = static_cast<int32_t>(i);
      return status->missions[i];
    }
  }
  return nullptr;
}

std::shared_ptr<Mission> ReroraMissionsManager::GetMissionByMissionId(const std::string& id, int32_t& index) const {
  index = -1;
  if (!status) return nullptr;
  for (size_t i = 0; i < status->missions.size(); ++i) {
    if (status->missions[i]->Id == id) {
      index = static_cast<int32_t>(i);
      return status->missions[i];
    }
  }
  return nullptr;
}

std::vector<std::string> ReroraMissionsManager::GetMissionsIdList() const {
  std::vector<std::string> ids;
  if (status)
    for (const std::shared_ptr<Mission>& m : status->missions) ids.push_back(m->Id);
  return ids;
}

// An index out of range is ignored. The game event system is told first, because it needs the
// pointer that the erase drops from the list.
void ReroraMissionsManager::RemoveMission(int32_t index) {
  if (!status || index < 0 || index >= static_cast<int32_t>(status->missions.size())) return;
  RYGameEvents::GameEventsSystem::RemoveGameEventItem(status->missions[static_cast<size_t>(index)], this);
  status->missions.erase(status->missions.begin() + index);
}

void ReroraMissionsManager::RemoveAllMissions() {
  if (!status) return;
  // Goes from the back so that no removal shifts an index still to come: three missions go as 2,
  // 1, 0, while counting up would skip the second. An empty list starts at -1, and the loop does
  // not run.
  for (int32_t i = static_cast<int32_t>(status->missions.size()) - 1; i >= 0; --i) RemoveMission(i);
}

// Names only the first prize, in falling order of preference: the text for coins, cash or a bag,
// then the product's own text, then the bare id. The word "error" comes back when there is no
// chest or it has no prize.
std::string ReroraMissionsManager::GetBigPrizeStringLocalized() const {
  if (!status || !status->bigPrizeStatus) return "error";
  const auto& prizes = status->bigPrizeStatus->prizes;
  if (prizes.empty()) return "error";
  const std::optional<std::string> key = GetPrizeNameFromId(prizes.front().prizeId);
  if (key) return LocalizationManager::Localized(*key);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(static_cast<int32_t>(prizes.front().prizeId)) : nullptr;
  return product != nullptr ? LocalizationManager::Localized(product->id) : std::to_string(prizes.front().prizeId);
}

std::shared_ptr<engine::Sprite> ReroraMissionsManager::GetPrizeSpriteFromID(uint32_t id) {
  const UIData* ui = UIData::Get();
  return ui != nullptr ? ui->GetSpriteById(static_cast<int32_t>(id), 1) : nullptr;
}

std::shared_ptr<engine::Sprite> ReroraMissionsManager::GetBigPrizeIcon() const {
  if (!status || !status->bigPrizeStatus || status->bigPrizeStatus->prizes.empty()) return nullptr;
  return GetPrizeSpriteFromID(status->bigPrizeStatus->prizes.front().prizeId);
}

// Finds only icons whose bundle has been loaded, so the same id can give null now and a sprite
// later. If several bundles hold the id, the first one met wins.
std::shared_ptr<engine::Sprite> ReroraMissionsManager::GetMissionIcon(const std::string& iconId) const {
  for (const auto& [name, bundles] : missionsBundle)
    for (const std::shared_ptr<MissionsBundle>& bundle : bundles)
      for (const MissionBundleData& icon : bundle->missions)
        if (icon.Id == iconId) return icon.sprite;
  return nullptr;
}

// ---------------------------------------------------------------- icon bundles

std::vector<std::string> ReroraMissionsManager::BundlesOf(const std::vector<std::string>& missionIds) const {
  std::vector<std::string> names;
  if (!missionsDataHolder) return names;
  for (const std::string& id : missionIds) {
    const std::optional<MissionConfigData> row = missionsDataHolder->GetMissionConfigData(id);
    if (!row || row->packageBundle.empty()) continue;
    // Several missions can share a bundle, and its name must appear once only, or it would be
    // requested repeatedly.
    if (std::find(names.begin(), names.end(), row->packageBundle) == names.end()) names.push_back(row->packageBundle);
  }
  return names;
}

// Works on bundles, not missions, so one that is still needed is left alone: going from {a, b} to
// {b, c} releases a, loads c and does not touch b.
void ReroraMissionsManager::CheckBundles(const std::vector<std::string>& previousIds) {
  const std::vector<std::string> before = BundlesOf(previousIds);
  const std::vector<std::string> now = BundlesOf(GetMissionsIdList());
  const auto without = [](const std::vector<std::string>& from, const std::vector<std::string>& other) {
    std::vector<std::string> out;
    for (const std::string& name : from)
      if (std::find(other.begin(), other.end(), name) == other.end()) out.push_back(name);
    return out;
  };
  const std::vector<std::string> released = without(before, now);
  const std::vector<std::string> wanted = without(now, before);
  MissionsDownloadManager* downloads = MissionsDownloadManager::Get();
  if (downloads == nullptr) return;
  if (!released.empty()) downloads->RequestUnloadBundles(released, this);
  LoadBundles(wanted);
}

// The bundles are declared and marked as downloadable before they are requested. The result
// arrives later in OnRequestedBundleLoaded.
void ReroraMissionsManager::LoadBundles(const std::vector<std::string>& names) {
  MissionsDownloadManager* downloads = MissionsDownloadManager::Get();
  if (downloads == nullptr || names.empty()) return;
  downloads->DeclareBundles(names, true);
  downloads->SetBundlesAsDownloadable(names, true);
  downloads->RequestLoadBundles(names, this);
}


void ReroraMissionsManager::OnRequestedBundleLoaded(
    const std::string& bundleName, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  // A bundle delivered again keeps the icons stored the first time.
  if (missionsBundle.contains(bundleName)) return;
  const auto* content = dynamic_cast<const Quillon::RYAssetBundles::ContentBundleLoadedData*>(loadedData.get());
  if (content == nullptr) return;
  std::vector<std::shared_ptr<MissionsBundle>> found;
  for (const auto& asset : content->allAssets)
    if (asset)
      if (auto bundle = MissionsBundle::FromBundleAsset(*asset)) found.push_back(std::move(bundle));
  // Stored even when no icons were found, so the name counts as loaded and a repeated delivery is
  // not searched again.
  missionsBundle[bundleName] = std::move(found);
}

// Gives a localization key, not a finished text. Cash and coins are settled before the
// configuration is needed; a product that is no bag gives nothing, and the caller then looks for
// another name.
std::optional<std::string> ReroraMissionsManager::GetPrizeNameFromId(uint32_t id) {
  if (id == CASH_PRIZE_ID) return "menu_cash";
  if (id == COINS_PRIZE_ID) return "menu_coins";
  const auto productId = static_cast<int32_t>(id);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr || !PlayerData::ProductIsBag(productId)) return std::nullopt;
  std::optional<BagData::BagCategory> category;
  // An ordinary bag is tried first and a timed one only if there is none, as the two are kept in
  // separate tables.
  if (const std::shared_ptr<BagData> bag = config->GetBagInfo(productId)) {
    category = bag->category;
  } else if (const std::shared_ptr<TimedBagData> timed = config->GetTimedBagInfo(productId)) {
    category = timed->Category;
  }
  if (!category) return std::nullopt;
  using C = BagData::BagCategory;
  // A promo bag shares the name of its ordinary kind; timed bags build theirs from the category.
  switch (*category) {
    case C::common:
    case C::commonPromo: return "shop_common_bag";
    case C::premium:
    case C::premiumPromo: return "menu_promo_champion_bag";
    case C::vip:
    case C::vipPromo: return "shop_vip_bag";
    case C::legendary: return "shop_legendary_bag";
    case C::timedCommon:
    case C::timedPremium:
    case C::timedVip: {
      std::string name = BagData::CategoryName(*category);
      // A category name "Vip" would give "timed_bag_vip". The character is taken as unsigned
      // because tolower is undefined for negative values other than EOF.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return "timed_bag_" + name;
    }
    default: return std::nullopt;
  }
}
