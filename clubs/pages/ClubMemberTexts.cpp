/*
 * Turns club and member values into display text and ranks members by coins. PlaceByCoins looks a
 * member up in the order made by MembersByCoins, so places agree with a list drawn from that
 * order.
 */
#include "clubs/pages/ClubMemberTexts.h"

#include <algorithm>

#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "core/GameUtils.h"
#include "core/StringUtils.h"
#include "core/qrt/StringUtils.h"
#include "net/ServerConnection.h"

namespace clubs_pages {

namespace {
// Inclusive: 499,999 is written in full, 500,000 is abbreviated.
constexpr int32_t kAbbreviateFrom = 500'000;
constexpr uint64_t kMillionsFrom = 9'999'999;
}  // namespace

std::string ColouredLine(const std::string& key, const std::string& content, const std::string& colour) {
  return Text(key) + " <color=" + colour + ">" + content + "</color>";
}

std::string RequirementAmountText(int32_t amount) {
  return amount >= kAbbreviateFrom ? Quillon::Core::StringUtils::FormatGroupSeparatorMK(amount, "")
                                   : Quillon::Core::StringUtils::FormatGroupSeparator(amount);
}

std::string RequirementContent(const RYClubs::ClubInfo& club) {
  // Zero stands for no requirement and shows the "any" text instead of a number.
  const int32_t value = club.FirstRequirement();
  return value != 0 ? RequirementAmountText(value) : Text("clubs_requirement_any");
}

std::string MemberCoinsText(uint64_t totalCoins) {
  // 9,999,998 is the largest total written in full.
  if (totalCoins < kMillionsFrom) return QRT::Core::StringUtils::FormatGroupSeparator(totalCoins);
  // One decimal mark for every abbreviated total, 9,999,999 included.
  std::string text = QRT::Core::StringUtils::FormatGroupSeparatorMK(totalCoins, "F2");
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

std::string MemberName(const std::string& displayName) {
  // Searching from position 0 tests just the start of the name, so a prefix found further in
  // doesn't count.
  if (displayName.empty() || displayName.rfind(ServerConnection::kGuestPrefix, 0) == 0 ||
      displayName.rfind(ServerConnection::kPlayerPrefix, 0) == 0)
    return displayName;
  ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string separator = config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
  return separator.empty() ? displayName : GameUtils::GetSubstringBeforeLastOcurrenceOf(displayName, separator);
}

std::vector<RYClubs::MemberDatas> MembersByCoins(const RYClubs::ClubInfo& club) {
  std::vector<RYClubs::MemberDatas> members = club.MembersList;
  // Sorts a copy, leaving the club's own list as it was. Members with equal coins keep their order
  // in that list, so ties don't swap places between calls.
  std::stable_sort(members.begin(), members.end(),
                   [](const RYClubs::MemberDatas& a, const RYClubs::MemberDatas& b) { return a.totalCoins > b.totalCoins; });
  return members;
}

// The place is 0-based, as ClubInfoMemberLine::Setup expects. Coins of 50, 90 and 50 in list order
// give places 1, 0 and 2; an id not in the club gives -1. The members are copied and sorted on
// every call.
int32_t PlaceByCoins(const std::string& memberId, const RYClubs::ClubInfo& club) {
  const std::vector<RYClubs::MemberDatas> members = MembersByCoins(club);
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].memberId == memberId) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace clubs_pages
