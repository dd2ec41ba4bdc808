#pragma once
// The data behind the loopback game server's club, club league, advert,
// mission, achievement, event and leaderboard answers
// (testing/FeatureTrafficAnswers.h). A test that wants other answers changes
// a copy of the sample and hands it to the answers.
//
// Plain data, no protocol classes: read it as a table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace freekick::testing {

struct TrafficMember {
  std::string userId;
  uint32_t role = 1;  // 1 member, 3 vice-captain, 4 captain
  std::string displayName;
  std::string countryCode;
  uint64_t winnings = 0;
  uint32_t level = 1;
};

struct TrafficClub {
  std::string id;
  std::string name;
  int32_t avatarId = 0;
  std::string description;
  std::string location;
  int32_t type = 1;  // club_type: 1 open, 2 invite only, 3 closed
  uint64_t winningsRequired = 0;
  uint32_t league = 1;
  uint32_t tier = 0;
  uint64_t weeklyWinnings = 0;
  uint64_t totalWinnings = 0;
  std::vector<TrafficMember> members;
  // The club chat's access token: a secret, never logged.
  std::string chatToken;
  // Where the club's chat room listens (127.0.0.1); 0: nowhere.
  uint32_t chatPort = 0;
  // Players waiting for the captain to admit them.
  std::vector<TrafficMember> applicants{};
};

// An invitation to a club waiting for a player; an empty `toUserId` waits for any player.
struct TrafficInvitation {
  std::string clubId;
  std::string fromUserId;
  std::string toUserId;
  uint64_t sentTime = 0;
};

// A row of the club league board, ranks counted from 1.
struct TrafficBoardRow {
  std::string clubId;
  std::string name;
  int32_t avatarId = 0;
  uint32_t rank = 1;
  uint64_t winnings = 0;
  uint32_t members = 0;
  std::string countryCode;
  uint32_t league = 1;
};

// A currency prize: coins (1) or cash (2).
struct TrafficCurrencyPrize {
  int32_t type = 1;
  uint64_t amount = 0;
};

struct TrafficLeagueAward {
  std::string systemMessageId;
  std::string clubId;
  uint32_t clubRank = 1;
  uint64_t clubWinnings = 0;
  uint32_t userRank = 1;
  TrafficCurrencyPrize prize;
  uint32_t timestamp = 0;
};

struct TrafficLeagueChange {
  std::string systemMessageId;
  std::string clubId;
  int32_t previousLeague = 1;
  int32_t nextLeague = 2;
  TrafficCurrencyPrize topPrize;
  uint32_t timestamp = 0;
};

struct TrafficMission {
  std::string slotId;
  std::string id;
  uint32_t progress = 0;
  uint32_t goal = 1;
  // A coins prize.
  uint32_t prizeCoins = 0;
  uint32_t bigChestPoints = 0;
};

struct TrafficLeaderboardRow {
  std::string userId;
  std::string displayName;
  int32_t level = 1;
  uint32_t rank = 1;
  uint64_t winnings = 0;
  std::string countryCode;
  uint32_t league = 1;
};

struct TrafficEventStatus {
  int32_t eventId = 0;
  int32_t stageId = 1;
  int64_t secsToEnd = 0;
  int64_t secsToEndSession = 0;
  int64_t secsToLastContinue = 0;
  bool freeTicketAvailable = false;
  uint32_t lives = 0;
  int32_t maxStageId = 1;
};

// One prize of the advert ladder: "coins", "cash" or a bag (`itemsId` a
// packaged bag), whose cards are what the video gives.
struct TrafficLadderCard {
  int32_t itemsId = 0;
  int32_t quantity = 0;
};
struct TrafficLadderPrize {
  std::string type;
  int32_t itemsId = 0;
  int32_t quantity = 0;
  std::vector<TrafficLadderCard> cards;
};

struct FeatureTrafficTable {
  // ---- bounds of what the server keeps ----
  size_t maxClubs = 32;
  // Where a club the player creates has its chat room; 0: nowhere.
  uint32_t newClubChatPort = 0;
  size_t maxMembersPerClub = 50;
  // Players whose missions, claims and advert tokens are kept.
  size_t maxPlayers = 64;

  std::vector<TrafficClub> clubs;
  // Clubs per search page, the rest behind a cursor; 0: every club in one page.
  uint32_t searchPageSize = 0;
  std::vector<TrafficInvitation> invitations;
  // The invitation another club's player sends a player the moment he leaves
  // his club: kept with the invitations and pushed to him (a notice
  // "invite_received") after the answer to his leave. An empty club id sends none.
  TrafficInvitation inviteOnLeave;
  // Every club created during the run starts with these applicants.
  std::vector<TrafficMember> newClubApplicants;
  // Names the club answers give players the table does not list.
  std::string unknownPlayerName = "Player";

  // ---- club leagues ----
  std::vector<TrafficBoardRow> board;
  std::vector<TrafficCurrencyPrize> boardPrizes;
  uint32_t leagueWeekEnds = 0;
  TrafficLeagueAward award;
  TrafficLeagueChange leagueChange;

  // ---- missions ----
  std::vector<TrafficMission> missions;
  TrafficMission bigChest;
  // What a replaced mission becomes.
  std::string replacementMissionId;
  int32_t secsToNextMissions = 0;

  // ---- achievements ----
  int32_t achievementRewardCoins = 0;

  // ---- events and leaderboards ----
  // None: the player is in no event, and the status answers say so (a bare 143).
  std::optional<TrafficEventStatus> event;
  std::vector<TrafficLeaderboardRow> leaderboard;
  std::string leaderboardCountry;
  uint32_t leaderboardLeague = 1;
  std::string seasonalLeaderboardId;
  uint32_t seasonalAwardCoins = 0;

  // ---- adverts ----
  std::vector<TrafficLadderPrize> ladder;
  int32_t ladderCooldown = 0;
  // The free-coins bonus: its amount and the seconds to the next one.
  int32_t freeCoinsAmount = 0;
  int32_t freeCoinsInterval = 0;
  int32_t placementCooldown = 0;
  // The card a common bag's advert adds.
  int32_t commonBagCardId = 0;
};

inline FeatureTrafficTable SampleFeatureTraffic() {
  FeatureTrafficTable t;
  // Packed logos of parts and colours the packaged logo sheet holds, so they draw.
  t.clubs = {
      {.id = "club-1", .name = "Free Kickers", .avatarId = 0x10220861, .description = "Open to all", .location = "GB",
       .type = 1, .winningsRequired = 0, .league = 2, .tier = 1, .weeklyWinnings = 1500, .totalWinnings = 90000,
       .members = {{"u-alba", 4, "Alba", "GB", 52000, 21},
                   {"u-bruno", 3, "Bruno", "PT", 30000, 17},
                   {"u-chen", 1, "Chen", "CN", 8000, 9}},
       .chatToken = "chat-secret-club-1"},
      {.id = "club-2", .name = "Top Corner", .avatarId = 0x08401092, .description = "By invitation", .location = "ES",
       .type = 2, .winningsRequired = 10000, .league = 3, .tier = 2, .weeklyWinnings = 4200, .totalWinnings = 250000,
       .members = {{"u-dara", 4, "Dara", "ES", 81000, 30},
                   {"u-emil", 1, "Emil", "SE", 40000, 25},
                   {"u-fatou", 1, "Fatou", "SN", 36000, 24}},
       .chatToken = "chat-secret-club-2"},
  };
  t.board = {
      {"club-2", "Top Corner", 0x08401092, 1, 4200, 3, "ES", 3},
      {"club-1", "Free Kickers", 0x10220861, 2, 1500, 3, "GB", 3},
      {"club-9", "Wall Jumpers", 0x070809, 3, 900, 12, "FR", 3},
  };
  t.boardPrizes = {{2, 50}, {1, 5000}, {1, 2000}};
  t.leagueWeekEnds = 1900000000;
  t.award = {"sm-award-1", "club-1", 2, 1500, 1, {1, 5000}, 1800000000};
  t.leagueChange = {"sm-league-1", "club-1", 2, 3, {2, 50}, 1800000100};
  t.missions = {
      {"slot_1", "score_goals", 1, 5, 300, 10},
      {"slot_2", "win_matches", 2, 2, 500, 15},
  };
  t.bigChest = {"big_chest", "big_chest", 20, 50, 2000, 0};
  t.replacementMissionId = "save_shots";
  t.secsToNextMissions = 3600;
  t.achievementRewardCoins = 250;
  t.event = TrafficEventStatus{.eventId = 12, .stageId = 1, .secsToEnd = 86400, .secsToEndSession = 3600,
                               .secsToLastContinue = 60, .freeTicketAvailable = true, .lives = 3, .maxStageId = 1};
  t.leaderboard = {
      {"u-alba", "Alba", 21, 1, 52000, "GB", 2},
      {"u-dara", "Dara", 30, 2, 51000, "ES", 2},
      {"u-emil", "Emil", 25, 3, 40000, "SE", 2},
  };
  t.leaderboardCountry = "GB";
  t.leaderboardLeague = 2;
  t.seasonalLeaderboardId = "season-1";
  t.seasonalAwardCoins = 1000;
  // The bag is the packaged common timed bag: its cards, coins and cash, need no catalogue.
  t.ladder = {{"coins", 8000, 100, {}}, {"cash", 8001, 5, {}}, {"bag", 3100, 1, {{8000, 150}, {8001, 5}, {8000, 50}}}};
  t.ladderCooldown = 3600;
  t.freeCoinsAmount = 500;
  t.freeCoinsInterval = 4 * 3600;
  t.placementCooldown = 900;
  t.commonBagCardId = 150;
  return t;
}

}  // namespace freekick::testing
