/*
 * Plain value records that carry club data between requests and lists, with no logic beyond
 * copying and comparing. List rows derive from ClubEntryItem, which holds what the kinds of row
 * have in common, and a subclass adds standings or the two sides of an invitation. Two of the join
 * rows add nothing, so their type alone tells them apart. The league records stand on their own
 * and name their club, where they do, by id.
 */
#pragma once
// Clubs as rows of lists (search results, invitations, applications, league
// tables), the league records and the small value records of requests.

#include <cstdint>
#include <string>
#include <vector>

#include "clubs/ClubTypes.h"

namespace RYClubs {

class ClubEntryItem {
 public:
  std::string id;
  std::string club_region_id;
  std::string name;
  std::string description;
  std::string countryCode;
  int32_t members = 0;
  int32_t logo = 0;
  uint32_t winnings_required = 0;

  ClubEntryItem() = default;
  virtual ~ClubEntryItem() = default;
  // Declaring the copies leaves this class without implicit moves, so std::move on a row still
  // copies these strings. Copying a subclass row into a ClubEntryItem keeps just the fields above.
  ClubEntryItem(const ClubEntryItem&) = default;
  ClubEntryItem& operator=(const ClubEntryItem&) = default;
};

class ClubLeagueItem : public ClubEntryItem {
 public:
  uint32_t rank = 0;
  uint64_t winnings = 0;
  uint32_t currentLeague = 0;
};

class ClubSearchItemInvite : public ClubEntryItem {
 public:
  std::string userFromId;
  std::string userFromName;
  std::string userToId;
  std::string userToName;
  uint64_t sentTime = 0;
};

class ClubSearchItemJoin : public ClubEntryItem {};
class ClubSearchItemRequestJoin : public ClubEntryItem {};

class ClubSearchItemPendingJoin : public ClubEntryItem {
 public:
  ClubSearchItemPendingJoin() = default;
  // Region and requirement stay unset.
  explicit ClubSearchItemPendingJoin(const ClubEntryItem& from) {
    // The parameter is the base type, so a search or league row can be passed as well; whatever
    // its subclass adds is dropped.
    id = from.id;
    name = from.name;
    description = from.description;
    countryCode = from.countryCode;
    members = from.members;
    logo = from.logo;
  }
};

struct ClubLeaguePrize {
  uint64_t amount = 0;
  int32_t itemID = 0;
};

struct ClubLeagueEntry {
  uint64_t winnings = 0;
  uint32_t leagueIndex = 0;
  uint32_t rank = 0;
};

struct ClubLeagueChange {
  std::string clubId;
  int32_t previousLeague = 0;
  int32_t nextLeague = 0;
  ClubLeaguePrize topPrize;
  uint32_t timestamp = 0;
};

struct ClubLeagueAward {
  std::string country;
  std::string clubId;
  int32_t league = 0;
  uint32_t clubRank = 0;
  uint64_t clubsWinnings = 0;
  uint32_t userRank = 0;
  ClubLeaguePrize userPrize;
  uint32_t timestamp = 0;
};

struct UserInviteData {
  std::string userId;
  std::string displayName;
  bool operator==(const UserInviteData&) const = default;
};

struct UserApplicationData {
  std::string userId;
  std::string displayName;
  int32_t level = 0;
  // Compares field by field, so the same user at level 4 and at level 5 gives two unequal records.
  bool operator==(const UserApplicationData&) const = default;
};

struct ClubFetchdata {
  uint32_t count = 0;
  std::string cursor;
  // A new request starts with an empty cursor. There is no default constructor, so a page size has
  // to be given.
  explicit ClubFetchdata(uint32_t count) : count(count) {}
  bool operator==(const ClubFetchdata&) const = default;
};

// A club search: the filter, the page size and the sort preferences.
struct ClubSearchData {
  uint32_t leagueFrom = 0, leagueTo = 100;
  uint32_t levelFrom = 0, levelTo = 100;
  std::string location;
  uint32_t membersFrom = 1, membersTo = 21;
  std::string name;
  std::vector<ClubInviteType> inviteTypes;
  // The upper default is the largest uint32_t, so no winnings requirement lies above it.
  uint32_t requirementsFrom = 0, requirementsTo = 4294967295u;
  uint32_t count = 0;
  uint32_t sortLevelFrom = 1, sortLevelTo = 21;
  std::string sortLocation;
  uint32_t sortMembersFrom = 0, sortMembersTo = 22;
  bool isRandom = true;

  // Reads the open-only default from the club manager's configuration.
  explicit ClubSearchData(uint32_t pageSize);
  // The same with the switch given (the manager's reading uses it).
  ClubSearchData(uint32_t pageSize, bool defaultTypeIsOpen);
  // inviteTypes compares in order: {Open, InviteOnly} and {InviteOnly, Open} make two searches
  // unequal.
  bool operator==(const ClubSearchData&) const = default;
};

}  // namespace RYClubs
