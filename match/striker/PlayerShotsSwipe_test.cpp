// The local shot from a finished swipe: its bounds, the post clamp, and a
// table of swipes checked against the shot's arithmetic worked through again
// here, in double precision, from the swipe up (ball and end rays, the post
// clamp, the swipe rating, flight-time bounds, height, exit angle, curve, the
// mode's aim row and the error model).

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/RefereeAdditionalData.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "match/striker/ShotsUtils.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::Player::PlayerInputs;
using Rerora::Player::PlayerShots;
using Rerora::Player::ShotsUtils;
using engine::Vector2;
using engine::Vector3;
using Distance = PlayerShots::Distance;
using ShotData = PlayerShots::ShotData;
using R = Rerora::Rerora;

// Replaces the match services for the fixture. What the shot code asks for is answered from public
// fields that a test sets beforehand, and what it reports is stored in `aims`, `gauges` and
// `luckyRecords` for checking afterwards. With the defaults no lucky shot runs, the offsets are
// zero and direct shots are off, so a test sets only what it needs.
class ShotServices : public Rerora::MatchServices {
 public:
  struct Aim {
    Vector3 finalTarget;
    int32_t accuracy;
    float arrival;
    bool crossbar;
  };
  struct Lucky {
    ShotData withOffset, withForce;
    bool fast;
  };
  bool lucky = false;
  Vector3 luckyWindDir{};
  float luckyWindAcc = 0;
  Vector3 raceAim{}, crossbarAim{};
  float directHeight = 0;
  int32_t level = 0;
  // Both lists only grow. A test that checks one shot must clear the list first or compare its
  // size before and after the shot.
  std::vector<Aim> aims;
  std::vector<Rerora::SwipeSpeedGauge> gauges;
  // Empty until a shot reports its lucky records, so a test can tell "not reported" from "reported
  // with zeros". A later report replaces the earlier one.
  std::optional<Lucky> luckyRecords;
  int32_t luckyGauges = 0;

  bool LuckyShotChallengeOnGoing() override { return lucky; }
  Vector3 LuckyShotWindDir() override { return luckyWindDir; }
  float LuckyShotWindAcceleration() override { return luckyWindAcc; }
  void SetLuckyShotRecords(const ShotData& withOffset, const ShotData& withForce, bool fast) override {
    luckyRecords = Lucky{withOffset, withForce, fast};
  }
  void ShowLuckyShotTouchSpeed(const PlayerShots&) override { ++luckyGauges; }
  // The request is recorded with `crossbar` false, while the answer is `raceAim` whatever was
  // asked. The crossbar version below differs in the flag and the answer, which shows which of the
  // two was called.
  Vector3 TargetsAutoAimOffset(Vector3 finalTarget, int32_t accuracy, float arrival) override {
    aims.push_back({finalTarget, accuracy, arrival, false});
    return raceAim;
  }
  Vector3 CrossbarAutoAimOffset(Vector3 finalTarget, int32_t accuracy, float arrival) override {
    aims.push_back({finalTarget, accuracy, arrival, true});
    return crossbarAim;
  }
  float DirectShotHeight(GameType) override { return directHeight; }
  int32_t PlayerLevel() override { return level; }
  int32_t ballId = 5000, ballLevel = 1;
  int32_t CurrentBallId() override { return ballId; }
  int32_t CurrentBallLevel() override { return ballLevel; }
  bool HasUIRoot() override { return true; }
  void ShowSwipeSpeedGauge(const Rerora::SwipeSpeedGauge& g) override { gauges.push_back(g); }
};

// ---- the reference arithmetic, in double precision ----

struct V {
  double x = 0, y = 0, z = 0;
  V() = default;
  V(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so that a single-precision value enters the double arithmetic only where the code
  // says so.
  explicit V(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  V operator+(V o) const { return {x + o.x, y + o.y, z + o.z}; }
  V operator-(V o) const { return {x - o.x, y - o.y, z - o.z}; }
  V operator*(double k) const { return {x * k, y * k, z * k}; }
  double Dot(V o) const { return x * o.x + y * o.y + z * o.z; }
  double Length() const { return std::sqrt(Dot(*this)); }
  // Needs a vector of non-zero length: a zero vector would be multiplied by infinity and give NaN
  // components.
  V Unit() const { return *this * (1 / Length()); }
};

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
// `t` is clamped, so results stay between `a` and `b`, and `a` may be the larger end. The flight
// time relies on that: it runs from tMax down to tMin as the rating rises.
double Lerp(double a, double b, double t) { return a + (b - a) * Clamp01(t); }
// An empty range gives 0 instead of a division by zero. A value outside the range gives 0 or 1.
double InverseLerp(double a, double b, double v) { return a != b ? Clamp01((v - a) / (b - a)) : 0; }

// Distance along a ray to a plane given by its normal and a point.
double PlaneDistance(V origin, V dir, V normal, V point) { return normal.Dot(point - origin) / normal.Dot(dir); }

// A horizontal vector turned by `degrees` about up.
V Turn(V v, double degrees) {
  // The height is dropped from the result. A positive angle turns a vector that points at the goal
  // (towards -z) towards -x: (0, 0, -1) turned by 2 degrees becomes about (-0.035, 0, -0.999).
  const double r = degrees * M_PI / 180;
  return {v.x * std::cos(r) + v.z * std::sin(r), 0, -v.x * std::sin(r) + v.z * std::cos(r)};
}

// The nine-entry tables start at ball value 2 and are read at value - 2; a ball of value 1 has no
// entry and takes a factor of 1. Power 5 on a free kick, for example, reads index 3 and gives
// 0.905 for the shortest time and 0.94 for the longest.
constexpr std::array<double, 9> kMinMult{0.955, 0.935, 0.92, 0.905, 0.885, 0.865, 0.843, 0.824, 0.804};
constexpr std::array<double, 9> kMaxMult{0.97, 0.96, 0.95, 0.94, 0.93, 0.91, 0.9, 0.88, 0.87};
constexpr std::array<double, 9> kPenaltyMinMult{0.976, 0.965, 0.955, 0.945, 0.934, 0.918, 0.91, 0.895, 0.884};
// The ten-entry curve tables start at value 1 and are read at curve - 1 without a range check, so
// a case's curve must lie between 1 and 10.
constexpr std::array<double, 10> kCapPenalty{4, 5.65, 6.75, 7.5, 8.25, 9.25, 10, 11, 13, 16};
constexpr std::array<double, 10> kCoefPenalty{0.134, 0.134, 0.134, 0.134, 0.144, 0.154, 0.164, 0.174, 0.183, 0.196};
constexpr std::array<double, 10> kCapFree{3.9, 5.4, 6.75, 8, 8.5, 9.1, 9.85, 10.75, 11.5, 12.75};
constexpr std::array<double, 10> kCoefFree{0.134, 0.134, 0.134, 0.134, 0.134, 0.134, 0.159, 0.184, 0.209, 0.234};
// Read at accuracy - 2. The last entry is 0, so at accuracy 10 the drawn errors no longer move the
// shot. The two assist tables below use the same index and begin with zeros, so no assist acts
// below accuracy 5.
constexpr std::array<double, 9> kErrorScale{0.85, 0.74, 0.65, 0.54, 0.44, 0.31, 0.19, 0.09, 0};
constexpr std::array<double, 9> kPostAssist{0, 0, 0, 0.04, 0.09, 0.19, 0.27, 0.345, 0.435};
constexpr std::array<double, 9> kBarAssist{0, 0, 0, 0.03, 0.06, 0.11, 0.14, 0.195, 0.245};

// The rows of the table are filled by position, so inserting or reordering a member changes the
// meaning of all the rows.
struct SwipeCase {
  const char* name;
  GameType type;
  MiniGameType mini;
  Distance distance;
  // The striker's spot across the pitch (at z 18) and its ring index.
  float spotX;
  int32_t spotIndex;
  // The ball lies this far behind its spot, off the ball plane.
  float ballDz;
  // `dx` and `dy` are pixels from a start 40 pixels below the ball's screen point, `duration` is
  // in seconds, and `lateral` is the curl input, whose sign picks the side.
  float dx, dy, duration, lateral;
  int32_t power, curve, accuracy;
  // 0 switches direct shots off, since the check asks for a height above zero.
  float directHeight;
  int32_t level;
  // `lucky` sets only the service's answer; the mini-game of the row has to be chosen to match.
  bool lucky, wind;
};

// Values that end up in the shot record are narrowed to float in `shot`. Those compared separately
// stay in double precision.
struct Expected {
  ShotData shot;
  int32_t animId = 0;
  double speedPercent = 0;
  V destination;
  // Holds a value only in modes that ask for auto-aim, so it also states whether a request is
  // expected at all.
  std::optional<ShotServices::Aim> aim;
  // The lucky shot's record with its wind and whether it counts as fast.
  V luckyTarget, luckyFinal;
  bool luckyFast = false;
};

// Builds the smallest scene a shot needs: a goal, a camera, a striker with its inputs, a spot and
// a ball. Tests place these and write a swipe into `inputs->lastTouch`, then call ComputeShotData
// and read `shots->lastShot`. Reference works from the same scene and swipe.
class ShotSwipeTest : public match_test::GameplayTest<ShotServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    PrepareScreen();
    gm = CreateWith<Rerora::GameplayManager>("Gameplay");
    // Stays at the origin. Reference takes the goal centre as (0, 0, 0) and the goal plane as z =
    // 0, so moving this object would break its numbers.
    goal = CreateObject("GoalCenter")->transform();
    gm->goalCenter = goal;
    auto* camObject = CreateObject("Camera");
    camObject->SetTag("MainCamera");
    cam = camObject->AddComponent<engine::Camera>();
    // The camera stands 3.5 m behind the ball and is turned half round to face the goal, so screen
    // right is world -x. A swipe with a positive `dx` therefore ends at a negative x.
    camObject->transform()->SetPositionAndRotation({0, 1.6f, 21.5f}, engine::Quaternion::Euler(6, 180, 0));
    auto* player = CreateObject("Player");
    shots = player->AddComponent<PlayerShots>();
    inputs = player->AddComponent<PlayerInputs>();
    shots->striker = CreateObject("Striker");
    spot = CreateObject("Spot")->AddComponent<Rerora::Stage::ShootPosition>();
    spot->transform()->SetForward({0, 0, -1});
    auto* ballObject = CreateObject("Ball");
    ballObject->SetTag("Ball");
    ball = ballObject->AddComponent<Rerora::Ball::BallPhysics>();
    auto& d = data();
    d.goalCenter = goal;
    d.playerShots = shots;
    d.playerInputs = inputs;
    d.ballPhysics = ball;
    // Straight in front of the goal until a test puts it elsewhere.
    shots->striker->transform()->SetPosition({0, 0, 18});
    ball->transform()->SetPosition({0, R::kBallRadius, 18});
    // The planes depend on the striker's spot and are stored in `shots`, so this has to be called
    // again whenever the spot moves, as Arrange does.
    shots->SetUpPlanes({0, 0, 18}, *goal);
  }

  // A swipe from just below the ball's screen point by (dx, dy) pixels.
  void Swipe(float dx, float dy, float duration, float lateral = 0) {
    // Read from the ball's current position, so the ball must be in place before a swipe is made.
    const Vector3 b = cam->WorldToScreenPoint(ball->transform()->position());
    PlayerInputs::TouchData t;
    t.startPostion = Vector2{b.x, b.y - 40};
    t.endPosition = t.startPostion + Vector2{dx, dy};
    t.duration = duration;
    t.length = Vector2{dx, dy}.magnitude() * Rerora::Player::InputUtils::screenToUnits();
    // The floor of 0.01 s keeps a swipe of zero duration from dividing by zero.
    t.speed = t.length / std::max(duration, 0.01f);
    t.lateralInput = lateral;
    inputs->lastTouch = t;
  }

  // Puts striker, spot and ball in place and the swipe into the input.
  void Arrange(const SwipeCase& c) {
    const Vector3 at{c.spotX, 0, 18};
    spot->transform()->SetPosition(at);
    spot->index = c.spotIndex;
    shots->shotStartPosition = spot;
    shots->striker->transform()->SetPosition(at);
    // Uses the spot and not the ball: a row with `ballDz` moves only the ball, which then lies off
    // the ball plane. That is the case in which the ray shift in Reference is not zero.
    shots->SetUpPlanes(at, *goal);
    shots->currDistance = c.distance;
    shots->ballPower = c.power;
    shots->ballCurve = c.curve;
    shots->ballAccuracy = c.accuracy;
    ball->transform()->SetPosition({c.spotX, R::kBallRadius, 18 + c.ballDz});
    // Wind is set for all rows, so that rows without `wind` prove that it is ignored and not
    // merely absent.
    ball->windDirection = Vector3{0.5f, 0.15f, 0}.normalized();
    ball->windAcceleration = 1.4f;
    auto& d = data();
    d.gameType = c.type;
    // The state names the mini-game in two places, and both are kept equal.
    d.miniGameType = c.mini;
    d.miniGameData.minigameType = c.mini;
    d.miniGameData.useWind = c.wind;
    services->directHeight = c.directHeight;
    services->level = c.level;
    services->lucky = c.lucky;
    services->luckyWindDir = Vector3{-1, 0, 0};
    services->luckyWindAcc = 0.9f;
    // The two auto-aim offsets differ in size and sign, so a mode that used the wrong one would
    // miss the expected target.
    services->raceAim = Vector3{0.31f, -0.12f, 0};
    services->crossbarAim = Vector3{-0.2f, 0.05f, 0};
    // Taken again after the ball has moved; a point read earlier would start the swipe below the
    // ball's previous place.
    const Vector3 b = cam->WorldToScreenPoint(ball->transform()->position());
    PlayerInputs::TouchData t;
    t.startPostion = Vector2{b.x, b.y - 40};
    t.endPosition = t.startPostion + Vector2{c.dx, c.dy};
    t.duration = c.duration;
    t.length = Vector2{c.dx, c.dy}.magnitude() * Rerora::Player::InputUtils::screenToUnits();
    t.lateralInput = c.lateral;
    inputs->lastTouch = t;
  }

  // The shot the swipe must give, worked out from the swipe up.
  Expected Reference(const SwipeCase& c, uint32_t seed) {
    // The swipe and the ball are read back from the scene, so Arrange must have run for the same
    // row. Modes with error draws also reset the random generator to `seed`.
    const PlayerInputs::TouchData& t = inputs->lastTouch;
    const bool penalty = c.type == GameType::PenaltyKicks;
    const bool mini = c.type == GameType::MiniGame;
    // The mini-game counts only when the game type is MiniGame. The duel rows also carry
    // TargetShoting, yet they are not treated as races.
    const bool race = c.type == GameType::Targets || (mini && c.mini == MiniGameType::TargetShoting);
    const bool crossbar = mini && c.mini == MiniGameType::Crossbar;
    const bool box = mini && c.mini == MiniGameType::BoxTakedown;
    const double stu = Rerora::Player::InputUtils::screenToUnits();
    Expected e;

    // The ball, the spot and the three planes.
    const V P(ball->transform()->position());
    const V S(c.spotX, 0, 18);
    const V up(0, 1, 0);
    // The ball plane turns with the spot while the goal plane does not. From x = 2.5 the direction
    // to the goal is (-2.5, 0, -18) / 18.17, about (-0.138, 0, -0.990), and the ball plane's
    // normal is its opposite.
    const V toGoal = (V(0, 0, 0) - S).Unit();
    const V ballNormal = toGoal * -1;
    const V goalNormal(0, 0, 1);

    // The end ray, shifted by the gap between the ball and its screen ray.
    const Vector3 b = cam->WorldToScreenPoint(ball->transform()->position());
    // The gap from the swipe's start to the ball's screen point. Adding it to the start makes
    // `ray0` pass through the ball, and `dY` is used again below for the height.
    const double dX = b.x - t.startPostion.x, dY = b.y - t.startPostion.y;
    const engine::Ray ray0 = cam->ScreenPointToRay(
        Vector3{static_cast<float>(t.startPostion.x + dX), static_cast<float>(t.startPostion.y + dY), 0});
    const engine::Ray ray1 = cam->ScreenPointToRay(Vector3{t.endPosition.x, t.endPosition.y, 0});
    const V o0(ray0.origin()), d0(ray0.direction()), o1(ray1.origin()), d1(ray1.direction());
    const V p0 = o0 + d0 * PlaneDistance(o0, d0, ballNormal, S);
    const V p1 = o1 + d1 * PlaneDistance(o1, d1, ballNormal, S);
    // `p0 - P` is how far the ball lies from where its screen ray meets the ball plane. Taking it
    // off `p1` keeps the swipe relative to the ball even when the ball is off the plane; with the
    // ball on the plane it is almost zero.
    const V aim = (p1 - (p0 - P) - o1).Unit();
    const double toGoalPlane = PlaneDistance(o1, aim, goalNormal, V(0, 0, 0));
    const double toField = PlaneDistance(o1, aim, up, V(0, R::kBallRadius, 0));
    // A ray that rises meets the field plane behind its origin, which gives a negative distance,
    // and then the goal plane decides. A ray that falls ends at whichever plane comes first, so a
    // low swipe can have its destination short of the goal. Only the direction to that point is
    // used later.
    e.destination = o1 + aim * (toField > 0 ? std::min(toField, toGoalPlane) : toGoalPlane);

    // The direction, halved and capped beyond the posts.
    V dir = V(e.destination.x - P.x, 0, e.destination.z - P.z).Unit();
    // The post lines run to x = ±3.6234, which is 7.32 * 0.495.
    V vR = V(7.32 * 0.495, 0, 0) - S, vL = V(-7.32 * 0.495, 0, 0) - S;
    const double dC = (V(0, 0, 0) - S).Length();
    double dMin = vR.Length(), dMax = vL.Length();
    vR = vR.Unit();
    vL = vL.Unit();
    if (dMax < dMin) std::swap(dMin, dMax);
    // The distance to the goal's centre is included because the posts alone can give an empty
    // range. From (0, 0, 18) both posts are 18.361 m away while the centre is 18 m away, so the
    // range becomes 18 to 18.361. Without this step, `ratio` below would divide by zero.
    dMin = std::min(dC, dMin);
    dMax = std::max(dC, dMax);
    const double maxErr = 4;
    // Both post lines are turned 2 degrees towards the middle of the goal. From straight in front
    // they move from about 11.4 to 9.4 degrees, so clamping starts slightly inside the posts.
    vR = Turn(vR, 2);
    vL = Turn(vL, -2);
    // The y part of a cross product, equal to the sine of the angle from the post line to the
    // shot. It is positive beyond the right post; for the left post a negative value means beyond.
    const double kR = vR.x * dir.z - dir.x * vR.z;
    const double kL = vL.x * dir.z - dir.x * vL.z;
    if (kR > 0) {
      const double th = std::atan2(kR, vR.z * dir.z + vR.x * dir.x) * 180 / M_PI;
      // Turning by `th` alone would put the shot on the post line. The second term gives back half
      // the excess, at most 4 degrees: 6 degrees beyond becomes 3, and 20 degrees beyond becomes
      // 4. The left side mirrors this with the signs reversed.
      dir = Turn(dir, th + std::max(-maxErr, -0.5 * th));
    } else if (kL < 0) {
      const double th = std::atan2(kL, dir.z * vL.z + vL.x * dir.x) * 180 / M_PI;
      dir = Turn(dir, th + std::min(maxErr, -0.5 * th));
    }
    const double dG = PlaneDistance(P, dir, goalNormal, V(0, 0, 0));
    const V G = P + dir * dG;

    // The swipe's rating, 0 slowest to 1 fastest.
    double s = 0.3 / t.duration;
    // Only swipes quicker than 0.3 s are rewarded for length and curl. Slower ones are rated by
    // duration alone, apart from the cut for short swipes on the next line.
    if (t.duration < 0.3) s += 2 * t.length + 0.038 * std::fabs(t.lateralInput);
    if (t.length < 0.7) s *= 0.85;
    double sMax = race ? 9.5 : 9.54;
    const double inches = Rerora::Player::InputUtils::screenInches();
    // The larger the screen, the lower the value that counts as fastest. There is no lower limit
    // here, so this reference suits screens of up to 20 inches, where a race's `sMax` is still 2.
    // LargeScreenShotTest works out the rating for bigger ones itself.
    if (inches > 5) {
      sMax -= 0.5 * (inches - 5);
    } else if (t.duration > 0.3) {
      sMax = 2;
    }
    const double r = (std::clamp(s, 0.73, sMax) - 0.73) / (sMax - 0.73);

    e.animId = r > 0.8 ? 1 : 0;
    const R::ShotAnim& A = penalty ? R::shotAnimationsPenalty[static_cast<size_t>(e.animId)]
                                   : R::shotAnimations[static_cast<size_t>(e.animId)];

    // Flight-time bounds.
    const double ratio = (dG - dMin) / (dMax - dMin);
    double tMin = 0, tMax = 0, extra = 0;
    switch (c.distance) {
      case Distance::Near:
        tMin = 0.441 + 0.05 * ratio, tMax = 0.855 + 0.05 * ratio, extra = 0.055;
        break;
      case Distance::Mid:
        // The keeper mini-game shares the duel's time window, but its kick `A` comes from the
        // free-kick table and its ball factors from the free-kick branch below.
        if (penalty || (mini && c.mini == MiniGameType::Goalkeeper)) {
          tMin = 0.654 + 0.2 * ratio - (c.spotIndex == 0 ? 0.056 : 0) + A.extraMinSpeed;
          tMax = 1.24 + 0.2 * ratio + A.extraMaxSpeed;
        } else {
          tMin = 0.48 + 0.03 * ratio, tMax = 0.945 + 0.03 * ratio, extra = 0.07;
        }
        break;
      default:
        tMin = 0.59 + 0.02 * ratio, tMax = 1.15 + 0.02 * ratio, extra = 0.08;
        break;
    }
    const double lat = std::fabs(t.lateralInput);
    // A hard curl lengthens the shortest flight, provided the ball has some curve. With lateral 60
    // and curve 10 the blend is 50.5 / 55 = 0.918 between 0.105 and 0.127, so about 0.125 s is
    // added. Races also get a longer slowest flight.
    if (lat > 9.5 && c.curve > 1) {
      tMin += Lerp(0.088 + 0.0017 * c.curve, 0.09 + 0.0037 * c.curve, (lat - 9.5) / 55);
      if (race) tMax += extra;
    }
    const bool powered = c.power >= 2 && c.power <= 10;
    const size_t pi = static_cast<size_t>(powered ? c.power - 2 : 0);
    if (penalty) {
      // In duels accuracy moves the longest flight time: accuracy 1 takes 0.0123 s off and
      // accuracy 6 adds 0.0552 s. A strong shot keeps a tenth of that. Ball power then shortens
      // only the minimum, where a free kick scales both ends.
      double err = std::clamp(c.accuracy, 1, 10) * 0.0135 - 0.0258;
      if (A.specialMove == R::specialMoves::strong_shot) err *= 0.1;
      tMax += err;
      tMin *= powered ? kPenaltyMinMult[pi] : 1;
    } else {
      tMin *= powered ? kMinMult[pi] : 1;
      tMax *= powered ? kMaxMult[pi] : 1;
    }
    const double T = Lerp(tMax, tMin, r);
    // Runs against its name: 0 is the fastest swipe and 100 the slowest, which equals 100 * (1 -
    // r). Code further down that needs the speed itself uses 100 minus this value.
    e.speedPercent = 100 * (T - tMin) / (tMax - tMin);

    // Height, measured from the ball's screen height.
    const double adjY = std::min(dY * stu, 0.0);
    // The swipe counts from the ball's screen height unless it began at least 0.65 units above the
    // ball, in which case its whole length counts. The rows start 40 pixels below, so `dy` = 500
    // counts as 460 pixels.
    const double touchLength = (t.endPosition.y - t.startPostion.y) - (adjY > -0.65 ? dY : 0);
    const size_t di = static_cast<size_t>(c.distance);
    // The ideal lengths and maximum heights come from the game's own tables, so this checks how
    // they are used and not what they contain.
    const double L0 = Rerora::Player::ShotsUtils::PerfectTouchLengths()[di];
    const double hMax = std::array<double, 3>{R::shotMaxHeightNear, R::shotMaxHeightMid, R::shotMaxHeightFar}[di];
    const double u = stu * touchLength - L0;
    // A swipe longer than ideal raises the shot in a straight line, reaching `hMax` at an excess
    // of 1.4 * L0. A shorter one lowers it by a fourth power, which is gentle at first: short by
    // 0.255 * L0 costs only 0.0625 m, while 0.51 * L0 brings it down to the ground.
    double off = u > 0 ? Lerp(0, hMax - 1, InverseLerp(0, 1.4 * L0, u)) : std::max(-1.0, -std::pow(u / (0.51 * L0), 4));
    // Replaces the result near the ideal length with one fixed height, 0.825 m, so small
    // differences there do not show.
    if (u > -0.1 && u < 0.3) off = -0.175;
    const double H = std::max(0.0, 1 + off);

    // Exit angle.
    const double q = Clamp01(H / 2.44);
    double eMin = -11, eMax = 5 * q;
    if (c.distance == Distance::Mid) {
      if (penalty) {
        eMax = 0.9 * 2.6 * q + A.extraAngle;
        eMin = A.extraAngle - 15.5;
      } else {
        eMax = 2.6 * q;
      }
    }
    if (c.distance == Distance::Far) eMax = 1.2 * q;
    // The fastest flight leaves at `eMax` and the slowest at `eMin`. For a near shot 0.825 m high,
    // `eMax` is 5 * 0.825 / 2.44, about 1.69 degrees, against -11 for the slowest.
    const double exitAngle = Lerp(eMax, eMin, InverseLerp(tMin, tMax, T));

    // Curve.
    const size_t ci = static_cast<size_t>(c.curve - 1);
    double cap = penalty ? kCapPenalty[ci] * A.lateralMult : kCapFree[ci];
    double coef = penalty ? kCoefPenalty[ci] : kCoefFree[ci];
    if (!penalty && c.distance == Distance::Mid) cap *= 1.2;
    // From far, a free kick with curve 10 has a cap of 22.75 and a coefficient of 0.284, so
    // lateral 60 gives 17.04 and stays under the cap.
    if (!penalty && c.distance == Distance::Far) cap += 10, coef += 0.05;
    const double L = std::clamp(coef * t.lateralInput, -cap, cap);
    double red = 0;
    // Very strong curl loses part of its effect on fast swipes. The loss grows between 70 and 85
    // percent speed up to 0.55, less 0.035 for each point of curve: curve 6 still loses 0.34 at
    // full speed and curve 10 loses 0.2.
    if (lat > 40) red = std::max(0.0, Lerp(0, 0.55, Clamp01((100 - e.speedPercent - 70) / 15)) - 0.035 * c.curve);
    const double a = L / T / T * (1 - red);
    // The horizontal axis across the shot, taken from the spot's direction to the goal. Straight
    // in front it is (-1, 0, 0), so positive curl bends the ball towards screen right.
    const V side = V(ballNormal.y * up.z - ballNormal.z * up.y, ballNormal.z * up.x - ballNormal.x * up.z,
                     ballNormal.x * up.y - ballNormal.y * up.x)
                       .Unit();
    // Constant acceleration over the flight, which works out to half of `L` after the reduction.
    // The aim is moved back by this much so that the curve carries the ball to `G`.
    const double drift = 0.5 * a * T * T;
    const double Ax = G.x - drift * side.x, Az = G.z - drift * side.z;

    // Flat shots at ball height fly a little slower.
    const bool direct = c.directHeight > 0 && H - P.y < c.directHeight;
    const double Y = direct ? P.y : H;
    // Only the flight time grows. The exit angle and the acceleration were worked out from `T`,
    // while the strength uses the longer time, so a direct shot never reaches strength 1.
    const double T2 = direct ? T * (1 + R::directShotSlowdown) : T;
    const double strength = 1 - InverseLerp(tMin, tMax, T2);

    V target(Ax, Y, Az), final(G.x, Y, G.z);
    int32_t latSign = 1, verSign = 1;
    double latErr = 0, verErr = 0;
    if (race || crossbar) {
      const V o(crossbar ? services->crossbarAim : services->raceAim);
      // The kick's impact time is chosen by the final strength and not by `e.animId`. The two can
      // differ when the direct-shot slowdown lowers the strength past 0.8.
      const size_t k = strength > 0.8 ? 1 : 0;
      e.aim = ShotServices::Aim{Vector3{static_cast<float>(G.x), static_cast<float>(Y), static_cast<float>(G.z)},
                                c.accuracy,
                                static_cast<float>(R::shotAnimations[k].impactTime + T2 + gm->GetMatchTime()),
                                crossbar};
      // Auto-aim moves only the aim point; the final target stays where the swipe pointed.
      target = target + o;
    } else if (!box && !c.lucky) {
      // Starting from the seed the shot itself was given makes the four draws match, but only
      // while their order, types and ranges equal those in the shot code.
      engine::Random::InitState(seed);
      const double le = engine::Random::Range(0.368f, 0.52f);
      const double ve = engine::Random::Range(0.158f, 0.25f);
      const int32_t ls = engine::Random::Range(0, 100);
      const int32_t vs = engine::Random::Range(0, 100);
      double m = 1, postAssist = 0, barAssist = 0;
      if (c.accuracy >= 2 && c.accuracy <= 10) {
        const size_t i = static_cast<size_t>(c.accuracy - 2);
        m = kErrorScale[i], postAssist = kPostAssist[i], barAssist = kBarAssist[i];
      }
      const double sp = 100 - e.speedPercent;
      // Very fast swipes increase the error: at 90 percent the factor is 1.504, and at full speed
      // 1.56. Slower swipes are unaffected.
      if (sp >= 85) m *= 1 + 0.0056 * sp;
      if (c.level >= 12) m *= 1.03;
      double latOff = le * m, verOff = ve * m;
      // A direct shot stays at ball height, so it drops the vertical error and takes 11 percent
      // more sideways.
      if (direct) latOff *= 1.11, verOff = 0;
      latSign = ls > 49 ? 1 : -1;
      verSign = vs > 49 ? 1 : -1;
      target = V(Ax + latOff * latSign, Y + verOff * verSign, Az);
      final = V(G.x + latOff * latSign, Y, G.z);
      // The inner edges depend on the spot's index, and indexes from 3 upwards share the last
      // entry.
      const double left = std::array<double, 4>{3.57, 3.45, 3.58, 3.5}[std::min<size_t>(3, c.spotIndex)];
      const double right = std::array<double, 4>{3.57, 3.58, 3.45, 3.5}[std::min<size_t>(3, c.spotIndex)];
      const double curveScale = std::array<double, 4>{0.1255, 0.117, 0.117, 0.125}[std::min<size_t>(3, c.spotIndex)];
      const double x = final.x, ax = std::fabs(x);
      // Rescues a shot that ends only just outside a post. With accuracy 9 at spot 1, an uncurved
      // shot ending at x = -3.6 lies between 3.45 and 3.795 from the middle, so both x values are
      // scaled by 3.45 / 3.6 and it ends on the edge.
      if (postAssist > 0 && ((x < 0 && left < ax && ax < left + postAssist) ||
                             (x > 0 && right < ax && ax < right + postAssist))) {
        // Brings a curling shot further in: at spot 1 an acceleration of 4 adds 0.117 * 4 = 0.468
        // m. Values below 2 add nothing, and so do all negative ones.
        const double qc = curveScale * std::fabs(std::clamp(std::fabs(a) < 2 ? 0.0 : a, 0.0, 7.0));
        const double f = ((x < 0 ? left : right) - qc) / ax;
        target.x *= f;
        final.x *= f;
      }
      const double h = sp >= 77 ? 2.285 : 2.187;
      // Lowers a shot that would pass just over the bar. At accuracy 8 and medium speed the band
      // is 2.187 to 2.327 m, so an aim of 2.3 m drops to 2.187. Shots ending 4 m or more from the
      // middle are left alone.
      if (barAssist > 0 && h < target.y && target.y < h + barAssist && std::fabs(final.x) < 4) target.y = h;
      final.y = target.y;
      // The draws are recorded before scaling, so they stay within their drawn ranges even at
      // accuracy 10, where they have no effect.
      latErr = le;
      verErr = ve;
    }
    // The crossbar row has wind switched on but must come out unchanged. Where wind applies, both
    // points move 0.6 * 1.4 = 0.84 m along its direction.
    if (c.wind && (race || box)) {
      const V w = V(ball->windDirection) * (0.6 * ball->windAcceleration);
      target = target + w;
      final = final + w;
    }

    ShotData& shot = e.shot;
    auto f3 = [](V v) { return Vector3{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; };
    shot.distance = c.distance;
    shot.positionIndex = c.spotIndex;
    // The start is the spot raised by the ball's radius, even when the ball has rolled away from
    // the spot.
    shot.start = f3(S + V(0, R::kBallRadius, 0));
    shot.target = f3(target);
    shot.finalTarget = f3(final);
    shot.lateralForce = f3(side * a);
    shot.flyingTime = static_cast<float>(T2);
    shot.exitAngle = static_cast<float>(exitAngle);
    shot.strength = static_cast<float>(strength);
    shot.directShot = direct;
    shot.lateralError = static_cast<float>(latErr);
    shot.verticalError = static_cast<float>(verErr);
    shot.lateralSign = latSign;
    shot.verticalSign = verSign;
    // km/h shown for the swipe.
    const double pt = (c.power - 1) / 9.0;
    const double low = Lerp(25, 37, pt), high = Lerp(150, 225, pt);
    // Cut to whole km/h, not rounded. In duels the slow end depends on accuracy, from 25 at
    // accuracy 1 down to 16 at 10. With power 4 the fast end is 150 + 75 / 3 = 175.
    shot.speed = static_cast<int32_t>(
        Lerp(penalty ? 26.0 - c.accuracy : low, high, std::max(100 - e.speedPercent, 0.0) / 100));

    if (c.lucky) {
      const double sp = std::max(100 - e.speedPercent, 0.0);
      // The lucky wind moves both points of the extra record, by 15 percent less when the shot
      // counts as fast.
      e.luckyFast = sp >= 80;
      const V w = V(services->luckyWindDir) * (services->luckyWindAcc * (e.luckyFast ? 0.85 : 1.0));
      e.luckyTarget = V(Ax, Y, Az) + w;
      e.luckyFinal = V(G.x, Y, G.z) + w;
    }
    return e;
  }

  // The screen is read once, when the controller is made.
  virtual void PrepareScreen() {}

  static void ExpectNear(Vector3 got, V want, double tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }

  engine::Transform* goal = nullptr;
  engine::Camera* cam = nullptr;
  PlayerShots* shots = nullptr;
  PlayerInputs* inputs = nullptr;
  Rerora::Stage::ShootPosition* spot = nullptr;
  Rerora::Ball::BallPhysics* ball = nullptr;
};

TEST_F(ShotSwipeTest, SwipesBecomeShotsWithinTheirBounds) {
  struct Case {
    const char* name;
    GameType type;
    float dx, dy, duration, lateral;
  };
  const Case cases[] = {
      {"straight, medium pace", GameType::Targets, 0, 500, 0.25f, 0},
      {"to the right, fast", GameType::Targets, 160, 520, 0.08f, 0},
      {"to the left, curled", GameType::Targets, -150, 480, 0.2f, 25},
      {"duel, slow and high", GameType::PenaltyKicks, 40, 700, 0.6f, -15},
      {"duel, fast curl", GameType::PenaltyKicks, -60, 450, 0.05f, 45},
  };
  for (const Case& c : cases) {
    auto& d = gm->GetStateData();
    d.gameType = c.type;
    Swipe(c.dx, c.dy, c.duration, c.lateral);
    ASSERT_TRUE(shots->ComputeShotData(d, nullptr)) << c.name;
    const PlayerShots::ShotData& s = shots->lastShot;
    int32_t row = shots->animId;
    const auto& anim = c.type == GameType::PenaltyKicks ? R::shotAnimationsPenalty[static_cast<size_t>(row)]
                                                        : R::shotAnimations[static_cast<size_t>(row)];
    // The shot's own distance ratio is not exposed, so its window is bracketed by the minimum at
    // ratio 0 and the maximum at ratio 1.
    float tMin, tMax;
    // Distance ratio spans 0..1; the bounds at both ends hold every shot.
    ShotsUtils::GetPerfectTouchSpeed(c.type, Rerora::MiniGameType::TargetShoting, shots->currDistance, anim, 0, 0,
                                     1, 1, 1, tMin, tMax, c.lateral);
    float tMin1, tMax1;
    ShotsUtils::GetPerfectTouchSpeed(c.type, Rerora::MiniGameType::TargetShoting, shots->currDistance, anim, 0, 1,
                                     1, 1, 1, tMin1, tMax1, c.lateral);
    EXPECT_GE(s.flyingTime, tMin - 1e-5f) << c.name;
    EXPECT_LE(s.flyingTime, tMax1 + 1e-5f) << c.name;
    EXPECT_GE(s.strength, 0.0f) << c.name;
    EXPECT_LE(s.strength, 1.0f) << c.name;
    EXPECT_GE(s.exitAngle, -11.0f - 1e-4f) << c.name;
    EXPECT_LE(s.exitAngle, 5.0f) << c.name;
    EXPECT_TRUE(s.start.ExactlyEquals(Vector3{0, R::kBallRadius, 18})) << c.name;
    // Aim and end lie on the goal plane; the curve acts across the shot only.
    EXPECT_NEAR(s.finalTarget.z, 0.0f, 1e-3) << c.name;
    EXPECT_NEAR(s.target.z, 0.0f, 1e-3) << c.name;
    EXPECT_FLOAT_EQ(s.lateralForce.y, 0.0f) << c.name;
    EXPECT_NEAR(s.lateralForce.z, 0.0f, 1e-5) << c.name;
    // The window used here is wider than the shot's own, hence the loose tolerance.
    EXPECT_NEAR(s.strength, 1 - engine::Mathf::InverseLerp(tMin, tMax1, s.flyingTime), 0.2f) << c.name;
    // A swipe toward screen right aims toward the camera's right.
    if (c.dx != 0) {
      EXPECT_GT(s.finalTarget.x * c.dx * cam->transform()->right().x, 0.0f) << c.name;
      EXPECT_GT(std::fabs(s.finalTarget.x), 0.3f) << c.name;
    }
    if (c.type == GameType::Targets) {
      EXPECT_EQ(s.lateralError, 0.0f) << c.name;
      EXPECT_EQ(s.lateralSign, 1) << c.name;
      EXPECT_EQ(s.verticalSign, 1) << c.name;
    } else {
      // No seed is set in this test, so the draws can only be held to their ranges.
      EXPECT_GE(s.lateralError, 0.368f) << c.name;
      EXPECT_LE(s.lateralError, 0.52f) << c.name;
      EXPECT_GE(s.verticalError, 0.158f) << c.name;
      EXPECT_LE(s.verticalError, 0.25f) << c.name;
      EXPECT_EQ(std::abs(s.lateralSign), 1) << c.name;
      EXPECT_EQ(std::abs(s.verticalSign), 1) << c.name;
    }
    // The shot flies.
    EXPECT_TRUE(ball->Shot(s, true, false)) << c.name;
  }
}

// Each shot outside practice leaves a fresh record of its context for a
// referee: the swipe's start against the ball's screen point, the aim ray's
// end, the screen, the ball, and auto-aim only for target shooting.
TEST_F(ShotSwipeTest, EachShotOutsidePracticeRecordsItsContextForAReferee) {
  using Record = Rerora::RefereeAdditionalData;
  struct Case {
    const char* name;
    GameType type;
    MiniGameType mini;
    // Where the swipe begins, in pixels from the ball's screen point.
    Vector2 start;
    bool practice, autoAim;
  };
  const Case cases[] = {
      {"duel, from below the ball", GameType::PenaltyKicks, MiniGameType::TargetShoting, {12, -40}, false, false},
      {"race, from below the ball", GameType::Targets, MiniGameType::TargetShoting, {-8, -40}, false, true},
      {"race, begun well above the ball", GameType::Targets, MiniGameType::TargetShoting, {0, 300}, false, true},
      {"crossbar, whose auto-aim is not kept", GameType::MiniGame, MiniGameType::Crossbar, {0, -40}, false, false},
      {"practice leaves the last record", GameType::Targets, MiniGameType::TargetShoting, {0, -40}, true, false},
  };
  const float stu = Rerora::Player::InputUtils::screenToUnits();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& d = gm->GetStateData();
    d.gameType = c.type;
    d.miniGameType = d.miniGameData.minigameType = c.mini;
    // The state carries over from row to row, so the flag is written each time and not only for
    // practice.
    d.isPractice = c.practice;
    services->raceAim = Vector3{0.31f, -0.12f, 0};
    services->crossbarAim = Vector3{-0.2f, 0.05f, 0};
    services->ballId = 7;
    services->ballLevel = 3;
    const Vector3 b = cam->WorldToScreenPoint(ball->transform()->position());
    PlayerInputs::TouchData t;
    t.startPostion = Vector2{b.x + c.start.x, b.y + c.start.y};
    t.endPosition = Vector2{b.x + 30, b.y + 520};
    t.duration = 0.2f;
    t.length = (t.endPosition - t.startPostion).magnitude() * stu;
    inputs->lastTouch = t;
    // What an earlier shot left.
    Record before;
    // Values that no row produces. They show that a shot replaced the record, or in practice left
    // it untouched.
    before.ballId = 99;
    before.lastDestination = Vector3{1, 2, 3};
    Record::LastRefereeAdditionalData = before;

    ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
    const Record& r = Record::LastRefereeAdditionalData;
    if (c.practice) {
      EXPECT_EQ(r.ballId, 99);
      EXPECT_TRUE(r.lastDestination.ExactlyEquals(Vector3{1, 2, 3}));
      continue;
    }
    EXPECT_EQ(r.gameType, static_cast<int32_t>(c.type));
    EXPECT_EQ(r.ballId, 7);
    EXPECT_EQ(r.ballLevel, 3);
    // The vector runs from the swipe's start to the ball, which reverses the sign of the row's
    // offset.
    EXPECT_NEAR(r.ballToStart.x, -c.start.x, 1e-3);
    EXPECT_NEAR(r.ballToStart.y, -c.start.y, 1e-3);
    EXPECT_EQ(r.ballToStart.z, 0);
    // Only a start above the ball moves the swipe's height.
    EXPECT_NEAR(r.adjustYval, std::min(-c.start.y * stu, 0.0f), 1e-5);
    EXPECT_TRUE(r.lastDestination.ExactlyEquals(shots->lastDestination));
    EXPECT_FALSE(r.lastDestination.ExactlyEquals(Vector3{1, 2, 3}));
    EXPECT_EQ(r.screenToUnits, stu);
    EXPECT_EQ(r.screenInches, Rerora::Player::InputUtils::screenInches());
    EXPECT_EQ(r.screenSize.x, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(r.screenSize.y, static_cast<float>(engine::Screen::height()));
    EXPECT_TRUE(r.autoAimOffset.ExactlyEquals(c.autoAim ? services->raceAim : Vector3{}));
  }
}

TEST_F(ShotSwipeTest, SlowestAndFastestSwipes) {
  auto& d = gm->GetStateData();
  d.gameType = GameType::Targets;
  // Longer than 0.3 s on a screen under 5 inches rates against sMax 2; this
  // desktop screen is larger, so a very slow swipe still reads as slowest.
  Swipe(0, 300, 5.0f);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_FLOAT_EQ(shots->speedPercent, 100);
  EXPECT_FLOAT_EQ(shots->lastShot.strength, 0);
  EXPECT_EQ(shots->animId, 0);
  // No duration counts as the fastest swipe.
  Swipe(0, 300, 0.0f);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_FLOAT_EQ(shots->speedPercent, 0);
  // Exactly 1, because the rating reaches its maximum and the direct-shot height is zero, so no
  // slowdown applies.
  EXPECT_FLOAT_EQ(shots->lastShot.strength, 1);
  EXPECT_EQ(shots->animId, 1);
}

TEST_F(ShotSwipeTest, PerfectAccuracyStillDrawsButAddsNoError) {
  auto& d = gm->GetStateData();
  d.gameType = GameType::PenaltyKicks;
  shots->ballAccuracy = 10;
  Swipe(0, 500, 0.25f);
  engine::Random::InitState(7);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  // Copied, since the next call overwrites `lastShot`.
  const PlayerShots::ShotData withDraws = shots->lastShot;
  EXPECT_GE(withDraws.lateralError, 0.368f);
  // The race offset in the services is still zero, so this mode gives an aim with neither error
  // nor auto-aim to compare with.
  d.gameType = GameType::Targets;
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_NEAR(withDraws.finalTarget.x, shots->lastShot.finalTarget.x, 0.5f);
  // Accuracy 10 leaves the aim as the error-free mode computes it.
  d.gameType = GameType::PenaltyKicks;
  const float aimX = shots->lastShot.target.x;
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_NEAR(shots->lastShot.target.x, aimX, 0.5f);
}

TEST_F(ShotSwipeTest, ClampHalvesAndCapsDirectionsBeyondThePosts) {
  float dMin = 0, dMax = 0;
  // Straight at the goal: unchanged.
  Vector3 dir{0, 0, -1};
  shots->ClampDirection(*goal, dir, dMin, dMax, true);
  EXPECT_NEAR(dir.x, 0, 1e-6);
  EXPECT_NEAR(dMin, 18, 1e-3);
  EXPECT_NEAR(dMax, std::hypot(18.0f, 3.6234f), 1e-3);
  // Far wide to the right: pulled back to within maxErr of the post line.
  const Vector3 post = Vector3{7.32f * 0.495f, 0, -18}.normalized();
  Vector3 wide = Vector3{0.8f, 0, -1}.normalized();
  shots->ClampDirection(*goal, wide, dMin, dMax, true);
  const float off = Vector3::Angle(post, wide);
  EXPECT_NEAR(off, R::shotMaxAngleErrorNear, 1e-2);
  EXPECT_GT(wide.x, post.x);
}

TEST_F(ShotSwipeTest, MissingPartsRefuseTheShot) {
  auto& d = gm->GetStateData();
  d.playerInputs = nullptr;
  // A marker value, which shows that a refused shot leaves the previous record as it was.
  shots->lastShot.flyingTime = 42;
  EXPECT_FALSE(shots->ComputeShotData(d, nullptr));
  EXPECT_EQ(shots->lastShot.flyingTime, 42);
  EXPECT_GT(log().ErrorCount(), 0u);
}

TEST_F(ShotSwipeTest, EverySwipeGivesTheShotOfItsArithmetic) {
  using G = GameType;
  using M = MiniGameType;
  // name, type, mini-game, distance, spot x and index, ball behind its spot,
  // swipe (dx, dy, duration, lateral), power, curve, accuracy, direct-shot
  // height, level, lucky shot running, wind
  const SwipeCase cases[] = {
      {"race, straight, medium pace", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       0, 500, 0.25f, 0, 1, 1, 1, 0, 0, false, false},
      {"race, right and fast", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       160, 520, 0.08f, 0, 1, 1, 1, 0, 0, false, false},
      {"race, short and slow: low", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       20, 150, 0.45f, 0, 1, 1, 1, 0, 0, false, false},
      {"race, curled from the side at mid range", G::Targets, M::TargetShoting, Distance::Mid, 2.5f, 2, 0,
       -150, 480, 0.2f, 25, 5, 8, 4, 0, 0, false, false},
      {"race, hard curl from far, fast", G::Targets, M::TargetShoting, Distance::Far, -1.5f, 0, 0,
       40, 420, 0.1f, 60, 3, 10, 2, 0, 0, false, false},
      {"race, ball rolled back off its spot", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0.4f,
       -30, 560, 0.3f, -12, 1, 2, 1, 0, 0, false, false},
      {"race, far outside the post: clamped", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       700, 380, 0.2f, 0, 1, 1, 1, 0, 0, false, false},
      {"race, far outside the other post: clamped", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       -700, 380, 0.2f, 0, 1, 1, 1, 0, 0, false, false},
      {"race, flat at ball height", G::Targets, M::TargetShoting, Distance::Near, 0, 1, 0,
       10, 90, 0.2f, 0, 1, 1, 1, 0.53f, 0, false, false},
      {"target shooting with wind", G::MiniGame, M::TargetShoting, Distance::Near, 0, 1, 0,
       0, 500, 0.25f, 0, 1, 1, 1, 0, 0, false, true},
      {"crossbar: its own auto-aim, no wind", G::MiniGame, M::Crossbar, Distance::Near, 0, 1, 0,
       0, 640, 0.15f, 0, 1, 1, 1, 0, 0, false, true},
      {"box take-down with wind", G::MiniGame, M::BoxTakedown, Distance::Near, 0, 1, 0,
       50, 500, 0.25f, 0, 1, 1, 1, 0, 0, false, true},
      {"lucky shot running: no draws", G::MiniGame, M::LuckyShot, Distance::Near, 0, 1, 0,
       -40, 500, 0.05f, 0, 1, 1, 1, 0, 0, true, false},
      {"lucky shot, slow: not fast", G::MiniGame, M::LuckyShot, Distance::Near, 0, 1, 0,
       -40, 500, 0.6f, 0, 1, 1, 1, 0, 0, true, false},
      {"duel, medium pace", G::PenaltyKicks, M::TargetShoting, Distance::Mid, 0, 1, 0,
       40, 520, 0.25f, 0, 1, 1, 6, 0, 0, false, false},
      {"duel, fast curl, level 12", G::PenaltyKicks, M::TargetShoting, Distance::Mid, 0, 0, 0,
       -60, 450, 0.05f, 45, 4, 6, 3, 0, 12, false, false},
      {"duel, slow and high, accurate", G::PenaltyKicks, M::TargetShoting, Distance::Mid, 1.2f, 2, 0,
       120, 760, 0.5f, -15, 7, 3, 9, 0, 0, false, false},
      {"duel, just over the bar: lowered to it", G::PenaltyKicks, M::TargetShoting, Distance::Mid, 0, 1, 0,
       30, 1100, 0.25f, 0, 1, 1, 8, 0, 0, false, false},
      {"duel, flat", G::PenaltyKicks, M::TargetShoting, Distance::Mid, 0, 1, 0,
       -20, 100, 0.2f, 0, 1, 1, 5, 0.36f, 0, false, false},
      {"keeper mini-game: duel times, free-kick kicks", G::MiniGame, M::Goalkeeper, Distance::Mid, 0, 1, 0,
       30, 520, 0.2f, 0, 1, 1, 4, 0, 0, false, false},
  };
  uint32_t seed = 11;
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c);
    // Each row has its own seed, which both the shot and Reference start from.
    ++seed;
    services->aims.clear();
    services->luckyRecords.reset();
    const size_t gauges = services->gauges.size();
    engine::Random::InitState(seed);
    ASSERT_TRUE(shots->ComputeShotData(data(), nullptr));
    const ShotData& got = shots->lastShot;
    // Worked out after the shot, because Reference may reset the random generator.
    const Expected want = Reference(c, seed);
    const ShotData& w = want.shot;

    EXPECT_EQ(shots->animId, want.animId);
    EXPECT_NEAR(shots->speedPercent, want.speedPercent, 1e-3);
    ExpectNear(shots->lastDestination, want.destination, 1e-3, "destination");
    ExpectNear(got.start, V(w.start), 1e-6, "start");
    ExpectNear(got.target, V(w.target), 1e-3, "target");
    ExpectNear(got.finalTarget, V(w.finalTarget), 1e-3, "finalTarget");
    ExpectNear(got.lateralForce, V(w.lateralForce), 1e-4, "lateralForce");
    EXPECT_NEAR(got.flyingTime, w.flyingTime, 1e-5);
    EXPECT_NEAR(got.exitAngle, w.exitAngle, 1e-4);
    EXPECT_NEAR(got.strength, w.strength, 1e-5);
    EXPECT_EQ(got.directShot, w.directShot);
    EXPECT_EQ(got.speed, w.speed);
    EXPECT_GT(got.speed, 0);
    EXPECT_EQ(got.distance, w.distance);
    EXPECT_EQ(got.positionIndex, w.positionIndex);
    // Compared exactly: the draws are floats, and passing them through double precision and back
    // loses nothing.
    EXPECT_EQ(got.lateralError, w.lateralError);
    EXPECT_EQ(got.verticalError, w.verticalError);
    EXPECT_EQ(got.lateralSign, w.lateralSign);
    EXPECT_EQ(got.verticalSign, w.verticalSign);
    EXPECT_EQ(got.willHitWall, 0);
    EXPECT_FALSE(got.isSpecial);
    EXPECT_TRUE(shots->lastShotTarget.ExactlyEquals(got.target));

    // The shown speed is the shot's, on both the striker and the gauge.
    EXPECT_EQ(shots->RealSpeed, got.speed);
    ASSERT_EQ(services->gauges.size(), gauges + 1);
    EXPECT_EQ(services->gauges.back().label, std::to_string(got.speed) + "<size=19> km/h</size>");

    // Auto-aim is asked where the shot ends and when it gets there.
    ASSERT_EQ(services->aims.size(), want.aim ? 1u : 0u);
    if (want.aim) {
      const ShotServices::Aim& a = services->aims[0];
      EXPECT_EQ(a.crossbar, want.aim->crossbar);
      EXPECT_EQ(a.accuracy, c.accuracy);
      EXPECT_NEAR(a.arrival, want.aim->arrival, 1e-5);
      ExpectNear(a.finalTarget, V(want.aim->finalTarget), 1e-3, "auto-aim end point");
    }

    // The lucky shot flies a second record with its wind; no draw was made.
    ASSERT_EQ(services->luckyRecords.has_value(), c.lucky);
    if (c.lucky) {
      const ShotServices::Lucky& l = *services->luckyRecords;
      EXPECT_EQ(l.fast, want.luckyFast);
      ExpectNear(l.withOffset.target, want.luckyTarget, 1e-3, "lucky target");
      ExpectNear(l.withOffset.finalTarget, want.luckyFinal, 1e-3, "lucky end point");
      // Signs of 0 mark the record with the wind offset. The other record keeps the shot's own
      // target and its default sign of 1.
      EXPECT_EQ(l.withOffset.lateralSign, 0);
      EXPECT_EQ(l.withOffset.verticalSign, 0);
      EXPECT_EQ(l.withOffset.flyingTime, got.flyingTime);
      EXPECT_EQ(l.withOffset.speed, got.speed);
      EXPECT_TRUE(l.withForce.target.ExactlyEquals(got.target));
      EXPECT_EQ(l.withForce.lateralSign, 1);
      // Proves that no draw is made: the generator's first value is noted, the seed is set again,
      // and after another shot the next value must still be that first one. The extra shot also
      // adds a gauge, which the following row allows for by counting from the current size.
      engine::Random::InitState(seed);
      const float first = engine::Random::value();
      engine::Random::InitState(seed);
      ASSERT_TRUE(shots->ComputeShotData(data(), nullptr));
      EXPECT_EQ(engine::Random::value(), first);
    }
  }
}

// A 4K screen at 160 dpi: a diagonal of about 27.5 inches.
class LargeScreenShotTest : public ShotSwipeTest {
 protected:
  // SetUp calls this before it creates anything, so the size is in place when the screen is read.
  void PrepareScreen() override {
    engine::Screen::SetSize(3840, 2160);
    engine::Screen::SetDpi(160);
  }
};

TEST_F(LargeScreenShotTest, SwipesAreStillRatedFromSlowestToFastest) {
  // At about 22.5 inches the shrinking upper limit, 9.5 - 0.5 * 17.5 = 0.75, nearly meets the
  // slowest rating of 0.73. At 27.5 inches it would be -1.75, so this screen reaches the case in
  // which a lower limit has to hold.
  ASSERT_GT(Rerora::Player::InputUtils::screenInches(), 22.5f);
  // duration -> the rating over the narrowest range the game uses (0.73 to 2).
  float last = -1;
  // The last duration stays just inside the range: 0.3 / 0.4 = 0.75 gives a speedPercent of about
  // 98.4. Beyond about 0.41 s the rating sticks at 100, and the strict rise checked below would
  // fail for a further step.
  for (const float duration : {0.1f, 0.31f, 0.34f, 0.37f, 0.4f}) {
    SCOPED_TRACE(duration);
    const SwipeCase c{"large screen", GameType::Targets, MiniGameType::TargetShoting, Distance::Near, 0, 1, 0,
                      0, 900, duration, 0, 1, 1, 1, 0, 0, false, false};
    Arrange(c);
    ASSERT_TRUE(shots->ComputeShotData(data(), nullptr));
    const PlayerInputs::TouchData& t = inputs->lastTouch;
    double s = 0.3 / duration;
    if (duration < 0.3f) s += 2 * t.length;
    if (t.length < 0.7f) s *= 0.85;
    const double r = (std::clamp(s, 0.73, 2.0) - 0.73) / (2.0 - 0.73);
    EXPECT_NEAR(shots->speedPercent, 100 * (1 - r), 1e-3);
    EXPECT_GE(shots->lastShot.strength, 0.0f);
    EXPECT_LE(shots->lastShot.strength, 1.0f);
    // Slower swipes are rated slower.
    EXPECT_GT(shots->speedPercent, last);
    last = shots->speedPercent;
  }
}

}  // namespace
