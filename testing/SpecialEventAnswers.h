#pragma once
// A loopback game server's special event: once a player's first guided
// chain is over, packaged event 1 is pushed as coming soon, starting a few
// seconds later; each status request (144) is answered with the event
// started (a status push, 143): ongoing, three lives, a free ticket. An
// entry (145) is answered with the event being played.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "protocol/events.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/req.pb.h"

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
    replies.push_back(Push(false));
    return true;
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
  std::mutex mutex_;
  std::set<int32_t> announced_;
};

}  // namespace freekick::testing
