#pragma once
// A loopback game server's special event: once a player's first guided
// chain is over, packaged event 1 is pushed as coming soon, starting a few
// seconds later; each status request (144) is answered with the event
// started (a status push, 143; still coming while that wait runs): ongoing,
// three lives, a free ticket. An entry (145) is answered with the event being
// played.
//
// Played as a deployment plays it (PlayAs, for the dev server): the status
// names the tiers the event allows, an entry stays played on its connection
// from the first stage on, and a match of an allowed tier moves the event on:
// a win to the next stage, a loss takes a life (the last one ends the play).
// A course may name another of the packaged events (the knockout cup) and the
// prizes of its stages: a won stage's prize is paid into the player's wallet
// and sent as the event's reward (148) before the status, and the status
// counts it among the prizes won (one count per prize stage, in order), which
// is where the client reads the prize it shows for the stage just won.
// A later edition's prize for a stage already won comes the same way
// (EditionWon), its edition's status first.
// Once the connection's player is known (Identify), the run (its lives, its
// stage, its prizes) is the player's, kept across sign-ins as a deployment
// keeps it, and every status carries it, the coming-soon push included, as
// does the player's next session state (the event's "current" entry).
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/events.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class SpecialEventAnswers {
 public:
  static constexpr int32_t kEventId = 1;
  static constexpr int64_t kSecondsToStart = 10;
  static constexpr int64_t kSessionSeconds = 3 * 24 * 3600;
  static constexpr uint32_t kLives = 3;
  // The first session's guided chain has this many states; a report with all
  // of them done ends it.
  static constexpr int32_t kChainStates = 10;

  // The event as it stands: coming soon, or started.
  static protocol::cup_event_status_data Status(bool started) {
    protocol::cup_event_status_data s;
    s.set_current_chapter_id(kEventId);
    s.set_current_stage_id(0);
    // -1: a moment that does not apply (here: announced long ago).
    s.set_secs_to_coming_soon(-1);
    s.set_secs_to_start(started ? -1 : kSecondsToStart);
    s.set_secs_to_end(kSessionSeconds);
    s.set_secs_to_end_session(kSessionSeconds);
    s.set_secs_to_ui_end(kSessionSeconds);
    s.set_secs_to_last_continue(kSessionSeconds + 3600);
    s.set_free_ticket_available(true);
    s.set_lives(kLives);
    s.set_is_playing(false);
    s.set_max_stage_id(0);
    s.set_previous_stage_id(0);
    return s;
  }

  static protocol::req Push(bool started) {
    protocol::req push;
    push.set_type(protocol::req::CupEventStatusUpdate);
    *push.mutable_cup_event_status_update_data() = Status(started);
    return push;
  }

  // A tutorial report on `connection`: the coming-soon push when it ends the
  // chain, once per connection. True when it pushed.
  bool AfterTutorialReport(int32_t connection, const protocol::tutorial_shown& shown,
                           std::vector<protocol::req>& replies) {
    if (shown.completed_states_size() < kChainStates) return false;
    std::lock_guard lock(mutex_);
    if (!announced_.insert(connection).second) return false;
    // The event starts once, at the first announcement's moment: later statuses count down to it.
    if (!startsAtMs_) startsAtMs_ = clock_() + 1000 * secondsToStart_;
    replies.push_back(Push(false));
    replies.back().mutable_cup_event_status_update_data()->set_secs_to_start(SecondsToStart());
    replies.back().mutable_cup_event_status_update_data()->set_current_chapter_id(eventId_);
    replies.back().mutable_cup_event_status_update_data()->set_lives(RunOf(connection).lives);
    return true;
  }

  // Coins and cash of a stage's prize on the free track.
  struct StagePrize {
    int64_t coins = 0, cash = 0;
  };

  // From the packaged configuration: the duel and race tiers every device has
  // (no stadium to download), and the stages of event `eventId` by position.
  static std::pair<std::vector<int32_t>, std::vector<int32_t>> PackagedCourse(const std::string& configurationFile,
                                                                             int32_t eventId = kEventId) {
    std::vector<StagePrize> prizes;
    return PackagedCourse(configurationFile, eventId, prizes);
  }

  // As above; `prizes` gets each stage's prize for a first attempt, by position.
  static std::pair<std::vector<int32_t>, std::vector<int32_t>> PackagedCourse(const std::string& configurationFile,
                                                                             int32_t eventId,
                                                                             std::vector<StagePrize>& prizes) {
    std::pair<std::vector<int32_t>, std::vector<int32_t>> course;
    prizes.clear();
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("gameConfig") || !root["gameConfig"].is_object())
      return course;
    const nlohmann::json& config = root["gameConfig"];
    auto value = [](const nlohmann::json& row, const char* key) -> const nlohmann::json* {
      if (!row.is_object() || !row.contains(key)) return nullptr;
      const nlohmann::json* v = &row[key];
      if (v->is_object() && v->contains("_value")) v = &(*v)["_value"];
      return v;
    };
    auto integer = [&value](const nlohmann::json& row, const char* key) -> std::optional<int32_t> {
      const nlohmann::json* v = value(row, key);
      if (v == nullptr || !v->is_number_integer()) return std::nullopt;
      return v->get<int32_t>();
    };
    auto text = [&value](const nlohmann::json& row, const char* key) {
      const nlohmann::json* v = value(row, key);
      return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
    };
    if (config.contains("playerMatchesList") && config["playerMatchesList"].is_array()) {
      for (const nlohmann::json& row : config["playerMatchesList"]) {
        const std::string kind = text(row, "tierGameplay"), package = text(row, "package");
        const std::optional<int32_t> id = integer(row, "id");
        if (!id || (kind != "Penaltykick" && kind != "TargetRace")) continue;
        if ((!package.empty() && package != "Local" && package != "local") || !text(row, "packageName").empty()) continue;
        course.first.push_back(*id);
      }
    }
    std::vector<std::tuple<int32_t, int32_t, std::string>> stages;  // position, id, reward
    if (config.contains("cupEventsStagesList") && config["cupEventsStagesList"].is_array()) {
      for (const nlohmann::json& row : config["cupEventsStagesList"]) {
        const std::optional<int32_t> chapter = integer(row, "chapterId"), id = integer(row, "id");
        if (chapter == eventId && id) stages.emplace_back(integer(row, "position").value_or(0), *id, text(row, "rewardId"));
      }
    }
    std::sort(stages.begin(), stages.end());
    const nlohmann::json noRows = nlohmann::json::array();
    const nlohmann::json& prizeRows =
        config.contains("cupEventsStagePrizes") && config["cupEventsStagePrizes"].is_array() ? config["cupEventsStagePrizes"] : noRows;
    for (const auto& [position, id, reward] : stages) {
      course.second.push_back(id);
      StagePrize prize;
      for (const nlohmann::json& row : prizeRows) {
        if (reward.empty() || text(row, "rewardId") != reward || integer(row, "fromAttempt").value_or(0) != 0) continue;
        prize.coins = std::max(integer(row, "coins").value_or(0), 0);
        prize.cash = std::max(integer(row, "cash").value_or(0), 0);
        break;
      }
      prizes.push_back(prize);
    }
    return course;
  }

  // Plays the event as a deployment does: `allowedTiers` named in every
  // status, `stages` (the event's stage ids, first first) played in turn.
  void PlayAs(std::vector<int32_t> allowedTiers, std::vector<int32_t> stages, int32_t eventId = kEventId,
              std::vector<StagePrize> prizes = {}, uint32_t lives = kLives) {
    std::lock_guard lock(mutex_);
    lives_ = lives;
    allowedTiers_ = std::move(allowedTiers);
    stages_ = std::move(stages);
    eventId_ = eventId;
    prizes_ = std::move(prizes);
  }

  // How long the coming-soon push says the event waits before it starts.
  void SetSecondsToStart(int64_t seconds) {
    std::lock_guard lock(mutex_);
    secondsToStart_ = seconds;
  }

  // The edition's play is over: from now on every status says its interface
  // has ended, and its session ends `resultsInSeconds` later (counted down on
  // the server's clock), when its results are out; until then the client
  // waits for them. The status of `connection`'s run is returned, to be pushed.
  protocol::req EndEdition(int32_t connection, int64_t resultsInSeconds = 0) {
    std::lock_guard lock(mutex_);
    editionOver_ = true;
    resultsAtMs_ = clock_() + 1000 * std::max<int64_t>(resultsInSeconds, 0);
    return PushOf(RunOf(connection));
  }

  // The status of `connection`'s run as it stands, to be pushed.
  protocol::req StatusPush(int32_t connection) {
    std::lock_guard lock(mutex_);
    return PushOf(RunOf(connection));
  }

  // Milliseconds of the clock the edition's end counts on (the steady clock unless a test sets one).
  void SetClock(std::function<int64_t()> nowMs) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(nowMs);
  }

  // The player signed in on `connection`: its run is the player's from now on.
  void Identify(int32_t connection, const std::string& userId) {
    std::lock_guard lock(mutex_);
    if (!userId.empty()) players_[connection] = userId;
  }

  // The lives left in the run of the player signed in on `connection`.
  uint32_t Lives(int32_t connection) {
    std::lock_guard lock(mutex_);
    return RunOf(connection).lives;
  }

  // A later session state of a player this server has a run for (the event
  // announced, asked for or entered) carries the event as its status stands,
  // as the "current" entry a deployment's session has: the client keeps its
  // event across the sign-in instead of dropping it until a status comes.
  // True when it was added.
  bool IntoSession(protocol::session_state& session) const {
    std::lock_guard lock(mutex_);
    const auto run = runs_.find(PlayerKey(session.user_id()));
    if (session.user_id().empty() || run == runs_.end()) return false;
    protocol::cup_event_wrapped_data* entry = session.add_cup_event_status_list();
    entry->set_cup_event_type("current");
    *entry->mutable_cup_event_status() = PushOf(run->second).cup_event_status_update_data();
    return true;
  }

  // The event this server runs.
  int32_t EventId() const {
    std::lock_guard lock(mutex_);
    return eventId_;
  }

  // As Answer below, the status of what `connection` played so far once PlayAs was given.
  bool Answer(int32_t connection, const protocol::req& request, std::vector<protocol::req>& replies) {
    std::lock_guard lock(mutex_);
    if (allowedTiers_.empty()) return Answer(request, replies);
    if (request.type() == protocol::req::CupEventTicketRequest) {
      Run& run = RunOf(connection);
      // A new entry starts over from the first stage, lives full.
      run = Run{};
      run.lives = lives_;
      run.playing = true;
      run.ticketSpent = true;
      replies.push_back(PushOf(run));
      return true;
    }
    if (request.type() != protocol::req::CupEventStatusRequest) return false;
    replies.push_back(PushOf(RunOf(connection)));
    return true;
  }

  // The connection's match against the computer of `tier` is over: when the
  // event was being played on an allowed tier, its status moves on and is
  // pushed, and true is returned (the match was the event's). A won stage's
  // prize is paid into `wallet` and sent first.
  bool AfterMatch(int32_t connection, int32_t tier, bool won, std::vector<protocol::req>& replies,
                  Wallet* wallet = nullptr) {
    std::lock_guard lock(mutex_);
    if (!IsEventMatch(connection, tier)) return false;
    Run& run = RunOf(connection);
    if (won && run.stage < static_cast<int32_t>(prizes_.size())) {
      const StagePrize& prize = prizes_[static_cast<size_t>(run.stage)];
      protocol::req paid = RewardOf(prize);
      if (wallet != nullptr) {
        if (prize.coins > 0) wallet->Add(Wallet::Currency::Coins, prize.coins);
        if (prize.cash > 0) wallet->Add(Wallet::Currency::Cash, prize.cash);
      }
      if (paid.bag_response_data().items_won_size() > 0) {
        replies.push_back(std::move(paid));
        run.winnings.resize(prizes_.size(), 0);
        ++run.winnings[static_cast<size_t>(run.stage)];
      }
    }
    if (won) {
      run.previousStage = run.stage;
      // Past the last stage the event is won: nothing more to play.
      if (++run.stage >= static_cast<int32_t>(stages_.size())) run.playing = false;
    } else if (run.lives > 0 && --run.lives == 0) {
      run.playing = false;
    }
    replies.push_back(PushOf(run));
    return true;
  }

  // The same stage's prize won for real in a later edition of the event (the
  // dev server's "prizes-twice"): the status of edition `edition` (1: the one
  // after the running one, each a week after the one before) on its first
  // stage, that stage's `prize` sent as the event's reward, then the
  // connection's own status again. The caller pays the prize into the wallet
  // once the messages are on their way.
  std::vector<protocol::req> EditionWon(int32_t connection, int32_t edition, const StagePrize& prize) {
    std::lock_guard lock(mutex_);
    constexpr int64_t kWeek = 7 * 24 * 3600;
    std::vector<protocol::req> pushes;
    pushes.push_back(PushOf(RunOf(connection)));
    protocol::cup_event_status_data* s = pushes.back().mutable_cup_event_status_update_data();
    const int64_t later = static_cast<int64_t>(edition) * kWeek;
    s->set_secs_to_end(kSessionSeconds + later);
    s->set_secs_to_end_session(kSessionSeconds + later);
    s->set_secs_to_ui_end(kSessionSeconds + later);
    s->set_secs_to_last_continue(kSessionSeconds + later + 3600);
    s->set_is_playing(true);
    s->set_current_stage_id(StageId(0));
    s->set_previous_stage_id(StageId(0));
    pushes.push_back(RewardOf(prize));
    pushes.push_back(PushOf(RunOf(connection)));
    return pushes;
  }

  // A stage's prize as the event's reward: the client's coins and cash products.
  static protocol::req RewardOf(const StagePrize& prize) {
    protocol::req paid;
    paid.set_type(protocol::req::CupEventReward);
    for (const auto& [product, amount] : {std::pair{kCoinsProduct, prize.coins}, std::pair{kCashProduct, prize.cash}}) {
      if (amount <= 0) continue;
      protocol::item_won* item = paid.mutable_bag_response_data()->add_items_won();
      item->set_items_id(product);
      item->set_quantity(static_cast<int32_t>(amount));
    }
    return paid;
  }

  // The connection plays the event and `tier` is one it allows.
  bool EventMatch(int32_t connection, int32_t tier) const {
    std::lock_guard lock(mutex_);
    return IsEventMatch(connection, tier);
  }

  // The status request (144), and the entry (145) answered with the event
  // being played, its free ticket spent; true when it was one of them.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) const {
    if (request.type() == protocol::req::CupEventTicketRequest) {
      protocol::req push = Push(true);
      push.mutable_cup_event_status_update_data()->set_is_playing(true);
      push.mutable_cup_event_status_update_data()->set_free_ticket_available(false);
      replies.push_back(push);
      return true;
    }
    if (request.type() != protocol::req::CupEventStatusRequest) return false;
    replies.push_back(Push(true));
    return true;
  }

 private:
  // What one connection played of the event.
  struct Run {
    bool playing = false;
    bool ticketSpent = false;
    int32_t stage = 0;  // position in stages_
    int32_t previousStage = 0;
    uint32_t lives = kLives;
    // Prizes won, by stage position.
    std::vector<int32_t> winnings;
  };

  // A run is the player's once the connection's player is known, else the connection's.
  std::string KeyOf(int32_t connection) const {
    const auto player = players_.find(connection);
    return player != players_.end() ? PlayerKey(player->second) : "connection " + std::to_string(connection);
  }
  static std::string PlayerKey(const std::string& userId) { return "player " + userId; }

  bool IsEventMatch(int32_t connection, int32_t tier) const {
    const auto run = runs_.find(KeyOf(connection));
    return run != runs_.end() && run->second.playing &&
           std::find(allowedTiers_.begin(), allowedTiers_.end(), tier) != allowedTiers_.end();
  }

  Run& RunOf(int32_t connection) {
    const auto [found, added] = runs_.try_emplace(KeyOf(connection));
    if (added) found->second.lives = lives_;
    return found->second;
  }

  int32_t StageId(int32_t position) const {
    if (stages_.empty()) return 0;
    return stages_[static_cast<size_t>(std::clamp(position, 0, static_cast<int32_t>(stages_.size()) - 1))];
  }

  protocol::req PushOf(const Run& run) const {
    protocol::req push = Push(true);
    protocol::cup_event_status_data* s = push.mutable_cup_event_status_update_data();
    // A sign-in or a status asked for within the announced wait finds the event still coming.
    if (const int64_t wait = SecondsToStart(); wait > 0) s->set_secs_to_start(wait);
    s->set_current_chapter_id(eventId_);
    s->set_is_playing(run.playing);
    s->set_free_ticket_available(!run.ticketSpent);
    s->set_lives(run.lives);
    s->set_current_stage_id(StageId(run.stage));
    s->set_previous_stage_id(StageId(run.previousStage));
    s->set_max_stage_id(StageId(run.stage));
    for (int32_t tier : allowedTiers_) s->add_allowed_tier_ids(tier);
    if (editionOver_) {
      s->set_secs_to_ui_end(0);
      // Rounded up: the session is over only once its results are out.
      s->set_secs_to_end_session(std::max<int64_t>(0, (resultsAtMs_ - clock_() + 999) / 1000));
    }
    // One count per stage that pays a prize, first stage first.
    for (size_t position = 0; position < prizes_.size(); ++position) {
      if (prizes_[position].coins <= 0 && prizes_[position].cash <= 0) continue;
      s->add_winnings_count(position < run.winnings.size() ? run.winnings[position] : 0);
    }
    return push;
  }

  // Seconds left of the announced wait, rounded up; 0 once started. The client asks for the status as
  // its own countdown ends, a moment early on a slow frame: the last seconds already count as started.
  int64_t SecondsToStart() const {
    if (!startsAtMs_) return 0;
    const int64_t left = *startsAtMs_ - clock_();
    return left > 1000 * kStartSlackSeconds ? (left + 999) / 1000 : 0;
  }
  static constexpr int64_t kStartSlackSeconds = 2;

  // The client's coins and cash products.
  static constexpr int32_t kCoinsProduct = 8000, kCashProduct = 8001;

  mutable std::mutex mutex_;
  int32_t eventId_ = kEventId;
  uint32_t lives_ = kLives;
  int64_t secondsToStart_ = kSecondsToStart;
  // The steady clock's moment the event starts at, once announced.
  std::optional<int64_t> startsAtMs_;
  bool editionOver_ = false;
  int64_t resultsAtMs_ = 0;
  std::function<int64_t()> clock_ = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  std::vector<StagePrize> prizes_;
  std::set<int32_t> announced_;
  std::vector<int32_t> allowedTiers_;
  std::vector<int32_t> stages_;
  std::map<int32_t, std::string> players_;
  std::map<std::string, Run> runs_;
};

}  // namespace freekick::testing
