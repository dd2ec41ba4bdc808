// The dev server's scenarios are the seed's: the same seed draws the same
// ones, a scenario kept off is never drawn, one event runs, and every one comes
// with some seed.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "testing/devserver/Scenarios.h"

namespace {

using freekick::testing::DevServerCompetitionSchedule;
using freekick::testing::DevServerScenarios;

TEST(DevServerScenariosTest, TheSeedDrawsEachAndAScenarioKeptOffNeverComes) {
  std::set<std::string> drawnOnce;
  // Each set kept off never comes; the others come as the seed drew them.
  const std::set<std::string> keptOffSets[] = {
      {"piggy-fills", "pushes-twice"},
      {"season-badge", "country-competition"},
      {"deals-twice", "week-over", "season-badge"},
      {"pom-prize", "piggy-fills"},
  };
  for (uint32_t seed = 1; seed <= 32; ++seed) {
    const DevServerScenarios scenarios(seed, {}), again(seed, {});
    EXPECT_EQ(scenarios.Describe(), again.Describe()) << seed;
    for (const std::set<std::string>& off : keptOffSets) {
      const DevServerScenarios keptOff(seed, off);
      for (const char* name : DevServerScenarios::kSwitches) {
        // The summer cup's prizes step in for an event kept off: checked below.
        if (std::string(name) == "cup-prizes" && (off.contains("knockout-cup") || off.contains("country-competition")))
          continue;
        if (off.contains(name)) {
          EXPECT_FALSE(keptOff.On(name)) << seed << " " << name;
        } else {
          EXPECT_EQ(keptOff.On(name), scenarios.On(name)) << seed << " " << name;
        }
      }
    }
    // One event per run: the country competition only where the knockout cup is not drawn.
    EXPECT_FALSE(scenarios.On("country-competition") && scenarios.On("knockout-cup")) << seed;
    const DevServerScenarios cupOff(seed, {"knockout-cup"}), competitionOff(seed, {"country-competition"});
    EXPECT_FALSE(competitionOff.On("country-competition")) << seed;
    EXPECT_EQ(competitionOff.On("knockout-cup"), scenarios.On("knockout-cup")) << seed;
    if (scenarios.On("country-competition")) {
      EXPECT_TRUE(cupOff.On("country-competition")) << seed;
    }
    // The summer cup pays its prizes only as the run's event, and keeping the others off keeps its draw.
    EXPECT_FALSE(scenarios.On("cup-prizes") && (scenarios.On("knockout-cup") || scenarios.On("country-competition")))
        << seed;
    const DevServerScenarios eventsOff(seed, {"knockout-cup", "country-competition"});
    if (scenarios.On("cup-prizes")) {
      EXPECT_TRUE(eventsOff.On("cup-prizes")) << seed;
    }
    const DevServerScenarios cupPrizesOff(seed, {"cup-prizes"});
    EXPECT_FALSE(cupPrizesOff.On("cup-prizes")) << seed;
    EXPECT_EQ(cupPrizesOff.On("knockout-cup"), scenarios.On("knockout-cup")) << seed;
    EXPECT_EQ(cupPrizesOff.On("country-competition"), scenarios.On("country-competition")) << seed;
    for (const char* name : DevServerScenarios::kSwitches)
      if (scenarios.On(name)) drawnOnce.insert(name);
  }
  EXPECT_EQ(drawnOnce.size(), std::size(DevServerScenarios::kSwitches));
  // Without a seed (outside the explorer) none is on.
  const DevServerScenarios none;
  for (const char* name : DevServerScenarios::kSwitches) EXPECT_FALSE(none.On(name)) << name;
}

TEST(DevServerScenariosTest, LaterConfigurationsComeWithinTheirBounds) {
  DevServerScenarios scenarios(3, {});
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t seconds = scenarios.NextConfigurationSeconds();
    EXPECT_GE(seconds, DevServerScenarios::kConfigurationsEvery[0]);
    EXPECT_LE(seconds, DevServerScenarios::kConfigurationsEvery[1]);
  }
}

TEST(DevServerScenariosTest, TheCompetitionsPlayRunsOnIntoTheExploring) {
  constexpr int64_t kPlayMs = 1000 * DevServerCompetitionSchedule::kPlaySeconds;
  constexpr int64_t kResultsMs = 1000 * DevServerCompetitionSchedule::kResultsSeconds;
  enum class Heard { Announcement, FirstSessionOver, Entry };
  struct Case {
    const char* name;
    Heard order[3];
    int64_t announcedAtMs, firstSessionOverAtMs, enteredAtMs, playEndsAtMs;
  };
  constexpr Heard A = Heard::Announcement, F = Heard::FirstSessionOver, E = Heard::Entry;
  // Announced with a 40-s wait, as under the explorer.
  const Case cases[] = {
      // The scripted first session enters well after the start: the edition is timed from the entry.
      {"entered after the start", {F, A, E}, 60'000, 60'000, 190'000, 190'000 + kPlayMs},
      {"entered before the start", {A, F, E}, 60'000, 60'000, 80'000, 100'000 + kPlayMs},
      // A first session that ended before its event was announced, entered at a later sign-in.
      {"announced past the first session", {F, E, A}, 250'000, 200'000, 260'000, 290'000 + kPlayMs},
  };
  for (const Case& c : cases) {
    DevServerCompetitionSchedule schedule;
    for (size_t i = 0; i < std::size(c.order); ++i) {
      const bool last = i + 1 == std::size(c.order);
      EXPECT_FALSE(schedule.PlayEndsAtMs()) << c.name << " " << i;
      EXPECT_FALSE(schedule.ResultsAtMs()) << c.name << " " << i;
      const bool fixed = c.order[i] == A   ? schedule.Announced(c.announcedAtMs, 40)
                         : c.order[i] == F ? schedule.FirstSessionOver(c.firstSessionOverAtMs)
                                           : schedule.Entered(c.enteredAtMs);
      EXPECT_EQ(fixed, last) << c.name << " " << i;
    }
    EXPECT_EQ(schedule.PlayEndsAtMs(), c.playEndsAtMs) << c.name;
    EXPECT_EQ(schedule.ResultsAtMs(), c.playEndsAtMs + kResultsMs) << c.name;
    // Later announcements, sessions and entries (a restart, a new sign-in, a new run) leave the end where it was.
    EXPECT_FALSE(schedule.Announced(c.playEndsAtMs, 40)) << c.name;
    EXPECT_FALSE(schedule.FirstSessionOver(c.playEndsAtMs + 5'000)) << c.name;
    EXPECT_FALSE(schedule.Entered(c.playEndsAtMs + 10'000)) << c.name;
    EXPECT_EQ(schedule.PlayEndsAtMs(), c.playEndsAtMs) << c.name;
  }
  // Long enough for a won stage's collect, while its results leave a 240-s exploring a minute for
  // the results and the end reward.
  EXPECT_GE(DevServerCompetitionSchedule::kPlaySeconds, 90);
  EXPECT_LE(DevServerCompetitionSchedule::kPlaySeconds + DevServerCompetitionSchedule::kResultsSeconds, 240 - 60);
}

}  // namespace
