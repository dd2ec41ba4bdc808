/*
 * Hides badges that cannot be evaluated or are still loading and passes the ready ones on for
 * positioning, so one slow badge does not delay the rest.
 */
#include "lobby/MainPageTopBadgesHandler.h"

#include "engine/TypeRegistry.h"
#include "lobby/SideBadgeItem.h"

void MainPageTopBadgesHandler::CheckOperationsOnBadges() {
  if (!isActiveAndEnabled()) return;
  std::vector<Definition> collected;
  for (const Definition& badge : definedBadges) {
    if (!badge->CanBeEvaluated() || badge->state == SideBadgeState::WaitForLoading) {
      if (const SideBadgeItem* item = badge->instantiatedBadge.get()) item->SetVisible(false);
      continue;
    }
    if (badge->state == SideBadgeState::Ready) collected.push_back(badge);
  }
  // With nothing ready, the current positioning set is left as it is.
  if (collected.empty()) return;
  // Every announced badge counts, loading or not, so the set leaves room for them.
  currentPositioningSet =
      SelectBestPositioningSetForElements(static_cast<int32_t>(definedBadges.size()) + VisibleNotHiding());
  SetupNewPositioningSet(collected);
}

ENGINE_REGISTER_TYPE(MainPageTopBadgesHandler, SideBadgesHandler);
