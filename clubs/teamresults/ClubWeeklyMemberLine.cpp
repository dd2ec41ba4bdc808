/*
 * Extends the base member line for the team results list: Setup lets the base fill the row, then
 * writes the name again and sets the two backgrounds.
 */
#include "clubs/teamresults/ClubWeeklyMemberLine.h"

#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPageViews.h"
#include "clubs/pages/MemberElementData.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ClubWeeklyMemberLine, ClubInfoMemberLine);

void MemberElementViewHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) memberLine = r->gameObject()->GetComponent<ClubWeeklyMemberLine>();
}

void ClubWeeklyMemberLine::Fields(engine::FieldVisitor& v) {
  ClubInfoMemberLine::Fields(v);
  v.Field("importantBg", importantBg);
  v.Field("myBg", myBg);
}

void ClubWeeklyMemberLine::Setup(const std::string& id, const std::string& name, const std::string& countryCode,
                                 int32_t rank, uint64_t totalCoin, int32_t level, RYClubs::MemberRole role) {
  ClubInfoMemberLine::Setup(id, name, countryCode, rank, totalCoin, level, role);
  // The whole name: this list has the room the information panel lacks.
  clubs_pages::Label(playerName, clubs_pages::Shown(name));
  // isPlayer is read after the base Setup, which settles it for this id; a reused row could still
  // hold the previous member's answer.
  clubs_pages::Shown(myBg, isPlayer);
  SetBadges(rank);
}

void ClubWeeklyMemberLine::SetBadges(int32_t rank) {
  ClubInfoMemberLine::SetBadges(rank);
  // Ranks count from zero: 0, 1 and 2 get the highlight, 3 does not.
  clubs_pages::Shown(importantBg, rank < 3);
}
