#pragma once
// The game server's side of a match against the computer, for loopback
// servers: every queue request is given a computer opponent at once
// (bot_match_start, match ids "<prefix>-1", "<prefix>-2", ...) and every
// report of a finished bot match is answered with its reward.
//
// Header only: the suites and the dev server that use it link the game.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/req.pb.h"

namespace freekick::testing {

class BotMatchAnswers {
 public:
  explicit BotMatchAnswers(std::string matchIdPrefix = "dev") : prefix_(std::move(matchIdPrefix)) {}

  // Adds the answer to `replies` and returns true when the request is the bot
  // match's; leaves other requests alone.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::EnterGameQueueRequest) {
      protocol::req start;
      start.set_type(protocol::req::BotMatchStart);
      protocol::bot_match_start* bot = start.mutable_bot_match_start_data();
      bot->set_type("medium");
      bot->set_motivation("no opponent in time");
      bot->set_match_id(prefix_ + "-" + std::to_string(++started_));
      bot->set_weather_condition("sun");
      bot->set_position_pattern(0);
      if (!borrowedAvatarId.empty()) {
        protocol::m_user_info* avatar = bot->mutable_m_user_info_data();
        avatar->set_user_id(borrowedAvatarId);
        avatar->set_display_name("Borrowed");
        avatar->set_level(12);
      }
      replies.push_back(start);
      return true;
    }
    if (request.type() == protocol::req::BotMatchEnd) {
      const protocol::bot_match_end& end = request.bot_match_end_data();
      protocol::req reward;
      reward.set_type(protocol::req::BotMatchReward);
      reward.mutable_bot_match_reward_data()->mutable_timed_bag_info()->set_would_have_won_timed_bag(end.player_wins() > 0);
      reward.mutable_bot_match_reward_data()->set_eligible_for_leaderboard_winnings(true);
      replies.push_back(reward);
      return true;
    }
    return false;
  }

  // When set before the queue, the computer shows this player's profile
  // instead of its own (a borrowed avatar).
  std::string borrowedAvatarId;

  // The id the last started match was given.
  std::string LastMatchId() const { return prefix_ + "-" + std::to_string(started_.load()); }

 private:
  std::string prefix_;
  std::atomic<int32_t> started_{0};
};

}  // namespace freekick::testing
