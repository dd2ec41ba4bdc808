#pragma once
// The states a month of play reaches, brought within a ten-minute run: the dev
// server's scenario switches, drawn from the explorer's seed as its bad days
// are (each on when the seed draws it, unless named off):
// - "piggy-fills": one bot match fills the piggy bank;
// - "deals-twice": every purchase of a deal card is answered twice;
// - "pushes-twice": every push the server sends unasked, and every message an
//   answer brings after the answer itself (a piggy bank's status, an event's
//   reward and status), comes twice;
// - "configurations-again": past the first newer configuration, another newer
//   one is announced now and then, whatever page shows;
// - "knockout-cup": the event of the run is the packaged knockout cup, its
//   rounds against the easiest opponent, so that its cup can be won;
// - "career-prizes": the career's rank track starts with the stars of its
//   first ranks, so that their prizes are there to claim before a bag is bought;
// - "week-over": the player's first sign-in comes after a finished week, its
//   league's results and award waiting;
// - "country-competition": the event of the run is the packaged country
//   competition through its phases: announced a while before it starts, its
//   rounds against the easiest opponent and each won stage paid, its ranking and
//   top contributors answered, its play over a couple of minutes into the
//   exploring (DevServerCompetitionSchedule), its results out a little later (the
//   client waits for them meanwhile), then its results and award (one run in
//   three; the knockout cup, when drawn too, keeps the event);
// - "season-badge": the season as weeks of play leave it: the pass held, ranks
//   0 to 4 claimed on both tracks and the points past rank 5, whose prizes are
//   the packaged ones, the pass's the season's first badge;
// - "pom-prize": a player-of-the-match promotion runs (its campaign served
//   beside the others), the player holds every product its final prize needs,
//   as one who bought them all while it ran, and its reward picker's prize
//   request is answered with the picked cards;
// - "cup-prizes": the run's event, the packaged summer cup, pays each won
//   stage's prize and meets the easiest opponent, as the other two events do,
//   so that its collect popup and cup reward page come up (only where neither
//   of the others is drawn).
// Each is logged as it is drawn, and each time it shapes an answer.
//
// Header only, like the faults beside it.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace freekick::testing {

class DevServerScenarios {
 public:
  static constexpr const char* kSwitches[] = {"piggy-fills",  "deals-twice",   "pushes-twice", "configurations-again",
                                              "knockout-cup", "career-prizes", "week-over",
                                              "country-competition", "season-badge", "pom-prize",
                                              "cup-prizes"};
  // Seconds between two later configurations, at least and at most.
  static constexpr int32_t kConfigurationsEvery[2] = {60, 150};

  DevServerScenarios() = default;
  DevServerScenarios(uint32_t seed, const std::set<std::string>& off) : draw_(seed ^ 0x51ed270bu) {
    for (const char* name : kSwitches) {
      // The country competition takes the run's event from the packaged one: one run in three, so
      // that a few seeds meet each event.
      // The weeks-along season comes on the odd draws, which CI's seeds that reach the season page make.
      const std::string named = name;
      const uint32_t drawnValue = draw_();
      const bool drawn = named == "country-competition" ? drawnValue % 3 == 0
                         : named == "season-badge"      ? drawnValue % 2 == 1
                                                        : drawnValue % 2 == 0;
      if (drawn && !off.contains(name)) on_.insert(name);
    }
    // One event runs: the knockout cup keeps it, then the country competition.
    if (on_.contains("knockout-cup")) on_.erase("country-competition");
    if (on_.contains("knockout-cup") || on_.contains("country-competition")) on_.erase("cup-prizes");
  }

  bool On(const std::string& name) const { return on_.contains(name); }
  std::string Describe() const {
    std::string text;
    for (const char* name : kSwitches) text += std::string(text.empty() ? "" : ", ") + name + (On(name) ? " on" : " off");
    return text;
  }
  // The seconds to the next configuration after one, drawn after the switches.
  int32_t NextConfigurationSeconds() {
    return std::uniform_int_distribution<int32_t>(kConfigurationsEvery[0], kConfigurationsEvery[1])(draw_);
  }

 private:
  std::mt19937 draw_{0};
  std::set<std::string> on_;
};

// "country-competition": when its edition's play ends. It is announced as the guided chain ends, and
// the scripted first session (the wheel, the event's entry, a bonus or two) outlasts a whole edition
// timed from there; so the play runs on for a while from the later of the edition's start, the chain's
// end and the first entry: the exploring meets its pages while it runs, then its results and award.
// Times are milliseconds of the caller's clock.
class DevServerCompetitionSchedule {
 public:
  static constexpr int64_t kPlaySeconds = 150;
  // Between the play's end and its results the edition's session still runs: the client waits.
  static constexpr int64_t kResultsSeconds = 15;

  // Each is true when it fixes the play's end (the first time all three are known); later calls
  // (another entry, a new sign-in) leave it.
  bool Announced(int64_t nowMs, int64_t secondsToStart) {
    std::lock_guard lock(mutex_);
    if (!startsAtMs_) startsAtMs_ = nowMs + 1000 * secondsToStart;
    return Fix();
  }
  bool FirstSessionOver(int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (!firstSessionOverMs_) firstSessionOverMs_ = nowMs;
    return Fix();
  }
  bool Entered(int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (!enteredAtMs_) enteredAtMs_ = nowMs;
    return Fix();
  }
  // Unknown until all three are.
  std::optional<int64_t> PlayEndsAtMs() const {
    std::lock_guard lock(mutex_);
    return playEndsAtMs_;
  }
  std::optional<int64_t> ResultsAtMs() const {
    const std::optional<int64_t> endsAt = PlayEndsAtMs();
    if (!endsAt) return std::nullopt;
    return *endsAt + 1000 * kResultsSeconds;
  }

 private:
  bool Fix() {
    if (playEndsAtMs_ || !startsAtMs_ || !firstSessionOverMs_ || !enteredAtMs_) return false;
    playEndsAtMs_ = std::max({*startsAtMs_, *firstSessionOverMs_, *enteredAtMs_}) + 1000 * kPlaySeconds;
    return true;
  }

  mutable std::mutex mutex_;
  std::optional<int64_t> startsAtMs_, firstSessionOverMs_, enteredAtMs_, playEndsAtMs_;
};

}  // namespace freekick::testing
