/*
 * Answers questions about a club from its member list and the current configuration, and fills in
 * the default club search. The configuration is fetched through ClubManager on each call and not
 * kept, so a limit changed there counts from the next call on. Both the manager and its
 * configuration may be null, and each reader here has a fallback for that.
 */
#include "clubs/ClubInfo.h"

#include "clubs/ClubManager.h"

namespace RYClubs {

namespace {

// The fallback of 0 makes even an empty club count as full: 0 >= 0 holds and 0 < 0 does not.
int32_t ConfiguredMaximum() {
  const ClubManager* manager = ClubManager::Get();
  const ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  return config != nullptr ? config->ClubMaxMemberCount : 0;
}

// A null logo packs as 0 and so equals a logo whose fields are all 0.
int32_t PackedLogo(const std::shared_ptr<ClubLogoData>& logo) { return logo ? logo->CreateServerId() : 0; }

}  // namespace

std::optional<std::string> ClubInfo::GetStringIDFromClubType(ClubInviteType inviteType) const {
  switch (inviteType) {
    case ClubInviteType::Open: return std::string("clubs_type_open");
    case ClubInviteType::InviteOnly: return std::string("clubs_type_inviteonly");
    case ClubInviteType::Closed: return std::string("clubs_type_closed");
  }
  // Reached for a value that none of the cases names.
  return std::nullopt;
}

std::optional<std::string> ClubInfo::GetStringIDFromClubType() const { return GetStringIDFromClubType(ClubType); }

bool ClubInfo::MaxMembersReached() const { return MembersCount() >= ConfiguredMaximum(); }

bool ClubInfo::CanInviteNewMembers() const { return MembersCount() < ConfiguredMaximum(); }

void ClubInfo::PopulateWithExistingData(const ClubInfo& info) {
  // Copies the pointer, not the logo: both clubs then share one ClubLogoData, and a change made
  // through either shows in both.
  LogoData = info.LogoData;
  Name = info.Name;
  Description = info.Description;
  Id = info.Id;
  ClubType = info.ClubType;
  MembersList = info.MembersList;
  CaptainIDs = info.CaptainIDs;
  ViceCaptainIDs = info.ViceCaptainIDs;
  TotalWinnings = info.TotalWinnings;
  WeeklyWinnings = info.WeeklyWinnings;
  CountryCode = info.CountryCode;
  LeagueRank = info.LeagueRank;
  CurrentLeague = info.CurrentLeague;
  RequirementIds = info.RequirementIds;
}

// Reads the role from MembersList and ignores the two captain id lists. An unknown id also gives
// Member, so the result does not prove membership.
MemberRole ClubInfo::GetUserRole(const std::string& userId) const {
  for (const MemberDatas& member : MembersList)
    if (member.memberId == userId) return member.role;
  return MemberRole::Member;
}

bool ClubInfo::operator==(const ClubInfo& other) const {
  return Name == other.Name && Description == other.Description && ClubType == other.ClubType &&
         PackedLogo(LogoData) == PackedLogo(other.LogoData) && CountryCode == other.CountryCode &&
         FirstRequirement() == other.FirstRequirement();
}

ClubSearchData::ClubSearchData(uint32_t pageSize, bool defaultTypeIsOpen) : count(pageSize) {
  inviteTypes.push_back(ClubInviteType::Open);
  // Closed clubs are not asked for in either case.
  if (!defaultTypeIsOpen) inviteTypes.push_back(ClubInviteType::InviteOnly);
}

ClubSearchData::ClubSearchData(uint32_t pageSize)
    : ClubSearchData(pageSize, [] {
        const ClubManager* manager = ClubManager::Get();
        const ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
        // Without a configuration the search asks for open clubs alone.
        return config == nullptr || config->clubSearchDefaultTypeIsOpen;
      }()) {}

}  // namespace RYClubs
