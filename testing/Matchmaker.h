#pragma once
// The game server's matchmaking for loopback servers: the first two clients
// queued for a tier are paired. Each hears Success, then game_starting (one
// seed per match, seats 0 and 1, the other's id, name, level and version);
// once both have reported the field ready, both hear game_started with the
// same starting player and turn time and the other's last reported round-trip
// time. Leaving, quitting or disconnecting unqueues a client and ends its
// pairing. The waits are bounded: a client alone in the queue past the partner
// wait is given a computer opponent (when allowed) or dropped from the queue,
// and a pairing whose second field-ready does not come in time is ended.
//
// Once a pairing has started, the match runs through here too: the shooter's
// shot_taken, the keeper's goalkeeper_outcome and the shooter's shot_outcome
// (as GameScored, with the sender's rtt_data) go to the other device; the
// shooter's shot_outcome tells whether the duel's shot was a goal (its
// turn_end when no outcome came); once a turn's
// turn_end reports are in (both, or one and the bounded turn-end wait)
// both hear turn_start (roles swap, the scores in each device's view); an
// attacker's time-out sends turn_timeout to the defender; when the fake
// server's penalty rule decides, each device hears the final GameOver outcome
// in its own view and game_ended.
//
// Answers go back through the reply list; messages to the other client go
// through `push` (GameServerTestPeer::Push). Thread-safe: each connection's
// thread calls in, and Tick is called from a timer thread.
//
// Header only: the suites and the dev server that use it link the game.

#include <chrono>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "match/control/FakeServer.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

namespace freekick::testing {

class Matchmaker {
 public:
  using Clock = std::chrono::steady_clock;
  using Push = std::function<void(int32_t connection, protocol::req message)>;

  struct Options {
    std::chrono::milliseconds partnerWait{std::chrono::seconds(30)};
    std::chrono::milliseconds fieldReadyWait{std::chrono::seconds(20)};
    // A client left alone past the partner wait gets bot_match_start instead of being dropped.
    bool botAfterPartnerWait = false;
    int32_t turnTimeoutMs = 10000;
    int32_t countdownMs = 3000;
    int32_t matchDurationMs = 0;
    // A turn with one turn_end waits this long for the other device's.
    std::chrono::milliseconds turnEndWait{std::chrono::seconds(3)};
    // Shots each side takes before the penalty rule may end the duel.
    int32_t pointsToWin = 5;
    // The keeper's device is asked to referee each relayed shot, as on a dispute.
    bool refereeEveryShot = false;
  };

  // What a started match did, for logs and tests.
  struct MatchLog {
    std::string matchId;
    int32_t score[2] = {0, 0};
    int32_t shots[2] = {0, 0};
    int32_t turns = 0;
    // Each turn's turn_end types from seat 0 and seat 1 (0: none came).
    std::vector<std::pair<int32_t, int32_t>> turnEnds;
    // Each shot's outcome as its shooter reported it: (seat, scored).
    std::vector<std::pair<int32_t, bool>> outcomes;
    bool over = false;
  };

  struct Player {
    std::string userId;
    std::string displayName;
    int32_t level = 1;
    int32_t clientVersion = 0;
  };

  // What a pairing was given, for logs and tests.
  struct Pairing {
    int32_t first = 0;
    int32_t second = 0;
    int32_t seed = 0;
    std::string matchId;
    bool started = false;
  };

  Matchmaker(Options options, Push push, std::function<int32_t()> seeds = {})
      : options_(options), push_(std::move(push)), seeds_(std::move(seeds)) {
    if (!seeds_) {
      seeds_ = [engine = std::mt19937(std::random_device{}())]() mutable {
        return static_cast<int32_t>(engine() & 0x7fffffff);
      };
    }
  }

  // The account behind a connection, known once its session is open.
  void Identify(int32_t connection, Player player) {
    std::lock_guard lock(mutex_);
    clients_[connection].player = std::move(player);
  }

  // Handles the matchmaking requests; false for any other request.
  bool Answer(int32_t connection, const protocol::req& request, std::vector<protocol::req>& replies,
              Clock::time_point now = Clock::now()) {
    using protocol::req;
    std::vector<std::pair<int32_t, req>> pushes;
    {
      std::lock_guard lock(mutex_);
      Client& client = clients_[connection];
      switch (request.type()) {
        case req::Ping:
          if (request.ping_data().has_player_rtt()) client.rtt = request.ping_data().player_rtt();
          return false;
        case req::RequestMatch:
        case req::MatchRequest:
        case req::DeclineMatchRequest:
          if (!RelayChallenge(connection, request, pushes)) return false;
          break;
        case req::EnterGameQueueRequest: {
          Unqueue(connection, pushes);
          client.tier = request.enter_game_queue_request_data().tier_id();
          // A friend challenge waits for the friend only.
          client.challenge.reset();
          if (request.enter_game_queue_request_data().is_challenge()) {
            client.challenge = request.enter_game_queue_request_data().opponent_id();
          }
          client.queuedAt = now;
          client.queued = true;
          req answer;
          answer.set_type(req::EnterGameQueueResponse);
          answer.mutable_enter_game_queue_response_data()->set_result(protocol::enter_game_queue_result::Success);
          replies.push_back(answer);
          TryPair(connection, now, replies, pushes);
          break;
        }
        case req::FieldReady:
          FieldReady(connection, replies, pushes);
          break;
        case req::LeaveGameQueue:
        case req::QuitGame:
          Unqueue(connection, pushes);
          break;
        case req::ShotTaken:
        case req::GoalkeeperOutcome:
        case req::ShotOutcome:
        case req::TurnEnd:
          Relay(connection, request, now, pushes);
          break;
        default:
          return false;
      }
    }
    for (auto& [to, message] : pushes) push_(to, std::move(message));
    return true;
  }

  void Disconnected(int32_t connection) {
    std::vector<std::pair<int32_t, protocol::req>> pushes;
    {
      std::lock_guard lock(mutex_);
      Unqueue(connection, pushes);
      clients_.erase(connection);
    }
    for (auto& [to, message] : pushes) push_(to, std::move(message));
  }

  // Ends the waits that ran out.
  void Tick(Clock::time_point now = Clock::now()) {
    std::vector<std::pair<int32_t, protocol::req>> pushes;
    {
      std::lock_guard lock(mutex_);
      for (auto& [id, client] : clients_) {
        if (!client.queued || client.pairing || now - client.queuedAt < options_.partnerWait) continue;
        if (client.challenge) continue;  // the friend's own wait ends it
        client.queued = false;
        if (options_.botAfterPartnerWait) {
          protocol::req start;
          start.set_type(protocol::req::BotMatchStart);
          protocol::bot_match_start* bot = start.mutable_bot_match_start_data();
          bot->set_type("medium");
          bot->set_motivation("no opponent in time");
          bot->set_match_id("bot-" + std::to_string(++matches_));
          bot->set_weather_condition("sun");
          bot->set_position_pattern(0);
          pushes.emplace_back(id, std::move(start));
        }
      }
      for (auto& [id, live] : pairings_)
        if (live.started && live.turnEndSince && now - *live.turnEndSince >= options_.turnEndWait) EndTurn(live, pushes);
      for (auto it = pairings_.begin(); it != pairings_.end();) {
        if (!it->second.started && now - it->second.pairedAt >= options_.fieldReadyWait) {
          const Live live = it->second;
          it = pairings_.erase(it);
          EndPairing(live, 0, pushes);
        } else {
          ++it;
        }
      }
    }
    for (auto& [to, message] : pushes) push_(to, std::move(message));
  }

  std::vector<Pairing> Pairings() const {
    std::lock_guard lock(mutex_);
    return history_;
  }
  std::vector<MatchLog> Matches() const {
    std::lock_guard lock(mutex_);
    std::vector<MatchLog> out;
    for (const auto& [id, live] : pairings_)
      if (live.started) out.push_back(live.log);
    out.insert(out.end(), finished_.begin(), finished_.end());
    return out;
  }
  // Asks the device of `connection` to referee a shot, as the server does on a dispute.
  void RequestReferee(int32_t connection, const protocol::referee_request& request) {
    protocol::req r;
    r.set_type(protocol::req::RefereeRequest);
    *r.mutable_referee_request_data() = request;
    push_(connection, std::move(r));
  }
  bool Queued(int32_t connection) const {
    std::lock_guard lock(mutex_);
    const auto it = clients_.find(connection);
    return it != clients_.end() && it->second.queued;
  }

 private:
  struct Client {
    Player player;
    int32_t tier = 0;
    bool queued = false;
    Clock::time_point queuedAt{};
    double rtt = 0;
    bool fieldReady = false;
    std::optional<std::string> pairing;
    // Queued for a friend challenge: the friend's user id.
    std::optional<std::string> challenge;
  };

  int32_t ConnectionOf(const std::string& userId) const {
    for (const auto& [id, c] : clients_)
      if (!userId.empty() && c.player.userId == userId) return id;
    return 0;
  }

  // Friend challenges go to the friend's device under the sender's name: a
  // challenge (26) as 27, its acceptance (27) as 27, a refusal (45) as 44.
  // Rematch wishes are not the matchmaker's.
  bool RelayChallenge(int32_t connection, const protocol::req& request,
                      std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    using protocol::req;
    const Player& from = clients_[connection].player;
    req out;
    std::string to;
    if (request.type() == req::RequestMatch) {
      to = request.request_match_data().opponent_id();
      out.set_type(req::MatchRequest);
      protocol::match_request* m = out.mutable_match_request_data();
      m->set_opponent_id(from.userId);
      m->set_opponent_name(from.displayName);
      m->set_tier_id(request.request_match_data().tier_id());
      m->set_is_rematch(false);
      m->set_is_all_in(false);
    } else if (request.type() == req::MatchRequest) {
      if (request.match_request_data().is_rematch()) return false;
      to = request.match_request_data().opponent_id();
      out.set_type(req::MatchRequest);
      *out.mutable_match_request_data() = request.match_request_data();
      out.mutable_match_request_data()->set_opponent_id(from.userId);
      out.mutable_match_request_data()->set_opponent_name(from.displayName);
    } else {
      if (request.decline_match_request_data().is_rematch()) return false;
      to = request.decline_match_request_data().opponent_id();
      out.set_type(req::MatchRequestDeclined);
      protocol::match_request_declined* d = out.mutable_match_request_declined_data();
      d->set_opponent_id(from.userId);
      d->set_opponent_display_name(from.displayName);
      d->set_is_rematch(false);
    }
    if (const int32_t target = ConnectionOf(to); target != 0) pushes.emplace_back(target, std::move(out));
    return true;
  }
  struct Live {
    int32_t seats[2] = {0, 0};
    Clock::time_point pairedAt{};
    bool started = false;
    size_t historyIndex = 0;
    // The seat that shoots this turn, the turn's reports and when the first came.
    int32_t shooter = 0;
    int32_t turnEndType[2] = {0, 0};
    bool outcomeIn = false;
    // The shooter's own report: "1" for a goal.
    bool outcomeScored = false;
    std::optional<Clock::time_point> turnEndSince;
    MatchLog log;
  };

  void TryPair(int32_t newcomer, Clock::time_point now, std::vector<protocol::req>& replies,
               std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    Client& second = clients_[newcomer];
    for (auto& [id, first] : clients_) {
      if (id == newcomer || !first.queued || first.pairing || first.tier != second.tier) continue;
      // Challenges pair only with each other, naming each other.
      if (first.challenge || second.challenge) {
        if (first.challenge != second.player.userId || second.challenge != first.player.userId) continue;
      }
      const std::string matchId = "match-" + std::to_string(++matches_);
      const int32_t seed = seeds_();
      Live live;
      live.seats[0] = id;
      live.seats[1] = newcomer;
      live.pairedAt = now;
      live.historyIndex = history_.size();
      history_.push_back({id, newcomer, seed, matchId, false});
      pairings_[matchId] = live;
      first.queued = second.queued = false;
      first.fieldReady = second.fieldReady = false;
      first.pairing = second.pairing = matchId;
      pushes.emplace_back(id, Starting(matchId, seed, 0, first, second));
      replies.push_back(Starting(matchId, seed, 1, second, first));
      return;
    }
  }

  protocol::req Starting(const std::string& matchId, int32_t seed, int32_t seat, const Client& self,
                         const Client& other) const {
    protocol::req r;
    r.set_type(protocol::req::GameStarting);
    protocol::game_starting* s = r.mutable_game_starting_data();
    s->set_match_id(matchId);
    s->set_random_seed(seed);
    s->set_user_id(seat);
    s->set_opponent_id(other.player.userId);
    s->set_opponent_display_name(other.player.displayName);
    s->set_opponent_level(other.player.level);
    s->set_opponent_client_version(std::to_string(other.player.clientVersion));
    s->set_match_duration(options_.matchDurationMs);
    s->mutable_game_metadata()->set_tier_id(self.tier);
    s->mutable_game_metadata()->set_eligible_for_leaderboard_winnings(true);
    s->mutable_opponent_customization();
    s->mutable_opponent_back_writing();
    protocol::RequiredFields::FillDefaults(*s);
    return r;
  }

  void FieldReady(int32_t connection, std::vector<protocol::req>& replies,
                  std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    Client& client = clients_[connection];
    if (!client.pairing) return;
    const auto it = pairings_.find(*client.pairing);
    if (it == pairings_.end() || it->second.started) return;
    client.fieldReady = true;
    Live& live = it->second;
    Client& a = clients_[live.seats[0]];
    Client& b = clients_[live.seats[1]];
    if (!a.fieldReady || !b.fieldReady) return;
    live.started = true;
    history_[live.historyIndex].started = true;
    // The seat the seed's lowest bit names kicks off, the same for both.
    live.shooter = (history_[live.historyIndex].seed & 1) == 0 ? 0 : 1;
    live.log.matchId = *client.pairing;
    const std::string& starter = clients_[live.seats[live.shooter]].player.userId;
    for (int32_t seat = 0; seat < 2; ++seat) {
      const int32_t to = live.seats[seat];
      const Client& self = clients_[to];
      const Client& other = clients_[live.seats[1 - seat]];
      protocol::req r;
      r.set_type(protocol::req::GameStarted);
      protocol::game_started* g = r.mutable_game_started_data();
      g->set_starting_player_id(starter);
      g->set_countdown(options_.countdownMs);
      g->set_turn_timeout(options_.turnTimeoutMs);
      g->set_player_rtt(self.rtt);
      g->set_opponent_rtt(other.rtt);
      // One clock for both: each device starts its match clock from it.
      g->set_server_timestamp(static_cast<uint64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count()));
      if (to == connection) {
        replies.push_back(std::move(r));
      } else {
        pushes.emplace_back(to, std::move(r));
      }
    }
  }

  // ---- the running match ----

  void Relay(int32_t connection, const protocol::req& request, Clock::time_point now,
             std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    using protocol::req;
    Client& client = clients_[connection];
    if (!client.pairing) return;
    const auto it = pairings_.find(*client.pairing);
    if (it == pairings_.end() || !it->second.started || it->second.log.over) return;
    Live& live = it->second;
    const int32_t seat = live.seats[0] == connection ? 0 : 1;
    const int32_t other = live.seats[1 - seat];
    switch (request.type()) {
      case req::ShotTaken:
        pushes.emplace_back(other, request);
        if (options_.refereeEveryShot) pushes.emplace_back(other, RefereeRequestFor(request.shot_taken_data()));
        break;
      case req::GoalkeeperOutcome:
        pushes.emplace_back(other, request);
        break;
      case req::ShotOutcome: {
        // Only the shooter's own report of its shot goes on, once a turn.
        if (seat != live.shooter || live.outcomeIn) return;
        live.outcomeIn = true;
        live.outcomeScored = request.shot_outcome_data().scoring_player_id() == "1";
        req relayed = request;
        relayed.mutable_shot_outcome_data()->set_type(protocol::shot_outcome::GameScored);
        pushes.emplace_back(other, std::move(relayed));
        break;
      }
      case req::TurnEnd: {
        if (live.turnEndType[seat] != 0) return;
        live.turnEndType[seat] = request.turn_end_data().type();
        if (!live.turnEndSince) live.turnEndSince = now;
        // The attacker ran out of time: the keeper's device hears it from here.
        if (seat == live.shooter && request.turn_end_data().type() == protocol::turn_end::Timeout) {
          req timeout;
          timeout.set_type(req::TurnTimeout);
          timeout.mutable_turn_timeout_data()->set_player(client.player.userId);
          pushes.emplace_back(other, std::move(timeout));
        }
        if (live.turnEndType[0] != 0 && live.turnEndType[1] != 0) EndTurn(live, pushes);
        break;
      }
      default:
        break;
    }
  }

  static protocol::req RefereeRequestFor(const protocol::shot_taken& shot) {
    protocol::req r;
    r.set_type(protocol::req::RefereeRequest);
    protocol::referee_request* ask = r.mutable_referee_request_data();
    *ask->mutable_shot_taken() = shot;
    // A duel unless the shot says otherwise.
    ask->set_game_type(shot.has_game_type() ? shot.game_type() : 1);
    ask->set_animation_id(shot.animation_id());
    *ask->mutable_input_start_pos() = shot.input_start_pos();
    *ask->mutable_input_end_pos() = shot.input_end_pos();
    ask->set_input_duration(shot.input_duration());
    ask->set_input_length(shot.input_length());
    ask->set_input_speed(shot.input_speed());
    ask->set_lateral_input(shot.lateral_input());
    *ask->mutable_screen_size() = shot.screen_size();
    ask->set_screen_inches(shot.screen_inches());
    ask->set_screen_to_units(shot.screen_to_units());
    ask->set_adjust_y_val(shot.adjust_y_val());
    *ask->mutable_shoot_start_pos() = shot.start();
    ask->set_position_index(shot.position_index());
    ask->set_distance(static_cast<protocol::referee_request::distance_enum>(shot.distance()));
    // The players' skills are not kept here: the first level of each.
    ask->set_skill_power(1);
    ask->set_skill_accuracy(1);
    ask->set_skill_curve(1);
    ask->set_ball_id(shot.ball_id());
    ask->set_ball_level(std::max(shot.ball_level(), 1));
    *ask->mutable_last_destination() = shot.last_destination();
    *ask->mutable_auto_aim_offset() = shot.auto_aim_offset();
    *ask->mutable_final_target() = shot.final_target();
    protocol::RequiredFields::FillDefaults(*ask);
    return r;
  }

  void EndTurn(Live& live, std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    using protocol::req;
    live.log.turnEnds.emplace_back(live.turnEndType[0], live.turnEndType[1]);
    ++live.log.turns;
    // The shooter's outcome tells the duel's goal; without one its turn end
    // does, and a turn with neither, or timed out, is a miss.
    const int32_t shooterEnd = live.turnEndType[live.shooter];
    const bool scored = live.outcomeIn ? live.outcomeScored : shooterEnd == protocol::turn_end::Score;
    ++live.log.shots[live.shooter];
    if (scored) ++live.log.score[live.shooter];
    if (live.outcomeIn || (shooterEnd != 0 && shooterEnd != protocol::turn_end::Timeout))
      live.log.outcomes.emplace_back(live.shooter, scored);
    live.turnEndType[0] = live.turnEndType[1] = 0;
    live.outcomeIn = live.outcomeScored = false;
    live.turnEndSince.reset();
    const int32_t* score = live.log.score;
    const int32_t* shots = live.log.shots;
    if (FakeServer::CheckPenaltyEnd(score[0], shots[0], score[1], shots[1], options_.pointsToWin)) {
      live.log.over = true;
      const std::string winner = score[0] == score[1] ? std::string("draw")
                                                      : clients_[live.seats[score[0] > score[1] ? 0 : 1]].player.userId;
      for (int32_t seat = 0; seat < 2; ++seat) {
        req over;
        over.set_type(req::ShotOutcome);
        protocol::shot_outcome* o = over.mutable_shot_outcome_data();
        o->set_type(protocol::shot_outcome::GameOver);
        o->set_winner_id(winner);
        o->set_final_player_points(score[seat]);
        o->set_final_opponent_points(score[1 - seat]);
        protocol::RequiredFields::FillDefaults(*o);
        pushes.emplace_back(live.seats[seat], std::move(over));
        req ended;
        ended.set_type(req::GameEnded);
        ended.mutable_game_ended_data()->set_type(protocol::game_ended::Normal);
        ended.mutable_game_ended_data()->mutable_timed_bag_info();
        protocol::RequiredFields::FillDefaults(*ended.mutable_game_ended_data());
        pushes.emplace_back(live.seats[seat], std::move(ended));
      }
      return;
    }
    live.shooter = 1 - live.shooter;
    for (int32_t seat = 0; seat < 2; ++seat) {
      req start;
      start.set_type(req::TurnStart);
      protocol::turn_start* t = start.mutable_turn_start_data();
      t->set_swap_roles(true);
      t->set_role(seat == live.shooter ? protocol::turn_start::Attacker : protocol::turn_start::Defender);
      t->set_turn_timeout(options_.turnTimeoutMs);
      t->set_player_points(score[seat]);
      t->set_opponent_points(score[1 - seat]);
      protocol::RequiredFields::FillDefaults(*t);
      pushes.emplace_back(live.seats[seat], std::move(start));
    }
  }

  // Out of the queue, and out of a pairing: the other hears that its opponent left.
  void Unqueue(int32_t connection, std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    const auto found = clients_.find(connection);
    if (found == clients_.end()) return;
    Client& client = found->second;
    client.queued = false;
    if (!client.pairing) return;
    const auto it = pairings_.find(*client.pairing);
    client.pairing.reset();
    if (it == pairings_.end()) return;
    const Live live = it->second;
    pairings_.erase(it);
    if (live.started) finished_.push_back(live.log);
    // A match that is over has already told both.
    if (live.log.over) return;
    EndPairing(live, connection, pushes);
  }

  // Both seats leave the pairing; every seat but `leaver` is told.
  void EndPairing(const Live& live, int32_t leaver, std::vector<std::pair<int32_t, protocol::req>>& pushes) {
    for (int32_t id : live.seats) {
      const auto it = clients_.find(id);
      if (it != clients_.end()) {
        it->second.pairing.reset();
        it->second.fieldReady = false;
      }
      if (id == leaver) continue;
      protocol::req ended;
      ended.set_type(protocol::req::GameEnded);
      ended.mutable_game_ended_data()->set_type(protocol::game_ended::OpponentDisconnected);
      ended.mutable_game_ended_data()->mutable_timed_bag_info();
      protocol::RequiredFields::FillDefaults(*ended.mutable_game_ended_data());
      pushes.emplace_back(id, std::move(ended));
    }
  }

  Options options_;
  Push push_;
  std::function<int32_t()> seeds_;
  mutable std::mutex mutex_;
  std::map<int32_t, Client> clients_;
  std::map<std::string, Live> pairings_;
  std::vector<Pairing> history_;
  std::vector<MatchLog> finished_;
  int32_t matches_ = 0;
};

}  // namespace freekick::testing
