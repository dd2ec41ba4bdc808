/*
 * Decides whether, where and with which players the wall stands. The entry points choose a
 * position or a record, and those that show a wall end in the three-argument ShowWall, which turns
 * and places it, settles the set-up and switches players and wall object on. Positions and set-ups
 * are drawn from one shared generator, so the order of calls shapes the results. showWall gates
 * the update and the position forecast, and lastWallPosition remembers which block on the targets
 * to free.
 */
#include "match/wall/WallManager.h"

#include <cmath>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/Rerora.h"
#include "match/striker/ShootPosition.h"

ENGINE_REGISTER_TYPE(Rerora::WallManager, engine::Component);

namespace Rerora {

namespace {

// One number per character: 1 for '1' and 0 for anything else, so "01001" gives 0, 1, 0, 0, 1.
std::vector<std::vector<int32_t>> Entries(std::initializer_list<const char*> rows) {
  std::vector<std::vector<int32_t>> out;
  for (const char* row : rows) {
    std::vector<int32_t> entry;
    for (const char* c = row; *c != 0; ++c) entry.push_back(*c == '1' ? 1 : 0);
    out.push_back(entry);
  }
  return out;
}

}  // namespace

void WallManager::Fields(engine::FieldVisitor& v) {
  Manager<WallManager>::Fields(v);
  v.Field("wallTransform", wallTransform);
  v.Field("wall", wall);
}

void WallManager::Awake() {
  Manager<WallManager>::Awake();
  WallConfigMinigame1 = Entries({"00100", "01000", "00010", "01001", "10010"});
  WallConfigMinigame2 = Entries({"01100", "00110", "00011", "11000", "00101", "10100", "01100"});
  WallConfigMinigame3 =
      Entries({"01100", "00110", "00011", "11000", "10101", "01101", "10110", "11001", "10011"});
  WallConfigMinigame4 = Entries({"01100", "00110", "00100", "10100", "00101", "01101"});
  // A wall already set through the fields wins; otherwise the component is found on the transform
  // or added to it.
  if (!wall && wallTransform) {
    wall = wallTransform->GetComponent<Wall>();
    if (!wall) wall = wallTransform->gameObject()->AddComponent<Wall>();
  }
}

void WallManager::Start() {
  if (ConfigurationManager* config = ConfigurationManager::Get(); config != nullptr && config->dataReady)
    config->ParseWalls();
}

void WallManager::Append(std::vector<std::vector<int32_t>>& list, const std::vector<int32_t>& entry,
                         const char* name) {
  // Keeps rows of another length out of the list, since Draw hands rows out without checking them.
  if (entry.size() != static_cast<size_t>(kPlayers)) {
    engine::Debug::LogWarning(std::string("WallManager: a '") + name + "' wall entry has " +
                              std::to_string(entry.size()) + " numbers instead of 5; skipped");
    return;
  }
  list.push_back(entry);
}

// Null without a GameplayManager, so callers have to test the result.
GameplayManagerStateData* WallManager::Match() const {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? &match->GetStateData() : nullptr;
}

void WallManager::Setup(GameplayManagerStateData& data) {
  pattern = data.wallPattern;
  if (data.useWall && GameManager::BotEnabled && pattern.active) {
    // The bot's pattern begins either with its shown turns or, from wallTurn = on, with its hidden
    // ones. Penalties count two turns per wall, hence the doubling.
    const int32_t k = engine::Random::Range(0, 2);
    if (k == 1) {
      wallTurn = 0;
    } else {
      wallTurn = data.gameType == GameType::PenaltyKicks ? 2 * pattern.on : pattern.on;
    }
  }
}

void WallManager::OnStartGame(GameplayManagerStateData& data) {
  Setup(data);
  // Has to come before the walls below, which draw from the generator. Penalties are left out;
  // ResetWallCountInGK seeds for them.
  if (data.gameType != GameType::PenaltyKicks) {
    rng = std::make_unique<MatchRandom>(data.randomSeed);
    seededFor_ = data.randomSeed;
  }
  if (data.isPractice) {
    ShowWallForTraining();
    return;
  }
  if (data.useWall) {
    // Tested before isSinglePlayer, so a match with both flags set takes the bot's walls.
    if (data.aiEnabled) {
      ShowWallForBotMpMatch();
    } else if (data.isSinglePlayer) {
      ShowWall();
    } else {
      GameplayManager::Services().SetupServerWalls();
    }
  } else if (wallTransform) {
    wallTransform->gameObject()->SetActive(false);
  }
  if (!data.isSinglePlayer) GameManager::WaveModeEnabled = data.useWall;
}

void WallManager::ShowWallForTraining() {
  Wall::WallData record;
  ShowWall(record);
}

void WallManager::ShowWall() {
  GameplayManagerStateData* data = Match();
  if (!rng) rng = std::make_unique<MatchRandom>(data != nullptr ? data->randomSeed : 0);
  if (!wallTransform) return;
  showWall = true;
  MatchServices& services = GameplayManager::Services();
  // Frees the previous wall's block while lastWallPosition still names it; the first wall has none
  // to free.
  if (!showWallFirstTime) services.RemoveTargetsWallBlock(static_cast<int32_t>(lastWallPosition));
  showWallFirstTime = false;
  // Adds 1 or 2 modulo 3, so a position never follows itself: after 2 comes 0 or 1.
  const auto position = static_cast<WallPosition>((static_cast<int32_t>(lastWallPosition) + rng->Next(1, 3)) % 3);
  lastWallPosition = position;
  services.AddTargetsWallBlock(static_cast<int32_t>(position));
  engine::Transform* spot = nullptr;
  if (data != nullptr) {
    // In the goalkeeper mini-game the wall is placed for the other player's spot.
    const bool keeper = data->gameType == GameType::MiniGame && data->miniGameType == MiniGameType::Goalkeeper;
    const auto& shots = keeper ? data->otherPlayerShots : data->playerShots;
    if (shots && shots->shotStartPosition) spot = shots->shotStartPosition->transform();
  }
  ShowWall(spot, position, std::nullopt);
}

void WallManager::ShowWall(const Wall::WallData& record) {
  if (!wallTransform) return;
  showWallFirstTime = false;
  showWall = true;
  lastWallPosition = record.position;
  if (wall) wall->Setup(record);
  GameplayManagerStateData* data = Match();
  engine::Transform* spot = nullptr;
  if (data != nullptr && data->playerShots && data->playerShots->shotStartPosition)
    spot = data->playerShots->shotStartPosition->transform();
  ShowWall(spot, record.position, record.configuration);
}

void WallManager::ShowServerWall(const Wall::WallData& record) {
  // A record with this position is ignored, and whatever wall is there stays as it is.
  if (record.position == WallPosition::Count) return;
  // A duel against a human starts no seeded wall: a short configuration must
  // still draw from this match's seed, not from an absent or old generator.
  if (const GameplayManagerStateData* data = Match(); data != nullptr && (!rng || seededFor_ != data->randomSeed)) {
    rng = std::make_unique<MatchRandom>(data->randomSeed);
    seededFor_ = data->randomSeed;
  }
  ShowWall(record);
}

std::vector<int32_t> WallManager::Draw(const std::vector<std::vector<int32_t>>& list, const char* name) {
  // An empty list leaves nothing to index, so all five stand and the generator isn't advanced.
  if (list.empty()) {
    engine::Debug::LogWarning(std::string("WallManager: no '") + name + "' wall set-ups; the whole wall stands");
    return std::vector<int32_t>(kPlayers, 1);
  }
  if (!rng) rng = std::make_unique<MatchRandom>(0);
  return list[static_cast<size_t>(rng->Next(0, static_cast<int32_t>(list.size())))];
}

void WallManager::ShowWall(engine::Transform* spot, WallPosition position,
                           const std::optional<std::vector<int32_t>>& configuration) {
  if (!wallTransform) return;
  engine::GameObject* wallObject = wallTransform->gameObject();
  if (!showWall) {
    wallObject->SetActive(false);
    return;
  }
  GameplayManagerStateData* data = Match();
  const GameType gameType = data != nullptr ? data->gameType : GameType::Targets;
  // Forward points from the goal to the spot, so subtracting it below moves the wall from the spot
  // towards the goal.
  if (spot != nullptr && goalCenter) {
    wallTransform->SetRotation(
        engine::Quaternion::LookRotation(spot->position() - goalCenter->position(), engine::Vector3::up()));
  }
  float lateral = 0;
  if (spot != nullptr) {
    const Player::PlayerShots::Distance distance = data != nullptr && data->playerShots
                                                       ? data->playerShots->GetCurrentDistance()
                                                       : Player::PlayerShots::Distance::Near;
    const engine::Vector3 forward = wallTransform->forward();
    if (gameType == GameType::PenaltyKicks) {
      wallTransform->SetPosition(spot->position() - forward * ::Rerora::Rerora::kWallDistGK);
      lateral = ::Rerora::Rerora::kWallLatOffsetGK;
    } else if (distance == Player::PlayerShots::Distance::Near) {
      wallTransform->SetPosition(spot->position() - forward * ::Rerora::Rerora::kWallDistNear);
      lateral = ::Rerora::Rerora::kWallLatOffsetNear;
    } else if (distance == Player::PlayerShots::Distance::Mid || distance == Player::PlayerShots::Distance::Far) {
      wallTransform->SetPosition(spot->position() - forward * ::Rerora::Rerora::kWallDistMid);
      lateral = ::Rerora::Rerora::kWallLatOffsetMid;
    }
    // The wall faces the spot, so its right is the shooter's left. A position that is neither of
    // these two gets no sideways shift.
    if (position == WallPosition::Left) wallTransform->SetPosition(wallTransform->position() + wallTransform->right() * lateral);
    if (position == WallPosition::Right) wallTransform->SetPosition(wallTransform->position() - wallTransform->right() * lateral);
  }
  // Mini-games replace the speed and travel the caller gave with their own: drawn from the ranges
  // if the wall moves, else 0. This runs after the placement because Setup reads the anchor from
  // the transform.
  if (gameType == GameType::MiniGame && data != nullptr && data->miniGameType != MiniGameType::LuckyShot && wall) {
    Wall::WallData record;
    record.configuration = configuration;
    record.position = position;
    const ::Rerora::WallConfig& c = data->miniGameData.wallConfig;
    if (c.moving) {
      record.speed = engine::Random::Range(c.speedMin, c.speedMax);
      record.displacement = engine::Random::Range(c.displacementMin, c.displacementMax);
    }
    wall->Setup(record);
  }
  std::vector<int32_t> chosen;
  // A full set-up is used as given; an absent or short one falls back to a draw.
  if (configuration && configuration->size() >= static_cast<size_t>(kPlayers)) {
    chosen = *configuration;
  } else if (gameType == GameType::PenaltyKicks) {
    chosen = Draw(WallConfigFreeKick, "freeKicks");
  } else {
    const std::vector<std::vector<int32_t>>* list = &WallConfig;
    if (GameManager::isInCareerMode && gameType == GameType::MiniGame && data != nullptr && data->miniGameData.useWall) {
      switch (data->miniGameData.wallConfig.wallConfig) {
        case 1: list = &WallConfigMinigame1; break;
        case 2: list = &WallConfigMinigame2; break;
        case 3: list = &WallConfigMinigame3; break;
        case 4:
          list = &WallConfigMinigame4;
          // Replaces the place worked out above. It may also swap the rows of WallConfigMinigame4;
          // list points at that member, so the draw below sees the new ones.
          if (spot != nullptr) PlaceForListFour(*spot, *data);
          break;
        default: break;
      }
    }
    chosen = Draw(*list, "targetRace");
    for (int32_t i = 0; i < wallTransform->childCount(); ++i)
      if (auto* animation = wallTransform->GetChild(i)->GetComponentInChildren<engine::Animation>(true)) animation->Rewind();
  }
  standing = chosen;
  for (int32_t i = 0; i < wallTransform->childCount(); ++i) {
    // Children beyond the end of the set-up are hidden too.
    const bool stands = i < static_cast<int32_t>(chosen.size()) && chosen[static_cast<size_t>(i)] == 1;
    wallTransform->GetChild(i)->gameObject()->SetActive(stands);
  }
  if (wall) wall->anchorPos = wallTransform->position();
  // Switched on last, so that Wall::OnEnable finds the players and the anchor already settled.
  wallObject->SetActive(true);
}

// Puts the wall step units from the spot towards an aim point: near the first active target, else
// in the crossbar's open window, else a random point at z = -20. Without a target only the middle
// player stands.
void WallManager::PlaceForListFour(engine::Transform& spot, GameplayManagerStateData& data) {
  engine::Vector3 aim{};
  float step = 2.74f;
  MatchServices& services = GameplayManager::Services();
  engine::Vector3 t{};
  if (!services.FirstActiveTargetPosition(t)) {
    WallConfigMinigame4 = Entries({"00100"});
    const float r = engine::Random::Range(-1.0f, 1.0f);
    engine::Vector3 window{};
    if (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Crossbar &&
        services.CrossbarActiveCenter(window)) {
      // The wall stands closer, in front of the bar's open window.
      aim = window;
      aim.x += engine::Random::Range(-0.1f, 0.1f);
      step = 2.0f;
    } else {
      aim = engine::Vector3{r, 0, -20};
    }
  } else {
    const float r = engine::Random::Range(-0.4f, 0.4f);
    // A low target gets a single player, aimed 0.1 to 0.4 to one side of it; a higher one keeps
    // the list and is missed by at most 0.4.
    if (t.y < 0.85f) {
      const float r2 = engine::Random::Range(0.1f, 0.4f);
      const int32_t k = engine::Random::Range(0, 100);
      aim.x = k > 49 ? t.x + r2 : t.x - r2;
      WallConfigMinigame4 = Entries({"00100"});
    } else {
      aim.x = t.x + r;
    }
    aim.z = t.z;
  }
  // Height is left out, so the wall keeps the spot's: from (0, 0, 0) with an aim of (0, 1, -20) it
  // lands at (0, 0, -2.74).
  const engine::Vector3 dir = engine::Vector3{aim.x - spot.position().x, 0, aim.z - spot.position().z}.normalized();
  wallTransform->SetPosition(spot.position() + dir * step);
}

Wall::WallData WallManager::TierRecord(WallPosition position) const {
  Wall::WallData record;
  record.position = position;
  // Without tier data speed and travel stay 0, which Wall::Setup takes as a still wall.
  if (const GameManager* game = GameManager::Instance(); game != nullptr && game->CurrentTierData) {
    record.speed = game->CurrentTierData->movingWallSpeed;
    record.displacement = game->CurrentTierData->movingWallDisplacement;
  }
  return record;
}

// Shows the wall for pattern.on calls, hides it for pattern.off and starts over. With on 2 and off
// 1, turns 0 and 1 show it; turn 2 hides it and sets -1, which the increment makes 0. An inactive
// pattern shows it at each call.
void WallManager::ShowWallForBotMpMatch() {
  if (pattern.active && wallTurn >= pattern.on) {
    if (wallTurn >= pattern.on + pattern.off - 1) wallTurn = -1;
    HideWall();
    ++wallTurn;
    return;
  }
  ShowWall(TierRecord(WallPosition::Left));
  ++wallTurn;
}

// Counts two calls per wall; an odd turn leaves things as the call before did. With on 2 and off
// 1, turns 0 to 3 cover two walls. Turn 4 hides the wall and sets -2, the increment makes it -1,
// and that odd turn passes before the count is back at 0.
void WallManager::ShowWallInGoalKeeper() {
  if (wallTurn % 2 != 0) {
    ++wallTurn;
    return;
  }
  if (pattern.active && wallTurn >= 2 * pattern.on) {
    if (wallTurn >= 2 * (pattern.on + pattern.off) - 2) wallTurn = -2;
    HideWall();
    ++wallTurn;
    return;
  }
  if (!rng) rng = std::make_unique<MatchRandom>(0);
  const auto position = static_cast<WallPosition>((static_cast<int32_t>(lastWallPosition) + rng->Next(1, 3)) % 3);
  showWall = true;
  lastWallPosition = position;
  ShowWall(TierRecord(position));
  ++wallTurn;
}

// Repeating a seed repeats the positions only because the last position and the turn go back with
// it: each new position is counted from the last one.
void WallManager::ResetWallCountInGK(int32_t randomSeed) {
  rng = std::make_unique<MatchRandom>(randomSeed);
  seededFor_ = randomSeed;
  showWallFirstTime = true;
  lastWallPosition = WallPosition::Left;
  wallTurn = 0;
}

void WallManager::HideWall() {
  if (!wallTransform) return;
  // Also stops UpdateWalls and FutureWallWorldPosition, which test this flag.
  showWall = false;
  wallTransform->gameObject()->SetActive(false);
  GameplayManager::Services().RemoveTargetsWallBlock(static_cast<int32_t>(lastWallPosition));
}

void WallManager::UpdateWalls(GameplayManagerStateData& data) {
  if (wall && showWall) wall->OnUpdate(data);
}

bool WallManager::FutureWallWorldPosition(float time, engine::Vector3& position) const {
  // On false the caller's position is left untouched.
  if (!wall || !showWall) return false;
  position = wall->GetFutureWallWorldPosition(time);
  return true;
}

}  // namespace Rerora
