// The targets of a race: seeded waves that two engines place alike, waves
// that refill, and the lists received from outside.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/targets/TargetHit.h"
#include "minigames/AnimatedTargetBase.h"
#include "minigames/Bullseye.h"
#include "minigames/MovableTargetBase.h"
#include "protocol/match.pb.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::Targets::SpawningLogic;
using Rerora::Targets::TargetBase;
using Rerora::Targets::TargetType;
using targets_test::TargetsTest;

struct Seen {
  int32_t id, type, column, row, moveX, moveY;
  float spawnTime, speed, x, y;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Snapshot(const Rerora::Targets::TargetsManager& targets) {
  std::vector<Seen> out;
  for (const TargetBase* t : targets.GetActiveTargets()) {
    const engine::Vector3 p = t->transform()->position();
    out.push_back(Seen{t->uniqueId, static_cast<int32_t>(t->targetType), t->cellColumn, t->cellRow, t->moveDistance,
                       t->moveYDistance, t->spawnTime, t->Speed(), p.x, p.y});
  }
  return out;
}

class TargetsManagerTest : public TargetsTest {
 protected:
  // A race with `seed` whose player breaks the first target of each wave
  // three times; every snapshot along the way.
  std::vector<std::vector<Seen>> PlayScriptedRace(int32_t seed) {
    std::vector<std::vector<Seen>> snapshots;
    StartRace(seed);
    StepFrames(3);
    snapshots.push_back(Snapshot(*targets));
    for (int32_t round = 0; round < 3; ++round) {
      // Break targets until the wave comes back.
      const int32_t before = targets->GetActiveTargetsCount();
      for (int32_t i = 0; i < before - 1; ++i) {
        std::vector<TargetBase*> active = targets->GetActiveTargets();
        if (active.empty()) break;
        targets->FreeTargetById(active.front()->uniqueId);
        StepFrames(2);
      }
      StepFrames(5);
      snapshots.push_back(Snapshot(*targets));
    }
    return snapshots;
  }
};

TEST_F(TargetsManagerTest, ASeededRaceIsPlacedAlikeInTwoEnginesAndRefills) {
  const std::vector<std::vector<Seen>> first = PlayScriptedRace(77);
  ASSERT_EQ(targets->spawningLogic, SpawningLogic::ClientSideMaster);
  ASSERT_FALSE(first.front().empty());
  for (const auto& wave : first) {
    // A race wave is 3 to 5 targets, and a freed field is refilled.
    EXPECT_GE(wave.size(), 2u);
    EXPECT_LE(wave.size(), 5u);
  }
  EXPECT_GT(first.back().front().id, first.front().back().id);

  // A fresh engine, the same seed and the same breaks: the same targets.
  TearDown();
  SetUp();
  const std::vector<std::vector<Seen>> second = PlayScriptedRace(77);
  EXPECT_EQ(first, second);

  TearDown();
  SetUp();
  EXPECT_NE(PlayScriptedRace(78), first);
}

std::string Serialize(const std::vector<std::vector<Seen>>& snapshots) {
  std::ostringstream out;
  out.precision(9);
  for (const auto& wave : snapshots) {
    for (const Seen& s : wave)
      out << s.id << ' ' << s.type << ' ' << s.column << ' ' << s.row << ' ' << s.moveX << ' ' << s.moveY << ' '
          << s.spawnTime << ' ' << s.speed << ' ' << s.x << ' ' << s.y << '\n';
    out << "--\n";
  }
  return out.str();
}

// Run again by the test below in a process of its own: it writes what it saw.
TEST_F(TargetsManagerTest, ASeededRaceIsPlacedAlikeInASecondProcess) {
  const std::string mine = Serialize(PlayScriptedRace(77));
  if (const char* dump = std::getenv("FREEKICK_TARGETS_DUMP")) {
    std::ofstream(dump) << mine;
    return;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("targets_dump_" + std::to_string(::getpid()) + ".txt");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "FREEKICK_TARGETS_DUMP='" + file.string() + "' '" + self +
                              "' --gtest_filter=TargetsManagerTest.ASeededRaceIsPlacedAlikeInASecondProcess >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(file);
  const std::string theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  EXPECT_EQ(theirs, mine);
}

TEST_F(TargetsManagerTest, EveryCellOfTheGridHoldsAtMostOneTarget) {
  for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
    StartRace(seed);
    StepFrames(3);
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const TargetBase* t : targets->GetActiveTargets()) {
      const auto& s = t->targetTypeData.spawnData;
      // A corner target only asks for its High cell; the Mid one may be a bullseye's.
      const bool corner = t->targetType == TargetType::TopLeftAngle || t->targetType == TargetType::TopRightAngle;
      const int32_t from = corner ? t->cellRow : t->cellRow + s.cellOffsetY;
      for (int32_t r = from; r < t->cellRow + s.cellOffsetY + s.cellsHeight; ++r)
        if (r >= 0 && r < 3) cells.emplace_back(t->cellColumn, r);
      // Corner targets stand in their own column only.
      if (t->targetType == TargetType::TopLeftAngle) {
        EXPECT_EQ(t->cellColumn, 4);
      }
      if (t->targetType == TargetType::TopRightAngle) {
        EXPECT_EQ(t->cellColumn, 0);
      }
      EXPECT_NE(t->targetType, TargetType::HalfBullseyeTop) << "the seeded spawn makes no half bullseyes";
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << "seed " << seed;
    targets->OnQuitGame();
  }
}

TEST_F(TargetsManagerTest, FreeingAllTargetsSpawnsAWaveWhateverTheirTemplates) {
  StartRace(5);
  StepFrames(3);
  // One target left: before, freeing it emptied the goal for the rest of the race.
  std::vector<TargetBase*> active = targets->GetActiveTargets();
  ASSERT_GE(active.size(), 2u);
  for (size_t i = 1; i < active.size(); ++i) active[i]->Free();
  ASSERT_EQ(targets->GetActiveTargetsCount(), 1);
  const int32_t lastId = targets->GetActiveTargets().front()->uniqueId;
  targets->freeAllTarget(true);
  StepFrames(3);
  ASSERT_GE(targets->GetActiveTargetsCount(), 3);
  EXPECT_GT(targets->GetActiveTargets().front()->uniqueId, lastId) << "a new wave";
  // Without asking for it, nothing comes.
  targets->freeAllTarget(false);
  StepFrames(3);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 0);
}

// The bot's side frees the whole field when the app comes back from the
// background: the spawn logic's count of moving targets must follow, or the
// race stops moving its targets.
TEST_F(TargetsManagerTest, FreeingAllTargetsForgetsTheMovingOnesThatWent) {
  Rerora::TierData tier;
  tier.movingTargetsRate = Rerora::Rate::Always;
  auto moving = [&] {
    int32_t n = 0;
    for (const TargetBase* t : targets->GetActiveTargets()) n += t->Speed() > 0 ? 1 : 0;
    return n;
  };
  int32_t seed = 1;
  for (; seed < 200; ++seed) {
    StartRace(seed, tier);
    StepFrames(3);
    if (moving() >= 2) break;
    gm->QuitGame(false);
    StepFrames(1);
  }
  ASSERT_GE(moving(), 2) << "no seed moves two targets";
  EXPECT_EQ(targets->spawnLogic.movableCount, moving());
  for (int32_t round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    targets->freeAllTarget(true);
    StepFrames(3);
    ASSERT_GE(targets->GetActiveTargetsCount(), 3);
    EXPECT_EQ(targets->spawnLogic.movableCount, moving());
  }
}

TEST_F(TargetsManagerTest, ALaterWaveAfterAHitBringsANewWindInAWindMiniGame) {
  Rerora::TierData tier;
  tier.miniGameType = Rerora::MiniGameType::TargetShoting;
  tier.miniGameData.minigameType = Rerora::MiniGameType::TargetShoting;
  tier.miniGameData.useWind = true;
  tier.miniGameData.windConfig.accelerationMin = 1;
  tier.miniGameData.windConfig.accelerationMax = 2;
  gm->StartGame(Rerora::GameType::MiniGame, Rerora::SinglePlayer, tier);
  StepFrames(3);
  ASSERT_GE(targets->GetActiveTargetsCount(), 1);
  Rerora::GameplayManagerStateData& state = gm->GetStateData();
  for (const bool hit : {false, true, true}) {
    const int32_t before = gm->windAngle;
    state.ballPhysics->hasHitTarget = hit;
    targets->freeAllTarget(true);
    StepFrames(3);
    ASSERT_GE(targets->GetActiveTargetsCount(), 1) << "a new wave";
    if (hit) {
      EXPECT_NE(gm->windAngle, before) << "the wave after a hit draws a new wind";
    } else {
      EXPECT_EQ(gm->windAngle, before);
    }
  }
}

// Animated stages follow each other: one without a pattern of its own plays
// the target's first clip at its own speed, not the last stage's pattern.
TEST_F(TargetsManagerTest, AnAnimatedStageWithoutAPatternPlaysNoOtherStagesPattern) {
  struct Stage {
    std::vector<std::string> pattern;
    std::vector<float> speeds;
    std::string clip;
    float speed;
  } stages[] = {{{"AnimatedTarget_Sweep"}, {2.0f}, "AnimatedTarget_Sweep", 2.0f},
                {{}, {}, "AnimatedTarget_Circle", 1.0f}};
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.clip);
    Rerora::TierData tier;
    tier.miniGameType = Rerora::MiniGameType::TargetShoting;
    tier.miniGameData.minigameType = Rerora::MiniGameType::TargetShoting;
    tier.miniGameData.useAnimatedTargets = true;
    tier.miniGameData.animatedTargetsLifes = 2;
    tier.miniGameData.animatedTargetsPattern = stage.pattern;
    tier.miniGameData.animatedTargetsSpeeds = stage.speeds;
    gm->StartGame(Rerora::GameType::MiniGame, Rerora::SinglePlayer, tier);
    StepFrames(3);
    const std::vector<TargetBase*> active = targets->GetActiveTargets();
    ASSERT_EQ(active.size(), 1u);
    auto* animated = dynamic_cast<Rerora::Targets::AnimatedTargetBase*>(active.front());
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->animatedTargetData.animName, stage.clip);
    EXPECT_FLOAT_EQ(animated->Speed(), stage.speed);
    gm->QuitGame(false);
    StepFrames(1);
  }
}

protocol::target Record(int32_t id, int32_t type, protocol::target::class_enum category, double x, double y,
                        double speed = 0, double endX = 0, double endY = 0) {
  protocol::target t;
  t.set_id(id);
  t.set_type(static_cast<protocol::target::type_enum>(type));
  t.set_category(category);
  t.mutable_pos()->set_x(x);
  t.mutable_pos()->set_y(y);
  if (speed != 0) {
    t.set_speed(speed);
    t.mutable_end_pos()->set_x(endX);
    t.mutable_end_pos()->set_y(endY);
  }
  t.set_spawn_time(1500);
  t.set_grid_idx(0);
  return t;
}

class ReceivedListsTest : public TargetsManagerTest {
 protected:
  void SetUp() override {
    TargetsManagerTest::SetUp();
    // A duel-free two-player race: the server places the targets.
    gm->StartGame(Rerora::GameType::Targets, 0, Rerora::TierData{});
    ASSERT_EQ(targets->spawningLogic, SpawningLogic::ServerSide);
  }
  TargetBase* ById(int32_t id) const {
    for (TargetBase* t : targets->GetActiveTargets())
      if (t->uniqueId == id) return t;
    return nullptr;
  }
};

TEST_F(ReceivedListsTest, ARepeatedIdStaysAndAnOmittedOneBreaks) {
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 1, 1), Record(2, 3, protocol::target::Fix, 0, 0)},
                             true);
  ASSERT_EQ(targets->GetActiveTargetsCount(), 2);
  TargetBase* kept = ById(1);
  ASSERT_NE(kept, nullptr);
  const engine::Vector3 at = kept->transform()->position();
  EXPECT_NEAR(at.x, -0.2025f * 7.32f, 1e-4);
  EXPECT_NEAR(at.y, 0.54f * 2.44f, 1e-4);
  EXPECT_FLOAT_EQ(kept->spawnTime, 1.5f);

  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 4, 2)}, true);
  EXPECT_EQ(ById(1), kept);
  EXPECT_EQ(kept->transform()->position(), at) << "a repeated id keeps its place";
  TargetBase* omitted = ById(2);
  ASSERT_NE(omitted, nullptr);
  EXPECT_TRUE(omitted->hasBeenHitted) << "the omitted target breaks";
  StepFrames(20);
  EXPECT_EQ(ById(2), nullptr);
  EXPECT_EQ(targets->destroyedTargetsCount, 1);
  // A destroyed id never comes back.
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 1, 1), Record(2, 3, protocol::target::Fix, 0, 0)},
                             true);
  EXPECT_EQ(ById(2), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Skipping target because already destroyed"), 1u);
}

TEST_F(ReceivedListsTest, WithoutForceOnlyASlaveAppliesAList) {
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 1, 1)}, false);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 0);
  targets->spawningLogic = SpawningLogic::ClientSideSlave;
  auto& shots = *data().playerShots;
  const int32_t moves = shots.NeedToMove;
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 1, 1)}, false);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 1);
  EXPECT_EQ(shots.NeedToMove, moves) << "the first list never moves the striker";
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, 1, 1)}, false);
  EXPECT_EQ(shots.NeedToMove, moves + 1);
}

TEST_F(ReceivedListsTest, CellsAreTruncatedAndBadRecordsSkipped) {
  const double inf = std::numeric_limits<double>::infinity();
  targets->UpdateClientState({Record(1, 0, protocol::target::Placeable, -0.7, 0.2),
                              Record(2, 0, protocol::target::Placeable, 1e300, 1),
                              Record(3, 0, protocol::target::Placeable, 5, 1),
                              Record(4, 0, protocol::target::Placeable, std::nan(""), 1),
                              Record(5, 0, protocol::target::Movable, 1, 1, inf, 2, 1),
                              Record(6, 0, protocol::target::Movable, 1, 1, 0.5, 3, -1)},
                             true);
  ASSERT_EQ(targets->GetActiveTargetsCount(), 1);
  TargetBase* t = ById(1);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->transform()->position().x, -2 * 0.2025f * 7.32f, 1e-4) << "-0.7 reads as column 0";
  EXPECT_GE(log().ErrorCount(), 5u);

  std::vector<protocol::target> many;
  for (int32_t id = 10; id < 30; ++id) many.push_back(Record(id, 3, protocol::target::Fix, 0, 0));
  targets->UpdateClientState(many, true);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 1 + Rerora::Targets::TargetsManager::kMaxListRecords);
}

TEST_F(ReceivedListsTest, AHalfBullseyeStandsAtTheTopOrBottomWhateverItsRow) {
  targets->UpdateClientState({Record(1, 1, protocol::target::Placeable, 2, 0),
                              Record(2, 2, protocol::target::Placeable, 2, 2),
                              Record(3, 5, protocol::target::Placeable, 2, 1)},
                             true);
  ASSERT_NE(ById(1), nullptr);
  EXPECT_FLOAT_EQ(ById(1)->transform()->position().y, 2.44f);
  EXPECT_FLOAT_EQ(ById(2)->transform()->position().y, 0.0f);
  // An unknown type is a bullseye.
  EXPECT_EQ(ById(3)->targetType, TargetType::Bullseye);
}

// The pooled objects of the bullseye template first stand for moving targets
// of a seeded wave, then for still ones of a list: the aim must look where the
// still ones stand, and their hits must not tell of the earlier rails.
TEST_F(ReceivedListsTest, AStillBullseyeFromAListIsAimedAtWhereItStandsWhateverItsObjectWasBefore) {
  targets->UpdateClientState({Record(1, 0, protocol::target::Movable, 0, 1, 0.5, 2, 1),
                              Record(2, 0, protocol::target::Movable, 2, 0, 0.5, 2, 2)},
                             true);
  ASSERT_EQ(targets->GetActiveTargetsCount(), 2);
  for (TargetBase* t : targets->GetActiveTargets()) {
    ASSERT_GT(t->Speed(), 0);
    t->moveDistance = 2;  // as the seeded spawn leaves a moving target
    t->moveYDistance = 1;
  }
  StepSeconds(1.0);
  targets->cleanAllTarget();

  targets->UpdateClientState({Record(3, 0, protocol::target::Placeable, 1, 1),
                              Record(4, 0, protocol::target::Placeable, 3, 2)},
                             true);
  const float end = Rerora::Targets::TargetsManager::MatchClock() + 0.5f;
  for (int32_t id : {3, 4}) {
    SCOPED_TRACE(id);
    TargetBase* t = ById(id);
    ASSERT_NE(t, nullptr);
    auto* still = dynamic_cast<Rerora::Targets::Bullseye*>(t);
    ASSERT_NE(still, nullptr);
    const engine::Vector3 p = t->transform()->position();
    EXPECT_EQ(t->Speed(), 0.0f);
    EXPECT_EQ(t->GetFutureWorldPosition(Rerora::Targets::TargetsManager::TargetClock() + 1.0f), p);
    EXPECT_TRUE(still->MovementRail() == nullptr || !still->MovementRail()->gameObject()->activeSelf());
    // A shot 0.3 m beside it is pulled 0.805 of the way toward it.
    const engine::Vector3 off = targets->GetAutoAimOffset(p + engine::Vector3{0.3f, 0, 0}, 2, end);
    EXPECT_NEAR(off.x, -0.3f * 0.805f, 1e-4);
    EXPECT_NEAR(off.y, 0.0f, 1e-4);
    Rerora::Targets::TargetHit hit;
    ASSERT_TRUE(targets->OnTargetTrigger(0, t->gameObject()->GetComponent<engine::Collider>(), p,
                                         engine::Vector3{0, 0, -20}, hit, typeid(Rerora::Targets::Bullseye)));
    EXPECT_FALSE(hit.movingTarget);
  }
}


// The match scene just loaded, its targets still on their second set-up frame.
class TargetsSetUpTest : public match_test::GameplayTest<targets_test::FrameClock> {
 protected:
  void SetUp() override {
    match_test::GameplayTest<targets_test::FrameClock>::SetUp();
    GameManager::BotEnabled = false;
    TimeManager::GetOrCreate(true);
  }
};

// The match-making page quits the game as it shows, which may be in the very
// frame the stadium loaded: the set-up must not be cut short for good.
TEST_F(TargetsSetUpTest, AQuitDuringTheSetUpStillCompletesIt) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("match"));
  auto* targets = Rerora::Targets::TargetsManager::Get();
  ASSERT_NE(targets, nullptr);
  ASSERT_FALSE(targets->AllTargetsAreInitialized());
  auto* gm = Rerora::GameplayManager::Get();
  ASSERT_NE(gm, nullptr);

  gm->QuitGame(false);
  EXPECT_TRUE(targets->AllTargetsAreInitialized());

  // A later quit or clean-up leaves the set-up as it was.
  StepFrames(3);
  gm->QuitGame(false);
  targets->cleanAllTarget();
  EXPECT_TRUE(targets->AllTargetsAreInitialized());
}

}  // namespace
