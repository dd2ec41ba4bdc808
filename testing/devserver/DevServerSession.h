#pragma once
// The dev server's answer to create_session: the complete sample session
// state for the player behind the request's token. A guest without a token
// gets a new one; a known token keeps its account (its user id is derived
// from the token, so it is the same across runs of the server). The guided
// tutorial starts at the progress the server keeps for that player. The four
// timed bag slots start empty.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/Crypto.h"
#include "protocol/req.pb.h"
#include "testing/ClubChatRoom.h"
#include "testing/FeatureTrafficTable.h"
#include "testing/PlayerWallets.h"
#include "testing/SessionStateSample.h"
#include "testing/TutorialProgress.h"
#include "testing/TrickshotsAnswers.h"

namespace freekick::testing {

// The account behind a token.
inline std::string DevServerUserIdOf(const std::string& token) {
  const platform::Bytes digest = platform::Crypto::Sha1(platform::Crypto::AsBytes(token));
  return "u-" + platform::Crypto::ToHex(std::span(digest).first(6));
}

// The club each dev server player joins at sign-in, whose chat room the dev
// server runs.
inline constexpr const char* kDevServerClubId = "club-1";

// The data behind the dev server's club, club league, advert, mission,
// achievement, event and leaderboard answers: the sample's, with the player in
// no event (its status requests are answered by a bare status) and no club
// league message, so nothing the client shows changes. The player joins the
// sample's first club at sign-in (DevServerJoinClub); every club's chat room
// listens on `chatPort`. Its player has the three packaged daily missions, the first
// counting shots. The club search lists open and invite-only clubs over two
// pages, and one invitation (to Top Corner) waits for every player; a player
// who leaves his club is invited at once into Dead Ball FC by its captain.
inline FeatureTrafficTable DevServerFeatureTraffic(uint32_t chatPort = 0) {
  FeatureTrafficTable table = SampleFeatureTraffic();
  const char* names[] = {"Dead Ball FC", "Curve Kings", "Wall Breakers", "Post and Bar", "Top Bins",
                         "Late Winners", "Far Corner", "Net Rattlers", "Keeper Beaters", "Set Piece United",
                         "Bend It Club", "Golden Boots"};
  for (int32_t i = 0; i < 12; ++i) {
    TrafficClub club;
    club.id = "club-" + std::to_string(i + 3);
    club.name = names[i];
    club.avatarId = 0x010101 * ((i % 3) + 1);
    club.description = "A club of free kickers";
    club.location = i % 2 == 0 ? "GB" : "ES";
    club.type = i % 3 == 2 ? 2 : 1;
    club.league = 1 + i % 3;
    club.members = {{"u-capt-" + std::to_string(i + 3), 4, std::string("Captain ") + names[i], club.location, 20000, 15}};
    club.chatToken = "chat-secret-" + club.id;
    table.clubs.push_back(club);
  }
  table.searchPageSize = 10;
  // The week's league board: twenty clubs of the dev club's league, the dev club 5th.
  table.board.clear();
  // The directory's clubs first, then clubs only the board knows.
  for (uint32_t place = 1; place <= 20; ++place) {
    const uint64_t winnings = 30000 - place * 1200;
    if (place <= table.clubs.size()) {
      const TrafficClub& club = table.clubs[(place + 9) % table.clubs.size()];
      table.board.push_back({club.id, club.name, club.avatarId, place, winnings,
                             static_cast<uint32_t>(club.members.size()), club.location, table.clubs.front().league});
    } else {
      table.board.push_back({"league-club-" + std::to_string(place), "Weekly Rivals " + std::to_string(place), 0x020202,
                             place, winnings, 8, "FR", table.clubs.front().league});
    }
  }
  table.boardPrizes.clear();
  for (uint64_t amount : {1000u, 500u, 500u, 200u, 200u, 200u, 100u, 100u, 100u, 100u}) table.boardPrizes.push_back({1, amount});
  table.invitations = {{"club-2", "u-dara", "", 1800000000}};
  table.inviteOnLeave = {"club-3", "u-capt-3", "", 1800000200};
  table.newClubApplicants = {{"u-rookie", 1, "Rookie", "GB", 1500, 8}};
  table.event.reset();
  table.award.systemMessageId.clear();
  table.leagueChange.systemMessageId.clear();
  for (TrafficClub& club : table.clubs) {
    // One chat server holds every club's room: the player may join or found another club.
    club.chatPort = chatPort;
  }
  table.newClubChatPort = chatPort;
  table.missions = {
      {"slot_1", "take_shots", 0, 3, 150, 10},
      {"slot_2", "win_matches", 0, 2, 300, 15},
      {"slot_3", "open_bags", 0, 1, 100, 10},
  };
  table.replacementMissionId = "score_goals";
  return table;
}

// The club league's week ends on Monday at 06:00 UTC (the client's weekly
// boundary): the next such moment strictly after `nowUnixSeconds`, so the dev
// server's countdown reads days, not years.
inline uint32_t DevServerLeagueWeekEnd(int64_t nowUnixSeconds) {
  constexpr int64_t kWeek = 7 * 24 * 3600;
  constexpr int64_t kFirstMondaySix = 4 * 24 * 3600 + 6 * 3600;  // 1970-01-05 06:00 UTC
  const int64_t since = nowUnixSeconds - kFirstMondaySix;
  const int64_t weeks = since >= 0 ? since / kWeek + 1 : -((-since - 1) / kWeek);
  return static_cast<uint32_t>(kFirstMondaySix + weeks * kWeek);
}

// The dev club's chat room: six lines of history, then two of another member
// once the player's session is in. Every other club's room is open to its own
// token, and quiet.
inline ClubChatRoomScript DevServerChatRoom() {
  using R = ClubChatRoom;
  ClubChatRoomScript script;
  script.token = std::string("chat-secret-") + kDevServerClubId;
  script.roomId = std::string("room-") + kDevServerClubId;
  script.history = {R::Join(101, "u-chen"),
                    R::Dialog(102, "u-alba", "Welcome to Free Kickers!", 1767000000),
                    R::Dialog(103, "u-chen", "Thanks! Happy to be here", 1767000060),
                    R::Sticker(104, "u-bruno", "25001"),
                    R::Dialog(105, "u-alba", "League starts on Monday", 1767000300),
                    R::Dialog(106, "u-bruno", "Ready when you are", 1767000400)};
  script.afterSession = {R::Dialog(107, "u-bruno", "Anyone up for a match?", 1767001000),
                         R::Dialog(108, "u-bruno", "I'll be in the lobby", 1767001030)};
  script.nextId = 1000;
  script.quietRoom = [](const std::string& token, const std::string& roomId) {
    const std::string prefix = "room-";
    return roomId.rfind(prefix, 0) == 0 && token == "chat-secret-" + roomId.substr(prefix.size());
  };
  return script;
}

// The dev player's level, in the session and in its user info alike: it opens
// clubs and daily missions.
constexpr int32_t kDevServerPlayerLevel = 5;

// The sign-in's club: the player is a member of the dev club, in the clubs'
// and the club chat's test groups, at the level that opens clubs, and the
// server shows club logos in matchmaking.
inline void DevServerJoinClub(protocol::session_state& session) {
  session.set_club_id(kDevServerClubId);
  const std::string props = session.server_props();
  const size_t open = props.find('{');
  const bool bare = open == std::string::npos || props.find_first_not_of(" \t\r\n}", open + 1) == std::string::npos;
  session.set_server_props(bare ? std::string(R"({"clubs_logo_mm": "true"})")
                                : props.substr(0, open + 1) + R"("clubs_logo_mm": "true", )" + props.substr(open + 1));
  if (session.user_level() < kDevServerPlayerLevel) session.set_user_level(kDevServerPlayerLevel);
  for (const char* test : {"clubs", "clubs_chat"}) {
    protocol::abtest_registration* registration = session.add_user_abtests();
    registration->set_test_id(test);
    registration->set_test_group("A");
  }
}

inline TrafficMember DevServerClubMember(const protocol::session_state& session) {
  return {session.user_id(), 1, session.user_display_name(), session.country_code(), 0, static_cast<uint32_t>(session.user_level())};
}

// The bag the first bot match of a player before the bag lesson (the
// tutorial state of that id) gives: a tutorial bag of the packaged sheet, in slot 1.
inline constexpr int32_t kDevServerBagLessonState = 3;
inline constexpr uint32_t kDevServerTutorialBag = 3099;
// Seconds the dev server's unlock of a slot counts down.
inline constexpr uint32_t kDevServerUnlockSeconds = 3;

// The dev server's wallets: a player's first sign-in holds the sample's cash
// and at least 20,000 coins, enough to buy what the session below offers.
inline PlayerWallets DevServerWallets() {
  const protocol::session_state sample = CompleteSessionState();
  return PlayerWallets(std::max<int64_t>(static_cast<int64_t>(sample.user_coins()), 20000),
                       static_cast<int64_t>(sample.user_bucks()));
}

// The session's holdings are the player's wallet at the server, as the
// earlier sign-ins and answers left it.
inline protocol::req DevServerSessionState(const protocol::create_session& request, const TutorialProgress& tutorials,
                                           bool& newGuest, PlayerWallets& wallets) {
  std::string token = request.authentication_token();
  newGuest = request.realm() == protocol::create_session::Guest && token.empty();
  if (newGuest) token = "guest-" + platform::Crypto::ToHex(platform::Crypto::RandomBytes(16));

  protocol::req reply;
  reply.set_type(protocol::req::SessionState);
  protocol::session_state* session = reply.mutable_session_state_data();
  *session = CompleteSessionState();
  const std::string userId = DevServerUserIdOf(token.empty() ? request.refresh_token() : token);
  session->set_user_id(userId);
  session->set_user_display_name("Guest" + userId.substr(2, 5));
  session->set_authentication_token(token);
  *session->mutable_tutorial_data() = tutorials.For(userId);
  AddSampleEquipment(*session);
  // Four timed bag slots, empty: a match's bag takes the first.
  session->clear_user_timed_bags();
  for (int32_t slot = 1; slot <= 4; ++slot) {
    protocol::user_timed_bag* empty = session->add_user_timed_bags();
    empty->set_slot(slot);
    empty->set_status(protocol::user_timed_bag::Empty);
    empty->set_id(0);
    empty->set_expiration_time(0);
    empty->set_category("");
    empty->set_tier_id(0);
  }
  // The free wheel spin is due: the dev server answers spins.
  session->set_secs_until_next_free_bonus_spin(0);
  {
    // Every sign-in (this server keeps no products, so each is a fresh guest's
    // inventory) can buy one level of ball 5000 and of power at once: the ball,
    // five of its cards, power at level 1 with the cards of level 2, a trail
    // to wear, and the wallet's coins.
    for (auto [id, quantity] : {std::pair{5000, 1}, std::pair{6000, 5}, std::pair{9001, 1}, std::pair{9501, 20},
                              std::pair{30007, 1}}) {
      protocol::product_info* product = nullptr;
      for (protocol::product_info& p : *session->mutable_products())
        if (p.id() == id) product = &p;
      if (product == nullptr) product = session->add_products();
      product->set_id(id);
      product->set_quantity(quantity);
    }
  }
  const Wallet& wallet = wallets.Of(userId);
  session->set_user_coins(static_cast<uint64_t>(std::max<int64_t>(wallet.Coins(), 0)));
  session->set_user_bucks(static_cast<uint64_t>(std::max<int64_t>(wallet.Cash(), 0)));
  // The daily missions are on for the dev server's players.
  protocol::abtest_registration* missions = session->add_user_abtests();
  missions->set_test_id("daily_missions");
  missions->set_test_group("A");
  // The stadium's boards carry adverts for the dev server's players.
  protocol::abtest_registration* boards = session->add_user_abtests();
  boards->set_test_id("frameplay");
  boards->set_test_group("A");
  // The consent service's token for this player, and where the player plays.
  protocol::subsystem_auth_token* consentToken = session->add_subsystem_auth_token_data();
  consentToken->set_type(protocol::subsystem_auth_token::Tolvar);
  consentToken->set_token("consent-" + userId);
  // Street trickshots are on: a week-long schedule with its free entry ready.
  *session->mutable_streetsoccer_schedule_data() = TrickshotsAnswers().Schedule();
  session->set_country_code("FR");
  session->set_rate_it_enabled(true);
  return reply;
}

// A dev server run with --finished-week: a player's first sign-in of the run
// comes after a finished week, fifth of thirty in league 0 with its award,
// moved up to league 1. The server pays the award at that sign-in, so the
// session's holdings include it, as a deployment's do; the client hands it
// out on its prize panel. Later sign-ins carry no result.
inline constexpr uint32_t kDevServerWeekAward = 500;
inline constexpr uint32_t kDevServerWeekLeague = 1;
inline constexpr uint32_t kDevServerCompetitionId = 8;

inline void DevServerFinishedWeek(protocol::session_state& session, Wallet& wallet) {
  wallet.Add(Wallet::Currency::Coins, kDevServerWeekAward);
  session.set_user_coins(static_cast<uint64_t>(std::max<int64_t>(wallet.Coins(), 0)));
  protocol::abtest_registration* leagues = session.add_user_abtests();
  leagues->set_test_id("new_leagues");
  leagues->set_test_group("A");
  session.set_competition_id(kDevServerCompetitionId);
  session.set_seconds_to_competition_end(3 * 24 * 3600);
  protocol::leaderboard_result_info_list* info = session.mutable_leaderboard_result_data();
  info->set_winnings(kDevServerWeekAward);
  protocol::leaderboard_result* league = info->add_leaderboards();
  league->set_type(protocol::leaderboard_result::LeagueT);
  league->set_rank(5);
  league->set_league(0);
  // One award per band of the board; the player's fifth place takes the first.
  for (int32_t band = 0; band < 4; ++band) {
    protocol::leaderboard_award* award = league->add_award();
    award->set_type(protocol::leaderboard_award::Coins);
    award->set_amount(kDevServerWeekAward);
  }
  for (uint32_t rank = 1; rank <= 30; ++rank) {
    protocol::leaderboard_entry* entry = league->add_top_players();
    const bool self = rank == 5;
    entry->set_user_id(self ? session.user_id() : "u-week-" + std::to_string(rank));
    entry->set_display_name(self ? session.user_display_name() : "Weekly Rival " + std::to_string(rank));
    entry->set_rank(rank);
    entry->set_league(0);
    entry->set_winnings(40000 - rank * 1000);
    entry->set_country_code(rank % 2 == 0 ? "ES" : "GB");
  }
  session.mutable_new_league_info_data()->set_prev_league(0);
  session.mutable_new_league_info_data()->set_current_league(kDevServerWeekLeague);
}

}  // namespace freekick::testing
