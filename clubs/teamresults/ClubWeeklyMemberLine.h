#pragma once
// A member line of the club's team results: the information panel's member
// line with the highlighted background of the first three places and the
// player's own background.

#include <cstdint>
#include <string>

#include "clubs/pages/ClubInfoMemberLine.h"

class ClubWeeklyMemberLine : public ClubInfoMemberLine {
 public:
  engine::Ref<engine::GameObject> importantBg, myBg;

  void Setup(const std::string& id, const std::string& name, const std::string& countryCode, int32_t rank,
             uint64_t totalCoin, int32_t level, RYClubs::MemberRole role);
  void SetBadges(int32_t rank);

  void Fields(engine::FieldVisitor& v) override;
};
