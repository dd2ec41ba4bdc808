/*
 * Fills one prize row from zero-based ranks: Setup sets the glow and the prize text, then
 * SetBadges turns the badges off and lights at most one, skipping references that are unset.
 */
#include "clubs/chat/PrizeInfoLine.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(PrizeInfoLine, engine::Component);

void PrizeInfoLine::Setup(bool isMyRank, int32_t prize, int32_t startRank, int32_t endRank) {
  if (glow) glow->SetActive(isMyRank);
  if (tfPrize) tfPrize->SetText(std::to_string(prize));
  SetBadges(startRank, endRank);
}

void PrizeInfoLine::SetBadges(int32_t startRank, int32_t endRank) {
  // Clears first, so a row filled a second time does not keep the badge of its former rank.
  ResetBadges();
  // Start ranks 0 to 2 light the badge at that same index and leave both range labels untouched;
  // endRank is not read. The sign test comes before the cast to size_t, where a negative rank
  // would wrap to a huge index.
  if (startRank < 3) {
    // A negative rank has no badge.
    if (startRank >= 0 && static_cast<size_t>(startRank) < badges.size() && badges[static_cast<size_t>(startRank)])
      badges[static_cast<size_t>(startRank)]->SetActive(true);
    return;
  }
  // From rank 3 on, the last badge stands for the range, with labels counted from 1: startRank 3
  // and endRank 9 show "4" and "10".
  if (!badges.empty() && badges.back()) badges.back()->SetActive(true);
  if (tfBadgeStartRank) tfBadgeStartRank->SetText(std::to_string(startRank + 1));
  if (tfBadgeEndRank) tfBadgeEndRank->SetText(std::to_string(endRank + 1));
}

void PrizeInfoLine::ResetBadges() {
  for (const engine::Ref<engine::GameObject>& badge : badges)
    if (badge) badge->SetActive(false);
}

void PrizeInfoLine::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("badges", badges);
  v.Field("tfPrize", tfPrize);
  v.Field("tfBadgeStartRank", tfBadgeStartRank);
  v.Field("tfBadgeEndRank", tfBadgeEndRank);
  v.Field("glow", glow);
}
