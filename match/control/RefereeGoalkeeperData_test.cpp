// The keeper's dive report as it goes on the wire: the dive, the swipe and
// the referee record, with numbers a peer can always read.

#include "match/control/RefereeGoalkeeperData.h"

#include <limits>

#include <gtest/gtest.h>

#include "protocol/match.pb.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::RefereeGoalkeeperData;
using engine::Vector2;
using engine::Vector3;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Widening float's maximum to double is exact, so clamped values can be compared with EXPECT_EQ.
constexpr double kMax = std::numeric_limits<float>::max();

class RefereeGoalkeeperDataTest : public EngineFixture {};

// Fills the record, the swipe and the arguments, then reads the message back field by field. The
// four times differ (timestamp 4.5, ETA 3.25, time 2.75, extra time 0.125), so a setter fed from
// the wrong one shows up.
TEST_F(RefereeGoalkeeperDataTest, TheReportCarriesTheDiveTheSwipeAndTheRecord) {
  RefereeGoalkeeperData r;
  r.ptStart = {-0.5f, 1.1f, 2};
  r.ptEnd = {0.7f, 1.3f, 2};
  r.ballETA = 3.25f;
  r.time = 2.75f;
  r.extraTime = 0.125f;
  r.lastShotStrength = 0.75f;
  r.lastShotFinalTarget = {-2.5f, 1.5f, 0};
  r.LastShotPositionIndex = 2;
  r.LastShotTrickIndex = 1;
  r.goalKeeperPosition = {0.25f, 0, 1.5f};
  r.perfectPlungeTarget = {-1.5f, 1.25f, 1.9f};
  r.localPlungeTarget = {-0.5f, 0.25f, 0};
  r.perfectLocalPlungeTarget = {-1.75f, 0.05f, 0.4f};
  const RefereeGoalkeeperData::Swipe swipe{{100, 200}, {300, 250}, 0.0625f, 1.5f};
  const auto m = r.ToGoalkeeperOutcome(true, {-1.5f, 1.25f, 1.9f}, 4.5f, 3, 1, {-0.25f, 0.5f}, 1.25f, true, "u7", &swipe);
  EXPECT_TRUE(m.ball_saved());
  EXPECT_EQ(m.target().x(), -1.5);
  EXPECT_EQ(m.timestamp(), 4.5);
  EXPECT_EQ(m.animation_id(), 3);
  EXPECT_EQ(m.hitbox_id(), 1);
  // Positions and movements keep their sign.
  EXPECT_EQ(m.delta_movement().x(), -0.25);
  EXPECT_EQ(m.delta_movement().y(), 0.5);
  EXPECT_EQ(m.speed(), 1.25);
  EXPECT_TRUE(m.mirrored());
  EXPECT_EQ(m.player_id(), "u7");
  EXPECT_EQ(m.start_pos().x(), 100);
  EXPECT_EQ(m.end_pos().y(), 250);
  EXPECT_EQ(m.duration(), 0.0625);
  EXPECT_EQ(m.length(), 1.5);
  EXPECT_EQ(m.pt_start().x(), -0.5);
  // 1.3 has no exact binary form, so the expected value is the float widened; the double literal
  // 1.3 would not be equal. The other fractions compared here, such as 0.0625, are exact.
  EXPECT_EQ(m.pt_end().y(), static_cast<double>(1.3f));
  EXPECT_EQ(m.ball_eta(), 3.25);
  EXPECT_EQ(m.time(), 2.75);
  EXPECT_EQ(m.extra_time(), 0.125);
  EXPECT_EQ(m.last_shot_strength(), 0.75);
  EXPECT_EQ(m.last_shot_final_target().x(), -2.5);
  EXPECT_EQ(m.last_shot_pos_index(), 2);
  EXPECT_EQ(m.last_shot_trick_index(), 1);
  EXPECT_EQ(m.goalkeeper_pos().z(), 1.5);
  EXPECT_EQ(m.perfect_plunge_target().y(), 1.25);
  EXPECT_EQ(m.local_plunge_target().x(), -0.5);
  EXPECT_EQ(m.local_perfect_plunge_target().x(), -1.75);
}

// Mixes NaN, infinities and negative numbers into the record and the arguments. NaN must come out
// as 0, an infinity as the float maximum with its sign, and a negative time or speed as 0.
TEST_F(RefereeGoalkeeperDataTest, AutomaticDivesSendNoSwipeAndNothingNonFiniteGoesOut) {
  RefereeGoalkeeperData r;
  r.autoOrnullPlunge = true;
  r.ballETA = -2;
  r.extraTime = kNan;
  r.perfectPlungeTarget = {kInf, kNan, -kInf};
  // The swipe has real numbers, so the zeros expected below can come only from autoOrnullPlunge.
  const RefereeGoalkeeperData::Swipe swipe{{100, 200}, {300, 250}, 0.0625f, 1.5f};
  // The timestamp is float's maximum itself, the upper edge of the clamp, and must pass unchanged.
  const auto m = r.ToGoalkeeperOutcome(false, {}, 3.4028235e38f, -1, 0, {kNan, 0}, -1, false, "u7", &swipe);
  EXPECT_EQ(m.start_pos().x(), 0);
  EXPECT_EQ(m.end_pos().y(), 0);
  EXPECT_EQ(m.duration(), 0);
  EXPECT_EQ(m.length(), 0);
  EXPECT_EQ(m.timestamp(), kMax);
  // Ids are not clamped: -1 goes out as it is.
  EXPECT_EQ(m.animation_id(), -1);
  EXPECT_EQ(m.speed(), 0);
  EXPECT_EQ(m.ball_eta(), 0);
  EXPECT_EQ(m.extra_time(), 0);
  EXPECT_EQ(m.delta_movement().x(), 0);
  EXPECT_EQ(m.perfect_plunge_target().x(), kMax);
  EXPECT_EQ(m.perfect_plunge_target().y(), 0);
  EXPECT_EQ(m.perfect_plunge_target().z(), -kMax);
  // Without a swipe to send, the same.
  r.autoOrnullPlunge = false;
  // With the flag cleared, the null swipe alone has to select the zero one.
  EXPECT_EQ(r.ToGoalkeeperOutcome(false, {}, 0, -1, 0, {}, 0, false, "u7", nullptr).length(), 0);
  // All required fields are there.
  EXPECT_TRUE(m.IsInitialized());
}

// Dirties two fields of the shared record; the restart must run the reset hook that puts the
// defaults back. Without it, a dive from one engine would still be on record in the next.
TEST_F(RefereeGoalkeeperDataTest, TheLastRecordIsEmptyInEachNewEngine) {
  RefereeGoalkeeperData::LastRefereeGKData.ballETA = 5;
  RefereeGoalkeeperData::LastRefereeGKData.autoOrnullPlunge = true;
  Restart();
  EXPECT_EQ(RefereeGoalkeeperData::LastRefereeGKData.ballETA, 0);
  EXPECT_FALSE(RefereeGoalkeeperData::LastRefereeGKData.autoOrnullPlunge);
}

}  // namespace
