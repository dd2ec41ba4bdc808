/*
 * Drives the referee re-check through its requests and looks at what it answers. The fixture loads
 * the match scene and creates a Referee; Shot and Save build complete requests, and the tests vary
 * or spoil parts of them before sending. RefereeServices stands in for the game's services: it
 * supplies ball statistics and the direct-shot height, and stores the answers in shotAnswers and
 * saveAnswers. A list left empty means that the request was refused, so a list is cleared before
 * it is used again.
 */
#include "match/control/Referee.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "match/control/Rerora.h"
#include "presentation/CameraManager.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using engine::Vector3;
using Rerora::Referee;

// directHeight and knownBall let a test change what the referee is told without touching the
// request. The answer lists grow by one per call, so their size also shows a missing or doubled
// answer.
class RefereeServices : public match_test::ManualClock {
 public:
  float directHeight = 0;
  bool knownBall = true;
  std::vector<Vector3> shotAnswers;
  std::vector<bool> saveAnswers;
  // Levels 1 to 10 exist and the ball id is ignored, so a request for level 0 or 11 finds no
  // statistics.
  std::optional<BallLevelStat> BallLevelStats(int32_t, int32_t level) override {
    if (!knownBall || level < 1 || level > 10) return std::nullopt;
    return BallLevelStat{1, 1, 1};
  }
  float DirectShotHeight(Rerora::GameType) override { return directHeight; }
  void SendRefereeResponse(Vector3 result) override { shotAnswers.push_back(result); }
  void SendRefereeGoalkeeperResponse(bool saved) override { saveAnswers.push_back(saved); }
};

void Set(protocol::vector* v, Vector3 p) {
  v->set_x(p.x);
  v->set_y(p.y);
  v->set_z(p.z);
}

class RefereeTest : public match_test::GameplayTest<RefereeServices> {
 protected:
  // The scene must be loaded before a test calls Shot, which reads the goal's transform from the
  // game state.
  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
    referee = CreateWith<Referee>("Referee");
  }
  // A slow penalty swipe from 18 m, aimed a little right of the centre, at perfect height.
  protocol::referee_request Shot(float lateralError = 0, float verticalError = 0) const {
    const engine::Transform& goal = *gm->GetStateData().goalCenter;
    protocol::referee_request r;
    protocol::shot_taken* s = r.mutable_shot_taken();
    s->set_player_id("shooter");
    s->set_lateral_error(lateralError);
    s->set_vertical_error(verticalError);
    s->set_lateral_sign(1);
    s->set_vertical_sign(1);
    Set(s->mutable_ball_to_start(), Vector3{0, 0, 0});
    r.set_game_type(static_cast<int32_t>(Rerora::GameType::PenaltyKicks));
    r.set_animation_id(0);
    Set(r.mutable_input_start_pos(), Vector3{300, 100, 0});
    Set(r.mutable_input_end_pos(), Vector3{300, 230, 0});
    r.set_input_duration(1.0);
    // The swipe rises 130 pixels, from 100 to 230; at 0.01 units per pixel that is the 1.3 units
    // given here.
    r.set_input_length(1.3);
    r.set_lateral_input(0);
    Set(r.mutable_screen_size(), Vector3{1080, 1920, 0});
    r.set_screen_inches(5);
    r.set_adjust_y_val(0);
    r.set_screen_to_units(0.01);
    Set(r.mutable_last_destination(), goal.position() + Vector3{0.8f, 1, 0});
    Vector3 start = goal.position() + goal.forward() * 18;
    start.y = Rerora::Rerora::kBallRadius;
    Set(r.mutable_shoot_start_pos(), start);
    r.set_distance(protocol::referee_request::Near);
    r.set_position_index(3);
    r.set_ball_id(5000);
    r.set_ball_level(1);
    Set(r.mutable_auto_aim_offset(), Vector3{});
    r.set_skill_power(1);
    r.set_skill_accuracy(1);
    r.set_skill_curve(1);
    return r;
  }
  // Sends one request and returns its answer. A count other than one fails the test without
  // stopping it, and a zero vector then takes the place of a missing answer, so back() is not
  // called on an empty list.
  Vector3 Answer(const protocol::referee_request& r) {
    services->shotAnswers.clear();
    referee->OnRefereeRequest(r);
    EXPECT_EQ(services->shotAnswers.size(), 1u);
    return services->shotAnswers.empty() ? Vector3{} : services->shotAnswers.back();
  }
  Referee* referee = nullptr;
};

// Compares three answers to the same shot. With both signs 1, errors of 0.4 and 0.2 move the clean
// target by just those amounts and leave its depth alone. Raising the service's direct height to 5
// then makes the shot direct: its height is pinned to the ball's radius, so the 0.2 does not show,
// while the lateral error grows to 0.4 * 1.11 = 0.444.
TEST_F(RefereeTest, AnAccuracyOneDuelShotTakesItsErrorsInFullAndADirectShotKeepsItsHeight) {
  const Vector3 clean = Answer(Shot());
  // On target, at the goal plane.
  EXPECT_LT(std::fabs(clean.x - gm->GetStateData().goalCenter->position().x), 3.66f);
  EXPECT_GT(clean.y, 0.5f);
  const Vector3 missed = Answer(Shot(0.4f, 0.2f));
  EXPECT_FLOAT_EQ(missed.x - clean.x, 0.4f);
  EXPECT_FLOAT_EQ(missed.y - clean.y, 0.2f);
  EXPECT_FLOAT_EQ(missed.z, clean.z);

  services->directHeight = 5;
  const Vector3 direct = Answer(Shot(0.4f, 0.2f));
  EXPECT_FLOAT_EQ(direct.y, Rerora::Rerora::kBallRadius);
  EXPECT_FLOAT_EQ(direct.x - clean.x, 0.4f * 1.11f);
}

// Each case breaks one thing in an otherwise good shot and expects silence. The penalty table has
// six kicks, ids 0 to 5, so 6 and -1 are the nearest ids outside it.
TEST_F(RefereeTest, RequestsThatIndexTablesOutOfRangeOrCarryNoNumberGetNoAnswer) {
  struct Case {
    const char* name;
    // Takes the services too, because the unknown ball is spoiled there and not in the request.
    void (*spoil)(protocol::referee_request&, RefereeServices&);
  } cases[] = {
      {"ball level above the table", [](protocol::referee_request& r, RefereeServices&) { r.set_ball_level(11); }},
      {"ball level 0", [](protocol::referee_request& r, RefereeServices&) { r.set_ball_level(0); }},
      {"unknown ball", [](protocol::referee_request&, RefereeServices& s) { s.knownBall = false; }},
      {"kick animation outside the table", [](protocol::referee_request& r, RefereeServices&) { r.set_animation_id(6); }},
      {"negative kick animation", [](protocol::referee_request& r, RefereeServices&) { r.set_animation_id(-1); }},
      {"game type outside the three", [](protocol::referee_request& r, RefereeServices&) { r.set_game_type(7); }},
      {"swipe time not a number",
       [](protocol::referee_request& r, RefereeServices&) { r.set_input_duration(std::nan("")); }},
      {"no screen height", [](protocol::referee_request& r, RefereeServices&) { r.mutable_screen_size()->set_y(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unknown-ball case switches this off; left off, the cases after it would be refused for
    // that reason and prove nothing about their own.
    services->knownBall = true;
    services->shotAnswers.clear();
    protocol::referee_request r = Shot();
    c.spoil(r, *services);
    referee->OnRefereeRequest(r);
    EXPECT_TRUE(services->shotAnswers.empty());
  }
  EXPECT_GE(log().At(engine::LogLevel::Error).size(), 7u);
}

// The height is the shooter's: his screen's shape picks the touch lengths,
// whatever screen the device that re-checks has.
TEST_F(RefereeTest, TheShootersScreenShapeChoosesTheTouchLengthsOfTheHeight) {
  // Two sets with different touch lengths: 1000 / 2000 = 0.5 falls in the first, whose first
  // length is 1.3, and 1500 / 2000 = 0.75 reaches the second, where it is 0.9.
  Rerora::Cameras::CameraManager& cameras = *gm->GetStateData().cameraManager;
  cameras.camFovByAspectRatios.resize(2);
  cameras.camFovByAspectRatios[0].startFromAspectRatio = 0.5f;
  cameras.camFovByAspectRatios[0].perfectTouchLengths = {1.3f, 1.5f, 1.7f};
  cameras.camFovByAspectRatios[1].startFromAspectRatio = 0.75f;
  cameras.camFovByAspectRatios[1].perfectTouchLengths = {0.9f, 1.5f, 1.7f};
  protocol::referee_request narrow = Shot();
  Set(narrow.mutable_screen_size(), Vector3{1000, 2000, 0});
  protocol::referee_request wide = Shot();
  Set(wide.mutable_screen_size(), Vector3{1500, 2000, 0});
  // The same 1.3-unit swipe is perfect on the narrow screen (the perfect band's
  // height) and long on the wide one.
  EXPECT_FLOAT_EQ(Answer(narrow).y, Rerora::Rerora::shotPerfectHeight - 0.175f);
  EXPECT_GT(Answer(wide).y, Rerora::Rerora::shotPerfectHeight + 0.5f);

  cameras.camFovByAspectRatios.clear();
  services->shotAnswers.clear();
  referee->OnRefereeRequest(narrow);
  EXPECT_TRUE(services->shotAnswers.empty()) << "no set for the shooter's screen: no answer";
}

TEST_F(RefereeTest, ZeroSwipeTimeAndEqualFlightBoundsStillAnswerANumber) {
  protocol::referee_request r = Shot();
  // With time and length both 0, a speed taken as length over time would be 0 / 0, which is NaN;
  // the answer must still be finite.
  r.set_input_duration(0);
  r.set_input_length(0);
  const Vector3 fast = Answer(r);
  EXPECT_TRUE(std::isfinite(fast.x) && std::isfinite(fast.y) && std::isfinite(fast.z));
}

// Builds a save request in which the dive's local target equals the perfect one, so an aiming
// error plays no part in the verdict.
protocol::referee_request_goalkeeper Save(Vector3 localPerfect, Vector3 finalTarget, bool swipe) {
  protocol::referee_request_goalkeeper r;
  protocol::goalkeeper_outcome* o = r.mutable_goalkeeper_outcome();
  o->set_player_id("keeper");
  Set(o->mutable_local_perfect_plunge_target(), localPerfect);
  Set(o->mutable_local_plunge_target(), localPerfect);
  // An automatic dive's swipe travels as two zero points, as the keeper's device sends it.
  Set(r.mutable_start_pos(), swipe ? Vector3{500, 500, 0} : Vector3{});
  Set(r.mutable_end_pos(), swipe ? Vector3{700, 560, 0} : Vector3{});
  Set(r.mutable_last_shot_final_target(), finalTarget);
  r.set_last_shot_strength(0.6);
  r.set_gloves_skill(3);
  r.set_ball_eta(0.5);
  r.set_time(0);
  r.set_extra_time(0);
  return r;
}

TEST_F(RefereeTest, SaveRecheckVerdictsAndTheQuickAnswerOfAnAutomaticDive) {
  struct Case {
    const char* name;
    Vector3 perfect, target;
    bool swipe;
    std::vector<bool> answers;
  } cases[] = {
      {"automatic dive at a central ball", {0.2f, 1, 0}, {0.2f, 1, -20}, false, {true, true}},
      {"automatic dive, ball far over the bar", {0.2f, 1, 0}, {0.2f, 2.5f, -20}, false, {true, true}},
      {"swiped dive at a ball wide of the post", {1.5f, 1, 0}, {3.9f, 1, -20}, true, {false}},
      {"swiped dive at a ball over the bar", {0.3f, 1, 0}, {0.3f, 2.4f, -20}, true, {false}},
      {"swiped centre save in its window", {0.3f, 0.9f, 0}, {0.3f, 0.9f, -20}, true, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->saveAnswers.clear();
    referee->OnrefereeGoalkeeperRequest(Save(c.perfect, c.target, c.swipe));
    EXPECT_EQ(services->saveAnswers, c.answers);
  }
}

TEST_F(RefereeTest, NegativeKeeperTimesCountAsZeroAndADiveWithoutItsOutcomeIsNotAnswered) {
  protocol::referee_request_goalkeeper r = Save({0.3f, 0.9f, 0}, {0.3f, 0.9f, -20}, true);
  r.set_length(-3);
  r.set_ball_eta(-1);
  r.set_time(-2);
  r.set_extra_time(-0.5);
  // Read from the built message directly, because the answer is a bare verdict and would not show
  // the clamped numbers.
  const auto message = Referee::BuildMessage(r);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->length, 0);
  EXPECT_EQ(message->ballETA, 0);
  EXPECT_EQ(message->time, 0);
  EXPECT_EQ(message->extraTime, 0);

  r.clear_goalkeeper_outcome();
  services->saveAnswers.clear();
  referee->OnrefereeGoalkeeperRequest(r);
  EXPECT_TRUE(services->saveAnswers.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no answer"));
}

// A point the verdict is made of that the request lacks is no zero: the
// request gets no answer, neither the full verdict nor an automatic dive's
// quick one.
TEST_F(RefereeTest, ASaveRequestLackingAPointItIsJudgedByIsNotAnswered) {
  using Clear = void (*)(protocol::referee_request_goalkeeper&);
  const struct {
    const char* name;
    Clear clear;
  } cases[] = {
      {"swipe start", [](protocol::referee_request_goalkeeper& r) { r.clear_start_pos(); }},
      {"swipe end", [](protocol::referee_request_goalkeeper& r) { r.clear_end_pos(); }},
      {"the swipe", [](protocol::referee_request_goalkeeper& r) {
         r.clear_start_pos();
         r.clear_end_pos();
       }},
      {"the shot's final point", [](protocol::referee_request_goalkeeper& r) { r.clear_last_shot_final_target(); }},
      {"the dive's local target",
       [](protocol::referee_request_goalkeeper& r) { r.mutable_goalkeeper_outcome()->clear_local_plunge_target(); }},
      {"the perfect dive's local target", [](protocol::referee_request_goalkeeper& r) {
         r.mutable_goalkeeper_outcome()->clear_local_perfect_plunge_target();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    protocol::referee_request_goalkeeper r = Save({0.3f, 0.9f, 0}, {0.3f, 0.9f, -20}, true);
    c.clear(r);
    services->saveAnswers.clear();
    referee->OnrefereeGoalkeeperRequest(r);
    EXPECT_TRUE(services->saveAnswers.empty());
  }
  // The same request whole is answered.
  services->saveAnswers.clear();
  // The control for the cases above: it shows that their silence came from the cleared points and
  // not from the request itself.
  referee->OnrefereeGoalkeeperRequest(Save({0.3f, 0.9f, 0}, {0.3f, 0.9f, -20}, true));
  EXPECT_EQ(services->saveAnswers, std::vector<bool>{true});
}

}  // namespace
