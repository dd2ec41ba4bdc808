/*
 * Checks how a striker gets its spot, moves on from it, picks and times its kick, and how its shot
 * record is made, either from a received message or from the bot's aim. The placement fixture
 * builds the spots and two strikers and stores the strikers in the match data that is passed into
 * the calls, so a test sets the mode there first. OnStartGame then takes a spot, and moves,
 * placement, kicks and shot records build on the spot it took. The bot fixture adds a ball at the
 * prepared start position, from which ComputeAIShotData fills lastShot. Stub services feed in
 * preferences, the wall's future position or the countdown, and record what the strikers report
 * back.
 */
#include "match/striker/PlayerShots.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::GameType;
using Rerora::Player::PlayerShots;
using engine::Vector3;
using R = Rerora::Rerora;

}  // namespace

// ---- placement, network and bot shots ----

#include "engine/animation/Animator.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/MatchServices.h"
#include "testing/match/MatchTestFixture.h"
#include "match/striker/LookAtShotPos.h"
#include "match/striker/ShootPosition.h"
#include "match/striker/ShootPositionsGroup.h"
#include "match/wall/WallManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "protocol/match.pb.h"

namespace {

using Rerora::MiniGameType;
using Rerora::Stage::ShootPosition;
using Rerora::Stage::ShootPositionsGroup;
using Distance = PlayerShots::Distance;
using Positioning = PlayerShots::PositioningType;

// Answers the side preference from a plain field and records the calls the strikers make, so a
// test can count new shots and see which wall blocks were asked for.
struct StrikerServices : Rerora::MatchServices {
  // -1 is the striker's usual kicking side and 1 the other side, as the rows of the kick name test
  // show.
  int32_t shotPos = -1;
  int32_t newShots = 0;
  std::vector<int32_t> wallBlocks;
  int32_t ShotPosPreference() override { return shotPos; }
  void OnIngameSetupNewShot() override { ++newShots; }
  void ShowWallAtBlock(int32_t block) override { wallBlocks.push_back(block); }
};

// Stadium spots built in code: per distance a ring of three spots (index 0..2,
// x -2, 0, 2) for the shooting race and for penalty kicks, goal at the origin.
class StrikerPlacementTest : public match_test::GameplayTest<StrikerServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    gm = CreateWith<Rerora::GameplayManager>("Gameplay");
    goal = CreateObject("GoalCenter")->transform();
    // Penalty groups first: the race must still find its own.
    for (Distance d : {Distance::Near, Distance::Mid, Distance::Far}) MakeGroup(d, GameType::PenaltyKicks, 0.5f);
    // Both modes share the same three tags and differ only in gameType and in x, the penalty spots
    // being shifted by 0.5. A lookup that stopped at the first group with the right tag would hand
    // the race a penalty spot.
    for (Distance d : {Distance::Near, Distance::Mid, Distance::Far}) MakeGroup(d, GameType::Targets, 0);
    local = MakeStriker("Player", 0);
    other = MakeStriker("Opponent", 1);
    auto& d = data();
    d.goalCenter = goal;
    d.playerShots = local;
    d.otherPlayerShots = other;
    // The event is static and so outlives a single test. It is emptied here and again in TearDown,
    // because a test may subscribe a lambda that holds references to its own local vectors; a
    // later call into it would write to dead memory.
    PlayerShots::onStrikerShotReady.Clear();
  }
  void TearDown() override {
    PlayerShots::onStrikerShotReady.Clear();
    GameplayTest::TearDown();
  }

  // Builds one ring of three spots under a tagged group. The distance is used as an index into the
  // names and as a step in z, so Near, Mid and Far must keep the values 0, 1 and 2.
  void MakeGroup(Distance d, GameType type, float dx) {
    static const char* names[] = {"Near", "Mid", "Far"};
    auto* g = CreateObject(std::string("Group") + names[static_cast<int>(d)]);
    g->SetTag(std::string("ShotStartPositions") + names[static_cast<int>(d)]);
    auto* group = g->AddComponent<ShootPositionsGroup>();
    group->distance = d;
    group->gameType = type;
    ShootPosition* spots[3];
    for (int32_t i = 0; i < 3; ++i) {
      auto* s = CreateObject("Spot" + std::to_string(i), g);
      spots[i] = s->AddComponent<ShootPosition>();
      spots[i]->index = i;
      // Spot 2 at Mid, for example, stands at x -2 + 2 * 2 = 2 and z 16 + 4 * 1 = 20 for the race,
      // and at x 2.5 for penalties.
      s->transform()->SetPosition({-2.0f + 2.0f * static_cast<float>(i) + dx, 0, 16.0f + 4.0f * static_cast<float>(d)});
      s->transform()->SetForward({0, 0, -1});
    }
    // Linking needs a second pass, since a spot's next may not exist yet while the first loop
    // runs. The modulo closes the ring: spot 2 has next (2 + 1) % 3 = 0, and spot 0 has prev (0 +
    // 2) % 3 = 2.
    for (int32_t i = 0; i < 3; ++i) {
      spots[i]->next = spots[(i + 1) % 3];
      spots[i]->prev = spots[(i + 2) % 3];
    }
    group->head = spots[0];
    group->tail = spots[2];
  }

  // Puts the shooting component on one object and the animator with its look-at helper on a
  // separate model, which the component reaches through striker. The id doubles as the slot: 0 is
  // the local player, 1 the opponent, and the spots' HasPlayer flags are checked with the same
  // numbers.
  PlayerShots* MakeStriker(const std::string& name, int32_t id) {
    auto* shots = CreateObject(name)->AddComponent<PlayerShots>();
    shots->playerId = id;
    auto* model = CreateObject(name + "Model");
    auto* animator = model->AddComponent<engine::Animator>();
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // can't be used in a function that returns a pointer.
    EXPECT_TRUE(animator->SetController("Striker"));
    model->AddComponent<Rerora::Player::LookAtShotPos>()->animator = animator;
    shots->striker = model;
    return shots;
  }

  // Reads the mode from the spot's direct parent, so it relies on the spots being children of
  // their group and on the striker already having a spot.
  static GameType GroupType(const PlayerShots& s) {
    return s.shotStartPosition->transform()->parent()->GetComponent<ShootPositionsGroup>()->gameType;
  }

  engine::Transform* goal = nullptr;
  PlayerShots* local = nullptr;
  PlayerShots* other = nullptr;
};

// Each row starts a game in one mode and checks the spot, the distance and the walking direction
// together. The race starts at Near, at the head for slot 0 and at the tail for slot 1. The
// penalty modes start at Mid, and there the positioning chooses the index: Left 0, Right 2, and 1
// for both middle settings, which differ only in direction.
TEST_F(StrikerPlacementTest, FirstSpotByModeAndPositioning) {
  const struct {
    const char* name;
    GameType type;
    MiniGameType mini;
    Positioning positioning;
    bool opponent;
    Distance distance;
    int32_t index;
    bool forward;
  } cases[] = {
      {"race, slot 0 walks forward from the head", GameType::Targets, MiniGameType::TargetShoting, Positioning::Normal,
       false, Distance::Near, 0, true},
      {"race, slot 1 walks back from the tail", GameType::Targets, MiniGameType::TargetShoting, Positioning::Normal,
       true, Distance::Near, 2, false},
      {"race ignores the positioning", GameType::Targets, MiniGameType::TargetShoting, Positioning::MiddleLeft, false,
       Distance::Near, 0, true},
      {"penalty normal", GameType::PenaltyKicks, MiniGameType::TargetShoting, Positioning::Normal, true, Distance::Mid,
       0, true},
      {"penalty left", GameType::PenaltyKicks, MiniGameType::TargetShoting, Positioning::Left, false, Distance::Mid, 0,
       true},
      {"penalty right", GameType::PenaltyKicks, MiniGameType::TargetShoting, Positioning::Right, false, Distance::Mid,
       2, false},
      {"penalty middle left", GameType::PenaltyKicks, MiniGameType::TargetShoting, Positioning::MiddleLeft, false,
       Distance::Mid, 1, false},
      {"penalty middle right", GameType::PenaltyKicks, MiniGameType::TargetShoting, Positioning::MiddleRight, false,
       Distance::Mid, 1, true},
      {"keeper mini-game uses the penalty spots", GameType::MiniGame, MiniGameType::Goalkeeper, Positioning::Normal,
       false, Distance::Mid, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& d = data();
    d.gameType = c.type;
    d.miniGameType = c.mini;
    d.miniGameData.minigameType = c.mini;
    d.positioningType = c.positioning;
    d.useWall = false;
    PlayerShots* s = c.opponent ? other : local;
    s->OnStartGame(d);
    ASSERT_TRUE(s->shotStartPosition);
    EXPECT_EQ(s->currDistance, c.distance);
    EXPECT_EQ(s->shotStartPosition->index, c.index);
    EXPECT_EQ(s->moveDirection, c.forward);
    // Every mode other than the race is expected on a penalty group, which is how the keeper
    // mini-game row is covered without a group of its own.
    EXPECT_EQ(GroupType(*s), c.type == GameType::Targets ? GameType::Targets : GameType::PenaltyKicks);
    EXPECT_TRUE(s->shotStartPosition->HasPlayer(s->playerId));
    // The rows share the same two strikers and the same spots. Clearing the flags keeps one row's
    // occupant from satisfying or disturbing the HasPlayer check of the next.
    s->shotStartPosition->ResetFlags();
  }
}

// In a wall match both strikers walk the same way, unlike the plain race where the two slots go
// opposite ways. The direction has to come from the seed alone, so that two devices holding the
// same seed agree without exchanging it.
TEST_F(StrikerPlacementTest, WallMatchesDrawTheDirectionFromTheSeedOnBothDevices) {
  auto& d = data();
  d.gameType = GameType::Targets;
  d.useWall = true;
  bool seen[2] = {false, false};
  for (int32_t seed : {1, 2, 3, 5, 8, 13, 21, 34}) {
    d.randomSeed = seed;
    // Seeded differently from randomSeed, so a direction wrongly drawn from the shared generator
    // would not match by construction.
    d.universalRandom = Rerora::MatchRandom(seed + 1000);
    local->OnStartGame(d);
    other->OnStartGame(d);
    // The expected value repeats the rule: the first draw in 0 to 100 from a fresh generator,
    // where 50 itself still means backwards. Each striker must build its own generator; taking the
    // first and second draw from one would let them disagree.
    const bool expected = Rerora::MatchRandom(seed).Next(0, 100) > 50;
    EXPECT_EQ(local->moveDirection, expected) << seed;
    EXPECT_EQ(other->moveDirection, expected) << seed;
    seen[expected] = true;
    // The match's shared generator is untouched.
    EXPECT_EQ(d.universalRandom.Next(), Rerora::MatchRandom(seed + 1000).Next());
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "the seeds cover both directions";
}

// Starting at index 0, each move advances one spot, and every sixth move also steps the distance
// outwards. The two happen in the same call: the sixth move goes from index 2 to 0 and from Near
// to Mid, and the twelfth reaches Far.
TEST_F(StrikerPlacementTest, MovesOnThroughTheRingAndChangesDistanceOnTheSixthShot) {
  auto& d = data();
  d.gameType = GameType::Targets;
  local->OnStartGame(d);
  std::vector<int32_t> ready;
  PlayerShots::onStrikerShotReady.Subscribe([&ready](int32_t i) { ready.push_back(i); });

  std::vector<int32_t> indices;
  std::vector<Distance> distances;
  for (int32_t i = 0; i < 14; ++i) {
    ShootPosition* before = local->shotStartPosition.get();
    local->MoveToNextPosition(d, true);
    // The pointers are compared first because a move that stays on the same spot object must keep
    // its flag; only a spot that was really left has to be free of player 0.
    EXPECT_FALSE(before != local->shotStartPosition.get() && before->HasPlayer(0)) << "left the old spot";
    EXPECT_TRUE(local->shotStartPosition->HasPlayer(0));
    indices.push_back(local->shotStartPosition->index);
    distances.push_back(local->currDistance);
  }
  EXPECT_EQ(indices, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(distances[i], Distance::Near) << i;
  for (int32_t i = 5; i < 11; ++i) EXPECT_EQ(distances[i], Distance::Mid) << i;
  EXPECT_EQ(distances[11], Distance::Far);
  // The event carries the index of the spot just reached and fires once per move, so the recorded
  // list equals the list of indices read after each call.
  EXPECT_EQ(ready, indices);
  EXPECT_EQ(services->newShots, 14);

  // Never on from Far by this rule.
  for (int32_t i = 0; i < 12; ++i) local->MoveToNextPosition(d, true);
  EXPECT_EQ(local->currDistance, Distance::Far);

  // Without distance changes the counter stays.
  local->currDistance = Distance::Near;
  local->movesCounter = 0;
  // Eight moves exceed the six that would trigger a change. The false argument still lets the
  // striker walk on but leaves the counter alone.
  for (int32_t i = 0; i < 8; ++i) local->MoveToNextPosition(d, false);
  EXPECT_EQ(local->movesCounter, 0);
}

// In wall matches a call to MoveToNextPosition is only a request: it acts when a pending mark is
// set and consumes that mark. The distance then changes after three moves instead of six.
TEST_F(StrikerPlacementTest, WallMatchesMoveOnlyWhenAMoveIsPendingAndChangeDistanceOnTheThird) {
  auto& d = data();
  d.gameType = GameType::Targets;
  d.useWall = true;
  d.aiEnabled = true;
  local->OnStartGame(d);
  ShootPosition* start = local->shotStartPosition.get();
  local->MoveToNextPosition(d, true);
  EXPECT_EQ(local->shotStartPosition.get(), start) << "no move pending";
  for (int32_t i = 0; i < 3; ++i) {
    local->NeedToMove = 1;
    local->MoveToNextPosition(d, true);
    EXPECT_EQ(local->NeedToMove, 0);
  }
  EXPECT_EQ(local->currDistance, Distance::Mid);
  // Also shows that the refused call before the loop was not counted. Had it been, the change
  // would have come on the second pending move and the third would have left the counter at 1.
  EXPECT_EQ(local->movesCounter, 0);

  // The bot's own pending moves.
  ShootPosition* otherStart = (other->OnStartGame(d), other->shotStartPosition.get());
  // With the AI enabled the opponent's striker answers to AINeedToMove only. The ordinary mark is
  // set first and must leave it where it stands, so the two marks cannot be mixed up.
  other->NeedToMove = 1;
  other->MoveToNextPosition(d, true);
  EXPECT_EQ(other->shotStartPosition.get(), otherStart);
  other->AINeedToMove = 1;
  other->MoveToNextPosition(d, true);
  EXPECT_NE(other->shotStartPosition.get(), otherStart);
}

// Changing the distance keeps the spot index and swaps the group. The striker is first walked to
// index 1, because at index 0 a fall back to the head of the new group would look the same as
// keeping the number.
TEST_F(StrikerPlacementTest, NextDistanceWrapsFromFarToNearAndRedrawsThePracticeWall) {
  auto& d = data();
  d.gameType = GameType::Targets;
  d.isPractice = true;
  local->OnStartGame(d);
  local->MoveToNextPosition(d, false);
  ASSERT_EQ(local->shotStartPosition->index, 1);
  local->currDistance = Distance::Far;
  local->MoveToNextDistance(d);
  EXPECT_EQ(local->currDistance, Distance::Near);
  EXPECT_EQ(local->shotStartPosition->index, 1) << "the same spot number at the new distance";
  // Exactly one block request means that neither the start nor the plain move asked for one; only
  // the distance change redraws the wall. The block is random, so just its range, 0 to 2, is
  // checked.
  ASSERT_EQ(services->wallBlocks.size(), 1u);
  EXPECT_GE(services->wallBlocks[0], 0);
  EXPECT_LT(services->wallBlocks[0], 3);
}

// Recomputes the striker's standing point by hand and checks that ClampDirection measures from
// there and not from the marked spot. The direction is passed by reference and corrected in place,
// while dMin and dMax come back as the nearest and farthest of the two posts and the goal centre.
TEST_F(StrikerPlacementTest, TheDirectionClampMeasuresFromWhereTheStrikerStands) {
  auto& d = data();
  d.gameType = GameType::Targets;
  // In the race the opponent stands beside its spot: turned about the goal
  // and a step back.
  other->OnStartGame(d);
  // If either offset were zero, the spot and the standing point would be closer together or the
  // same, and the test could pass while measuring from the wrong place.
  ASSERT_NE(other->offsetAngle, 0.0f);
  ASSERT_NE(other->offsetDistance, 0.0f);
  const Vector3 spot = other->shotStartPosition->transform()->position();
  const double turn = other->offsetAngle * M_PI / 180;
  // Rotation about the vertical axis through the goal centre at the origin, followed by the shift
  // in z. With a turn of 90 degrees, for instance, a spot at x 0, z 16 would land at x 16, z 0
  // before the shift.
  const double qx = spot.x * std::cos(turn) + spot.z * std::sin(turn);
  const double qz = -spot.x * std::sin(turn) + spot.z * std::cos(turn) - other->offsetDistance;
  const double toRight = std::hypot(3.6234 - qx, qz), toLeft = std::hypot(-3.6234 - qx, qz);
  const double toCentre = std::hypot(qx, qz);

  float dMin = 0, dMax = 0;
  Vector3 straight{0, 0, -1};
  other->ClampDirection(*goal, straight, dMin, dMax, true);
  EXPECT_NEAR(dMin, std::min({toRight, toLeft, toCentre}), 1e-4);
  EXPECT_NEAR(dMax, std::max({toRight, toLeft, toCentre}), 1e-4);

  // 6 degrees outside the post as seen from there: brought back to 3.
  const Vector3 q{static_cast<float>(qx), 0, static_cast<float>(qz)};
  const Vector3 post = (Vector3{3.6234f, 0, 0} - q).normalized();
  const Vector3 centre = (Vector3::zero() - q).normalized();
  Vector3 wide = engine::Quaternion::AngleAxis(6, Vector3::up()) * post;
  // Which sign of rotation leads outwards depends on which side the striker stands. If turning by
  // +6 brings the direction nearer to the centre than the post is, it went inwards and the other
  // sign is used.
  if (Vector3::Angle(centre, wide) < Vector3::Angle(centre, post))
    wide = engine::Quaternion::AngleAxis(-6, Vector3::up()) * post;
  other->ClampDirection(*goal, wide, dMin, dMax, true);
  EXPECT_NEAR(Vector3::Angle(post, wide), 3.0f, 1e-2);
  // The 3 degree check alone would also accept a direction 3 degrees inside the post, so the angle
  // to the centre has to confirm that the result still lies outside.
  EXPECT_GT(Vector3::Angle(centre, wide), Vector3::Angle(centre, post));
}

// Follows the order of a real shot: start, prepare, place. In penalties the start position is the
// spot itself with no sideways offset, so the comparisons can be exact, unlike in the race.
TEST_F(StrikerPlacementTest, NewShotAndPlacementFaceTheGoal) {
  auto& d = data();
  d.gameType = GameType::PenaltyKicks;
  d.positioningType = Positioning::Right;
  other->OnStartGame(d);
  other->PrepareNewShot(d);
  EXPECT_TRUE(other->startPosition.ExactlyEquals(other->shotStartPosition->transform()->position()));
  other->PlaceStriker(false, d, true);
  const engine::Transform* model = other->striker->transform();
  EXPECT_TRUE(model->position().ExactlyEquals(other->startPosition));
  EXPECT_NEAR(Vector3::Dot(model->forward(), other->direction), 1, 1e-5);
  EXPECT_FLOAT_EQ(model->localScale().x, 1.131f);
  auto* look = other->striker->GetComponent<Rerora::Player::LookAtShotPos>();
  EXPECT_TRUE(look->shotPos.ExactlyEquals(Vector3{-1.85f, 1, -19})) << "spot 2, clamped into the goal box";
}

// The name is built from two independent choices. The side gives the _Reversed ending, and the
// same preference gives opposite results for the local striker and the opponent; the speed gives
// _Weak, present at 0.5 and absent at 0.9. The idle pose must use the same side as the kick.
TEST_F(StrikerPlacementTest, KickNamesFollowTheKickingSide) {
  const struct {
    const char* name;
    GameType type;
    bool opponent;
    int32_t shotPos;
    float speed;
    const char* anim;
    const char* idle;
  } cases[] = {
      {"race, local, usual side, slow", GameType::Targets, false, -1, 0.5f, "Shot_Weak", "Idle"},
      {"race, local, other side, fast", GameType::Targets, false, 1, 0.9f, "Shot_Reversed", "Idle_Reversed"},
      {"race, opponent, usual side", GameType::Targets, true, -1, 0.9f, "Shot_Reversed", "Idle_Reversed"},
      {"race, opponent, other side", GameType::Targets, true, 1, 0.5f, "Shot_Weak", "Idle"},
      {"penalty, local, other side", GameType::PenaltyKicks, false, 1, 0.9f, "Shot_Reversed", "Idle_Reversed"},
      {"penalty, opponent, other side", GameType::PenaltyKicks, true, 1, 0.9f, "Shot", "Idle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& d = data();
    d.gameType = c.type;
    services->shotPos = c.shotPos;
    PlayerShots* s = c.opponent ? other : local;
    s->OnStartGame(d);
    // An id of -1 leaves the choice of kick to the speed; the stretched kick test passes explicit
    // ids instead.
    s->PrepareAnim(d, -1, c.speed);
    EXPECT_EQ(s->animName, c.anim);
    s->PlaceStriker(!c.opponent, d, false);
    auto* animator = s->striker->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.idle));
  }
}

// PlayShot returns the seconds until the foot meets the ball and stretches the animation to fit.
// The wanted time is impact + extraDelay - startTime, and the playback speed is impact divided by
// that time.
TEST_F(StrikerPlacementTest, StretchedKickFallsBackToALateStartWhenTooFast) {
  auto& d = data();
  d.gameType = GameType::Targets;
  local->OnStartGame(d);
  local->PrepareAnim(d, 0, 0.5f);  // Shot_Weak: impact at 0.7 s of 1.5 s
  auto* animator = local->striker->GetComponent<engine::Animator>();
  // Row one: 0.7 + 0.3 = 1.0 s, speed 0.7 / 1.0 = 0.7. Row two: 0.7 - 0.3 = 0.4 s would need 1.75,
  // so the clip runs at speed 1 from 0.3 / 1.5 = 0.2 of its length. Row three: 0.7 - 0.8 is below
  // zero, so the delay is ignored and the kick runs normally.
  const struct {
    float extraDelay, startTime, result, speed, normalizedTime;
  } cases[] = {
      {0.3f, 0, 1.0f, 0.7f, 0},          // slowed to meet the ball later
      {0, 0.3f, 0.4f, 1, 0.2f},          // 1.75 would be too fast: enter at 0.3 s
      {-0.8f, 0, 0.7f, 1, 0},            // negative speed: normal kick
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extraDelay);
    EXPECT_NEAR(local->PlayShot(d, c.extraDelay, c.startTime), c.result, 1e-5);
    EXPECT_NEAR(animator->speed(), c.speed, 1e-5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shot_Weak"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedTime, 1e-4);
  }
  d.gameType = Rerora::GameType::PenaltyKicks;
  local->PrepareAnim(d, 1, 0.9f);
  // Here the time to impact is about 0.654 s, shorter than the 0.7 s of the normal race kick
  // above.
  EXPECT_NEAR(local->PlayShot(d), 0.7f / 1.07f, 1e-5);
}

// What the sending device puts on the wire for its computed shot.
protocol::shot_taken Sent(const PlayerShots::ShotData& s, int32_t animationId) {
  auto vec = [](protocol::vector* v, Vector3 p) {
    v->set_x(p.x);
    v->set_y(p.y);
    v->set_z(p.z);
  };
  protocol::shot_taken m;
  m.set_player_id("u1");
  m.set_shot_id(0);
  vec(m.mutable_start(), s.start);
  vec(m.mutable_target(), s.target);
  vec(m.mutable_final_target(), s.finalTarget);
  vec(m.mutable_lateral_force(), s.lateralForce);
  m.set_flyingtime(s.flyingTime);
  m.set_exitangle(s.exitAngle);
  m.set_strength(s.strength);
  m.set_directshot(s.directShot);
  m.set_timestamp(3.5);
  m.set_input_lag(0);
  m.set_time_multiplier(1);
  m.set_position_index(s.positionIndex);
  m.set_distance(static_cast<protocol::shot_taken::distance_enum>(Rerora::Rerora::ConvertServerDistance(s.distance)));
  m.set_animation_id(animationId);
  m.set_speed(s.speed);
  m.set_compute_hit_wall(s.willHitWall);
  // The referee's error terms never reach the receiver's record.
  m.set_lateral_error(0.4);
  m.set_vertical_error(0.2);
  return m;
}

// The receiver starts on its own race spot, Near and index 2, while the message names Mid and
// index 1. It must therefore move to the sender's spot before the record is of use, and take the
// flag there.
TEST_F(StrikerPlacementTest, ReceivedShotBecomesTheSendersRecordOnTheSendersSpot) {
  auto& d = data();
  d.gameType = GameType::Targets;
  other->OnStartGame(d);
  ASSERT_EQ(other->currDistance, Distance::Near);

  PlayerShots::ShotData sent;
  sent.distance = Distance::Mid;
  sent.positionIndex = 1;
  sent.start = {0.1f, 0.126f, 20.3f};
  sent.target = {-2.71f, 1.93f, 0};
  sent.lateralForce = {1.25f, 0, -0.01f};
  sent.finalTarget = {-2.2f, 1.93f, 0};
  sent.flyingTime = 0.8732f;
  sent.exitAngle = 11.37f;
  sent.strength = 0.6421f;
  sent.directShot = true;
  sent.speed = 97;
  sent.willHitWall = -1;
  protocol::shot_taken wire;
  // The message goes through bytes and back rather than being handed over directly, so the exact
  // comparisons below also cover the wire format. Id 2 is the last valid kick of the race, and the
  // record for it is expected to be marked special.
  ASSERT_TRUE(wire.ParseFromString(Sent(sent, 3 - 1).SerializeAsString()));

  ASSERT_TRUE(other->SetupLastShotFromNetwork(d, wire));
  ASSERT_TRUE(other->shotStartPosition);
  EXPECT_EQ(other->currDistance, Distance::Mid);
  EXPECT_EQ(other->shotStartPosition->index, 1);
  EXPECT_TRUE(other->shotStartPosition->HasPlayer(1));
  const Vector3 spot = other->shotStartPosition->transform()->position();

  const PlayerShots::ShotData& got = other->lastShot;
  EXPECT_EQ(got.distance, sent.distance);
  EXPECT_EQ(got.positionIndex, sent.positionIndex);
  EXPECT_TRUE(got.start.ExactlyEquals(sent.start));
  EXPECT_TRUE(got.target.ExactlyEquals(sent.target));
  EXPECT_TRUE(got.lateralForce.ExactlyEquals(sent.lateralForce));
  EXPECT_TRUE(got.finalTarget.ExactlyEquals(sent.finalTarget));
  EXPECT_EQ(got.flyingTime, sent.flyingTime);
  EXPECT_EQ(got.exitAngle, sent.exitAngle);
  EXPECT_EQ(got.strength, sent.strength);
  EXPECT_EQ(got.directShot, sent.directShot);
  EXPECT_EQ(got.speed, 97);
  // A negative value has to survive the trip; a field that lost the sign would not come back as
  // -1.
  EXPECT_EQ(got.willHitWall, -1);
  EXPECT_TRUE(got.isSpecial);
  EXPECT_EQ(got.lateralError, 0);
  EXPECT_EQ(got.verticalError, 0);
  EXPECT_EQ(got.lateralSign, 0);
  EXPECT_EQ(other->RealSpeed, 97);
  // The opponent stands beside the spot in the race; the offset says how far.
  const Vector3 off = got.ballInterpolationOffset;
  EXPECT_NEAR(off.x, other->startPosition.x - spot.x, 1e-5);
  EXPECT_NEAR(off.z, other->startPosition.z - spot.z, 1e-5);
  EXPECT_GT(off.magnitude(), 0.1f);
}

// An id outside the table of the current mode must be refused before anything is changed. Valid
// ids are 0 to 2 in the race and 0 to 5 in penalties, so the rows probe just below and just above
// the ranges and one huge value.
TEST_F(StrikerPlacementTest, ReceivedShotWithAnUnknownKickIsDropped) {
  const struct {
    GameType type;
    int32_t animationId;
  } cases[] = {
      {GameType::Targets, -1},
      {GameType::Targets, 3},
      {GameType::PenaltyKicks, 6},
      {GameType::PenaltyKicks, 1 << 30},
  };
  PlayerShots::ShotData sent;
  sent.distance = Distance::Far;
  sent.positionIndex = 2;
  sent.flyingTime = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animationId);
    auto& d = data();
    d.gameType = c.type;
    other->OnStartGame(d);
    // A marker that differs from the message's flying time of 1, so a record that was partly
    // overwritten before the refusal would be noticed.
    other->lastShot.flyingTime = 0.25f;
    ShootPosition* before = other->shotStartPosition.get();
    const Distance distance = other->currDistance;
    // Cleared in each row, because the count below expects two errors: one from the full setup and
    // one from the direct animation call.
    log().Clear();
    EXPECT_FALSE(other->SetupLastShotFromNetwork(d, Sent(sent, c.animationId)));
    EXPECT_FALSE(other->PrepareAnimFromNetwork(d, c.animationId));
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "kick animation"), 2u);
    EXPECT_EQ(other->lastShot.flyingTime, 0.25f);
    // Spot, distance and flag must be as before. The message names Far, which neither mode starts
    // at, so a move made ahead of the id check would show.
    EXPECT_EQ(other->shotStartPosition.get(), before);
    EXPECT_EQ(other->currDistance, distance);
    EXPECT_TRUE(before->HasPlayer(1));
  }
  // The last rows of each table are still taken.
  data().gameType = GameType::PenaltyKicks;
  EXPECT_TRUE(other->PrepareAnimFromNetwork(data(), 5));
  EXPECT_EQ(other->animName, "Shot_Rabona");
}

class BotShotTest : public StrikerPlacementTest {
 protected:
  // Prepares the shot before creating the ball, since the ball is set at startPosition, raised by
  // its radius so that it rests on the ground. It is stored as otherBallPhysics, the ball the
  // opponent's shots start from.
  void SetUp() override {
    StrikerPlacementTest::SetUp();
    auto& d = data();
    d.gameType = GameType::Targets;
    other->OnStartGame(d);
    other->PrepareNewShot(d);
    auto* ballObject = CreateObject("BotBall");
    botBall = ballObject->AddComponent<Rerora::Ball::BallPhysics>();
    ballObject->transform()->SetPosition(other->startPosition + Vector3{0, R::kBallRadius, 0});
    d.otherBallPhysics = botBall;
  }
  Rerora::Ball::BallPhysics* botBall = nullptr;
};

// Runs the bot without a wall check. The curve pushes the ball sideways during flight, so the
// aimed point and the point where the ball ends differ, and the record has to hold both along with
// the force that links them.
TEST_F(BotShotTest, AimBecomesACurvedShotRecord) {
  auto& d = data();
  const Vector3 target{1.5f, 1.2f, 0};
  other->ComputeAIShotData(d, target, 0.5f, 0.3f, false, 0);
  const PlayerShots::ShotData& s = other->lastShot;
  const Vector3 S = botBall->transform()->position();
  EXPECT_TRUE(s.start.ExactlyEquals(S));
  EXPECT_EQ(s.strength, 0.5f);
  EXPECT_EQ(s.distance, Distance::Near);
  EXPECT_EQ(s.positionIndex, 2);
  // The keeper's side reads the kick's speed as the striker's own side does.
  EXPECT_GT(s.speed, 0);
  EXPECT_EQ(s.speed, other->RealSpeed);
  EXPECT_EQ(s.speed, Rerora::GameplayManager::calculateSpeed(other->speedPercent, *other, d.gameType));
  EXPECT_EQ(s.willHitWall, 0);
  EXPECT_FALSE(s.isSpecial);
  EXPECT_EQ(other->animName, "Shot_Weak_Reversed");
  EXPECT_GT(s.flyingTime, 0);
  // Ends on the goal plane at the aimed height, aimed off against the curve.
  EXPECT_NEAR(s.finalTarget.z, 0, 1e-4);
  EXPECT_EQ(s.finalTarget.y, target.y);
  EXPECT_EQ(s.target.y, target.y);
  // The horizontal axis lying in the ball's plane. The positive curve of 0.3 is expected to push
  // along it, so the dot product with the force must be +1 and not -1.
  const Vector3 n = Vector3::Cross(other->ballPlane.normal, Vector3::up()).normalized();
  EXPECT_GT(s.lateralForce.magnitude(), 0);
  EXPECT_NEAR(Vector3::Dot(s.lateralForce.normalized(), n), 1, 1e-4);
  // Distance covered under constant acceleration, a * t * t / 2. Starting from the end point and
  // taking this bend away gives the point a straight shot would have to aim at.
  const float bend = 0.5f * Vector3::Dot(s.lateralForce, n) * s.flyingTime * s.flyingTime;
  const Vector3 expectedAim = s.finalTarget - n * bend;
  EXPECT_NEAR(s.target.x, expectedAim.x, 1e-4);
  EXPECT_NEAR(s.target.z, expectedAim.z, 1e-4);
  EXPECT_TRUE(other->lastShotTarget.ExactlyEquals(s.target));

  // Harder means quicker, and it shows.
  const float slow = s.flyingTime;
  const int32_t slowSpeed = s.speed;
  other->ComputeAIShotData(d, target, 0.95f, 0.3f, false, 0);
  EXPECT_LT(other->lastShot.flyingTime, slow);
  EXPECT_GT(other->lastShot.speed, slowSpeed);
  EXPECT_EQ(other->lastShot.speed, other->RealSpeed);
  EXPECT_EQ(other->animName, "Shot_Reversed");
}

// The wall has a root but no members, so the check finds nothing to avoid. The curve of 0.3 is
// then dropped: aim and end point are both the target and the force is zero, unlike the same call
// without a wall check.
TEST_F(BotShotTest, WallCheckThatFindsNoMemberShootsStraight) {
  auto& d = data();
  auto* wallObject = CreateObject("Wall");
  auto* wall = wallObject->AddComponent<Rerora::WallManager>();
  wall->wallTransform = CreateObject("WallRoot")->transform();
  wall->wallTransform->SetPosition({0, 0, 9});
  d.wallManager = wall;
  d.useWall = true;
  const Vector3 target{1.5f, 1.2f, 0};
  other->ComputeAIShotData(d, target, 0.5f, 0.3f, true, 0);
  EXPECT_TRUE(other->lastShot.target.ExactlyEquals(target));
  EXPECT_TRUE(other->lastShot.finalTarget.ExactlyEquals(target));
  EXPECT_TRUE(other->lastShot.lateralForce.ExactlyEquals(Vector3::zero()));
  EXPECT_TRUE(wall->wallTransform->position().ExactlyEquals(Vector3{0, 0, 9}));
}

// Answers where the moving wall will be at a given time and keeps each time it was asked for, so a
// test can count the queries. Returning true says that the position was filled in.
struct FutureWallServices : StrikerServices {
  Vector3 future{0, 0, 9};
  std::vector<float> asked;
  bool FutureWallWorldPosition(float time, Vector3& position) override {
    asked.push_back(time);
    position = future;
    return true;
  }
};

// The wall must be tested where it will stand when the ball arrives, not where it is now. It waits
// at z 30, behind the ball, and the service reports z 9, so a check against the present position
// would find nothing and shoot straight.
TEST_F(BotShotTest, WallInTheWayBendsTheShotAroundTheOuterMember) {
  auto wallServices = std::make_shared<FutureWallServices>();
  Rerora::GameplayManager::SetServices(wallServices);
  auto& d = data();
  constexpr int32_t kWallLayer = 9;
  auto* localBall = CreateObject("Ball")->AddComponent<Rerora::Ball::BallPhysics>();
  // The mask is set on the local ball although the bot shoots the other one; without it the sweep
  // would not be limited to the wall's layer.
  localBall->wallMask = 1 << kWallLayer;
  d.ballPhysics = localBall;
  auto* wall = CreateObject("Wall")->AddComponent<Rerora::WallManager>();
  // Out of the way now; the moving wall will be in the way when the ball gets there.
  wall->wallTransform = CreateObject("WallRoot")->transform();
  wall->wallTransform->SetPosition({0, 0, 30});
  // The bot's line crosses z 9 near x 0.69: the middle member is hit just right of its centre.
  for (float x : {0.05f, 0.65f, 1.25f}) {
    auto* member = CreateObject("Member", wall->wallTransform->gameObject());
    member->transform()->SetLocalPosition({x, 1, 0});
    member->SetLayer(kWallLayer);
    member->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 2, 0.3f});
  }
  d.wallManager = wall;
  d.useWall = true;

  const Vector3 S = botBall->transform()->position();
  const Vector3 target{0, 1, 0};
  other->ComputeAIShotData(d, target, 0.5f, 0, true, 0.1f);
  const PlayerShots::ShotData& s = other->lastShot;
  ASSERT_EQ(wallServices->asked.size(), 1u);
  // The wall is shifted to its future position only for the check. Leaving it there would make the
  // visible wall jump.
  EXPECT_TRUE(wall->wallTransform->position().ExactlyEquals(Vector3{0, 0, 30})) << "put back";

  const Vector3 aim = s.target, E = s.finalTarget;
  EXPECT_EQ(aim.y, E.y);
  EXPECT_NEAR(Vector3::Dot(aim - E, other->ballPlane.normal), 0, 1e-3) << "aim on the plane through the end point";
  // Aimed past the left neighbour: 0.05 - [0.55, 0.7] - 1.5 x the hit's offset.
  const float t = (S.z - 9) / (S.z - aim.z);
  const float xAtWall = S.x + (aim.x - S.x) * t;
  EXPECT_LT(xAtWall, -0.5f);
  EXPECT_GT(xAtWall, -0.8f);
  // And bent back onto the end point.
  const float half = 0.5f * s.flyingTime * s.flyingTime;
  // The bend formula solved for the force: covering E - aim in the flying time takes 2 * (E - aim)
  // / (t * t).
  EXPECT_NEAR(s.lateralForce.x, (E.x - aim.x) / half, 1e-3);
  EXPECT_NEAR(s.lateralForce.z, (E.z - aim.z) / half, 1e-3);
  EXPECT_EQ(s.lateralForce.y, 0);
}

// Where the bot aims past the wall by where the member is hit (left or right
// of its centre) and which neighbours stand close (under 0.75 m). The bot's
// line crosses the wall near x 0.72; the aim passes the wall at x = the
// chosen member + or - a gap drawn in [0.55, 0.7], widened by 1.5 times the
// hit's offset.
TEST_F(BotShotTest, WallAvoidanceAimsPastTheSideTheHitAndNeighboursCallFor) {
  auto wallServices = std::make_shared<FutureWallServices>();
  Rerora::GameplayManager::SetServices(wallServices);
  auto& d = data();
  constexpr int32_t kWallLayer = 9;
  auto* localBall = CreateObject("Ball")->AddComponent<Rerora::Ball::BallPhysics>();
  localBall->wallMask = 1 << kWallLayer;
  d.ballPhysics = localBall;
  auto* wall = CreateObject("Wall")->AddComponent<Rerora::WallManager>();
  d.wallManager = wall;
  d.useWall = true;
  const Vector3 S = botBall->transform()->position();
  const Vector3 target{0, 1, 0};

  enum class Base { Hit, Left, Right };
  struct Case {
    const char* name;
    float hit, left, right;  // member x; the hit one is in the middle
    Base base;
    float sign;     // + past its right side, - past its left
    bool widened;   // the hit's offset from the centre is added
  };
  // Passing the hit member on the side that was hit adds no widening; crossing to its other side
  // or going round a neighbour does. In the first row the left neighbour is 1.0 away, so there is
  // room and the aim passes at 0.85 - gap. In the second both stand 0.6 away, so it goes past the
  // left one at 0.25 - gap - extra.
  const Case cases[] = {
      {"left of centre, no close left neighbour", 0.85f, -0.15f, 1.45f, Base::Hit, -1, false},
      {"left of centre, both close", 0.85f, 0.25f, 1.45f, Base::Left, -1, true},
      {"left of centre, only the left close", 0.85f, 0.25f, 1.85f, Base::Hit, +1, true},
      {"right of centre, no close right neighbour", 0.6f, 0.0f, 1.6f, Base::Hit, +1, false},
      {"right of centre, only the right close", 0.6f, -0.4f, 1.2f, Base::Hit, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = CreateObject("WallRoot");
    wall->wallTransform = root->transform();
    for (float x : {c.left, c.hit, c.right}) {
      auto* member = CreateObject("Member", root);
      member->transform()->SetLocalPosition({x, 1, 0});
      member->SetLayer(kWallLayer);
      member->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 2, 0.3f});
    }
    // Where the sweep meets the wall once it has moved in, to know the hit's offset.
    root->transform()->SetPosition({0, 0, 9});
    engine::RaycastHit probe;
    const Vector3 toTarget = target - S;
    // Repeats the bot's sweep with the wall at its future place. The radius is one and a half
    // times the scaled ball, so a near miss counts as a hit, and the contact point gives the
    // offset that the expected aim needs.
    ASSERT_TRUE(engine::Physics::SphereCast(S, 1.5f * R::kBallRadius * botBall->transform()->localScale().x,
                                            toTarget.normalized(), probe, toTarget.magnitude(), localBall->wallMask));
    ASSERT_NEAR(probe.transform()->position().x, c.hit, 1e-4) << "the middle member is the one hit";
    const float X = probe.point.x - c.hit;
    // Confirms that the row's name holds: with the line crossing near 0.72, a member at 0.85 is
    // hit left of its centre and one at 0.6 right of it.
    ASSERT_EQ(X < 0, c.hit > 0.7f);
    root->transform()->SetPosition({0, 0, 30});

    // The gap past the member is the bot's one draw: known by drawing it first.
    engine::Random::InitState(17);
    const float gap = engine::Random::Range(0.55f, 0.7f);
    // Seeded again so that the bot draws the very value just read. This works only while the gap
    // is the first draw inside ComputeAIShotData; another draw ahead of it would change the
    // expected aim.
    engine::Random::InitState(17);
    other->ComputeAIShotData(d, target, 0.5f, 0, true, 0.1f);
    const Vector3 aim = other->lastShot.target;
    const float t = (S.z - 9) / (S.z - aim.z);
    const float xAtWall = S.x + (aim.x - S.x) * t;
    const float base = c.base == Base::Hit ? c.hit : c.base == Base::Left ? c.left : c.right;
    const float extra = c.widened ? 1.5f * std::fabs(X) : 0.0f;
    EXPECT_NEAR(xAtWall, base + c.sign * (gap + extra), 1e-3f);
    // Removed at once, since a deferred destroy would leave this row's colliders in the scene for
    // the next row's sweep.
    engine::Object::DestroyImmediate(root);
  }
}

// Lets a test hold the countdown open and end it between frames.
struct CountdownServices : StrikerServices {
  bool countdown = true;
  bool IngameCountdownRunning() override { return countdown; }
};

// Follows the indicator through its life: hidden during the countdown, shown in the drawn colour,
// following the head, and put away when the striker is placed again.
TEST_F(StrikerPlacementTest, KeeperGameIndicatorWaitsForTheCountdownThenRidesAboveTheHead) {
  auto countdown = std::make_shared<CountdownServices>();
  Rerora::GameplayManager::SetServices(countdown);
  auto& d = data();
  d.gameType = GameType::MiniGame;
  d.miniGameType = MiniGameType::Goalkeeper;
  d.miniGameData.minigameType = MiniGameType::Goalkeeper;
  d.miniGameData.redBlueConfig.blueChance = 0;  // every draw is red
  auto* head = CreateObject("HeadJoint", other->striker.get());
  head->transform()->SetPosition({1, 1.6f, 16});
  auto* indicatorObject = CreateObject("RedBlueIndicator", other->striker.get());
  auto* particles = indicatorObject->AddComponent<engine::ParticleSystem>();
  // Starts inactive, and OnStartGame must leave redBlueIndicator pointing at it all the same, so a
  // search that skips inactive objects would not do.
  indicatorObject->SetActive(false);
  other->OnStartGame(d);
  ASSERT_EQ(other->redBlueIndicator.get(), particles);

  other->StartRoutine(other->ShowRedBlueIndicator());
  StepFrames(3);
  EXPECT_FALSE(indicatorObject->activeSelf()) << "not during the countdown";
  countdown->countdown = false;
  StepFrames(2);
  ASSERT_TRUE(indicatorObject->activeSelf());
  EXPECT_EQ(other->redBlueColor, 1);
  EXPECT_FLOAT_EQ(particles->startColor().r, 0.82f);
  EXPECT_FLOAT_EQ(particles->startColor().b, 0.12f);
  EXPECT_TRUE(other->MoveIndicator.valid());

  // The head moves both sideways and down to tell following from a fixed place. The indicator
  // keeps 0.7 above the joint: 1.5 + 0.7 = 2.2.
  head->transform()->SetPosition({1.5f, 1.5f, 16});
  StepFrames(1);
  EXPECT_NEAR(indicatorObject->transform()->position().x, 1.5f, 1e-6);
  EXPECT_NEAR(indicatorObject->transform()->position().y, 2.2f, 1e-6);

  // Placing the opponent's striker again puts the indicator away.
  other->PlaceStriker(false, d, false);
  EXPECT_FALSE(indicatorObject->activeSelf());
  EXPECT_FALSE(other->MoveIndicator.valid());
  // Read after PlaceStriker, because the indicator is a child of the model and moves with it. Only
  // the head is moved afterwards, so a follow routine still running would show as a change of
  // position.
  const Vector3 parked = indicatorObject->transform()->position();
  head->transform()->SetPosition(head->transform()->position() + Vector3{0.5f, 0, 0});
  StepFrames(1);
  EXPECT_TRUE(indicatorObject->transform()->position().ExactlyEquals(parked));
}

TEST(PlayerShotsGeometryTest, LinePlaneIntersectionRefusesNearlyParallelLines) {
  // Starts away from both expected results, so the checks prove that the function writes the point
  // on success and resets it to zero on refusal.
  Vector3 at{9, 9, 9};
  EXPECT_TRUE(PlayerShots::LinePlaneIntersection(at, {1, 1, 10}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}));
  EXPECT_TRUE(at.ExactlyEquals(Vector3{1, 1, 0}));
  // |dot| of 0.05 is still too flat.
  EXPECT_FALSE(PlayerShots::LinePlaneIntersection(at, {1, 1, 10}, {0.99875f, 0, -0.05f}, {0, 0, 1}, {0, 0, 0}));
  EXPECT_TRUE(at.ExactlyEquals(Vector3::zero()));
}

}  // namespace
