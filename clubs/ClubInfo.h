#pragma once
// A club as the club library knows it, with its members.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clubs/ClubLogoData.h"
#include "clubs/ClubTypes.h"

namespace RYClubs {

struct MemberDatas {
  std::string memberId;
  std::string displayName;
  std::string countryCode;
  int32_t level = 0;
  uint64_t totalCoins = 0;
  MemberRole role = MemberRole::Member;
};

class ClubInfo {
 public:
  std::shared_ptr<ClubLogoData> LogoData;
  std::string Name;
  std::string Description;
  std::string Id;
  ClubInviteType ClubType = ClubInviteType::Open;
  std::vector<MemberDatas> MembersList;
  std::vector<std::string> CaptainIDs;
  std::vector<std::string> ViceCaptainIDs;
  uint64_t TotalWinnings = 0;
  uint64_t WeeklyWinnings = 0;
  std::string CountryCode;
  uint32_t LeagueRank = 0;
  uint32_t CurrentLeague = 0;
  // The demanded value of the join requirement; server clubs carry exactly one.
  std::vector<int32_t> RequirementIds;

  virtual ~ClubInfo() = default;

  virtual std::optional<std::string> GetStringIDFromClubType(ClubInviteType inviteType) const;
  virtual std::optional<std::string> GetStringIDFromClubType() const;

  int32_t MembersCount() const { return static_cast<int32_t>(MembersList.size()); }
  // Against the manager's configured maximum (0 without a configuration).
  bool MaxMembersReached() const;
  bool CanInviteNewMembers() const;

  void PopulateWithExistingData(const ClubInfo& info);
  MemberRole GetUserRole(const std::string& userId) const;
  // An empty requirement list reads as requirement 0.
  int32_t FirstRequirement() const { return RequirementIds.empty() ? 0 : RequirementIds.front(); }

  // Compares what the player edits: name, description, type, packed logo,
  // country and requirement; ids, members and standings are left out.
  bool operator==(const ClubInfo& other) const;
  bool operator!=(const ClubInfo& other) const { return !(*this == other); }
};

}  // namespace RYClubs
