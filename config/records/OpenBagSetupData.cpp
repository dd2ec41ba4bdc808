/*
 * Decides which bag a series of openings takes next and how many are left. A forced list is walked
 * first through openingIdx; after it, unless the series is limited to that list, the flow criteria
 * are matched against the bags owned. OnBagOpened must follow each opening, because
 * GetNextBagToOpen changes nothing and would name the same forced entry again.
 */
#include "config/records/OpenBagSetupData.h"

#include "config/ConfigurationManager.h"
#include "persistence/PlayerData.h"

namespace {

using C = BagData::BagCategory;
using Flow = OpenBagSetupData::OpeningFlowCriteria;

}  // namespace

OpenBagSetupData::OpenBagSetupData(OpeningFlowCriteria flowCriteria, bool forcedOpeningFlowOnly,
                                   std::optional<std::vector<BagData::BagCategory>> forcedOpeningFlow)
    : ForcedOpeningFlow(std::move(forcedOpeningFlow)),
      ForcedOpeningFlowOnly(forcedOpeningFlowOnly),
      openingBagFlowCriteria(flowCriteria) {
  // Without a configuration the priority keeps its default, BottomUp.
  if (ConfigurationManager* config = ConfigurationManager::Get())
    openingBagPriorityCriteria = config->GetAllBagsPriorityOrder();
}

int32_t OpenBagSetupData::Owned(BagData::BagCategory category) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  if (config == nullptr || player == nullptr) return 0;
  // Without a configured bag of the category the player owns none of it.
  const std::shared_ptr<BagData> bag = config->GetBagInfo(category);
  if (!bag) return 0;
  const auto owned = player->GetBagsInfo(bag->id);
  return owned ? owned->quantity : 0;
}

std::optional<BagData::BagCategory> OpenBagSetupData::GetNextBagToOpen() const {
  if (HasForcedList()) {
    // A forced entry is returned without asking whether the player owns such a bag.
    if (openingIdx < static_cast<int32_t>(ForcedOpeningFlow->size())) return (*ForcedOpeningFlow)[openingIdx];
    if (ForcedOpeningFlowOnly) return std::nullopt;
  }
  switch (openingBagFlowCriteria) {
    case Flow::AllCommon:
    case Flow::AllPremium:
    case Flow::AllVip: {
      // The cast relies on the shared values of the two enums: AllPremium is 1, and so is premium.
      const C category = static_cast<C>(openingBagFlowCriteria);
      if (Owned(category) >= 1) return category;
      return std::nullopt;
    }
    case Flow::AllBags: {
      const bool topDown = openingBagPriorityCriteria == OpeningPriorityCriteria::TopDown;
      // TopDown tries vip, premium, common and BottomUp the reverse; premium is in the middle
      // either way.
      const C order[3] = {topDown ? C::vip : C::common, C::premium, topDown ? C::common : C::vip};
      for (C category : order)
        if (Owned(category) >= 1) return category;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

int32_t OpenBagSetupData::GetNumberOfBagsToOpen() const {
  // With three forced entries and openingIdx at 1, two are left. A list that is not exclusive is
  // left out of the count, which then comes from the owned bags alone.
  if (HasForcedList() && ForcedOpeningFlowOnly) return static_cast<int32_t>(ForcedOpeningFlow->size()) - openingIdx;
  switch (openingBagFlowCriteria) {
    case Flow::AllCommon: return Owned(C::common);
    case Flow::AllPremium: return Owned(C::premium);
    case Flow::AllVip: return Owned(C::vip);
    case Flow::AllBags: return Owned(C::common) + Owned(C::premium) + Owned(C::vip);
  }
  return 0;
}

OpenBagSetupData::OpeningFlowCriteria OpenBagSetupData::GetVisibleOpeningFlowCriteria() const {
  if (!HasForcedList()) return openingBagFlowCriteria;
  const std::vector<C>& list = *ForcedOpeningFlow;
  // More bags will follow than the list names.
  if (!ForcedOpeningFlowOnly &&
      Owned(C::common) + Owned(C::premium) + Owned(C::vip) > static_cast<int32_t>(list.size()))
    return openingBagFlowCriteria;
  const C first = list.front();
  // Only these three categories have a criteria value to match, so this check must come before the
  // cast at the end.
  if (first != C::common && first != C::premium && first != C::vip) return openingBagFlowCriteria;
  // A mixed list, such as common then vip, shows as AllBags; a list of vip only shows as AllVip.
  for (C category : list)
    if (category != first) return Flow::AllBags;
  return static_cast<Flow>(first);
}

void OpenBagSetupData::OnBagOpened() {
  // Stopping at the list's length keeps the remaining count from going negative. Once the list is
  // used up the call has no effect, and progress shows in the owned quantities instead.
  if (ForcedOpeningFlow && openingIdx < static_cast<int32_t>(ForcedOpeningFlow->size())) ++openingIdx;
}

OpenBagSetupData::OpeningFlowCriteria BagCategoryExtensions::ToCriteriaCategory(BagData::BagCategory category) {
  switch (category) {
    case C::common: return Flow::AllCommon;
    case C::premium: return Flow::AllPremium;
    case C::vip: return Flow::AllVip;
    default: return Flow::AllBags;
  }
}
