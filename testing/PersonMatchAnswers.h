#pragma once
// The game server's side of a match against another person, for loopback
// servers: a queue request is accepted and paired at once with "Rival"
// (level 4) on the queued tier, and the field being ready starts the match
// with the player shooting first. Rival wears nothing unless a test dresses
// him: his selected slots and each slot's items, as the server relays them.
//
// Header only: the suites that use it link the protocol.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

namespace freekick::testing {

class PersonMatchAnswers {
 public:
  PersonMatchAnswers(std::string matchId, int32_t seed) : matchId_(std::move(matchId)), seed_(seed) {}

  // While set, queue requests are accepted but nobody is paired.
  bool holdOpponent = false;
  // While set, the field being ready is taken but the match never starts.
  bool holdStart = false;
  // Rival's selected slots ("2,3") and what each slot wears ("102,200").
  std::string opponentSelectedSlots;
  std::vector<std::pair<int32_t, std::string>> opponentLooks;

  // Adds the answer to `replies` and returns true when the request is the
  // match's; leaves other requests alone.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) const {
    using protocol::req;
    if (request.type() == req::EnterGameQueueRequest) {
      req accepted;
      accepted.set_type(req::EnterGameQueueResponse);
      accepted.mutable_enter_game_queue_response_data()->set_result(protocol::enter_game_queue_result::Success);
      replies.push_back(accepted);
      if (holdOpponent) return true;
      req starting;
      starting.set_type(req::GameStarting);
      protocol::game_starting* s = starting.mutable_game_starting_data();
      s->set_match_id(matchId_);
      s->set_random_seed(seed_);
      s->set_user_id(0);
      s->set_opponent_id("rival-id");
      s->set_opponent_display_name("Rival");
      s->set_opponent_level(4);
      s->mutable_game_metadata()->set_tier_id(request.enter_game_queue_request_data().tier_id());
      s->mutable_opponent_customization();
      s->mutable_opponent_back_writing();
      if (!opponentSelectedSlots.empty()) s->set_opponent_selected_slots(opponentSelectedSlots);
      for (const auto& [slot, items] : opponentLooks) {
        protocol::customization_info* worn = s->mutable_opponent_customization()->add_equipped_items();
        worn->set_slot_id(slot);
        worn->set_equipped_items(items);
      }
      protocol::RequiredFields::FillDefaults(*s);
      replies.push_back(starting);
      return true;
    }
    if (request.type() == req::FieldReady) {
      if (holdStart) return true;
      req started;
      started.set_type(req::GameStarted);
      started.mutable_game_started_data()->set_starting_player_id("player");
      protocol::RequiredFields::FillDefaults(*started.mutable_game_started_data());
      replies.push_back(started);
      return true;
    }
    return false;
  }

 private:
  std::string matchId_;
  int32_t seed_;
};

}  // namespace freekick::testing
