// The defensive wall: seeded positions, the on/off pattern, placement by game
// type and distance, which players stand, and the moving wall.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/ball/BallPhysics.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::Wall;
using Rerora::WallManager;
using engine::Vector3;

// Adds two reads of the scene wall to the shared targets fixture. Both look at activeSelf, so they
// report each object's own flag: Standing() still tells the chosen players while the wall as a
// whole is hidden, and Shown() says nothing about which players stand.
class WallTest : public targets_test::TargetsTest {
 protected:
  // Walks the wall's children in child order, so the result lines up entry by entry with a
  // configuration: {1, 0, 1, 0, 1} reads back as true, false, true, false, true.
  std::vector<bool> Standing() const {
    std::vector<bool> out;
    for (int32_t i = 0; i < walls->wallTransform->childCount(); ++i)
      out.push_back(walls->wallTransform->GetChild(i)->gameObject()->activeSelf());
    return out;
  }
  bool Shown() const { return walls->wallTransform->gameObject()->activeSelf(); }
};

TEST_F(WallTest, TheSceneWallHasFivePlayers) {
  ASSERT_NE(walls, nullptr);
  ASSERT_TRUE(walls->wallTransform);
  EXPECT_EQ(walls->wallTransform->childCount(), 5);
  EXPECT_TRUE(walls->wall);
}

TEST_F(WallTest, SeededShowsNeverRepeatAPositionAndAgreeBySeed) {
  StartRace(4);
  // Reseeds, then records twelve placements. The second run starts from whatever the first one
  // left behind, so equal lists also show that ResetWallCountInGK undoes the state those draws
  // changed.
  auto positions = [&](int32_t seed) {
    walls->ResetWallCountInGK(seed);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < 12; ++i) {
      walls->ShowWall();
      out.push_back(static_cast<int32_t>(walls->lastWallPosition));
    }
    return out;
  };
  const std::vector<int32_t> a = positions(21);
  // The first draw is compared with Left too, so a fresh seed may not open with the position the
  // wall is taken to start from.
  int32_t previous = 0;  // starts at Left
  for (int32_t p : a) {
    EXPECT_NE(p, previous);
    previous = p;
  }
  EXPECT_EQ(positions(21), a);
}

TEST_F(WallTest, ThePatternAlternatesWallAndRestInTheRaceAndTheDuel) {
  StartRace(4);
  // Two turns with a wall, then one without. The turn count is put to 0 as well, so the six calls
  // begin at the head of the pattern whatever the start of the race has used.
  walls->pattern = Rerora::WallPattern(2, 1);
  walls->wallTurn = 0;
  std::vector<bool> race;
  for (int32_t i = 0; i < 6; ++i) {
    walls->ShowWallForBotMpMatch();
    race.push_back(walls->showWall);
  }
  EXPECT_EQ(race, (std::vector<bool>{true, true, false, true, true, false}));

  // The pattern is assigned after the reset, so the values under test hold whatever the reset does
  // to it. Twelve calls cover two full rounds, because in the duel each step of the pattern lasts
  // for two calls.
  walls->ResetWallCountInGK(3);
  walls->pattern = Rerora::WallPattern(2, 1);
  std::vector<bool> duel;
  std::vector<int32_t> where;
  for (int32_t i = 0; i < 12; ++i) {
    walls->ShowWallInGoalKeeper();
    duel.push_back(walls->showWall);
    where.push_back(static_cast<int32_t>(walls->lastWallPosition));
  }
  // Pairs of turns: wall, wall, none, then again; a new place for each pair.
  EXPECT_EQ(duel, (std::vector<bool>{true, true, true, true, false, false, true, true, true, true, false, false}));
  EXPECT_EQ(where[0], where[1]);
  EXPECT_NE(where[1], where[2]);
  // With no rest the pattern is off and the wall always stands.
  EXPECT_FALSE(Rerora::WallPattern(2, 0).active);
}

TEST_F(WallTest, DistanceAndOffsetByGameType) {
  StartRace(4);
  auto& d = data();
  engine::Transform* spot = d.playerShots->shotStartPosition->transform();
  walls->showWall = true;
  walls->ShowWall(spot, WallManager::WallPosition::Right, std::vector<int32_t>{1, 1, 1, 1, 1});
  const Vector3 race = walls->wallTransform->position();
  const Vector3 forward = walls->wallTransform->forward();
  const Vector3 right = walls->wallTransform->right();
  // Offset from the ball's spot to the wall, split along the wall's own axes. The wall's forward
  // points back to the spot, so the dot product is negated to give a positive distance; across is
  // negative when the wall stands to the left of its own right axis.
  const Vector3 rel = race - spot->position();
  const float along = -Vector3::Dot(rel, forward);
  const float across = Vector3::Dot(rel, right);
  // The start distance is read from the match, not chosen here, so the expected gap follows it:
  // 5.8 for Near, 5.5 for the others.
  const bool near = d.playerShots->GetCurrentDistance() == Rerora::Player::PlayerShots::Distance::Near;
  EXPECT_NEAR(along, near ? 5.8f : 5.5f, 1e-4);
  EXPECT_NEAR(across, -0.8f, 1e-4);

  // Only the game type changes on the running match. The same spot, side and players now give 7.0
  // out and 0.9 across, so the difference comes from the type alone.
  d.gameType = Rerora::GameType::PenaltyKicks;
  walls->ShowWall(spot, WallManager::WallPosition::Right, std::vector<int32_t>{1, 1, 1, 1, 1});
  const Vector3 rel2 = walls->wallTransform->position() - spot->position();
  EXPECT_NEAR(-Vector3::Dot(rel2, walls->wallTransform->forward()), 7.0f, 1e-4);
  EXPECT_NEAR(Vector3::Dot(rel2, walls->wallTransform->right()), -0.9f, 1e-4);
}

// Career mini-games with the fourth wall list and no targets: the crossbar
// challenge puts the wall two metres out toward the bar's window, the others
// 2.74 metres out toward the goal line.
TEST_F(WallTest, WithoutTargetsTheCrossbarWallStandsCloserTowardTheBar) {
  // step is the horizontal distance expected between the ball's spot and the wall; the direction
  // is not part of the check.
  struct Case {
    Rerora::MiniGameType type;
    float step;
  } cases[] = {{Rerora::MiniGameType::Crossbar, 2.0f}, {Rerora::MiniGameType::TargetShoting, 2.74f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameManager::isInCareerMode = true;
    Rerora::TierData tier;
    tier.miniGameType = c.type;
    tier.miniGameData.minigameType = c.type;
    tier.miniGameData.useWall = true;
    tier.miniGameData.wallConfig.wallConfig = 4;
    gm->StartGame(Rerora::GameType::MiniGame, Rerora::SinglePlayer, tier);
    // The start of the game may bring targets, and with targets present this placement would not
    // be the one under test. The two frames let the removal settle before the count is asserted to
    // be 0.
    targets->freeAllTarget(false);
    StepFrames(2);
    ASSERT_EQ(targets->GetActiveTargetsCount(), 0);
    engine::Transform* spot = data().playerShots->shotStartPosition->transform();
    walls->showWall = true;
    // No explicit configuration is passed, so the players come from the manager's own choice; only
    // the place is examined here.
    walls->ShowWall(spot, WallManager::WallPosition::Right, std::nullopt);
    const Vector3 offset = walls->wallTransform->position() - spot->position();
    EXPECT_NEAR(std::hypot(offset.x, offset.z), c.step, 1e-3);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4);
  }
}

TEST_F(WallTest, ServerRecordsAndConfiguredPlayers) {
  StartRace(4);
  Wall::WallData none;
  // Count is not a place but the record's way to say that no wall stands. The wall is hidden
  // first, so a record that showed it by mistake would be noticed.
  none.position = WallManager::WallPosition::Count;
  walls->HideWall();
  walls->ShowServerWall(none);
  EXPECT_FALSE(Shown());

  Wall::WallData record;
  record.position = WallManager::WallPosition::Center;
  record.configuration = std::vector<int32_t>{1, 0, 1, 0, 1};
  walls->ShowServerWall(record);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Standing(), (std::vector<bool>{true, false, true, false, true}));

  // Entries without five numbers are skipped; an empty list stands everybody.
  walls->ResetWallConfigTargetRace();
  // Three numbers instead of five: the entry is dropped with a warning and the list stays empty,
  // which the next placement relies on.
  walls->SetWallConfigTargetRace({1, 0, 2});
  EXPECT_TRUE(walls->WallConfig.empty());
  // Without a configuration in the record the players are drawn from the list, and the empty list
  // makes all five stand. This also replaces the 1, 0, 1, 0, 1 left by the previous record.
  record.configuration.reset();
  walls->ShowServerWall(record);
  EXPECT_EQ(Standing(), std::vector<bool>(5, true));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "instead of 5"));
}

TEST_F(WallTest, AShortServerConfigurationDrawsFromTheMatchSeed) {
  auto drawn = [&](int32_t seed) {
    data().randomSeed = seed;
    // Dropping the generator makes the next draw build a new one from data().randomSeed. The list
    // is emptied too, or a second call would draw from ten rows instead of five.
    walls->rng.reset();
    walls->ResetWallConfigFreeKicks();
    for (const char* row : {"11000", "01100", "00110", "00011", "10001"}) {
      std::vector<int32_t> e;
      // Turns each digit into a number, so "01100" becomes {0, 1, 1, 0, 0}.
      for (const char* c = row; *c != 0; ++c) e.push_back(*c - '0');
      walls->SetWallConfigFreeKicks(e);
    }
    // This game type makes the draw use the free-kick list filled above, not the target race list.
    data().gameType = Rerora::GameType::PenaltyKicks;
    std::vector<std::vector<bool>> out;
    Wall::WallData record;
    record.position = WallManager::WallPosition::Left;
    // Two numbers cannot describe five players, so each of the four placements draws a row from
    // the list instead of using the record.
    record.configuration = std::vector<int32_t>{1, 1};
    for (int32_t i = 0; i < 4; ++i) {
      walls->ShowServerWall(record);
      out.push_back(Standing());
    }
    return out;
  };
  const auto a = drawn(501);
  walls->rng = std::make_unique<Rerora::MatchRandom>(999);  // left from another match
  EXPECT_EQ(drawn(501), a);
}

TEST_F(WallTest, AMovingWallRunsBetweenItsEndsAndGlidesItsMeshes) {
  Wall& wall = *walls->wall;
  // Setup takes the wall's present place as its anchor, so the wall has to be positioned before it
  // is set up.
  wall.transform()->SetPositionAndRotation(Vector3{0, 0, 9}, engine::Quaternion::identity());
  Wall::WallData record;
  record.speed = 2;
  record.displacement = 4;
  wall.Setup(record);
  const Vector3 anchor = wall.anchorPos;
  // The ends lie half the displacement to each side: 4 / 2 = 2. At speed 2 one crossing takes 4 /
  // 2 = 2 seconds and a full round 4, so the wall is at a at time 0, at b at time 2 and at a again
  // at time 4.
  const Vector3 a = anchor + wall.transform()->right() * 2.0f, b = anchor - wall.transform()->right() * 2.0f;
  struct At {
    float t;
    Vector3 p;
  };
  for (const At at : {At{0, a}, At{1, anchor}, At{2, b}, At{3, anchor}, At{4, a}}) {
    const Vector3 p = wall.GetFutureWallWorldPosition(at.t);
    EXPECT_NEAR((p - at.p).magnitude(), 0, 1e-4) << at.t;
  }

  // A jump of the clock: colliders at once, meshes over 4 seconds.
  wall.Move(0);
  // The wall stood 2 m from its anchor at time 0 and belongs on it at time 1. The transform goes
  // there at once, while ghDisplace keeps the 2 m that the meshes still lag behind.
  wall.SmothOffsetToTime(1, 4);
  wall.Move(1);
  EXPECT_NEAR((wall.transform()->position() - anchor).magnitude(), 0, 1e-4);
  EXPECT_NEAR(wall.ghDisplace.magnitude(), 2.0f, 1e-3);
  // Half of the 4 seconds has passed, so half of the 2 m lag is left.
  StepSeconds(2.0);
  wall.Move(1);
  EXPECT_NEAR(wall.ghDisplace.magnitude(), 1.0f, 0.05f);
  // 2.0 + 2.1 goes just past the 4 seconds, so the lag can be compared with exact zero.
  StepSeconds(2.1);
  wall.Move(1);
  EXPECT_EQ(wall.ghDisplace, Vector3{});
}

TEST_F(WallTest, BadMotionNumbersGiveAStillWall) {
  // Zero, negative, NaN and infinite inputs all have to end as speed 0, which leaves the wall at
  // the place it had when it was set up, at whatever time is asked.
  Wall& wall = *walls->wall;
  for (const auto& [speed, disp] : std::vector<std::pair<float, float>>{
           {2, 0}, {2, -1}, {std::numeric_limits<float>::quiet_NaN(), 4}, {2, std::numeric_limits<float>::infinity()}}) {
    wall.transform()->SetPosition(Vector3{1, 0, 9});
    Wall::WallData record;
    record.speed = speed;
    record.displacement = disp;
    wall.Setup(record);
    EXPECT_EQ(wall.speed, 0);
    const Vector3 p = wall.GetFutureWallWorldPosition(3.3f);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_EQ(p, (Vector3{1, 0, 9}));
  }
}

}  // namespace

namespace {

TEST_F(WallTest, TheWallBlocksTargetColumnsUntilItIsHidden) {
  StartRace(4);
  auto& logic = targets->spawnLogic;
  // With the targets gone, an occupied cell can only come from the wall.
  targets->cleanAllTarget();
  targets->spawningLogic = Rerora::Targets::SpawningLogic::ClientSideMaster;
  walls->ResetWallCountInGK(8);
  walls->ShowWall();
  const int32_t p = static_cast<int32_t>(walls->lastWallPosition);
  // Position 0 blocks columns 0 and 1, position 1 the two outer columns 0 and 4, and the remaining
  // one columns 3 and 4.
  const std::vector<int32_t> blocked = p == 0 ? std::vector<int32_t>{0, 1} : p == 1 ? std::vector<int32_t>{0, 4}
                                                                                     : std::vector<int32_t>{3, 4};
  for (int32_t column = 0; column < 5; ++column) {
    const bool isBlocked = std::find(blocked.begin(), blocked.end(), column) != blocked.end();
    EXPECT_EQ(logic.Cell(column, 2), isBlocked ? 1 : 0) << column;
  }
  walls->HideWall();
  // A block fills a whole column. The checks read row 2 while the wall stands, row 0 after it is
  // hidden and row 1 below, so they do not lean on a single row.
  for (int32_t column = 0; column < 5; ++column) EXPECT_EQ(logic.Cell(column, 0), 0);

  // Only the device that places the targets releases a block.
  targets->spawningLogic = Rerora::Targets::SpawningLogic::ServerSide;
  targets->addWallBlock(2);
  targets->removeWallBlock(2);
  EXPECT_EQ(logic.Cell(4, 1), 1);
}

TEST_F(WallTest, FixedWavesHoldTheirSizeAndComeAtTheirThreshold) {
  StartRace(4);
  targets->cleanAllTarget();
  Rerora::Targets::TargetsSpawnLogic::MatchContext c;
  c.waveModeEnabled = true;
  c.targetShootingWaves = true;
  // Equal limits leave the draw no choice: each wave has 3 targets. With spawnAt 1, freeing one
  // leaves 2 and nothing comes; freeing another leaves 1, and the next wave brings the count back
  // to 3.
  c.waveConfig.minTargets = c.waveConfig.maxTargets = 3;
  c.waveConfig.spawnAt = 1;
  c.gameTime = 1000;
  // The context is captured by value, since the spawner asks for it again in later frames.
  targets->contextOverride = [c] { return c; };
  targets->spawningLogic = Rerora::Targets::SpawningLogic::ClientSideMaster;
  targets->spawnLogic.Initialize(*targets, 42, Rerora::Targets::SpawningLogic::ClientSideMaster);
  StepFrames(2);
  ASSERT_EQ(targets->GetActiveTargetsCount(), 3);
  targets->FreeTargetById(targets->GetActiveTargets().front()->uniqueId);
  StepFrames(2);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 2) << "two left is above the threshold";
  targets->FreeTargetById(targets->GetActiveTargets().front()->uniqueId);
  StepFrames(2);
  EXPECT_EQ(targets->GetActiveTargetsCount(), 3);
}

// A stage's downloaded wave counts that cannot hold: the smallest above the
// largest made the draw throw, and a largest at the top of the range overflowed.
TEST_F(WallTest, WaveCountsThatCannotHoldStillSpawnAWaveTheGridCanTake) {
  struct Case {
    int32_t least, most;
    int32_t lowest, highest;  // the wave that may come
  };
  // A least of 4 over a most of 2 gives exactly 2. The huge most is held to 15, the 5 columns by 3
  // rows of the grid.
  for (const Case& w : {Case{4, 2, 2, 2}, Case{1, std::numeric_limits<int32_t>::max(), 1, 15}}) {
    SCOPED_TRACE(w.most);
    StartRace(4);
    targets->cleanAllTarget();
    Rerora::Targets::TargetsSpawnLogic::MatchContext c;
    c.waveModeEnabled = true;
    c.targetShootingWaves = true;
    c.waveConfig.minTargets = w.least;
    c.waveConfig.maxTargets = w.most;
    c.gameTime = 1000;
    targets->contextOverride = [c] { return c; };
    targets->spawningLogic = Rerora::Targets::SpawningLogic::ClientSideMaster;
    targets->spawnLogic.Initialize(*targets, 42, Rerora::Targets::SpawningLogic::ClientSideMaster);
    StepFrames(2);
    EXPECT_GE(targets->GetActiveTargetsCount(), w.lowest);
    EXPECT_LE(targets->GetActiveTargetsCount(), w.highest);
    // Removes the override, so the next pass's StartRace runs on the match's own context.
    targets->contextOverride = nullptr;
  }
}

}  // namespace

// The duel's prediction of a wall hit, sent with the shot, looks where a moving
// wall will stand when the ball reaches its plane, not where it stands at the kick.
TEST_F(WallTest, TheShotsWallPredictionLooksWhereAMovingWallWillBe) {
  StartRace(4);
  Rerora::GameplayManagerStateData& d = data();
  ASSERT_TRUE(d.ballPhysics && d.playerShots);
  walls->ShowWall(Wall::WallData{});
  ASSERT_TRUE(walls->showWall);

  Rerora::Player::PlayerShots::ShotData shot;
  shot.start = Vector3{-2, 0.126f, 18};
  shot.target = shot.finalTarget = Vector3{-2, 1, 0};
  shot.flyingTime = 1;
  ASSERT_TRUE(d.ballPhysics->PrepareShot(shot, 1, 0));
  // Finds when the ball reaches the wall's plane at z = 9 by stepping 1 ms at a time. The limit of
  // 2 seconds ends the search for a ball that never gets there, and the assertion then fails the
  // test.
  float crossing = 0;
  while (d.ballPhysics->GetFuturePositionInTimeUnClamped(crossing).z > 9 && crossing < 2) crossing += 0.001f;
  ASSERT_LT(crossing, 2.0f);
  // The wall's time at the meeting when no extra delay is added: input lag, flight to the plane
  // and the match clock.
  const float base = d.inputLag + crossing + gm->GetMatchTime();

  // The wall runs 4 m across the ball's path: 2 m to its right at times 0 and 4, on it at 2.
  Wall& wall = *walls->wall;
  const float path = d.ballPhysics->GetFuturePositionInTimeUnClamped(crossing).x;
  // The anchor is 2 m right of the ball's path and the run reaches 2 m to each side, so the wall
  // stands on the path at time 2 and is farthest from it at times 0 and 4.
  wall.transform()->SetPositionAndRotation(Vector3{path + 2, 0, 9}, engine::Quaternion::identity());
  Wall::WallData record;
  record.speed = 2;
  record.displacement = 4;
  wall.Setup(record);

  struct Case {
    float standsAt;  // the wall's time now
    float meetsAt;   // its time when the ball reaches it
    bool hit;
  };
  // The two cases are opposites: off the path now but on it at the meeting, then on the path now
  // but away at the meeting. A check of the present place would get both wrong.
  for (const Case& c : {Case{0, 2, true}, Case{2, 4, false}}) {
    SCOPED_TRACE(c.meetsAt);
    wall.Move(c.standsAt);
    const Vector3 before = wall.transform()->position();
    // Picks the delay that makes base + delay equal meetsAt within the 4 second round. Adding 40,
    // ten whole rounds, keeps the value positive, because fmod keeps the sign of its input. With
    // base 5.5 and meetsAt 2: 36.5 mod 4 = 0.5, and 5.5 + 0.5 = 6, which is time 2 of the round.
    const float delay = std::fmod(c.meetsAt - base + 40.0f, 4.0f);
    EXPECT_EQ(d.playerShots->CheckFutureWallCollsion(d, *d.ballPhysics, shot.start, delay), c.hit);
    EXPECT_EQ(wall.transform()->position(), before) << "the wall is put back";
  }
}
