/*
 * Shows or hides a shop button's badge and writes the number of unopened bags on it. Setup does
 * the whole refresh from the current bag counts and stores nothing, so it has to be called again
 * after the counts change.
 */
#include "economy/shop/UIShopButton.h"

#include <algorithm>
#include <string>

#include "config/records/BagData.h"
#include "config/records/OpenBagSetupData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIShopButton, engine::MonoBehaviour);

void UIShopButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("BadgeEnabled", BadgeEnabled);
  v.Field("badgeGo", badgeGo);
  v.Field("tfBadgeLabel", tfBadgeLabel);
}

const engine::MessageTable& UIShopButton::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {engine::Message("Setup", &UIShopButton::Setup)});
  return table;
}

int32_t UIShopButton::OwnedBags() {
  int32_t total = 0;
  // Each category is clamped at zero before it is added, so a negative count cannot eat into the
  // others: 2, -1 and 3 give 5, not 4.
  for (BagData::BagCategory category : {BagData::BagCategory::common, BagData::BagCategory::premium, BagData::BagCategory::vip})
    total += std::max(0, OpenBagSetupData::Owned(category));
  return total;
}

void UIShopButton::Setup() {
  // A switched-off badge is hidden without counting the bags.
  if (!BadgeEnabled) {
    if (badgeGo) badgeGo->SetActive(false);
    return;
  }
  const int32_t owned = OwnedBags();
  if (badgeGo) badgeGo->SetActive(owned >= 1);
  // At zero the label keeps its old text, since the badge around it is hidden.
  if (owned >= 1 && tfBadgeLabel) tfBadgeLabel->SetText(std::to_string(owned));
}
