#pragma once
// One member line of a club's team results, and the views holder that binds
// it to its line.

#include <cstdint>
#include <string>
#include <utility>

#include "clubs/ClubTypes.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"

class ClubWeeklyMemberLine;

struct MemberElementData {
  std::string memberId, displayName, countryCode;
  int32_t rank = 0;  // the 0-based place
  int32_t level = 0;
  RYClubs::MemberRole role = RYClubs::MemberRole::Member;
  uint64_t totalCoins = 0;  // whole: a total past 32 bits shows as it is

  MemberElementData() = default;
  MemberElementData(std::string _memberId, std::string _displayName, std::string _countryCode, int32_t _rank,
                    int32_t _level, RYClubs::MemberRole _role, uint64_t _totalCoins)
      : memberId(std::move(_memberId)),
        displayName(std::move(_displayName)),
        countryCode(std::move(_countryCode)),
        rank(_rank),
        level(_level),
        role(_role),
        totalCoins(_totalCoins) {}
};

class MemberElementViewHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<ClubWeeklyMemberLine> memberLine;
  void CollectViews() override;
};
