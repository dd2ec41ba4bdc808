#pragma once
// Texts the club's information, my-club and create pages share: coloured
// setting lines, requirement amounts, member coin totals and shown names,
// and the members in the order of their total coins.

#include <cstdint>
#include <string>
#include <vector>

#include "clubs/ClubInfo.h"

namespace clubs_pages {

// The localised key, then " <color=#...>", the content and "</color>".
std::string ColouredLine(const std::string& key, const std::string& content, const std::string& colour = "#DADA05");
// Abbreviated (K/M) from 500,000 on, else in digit groups.
std::string RequirementAmountText(int32_t amount);
// The requirement line's content for a club's first requirement value.
std::string RequirementContent(const RYClubs::ClubInfo& club);
// Digit groups below 9,999,999; from there millions with two decimals and a point.
std::string MemberCoinsText(uint64_t totalCoins);
// A member's name without the part from the configured separator on; guest
// and default player names stay whole.
std::string MemberName(const std::string& displayName);
// Highest total first; equal totals keep the record's order.
std::vector<RYClubs::MemberDatas> MembersByCoins(const RYClubs::ClubInfo& club);
// The 0-based place of a member by total coins, or -1.
int32_t PlaceByCoins(const std::string& memberId, const RYClubs::ClubInfo& club);

}  // namespace clubs_pages
