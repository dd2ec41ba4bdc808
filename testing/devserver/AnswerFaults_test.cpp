// The dev server's faults are the seed's: the same seed draws the same run of
// faults, nothing is faulted before the first session is over, and the
// requests that carry the session and the match always go through.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/devserver/AnswerFaults.h"

namespace {

using freekick::testing::AnswerFaults;
using Kind = freekick::testing::GameServerTestPeer::Fault::Kind;

protocol::req FaultRequest(protocol::req::type_enum type) {
  protocol::req r;
  r.set_type(type);
  return r;
}

std::vector<Kind> Draw(AnswerFaults& faults, int32_t count) {
  std::vector<Kind> kinds;
  for (int32_t i = 0; i < count; ++i) kinds.push_back(faults.ForGameRequest(FaultRequest(protocol::req::UserInfoRequest)).kind);
  return kinds;
}

TEST(AnswerFaultsTest, TheSeedDrawsTheFaultsOnceArmed) {
  AnswerFaults first(5), second(5), other(6);
  EXPECT_EQ(Draw(first, 50), std::vector<Kind>(50, Kind::None));
  for (AnswerFaults* faults : {&first, &second, &other}) faults->Arm();
  const std::vector<Kind> drawn = Draw(first, 400);
  EXPECT_EQ(drawn, Draw(second, 400));
  EXPECT_NE(drawn, Draw(other, 400));
  for (Kind kind : {Kind::None, Kind::Late, Kind::Drop, Kind::Close})
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), kind), 0) << static_cast<int>(kind);
}

TEST(AnswerFaultsTest, SignInPingsTutorialReportsAndMatchMovesAlwaysGoThrough) {
  AnswerFaults faults(5);
  faults.Arm();
  for (auto type : {protocol::req::CreateSession, protocol::req::Ping, protocol::req::TutorialShown,
                    protocol::req::ShotTaken, protocol::req::TurnEnd})
    for (int32_t i = 0; i < 200; ++i) ASSERT_EQ(faults.ForGameRequest(FaultRequest(type)).kind, Kind::None);
}

// An answer sent twice is a fault only of a run whose seed switched it on, and
// one kept off never meets it.
TEST(AnswerFaultsTest, AnswersSentTwiceOnlyWhenTheSeedSwitchesThemOnAndTheyAreNotKeptOff) {
  int32_t drawnOn = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    AnswerFaults faults(seed), keptOff(seed, {"answers-twice"});
    faults.Arm();
    keptOff.Arm();
    const std::vector<Kind> drawn = Draw(faults, 400), withoutTwice = Draw(keptOff, 400);
    EXPECT_EQ(std::count(withoutTwice.begin(), withoutTwice.end(), Kind::Twice), 0) << seed;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Kind::Twice) > 0, faults.On("answers-twice")) << seed;
    EXPECT_FALSE(keptOff.On("answers-twice"));
    drawnOn += faults.On("answers-twice") ? 1 : 0;
  }
  EXPECT_GT(drawnOn, 0);
  EXPECT_LT(drawnOn, 12);
}

}  // namespace

// A one-off bad day (a sign-in elsewhere, a ban, a newer configuration) comes
// once, at its drawn moment after arming, and only when the seed switched it on.
TEST(AnswerFaultsTest, AOneOffComesOnceAtItsMomentWhenSwitchedOn) {
  using std::chrono::seconds;
  const auto start = std::chrono::steady_clock::time_point{} + seconds(1000);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    AnswerFaults faults(seed), keptOff(seed, {"banned"});
    EXPECT_TRUE(faults.Due(start + seconds(100)).empty()) << "not armed yet";
    faults.Arm(start);
    keptOff.Arm(start);
    EXPECT_TRUE(faults.Due(start + seconds(AnswerFaults::kEarliestOneOffSeconds - 1)).empty()) << seed;
    std::vector<std::string> came;
    for (int32_t at = 0; at <= AnswerFaults::kLatestOneOffSeconds; ++at)
      for (const std::string& name : faults.Due(start + seconds(at))) {
        came.push_back(name);
        EXPECT_EQ(faults.OneOffSeconds(name), std::nullopt) << "comes once";
      }
    for (const char* name : AnswerFaults::kOneOffs)
      EXPECT_EQ(std::count(came.begin(), came.end(), name), faults.On(name) ? 1 : 0) << seed << " " << name;
    EXPECT_TRUE(faults.Due(start + seconds(1000)).empty());
    EXPECT_FALSE(keptOff.On("banned"));
    EXPECT_EQ(keptOff.OneOffSeconds("banned"), std::nullopt);
  }
}
