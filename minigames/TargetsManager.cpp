/*
 * Keeps the targets in play, from pooled templates to break or clean-up. Awake registers the
 * templates, and OnStartGame chooses who spawns: the server, this device, or another device that
 * this one follows. Targets come from spawnLogic or from received lists, and in both cases a
 * showTarget overload takes an object from the pool and sets it up. They leave through freeTarget,
 * which runs a break as a routine, or through a plain Free. The ids of destroyed targets are
 * remembered so that a late list cannot bring one back.
 */
#include "minigames/TargetsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/extensions/ListExtensions.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/Rerora.h"
#include "minigames/AnimatedTargetBase.h"
#include "minigames/Bullseye.h"
#include "minigames/MovableTargetBase.h"
#include "minigames/PlaceableTargetBase.h"
#include "protocol/match.pb.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::TargetsManager, engine::Component);

namespace Rerora::Targets {

namespace {

// A received coordinate as a grid cell: truncated toward zero, and only when
// it lies on the grid (casting a huge or non-finite double is undefined).
bool CellOf(double x, double y, int32_t& column, int32_t& row) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  // With five columns 4.9 is column 4 and 5.0 is refused; -0.5 truncates to zero and counts as
  // column 0. On refusal the outputs keep their old values.
  const double cx = std::trunc(x), cy = std::trunc(y);
  if (cx < 0 || cx >= TargetsSpawnLogic::kColumns || cy < 0 || cy >= TargetsSpawnLogic::kRows) return false;
  column = static_cast<int32_t>(cx);
  row = static_cast<int32_t>(cy);
  return true;
}

// The end and the speed are checked only when the record carries them, as a still target may leave
// both out.
bool Finite(const protocol::target& t) {
  return std::isfinite(t.pos().x()) && std::isfinite(t.pos().y()) &&
         (!t.has_end_pos() || (std::isfinite(t.end_pos().x()) && std::isfinite(t.end_pos().y()))) &&
         (!t.has_speed() || std::isfinite(t.speed()));
}

}  // namespace

void TargetsManager::Fields(engine::FieldVisitor& v) {
  Manager<TargetsManager>::Fields(v);
  v.Field("allTargets", allTargets);
  v.Field("allBrokenTargets", allBrokenTargets);
  v.Field("TargetLinePref", TargetLinePref);
  v.Field("goalCenter", goalCenter);
}

void TargetsManager::Awake() {
  Manager<TargetsManager>::Awake();
  // Both pools must be ready before the routine below registers templates in them.
  targetsPool.Initialize();
  brokenTargetsPool.Initialize();
  StartRoutine(InitializationSpawnTargets());
}

// Appends one id for each name, in the order of the names, so it may run only once for each list;
// a second run would add ids past the ones the types point to.
void TargetsManager::RegisterTemplates(const std::vector<std::string>& names, bool broken) {
  for (const std::string& name : names) {
    uint32_t id = QRT::Pool::PoolCollection<TargetBase>::kInvalidID;
    std::shared_ptr<engine::Template> source = engine::Template::Load(name);
    engine::GameObject* original = source ? engine::Instantiate(source, gameObject()) : nullptr;
    if (original != nullptr) {
      // The original stays inactive: it is the source the pool copies from and never a target in
      // play.
      original->SetActive(false);
      originals_.emplace_back(original);
      if (broken) {
        if (auto* b = original->GetComponent<BrokenTarget>()) id = brokenTargetsPool.RegisterTemplate(b, kPoolSize);
      } else if (auto* t = original->GetComponent<TargetBase>()) {
        id = targetsPool.RegisterTemplate(t, kPoolSize);
      }
    }
    // A failed name still adds its invalid id below. Left out, it would shift all later ids by one
    // and each later type would show the wrong template.
    if (id == QRT::Pool::PoolCollection<TargetBase>::kInvalidID)
      engine::Debug::LogError("TargetsManager: target template '" + name + "' could not be registered");
    (broken ? brokenIds_ : targetIds_).push_back(id);
  }
}

engine::Routine TargetsManager::InitializationSpawnTargets() {
  RegisterTemplates(allTargets, false);
  // Set before the wait, so that StopGameRoutines can tell that the second half is still owed if
  // it ends this routine.
  brokenSetUpPending_ = true;
  co_await engine::EndOfFrame{};
  FinishInitialization();
}

void TargetsManager::FinishInitialization() {
  // Reached both from the routine and from StopGameRoutines; the flag lets only the first of them
  // do the work, which keeps the broken templates from being registered twice.
  if (!brokenSetUpPending_) return;
  brokenSetUpPending_ = false;
  RegisterTemplates(allBrokenTargets, true);
  if (!brokenIds_.empty()) {
    // One broken target is taken out and switched on only so that the preloader has an object to
    // work on. FreeBrokenTarget gives it back.
    if (BrokenTarget* b = brokenTargetsPool.Instantiate(brokenIds_[0])) {
      brokenTarget = b;
      b->gameObject()->SetActive(true);
      SubscribePreloadObjects();
    }
  }
  spawningLogic = SpawningLogic::Disabled;
  alltargetsAreInitialized = true;
}

void TargetsManager::SubscribePreloadObjects() {
  AssetsGPUPreloader* preloader = AssetsGPUPreloader::Get();
  if (preloader != nullptr && brokenTarget) preloader->Subscribe({brokenTarget->gameObject()});
}

uint32_t TargetsManager::TemplateId(TargetType type) const {
  // The value of the type is the index into the ids; a negative one becomes a huge size_t and
  // fails the same check as one that is too large.
  const auto i = static_cast<size_t>(type);
  return i < targetIds_.size() ? targetIds_[i] : QRT::Pool::PoolCollection<TargetBase>::kInvalidID;
}

uint32_t TargetsManager::BrokenTemplateId(TargetType type) const {
  const auto i = static_cast<size_t>(type);
  return i < brokenIds_.size() ? brokenIds_[i] : QRT::Pool::PoolCollection<BrokenTarget>::kInvalidID;
}

// Null when no match exists, so callers have to check before use.
GameplayManagerStateData* TargetsManager::Match() const {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? &match->GetStateData() : nullptr;
}

float TargetsManager::MatchClock() {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? match->GetMatchTime() : 0.0f;
}

float TargetsManager::TargetClock() {
  GameplayManager* match = GameplayManager::Get();
  // Mini games run their targets on the local time, other matches on the shared match time. A time
  // meant for GetFutureWorldPosition has to come from this clock.
  if (match != nullptr && match->GetStateData().gameType == GameType::MiniGame) return TimeManager::time();
  return MatchClock();
}

engine::Vector3 TargetsManager::GoalToWorld(engine::Vector2 goal) {
  const engine::Vector3 local{goal.x * kGoalWidth, goal.y * kGoalHeight, 0};
  TargetsManager* manager = Get();
  // Without a goal centre the point stays in goal space, already scaled to the goal's width and
  // height.
  if (manager == nullptr || !manager->goalCenter) return local;
  return manager->goalCenter->TransformPoint(local);
}

TargetsSpawnLogic::MatchContext TargetsManager::SpawnContext() const {
  // An override replaces the whole context; nothing below is mixed into it.
  if (contextOverride) return contextOverride();
  TargetsSpawnLogic::MatchContext c;
  c.waveModeEnabled = GameManager::WaveModeEnabled;
  if (const GameManager* game = GameManager::Instance()) c.tierId = game->CurrentTierId;
  c.gameTime = GameplayManager::Services().GameClockTime();
  GameplayManagerStateData* data = Match();
  // Without a match only the fields filled so far are set, and the rest keep their defaults.
  if (data == nullptr) return c;
  c.useWall = data->useWall;
  c.useMovingTargets = data->useMovingTargets;
  c.localOnly = data->isPractice || data->aiEnabled;
  c.targetShootingWaves = data->gameType == GameType::MiniGame && data->miniGameType == MiniGameType::TargetShoting &&
                          data->miniGameData.useWaves;
  c.waveConfig = data->miniGameData.waveConfig;
  if (data->ballPhysics) c.ballEndShotTime = data->ballPhysics->endShotTime;
  if (data->playerShots) c.needToMove = data->playerShots->NeedToMove;
  return c;
}

// A later wave may bring a new wind (target shooting after a hit).
void TargetsManager::NotifySpawnTargets() {
  if (GameplayManager* match = GameplayManager::Get()) match->OnSpawnTargets();
}

void TargetsManager::MakeStrikersMove() {
  GameplayManagerStateData* data = Match();
  if (data == nullptr) return;
  if (data->playerShots) ++data->playerShots->NeedToMove;
  // The other player's striker has a counter of its own for the moves asked of it.
  if (data->otherPlayerShots) ++data->otherPlayerShots->AINeedToMove;
}

void TargetsManager::TakeTargetWindow(std::optional<double> seconds) {
  // All checks are done on the double, since converting one beyond the range of float is
  // undefined. A NaN or an infinity is stopped by isfinite.
  if (seconds && std::isfinite(*seconds) && *seconds >= 0 && *seconds <= std::numeric_limits<float>::max()) {
    currentTargetWindowTime = static_cast<float>(*seconds);
    return;
  }
  if (seconds)
    engine::Debug::LogWarning("TargetsManager: target window " + std::to_string(*seconds) +
                              " is no time; the default " + std::to_string(kDefaultTargetWindowTime) + " s is used");
  currentTargetWindowTime = kDefaultTargetWindowTime;
}

void TargetsManager::OnStartGame(GameplayManagerStateData& data) {
  if (GameManager::isInCareerMode && data.gameType == GameType::MiniGame) freeAllTarget(true);
  destroyedTargetsCount = 0;
  isFirstSpawn = true;
  hasToSpawn = false;
  const bool local = data.isPractice || data.aiEnabled || data.isSinglePlayer;
  // Three outcomes: a local game spawns on this device; a game against another player with
  // BotEnabled spawns on player 0's device and the other one follows; all else is left to the
  // server.
  if (!GameManager::BotEnabled && !local) {
    spawningLogic = SpawningLogic::ServerSide;
    return;
  }
  if (local) {
    spawningLogic = SpawningLogic::ClientSideMaster;
  } else {
    // Without a shots object the id reads as 0, so this device becomes the master.
    const int32_t playerId = data.playerShots ? data.playerShots->playerId : 0;
    spawningLogic = playerId == 0 ? SpawningLogic::ClientSideMaster : SpawningLogic::ClientSideSlave;
    // A slave gets its targets through UpdateClientState and must not set up a spawn of its own.
    if (spawningLogic == SpawningLogic::ClientSideSlave) return;
  }
  const bool miniGame = data.gameType == GameType::MiniGame;
  spawnLogic.useAnimatedTargets = miniGame && data.miniGameData.useAnimatedTargets;
  if (miniGame) {
    MiniGameData& mini = data.miniGameData;
    if (!mini.animatedTargetsPattern.empty() && mini.randomAnimatedTargets) {
      // Both lists with one seed, so each animation keeps its speed.
      const int32_t seed = engine::Random::Range(0, 10000);
      // `mini` is a reference, so the match's own lists are reordered, and a restart shuffles them
      // again from this order.
      ListExtensions::Shuffle(&mini.animatedTargetsPattern, seed);
      ListExtensions::Shuffle(&mini.animatedTargetsSpeeds, seed);
    }
    // A stage without a pattern of its own plays none of the last stage's.
    spawnLogic.animatedTargetsPattern = mini.animatedTargetsPattern;
    spawnLogic.animatedTargetsSpeeds =
        mini.animatedTargetsPattern.empty() ? std::vector<float>{} : mini.animatedTargetsSpeeds;
    spawnLogic.animatedTargetLifes = mini.animatedTargetsLifes;
  }
  // Comes last, when the animated settings of this game are in place.
  spawnLogic.Initialize(*this, data.randomSeed, spawningLogic);
}

// First step of applying a list: all targets are marked, those found in the list lose the mark,
// and the ones still marked at the end are removed.
void TargetsManager::MarkAll(bool marked) {
  for (TargetBase* t : GetActiveTargets()) t->markedForDeletion = marked;
}

TargetBase* TargetsManager::FindActive(TargetType type, int32_t id) const {
  // Searches only the list of this type, so a target with the same id but another type counts as a
  // different one.
  const QRT::Core::IntrusiveList<TargetBase>* list = targetsPool.GetActiveList(TemplateId(type));
  if (list == nullptr) return nullptr;
  for (TargetBase* t : *list)
    if (t->uniqueId == id) return t;
  return nullptr;
}

void TargetsManager::ShowRecord(const protocol::target& record, TargetType type, engine::Vector2 start,
                                engine::Vector2 end) {
  // The record counts in milliseconds: 12500 becomes 12.5 s.
  const float spawnTime = static_cast<float>(record.spawn_time()) * 0.001f;
  TargetBase* shown = nullptr;
  switch (record.category()) {
    case protocol::target::Movable: {
      MovableTargetData d;
      d.id = record.id();
      d.spawnTime = spawnTime;
      d.targetType = type;
      d.goalStartPosition = start;
      d.goalEndPosition = end;
      d.speed = static_cast<float>(record.speed());
      shown = showTarget(d);
      break;
    }
    case protocol::target::Placeable:
      shown = showTarget(PlaceableTargetData{record.id(), spawnTime, type, start});
      break;
    // Neither position is used: a fixed target stands where its template does.
    case protocol::target::Fix:
      shown = showTarget(FixedTargetData{record.id(), spawnTime, type});
      break;
  }
  // Nothing clears the mark when a target returns to the pool, so a reused object may still carry
  // it. Without this line the target just shown would be removed at the end of the same list.
  if (shown != nullptr) shown->markedForDeletion = false;
}

void TargetsManager::UpdateClientState(const std::vector<protocol::target>& targets, bool force) {
  // Only a slave follows these lists by itself; `force` applies one in any mode.
  if (!force && spawningLogic != SpawningLogic::ClientSideSlave) return;
  GameplayManagerStateData* data = Match();
  // The first list of a game shows the opening targets, so the striker stays; each later unforced
  // one is a new wave and asks for a move.
  if (!force && !isFirstSpawn && data != nullptr && data->playerShots) ++data->playerShots->NeedToMove;
  isFirstSpawn = false;
  MarkAll(true);
  if (static_cast<int32_t>(targets.size()) > kMaxListRecords)
    engine::Debug::LogError("TargetsManager: a list of " + std::to_string(targets.size()) + " targets; only the first " +
                            std::to_string(kMaxListRecords) + " are applied");
  const size_t n = std::min(targets.size(), static_cast<size_t>(kMaxListRecords));
  for (size_t i = 0; i < n; ++i) {
    const protocol::target& record = targets[i];
    const TargetType type = ::Rerora::Rerora::ConvertTargetType(record.type());
    if (TargetBase* kept = FindActive(type, record.id())) {
      // A known target is not set up again, so its movement and the takes already counted go on
      // undisturbed.
      kept->markedForDeletion = false;
      continue;
    }
    // A list may have been sent before the sender knew of the hit; without this check the broken
    // target would reappear.
    if (IsDestroyed(record.id())) {
      engine::Debug::LogError("Skipping target because already destroyed");
      continue;
    }
    if (!Finite(record)) {
      engine::Debug::LogError("TargetsManager: target " + std::to_string(record.id()) + " has a non-finite place; skipped");
      continue;
    }
    const bool moving = record.has_speed() && record.speed() > 0;
    engine::Vector2 start{}, end{};
    // With BotEnabled the record holds goal positions. Otherwise it holds grid cells, which are
    // turned into anchors: cell (4, 2) of a bullseye becomes (0.4, 0.755).
    if (GameManager::BotEnabled) {
      start = engine::Vector2{static_cast<float>(record.pos().x()), static_cast<float>(record.pos().y())};
      if (moving)
        end = engine::Vector2{static_cast<float>(record.end_pos().x()), static_cast<float>(record.end_pos().y())};
    } else {
      int32_t column = 0, row = 0;
      if (!CellOf(record.pos().x(), record.pos().y(), column, row)) {
        engine::Debug::LogError("TargetsManager: target " + std::to_string(record.id()) + " lies off the grid; skipped");
        continue;
      }
      start = TargetsSpawnLogic::getCellAnchorPosition(column, row, type);
      if (moving) {
        // Reuses column and row, which is possible because the start has already been worked out
        // from them.
        if (!CellOf(record.end_pos().x(), record.end_pos().y(), column, row)) {
          engine::Debug::LogError("TargetsManager: target " + std::to_string(record.id()) +
                                  " ends off the grid; skipped");
          continue;
        }
        end = TargetsSpawnLogic::getCellAnchorPosition(column, row, type);
      }
    }
    ShowRecord(record, type, start, end);
  }
  for (TargetBase* t : GetActiveTargets()) {
    if (!t->markedForDeletion) continue;
    // No ball hit this target here, so a hit is made up: at the world origin, on the inner part,
    // with a velocity along -z for the pieces. It counts as the opponent's.
    TargetHit hit;
    hit.point = engine::Vector3{};
    hit.velocity = engine::Vector3{0, 0, -10};
    hit.id = t->uniqueId;
    hit.target = t;
    hit.part = TargetPart::Inner;
    freeTarget(t, hit, false);
  }
}

// Applies a list as it stands, in any mode: positions are goal positions, destroyed ids are not
// looked up, and unusable records are passed over without a message. Targets missing from the list
// are freed at once, without a break.
void TargetsManager::UpdateState(const std::vector<protocol::target>& targets) {
  MarkAll(true);
  const size_t n = std::min(targets.size(), static_cast<size_t>(kMaxListRecords));
  for (size_t i = 0; i < n; ++i) {
    const protocol::target& record = targets[i];
    const TargetType type = ::Rerora::Rerora::ConvertTargetType(record.type());
    // Looked up before the finite check, so a target already shown stays even if its new record is
    // unusable.
    if (TargetBase* kept = FindActive(type, record.id())) {
      kept->markedForDeletion = false;
      continue;
    }
    if (!Finite(record)) continue;
    const engine::Vector2 start{static_cast<float>(record.pos().x()), static_cast<float>(record.pos().y())};
    const engine::Vector2 end{static_cast<float>(record.end_pos().x()), static_cast<float>(record.end_pos().y())};
    ShowRecord(record, type, start, end);
  }
  for (TargetBase* t : GetActiveTargets())
    if (t->markedForDeletion) t->Free();
}

template <class Data>
TargetBase* TargetsManager::Take(const Data& data) {
  TargetBase* instance = targetsPool.Instantiate(TemplateId(data.targetType));
  // The error is logged here, so the showTarget overloads say nothing more about a null result.
  if (instance == nullptr) {
    engine::Debug::LogError("TargetsManager: no template for target type " +
                            std::to_string(static_cast<int32_t>(data.targetType)));
    return nullptr;
  }
  return instance;
}

TargetBase* TargetsManager::showTarget(const FixedTargetData& data) {
  TargetBase* t = Take(data);
  // A null from Take passes through the cast as null and is returned below without a second
  // message.
  if (auto* fixed = dynamic_cast<FixedTargetBase*>(t)) {
    fixed->Setup(data);
    return t;
  }
  if (t != nullptr) engine::Debug::LogError("TargetsManager: the template of a fixed target is no fixed target");
  return t;
}

TargetBase* TargetsManager::showTarget(const PlaceableTargetData& data) {
  TargetBase* t = Take(data);
  // A movable target passes this cast too, and the virtual call reaches its own Setup for standing
  // still.
  if (auto* placeable = dynamic_cast<PlaceableTargetBase*>(t)) placeable->Setup(data);
  return t;
}

TargetBase* TargetsManager::showTarget(const MovableTargetData& data) {
  TargetBase* t = Take(data);
  if (auto* movable = dynamic_cast<MovableTargetBase*>(t)) {
    movable->Setup(data);
  } else if (t != nullptr) {
    engine::Debug::LogError("TargetsManager: the template of a movable target cannot move");
  }
  return t;
}

TargetBase* TargetsManager::showTarget(const AnimatedTargetData& data) {
  TargetBase* t = Take(data);
  if (auto* animated = dynamic_cast<AnimatedTargetBase*>(t)) {
    animated->Setup(data);
  } else if (t != nullptr) {
    engine::Debug::LogError("TargetsManager: the template of an animated target has no animation");
  }
  return t;
}

BrokenTarget* TargetsManager::showBrokenTarget(TargetType type, engine::Vector3 position, const TargetHit& hit,
                                               bool isPlayer) {
  BrokenTarget* broken = brokenTargetsPool.Instantiate(BrokenTemplateId(type));
  // A type without a broken template shows no pieces; callers must accept null.
  if (broken == nullptr) return nullptr;
  broken->Animate(hit, isPlayer);
  broken->transform()->SetPosition(position);
  return broken;
}

void TargetsManager::freeTarget(TargetBase* target, const TargetHit& hit, bool isPlayer) {
  // The routine belongs to the manager and not to the target, so StopGameRoutines also ends the
  // breaks that are still waiting.
  if (target != nullptr) StartRoutine(_freeTarget(target, hit, isPlayer));
}

void TargetsManager::AddDestroyed(int32_t id) {
  // The storage grows 8, 16, 32 and so on. destroyedTargetsCount alone says how many entries are
  // valid, so setting it to 0 forgets them all and keeps the memory.
  if (destroyedTargetsCount >= static_cast<int32_t>(destroyedTargets.size()))
    destroyedTargets.resize(std::max<size_t>(8, destroyedTargets.size() * 2));
  destroyedTargets[static_cast<size_t>(destroyedTargetsCount++)] = id;
}

bool TargetsManager::IsDestroyed(int32_t id) const {
  // Searches only the valid entries; older ids may still lie behind them.
  return std::find(destroyedTargets.begin(), destroyedTargets.begin() + destroyedTargetsCount, id) !=
         destroyedTargets.begin() + destroyedTargetsCount;
}

void TargetsManager::FreeTargetById(int32_t id) {
  std::array<TargetBase*, 8> slots{};
  // GetActiveTargets stops when the array is full, so n is at most 8.
  const int32_t n = GetActiveTargets(slots);
  for (int32_t i = 0; i < n; ++i) {
    TargetBase* t = slots[static_cast<size_t>(i)];
    if (t->uniqueId != id) continue;
    if (!t->IsUsed()) return;
    t->Free();
    if (spawningLogic == SpawningLogic::ClientSideMaster) spawnLogic.OnTargetDrestroyed(*this, t, true);
    // Uses the argument, because Free has already set the target's own id to -1.
    AddDestroyed(id);
    return;
  }
}

void TargetsManager::freeAllTarget(bool spawnAfter) {
  TargetBase* last = nullptr;
  for (uint32_t id : targetIds_) {
    QRT::Core::IntrusiveList<TargetBase>* list = targetsPool.GetActiveList(id);
    if (list == nullptr) continue;
    // Free takes a target out of the active list, so the loop runs over a copy.
    std::vector<TargetBase*> taken(list->begin(), list->end());
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
      (*it)->Free();
      last = *it;
    }
  }
  // Any freed target asks for the next wave: the cells are cleared first, so
  // the one handed on only decides which cell is not reused at once.
  if (last != nullptr && spawnAfter && spawningLogic == SpawningLogic::ClientSideMaster) {
    spawnLogic.OnQuitGame();
    spawnLogic.OnTargetDrestroyed(*this, last, true);
  }
}

void TargetsManager::freeRandomTarget(bool spawn) {
  const std::vector<TargetBase*> active = GetActiveTargets();
  // Must come before the draw, since an empty list has no valid index.
  if (active.empty()) return;
  TargetBase* t = active[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(active.size())))];
  t->Free();
  if (spawningLogic == SpawningLogic::ClientSideMaster) spawnLogic.OnTargetDrestroyed(*this, t, spawn);
}

void TargetsManager::StopGameRoutines() {
  StopAllRoutines();
  // The stop may have ended the initialization in the middle of its wait; the rest is done here at
  // once. Otherwise this call does nothing.
  FinishInitialization();
}

void TargetsManager::cleanAllTarget() {
  // The routines go first, or a break still waiting could act on a target after it was freed here.
  StopGameRoutines();
  destroyedTargetsCount = 0;
  for (TargetBase* t : GetActiveTargets()) t->Free();
  // The grid is cleared only in the two client modes; OnQuitGame clears it in any mode and frees
  // the broken pieces as well.
  if (spawningLogic == SpawningLogic::ClientSideMaster || spawningLogic == SpawningLogic::ClientSideSlave)
    spawnLogic.OnQuitGame();
  spawningLogic = SpawningLogic::Disabled;
}

void TargetsManager::OnQuitGame() {
  StopGameRoutines();
  destroyedTargetsCount = 0;
  for (TargetBase* t : GetActiveTargets()) t->Free();
  spawnLogic.OnQuitGame();
  freeAllBrokenTargets();
  spawningLogic = SpawningLogic::Disabled;
}

void TargetsManager::OnPlayerPositionChanged() {
  GameplayManagerStateData* data = Match();
  // The next animated wave waits for two things: the last life was lost, which sets hasToSpawn,
  // and the striker has been placed again.
  if (!hasToSpawn || data == nullptr || data->gameType != GameType::MiniGame || !data->miniGameData.useAnimatedTargets)
    return;
  cleanAllTarget();
  spawnLogic.StartSpawn(*this, false, false);
  // Cleared so that the next change of position does not replace the new wave.
  hasToSpawn = false;
}

void TargetsManager::UpdateTargets(GameplayManagerStateData& data) {
  // Runs over a copy of the lists, so a target may be freed during its own update.
  for (TargetBase* t : GetActiveTargets()) t->OnUpdate(data);
}

int32_t TargetsManager::GetActiveTargets(std::span<TargetBase*> targets) const {
  int32_t count = 0;
  for (uint32_t id : targetIds_) {
    const QRT::Core::IntrusiveList<TargetBase>* list = targetsPool.GetActiveList(id);
    if (list == nullptr) continue;
    for (TargetBase* t : *list) {
      // An empty span only counts. With ten targets active it returns 10, while a span of eight is
      // filled and returns 8.
      if (!targets.empty()) {
        if (count >= static_cast<int32_t>(targets.size())) return count;
        targets[static_cast<size_t>(count)] = t;
      }
      ++count;
    }
  }
  return count;
}

// Returns a copy, grouped by type in the order of the templates. Callers may therefore free
// targets while they go through it.
std::vector<TargetBase*> TargetsManager::GetActiveTargets() const {
  std::vector<TargetBase*> all;
  for (uint32_t id : targetIds_) {
    const QRT::Core::IntrusiveList<TargetBase>* list = targetsPool.GetActiveList(id);
    if (list == nullptr) continue;
    for (TargetBase* t : *list) all.push_back(t);
  }
  return all;
}

void TargetsManager::addWallBlock(int32_t wallPosition) { spawnLogic.addBarrierBlock(wallPosition); }

void TargetsManager::removeWallBlock(int32_t wallPosition) {
  if (spawningLogic == SpawningLogic::ClientSideMaster) spawnLogic.removeBarrierBlock(wallPosition);
}

void TargetsManager::freeAllBrokenTargets() {
  for (uint32_t id : brokenIds_) {
    QRT::Core::IntrusiveList<BrokenTarget>* list = brokenTargetsPool.GetActiveList(id);
    if (list == nullptr) continue;
    // Copied for the same reason as in freeAllTarget: Free changes the list.
    std::vector<BrokenTarget*> taken(list->begin(), list->end());
    for (BrokenTarget* b : taken) b->Free();
  }
}

void TargetsManager::FreeBrokenTarget() {
  if (brokenTarget) brokenTarget->Free();
}

}  // namespace Rerora::Targets
