#pragma once
// One series of bag openings: which owned bag the bag opening page opens next
// when the player opens several one after another. Owned counts are read
// afresh at every call, so the series follows the profile as bags go.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "config/records/BagData.h"

struct OpenBagSetupData {
  // The first three share their values with the categories common, premium and vip.
  enum class OpeningFlowCriteria : int32_t { AllCommon = 0, AllPremium = 1, AllVip = 2, AllBags = 3 };
  // The order in which several owned bags are opened.
  enum class OpeningPriorityCriteria : int32_t { BottomUp = 0, TopDown = 1 };

  // Categories to open first, in this order; none: no forced list.
  std::optional<std::vector<BagData::BagCategory>> ForcedOpeningFlow;
  bool ForcedOpeningFlowOnly = false;
  OpeningPriorityCriteria openingBagPriorityCriteria = OpeningPriorityCriteria::BottomUp;
  OpeningFlowCriteria openingBagFlowCriteria = OpeningFlowCriteria::AllBags;
  // Entries of the forced list opened so far; never past its length.
  int32_t openingIdx = 0;

  // The priority comes from the configuration ("allBagsPriorityOrderCriteria").
  OpenBagSetupData(OpeningFlowCriteria flowCriteria, bool forcedOpeningFlowOnly,
                   std::optional<std::vector<BagData::BagCategory>> forcedOpeningFlow);
  OpenBagSetupData(OpeningFlowCriteria flowCriteria, bool forcedOpeningFlowOnly,
                   std::initializer_list<BagData::BagCategory> forcedOpeningFlow)
      : OpenBagSetupData(flowCriteria, forcedOpeningFlowOnly,
                         std::optional<std::vector<BagData::BagCategory>>(std::vector(forcedOpeningFlow))) {}

  std::optional<BagData::BagCategory> GetNextBagToOpen() const;
  int32_t GetNumberOfBagsToOpen() const;
  // What the page's button for another bag shows.
  OpeningFlowCriteria GetVisibleOpeningFlowCriteria() const;
  void OnBagOpened();

  // The quantity of the player's bags of the configured bag of that category; 0 when none.
  static int32_t Owned(BagData::BagCategory category);

 private:
  bool HasForcedList() const { return ForcedOpeningFlow && !ForcedOpeningFlow->empty(); }
};

struct BagCategoryExtensions {
  static OpenBagSetupData::OpeningFlowCriteria ToCriteriaCategory(BagData::BagCategory category);
};
