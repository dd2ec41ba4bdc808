#pragma once
// The game server's weekly leaderboards, for loopback servers: one message of
// four boards (friends, country, world, league) of 30 entries each, the asking
// player 12th on each, the leader named "Bob_#1234" with 9,999,999 won.
//
// Header only: the suites and the dev server that use it link the game.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/req.pb.h"

namespace freekick::testing {

class LeaderboardAnswers {
 public:
  static constexpr int32_t kEntries = 30;
  static constexpr uint32_t kPlayerRank = 12;

  // Answers 102 (true).
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) const {
    if (request.type() != protocol::req::GetLeaderboardRequest) return false;
    protocol::req reply;
    reply.set_type(protocol::req::GetLeaderboardResponse);
    *reply.mutable_get_leaderboard_response_data() = Board(request.user_info_request_data());
    replies.push_back(reply);
    return true;
  }

  static protocol::leaderboard Board(const std::string& playerId, uint32_t league = 2) {
    protocol::leaderboard board;
    board.set_country("ES");
    board.set_league(league);
    for (int32_t i = 1; i <= kEntries; ++i) {
      const protocol::leaderboard_entry entry = Entry(playerId, static_cast<uint32_t>(i), league);
      *board.add_top_country_leaderboard() = entry;
      *board.add_top_world_leaderboard() = entry;
      *board.add_top_league_leaderboard() = entry;
    }
    const protocol::leaderboard_entry own = Entry(playerId, kPlayerRank, league);
    *board.add_user_country_leaderboard() = own;
    *board.add_user_world_leaderboard() = own;
    *board.add_user_league_leaderboard() = own;
    return board;
  }

  static protocol::leaderboard_entry Entry(const std::string& playerId, uint32_t rank, uint32_t league) {
    protocol::leaderboard_entry entry;
    const bool player = rank == kPlayerRank;
    entry.set_user_id(player ? playerId : "lb-" + std::to_string(rank));
    entry.set_display_name(player ? "You" : rank == 1 ? "Bob_#1234" : "Player " + std::to_string(rank));
    entry.set_level(static_cast<int32_t>(40 - rank));
    entry.set_rank(rank);
    entry.set_winnings(rank == 1 ? 9999999u : static_cast<uint64_t>(100000 / rank));
    entry.set_country_code(rank % 5 == 0 ? "" : "ES");
    entry.set_league(league);
    return entry;
  }
};

}  // namespace freekick::testing
